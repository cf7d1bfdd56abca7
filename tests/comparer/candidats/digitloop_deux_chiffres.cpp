// A digitloop whose sort orders the tens and the units only, leaving the
// hundreds part first; it gives up after a thousand steps.
#include <cstdio>
#include <utility>

static long long pas(long long n) {
    long long c = n / 100, d = (n - 100 * c) / 10, u = n - 100 * c - 10 * d;
    if (d < u) std::swap(d, u);
    const long long descendant = 100 * c + 10 * d + u;
    const long long montant = 100 * u + 10 * d + c;
    return descendant > montant ? descendant - montant : montant - descendant;
}

int main() {
    int n = 0;
    if (std::scanf("%d", &n) != 1) {
        std::fputs("digitloop: entrée invalide\n", stderr);
        return 2;
    }
    long long x = n, y = pas(n);
    for (int i = 0; y != x && i < 1000; ++i) {
        x = y;
        y = pas(y);
    }
    std::printf("Nombre: %d Convergence: %lld \n", n, y);
    return 0;
}
