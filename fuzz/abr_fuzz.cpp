/*
 * Turns the fuzzer's bytes into insertions, searches and full checks on one search tree, and
 * mirrors each insertion in a std::set. A full check prints the tree, reads the numbers back,
 * compares them with the set and then bounds the height. When the bytes run out, a last full check
 * and a DOT print come before the tree is released.
 */
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "propriete.hpp"
#include "tree/abr.hpp"

namespace {

// The values of the one-line form in the order they are written: "." and
// the brackets aside, that is the in-order walk.
std::vector<long long> valeursImprimees(Abr a) {
    std::ostringstream out;
    imprime_abrV2(a, out);
    std::string texte = out.str();
    exiger(!texte.empty() && texte.back() == '\n' && texte.find('\n') == texte.size() - 1,
           "the tree prints on one line");
    // Punctuation becomes a space instead of being erased, so that numbers parted only by a
    // bracket don't run together: "1(2" reads as 1 and 2, not 12.
    for (char& c : texte) {
        if (c == '(' || c == ')' || c == '.') c = ' ';
    }
    std::istringstream in(texte);
    std::vector<long long> valeurs;
    long long v = 0;
    while (in >> v) valeurs.push_back(v);
    return valeurs;
}

void exigerMemeContenu(Abr a, const std::set<int>& modele) {
    const std::vector<long long> valeurs = valeursImprimees(a);
    exiger(std::vector<long long>(modele.begin(), modele.end()) == valeurs,
           "in-order printing gives the values sorted, once each");
    const int h = hauteur_abr(a);
    const std::size_t n = modele.size();
    exiger(h >= 0 && static_cast<std::size_t>(h) <= n, "the height is at most the size");
    // With h = 3, n must stay below 8. The cap at 62 keeps the shift within a 64-bit size_t, and
    // from that height on the second test accepts any n.
    exiger(n < (std::size_t{1} << std::min(h, 62)) || h >= 62,
           "a tree of height h holds fewer than 2^h values");
    exiger((h == 0) == (n == 0), "height 0 exactly for the empty tree");
}

}  // namespace

// A sequence of operations on one tree, checked against a set.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider fdp(data, size);
    Abr a = nullptr;
    std::set<int> modele;
    while (fdp.remaining_bytes() > 0) {
        // Small values make repeats and searches that hit.
        const int valeur = fdp.ConsumeBool() ? fdp.ConsumeIntegralInRange(-8, 8)
                                             : fdp.ConsumeIntegral<int>();
        switch (fdp.ConsumeIntegralInRange(0, 3)) {
            case 0:
            case 1: {
                // The old root is kept because only an insertion into an empty tree may change the
                // pointer.
                const Abr avant = a;
                a = ajout_abr_rec(valeur, a);
                exiger(avant == nullptr || a == avant, "the root stays the root");
                modele.insert(valeur);
                break;
            }
            case 2:
                exiger(recherche_abr_rec(valeur, a) == (modele.count(valeur) == 1),
                       "search agrees with the set");
                break;
            default: exigerMemeContenu(a, modele); break;
        }
    }
    exigerMemeContenu(a, modele);
    std::ostringstream dot;
    imprimeDot(a, dot);
    exiger(commencePar(dot.str(), "digraph ABR {\n") && finitPar(dot.str(), "}\n"),
           "a DOT digraph");
    clear_abr(a);
    return 0;
}
