/*
 * Gives each learner a folder holding their own results as text, as a page and as JSON.
 * verifierLesRetours() comes first, as ecrireLesRetours() makes a single level of folder and needs
 * the parent to be there. For each learner, ecrireLesRetours() then has classeDeLEleve() cut the
 * class down to a copy, and the three files are formed from that copy alone, which keeps the other
 * learners' pairs out of them. A failed write is reported and remembered, and the remaining files
 * are still tried.
 */
#include "comparer/sorties/retours.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <vector>

#include "common/echec.hpp"
#include "comparer/sorties/grille.hpp"
#include "comparer/sorties/html.hpp"
#include "comparer/sorties/publication.hpp"
#include "comparer/statuts.hpp"
#include "comparer/texte/octets.hpp"

namespace comparer {

namespace {

// The path with its links resolved, or as it is.
std::string reel(const std::string& chemin) {
    // realpath() fails on a path that does not exist, which then comes back unresolved.
    char r[PATH_MAX];
    return realpath(chemin.c_str(), r) != nullptr ? std::string(r) : chemin;
}

// stat() follows links, so a link to a folder counts as a folder.
bool estDossier(const std::string& chemin) {
    struct stat s {};
    return stat(chemin.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

}  // namespace

Classe classeDeLEleve(const Classe& classe, const std::string& eleve) {
    Classe c = classe;
    c.eleves = {eleve};
    c.bilans.clear();
    for (const Bilan& b : classe.bilans)
        if (b.eleve == eleve) c.bilans.push_back(b);
    // The bounds must fit the filtered list, not the class's: with three pairs kept they become 0
    // and 3.
    c.premiere = 0;
    c.fin = c.bilans.size();
    c.communes.reset();
    return c;
}

std::string resultatsAutomatiques(const Classe& deLEleve) {
    nlohmann::ordered_json tests = nlohmann::ordered_json::array();
    long score = 0;
    for (const Bilan& b : deLEleve.bilans) {
        // An absent exercise adds no test: with five exercises, one absent and three right, the
        // score is 3 over four tests.
        if (b.verdict == Verdict::absent) continue;
        const bool reussi = b.verdict == Verdict::ok;
        score += reussi ? 1 : 0;
        // dump() throws on a string that is not valid UTF-8, so a report, which may quote raw
        // bytes, is escaped first.
        tests.push_back(
            {{"name", b.exercice},
             {"score", reussi ? 1 : 0},
             {"max_score", 1},
             {"status", reussi ? "passed" : "failed"},
             {"output", lisibleDansUnePage(motDuVerdict(b.verdict) + std::string("\n") +
                                           detailDeLaPaire(b))}});
    }
    const nlohmann::ordered_json resultats = {
        {"score", score},
        {"output", lisibleDansUnePage(ligneDesComptes(deLEleve))},
        {"tests", tests}};
    return resultats.dump(1) + "\n";
}

std::optional<std::string> verifierLesRetours(const std::string& dossier,
                                              const std::string& classe) {
    if (dossier.empty()) return {};
    struct stat s {};
    if (stat(dossier.c_str(), &s) == 0 && !S_ISDIR(s.st_mode))
        return "--retours nomme un fichier : " + citerDansUneLigne(dossier);
    // The slash is kept so that "/b" gives "/" and not an empty path; "a/b" gives "a/", and "b"
    // gives ".".
    const std::string parent = dossier.find('/') == std::string::npos
                                   ? "."
                                   : dossier.substr(0, dossier.rfind('/') + 1);
    if (!estDossier(parent))
        return "pas de dossier pour --retours : " + citerDansUneLigne(dossier);
    // A folder still to be made cannot be resolved, so its parent stands for it.
    const std::string ici = reel(estDossier(dossier) ? dossier : parent);
    const std::string laClasse = reel(classe);
    // The added "/" keeps "/x/classe2" from passing for a folder inside "/x/classe".
    if (!classe.empty() && (ici == laClasse || ici.rfind(laClasse + "/", 0) == 0))
        return "--retours est dans le dossier de la classe : " +
               citerDansUneLigne(dossier);
    return {};
}

bool ecrireLesRetours(const Classe& classe, const std::string& dossier,
                      std::ostream& err) {
    // EEXIST is no failure: a second run fills the same folders again.
    if (mkdir(dossier.c_str(), 0755) != 0 && errno != EEXIST) {
        commun::signaler(err, NOM, commun::Probleme::echecSysteme,
                         "dossier des retours " + citerDansUneLigne(dossier) + " : " +
                             std::strerror(errno));
        return false;
    }
    bool perdu = false;
    for (const std::string& eleve : classe.eleves) {
        const Classe c = classeDeLEleve(classe, eleve);
        if (c.bilans.empty()) continue;  // not in this share
        const std::string sien = dossier + "/" + eleve;
        if (mkdir(sien.c_str(), 0755) != 0 && errno != EEXIST) {
            commun::signaler(
                err, NOM, commun::Probleme::echecSysteme,
                "dossier " + citerDansUneLigne(sien) + " : " + std::strerror(errno));
            perdu = true;
            continue;
        }
        std::ostringstream texte;
        ecrireGrille(texte, c);
        ecrireLesEchecs(texte, c);
        const std::pair<const char*, std::string> fichiers[] = {
            {"rapport.txt", texte.str()},
            {"page.html", enHtml(c)},
            {"results.json", resultatsAutomatiques(c)}};
        for (const auto& [nom, contenu] : fichiers) {
            std::string ailleurs;
            // With the empty list, whatever stands at the path is replaced by a rename, never
            // written through.
            if (const int e = ecrireFichier(sien + "/" + nom, contenu, {}, ailleurs)) {
                commun::signaler(err, NOM, commun::Probleme::echecSysteme,
                                 "écriture de " + citerDansUneLigne(sien + "/" + nom) +
                                     " : " + std::strerror(e));
                perdu = true;
            }
        }
    }
    return !perdu;
}

}  // namespace comparer
