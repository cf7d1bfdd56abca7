// A normcheck that reads its input in one block of 32,767 bytes, as a
// reader with a buffer of that size does: a number past it is never read.
#include <cstdio>

// Called once on the empty table, then after each accepted value, so the number of lines printed
// shows how far the check went.
static void afficher(const int* t) {
    for (int i = 0; i < 9; ++i) std::printf(" %d ", t[i]);
    std::printf("\n");
}

int main() {
    static char bloc[32768];
    // One byte is held back for the terminator: lus is at most 32,767, so bloc[lus] stays inside
    // the array.
    const std::size_t lus = std::fread(bloc, 1, sizeof bloc - 1, stdin);
    bloc[lus] = '\0';
    long long m[9];
    const char* p = bloc;
    for (long long& x : m) {
        int v = 0;
        int n = 0;
        // %n stores how many characters were consumed, leading blanks included, and is not counted
        // in the result. On "12 7", n is 2, then 2 again from " 7".
        if (std::sscanf(p, "%d%n", &v, &n) != 1) {
            std::fputs("normcheck: entrée invalide\n", stderr);
            return 2;
        }
        p += n;
        x = v;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) std::printf(" %lld ", m[3 * i + j]);
        std::printf("\n");
    }
    int table[9] = {0};
    afficher(table);
    const long long reference = m[0] + m[1] + m[2];
    bool verdict = true;
    for (int i = 0; i < 3 && verdict; ++i) {
        long long somme = 0;
        for (int j = 0; j < 3 && verdict; ++j) {
            const long long v = m[3 * i + j];
            // The range is tested first, so that table[v - 1] is read only at indexes 0 to 8.
            if (v < 1 || v > 9 || table[v - 1] != 0) {
                verdict = false;
            } else {
                somme += v;
                table[v - 1] = 1;
                afficher(table);
            }
        }
        if (somme != reference) verdict = false;
    }
    std::printf("%lld", reference);
    const long long d1 = m[0] + m[4] + m[8];
    const long long d2 = m[6] + m[4] + m[2];
    if (d1 != d2) verdict = false;
    for (int k = 0; k < 3 && verdict; ++k) {
        // reference and d1 do not depend on k: a diagonal sum unlike the first row's fails at k =
        // 0.
        if (m[k] + m[k + 3] + m[k + 6] != reference || reference != d1) verdict = false;
    }
    std::printf(verdict ? "MAGIQUE NORMAL" : "Non");
    return 1;
}
