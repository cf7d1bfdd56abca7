/*
 * Turns requests and results into length-prefixed messages on a stream socket, and back. Paquet
 * gathers the fields in memory, so that their total length can be sent first; recevoirMessage
 * reads that length, then the body, and wraps it in a Lecture that the receivers empty field by
 * field. The fields carry neither name nor type: each envoyer and its receiver must treat them in
 * the same order, and a change on one side needs its twin on the other. Lent descriptors travel
 * beside the length, as SCM_RIGHTS data.
 */
#include "lanceur/protocole.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace lanceur {

namespace {

// A message being written: numbers as 8 bytes, strings as their length then
// their bytes.
class Paquet {
  public:
    Paquet& nombre(std::uint64_t n) {
        char octets[8];
        // Lowest byte first, whatever the machine's own order: 258 gives 2, 1, then six zeros.
        for (int i = 0; i < 8; ++i) octets[i] = static_cast<char>((n >> (8 * i)) & 0xff);
        octets_.append(octets, 8);
        return *this;
    }
    Paquet& texte(const std::string& t) {
        nombre(t.size());
        octets_ += t;
        return *this;
    }
    // The descriptors go with the first byte of the message.
    bool envoyer(int fd, const std::vector<int>& descripteurs = {}) const {
        Paquet entete;
        // The length counts the body alone, not its own 8 bytes.
        entete.nombre(octets_.size());
        return envoyerEntete(fd, entete.octets_, descripteurs) &&
               envoyerTout(fd, octets_);
    }

