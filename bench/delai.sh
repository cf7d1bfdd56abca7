#!/usr/bin/env bash
# What a solution that never ends costs: a class of seven (accented names,
# C, C++, Python and a program; one that does not compile, one wrong, one
# exact) graded with and without a learner whose digitloop loops for ever,
# and that solution alone, at the default time limit, paired round by round
# so that the machine's drift cancels out. Not a test: the figures depend
# on the machine. Given two comparers, it times both on the same classes.
#
# Usage: delai.sh WORK_DIR COMPARER [COMPARER_BEFORE [ROUNDS]]
set -euo pipefail
mkdir -p "$1"
travail=$(cd "$1" && pwd)
apres=$2
avant=${3:-}
tours=${4:-3}
source=$(cd "$(dirname "$0")/.." && pwd)

# The class, with the looping learner (avec) or without (sans).
faire() {
    local classe=$1
    rm -rf "$classe"
    mkdir -p "$classe"/{Élodie,bruno,chloé,david,françois,gaël}
    cp "$source/bench/c/phonecode.c" "$classe/Élodie/"
    printf '#include <cstdio>\nint main() { int n; if (std::scanf("%%d", &n) != 1) return 2;\n  std::printf("Nombre: %%d Convergence: 495 \\n", n); }\n' \
        >"$classe/bruno/digitloop.cpp"
    printf 'import sys\nsys.stdout.write(sys.stdin.read())\n' >"$classe/chloé/stepcalc.py"
    printf 'int main(void) { return 0 }\n' >"$classe/david/runexpand.c"
    cp "$source/bench/c/treedriver.c" "$source/bench/c/runexpand.c" "$classe/françois/"
    cp "$source/bench/c/stepcalc.c" "$classe/gaël/"
}
faire "$travail/sans"
faire "$travail/avec"
mkdir -p "$travail/avec/ève" "$travail/seule/ève"
printf 'while True:\n    pass\n' | tee "$travail/avec/ève/digitloop.py" >"$travail/seule/ève/digitloop.py"

# Seconds of one grading; its status must be 1 (a solution differs).
chronometrer() {
    local comparer=$1 classe=$2 debut fin statut=0
    debut=$(date +%s.%N)
    "$comparer" --classe "$classe" --essais 200 --json "$travail/r.json" >"$travail/r.txt" ||
        statut=$?
    fin=$(date +%s.%N)
    if [ "$statut" != 1 ]; then
        echo "delai.sh: $comparer a rendu le statut $statut" >&2
        exit 1
    fi
    awk "BEGIN { print $fin - $debut }"
}

mediane() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

mesurer() {
    local comparer=$1 nom=$2 sans=() avec=() seule=()
    for _ in $(seq "$tours"); do
        sans+=("$(chronometrer "$comparer" "$travail/sans")")
        avec+=("$(chronometrer "$comparer" "$travail/avec")")
        seule+=("$(chronometrer "$comparer" "$travail/seule")")
    done
    local s a u
    s=$(mediane "${sans[@]}")
    a=$(mediane "${avec[@]}")
    u=$(mediane "${seule[@]}")
    printf '%-6s  sans la boucle %6.1f s  avec %6.1f s (x%.1f)  la boucle seule %6.1f s (%.1f délais de 2 s)\n' \
        "$nom" "$s" "$a" "$(awk "BEGIN { print $a / $s }")" "$u" "$(awk "BEGIN { print $u / 2 }")"
}

echo "médianes de $tours tours, $(nproc) cœurs, 200 essais par paire"
if [ -n "$avant" ]; then mesurer "$avant" avant; fi
mesurer "$apres" après
