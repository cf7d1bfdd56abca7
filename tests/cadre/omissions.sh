#!/usr/bin/env bash
# The frame refuses a program that lacks a piece. Each row removes one piece
# of digitloop from a copy of the tree (the tracked files, and the new ones
# that git does not ignore), configures it, and checks that the configure
# fails with the message that names the piece and the file to add it to;
# the row "intact" configures the copy as it is.
#
# Usage: omissions.sh --lignes            the rows' names
#        omissions.sh SOURCE_DIR ROW      one row
set -euo pipefail

lignes=(intact non_ajoute apres_demo a_la_fin sans_tests sans_harnais sans_entree_comparer
    generateur_non_declare sans_candidat_fautif candidat_fautif_sans_source sans_ligne_readme sans_readme
    premier_exemple_refuse premier_exemple_fatal)
if [ "$1" = --lignes ]; then
    printf '%s;' "${lignes[@]}"
    exit 0
fi
source=$1
ligne=$2

copie=$(mktemp -d)
trap 'rm -rf "$copie"' EXIT
(cd "$source" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 cp --parents -t "$copie")
cd "$copie"

# Edits FILE with sed's script, and fails the row when nothing changed.
modifier() {
    local fichier=$1 script=$2
    cp "$fichier" "$fichier.avant"
    sed -i "$script" "$fichier"
    if cmp -s "$fichier" "$fichier.avant"; then
        echo "omissions.sh: $ligne: nothing to remove in $fichier" >&2
        exit 1
    fi
    rm "$fichier.avant"
}

case $ligne in
intact) attendu="" ;;
non_ajoute)
    modifier CMakeLists.txt '/^add_subdirectory(digitloop)$/d'
    attendu="digitloop/CMakeLists.txt declares a program that is not added before comparer/ reads the record: in CMakeLists.txt, put add_subdirectory(digitloop) before add_subdirectory(comparer)"
    ;;
apres_demo)
    modifier CMakeLists.txt '/^add_subdirectory(digitloop)$/d; s/^add_subdirectory(demo)$/&\nadd_subdirectory(digitloop)/'
    attendu="ajouter_programme(digitloop) comes after comparer/ read the program record: in CMakeLists.txt, put add_subdirectory(digitloop) before add_subdirectory(comparer)"
    ;;
a_la_fin)
    modifier CMakeLists.txt '/^add_subdirectory(digitloop)$/d; $a add_subdirectory(digitloop)'
    attendu="digitloop/CMakeLists.txt declares a program that is not added before comparer/ reads the record: in CMakeLists.txt, put add_subdirectory(digitloop) before add_subdirectory(comparer)"
    ;;
sans_tests)
    rm -r tests/digitloop
    attendu="digitloop has no tests: add tests/digitloop/CMakeLists.txt"
    ;;
sans_harnais)
    modifier fuzz/CMakeLists.txt '/^ajouter_harnais(digitloop /d'
    attendu="digitloop has no fuzz harness: add fuzz/digitloop_fuzz.cpp, fuzz/corpus/digitloop/ and ajouter_harnais(digitloop ...) in fuzz/CMakeLists.txt"
    ;;
sans_entree_comparer)
    modifier digitloop/CMakeLists.txt 's/^  GENERATEUR genererNombre EN_TETES digitloop.hpp exemples.hpp)$/)/'
    attendu="digitloop has no comparer entry: give its ajouter_programme in digitloop/CMakeLists.txt GENERATEUR and EN_TETES"
    ;;
generateur_non_declare)
    modifier comparer/generateurs.hpp '/^std::string genererNombre(Hasard& h, std::size_t t);$/d'
    attendu="digitloop: its generator genererNombre is not declared: add std::string genererNombre(Hasard& h, std::size_t t); to comparer/generateurs.hpp"
    ;;
sans_candidat_fautif)
    modifier tests/comparer/fautifs.tsv '/^digitloop\t/d'
    attendu="digitloop has no faulty candidate for comparer to catch: add tests/comparer/candidats/digitloop_FAUTE.cpp and its row in tests/comparer/fautifs.tsv"
    ;;
candidat_fautif_sans_source)
    rm tests/comparer/candidats/digitloop_deux_chiffres.cpp
    attendu="digitloop: its faulty candidate digitloop_deux_chiffres has no source: add tests/comparer/candidats/digitloop_deux_chiffres.cpp"
    ;;
sans_ligne_readme)
    modifier README.md '/^| `digitloop` | `digitloop\/` |/d'
    attendu='digitloop has no row in README.md'"'"'s table of programs: add "| `digitloop` | `digitloop/` | what it does |" to it'
    ;;
sans_readme)
    modifier README.md '/^## digitloop$/d'
    attendu='digitloop has no README section: add a heading "## digitloop" to README.md'
    ;;
premier_exemple_refuse)
    modifier digitloop/CMakeLists.txt 's/^  EXEMPLES \[\[352\\n\]\] /  EXEMPLES [[abc\\n]] /'
    attendu="digitloop's first sample is not input it accepts (it returns 2): in digitloop/CMakeLists.txt, the first of its EXEMPLES must give status 0 or 1"
    ;;
premier_exemple_fatal)
    modifier digitloop/digitloop.cpp 's/^int run(std::istream& in, std::ostream& out, std::ostream& err) {$/&\n    __builtin_trap();/'
    attendu="digitloop does not end well on its first sample (Illegal instruction): in digitloop/CMakeLists.txt, the first of its EXEMPLES"
    ;;
*)
    echo "omissions.sh: unknown row $ligne" >&2
    exit 2
    ;;
esac

statut=0
cmake -S . -B build -G Ninja >sortie.txt 2>&1 || statut=$?
# CMake wraps its messages: compare them with the lines joined.
texte=$(tr '\n' ' ' <sortie.txt | tr -s ' ')
if [ -z "$attendu" ]; then
    [ "$statut" = 0 ] || { cat sortie.txt; echo "omissions.sh: intact: configure failed" >&2; exit 1; }
    exit 0
fi
if [ "$statut" = 0 ]; then
    echo "omissions.sh: $ligne: configure passed without its piece" >&2
    exit 1
fi
if [[ $texte != *"$attendu"* ]]; then
    cat sortie.txt
    echo "omissions.sh: $ligne: the message is not: $attendu" >&2
    exit 1
fi
