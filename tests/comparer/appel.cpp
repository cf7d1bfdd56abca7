/*
 * Runs comparer inside the test process, captures its status and both outputs, then has each JSON
 * report it names checked against the schema. The other helpers copy programs, read files whole
 * and strip a report of its times, so that two runs can be compared.
 */
#include "tests/comparer/appel.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "comparer/comparer.hpp"
#include "lanceur/lanceur.hpp"
#include "processus.hpp"

namespace appel {

Issue comparer(const std::vector<std::string>& arguments) {
    setenv("COMPARER_EXECUTANT", programme("executant").c_str(), 1);
#ifdef SOUS_SANITISEUR
    std::vector<std::string> mots = arguments;
    // A merge runs solutions only when it is given the class.
    const bool fusion = !mots.empty() && mots[0] == "--fusionner";
    const bool essaie =
        !mots.empty() && mots[0] != "--help" && mots[0] != "-h" &&
        (!fusion || std::find(mots.begin(), mots.end(), "--classe") != mots.end());
    // Right after the mode's own words, where any option may stand.
    const std::size_t ou = fusion                  ? mots.size()
                           : mots[0] == "--classe" ? std::min<std::size_t>(2, mots.size())
                                                   : 1;
    // The pair goes after the mode's words: "--classe c x" becomes "--classe c --memoire 0 x",
    // while a merge gets it at the end.
    if (essaie)
        mots.insert(mots.begin() + static_cast<std::ptrdiff_t>(ou), {"--memoire", "0"});
#else
    const std::vector<std::string>& mots = arguments;
#endif
    std::ostringstream out;
    std::ostringstream err;
    const int statut = comparer::run(mots, out, err);
    // What comparer wrote: it writes its reports when it graded (0 or 1).
    for (std::size_t i = 0; i + 1 < mots.size() && (statut == 0 || statut == 1); ++i)
        if (mots[i] == "--json") verifierLeJson(mots[i + 1]);
    return {statut, out.str(), err.str()};
}

void verifierLeJson(const std::string& chemin) {
#ifdef AVEC_JSONSCHEMA
    struct stat s {};
    // A path that is absent or not a regular file, such as /dev/null, has no report to check.
    if (stat(chemin.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return;
    lanceur::Demande d;
    d.commande = {PYTHON_DEBIAN, VALIDEUR_JSON, SCHEMA_JSON, chemin};
    d.limites.delai = std::chrono::seconds(30);
    const lanceur::Resultat r = lanceur::executer(d);
    EXPECT_EQ(r.statut, 0) << "the schema refuses " << chemin << ": " << r.sortie
                           << r.erreur;
#else
    (void)chemin;
#endif
}

// The added newline makes the copy differ from the original by one byte. The temporary stream
// closes before chmod, which adds the execute permission that a new file lacks.
void copierCommeUnEleve(const std::string& programme, const std::string& vers) {
    std::ofstream(vers, std::ios::binary) << lire(programme) << '\n';
    chmod(vers.c_str(), 0755);
}

// A file that cannot be opened gives an empty string.
std::string lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream texte;
    texte << f.rdbuf();
    return texte.str();
}

// Works on its own copy; at throws when "resultats" or "exercices" is missing, while erasing an
// absent key does nothing.
nlohmann::json sansLesTemps(nlohmann::json j) {
    for (nlohmann::json& r : j.at("resultats"))
        for (auto& [exercice, p] : r.at("exercices").items()) {
            p.erase("secondes");
            p.erase("duree");
        }
    j.erase("date");
    return j;
}

// The trailing space lets the result stand directly before a command; it is empty where fixed
// addresses are not possible.
std::string sansAlea() { return lanceur::adressesFixesPossibles() ? "setarch -R " : ""; }

}  // namespace appel
