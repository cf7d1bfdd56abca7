// The worked examples of phonecode: what its tests check, row by row, and what
// comparer tries first.
#include "phonecode/exemples.hpp"

#include <string>

namespace phonecode {

// The table is built at the first call and kept until the program ends; every caller gets a
// reference to that same table.
const std::vector<commun::Exemple>& exemples() {
    // The texts follow soundexcode's steps. "Mississippi" gives "Mssp": M is written, each double
    // s counts once, the i between them makes the second s new again, and p is the third character
    // added, which completes the code. In "Lee\n" the newline is neither a vowel nor a repeat, so
    // it is written and then ends the word, whereas "Lee" without it stops at "L". Only the empty
    // input has text for err and status 2, as run returns.
    static const std::vector<commun::Exemple> liste = {
        {"Robert", "Robert\n", "==> Rbrt", "", 0, "suite"},
        {"YEstUneVoyelle", "Tymczak\n", "==> Tmcz", "", 0},
        {"Pfister", "Pfister\n", "==> Pfst", "", 0},
        {"Gutierrez", "Gutierrez\n", "==> Gtrz", "", 0},
        {"Jackson", "Jackson\n", "==> Jcks", "", 0},
        {"CodeCourtFiniParLeSautDeLigne", "Lee\n", "==> L\n", "", 0, "suite"},
        {"Anna", "Anna\n", "==> An\n", "", 0},
        {"RepetitionsDirectes", "Bbbb\n", "==> Bb\n", "", 0},
        {"PremiereVoyelleEcrite", "Aaron\n", "==> Arn\n", "", 0},
        {"LeSautDeLigneCompleteLeCode", "bcd\n", "==> bcd\n", "", 0},
        {"CodeCompletSansSautDeLigne", "abcd\n", "==> abcd", "", 0},
        {"QueDesVoyelles", "AEIOUY\n", "==> A\n", "", 0},
        {"ConsonneRevenantApresVoyelle", "Mississippi\n", "==> Mssp", "", 0},
        {"CasseDifferenteNonRepetee", "Lloyd\n", "==> Lld\n", "", 0},
        {"MemeCasseRepetee", "LLoyd\n", "==> Ld\n", "", 0},
        {"EspaceTermineLeMot", "Hello world\n", "==> Hl ", "", 0},
        {"ChiffreApresLettre", "R2D2\n", "==> R2", "", 0},
        {"PremierCaractereNonLettre", "352\n", "==> 3", "", 0},
        {"LigneVide", "\n", "==> \n", "", 0},
        {"LigneCommencantParUnEspace", " Robert\n", "==>  ", "", 0},
        {"OctetAuDela127ApresLettre", "J\xc3\xa9r\xc3\xb4me\n", "==> J\xc3", "", 0},
        {"FinDEntreeApresLettre", "Lee", "==> L", "", 0},
        {"FinDEntreeApresConsonne", "Rob", "==> Rb", "", 0},
        {"UneLettreSeule", "x", "==> x", "", 0},
        {"VoyelleRepeteeSurPlusieursBlocs", "B" + std::string(5000, 'a'), "==> B", "", 0},
        {"EntreeVide", "", "", "phonecode: entrée vide : un mot attendu\n", 2}};
    return liste;
}

}  // namespace phonecode
