/*
 * Turns verdicts into words and back through one table, so both directions agree, and tells
 * failures from the rest.
 */
#include "comparer/bilan/bilan.hpp"

#include <array>
#include <utility>

namespace comparer {

namespace {

// A size larger than the number of rows would leave null words, which verdictDuMot would then
// compare.
constexpr std::array<std::pair<Verdict, const char*>, 9> MOTS = {{
    {Verdict::ok, "ok"},
    {Verdict::faux, "FAUX"},
    {Verdict::delai, "délai"},
    {Verdict::absent, "absent"},
    {Verdict::neCompilePas, "ne compile pas"},
    {Verdict::neDemarrePas, "ne démarre pas"},
    {Verdict::lienExterne, "lien externe"},
    {Verdict::copieDuModele, "copie du modèle"},
    {Verdict::illisible, "illisible"},
}};

}  // namespace

const char* motDuVerdict(Verdict v) {
    for (const auto& [verdict, mot] : MOTS)
        if (verdict == v) return mot;
    return "?";
}

// The match is exact, case and accents included: "FAUX" gives Verdict::faux, "faux" gives nothing.
std::optional<Verdict> verdictDuMot(const std::string& mot) {
    for (const auto& [verdict, m] : MOTS)
        if (mot == m) return verdict;
    return {};
}

// A verdict added to the enum counts as a failure unless excluded here.
bool enEchec(const Bilan& b) {
    return b.verdict != Verdict::ok && b.verdict != Verdict::absent;
}

}  // namespace comparer
