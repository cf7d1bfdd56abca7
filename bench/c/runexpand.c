/* runexpand as a plain C solution would write it, for the benchmark only:
   getchar, putchar, one growing buffer. */
#include <stdio.h>
#include <stdlib.h>

/* Expands one blank-delimited word: a digit d followed by a character becomes d + 1 copies of it.
   The expansion is printed as it is built and also stored, then printed again whole after the
   arrow. */
static int blanc(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/* realloc may move the block, so the caller must replace its pointer with the result. */
static char* agrandir(char* tampon, size_t* capacite) {
    *capacite *= 2;
    char* nouveau = realloc(tampon, *capacite);
    if (nouveau == NULL) exit(3);
    return nouveau;
}

int main(void) {
    size_t capacite = 64, n = 0;
    char* mot = malloc(capacite);
    if (mot == NULL) return 3;
    int c;
    do c = getchar(); while (c != EOF && blanc(c));
    while (c != EOF && !blanc(c)) {
        if (n == capacite) mot = agrandir(mot, &capacite);
        mot[n++] = (char)c;
        c = getchar();
    }
    if (n == 0) return 2;

    size_t capaciteResultat = 64, p = 0;
    char* resultat = malloc(capaciteResultat);
    if (resultat == NULL) return 3;
    for (size_t i = 0; i < n;) {
        char lettre = mot[i];
        int copies = 1;
        /* A digit in last place has nothing to repeat and stands for itself. "12" gives "22",
           while "9" gives "9". */
        if (i + 1 < n && mot[i] >= '0' && mot[i] <= '9') {
            lettre = mot[i + 1];
            copies = mot[i] - '0' + 1;
            i += 2;
        } else {
            i += 1;
        }
        for (int k = 0; k < copies; ++k) {
            putchar(lettre);
            if (p == capaciteResultat) resultat = agrandir(resultat, &capaciteResultat);
            resultat[p++] = lettre;
        }
    }
    fputs("---->", stdout);
    fwrite(resultat, 1, p, stdout);
    return 1;
}
