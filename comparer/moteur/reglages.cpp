/*
 * Turns a request into what runs are started with: limits in the launcher's units, a list of
 * environment variables, the bound of a worker's group, and a sentence in French that describes
 * them. reglagesDe() first settles the process count in its own copy of the request, so that the
 * limits and the sentence show the same number. limitesDe() serves both candidates' runs and
 * compilations, which differ by their time limit and their memory. memoireAccordee() affects the
 * sentence here, not the limits, which carry the amount asked for.
 */
#include "comparer/moteur/reglages.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "comparer/moteur/limite_de_processus.hpp"
#include "comparer/texte/shell.hpp"
#include "lanceur/lanceur.hpp"

namespace comparer {

namespace {

constexpr std::uint64_t MIO = std::uint64_t{1} << 20;
// A compiler needs more memory than a learner's program.
constexpr std::uint64_t MEMOIRE_COMPILATION_MIO = 2048;

// The CPU time that the wall-clock limit allows, rounded up to seconds.
std::uint64_t secondesDe(std::uint64_t ms) { return (ms + 999) / 1000; }

lanceur::Limites limitesDe(const Requete& o, std::uint64_t delaiMs, unsigned ouvriers) {
    lanceur::Limites l;
    l.delai = std::chrono::milliseconds(static_cast<long long>(delaiMs));
    l.plafondSortie = PLAFOND_SORTIE;
    // 0 MiB stays 0 bytes, which means no limit.
    l.memoire = o.memoireMio * MIO;
    l.pile = o.pileMio * MIO;
    // Rounding up keeps a short delay from becoming 0 seconds: 1500 ms gives 2 s, and 300 ms gives
    // 1 s.
    l.tempsCpu = secondesDe(delaiMs);
    l.tailleFichier = o.fichierMio * MIO;
    l.fichiersOuverts = o.fichiersOuverts;
    l.processus = limiteDeProcessus(o.processus, ouvriers);
    l.sansCore = true;
    return l;
}

// Which bound of the memory and processes is in force, in words.
std::string enGroupe(const Borne& b, bool borne) {
    if (!borne) return "sans cgroup : mémoire bornée par processus seulement";
    return std::string("cgroup de ") +
           (b.memoire == 0 ? "mémoire sans limite"
                           : std::to_string(b.memoire >> 20) + " Mio") +
           " et " + std::to_string(b.taches) +
           " tâches pour toute l'exécution, exécutant compris";
}

}  // namespace

std::vector<std::string> environnementDesCandidats(const Requete& o) {
    std::vector<std::string> variables = {std::string("PATH=") + CHEMINS_DES_CANDIDATS,
                                          "LANG=C.UTF-8",
                                          "LC_ALL=C.UTF-8",
                                          "HOME=/tmp",
                                          "TMPDIR=/tmp",
                                          "PYTHONNOUSERSITE=1"};
    for (const std::string& ajoutee : o.env) {
        // The name keeps its '=', so that LANG= replaces LANG but leaves a variable such as
        // LANGUAGE alone. As the entries are taken in order, the last one given for a name wins.
        const std::string nom = ajoutee.substr(0, ajoutee.find('=') + 1);
        std::erase_if(variables,
                      [&](const std::string& v) { return v.rfind(nom, 0) == 0; });
        variables.push_back(ajoutee);
    }
    return variables;
}

// Room beside a run in its worker's group: the runner, bwrap, a shell.
constexpr std::uint64_t MARGE_DU_GROUPE_MIO = 64;
constexpr std::uint64_t TACHES_DU_GROUPE = 8;

Borne borneDesTravailleurs(const Requete& o, bool compilation) {
    Borne b;
    const std::uint64_t mio =
        compilation ? std::max(o.memoireMio, MEMOIRE_COMPILATION_MIO) : o.memoireMio;
    // The test is on the memory asked for, not on mio: for a compilation, max() has already turned
    // 0 into 2048, which would bound a run meant to have no limit. With 256 asked, a run's group
    // gets 256 + 64 = 320 MiB and a compilation's 2048 + 64 = 2112 MiB.
    if (o.memoireMio > 0) b.memoire = (mio + MARGE_DU_GROUPE_MIO) * MIO;
    b.taches = o.processus + TACHES_DU_GROUPE;
    return b;
}

Reglages reglagesDe(const Requete& demandees, bool isole, unsigned ouvriers, bool borne) {
    Requete o = demandees;
    // A process count that the user gave is kept as it is. The change must come before limitesDe()
    // and the sentence below, which both read o.
    if (!borne && !o.processusDonne && geteuid() == 0)
        o.processus = PROCESSUS_SANS_CGROUP;
    Reglages r;
    r.essais = o.essais;
    r.graine = o.graine;
    r.aussiInutilisables = o.aussiInutilisables;
    r.tailleMax = o.tailleMax;
    r.limites = limitesDe(o, o.delaiMs, ouvriers);
    r.environnement = environnementDesCandidats(o);
    r.adressesFixes = lanceur::adressesFixesPossibles();
    r.dossierDesEntrees = o.fichiers.entrees;
    const auto mio = [](std::uint64_t n) { return std::to_string(n) + " Mio"; };
    // Differs from the request when comparer's own hard limit is lower, or when no limit was asked
    // for but a hard one exists. With 512 MiB asked under a hard limit of 256 MiB, the sentence
    // says 256 Mio.
    const std::uint64_t accordee = memoireAccordee(o.memoireMio * MIO);
    // Each process's bound; the whole run's, where a group holds it, is the
    // cgroup's, which the line gives after.
    const std::string memoire =
        accordee != o.memoireMio * MIO
            ? mio(accordee >> 20) +
                  " par processus (la limite de comparer lui-même, ulimit -v)"
        : o.memoireMio == 0 ? "sans limite"
                            : mio(o.memoireMio) + " par processus";
    // Outside a sandbox as another user than root, the candidate is that
    // user: nothing that it leaves can be told from the user's own.
    r.enVigueur =
        "délai " + std::to_string(o.delaiMs) + " ms, temps de calcul " +
        std::to_string(secondesDe(o.delaiMs)) + " s, mémoire " + memoire + ", pile " +
        mio(o.pileMio) + ", fichiers de " + mio(o.fichierMio) + " au plus, " +
        std::to_string(o.fichiersOuverts) + " fichiers ouverts, " +
        std::to_string(o.processus) + " processus ; " +
        (isole            ? "dans un bac à sable bwrap"
         : geteuid() == 0 ? "sans isolement"
                          : "sans isolement, sous votre propre uid") +
        " ; " + enGroupe(borneDesTravailleurs(o, false), borne) +
        (o.tailleMax == TAILLE_MAXIMALE
             ? ""
             : " ; essais de " + std::to_string(o.tailleMax) + " octets au plus") +
        " ; environnement fixe" + (o.env.empty() ? "" : ", plus " + enShell(o.env));
    return r;
}

namespace {

// Whether this process may raise its hard limits: CAP_SYS_RESOURCE among
// its effective capabilities.
bool peutReleverSesLimites() {
    // The capability's bit number in Linux's masks.
    constexpr unsigned CAP_SYS_RESOURCE = 24;
    std::ifstream statut("/proc/self/status");
    for (std::string ligne; std::getline(statut, ligne);) {
        if (!ligne.starts_with("CapEff:")) continue;
        // Skips the seven characters of "CapEff:"; strtoull() passes over the blank that follows
        // and reads the mask as hexadecimal.
        const unsigned long long effectives =
            std::strtoull(ligne.c_str() + 7, nullptr, 16);
        return ((effectives >> CAP_SYS_RESOURCE) & 1U) != 0;
    }
    // With no such line to read, the process counts as unable to raise its limits, so its hard
    // limit is taken as binding.
    return false;
}

}  // namespace

std::uint64_t memoireAccordee(std::uint64_t octets) {
    rlimit l{};
    // With no hard limit, or one that this process may raise, the request stands, 0 included.
    if (getrlimit(RLIMIT_AS, &l) != 0 || l.rlim_max == RLIM_INFINITY ||
        peutReleverSesLimites())
        return octets;
    // The condition covers both tests before the '?': no limit asked for, or more than the hard
    // limit, gives the hard limit.
    return octets == 0 || l.rlim_max < octets ? l.rlim_max : octets;
}

lanceur::Limites limitesDeCompilation(const Requete& o, unsigned ouvriers) {
    lanceur::Limites l = limitesDe(o, o.delaiCompilationMs, ouvriers);
    // 0 must stay 0, since max() would turn no limit into 2048 MiB. Otherwise the memory is only
    // ever raised: 512 MiB becomes 2048, and 4096 is kept.
    if (l.memoire != 0) l.memoire = std::max(l.memoire, MEMOIRE_COMPILATION_MIO * MIO);
    return l;
}

}  // namespace comparer
