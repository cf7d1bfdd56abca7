#!/usr/bin/env bash
# comparer --classe on a class of 30 learners × every exercise, one run at a
# time against as many as the cores allow, paired round by round (1, N, 1,
# N ...) so that the machine's drift cancels out. Twenty learners hand in
# copies of our programs; ten hand in Python solutions that start the
# interpreter, then hand over to our program, which they carry: the cost of
# a Python start-up on every run, as a class in Python pays it.
# Not a test: the figures depend on the machine.
#
# Usage: classe.sh BIN_DIR WORK_DIR EXERCISES [TRIALS [ROUNDS]]
#   EXERCISES: the programs, separated by commas (the build gives the record)
set -euo pipefail
bin=$(cd "$1" && pwd)
mkdir -p "$2"
travail=$(cd "$2" && pwd)
IFS=, read -r -a exercices <<<"$3"
essais=${4:-30}
tours=${5:-3}
classe=$travail/classe

rm -rf "$classe"
mkdir -p "$classe"
for n in $(seq -w 1 30); do
    eleve=$classe/eleve$n
    mkdir -p "$eleve"
    for e in "${exercices[@]}"; do
        if [ "$n" -le 20 ]; then
            # One byte more at its end, which the loader never reads: not
            # the model's own program, which comparer grades as such.
            cp "$bin/$e" "$eleve/$e"
            printf '\n' >>"$eleve/$e"
        else
            # The program carried in the script and run from a memfd: a run
            # sees its own file only, not one beside it.
            python3 "$(dirname "$0")/en_python.py" "$bin/$e" "$e" >"$eleve/$e.py"
        fi
    done
done

# Seconds taken by one class run; its status must say that all agree.
chronometrer() {
    local debut fin statut=0
    debut=$(date +%s.%N)
    "$bin/comparer" --classe "$classe" --essais "$essais" --json "$travail/classe.json" \
        "$@" >/dev/null || statut=$?
    fin=$(date +%s.%N)
    if [ "$statut" != 0 ]; then
        echo "classe.sh: comparer a rendu le statut $statut" >&2
        exit 1
    fi
    calcul "$fin - $debut"
}

calcul() { awk "BEGIN { print $1 }"; }
mediane() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

seul=()
tous=()
for _ in $(seq "$tours"); do
    seul+=("$(chronometrer --travaux 1)")
    tous+=("$(chronometrer)")
done
coeurs=$(nproc)
s=$(mediane "${seul[@]}")
t=$(mediane "${tous[@]}")
# The runs of the whole class: fixed cases and trials of every pair.
executions=$(python3 -c 'import json, sys
d = json.load(open(sys.argv[1]))
print(sum(p["cas_fixes"] + p["essais"] for r in d["resultats"] for p in r["exercices"].values()))' \
    "$travail/classe.json")
printf 'comparer --classe, 30 learners x %s exercises, %s trials each, %s rounds\n' \
    "${#exercices[@]}" "$essais" "$tours"
printf '  --travaux 1   median %.2f s\n' "$s"
printf '  --travaux %s  median %.2f s\n' "$coeurs" "$t"
printf '  speed-up %.1f on %s cores (goal: %.1f)\n' "$(calcul "$s / $t")" "$coeurs" \
    "$(calcul "0.7 * $coeurs")"
printf '  %s runs of candidates: %.0f a second at once, %.0f one at a time\n' "$executions" \
    "$(calcul "$executions / $t")" "$(calcul "$executions / $s")"
