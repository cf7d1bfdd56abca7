// The runner: started once per worker, inside the sandbox where there is one,
// it runs the runs it is sent, one at a time, and after each one kills every
// process that the run left and empties the sandbox's private /tmp. Requests
// come on fd 0 and results go out on fd 1, both a stream socket to comparer;
// when comparer goes away, the run in progress is stopped and the runner
// ends. A run whose request brings a copy of its solution's folder is made
// in a new folder of /tmp that holds it, with a new empty HOME and TMPDIR of
// its own beside it, both removed after the run.
//
// Usage: executant [DEVICE]: DEVICE is the device number of the machine's
// own /tmp; /tmp is emptied only when it is another file system, so that a
// working directory bound over it (comparer run from /tmp, or from /) is
// never touched.
//
// Where it stands among comparer's processes: docs/fonctionnement.md.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "lanceur/atelier.hpp"
#include "lanceur/filtre.hpp"
#include "lanceur/lanceur.hpp"
#include "lanceur/nettoyage.hpp"
#include "lanceur/protocole.hpp"

namespace {

// What the runner finds at its start and keeps as it is after each run: a
// sandbox's /dev as it was made (its devices), and the folders of the machine
// that all may write, which lose what a run's uid of its own made there.
struct Depart {
    std::vector<std::string> devices;
    std::vector<std::string> ouverts;
};

// In a PID namespace the runner is its init: kill(-1) then reaches exactly
// the processes of the runs. Elsewhere it is a subreaper. A private /tmp and
// /dev/shm are emptied, but for the model of the runs' folders (garder),
// and /dev holds its devices alone; every folder of the machine that all may
// write loses what the run's uid left there, when that uid is the run's own
// (under root).
void nettoyer(bool init, bool tmpPrive, const lanceur::Identite& identite,
              const std::string& garder, const Depart& depart) {
    if (init) {
        lanceur::tuerToutLEspace();
    } else {
        lanceur::tuerLesDescendants();
    }
    if (tmpPrive) {
        lanceur::vider("/tmp", garder);
        lanceur::vider("/dev/shm");
        lanceur::retirerSaufCeuxDe("/dev", depart.devices);
        lanceur::viderLaMemoirePartagee();
    } else if (identite.choisie) {
        for (const std::string& dossier : depart.ouverts)
            lanceur::viderCeQuiEstA(dossier.c_str(), identite.uid);
        lanceur::viderLaMemoirePartageeDe(identite.uid);
    }
}

// /tmp is the sandbox's own: another device than the machine's /tmp.
bool tmpPrive(int argc, char** argv) {
    if (argc < 2) return false;
    char* fin = nullptr;
    const unsigned long long hote = std::strtoull(argv[1], &fin, 10);
    struct stat tmp {};
    return fin != argv[1] && *fin == '\0' && stat("/tmp", &tmp) == 0 &&
           tmp.st_dev != hote;
}

}  // namespace

int main(int argc, char** argv) {
    const bool init = getpid() == 1;
    const bool prive = init && tmpPrive(argc, argv);
    if (!init) prctl(PR_SET_CHILD_SUBREAPER, 1);
    Depart depart;
    if (prive) depart.devices = lanceur::nomsDe("/dev");
    if (!init && geteuid() == 0) depart.ouverts = lanceur::dossiersOuvertsATous();
    // A run that stops reading its input is no error.
    signal(SIGPIPE, SIG_IGN);
    lanceur::retenirLesSignauxIgnores();
    // A session of its own, with no terminal, which its runs share, each in
    // a group of its own. In the sandbox it is bwrap's child, in bwrap's
    // session; bwrap's end ends it still.
    if (getsid(0) != getpid()) setsid();
    lanceur::retenirLaSession();
    // Ready: everything around the runner was made.
    if (!lanceur::envoyer(1, lanceur::Resultat{})) return 1;
    // No process of the runner's uid may read or take what it holds (its
    // memory, its socket to comparer), nor trace it.
    prctl(PR_SET_DUMPABLE, 0);
    // What no run may do, the runner neither: loaded once, inherited by
    // every run.
    lanceur::chargerLeFiltreDeLExecutant(init);
    lanceur::Identite derniere;
    std::shared_ptr<const lanceur::Copie> derniereCopie;
    lanceur::Ateliers ateliers;
    while (auto demande = lanceur::recevoirDemande(0)) {
        demande->fdSurveille = 0;
        if (demande->memeCopie) demande->copie = derniereCopie;
        derniereCopie = demande->copie;
        // The run in a folder of its own, with the copy of its solution's.
        std::string atelier;
        if (demande->copie) atelier = ateliers.deposer(demande->copie, demande->identite);
        // Its HOME and TMPDIR, new and its own.
        std::string domicile;
        if (demande->copie && !atelier.empty())
            domicile = lanceur::faireUnDomicile(demande->identite);
        lanceur::Resultat resultat;
        if (demande->memeCopie && !demande->copie) {
            resultat.erreurSysteme = EINVAL;
        } else if (demande->copie && (atelier.empty() || domicile.empty())) {
            resultat.erreurSysteme = errno;
        } else {
            if (!atelier.empty()) demande->dossier = atelier;
            if (!domicile.empty()) lanceur::domicilier(*demande, domicile);
            resultat = lanceur::executer(*demande);
        }
        resultat.numero = demande->numero;
        resultat.atelier = atelier;
        for (const int prete : demande->descripteurs)
            if (prete >= 0) close(prete);
        nettoyer(init, prive, demande->identite, ateliers.nomDuModele(), depart);
        // A private /tmp, emptied, held them.
        if (!prive && !atelier.empty()) lanceur::retirer(atelier);
        if (!prive && !domicile.empty()) lanceur::retirer(domicile);
        derniere = demande->identite;
        if (!lanceur::envoyer(1, resultat)) break;
    }
    nettoyer(init, prive, derniere, {}, depart);
    return 0;
}
