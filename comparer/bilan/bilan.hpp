#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "comparer/bilan/execution.hpp"

namespace comparer {

// What a pair (a learner, an exercise) gave, in the grid's words.
enum class Verdict {
    ok,             // every run agreed with the model
    faux,           // a difference
    delai,          // a difference, the candidate stopped at the time limit
    absent,         // no solution of that exercise
    neCompilePas,   // its source did not compile
    neDemarrePas,   // its command could not be started
    lienExterne,    // a link of the learner's folder leads out of it
    copieDuModele,  // its program is the model's own, byte for byte
    illisible,      // its file or its folder cannot be read by comparer
};

// The grid's word for the verdict: "ok", "FAUX", "délai", "absent"...
// Every verdict, in the order of the counts.
constexpr Verdict VERDICTS[] = {
    Verdict::ok,          Verdict::faux,          Verdict::delai,
    Verdict::absent,      Verdict::neCompilePas,  Verdict::neDemarrePas,
    Verdict::lienExterne, Verdict::copieDuModele, Verdict::illisible};

const char* motDuVerdict(Verdict v);
std::optional<Verdict> verdictDuMot(const std::string& mot);

// The difference found, as the report shows it.
struct Constat {
    std::string ouTrouvee;   // "essai n° 2 de la graine 7", "cas fixe n° 3"
    std::uint64_t rang = 0;  // its place among the runs: fixed cases first
    long executionsDeReduction = 0;
    std::string entree;  // the smallest input that shows it
    Attendu modele;
    Execution candidat;
    std::string rejeu;             // the sh command that replays it
    std::string fichier;           // the file that holds the input whole, if any
    std::string entreePerdue;      // why it could not be written to --entrees
    bool delaiConfirme = false;    // the finding timed out again when run alone
    bool reductionBornee = false;  // shrinking stopped by its time guard
    double secondesDuModele = -1;  // the model's own time on it, for a time-out
    // The smallest input run again after shrinking: how many times, and how
    // many of them showed the difference (the same kind).
    int rejouee = 0;
    int montree = 0;
};

// The record that every output reads: the grid, the reports for other tools,
// the merge of shares.
struct Bilan {
    std::string eleve;     // the learner's folder name; empty for one candidate
    std::string exercice;  // the model's name
    Verdict verdict = Verdict::ok;
    std::string solution;               // its file in the learner's folder
    std::vector<std::string> commande;  // what was run
    long casJoues = 0;                  // fixed cases run, the model finding them usable
    long essaisJoues = 0;               // random trials run
    std::optional<Constat> constat;     // for faux and delai
    std::string compilation;            // the compiler's first lines
    // Why the command could not start, the link that leads out, or the model
    // whose program it is.
    std::string lancement;
    std::string rapport;  // the report of a difference, as printed
    double secondes = 0;  // time spent running this pair's processes
    double duree = 0;  // elapsed: its compilation, then from its first run to its Bilan
};

// An input that solutions of an exercise fail: the smallest input found for
// one of them, then tried on every other solution of that exercise.
struct Commune {
    std::string exercice;
    std::string entree;
    std::vector<std::string> eleves;  // whose solutions fail it, in the grid's order
    long essayees = 0;                // the solutions it was tried on, its finders too
};

// What a class run (or one share of it) gave, with what identifies it: a
// merge takes shares of the same class, seed and trials only.
struct Classe {
    std::string version;                 // comparer's, which graded it
    std::string date;                    // when: ISO 8601, local time and its offset
    std::string hote;                    // the machine's name
    std::string dossier;                 // the class folder, as given
    std::vector<std::string> eleves;     // every learner, in their order
    std::vector<std::string> exercices;  // every exercise, in their order
    std::uint64_t graine = 0;
    std::uint64_t essais = 0;
    std::uint64_t tranche = 1;  // the share K of N
    std::uint64_t tranches = 1;
    std::string regle;          // how the class was cut into shares
    std::size_t premiere = 0;   // the share's pairs, [premiere, fin), among the
    std::size_t fin = 0;        // class's in the grid's order
    std::string enVigueur;      // the limits and the mode
    std::vector<Bilan> bilans;  // the share's pairs, learner by learner
    // Exercise by exercise, the inputs that fail the most solutions first;
    // nothing when they were not sought (a share, a merge without the class).
    std::optional<std::vector<Commune>> communes;
};

// What a learner or an exercise passed, of the solutions handed in: "ok"
// of all but the absent ones.
struct Reussites {
    long reussies = 0;
    long rendues = 0;
    void ajouter(const Bilan& b) {
        if (b.verdict == Verdict::absent) return;
        ++rendues;
        if (b.verdict == Verdict::ok) ++reussies;
    }
    std::string texte() const {
        return rendues == 0 ? ""
                            : std::to_string(reussies) + "/" + std::to_string(rendues);
    }
};

// A pair that failed: anything but ok and absent.
bool enEchec(const Bilan& b);

}  // namespace comparer
