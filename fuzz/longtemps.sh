#!/usr/bin/env bash
# Runs every harness for longer than the tests do, all at once, from the
# committed corpus plus what earlier runs found.
# Usage: fuzz/longtemps.sh [seconds per harness, default 600]
# Needs the fuzz build: cmake --preset fuzz && cmake --build --preset fuzz,
# which writes the list of harnesses and their options.
set -u
cd "$(dirname "$0")/.."
secondes=${1:-600}
build=build/fuzz
liste=$build/fuzz/harnais.tsv
journaux=$build/longtemps
if [ ! -f "$liste" ]; then
    echo "no $liste: build the fuzz preset first" >&2
    exit 2
fi
mkdir -p "$journaux"

declare -A processus=()
while IFS=$'\t' read -r -a ligne; do
    nom=${ligne[0]}
    executable=${ligne[1]}
    travail=$build/fuzz/$nom
    mkdir -p "$travail/corpus"
    # The tests' options, for longer.
    options=(-max_total_time="$secondes" "${ligne[@]:2}")
    "$executable" "${options[@]}" "$travail/corpus" "fuzz/corpus/$nom" \
        > "$journaux/$nom.log" 2>&1 &
    processus[$nom]=$!
done < "$liste"

statut=0
for nom in "${!processus[@]}"; do
    wait "${processus[$nom]}"
    fin=$?
    executions=$(grep -m1 'stat::number_of_executed_units' "$journaux/$nom.log" | awk '{print $2}')
    if [ "$fin" -eq 0 ]; then
        echo "$nom: ${executions:-?} executions in ${secondes} s, nothing found"
    else
        echo "$nom: exit status $fin, see $journaux/$nom.log"
        statut=1
    fi
done
exit $statut
