// A squarecheck that forgets the second diagonal.
#include <cstddef>
#include <cstdio>

int main() {
    long long m[9];
    for (long long& x : m) {
        int v = 0;
        if (std::scanf("%d", &v) != 1) {
            std::fputs("squarecheck: entrée invalide\n", stderr);
            return 2;
        }
        x = v;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) std::printf(" %lld ", m[3 * i + j]);
        std::printf("\n");
    }
    const long long diagonale = m[0] + m[4] + m[8];
    bool magique = true;
    // Each turn ties row k and column k to the main diagonal, and m[2] + m[4] + m[6] is never
    // summed. The input 0 0 1 0 1 0 1 0 0 therefore prints MAGIQUE, with every tested sum 1 and
    // that one 3.
    for (std::size_t k = 0; k < 3; ++k) {
        const long long ligne = m[3 * k] + m[3 * k + 1] + m[3 * k + 2];
        const long long colonne = m[k] + m[k + 3] + m[k + 6];
        if (ligne != colonne || ligne != diagonale) magique = false;
    }
    std::printf(magique ? "MAGIQUE" : "Non");
    return 1;
}
