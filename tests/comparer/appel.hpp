#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// comparer called in this test's process, with the runner of this build,
// and what its rows read of its reports.

namespace appel {

struct Issue {
    int statut;
    std::string sortie;
    std::string erreur;
};

// comparer::run on those arguments. Under the sanitizers the candidates are
// our sanitized programs, which cannot start under an address-space limit:
// the runs get none.
Issue comparer(const std::vector<std::string>& arguments);

// What a replay line says before env where this machine lets comparer's
// runs keep their addresses fixed ("setarch -R "), else nothing.
std::string sansAlea();

// Fails the test when the JSON file that comparer wrote there is not one of
// the schema of docs/ (where Debian's Python has jsonschema); every --json
// of comparer() is checked so.
void verifierLeJson(const std::string& chemin);

// A learner's program that does what a model's does: a copy of it with one
// byte more at its end, which the loader never reads, so that it is not the
// model's own program (which comparer grades as such). Made runnable.
void copierCommeUnEleve(const std::string& programme, const std::string& vers);

// The file's bytes, empty when it cannot be read.
std::string lire(const std::string& chemin);

// A class's JSON without what a merge cannot know of a grading: when it was
// graded, and each pair's times.
nlohmann::json sansLesTemps(nlohmann::json j);

}  // namespace appel
