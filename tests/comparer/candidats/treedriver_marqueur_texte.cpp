// A treedriver that ends on the text "-1" alone: a number that "%d" reads
// as -1 in another spelling ("-01", "-0001") is a value for it, inserted
// into the tree, and it reads on.
#include <cstdio>

struct Noeud {
    int valeur;
    Noeud* gauche = nullptr;
    Noeud* droite = nullptr;
};

// Returns the root of the subtree, which the caller stores back: that is how a new node gets
// linked. An equal value matches neither comparison and leaves the tree as it was.
static Noeud* ajout(int v, Noeud* a) {
    if (a == nullptr) return new Noeud{v};
    if (v < a->valeur) a->gauche = ajout(v, a->gauche);
    if (v > a->valeur) a->droite = ajout(v, a->droite);
    return a;
}

// In order, with a lone leaf written bare: 5 then 3 gives "(3 5 .)".
static void imprime(const Noeud* a) {
    if (a == nullptr) {
        std::putchar('.');
    } else if (a->gauche == nullptr && a->droite == nullptr) {
        std::printf("%d", a->valeur);
    } else {
        std::putchar('(');
        imprime(a->gauche);
        std::printf(" %d ", a->valeur);
        imprime(a->droite);
        std::putchar(')');
    }
}

static int hauteur(const Noeud* a) {
    if (a == nullptr) return 0;
    const int g = hauteur(a->gauche), d = hauteur(a->droite);
    return 1 + (g > d ? g : d);
}

// Each node gets a line of its own before its edges, so a tree of one node still shows in the
// graph.
static void dot(const Noeud* a) {
    if (a == nullptr) return;
    std::printf("  \"%d\";\n", a->valeur);
    if (a->gauche) std::printf("  \"%d\" -> \"%d\";\n", a->valeur, a->gauche->valeur);
    if (a->droite) std::printf("  \"%d\" -> \"%d\";\n", a->valeur, a->droite->valeur);
    dot(a->gauche);
    dot(a->droite);
}

// Children go first, since their pointers cannot be read once the node is deleted.
static void libere(Noeud* a) {
    if (a == nullptr) return;
    libere(a->gauche);
    libere(a->droite);
    delete a;
}

int main() {
    Noeud* arbre = nullptr;
    bool trois = false;
    for (int v = 0;;) {
        int debut = 0;
        int fin = 0;
        // The blank before the first %n skips white space, so debut is where the number starts and
        // fin where it ends. Input that runs out before "-1" also lands here, with status 2.
        if (std::scanf(" %n%d%n", &debut, &v, &fin) != 1) {
            std::fputs("treedriver: entrée invalide\n", stderr);
            libere(arbre);
            return 2;
        }
        // The number's text, as it was typed.
        if (v == -1 && fin - debut == 2) break;
        trois = trois || v == 3;
        arbre = ajout(v, arbre);
        imprime(arbre);
        std::putchar('\n');
    }
    std::puts(trois ? "La valeur est bien présente" : "Val introuvée");
    std::printf("la hauteur de l'ABR est %d\n", hauteur(arbre));
    std::printf("digraph ABR {\n");
    dot(arbre);
    std::printf("}\n");
    libere(arbre);
    return 0;
}
