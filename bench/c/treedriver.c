/* treedriver as a plain C solution would write it, for the benchmark only:
   scanf, a recursive tree and a recursive printer with printf. */
#include <stdio.h>
#include <stdlib.h>

/* Builds a binary search tree from integers up to -1, printing it after each insertion, then
   reports whether 3 is present, the height and a Graphviz description. The helpers recurse on the
   links, except the search, which loops; ajout keeps smaller values left and larger ones right. */
typedef struct Noeud {
    int valeur;
    struct Noeud *gauche, *droite;
} Noeud;

/* Returns the subtree's root so that the caller can store a newly made node in its link; a
   duplicate changes nothing. */
static Noeud* ajout(int v, Noeud* a) {
    if (a == NULL) {
        a = malloc(sizeof *a);
        if (a == NULL) exit(3);
        a->valeur = v;
        a->gauche = a->droite = NULL;
    } else if (v < a->valeur) {
        a->gauche = ajout(v, a->gauche);
    } else if (v > a->valeur) {
        a->droite = ajout(v, a->droite);
    }
    return a;
}

/* A leaf prints bare and a missing child as a dot: 2 then 1 gives "(1 2 .)". */
static void imprime(const Noeud* a) {
    if (a == NULL) {
        putchar('.');
    } else if (a->gauche == NULL && a->droite == NULL) {
        printf("%d", a->valeur);
    } else {
        putchar('(');
        imprime(a->gauche);
        printf(" %d ", a->valeur);
        imprime(a->droite);
        putchar(')');
    }
}

static int present(int v, const Noeud* a) {
    while (a != NULL && a->valeur != v) a = v < a->valeur ? a->gauche : a->droite;
    return a != NULL;
}

/* Counts nodes, not edges: a lone root has height 1. */
static int hauteur(const Noeud* a) {
    if (a == NULL) return 0;
    const int g = hauteur(a->gauche), d = hauteur(a->droite);
    return 1 + (g > d ? g : d);
}

static void dot(const Noeud* a) {
    if (a == NULL) return;
    /* Naming the node by itself keeps a one-node tree visible, since it has no edge. */
    printf("  \"%d\";\n", a->valeur);
    if (a->gauche) printf("  \"%d\" -> \"%d\";\n", a->valeur, a->gauche->valeur);
    if (a->droite) printf("  \"%d\" -> \"%d\";\n", a->valeur, a->droite->valeur);
    dot(a->gauche);
    dot(a->droite);
}

static void libere(Noeud* a) {
    if (a == NULL) return;
    /* Both children go first, because their links are unreadable once the node is freed. */
    libere(a->gauche);
    libere(a->droite);
    free(a);
}

int main(void) {
    Noeud* arbre = NULL;
    int v;
    for (;;) {
        if (scanf("%d", &v) != 1) return 2;
        if (v == -1) break;
        arbre = ajout(v, arbre);
        imprime(arbre);
        putchar('\n');
    }
    puts(present(3, arbre) ? "La valeur est bien présente" : "Val introuvée");
    printf("la hauteur de l'ABR est %d\n", hauteur(arbre));
    printf("digraph ABR {\n");
    dot(arbre);
    printf("}\n");
    libere(arbre);
    return 0;
}
