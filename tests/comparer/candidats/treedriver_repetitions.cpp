// A treedriver whose tree takes a repeated value again, to the right.
#include <cstdio>

struct Noeud {
    int valeur;
    Noeud* gauche = nullptr;
    Noeud* droite = nullptr;
};

// Returns the root of the subtree, which the caller must store back, because an empty subtree is
// replaced by a new node. An equal value takes the right branch: 2 then 2 prints as "(. 2 2)".
static Noeud* ajout(int v, Noeud* a) {
    if (a == nullptr) return new Noeud{v};
    if (v < a->valeur) {
        a->gauche = ajout(v, a->gauche);
    } else {
        a->droite = ajout(v, a->droite);
    }
    return a;
}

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

// Each node is written before its subtrees. Nodes are named by value alone, so a repeated 2
// appears as an edge from "2" to itself.
static void dot(const Noeud* a) {
    if (a == nullptr) return;
    std::printf("  \"%d\";\n", a->valeur);
    if (a->gauche) std::printf("  \"%d\" -> \"%d\";\n", a->valeur, a->gauche->valeur);
    if (a->droite) std::printf("  \"%d\" -> \"%d\";\n", a->valeur, a->droite->valeur);
    dot(a->gauche);
    dot(a->droite);
}

// The children go first, since their pointers are lost once the node is deleted.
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
        if (std::scanf("%d", &v) != 1) {
            std::fputs("treedriver: entrée invalide\n", stderr);
            libere(arbre);
            return 2;
        }
        // The end mark is tested before the insertion, so -1 never enters the tree. If it comes
        // first, the tree stays empty and its height is 0.
        if (v == -1) break;
        // The search for 3 is settled while reading, without walking the tree.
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
