// A stepcalc that applies each step right to left: operand, then total.
#include <cstdio>

static int lire() {
    int c;
    do c = std::getchar();
    while (c == ' ' || c == '\n');
    return c;
}

static float calcul(float a, char signe, float b) {
    switch (signe) {
        case '*': return a * b;
        case '-': return a - b;
        case '+': return a + b;
        default: return -1.0f;
    }
}

static float etape(float total, char signe, float operande) {
    // The swapped arguments change the result only for '-': a total of 8 with operand 3 gives 3 -
    // 8 = -5.
    const float resultat = calcul(operande, signe, total);
    std::printf("f1:%f signe: %c f2: %f = %f\n", static_cast<double>(total), signe,
                static_cast<double>(operande), static_cast<double>(resultat));
    return resultat;
}

int main() {
    int c;
    do {
        c = lire();
        if (c == EOF) return 2;
    } while (c < '0' || c > '9');
    float total = static_cast<float>(c - '0');
    float operande = 0.0f;
    char signe = 0;
    bool enAttente = false;
    int compteur = 0;
    std::printf("%f\n\n", static_cast<double>(total));
    for (;;) {
        c = lire();
        if (c == EOF) return 2;
        if (c == '=') break;
        // The count runs 1, 2, 3, then 2, 3 again: at 3 a sign has normally arrived after an
        // operand, and the step before it can be applied. In 8-3+2= the '+' triggers 3 - 8.
        compteur = compteur == 3 ? 2 : compteur + 1;
        // Saved before the new sign overwrites it, since the pending step belongs to the earlier
        // sign.
        const char avant = signe;
        if (c == '+' || c == '-' || c == '*') {
            signe = static_cast<char>(c);
        } else if (c >= '0' && c <= '9') {
            operande = static_cast<float>(c - '0');
            enAttente = true;
        }
        if (compteur == 3 && avant != 0) {
            total = etape(total, avant, operande);
            enAttente = false;
        }
    }
    // The last operand has no sign after it to trigger its step, so it is applied here: 8-3+2=
    // ends with 2 + -5 = -3.
    if (signe != 0 && enAttente) etape(total, signe, operande);
    return 0;
}
