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

# The rows, a tab between fields: the row's name, the file or folder it
# changes, the sed script that removes the piece ("-": the file or folder
# is removed), and what configure must say: an error, or, after
# "AVERTISSEMENT ", a warning of a configure that passes.
tableau() {
    cat <<'FIN'
non_ajoute	CMakeLists.txt	/^add_subdirectory(digitloop)$/d	digitloop/CMakeLists.txt declares a program that is not added before comparer/ reads the record: in CMakeLists.txt, put add_subdirectory(digitloop) before add_subdirectory(comparer)
apres_demo	CMakeLists.txt	/^add_subdirectory(digitloop)$/d; s/^add_subdirectory(demo)$/&\nadd_subdirectory(digitloop)/	ajouter_programme(digitloop) comes after comparer/ read the program record: in CMakeLists.txt, put add_subdirectory(digitloop) before add_subdirectory(comparer)
a_la_fin	CMakeLists.txt	/^add_subdirectory(digitloop)$/d; $a add_subdirectory(digitloop)	digitloop/CMakeLists.txt declares a program that is not added before comparer/ reads the record: in CMakeLists.txt, put add_subdirectory(digitloop) before add_subdirectory(comparer)
sans_tests	tests/digitloop	-	digitloop has no tests: add tests/digitloop/CMakeLists.txt
sans_harnais	fuzz/CMakeLists.txt	/^ajouter_harnais(digitloop /d	digitloop has no fuzz harness: add fuzz/digitloop_fuzz.cpp, fuzz/corpus/digitloop/ and ajouter_harnais(digitloop ...) in fuzz/CMakeLists.txt
sans_entree_comparer	digitloop/CMakeLists.txt	s/^  GENERATEUR genererNombre EN_TETES digitloop.hpp exemples.hpp generateur.hpp)$/)/	digitloop has no comparer entry: give its ajouter_programme in digitloop/CMakeLists.txt GENERATEUR and EN_TETES
generateur_sous_un_autre_nom	digitloop/generateur.cpp	s/^std::string genererNombre(/std::string genererNombres(/	digitloop: its generator genererNombre is defined in none of the sources of digitloop_logique: define std::string genererNombre(Hasard& h, std::size_t t) in digitloop/generateur.cpp, and add that file to LOGIQUE
nom_mal_ecrit	digitloop/digitloop.hpp	s/NOM = "digitloop"/NOM = "digitlop"/	digitloop: its NOM is "digitlop", not "digitloop", the name it is declared by: fix NOM in digitloop/digitloop.hpp
en_tetes_mal_nommes	digitloop/CMakeLists.txt	s/EN_TETES digitloop.hpp /EN_TETES digitlop.hpp /	digitloop: digitloop/digitlop.hpp, named in EN_TETES, does not exist: fix its name in digitloop/CMakeLists.txt
exemples_hors_logique	digitloop/CMakeLists.txt	s/^  LOGIQUE digitloop.cpp exemples.cpp /  LOGIQUE digitloop.cpp /	digitloop/exemples.cpp is built by no target of digitloop/CMakeLists.txt: add it to the LOGIQUE of its program there
sans_corpus	fuzz/corpus/digitloop	-	digitloop's fuzz harness has no corpus: add fuzz/corpus/digitloop/ with one input of digitloop at least
tests_vides	tests/digitloop/CMakeLists.txt	d	tests/digitloop/CMakeLists.txt declares no tests: add ajouter_tests(NAME_tests NAME_test.cpp) and link NAME_logique there, as HACKING.md says
sans_candidat_fautif	tests/comparer/fautifs.tsv	/^digitloop\t/d	digitloop has no faulty candidate for comparer to catch: add tests/comparer/candidats/digitloop_FAUTE.cpp and its row in tests/comparer/fautifs.tsv
candidat_fautif_sans_source	tests/comparer/candidats/digitloop_deux_chiffres.cpp	-	digitloop: its faulty candidate digitloop_deux_chiffres has no source: add tests/comparer/candidats/digitloop_deux_chiffres.cpp
sans_ligne_readme	README.md	/^| `digitloop` | `digitloop\/` |/d	digitloop has no row in README.md's table of programs: add "| `digitloop` | `digitloop/` | what it does |" to it
sans_readme	README.md	/^## digitloop$/d	digitloop has no README section: add a heading "## digitloop" to README.md
premier_exemple_refuse	digitloop/CMakeLists.txt	s/^  EXEMPLES \[\[352\\n\]\] /  EXEMPLES [[abc\\n]] /	digitloop's first sample is not input it accepts (it returns 2): in digitloop/CMakeLists.txt, the first of its EXEMPLES must give status 0 or 1
premier_exemple_fatal	digitloop/digitloop.cpp	s/^int run(std::istream& in, std::ostream& out, std::ostream& err) {$/&\n    __builtin_trap();/	digitloop does not end well on its first sample (Illegal instruction): in digitloop/CMakeLists.txt, the first of its EXEMPLES
inclusion_vers_le_haut	comparer/moteur/evaluation.cpp	1a #include "comparer/rapport/rapport.hpp"	comparer/moteur/evaluation.cpp includes comparer/rapport/rapport.hpp, from a folder above its own
inclusion_du_sommet	comparer/sorties/grille.cpp	1a #include "comparer/comparer.hpp"	comparer/sorties/grille.cpp includes comparer/comparer.hpp, the top of the tool, which main.cpp alone includes
readme_du_squelette	README.md	s/^## digitloop$/&\n\nSQUELETTE: say here what it does./	AVERTISSEMENT digitloop: README.md (its section) still holds the skeleton's placeholder (SQUELETTE): replace it with digitloop's own
candidat_du_squelette	tests/comparer/candidats/digitloop_deux_chiffres.cpp	1i // SQUELETTE: a fault for the skeleton's int.	AVERTISSEMENT digitloop: tests/comparer/candidats/digitloop_deux_chiffres.cpp still holds the skeleton's placeholder (SQUELETTE): replace it with digitloop's own
FIN
}

if [ "$1" = --lignes ]; then
    printf 'intact;'
    tableau | cut -f1 | tr '\n' ';'
    exit 0
fi
source=$1
ligne=$2

attendu=""
if [ "$ligne" != intact ]; then
    if ! rang=$(tableau | grep -m1 "^$ligne"$'\t'); then
        echo "omissions.sh: unknown row $ligne" >&2
        exit 2
    fi
    IFS=$'\t' read -r _ fichier script attendu <<<"$rang"
fi

copie=$(mktemp -d)
trap 'rm -rf "$copie"' EXIT
(cd "$source" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 cp --parents -t "$copie")
cd "$copie"

# Removes the piece, and fails the row when there was nothing to remove.
if [ "$ligne" != intact ]; then
    if [ "$script" = - ]; then
        rm -r "$fichier"
    else
        cp "$fichier" "$fichier.avant"
        sed -i "$script" "$fichier"
        if cmp -s "$fichier" "$fichier.avant"; then
            echo "omissions.sh: $ligne: nothing to remove in $fichier" >&2
            exit 1
        fi
        rm "$fichier.avant"
    fi
fi

statut=0
cmake -S . -B build -G Ninja >sortie.txt 2>&1 || statut=$?
# CMake wraps its messages: compare them with the lines joined.
texte=$(tr '\n' ' ' <sortie.txt | tr -s ' ')
if [ -z "$attendu" ]; then
    [ "$statut" = 0 ] || { cat sortie.txt; echo "omissions.sh: intact: configure failed" >&2; exit 1; }
    # digitloop, which the rows change, holds no placeholder of the
    # skeleton (a program just made by tools/nouveau_programme may).
    if grep -Eq "digitloop: [^ ]+( \(its [a-z ]+\))? still holds the skeleton" <<<"$texte"; then
        cat sortie.txt
        echo "omissions.sh: intact: a placeholder of the skeleton is named for digitloop" >&2
        exit 1
    fi
    exit 0
fi
if [[ $attendu == "AVERTISSEMENT "* ]]; then
    attendu=${attendu#AVERTISSEMENT }
    if [ "$statut" != 0 ] || [[ $texte != *"$attendu"* ]]; then
        cat sortie.txt
        echo "omissions.sh: $ligne: configure did not pass with the warning: $attendu" >&2
        exit 1
    fi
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
