// The stream buffers on file descriptors: the order and completeness of what
// they write, the line that the error stream sends whole, and what the input
// gives back to the file it reads.
#include "common/flux_systeme.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <istream>
#include <string>
#include <vector>

namespace {

// A file in memory, read back from its start.
class FichierEnMemoire {
  public:
    FichierEnMemoire() : fd_(memfd_create("sortie", MFD_CLOEXEC)) {}
    ~FichierEnMemoire() { close(fd_); }
    FichierEnMemoire(const FichierEnMemoire&) = delete;
    FichierEnMemoire& operator=(const FichierEnMemoire&) = delete;
    int fd() const { return fd_; }
    void ecrire(const std::string& octets) const {
        ASSERT_EQ(pwrite(fd_, octets.data(), octets.size(), 0),
                  static_cast<ssize_t>(octets.size()));
    }
    std::string contenu() const {
        std::string lu;
        char tampon[4096];
        off_t position = 0;
        for (ssize_t n; (n = pread(fd_, tampon, sizeof tampon, position)) > 0;
             position += n)
            lu.append(tampon, static_cast<std::size_t>(n));
        return lu;
    }

  private:
    int fd_;
};

// A slow pipe's write: one byte at a time.
ssize_t unOctetALaFois(int fd, const void* donnees, std::size_t) {
    return ::write(fd, donnees, 1);
}

struct Ecrit {
    const char* nom;
    commun::Ecriture ecriture;
};

class TamponSortieEcrit : public testing::TestWithParam<Ecrit> {};

// What is buffered goes out before a piece too large for the room left, and
// every byte goes out once, however few each write takes.
TEST_P(TamponSortieEcrit, ToutDansLOrdre) {
    FichierEnMemoire fichier;
    ASSERT_GE(fichier.fd(), 0);
    std::vector<char> bloc(16);
    const std::string grand(40, 'g');
    {
        commun::TamponSortie tampon(fichier.fd(), bloc, GetParam().ecriture);
        std::ostream out(&tampon);
        out << "debut" << grand << "milieu" << 'c';
        out.write(grand.data(), 10);
        out << "fin" << std::flush;
    }
    EXPECT_EQ(fichier.contenu(),
              "debut" + grand + "milieuc" + grand.substr(0, 10) + "fin");
}

INSTANTIATE_TEST_SUITE_P(Ecritures, TamponSortieEcrit,
                         testing::Values(Ecrit{"Entieres", ::write},
                                         Ecrit{"UnOctetALaFois", unOctetALaFois}),
                         [](const auto& cas) { return std::string(cas.param.nom); });

// Each write is one message on a SOCK_SEQPACKET socket.
std::vector<std::string> messages(int fd) {
    std::vector<std::string> lus;
    char tampon[4096];
    for (ssize_t n; (n = recv(fd, tampon, sizeof tampon, MSG_DONTWAIT)) > 0;)
        lus.emplace_back(tampon, static_cast<std::size_t>(n));
    return lus;
}

TEST(TamponErreur, ChaqueLigneEnUneEcriture) {
    int paire[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, paire), 0);
    std::vector<char> bloc(64);
    {
        commun::TamponErreur tampon(paire[0], bloc);
        std::ostream err(&tampon);
        err << "prog"
            << ": "
            << "problème"
            << " : " << 42 << '\n';
        err << "deux\nlignes\n"
            << "sans fin" << std::flush;
    }
    EXPECT_EQ(messages(paire[1]),
              (std::vector<std::string>{"prog: problème : 42\n", "deux\n", "lignes\n",
                                        "sans fin"}));
    close(paire[0]);
    close(paire[1]);
}

struct Pris {
    const char* nom;
    std::size_t taille;  // of the file
    std::size_t pris;    // the bytes the reader takes
    std::size_t bloc;
};

void PrintTo(const Pris& p, std::ostream* os) { *os << p.nom; }

class TamponEntreeRend : public testing::TestWithParam<Pris> {};

// Whatever blocks the bytes taken spanned, the file's offset ends just after
// the last of them.
TEST_P(TamponEntreeRend, LeResteAuFichier) {
    const Pris& p = GetParam();
    FichierEnMemoire f;
    std::string octets(p.taille, 'x');
    for (std::size_t i = 0; i < octets.size(); ++i)
        octets[i] = static_cast<char>('a' + i % 26);
    f.ecrire(octets);
    ASSERT_EQ(lseek(f.fd(), 0, SEEK_SET), 0);
    std::vector<char> bloc(p.bloc);
    commun::TamponEntree tampon(f.fd(), bloc, nullptr);
    std::istream in(&tampon);
    std::string lu(p.pris, '\0');
    in.read(lu.data(), static_cast<std::streamsize>(p.pris));
    EXPECT_EQ(lu, octets.substr(0, p.pris));
    tampon.rendreLeReste();
    EXPECT_EQ(lseek(f.fd(), 0, SEEK_CUR), static_cast<off_t>(p.pris));
    // What stays for the next reader of the buffer is the same rest.
    EXPECT_EQ(in.get(),
              p.pris < p.taille ? octets[p.pris] : std::istream::traits_type::eof());
}

INSTANTIATE_TEST_SUITE_P(Blocs, TamponEntreeRend,
                         testing::Values(Pris{"RienPris", 100, 0, 16},
                                         Pris{"DansLePremierBloc", 100, 5, 16},
                                         Pris{"UnBlocEntier", 100, 16, 16},
                                         Pris{"SurPlusieursBlocs", 100, 37, 16},
                                         Pris{"JusquALaFin", 100, 100, 16},
                                         Pris{"PlusQuUnBlocDesProgrammes", 70000, 65537,
                                              commun::TAILLE_TAMPON}),
                         [](const auto& cas) { return std::string(cas.param.nom); });

// A pipe takes nothing back: the bytes read ahead stay in the buffer.
TEST(TamponEntree, UnTubeGardeSonReste) {
    int tube[2];
    ASSERT_EQ(pipe2(tube, O_CLOEXEC), 0);
    ASSERT_EQ(write(tube[1], "abcdef", 6), 6);
    close(tube[1]);
    std::vector<char> bloc(16);
    commun::TamponEntree tampon(tube[0], bloc, nullptr);
    std::istream in(&tampon);
    EXPECT_EQ(in.get(), 'a');
    tampon.rendreLeReste();
    std::string reste;
    std::getline(in, reste);
    EXPECT_EQ(reste, "bcdef");
    close(tube[0]);
}

}  // namespace
