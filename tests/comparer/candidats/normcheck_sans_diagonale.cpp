// A normcheck that checks the rows and the columns, and no diagonal.
#include <cstdio>

static void afficher(const int* t) {
    for (int i = 0; i < 9; ++i) std::printf(" %d ", t[i]);
    std::printf("\n");
}

int main() {
    // Values are read as int but summed as long long: three times 2147483647 makes 6442450941,
    // which an int cannot hold.
    long long m[9];
    for (long long& x : m) {
        int v = 0;
        if (std::scanf("%d", &v) != 1) {
            std::fputs("normcheck: entrée invalide\n", stderr);
            return 2;
        }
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
            // A value outside 1 to 9, or already marked in table, ends both loops through verdict,
            // and no further table is printed.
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
    // Columns are m[k], m[k + 3], m[k + 6]. The grid 1 5 9 / 6 7 2 / 8 3 4 passes: its rows and
    // columns all make 15, though its diagonals make 12 and 24.
    for (int k = 0; k < 3 && verdict; ++k) {
        if (m[k] + m[k + 3] + m[k + 6] != reference) verdict = false;
    }
    std::printf(verdict ? "MAGIQUE NORMAL" : "Non");
    return 1;
}
