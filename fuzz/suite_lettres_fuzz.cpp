/*
 * Turns the fuzzer's bytes into operations on one list of characters and repeats each change on a
 * std::string. The list is compared with the string whenever a check is drawn, after each clear
 * and once at the end, before the nodes are released.
 */
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "lists/suite_lettres.hpp"
#include "propriete.hpp"

namespace {

// Compares the length, the head pointer and the printed text with the model. An empty list prints
// "EmptyList" and two newlines, any other its characters and one newline. Any byte may be stored,
// even a zero, because std::string compares by length.
void exigerMemeContenu(SuiteLettres* s, const std::string& modele) {
    exiger(s->longueur == static_cast<int>(modele.size()), "longueur counts the nodes");
    exiger((s->tete == nullptr) == modele.empty(), "tete is null exactly when empty");
    std::ostringstream out;
    imprimer_suite_lettres(s, out);
    exiger(out.str() == (modele.empty() ? std::string("EmptyList\n\n") : modele + "\n"),
           "printing gives the characters in order");
}

}  // namespace

// A sequence of operations on one list, checked against a string.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider fdp(data, size);
    SuiteLettres s;
    // The list must be initialised before the first operation, which may be any of those below.
    init_suite_lettres(&s);
    std::string modele;
    while (fdp.remaining_bytes() > 0) {
        switch (fdp.ConsumeIntegralInRange(0, 4)) {
            case 0: {
                const char c = fdp.ConsumeIntegral<char>();
                ajouter_en_tete_suite_lettres(&s, c);
                modele.insert(modele.begin(), c);
                break;
            }
            case 1:
            case 2: {
                const char c = fdp.ConsumeIntegral<char>();
                ajouter_en_queue_suite_lettres(&s, c);
                modele.push_back(c);
                break;
            }
            case 3: exigerMemeContenu(&s, modele); break;
            default:
                // The loop goes on with the same list and no second init, so clearing must leave
                // it empty and ready for new insertions.
                clear_suite_lettres(&s);
                modele.clear();
                exigerMemeContenu(&s, modele);
                break;
        }
    }
    exigerMemeContenu(&s, modele);
    clear_suite_lettres(&s);
    return 0;
}