  private:
    static bool envoyerEntete(int fd, const std::string& entete,
                              const std::vector<int>& descripteurs) {
        if (descripteurs.empty()) return envoyerTout(fd, entete);
        iovec morceau{const_cast<char*>(entete.data()), entete.size()};
        // CMSG_SPACE counts the final padding, which the buffer needs; cmsg_len below takes
        // CMSG_LEN, without it. On 64-bit Linux, three descriptors give a buffer of 32 bytes and a
        // cmsg_len of 28.
        std::vector<char> controle(CMSG_SPACE(sizeof(int) * descripteurs.size()));
        msghdr m{};
        m.msg_iov = &morceau;
        m.msg_iovlen = 1;
        m.msg_control = controle.data();
        m.msg_controllen = controle.size();
        cmsghdr* c = CMSG_FIRSTHDR(&m);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int) * descripteurs.size());
        std::memcpy(CMSG_DATA(c), descripteurs.data(), sizeof(int) * descripteurs.size());
        ssize_t n = 0;
        do {
            n = sendmsg(fd, &m, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return false;
        // A short write may leave part of the length to send. The descriptors have already gone
        // with the first byte, so the rest goes by plain send; when all 8 bytes went, the
        // remainder is empty and this returns true.
        return envoyerTout(fd, entete.substr(static_cast<std::size_t>(n)));
    }

    // A stream socket may take fewer bytes than offered, so this goes on from where the last send
    // stopped. An empty string succeeds without any call.
    static bool envoyerTout(int fd, const std::string& octets) {
        std::size_t envoyes = 0;
        while (envoyes < octets.size()) {
            const ssize_t n =
                send(fd, octets.data() + envoyes, octets.size() - envoyes, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            envoyes += static_cast<std::size_t>(n);
        }
        return true;
    }

    std::string octets_;
};

// A message being read, field after field; ok() turns false at the first
// field that runs past its end.
class Lecture {
  public:
    explicit Lecture(std::string octets) : octets_(std::move(octets)) {}
    std::uint64_t nombre() {
        // position_ never passes the size, so this subtraction cannot wrap. A failed read returns
        // 0 and ok_ never turns true again, which lets callers read many fields and test once at
        // the end.
        if (octets_.size() - position_ < 8) {
            ok_ = false;
            return 0;
        }
        std::uint64_t n = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            // Through unsigned char, a byte such as 0x80 stays 128; a signed char would be
            // extended and set all the higher bits of n.
            n |= std::uint64_t{static_cast<unsigned char>(octets_[position_ + i])}
                 << (8 * i);
        }
        position_ += 8;
        return n;
    }
    std::string texte() {
        const std::uint64_t taille = nombre();
        // Compares with what is left rather than adding taille to position_: a length near 2^64
        // would wrap the sum and pass the test.
        if (!ok_ || octets_.size() - position_ < taille) {
            ok_ = false;
            return {};
        }
        std::string t = octets_.substr(position_, taille);
        position_ += taille;
        return t;
    }
    // Every field read so far was whole.
    bool valide() const { return ok_; }
    // Whole, and nothing left over.
    bool ok() const { return ok_ && position_ == octets_.size(); }

  private:
    std::string octets_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

// Reads exactly n bytes; false at the end or on a failure, or when arreter
// says so after an interrupted wait. The descriptors that come with them
// are added to recus, when given (and closed otherwise).
bool recevoirTout(int fd, char* destination, std::size_t n, bool (*arreter)(),
                  std::vector<int>* recus = nullptr) {
    std::size_t deja = 0;
    while (deja < n) {
        iovec morceau{destination + deja, n - deja};
        alignas(cmsghdr) char controle[CMSG_SPACE(sizeof(int) * MAXIMUM_DESCRIPTEURS)];
        msghdr m{};
        m.msg_iov = &morceau;
        m.msg_iovlen = 1;
        m.msg_control = controle;
        m.msg_controllen = sizeof controle;
        const ssize_t lus = recvmsg(fd, &m, MSG_CMSG_CLOEXEC);
        if (lus < 0 && errno == EINTR) {
            // Asked only when a signal has interrupted the wait; with no arreter, the read simply
            // starts again.
            if (arreter != nullptr && arreter()) return false;
            continue;
        }
        for (cmsghdr* c = CMSG_FIRSTHDR(&m); c != nullptr; c = CMSG_NXTHDR(&m, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
            // The count comes from the length of the control data: with a 16-byte header, a
            // cmsg_len of 28 leaves 12 bytes, so three descriptors.
            const std::size_t nombre = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (std::size_t i = 0; i < nombre; ++i) {
                int recu = -1;
                std::memcpy(&recu, CMSG_DATA(c) + i * sizeof(int), sizeof(int));
                if (recus != nullptr) {
                    recus->push_back(recu);
                } else {
                    close(recu);
                }
            }
        }
        // A read of 0 is the end of the stream. MSG_CTRUNC means that more control data came than
        // controle can hold; the descriptors already put in recus are then left for the caller to
        // close.
        if (lus <= 0 || (m.msg_flags & MSG_CTRUNC) != 0) return false;
        deja += static_cast<std::size_t>(lus);
    }
    return true;
}

// The count of a request's files that says: those of the request before.
constexpr std::uint64_t MEME_COPIE = UINT64_MAX;

// The most processes a request may protect: far more than comparer has
// threads and runners, and few enough for the filter's program.
constexpr std::uint64_t MAXIMUM_PROTEGES = 512;

// The biggest message accepted: above the output cap of any run.
constexpr std::uint64_t TAILLE_MAXIMALE = std::uint64_t{1} << 31;

// Reads one whole message. On failure, recus may already hold descriptors, which remain the
// caller's to close.
std::optional<Lecture> recevoirMessage(int fd, bool (*arreter)(),
                                       std::vector<int>* recus = nullptr) {
    char entete[8];
    if (!recevoirTout(fd, entete, sizeof entete, arreter, recus)) return {};
    Lecture l{std::string(entete, sizeof entete)};
    const std::uint64_t taille = l.nombre();
    // Tested before the allocation, since the length comes from the peer and could ask for any
    // size up to 2^64 - 1.
    if (taille > TAILLE_MAXIMALE) return {};
    std::string corps(taille, '\0');
    // No recus here: lent descriptors come with the length, and one that arrived with the body
    // would be closed.
    if (!recevoirTout(fd, corps.data(), corps.size(), arreter)) return {};
    return Lecture(std::move(corps));
}

std::uint64_t millisecondes(std::chrono::milliseconds d) {
    return static_cast<std::uint64_t>(d.count());
}

}  // namespace

// Besides a failed write, returns false when too many files are lent, before a single byte is
// sent, so the stream stays usable for the next message.
bool envoyer(int fd, const Demande& d) {
    Paquet p;
    p.nombre(d.numero).nombre(d.commande.size());
    for (const std::string& mot : d.commande) p.texte(mot);
    const Limites& l = d.limites;
    p.texte(d.entree)
        .nombre(d.erreurEnMessages ? 1 : 0)
        .nombre(millisecondes(l.delai))
        .nombre(l.plafondSortie)
        .nombre(l.gardeSortie)
        .nombre(l.gardeErreur)
        .nombre(l.memoire)
        .nombre(l.pile)
        .nombre(l.tempsCpu)
        .nombre(l.tailleFichier)
        .nombre(l.fichiersOuverts)
        .nombre(l.processus)
        .nombre(l.sansCore ? 1 : 0)
        .nombre(d.identite.choisie ? 1 : 0)
        .nombre(d.identite.uid)
        .nombre(d.identite.gid)
        .nombre(d.confine ? 1 : 0)
        .nombre(d.proteges.size());
    // By way of 32 bits, which the reader undoes in the same way: -1 travels as 4294967295 and
    // comes back as -1.
    for (const pid_t pid : d.proteges) p.nombre(static_cast<std::uint32_t>(pid));
    p.nombre(d.environnement ? 1 : 0);
    if (d.environnement) {
        p.nombre(d.environnement->size());
        for (const std::string& variable : *d.environnement) p.texte(variable);
    }
    // The words whose file goes with the message, in its order.
    std::vector<int> descripteurs;
    std::vector<std::uint64_t> mots;
    // d.descripteurs may be empty or shorter than the command. With {-1, 7, -1, 9} for four words,
    // descriptors 7 and 9 are sent with the word indexes 1 and 3.
    for (std::size_t i = 0; i < d.descripteurs.size() && i < d.commande.size(); ++i) {
        if (d.descripteurs[i] < 0) continue;
        descripteurs.push_back(d.descripteurs[i]);
        mots.push_back(i);
    }
    // The receiver's control buffer has room for this many; more would be cut off there and the
    // message refused.
    if (descripteurs.size() > MAXIMUM_DESCRIPTEURS) return false;
    p.nombre(mots.size());
    for (const std::uint64_t mot : mots) p.nombre(mot);
    p.texte(d.aRapporter);
    // One number tells three cases apart: 0 for no copy, size + 1 for a new one, MEME_COPIE for
    // the previous one. A copy without files is thus 1, distinct from none. memeCopie wins when a
    // copy is set too, and no file follows.
    p.nombre(d.memeCopie ? MEME_COPIE : d.copie ? d.copie->size() + 1 : 0);
    if (d.copie && !d.memeCopie) {
        for (const FichierCopie& f : *d.copie)
            p.texte(f.chemin)
                .nombre(f.executable ? 1 : 0)
                .texte(f.contenu ? *f.contenu : "");
    }
    return p.envoyer(fd, descripteurs);
}

namespace {

// Makes no test of its own: past the end of the message each read gives 0, and recevoirDemande's
// later checks refuse the whole request.
void lireLesLimites(Lecture& l, Limites& lim) {
    lim.delai = std::chrono::milliseconds(static_cast<long long>(l.nombre()));
    lim.plafondSortie = l.nombre();
    lim.gardeSortie = l.nombre();
    lim.gardeErreur = l.nombre();
    lim.memoire = l.nombre();
    lim.pile = l.nombre();
    lim.tempsCpu = l.nombre();
    lim.tailleFichier = l.nombre();
    lim.fichiersOuverts = l.nombre();
    lim.processus = l.nombre();
    lim.sansCore = l.nombre() == 1;
}

// The run's folder: the previous run's, a new copy, or none.
void lireLaCopie(Lecture& l, Demande& d) {
    if (const std::uint64_t fichiers = l.nombre(); fichiers == MEME_COPIE) {
        d.memeCopie = true;
    } else if (fichiers > 0) {
        auto copie = std::make_shared<Copie>();
        // Starts at 1 because the count is one more than the number of files: 3 reads two files, 1
        // leaves an empty copy that is still set. Testing valide() ends the loop soon after the
        // data runs out, however large the count.
        for (std::uint64_t i = 1; i < fichiers && l.valide(); ++i) {
            FichierCopie f;
            f.chemin = l.texte();
            f.executable = l.nombre() == 1;
            f.contenu = std::make_shared<const std::string>(l.texte());
            copie->push_back(std::move(f));
        }
        d.copie = std::move(copie);
    }
}

}  // namespace

std::optional<Demande> recevoirDemande(int fd) {
    std::vector<int> recus;
    // Without arreter, a signal never ends the wait for a request. From here until the final
    // return, recus holds the descriptors, so each early exit must go through refuser.
    auto l = recevoirMessage(fd, nullptr, &recus);
    // What came with a message that is not whole is closed.
    const auto refuser = [&]() -> std::optional<Demande> {
        for (const int recu : recus) close(recu);
        return {};
    };
    if (!l) return refuser();
    Demande d;
    d.numero = l->nombre();
    const std::uint64_t mots = l->nombre();
    for (std::uint64_t i = 0; i < mots && l->valide(); ++i)
        d.commande.push_back(l->texte());
    d.entree = l->texte();
    d.erreurEnMessages = l->nombre() == 1;
    lireLesLimites(*l, d.limites);
    d.identite.choisie = l->nombre() == 1;
    d.identite.uid = static_cast<uid_t>(l->nombre());
    d.identite.gid = static_cast<gid_t>(l->nombre());
    d.confine = l->nombre() == 1;
    const std::uint64_t proteges = l->nombre();
    // Refused at once, before any pid is read, rather than cut down to the limit.
    if (proteges > MAXIMUM_PROTEGES) return refuser();
    for (std::uint64_t i = 0; i < proteges && l->valide(); ++i)
        d.proteges.push_back(static_cast<pid_t>(static_cast<std::uint32_t>(l->nombre())));
    if (l->nombre() == 1) {
        d.environnement.emplace();
        const std::uint64_t variables = l->nombre();
        for (std::uint64_t i = 0; i < variables && l->valide(); ++i)
            d.environnement->push_back(l->texte());
    }
    const std::uint64_t pretes = l->nombre();
    // The count in the body must match the descriptors that really arrived, or the pairing below
    // would give files to the wrong words.
    if (!l->valide() || pretes != recus.size()) return refuser();
    d.descripteurs.assign(d.commande.size(), -1);
    // SCM_RIGHTS keeps the order of sending, so the nth descriptor belongs to the nth index read
    // here. Its number is new in this process: only its position links it to its word.
    for (const int recu : recus) {
        const std::uint64_t mot = l->nombre();
        // An index past the command is refused, and so is a second descriptor for one word, which
        // would overwrite the first and leave it open with no owner. refuser closes those already
        // placed as well, since recus still lists them.
        if (!l->valide() || mot >= d.commande.size() || d.descripteurs[mot] >= 0)
            return refuser();
        d.descripteurs[mot] = recu;
    }
    d.aRapporter = l->texte();
    lireLaCopie(*l, d);
    // Also refuses leftover bytes: they would mean that the two sides disagree on the list of
    // fields.
    if (!l->ok()) return refuser();
    // With nothing lent, the list is empty rather than full of -1.
    if (recus.empty()) d.descripteurs.clear();
    return d;
}

bool envoyer(int fd, const Resultat& r) {
    Paquet p;
    p.nombre(r.numero)
        .texte(r.sortie)
        .texte(r.erreur)
        .nombre(r.sortieLaissee)
        .nombre(r.lignesLaissees)
        .nombre(r.laisseeSansRetour ? 1 : 0)
        .nombre(r.erreurLaissee)
        .nombre(r.messagesErreur.size());
    for (const std::string& m : r.messagesErreur) p.texte(m);
    // Widened with its sign, so that a negative status survives: -1 travels as 2^64 - 1 and the
    // reader narrows it back to -1. Further on, three booleans share one number: a run both past
    // its delay and interrupted gives 1 + 4 = 5.
    p.nombre(static_cast<std::uint64_t>(static_cast<std::int64_t>(r.statut)))
        .nombre(static_cast<std::uint64_t>(r.signal))
        .nombre((r.delaiDepasse ? 1 : 0) | (r.tropDeSortie ? 2 : 0) |
                (r.interrompu ? 4 : 0))
        .nombre(static_cast<std::uint64_t>(r.erreurLancement))
        .nombre(static_cast<std::uint64_t>(r.erreurSysteme))
        .nombre(static_cast<std::uint64_t>(r.memoireMaxKo))
        .nombre(static_cast<std::uint64_t>(r.tempsCpuMs))
        .nombre(r.rapporte ? 1 : 0)
        .texte(r.rapporte.value_or(""))
        .texte(r.atelier);
    return p.envoyer(fd);
}

std::optional<Resultat> recevoirResultat(int fd, bool (*arreter)()) {
    // No list for descriptors is passed: a result lends none, and any that came would be closed.
    auto l = recevoirMessage(fd, arreter);
    if (!l) return {};
    Resultat r;
    r.numero = l->nombre();
    r.sortie = l->texte();
    r.erreur = l->texte();
    r.sortieLaissee = l->nombre();
    r.lignesLaissees = l->nombre();
    r.laisseeSansRetour = l->nombre() == 1;
    r.erreurLaissee = l->nombre();
    const std::uint64_t messages = l->nombre();
    // As for a request, the count is not trusted alone: the loop stops at the first message text
    // that is not whole.
    for (std::uint64_t i = 0; i < messages && l->valide(); ++i)
        r.messagesErreur.push_back(l->texte());
    r.statut = static_cast<int>(static_cast<std::int64_t>(l->nombre()));
    r.signal = static_cast<int>(l->nombre());
    const std::uint64_t drapeaux = l->nombre();
    r.delaiDepasse = (drapeaux & 1) != 0;
    r.tropDeSortie = (drapeaux & 2) != 0;
    r.interrompu = (drapeaux & 4) != 0;
    r.erreurLancement = static_cast<int>(l->nombre());
    r.erreurSysteme = static_cast<int>(l->nombre());
    r.memoireMaxKo = static_cast<long>(l->nombre());
    r.tempsCpuMs = static_cast<long>(l->nombre());
    const bool rapporte = l->nombre() == 1;
    std::string fichier = l->texte();
    // The text is always in the message, to keep the fields aligned, but it counts only with its
    // flag: a report that is empty stays distinct from no report.
    if (rapporte) r.rapporte = std::move(fichier);
    r.atelier = l->texte();
    // The only check on the fields as a whole: a result cut short or too long is dropped entirely,
    // never returned with zeros in place of what was missing.
    if (!l->ok()) return {};
    return r;
}

}  // namespace lanceur
