#include "comparer/classe/compilation.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "common/flux_systeme.hpp"
#include "comparer/classe/solutions.hpp"
#include "comparer/moteur/equipe.hpp"
#include "comparer/moteur/premier_echec.hpp"
#include "comparer/moteur/raison_du_lancement.hpp"
#include "comparer/moteur/reglages.hpp"
#include "comparer/moteur/uids.hpp"
#include "comparer/rapport/rapport.hpp"
#include "comparer/texte/octets.hpp"

namespace comparer {

namespace {

// The compiler's lines that the report keeps, and their bytes at most.
constexpr std::size_t LIGNES_COMPILATION = 20;
constexpr std::size_t OCTETS_COMPILATION = 4096;

}  // namespace

std::vector<std::string> commandeDeCompilation(const Compilation& c,
                                               const std::string& sortie) {
    if (c.cpp) return {"c++", "-O2", "-o", sortie, "-x", "c++", c.source};
    return {"cc", "-O2", "-o", sortie, "-x", "c", c.source, "-lm"};
}

namespace {

std::string premieresLignes(const std::string& texte, std::size_t n) {
    std::size_t fin = 0;
    for (std::size_t k = 0; k < n && fin < texte.size(); ++k) {
        const auto nl = texte.find('\n', fin);
        fin = nl == std::string::npos ? texte.size() : nl + 1;
    }
    return texte.substr(0, std::min(fin, OCTETS_COMPILATION));
}

// The compiler's lines with the source named as the class names it: in the
// sandbox, or where the candidates' uid could not pass a folder above the
// source, the compiler reached it through a passage, /proc/self/fd/N or
// /proc/self/fd/N/NAME.
std::string sourceNommee(std::string lignes, const std::string& source) {
    const std::string passage = "/proc/self/fd/";
    const std::string nom = source.substr(source.rfind('/') + 1);
    for (auto ou = lignes.find(passage); ou != std::string::npos;
         ou = lignes.find(passage, ou + 1)) {
        auto fin = ou + passage.size();
        while (fin < lignes.size() && lignes[fin] >= '0' && lignes[fin] <= '9') ++fin;
        if (fin == ou + passage.size()) continue;
        if (lignes.compare(fin, nom.size() + 1, "/" + nom) == 0) fin += 1 + nom.size();
        lignes.replace(ou, fin - ou, source);
        ou += source.size() - 1;
    }
    return lignes;
}

// What the compiler's run gave, in the report's words.
void jugerLaCompilation(Compilation& c, const lanceur::Resultat& r,
                        const lanceur::Limites& limites,
                        const lanceur::Identite& identite) {
    c.reussie = r.statut == 0 && r.signal == 0 && !r.delaiDepasse && !r.tropDeSortie &&
                estFichier(c.programme);
    // Named once cut: a compiler may write megabytes of lines.
    std::string lignes = premieresLignes(
        sourceNommee(premieresLignes(r.erreur + r.sortie, LIGNES_COMPILATION), c.source),
        LIGNES_COMPILATION);
    if (r.erreurLancement != 0) {
        lignes = "impossible de lancer " + commandeDeCompilation(c, "")[0] + " : " +
                 raisonDuLancement(r.erreurLancement, identite) + "\n";
    } else if (!c.reussie && lignes.empty()) {
        lignes = issueDuCandidat(r, limites) + "\n";
    } else if (r.delaiDepasse) {
        lignes += issueDuCandidat(r, limites) + "\n";
    }
    c.lignes = lignes;
}

// What the compiler wrote in the sandbox's /tmp, written as the program:
// a new file, comparer's own, that no candidate may change.
bool poserLeProgramme(const Compilation& c, const std::string& octets) {
    unlink(c.programme.c_str());
    const int fd = open(c.programme.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0755);
    if (fd < 0) return false;
    const bool ok =
        commun::ecrireTout(fd, octets.data(), octets.data() + octets.size()) &&
        fchmod(fd, 0755) == 0;
    if (close(fd) == 0 && ok) return true;
    unlink(c.programme.c_str());
    return false;
}

// Whether the compiler, or a program that it started, was killed or ran out
// of memory, as the driver says it.
bool compilateurTue(const lanceur::Resultat& r) {
    const std::string messages = r.erreur + r.sortie;
    return r.signal != 0 ||
           messages.find("signal terminated program") != std::string::npos ||
           messages.find("virtual memory exhausted") != std::string::npos ||
           messages.find("out of memory") != std::string::npos;
}

// The room that the scratch folder must keep for the compilers: several
// programs at once, each some MiB, with the linker's own files.
constexpr std::uint64_t PLACE_POUR_COMPILER = std::uint64_t{64} << 20;

// Why the scratch folder cannot take the compiled programs, when its file
// system has too little room left: the machine's failure, not a learner's.
std::optional<std::string> manqueDePlace(const std::string& dossier) {
    struct statvfs s {};
    if (statvfs(dossier.c_str(), &s) != 0) return {};
    const std::uint64_t libre = std::uint64_t{s.f_bavail} * s.f_frsize;
    if (libre >= PLACE_POUR_COMPILER && s.f_favail >= 64) return {};
    return "place insuffisante pour compiler dans " + citerDansUneLigne(dossier) + " : " +
           std::to_string(libre >> 10) + " Kio libres, " +
           std::to_string(PLACE_POUR_COMPILER >> 20) + " Mio au moins";
}

// The request of one compilation. The compiler sees neither the class nor
// the scratch folder: its source is lent to it (a descriptor of the file
// alone, through which no folder of the class is reached), it writes in a
// new folder of its run's own, open to its uid alone, and the runner brings
// the program back.
lanceur::Demande demandeDeCompilation(const Compilation& c) {
    lanceur::Demande demande;
    demande.aRapporter = "programme";
    demande.commande = commandeDeCompilation(c, demande.aRapporter);
    demande.copie = aucunFichier();
    demande.confine = true;
    return demande;
}

// The memory that a compilation gets, when comparer itself runs under a
// lower limit that it cannot raise: why a compiler killed then failed.
std::optional<std::string> limiteBridee(const lanceur::Limites& limites) {
    const std::uint64_t accordee = memoireAccordee(limites.memoire);
    if (accordee == limites.memoire) return {};
    return "le compilateur s'est arrêté sous la limite de mémoire de comparer "
           "lui-même (" +
           std::to_string(accordee >> 20) + " Mio, ulimit -v), plus basse que les " +
           std::to_string(limites.memoire >> 20) + " Mio d'une compilation";
}

// What all the workers share while they compile: the settings, and the
// first failure of the machine, when it can be named.
struct PartageDesCompilations {
    PartageDesCompilations(const std::string& dossier, const Requete& options,
                           const lanceur::Limites& l, bool (*stop)())
        : brouillon(dossier),
          o(options),
          limites(l),
          bridee(limiteBridee(l)),
          arreter(stop) {}

