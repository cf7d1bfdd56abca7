#!/usr/bin/env bash
# Runs every harness for longer than the tests do, all at once, from the
# committed corpus plus what earlier runs found.
# Usage: fuzz/longtemps.sh [seconds per harness, default 600]
# Needs the fuzz build: cmake --preset fuzz && cmake --build --preset fuzz
set -u
cd "$(dirname "$0")/.."
secondes=${1:-600}
build=build/fuzz
journaux=$build/longtemps
mkdir -p "$journaux"

declare -A longueur=([squarecheck]=256 [normcheck]=256 [runexpand]=4096 [stepcalc]=4096
    [digitloop]=64 [phonecode]=64 [treedriver]=2048 [suite_lettres]=4096 [abr]=4096)
declare -A dictionnaire=([squarecheck]=entiers [normcheck]=entiers [digitloop]=entiers
    [treedriver]=entiers [stepcalc]=calcul)

for nom in "${!longueur[@]}"; do
    travail=$build/fuzz/$nom
    mkdir -p "$travail/corpus"
    options=(-max_total_time="$secondes" -timeout=2 -rss_limit_mb=1024
        -max_len="${longueur[$nom]}" -print_final_stats=1 -artifact_prefix="$travail/")
    if [ -n "${dictionnaire[$nom]:-}" ]; then
        options+=(-dict="fuzz/${dictionnaire[$nom]}.dict")
    fi
    "$build/bin/${nom}_fuzz" "${options[@]}" "$travail/corpus" "fuzz/corpus/$nom" \
        > "$journaux/$nom.log" 2>&1 &
done
wait

statut=0
for nom in "${!longueur[@]}"; do
    executions=$(grep -m1 'stat::number_of_executed_units' "$journaux/$nom.log" | awk '{print $2}')
    if grep -q 'Done [0-9]* runs' "$journaux/$nom.log"; then
        echo "$nom: ${executions:-?} executions in ${secondes} s, nothing found"
    else
        echo "$nom: FOUND something, see $journaux/$nom.log"
        statut=1
    fi
done
exit $statut
