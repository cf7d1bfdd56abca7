// A phonecode that leaves out the character that ends the word.
#include <cstdio>

static bool lettre(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

static bool voyelle(int c) {
    const int b = c | 0x20;
    return b == 'a' || b == 'e' || b == 'i' || b == 'o' || b == 'u' || b == 'y';
}

int main() {
    int c = std::getchar();
    if (c == EOF) {
        std::fputs("phonecode: entrée vide\n", stderr);
        return 2;
    }
    int precedent = c, reste = 4;
    std::printf("==> %c", c);
    // reste falls from 4 to 1, so at most three consonants follow the first character: Robert
    // gives "==> Rbrt". A first character that is not a letter stops the loop before another is
    // read.
    while (reste != 1 && lettre(c) && (c = std::getchar()) != EOF) {
        if (c != precedent && !voyelle(c) && lettre(c)) {
            std::putchar(c);
            --reste;
        }
        precedent = c;
    }
    return 0;
}
