#!/usr/bin/env bash
# Runs every program on sample inputs and shows exactly what each one writes,
# then comparer, checking one of them against the model as a learner does.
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

premier=$(head -n 1 "$exemples" | cut -f 1)
printf '\n=== comparer ===\n'
printf -- '--- %s ---\n' "$bin/comparer $premier --essais 100 -- $bin/$premier"
"$bin/comparer" "$premier" --essais 100 -- "$bin/$premier"
printf -- '--- exit status %s ---\n' "$?"
printf '\ncomparer and its runner are in %s; cmake --install build/release --prefix DIR installs them with the programs.\n' "$bin"
