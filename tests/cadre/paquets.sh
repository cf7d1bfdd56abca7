#!/usr/bin/env bash
# Configure names what the machine lacks: each row configures the tree into
# a scratch build folder, with options that hide a package from CMake's
# search, and checks the one message (or the one line) that names it.
#
# Usage: paquets.sh --lignes            the rows' names
#        paquets.sh SOURCE_DIR ROW      one row
set -euo pipefail

# The line of a part skipped for want of munge (or of Slurm, where Slurm's
# commands are not installed at all).
if command -v sbatch >/dev/null; then sans_slurm=munge; else sans_slurm=slurm-wlm; fi

# The rows, a tab between fields: the row's name, the options of the
# configure, whether it must fail, and what it must say.
tableau() {
    cat <<FIN
manquants	-DCMAKE_CXX_COMPILER=g++-absent -DCMAKE_IGNORE_PATH=/usr/include	echec	Missing Debian packages: g++ libpugixml-dev nlohmann-json3-dev libseccomp-dev libgtest-dev libgmock-dev (the C++ compiler g++-absent; pugixml, for comparer's JUnit report; nlohmann/json, for comparer's JSON report; libseccomp, for the system call filter of comparer's candidates; GoogleTest, for the tests; GoogleMock, which GoogleTest's CMake package needs). Install them with: tools/installer_paquets tout (paquets.tsv says what each is for)
bancs	-DBENCH=ON -DBUILD_TESTING=OFF -DCMAKE_IGNORE_PATH=/usr/include	echec	Missing Debian packages: libpugixml-dev nlohmann-json3-dev libseccomp-dev libbenchmark-dev (pugixml, for comparer's JUnit report; nlohmann/json, for comparer's JSON report; libseccomp, for the system call filter of comparer's candidates; Google Benchmark, for the benchmarks).
fuzz	-DFUZZ=ON -DBUILD_TESTING=OFF -DCMAKE_CXX_COMPILER=clang++-absent	echec	Missing Debian packages: clang (the C++ compiler clang++-absent).
partie_sautee	-DCMAKE_IGNORE_PATH=/usr/sbin;/sbin	reussite	-- the class graded as a Slurm job array: skipped, install the Debian package $sans_slurm
FIN
}

if [ "$1" = --lignes ]; then
    tableau | cut -f1 | tr '\n' ';'
    exit 0
fi
source=$1
if ! rang=$(tableau | grep -m1 "^$2"$'\t'); then
    echo "paquets.sh: unknown row $2" >&2
    exit 2
fi
IFS=$'\t' read -r _ options issue attendu <<<"$rang"

build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
statut=0
# shellcheck disable=SC2086  # the options are words
cmake -S "$source" -B "$build" -G Ninja $options >"$build/sortie.txt" 2>&1 || statut=$?
# CMake wraps its messages: compare them with the lines joined.
texte=$(tr '\n' ' ' <"$build/sortie.txt" | tr -s ' ')
if [ "$issue" = echec ] && [ "$statut" = 0 ]; then
    echo "paquets.sh: $2: configure passed" >&2
    exit 1
fi
if [ "$issue" = reussite ] && [ "$statut" != 0 ]; then
    cat "$build/sortie.txt"
    echo "paquets.sh: $2: configure failed" >&2
    exit 1
fi
if [[ $texte != *"$attendu"* ]]; then
    cat "$build/sortie.txt"
    echo "paquets.sh: $2: the message is not: $attendu" >&2
    exit 1
fi
