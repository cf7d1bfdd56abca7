// The worked examples of phonecode: what its tests check, row by row, and what
// comparer tries first.
#include "phonecode/exemples.hpp"

#include <string>

namespace phonecode {

namespace {

using namespace std::string_literals;
using Cas = commun::Exemple;

}  // namespace

const std::vector<commun::Exemple>& exemples() {
    static const std::vector<commun::Exemple> liste = {
        Cas{"Robert", "Robert\n", "==> Rbrt", "", 0},
        Cas{"YEstUneVoyelle", "Tymczak\n", "==> Tmcz", "", 0},
        Cas{"Pfister", "Pfister\n", "==> Pfst", "", 0},
        Cas{"Gutierrez", "Gutierrez\n", "==> Gtrz", "", 0},
        Cas{"Jackson", "Jackson\n", "==> Jcks", "", 0},
        Cas{"CodeCourtFiniParLeSautDeLigne", "Lee\n", "==> L\n", "", 0},
        Cas{"Anna", "Anna\n", "==> An\n", "", 0},
        Cas{"RepetitionsDirectes", "Bbbb\n", "==> Bb\n", "", 0},
        Cas{"PremiereVoyelleEcrite", "Aaron\n", "==> Arn\n", "", 0},
        Cas{"LeSautDeLigneCompleteLeCode", "bcd\n", "==> bcd\n", "", 0},
        Cas{"CodeCompletSansSautDeLigne", "abcd\n", "==> abcd", "", 0},
        Cas{"QueDesVoyelles", "AEIOUY\n", "==> A\n", "", 0},
        Cas{"ConsonneRevenantApresVoyelle", "Mississippi\n", "==> Mssp", "", 0},
        Cas{"CasseDifferenteNonRepetee", "Lloyd\n", "==> Lld\n", "", 0},
        Cas{"MemeCasseRepetee", "LLoyd\n", "==> Ld\n", "", 0},
        Cas{"EspaceTermineLeMot", "Hello world\n", "==> Hl ", "", 0},
        Cas{"ChiffreApresLettre", "R2D2\n", "==> R2", "", 0},
        Cas{"PremierCaractereNonLettre", "352\n", "==> 3", "", 0},
        Cas{"LigneVide", "\n", "==> \n", "", 0},
        Cas{"LigneCommencantParUnEspace", " Robert\n", "==>  ", "", 0},
        Cas{"OctetAuDela127ApresLettre", "J\xc3\xa9r\xc3\xb4me\n", "==> J\xc3", "", 0},
        Cas{"FinDEntreeApresLettre", "Lee", "==> L", "", 0},
        Cas{"FinDEntreeApresConsonne", "Rob", "==> Rb", "", 0},
        Cas{"UneLettreSeule", "x", "==> x", "", 0},
        Cas{"VoyelleRepeteeSurPlusieursBlocs", "B" + std::string(5000, 'a'), "==> B", "",
            0},
        Cas{"EntreeVide", "", "", "phonecode: entrée vide : un mot attendu\n", 2}};
    return liste;
}

}  // namespace phonecode
