#!/usr/bin/env bash
# comparer --classe --tranche K/N on a class like classe.sh's, with absent
# solutions and sources mixed in: 30 learners, the first 20 handing in
# copies of our programs (five of them C sources where there is one, in
# c/), the last 10 Python solutions that carry our program; every fourth
# learner misses half of the exercises. Each share is graded alone, one after
# the other, with the cores divided among the shares as on a cluster, and
# timed: the slowest share against the fastest.
# Not a test: the figures depend on the machine.
#
# Usage: tranches.sh BIN_DIR WORK_DIR EXERCISES [TRIALS [ROUNDS [SHARES]]]
#   EXERCISES: the programs, separated by commas (the build gives the record)
set -euo pipefail
bin=$(cd "$1" && pwd)
sources=$(cd "$(dirname "$0")/c" && pwd)
mkdir -p "$2"
travail=$(cd "$2" && pwd)
IFS=, read -r -a exercices <<<"$3"
essais=${4:-30}
tours=${5:-3}
parts=${6:-4}
classe=$travail/classe

rm -rf "$classe"
mkdir -p "$classe"
for n in $(seq -w 1 30); do
    eleve=$classe/eleve$n
    mkdir -p "$eleve"
    i=0
    for e in "${exercices[@]}"; do
        i=$((i + 1))
        if [ $((10#$n % 4)) = 0 ] && [ $((i % 2)) = 0 ]; then
            continue  # absent
        elif [ "$n" -le 20 ]; then
            if [ "$n" -gt 15 ] && [ -f "$sources/$e.c" ]; then
                cp "$sources/$e.c" "$eleve/$e.c"
            else
                cp "$bin/$e" "$eleve/$e"
            fi
        else
            python3 "$(dirname "$0")/en_python.py" "$bin/$e" "$e" >"$eleve/$e.py"
        fi
    done
done

travaux=$(($(nproc) / parts))
[ "$travaux" -ge 1 ] || travaux=1
calcul() { awk "BEGIN { print $1 }"; }
mediane() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Seconds taken by share K; its status must say that all agree.
chronometrer() {
    local debut fin statut=0
    debut=$(date +%s.%N)
    "$bin/comparer" --classe "$classe" --essais "$essais" --tranche "$1/$parts" \
        --travaux "$travaux" --json "$travail/part$1.json" >/dev/null || statut=$?
    fin=$(date +%s.%N)
    if [ "$statut" != 0 ]; then
        echo "tranches.sh: la part $1/$parts a rendu le statut $statut" >&2
        exit 1
    fi
    calcul "$fin - $debut"
}

declare -A temps
for _ in $(seq "$tours"); do
    for k in $(seq "$parts"); do temps[$k]+="$(chronometrer "$k") "; done
done
printf 'comparer --classe --tranche K/%s, 30 learners x %s exercises, %s trials each, --travaux %s, %s rounds\n' \
    "$parts" "${#exercices[@]}" "$essais" "$travaux" "$tours"
lent=0
rapide=1e9
for k in $(seq "$parts"); do
    # shellcheck disable=SC2086
    m=$(mediane ${temps[$k]})
    paires=$(python3 -c 'import json, sys
d = json.load(open(sys.argv[1]))
print(sum(1 for r in d["resultats"] for p in r["exercices"].values() if p["statut"] != "absent"))' \
        "$travail/part$k.json")
    printf '  share %s/%s: median %.2f s, %s pairs handed in\n' "$k" "$parts" "$m" "$paires"
    lent=$(calcul "($m > $lent) ? $m : $lent")
    rapide=$(calcul "($m < $rapide) ? $m : $rapide")
done
printf '  slowest / fastest: %.2f\n' "$(calcul "$lent / $rapide")"