    const std::string& brouillon;
    const Requete& o;
    lanceur::Limites limites;
    // Why a compiler killed under comparer's own memory limit failed: that
    // limit, lower than a compilation's.
    std::optional<std::string> bridee;
    bool (*arreter)();
    PremierEchec panne;
    // A full scratch folder, said as the cause.
    bool enPanneDePlace() {
        auto manque = manqueDePlace(brouillon);
        if (!manque) return false;
        panne.noter(std::move(manque));
        return true;
    }
};

// Compiles c on the worker's runner; false when the machine failed, which
// the chantier then says.
bool compilerUne(PartageDesCompilations& ch, Compilation& c, Ouvrier& ouvrier,
                 const lanceur::Identite& identite) {
    lanceur::Demande demande = demandeDeCompilation(c);
    demande.limites = ch.limites;
    demande.identite = identite;
    demande.environnement = environnementDesCandidats(ch.o);
    const auto debut = std::chrono::steady_clock::now();
    const auto r = ouvrier.lancer(demande, ch.arreter, true);
    c.secondes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    if (!r || r->erreurSysteme != 0) {
        if (ch.arreter()) {
            ch.panne.noter();
        } else {
            ch.panne.noter("exécutant des compilations : " +
                           (r ? std::string(std::strerror(r->erreurSysteme))
                            : ouvrier.panne().empty() ? std::string("il s'est arrêté")
                                                      : ouvrier.panne()));
        }
        return false;
    }
    if (r->rapporte && !poserLeProgramme(c, *r->rapporte)) {
        if (!ch.enPanneDePlace()) ch.panne.noter();
        return false;
    }
    jugerLaCompilation(c, *r, ch.limites, identite);
    // A compiler that failed for want of room (a full disk) or of memory
    // that comparer could not give is no learner's mistake.
    if (!c.reussie && ch.enPanneDePlace()) return false;
    if (!c.reussie && ch.bridee && compilateurTue(*r)) {
        ch.panne.noter(ch.bridee);
        return false;
    }
    return true;
}

}  // namespace

namespace {

// A program that every compiler of the language compiles: when it does not,
// the machine's compiler is missing or broken, which is no learner's fault.
constexpr const char* TEMOIN = "int main(void) { return 0; }\n";

// Why the compiler of the language cannot compile the witness, before any
// learner's source is tried; nothing when it can.
std::optional<std::string> compilateurEnPanne(PartageDesCompilations& ch,
                                              Ouvrier& ouvrier, bool cpp) {
    Compilation c;
    c.cpp = cpp;
    c.source = ch.brouillon + (cpp ? "/temoin.cpp" : "/temoin.c");
    c.dossier = ch.brouillon;
    c.programme = ch.brouillon + "/temoin";
    const int fd = open(c.source.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return "programme témoin : " + std::string(std::strerror(errno));
    const bool ecrit = commun::ecrireTout(fd, TEMOIN, TEMOIN + std::strlen(TEMOIN));
    close(fd);
    if (!ecrit) return "programme témoin : " + std::string(std::strerror(errno));
    const bool lance = compilerUne(ch, c, ouvrier, identiteDesCandidats(0));
    unlink(c.source.c_str());
    unlink(c.programme.c_str());
    if (!lance) return ch.panne.raison();
    if (c.reussie) return {};
    const std::string ligne = c.lignes.substr(0, c.lignes.find('\n'));
    return std::string("le compilateur ") + (cpp ? "C++ (c++)" : "C (cc)") +
           " ne compile pas un programme correct : " + ligne;
}

}  // namespace

std::optional<std::string> compiler(std::vector<Compilation>& compilations,
                                    const std::string& brouillon, const Requete& o,
                                    bool isole, bool (*arreter)()) {
    if (compilations.empty()) return {};
    if (auto manque = manqueDePlace(brouillon)) return manque;
    const auto ouvriers =
        static_cast<unsigned>(std::min<std::uint64_t>(o.ouvriers, compilations.size()));
    Equipe equipe(ouvriers, isole ? Isolement::exige : Isolement::aucun,
                  borneDesTravailleurs(o, true));
    const std::string raison = equipe.demarrer(arreter);
    if (!equipe.premier().demarre()) return "exécutant des compilations : " + raison;
    const lanceur::Limites limites = limitesDeCompilation(o, ouvriers);
    PartageDesCompilations ch(brouillon, o, limites, arreter);
    // The machine's compilers first, for each language handed in.
    for (const bool cpp : {false, true}) {
        if (std::none_of(compilations.begin(), compilations.end(),
                         [cpp](const Compilation& c) { return c.cpp == cpp; }))
            continue;
        if (auto panne = compilateurEnPanne(ch, equipe.premier(), cpp)) return panne;
        if (arreter()) return {};
    }
    equipe.repartir(
        compilations.size(),
        [&](std::size_t k, unsigned numero, Ouvrier& ouvrier) {
            return compilerUne(ch, compilations[k], ouvrier,
                               identiteDesCandidats(static_cast<int>(numero)));
        },
        [&] { return !ch.panne.survenu(); }, arreter);
    if (auto pourquoi = ch.panne.raison()) return pourquoi;
    if (ch.panne.survenu()) return arretDeLExecutant("compilations");
    return {};
}

}  // namespace comparer
