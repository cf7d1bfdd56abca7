#!/usr/bin/env bash
# Runs every program on sample inputs and shows exactly what each one writes.
# Usage: demo.sh BIN_DIR
set -u
bin=$1

montrer() {  # program, input bytes (printf format)
    local programme=$1 entree
    entree=$(printf -- "$2"; printf x)
    entree=${entree%x}
    printf '\n=== %s ===\n--- input ---\n%s' "$programme" "$entree"
    [[ $entree == *$'\n' ]] || printf '\n[no newline at end]\n'
    printf -- '--- output ---\n'
    local sortie statut erreurs
    erreurs=$(mktemp)
    sortie=$(printf '%s' "$entree" | "$bin/$programme" 2>"$erreurs"; echo "x$?")
    statut=${sortie##*x}
    sortie=${sortie%x*}
    printf '%s' "$sortie"
    [[ -z $sortie || $sortie == *$'\n' ]] || printf '\n[no newline at end]\n'
    if [[ -s $erreurs ]]; then
        printf -- '--- stderr ---\n'
        cat "$erreurs"
    fi
    rm -f "$erreurs"
    printf -- '--- exit status %s ---\n' "$statut"
}

montrer squarecheck '2 7 6\n9 5 1\n4 3 8\n'
montrer squarecheck '1 2 3\n4 5 6\n7 8 9\n'
montrer normcheck '2 7 6\n9 5 1\n4 3 8\n'
montrer normcheck '5 5 5\n5 5 5\n5 5 5\n'
montrer runexpand 'a3b2c\n'
montrer runexpand '9z\n'
montrer stepcalc '2+3*4-5=\n'
montrer stepcalc '1-2*0=\n'
montrer digitloop '352\n'
montrer digitloop '-111\n'
montrer phonecode 'Robert\n'
montrer phonecode 'Lee\n'
montrer treedriver '5 3 8 -1\n'
montrer treedriver '5 8 -1\n'
montrer digitloop 'abc\n'
montrer stepcalc '2+3'
