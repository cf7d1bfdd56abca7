#include "comparer/classe/classe.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "common/echec.hpp"
#include "comparer/ligne_de_commande/lancement.hpp"
#include "comparer/ligne_de_commande/progression.hpp"
#include "comparer/ligne_de_commande/reglages.hpp"
#include "comparer/sorties/publication.hpp"
#include "comparer/statuts.hpp"
#include "comparer/texte/octets.hpp"
#include "comparer/texte/rapport.hpp"
#include "comparer/texte/shell.hpp"

namespace comparer {

namespace {

// The compiler's lines that the report keeps, and their bytes at most.
constexpr std::size_t LIGNES_COMPILATION = 20;
constexpr std::size_t OCTETS_COMPILATION = 4096;

std::string reel(const std::string& chemin) {
    char r[PATH_MAX];
    return realpath(chemin.c_str(), r) != nullptr ? std::string(r) : chemin;
}

bool estDossier(const std::string& chemin) {
    struct stat s {};
    return stat(chemin.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

bool estFichier(const std::string& chemin) {
    struct stat s {};
    return stat(chemin.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// The learners: the folders of the class folder, hidden ones aside, in the
// order of their names' bytes.
std::optional<std::string> lireEleves(const std::string& dossier,
                                      std::vector<std::string>& eleves) {
    DIR* d = opendir(dossier.c_str());
    if (d == nullptr)
        return "pas de dossier de classe " + citer(dossier) + " : " +
               std::strerror(errno);
    while (const dirent* e = readdir(d)) {
        const std::string nom = e->d_name;
        if (nom.empty() || nom[0] == '.') continue;
        if (estDossier(dossier + "/" + nom)) eleves.push_back(nom);
    }
    closedir(d);
    std::sort(eleves.begin(), eleves.end());
    if (eleves.empty()) return "aucun élève dans " + citer(dossier);
    return {};
}

// How a solution is run.
enum class Forme { executable, python, c, cpp };

struct Solution {
    Forme forme;
    std::string fichier;  // its name in the learner's folder
    std::string chemin;   // its full path
};

// The learner's solution of the exercise: NAME (an executable file),
// NAME.py, NAME.c or NAME.cpp, the first found in that order.
std::optional<Solution> trouverSolution(const std::string& dossierEleve,
                                        std::string_view exercice) {
    const std::string nom(exercice);
    const std::pair<Forme, std::string> formes[] = {{Forme::executable, nom},
                                                    {Forme::python, nom + ".py"},
                                                    {Forme::c, nom + ".c"},
                                                    {Forme::cpp, nom + ".cpp"}};
    for (const auto& [forme, fichier] : formes) {
        const std::string chemin = dossierEleve + "/" + fichier;
        if (!estFichier(chemin)) continue;
        if (forme == Forme::executable && access(chemin.c_str(), X_OK) != 0) continue;
        return Solution{forme, fichier, chemin};
    }
    return {};
}

// Removes a folder and all it holds, its entries shared among threads: on a
// busy machine each directory or block freed may cost the remover a turn of
// the scheduler, which for a class's compiled programs adds up to seconds.
void retirer(const std::string& dossier) noexcept {
    namespace fs = std::filesystem;
    try {
        std::vector<fs::path> entrees;
        std::error_code ignoree;
        for (fs::directory_iterator i(dossier, ignoree), fin; !ignoree && i != fin;
             i.increment(ignoree))
            entrees.push_back(i->path());
        const std::size_t fils = std::min<std::size_t>(16, entrees.size() / 8 + 1);
        const auto retirerLaPart = [&](std::size_t k) {
            std::error_code e;
            for (std::size_t i = k; i < entrees.size(); i += fils)
                fs::remove_all(entrees[i], e);
        };
        std::vector<std::thread> equipe;
        equipe.reserve(fils);
        for (std::size_t k = 1; k < fils; ++k) {
            try {
                equipe.emplace_back(retirerLaPart, k);
            } catch (const std::system_error&) {
                retirerLaPart(k);  // no thread to be had: this one does it
            }
        }
        retirerLaPart(0);
        for (std::thread& t : equipe) t.join();
    } catch (const std::exception&) {
        // no memory for the list: the folder is removed on this thread alone
    }
    std::error_code ignoree;
    fs::remove_all(dossier, ignoree);
}

// A scratch folder for the compiled programs, gone with it.
class Brouillon {
  public:
    Brouillon() {
        const char* tmp = std::getenv("TMPDIR");
        std::string modele = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                             "/comparer-XXXXXX";
        if (mkdtemp(modele.data()) == nullptr) {
            erreur_ = errno;
            return;
        }
        chemin_ = reel(modele);
        // The candidates' own uid (under root) must reach their programs.
        chmod(chemin_.c_str(), 0755);
    }
    ~Brouillon() {
        if (!chemin_.empty()) retirer(chemin_);
    }
    Brouillon(const Brouillon&) = delete;
    Brouillon& operator=(const Brouillon&) = delete;
    const std::string& chemin() const { return chemin_; }
    int erreur() const { return erreur_; }  // of mkdtemp, when chemin() is empty

  private:
    std::string chemin_;
    int erreur_ = 0;
};

// One source to compile, and what became of it.
struct Compilation {
    std::size_t paire;  // its place among the share's pairs
    std::string source;
    bool cpp = false;     // C++, else C
    std::string dossier;  // where it compiles outside a sandbox, in the scratch folder
    std::string programme;
    bool reussie = false;
    std::string lignes;  // the compiler's first lines, or why it failed
    double secondes = 0;
};

std::string premieresLignes(const std::string& texte, std::size_t n) {
    std::size_t fin = 0;
    for (std::size_t k = 0; k < n && fin < texte.size(); ++k) {
        const auto nl = texte.find('\n', fin);
        fin = nl == std::string::npos ? texte.size() : nl + 1;
    }
    return texte.substr(0, std::min(fin, OCTETS_COMPILATION));
}

// The compiler's command: the language named, since the source may reach
// the compiler as a lent file, /proc/self/fd/N, with no suffix.
std::vector<std::string> commandeDeCompilation(const Compilation& c,
                                               const std::string& sortie) {
    if (c.cpp) return {"c++", "-O2", "-o", sortie, "-x", "c++", c.source};
    return {"cc", "-O2", "-o", sortie, "-x", "c", c.source, "-lm"};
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
    std::size_t ecrits = 0;
    while (ecrits < octets.size()) {
        const ssize_t n = write(fd, octets.data() + ecrits, octets.size() - ecrits);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        ecrits += static_cast<std::size_t>(n);
    }
    const bool ok = ecrits == octets.size() && fchmod(fd, 0755) == 0;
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
    return "place insuffisante pour compiler dans " + citer(dossier) + " : " +
           std::to_string(libre >> 10) + " Kio libres, " +
           std::to_string(PLACE_POUR_COMPILER >> 20) + " Mio au moins";
}

// The request of one compilation. In the sandbox the compiler sees neither
// the class nor the scratch folder: its source is lent to it, it writes in
// its own /tmp, and the runner brings the program back.
lanceur::Demande demandeDeCompilation(const Compilation& c, bool isole) {
    lanceur::Demande demande;
    if (isole) {
        demande.aRapporter = "/tmp/programme";
        demande.commande = commandeDeCompilation(c, demande.aRapporter);
    } else {
        demande.commande = commandeDeCompilation(c, c.programme);
        demande.dossier = c.dossier;
    }
    demande.confine = true;
    return demande;
}

// Compiles every source, as many at once as there are workers, each as a
// candidate's run: in the sandbox when the trials have one, under limits,
// under a uid of its own.
std::optional<std::string> compiler(std::vector<Compilation>& compilations,
                                    const std::string& brouillon, const Options& o,
                                    bool isole, bool (*arreter)()) {
    if (compilations.empty()) return {};
    if (auto manque = manqueDePlace(brouillon)) return manque;
    const auto travaux =
        static_cast<unsigned>(std::min<std::uint64_t>(o.travaux, compilations.size()));
    Equipe equipe(travaux, isole ? Isolement::exige : Isolement::aucun,
                  borneDesTravailleurs(o, true));
    const std::string raison = equipe.demarrer(arreter);
    if (!equipe.premier().demarre()) return "exécutant des compilations : " + raison;
    const lanceur::Limites limites = limitesDeCompilation(o, travaux);
    // A compiler that dies under a memory limit lower than a compilation's,
    // because comparer itself runs under one, failed for the machine.
    const std::uint64_t accordee = memoireAccordee(limites.memoire);
    const std::optional<std::string> bridee =
        accordee == limites.memoire
            ? std::nullopt
            : std::optional<std::string>(
                  "le compilateur s'est arrêté sous la limite de mémoire de comparer "
                  "lui-même (" +
                  std::to_string(accordee >> 20) +
                  " Mio, ulimit -v), plus basse que les " +
                  std::to_string(limites.memoire >> 20) + " Mio d'une compilation");
    std::atomic<std::size_t> prochaine{0};
    std::atomic<bool> enPanne{false};
    // The first failure that is the machine's, when it can be named.
    std::mutex verrou;
    std::optional<std::string> cause;
    const auto enPanneDePlace = [&] {
        auto manque = manqueDePlace(brouillon);
        if (!manque) return false;
        const std::lock_guard<std::mutex> garde(verrou);
        if (!cause) cause = std::move(manque);
        enPanne = true;
        return true;
    };
    equipe.enParallele(
        [&](unsigned numero, Atelier& atelier) {
            const lanceur::Identite identite =
                identiteDesCandidats(static_cast<int>(numero));
            for (std::size_t k;
                 !arreter() && !enPanne && (k = prochaine++) < compilations.size();) {
                Compilation& c = compilations[k];
                lanceur::Demande demande = demandeDeCompilation(c, isole);
                demande.limites = limites;
                demande.identite = identite;
                demande.environnement = environnementDesCandidats(o);
                const auto debut = std::chrono::steady_clock::now();
                const auto r = atelier.executer(demande, arreter);
                c.secondes = std::chrono::duration<double>(
                                 std::chrono::steady_clock::now() - debut)
                                 .count();
                if (!r || r->erreurSysteme != 0) {
                    const std::lock_guard<std::mutex> garde(verrou);
                    if (!cause && !arreter())
                        cause =
                            "exécutant des compilations : " +
                            (r ? std::string(std::strerror(r->erreurSysteme))
                             : atelier.panne().empty() ? std::string("il s'est arrêté")
                                                       : atelier.panne());
                    enPanne = true;
                    return;
                }
                if (r->rapporte && !poserLeProgramme(c, *r->rapporte)) {
                    if (!enPanneDePlace()) enPanne = true;
                    return;
                }
                jugerLaCompilation(c, *r, limites, identite);
                // A compiler that failed for want of room (a full disk) or
                // of memory that comparer could not give is no learner's
                // mistake.
                if (!c.reussie && enPanneDePlace()) return;
                if (!c.reussie && bridee && compilateurTue(*r)) {
                    const std::lock_guard<std::mutex> garde(verrou);
                    if (!cause) cause = bridee;
                    enPanne = true;
                    return;
                }
            }
        },
        arreter);
    if (cause) return cause;
    if (enPanne) return std::string("l'exécutant des compilations s'est arrêté");
    // What a candidate may not change: the programs, now root's when
    // comparer is root.
    if (geteuid() == 0) {
        for (const Compilation& c : compilations) {
            if (c.reussie) lchown(c.programme.c_str(), 0, 0);
            chmod(c.dossier.c_str(), 0755);
        }
    }
    return {};
}

// Whether the interpreter of the Python solutions can be started: a path to
// an executable file, or a name found where a candidate's run looks for it.
bool interpreteurTrouve(const std::string& python) {
    if (python.find('/') != std::string::npos)
        return estFichier(python) && access(python.c_str(), X_OK) == 0;
    std::istringstream chemins(CHEMINS_DES_CANDIDATS);
    for (std::string dossier; std::getline(chemins, dossier, ':');) {
        const std::string chemin = dossier + "/" + python;
        if (estFichier(chemin) && access(chemin.c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace

std::pair<std::size_t, std::size_t> bornesDeLaTranche(std::size_t paires, std::uint64_t k,
                                                      std::uint64_t n) {
    return {(k - 1) * paires / n, k * paires / n};
}

int comparerLaClasse(const Options& o, std::ostream& out, std::ostream& err,
                     bool (*arreter)(), bool progression) {
    Classe classe;
    classe.dossier = o.classe;
    if (const auto probleme = lireEleves(o.classe, classe.eleves)) {
        err << NOM << ": " << *probleme << '\n';
        return STATUT_MAUVAIS_USAGE;
    }
    for (const Modele& m : modeles()) classe.exercices.emplace_back(m.nom);
    classe.graine = o.graine;
    classe.essais = o.essais;
    classe.tranche = o.tranche;
    classe.tranches = o.tranches;
    const std::string dossier = reel(o.classe);
    const auto [debut, fin] = bornesDeLaTranche(
        classe.eleves.size() * classe.exercices.size(), o.tranche, o.tranches);

    // Each pair of the share: absent, to compile, or to run.
    Brouillon brouillon;
    std::vector<Compilation> compilations;
    std::vector<std::pair<std::size_t, Travail>> essais;  // each with its pair
    for (std::size_t k = debut; k < fin; ++k) {
        const std::string& eleve = classe.eleves[k / classe.exercices.size()];
        const Modele& modele = modeles()[k % classe.exercices.size()];
        Bilan b;
        b.eleve = eleve;
        b.exercice = std::string(modele.nom);
        const auto s = trouverSolution(dossier + "/" + eleve, modele.nom);
        if (!s) {
            b.verdict = Verdict::absent;
            classe.bilans.push_back(b);
            continue;
        }
        b.solution = s->fichier;
        Travail t;
        t.modele = &modele;
        if (s->forme == Forme::executable) t.commande = {s->chemin};
        if (s->forme == Forme::python) t.commande = {o.python, s->chemin};
        if (s->forme == Forme::c || s->forme == Forme::cpp) {
            if (brouillon.chemin().empty()) {
                commun::signaler(err, NOM, commun::Probleme::echecSysteme,
                                 "dossier de compilation : " +
                                     std::string(std::strerror(brouillon.erreur())));
                return commun::STATUT_ECHEC_SYSTEME;
            }
            Compilation c;
            c.paire = classe.bilans.size();
            c.dossier = brouillon.chemin() + "/" + std::to_string(c.paire);
            mkdir(c.dossier.c_str(), 0700);
            chmod(c.dossier.c_str(), 0777);  // the compiler's own uid writes there
            c.programme = c.dossier + "/" + b.exercice;
            c.source = s->chemin;
            c.cpp = s->forme == Forme::cpp;
            t.commande = {c.programme};
            t.rejeu = {"./" + b.exercice};
            t.preparation = enShell(commandeDeCompilation(c, b.exercice));
            compilations.push_back(c);
        }
        b.commande = t.commandeMontree();
        essais.emplace_back(classe.bilans.size(), t);
        classe.bilans.push_back(b);
    }

    // The teacher's interpreter, before a Python solution is graded with it.
    const bool enPython = std::any_of(essais.begin(), essais.end(), [&](const auto& e) {
        return classe.bilans[e.first].solution.ends_with(".py");
    });
    if (enPython && !interpreteurTrouve(o.python)) {
        err << NOM << ": interpréteur des solutions .py introuvable : " << citer(o.python)
            << '\n';
        return STATUT_MAUVAIS_USAGE;
    }

    // The runners of the trials first: they tell whether there is a sandbox,
    // in which the compilers then run too.
    Equipe equipe(static_cast<unsigned>(o.travaux), o.isolement,
                  borneDesTravailleurs(o, false));
    if (const auto statut = demarrerLesEssais(equipe, o.isolement, arreter, err))
        return *statut;
    // Outside a sandbox the model's programs are files of the machine like
    // any other: a teacher who did not choose that is told what it costs.
    if (!equipe.isole() && o.isolement != Isolement::aucun)
        err << NOM
            << ": sans isolement, une solution voit les fichiers de la machine, les "
               "programmes modèles compris : une note « ok » peut venir du modèle "
               "lui-même\n";
    if (const auto panne =
            compiler(compilations, brouillon.chemin(), o, equipe.isole(), arreter)) {
        if (arreter()) return STATUT_INTERROMPU;
        commun::signaler(err, NOM, commun::Probleme::echecSysteme, *panne);
        return commun::STATUT_ECHEC_SYSTEME;
    }
    if (arreter()) return STATUT_INTERROMPU;
    // What did not compile is not run.
    for (const Compilation& c : compilations) {
        Bilan& b = classe.bilans[c.paire];
        b.compilation = c.lignes;
        b.secondes += c.secondes;
        if (!c.reussie) b.verdict = Verdict::neCompilePas;
    }
    std::erase_if(essais, [&](const auto& e) {
        return classe.bilans[e.first].verdict == Verdict::neCompilePas;
    });
    std::vector<Travail> aEssayer;
    aEssayer.reserve(essais.size());
    for (const auto& [paire, t] : essais) aEssayer.push_back(t);

    const Reglages reglages =
        reglagesDe(o, equipe.isole(), equipe.travaux(), equipe.borne());
    classe.enVigueur = reglages.enVigueur;
    Progression montrer(err, progression);
    Evaluation e = evaluer(aEssayer, reglages, equipe, arreter,
                           [&](const Avancement& a) { montrer.classe(a); });
    montrer.effacer();
    equipe.fermer();
    if (const auto statut = statutSiInachevee(e, err)) return *statut;
    for (std::size_t k = 0; k < essais.size(); ++k) {
        Bilan& b = classe.bilans[essais[k].first];
        Bilan& trouve = e.bilans[k];
        trouve.eleve = b.eleve;
        trouve.solution = b.solution;
        trouve.compilation = b.compilation;
        trouve.secondes += b.secondes;
        redigerLeConstat(trouve, aEssayer[k], reglages);
        b = std::move(trouve);
    }
    return publierLaClasse(classe, o.fichiers, out, err);
}

}  // namespace comparer
