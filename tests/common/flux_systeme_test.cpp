// The stream buffers on file descriptors: the order and completeness of what
// they write, and the line that the error stream sends whole.
#include "common/flux_systeme.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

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

}  // namespace
