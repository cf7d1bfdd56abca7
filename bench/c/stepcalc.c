/* stepcalc as a plain C solution would write it, for the benchmark only:
   getchar, and printf's "%f" for every real. */
#include <stdio.h>

/* Evaluates single-digit arithmetic strictly left to right, with no precedence, and prints each
   step. main finds the first digit, then feeds signs and digits to etape until '='; input that
   ends sooner gives status 2. */
static int lire(void) {
    int c;
    do c = getchar(); while (c == ' ' || c == '\n');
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
    const float resultat = calcul(total, signe, operande);
    printf("f1:%f signe: %c f2: %f = %f\n", (double)total, signe, (double)operande,
           (double)resultat);
    return resultat;
}

int main(void) {
    int c;
    do {
        c = lire();
        if (c == EOF) return 2;
    } while (c < '0' || c > '9');
    float total = (float)(c - '0'), operande = 0.0f;
    char signe = 0;
    int enAttente = 0, compteur = 0;
    printf("%f\n\n", (double)total);
    for (;;) {
        c = lire();
        if (c == EOF) return 2;
        if (c == '=') break;
        /* The counter runs 1, 2, 3, 2, 3: after the first sign and operand, every second character
           triggers a step. */
        compteur = compteur == 3 ? 2 : compteur + 1;
        /* In "7+1-2=", the '-' triggers 7+1, so the earlier sign must be kept before it is
           overwritten. */
        const char avant = signe;
        if (c == '+' || c == '-' || c == '*') {
            signe = (char)c;
        } else if (c >= '0' && c <= '9') {
            operande = (float)(c - '0');
            enAttente = 1;
        }
        if (compteur == 3 && avant != 0) {
            total = etape(total, avant, operande);
            enAttente = 0;
        }
    }
    /* The last operand has no later sign to trigger its step. */
    if (signe != 0 && enAttente) etape(total, signe, operande);
    return 0;
}
