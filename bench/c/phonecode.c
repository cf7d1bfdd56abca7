/* phonecode as a plain C solution would write it, for the benchmark only. */
#include <stdio.h>

/* Prints the first character, then up to three more that are neither vowels nor equal to their
   predecessor. */
static int lettre(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

static int voyelle(int c) {
    switch (c) {
        case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
        case 'A': case 'E': case 'I': case 'O': case 'U': case 'Y': return 1;
        default: return 0;
    }
}

int main(void) {
    int c = getchar();
    if (c == EOF) return 2;
    int precedent = c, decompte = 4;
    printf("==> %c", c);
    /* lettre tests the character already handled, so the first non-letter still goes through the
       body before the loop stops: "ab1c" gives "ab1". */
    while (decompte != 1 && lettre(c) && (c = getchar()) != EOF) {
        if (c != precedent && !voyelle(c)) {
            putchar(c);
            --decompte;
        }
        precedent = c;
    }
    return 0;
}
