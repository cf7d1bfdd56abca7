#!/usr/bin/env bash
# Runs every program on sample inputs and shows exactly what each one writes.
# Usage: demo.sh BIN_DIR SAMPLES
# SAMPLES has one line per run: the program's name, a tab, its input as a
# printf format (the build writes it from each program's declaration).
set -u
bin=$1
exemples=$2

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

while IFS=$'\t' read -r programme format; do
    montrer "$programme" "$format"
done < "$exemples"
