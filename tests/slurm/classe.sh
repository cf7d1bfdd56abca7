#!/usr/bin/env bash
# A class graded on a real one-node Slurm cluster (tools/slurm_local) with
# the manual's job array, docs/slurm/tranches.sh, submitted as it stands,
# then merged with docs/slurm/fusion.sh: the merged grid, the JUnit counts
# and the JSON (times aside) are those of one run over the whole class.
#
#   classe.sh SOURCE_DIR BIN_DIR WORK_DIR    the cluster's test (77: skipped)
#   classe.sh --readme SOURCE_DIR            the manual (docs/comparer.md) holds both scripts as they are
set -euo pipefail

if [ "$1" = --readme ]; then
    exec python3 - "$2" <<'FIN'
import pathlib, sys
racine = pathlib.Path(sys.argv[1])
readme = (racine / "docs" / "comparer.md").read_text()
for script in ("tranches.sh", "fusion.sh"):
    texte = (racine / "docs" / "slurm" / script).read_text()
    if "```sh\n" + texte + "```\n" not in readme:
        sys.exit(f"docs/comparer.md does not hold docs/slurm/{script} as it stands")
FIN
fi

source=$1
bin=$2
travail=$3
for outil in sbatch slurmctld slurmd munged; do
    if ! PATH=$PATH:/usr/sbin:/sbin command -v "$outil" >/dev/null; then
        echo "SKIPPED: $outil is not installed (Debian packages slurm-wlm and munge)"
        exit 77
    fi
done
if [ "$(id -u)" != 0 ]; then
    echo "SKIPPED: slurmd must run as root to start the jobs"
    exit 77
fi

rm -rf "$travail"
mkdir -p "$travail"
classe=$travail/classe
# Three learners: the benchmark's plain C solutions of phonecode and
# treedriver (sources, not our programs, which a sanitized build would make
# fail with a report that names their pid); a runexpand in Python that
# echoes its input and a stepcalc in C that does not compile; a digitloop
# in Python that never ends, the commonest mistake of a class.
mkdir -p "$classe"/{alice,bruno,chloe}
cp "$source/bench/c/phonecode.c" "$source/bench/c/treedriver.c" "$classe/alice/"
printf 'import sys\nsys.stdout.write(sys.stdin.read())\n' >"$classe/bruno/runexpand.py"
printf 'int main(void) { return 0 }\n' >"$classe/bruno/stepcalc.c"
printf 'while True:\n    pass\n' >"$classe/chloe/digitloop.py"
export PATH=$bin:$PATH

# What the cluster ran, checked once it is stopped again.
"$source/tools/slurm_local" "$travail/grappe" bash -euc '
    cd "$1"
    # The array, one share a task, three shares; the share with bruno fails.
    tableau=$(sbatch --parsable --wait --array=1-3 "$2/docs/slurm/tranches.sh" "$1/classe" "$1/parts") &&
        statut=0 || statut=$?
    echo "$statut" >tableau.statut
    sbatch --wait --dependency=afterany:"${tableau%%;*}" --output=fusion.txt --error=fusion.err \
        "$2/docs/slurm/fusion.sh" "$1/parts" --classe "$1/classe" --json fusion.json --junit fusion.xml &&
        statut=0 || statut=$?
    echo "$statut" >fusion.statut
' slurm "$travail" "$source"
echo "slurm: the class was graded as a job array on a one-node Slurm cluster"

cd "$travail"
statut=0
comparer --classe "$classe" --json entiere.json --junit entiere.xml >entiere.txt || statut=$?
echo "$statut" >entiere.statut
ls parts
for f in tableau fusion entiere; do echo "$f: status $(cat $f.statut)"; done
[ "$(cat tableau.statut)" = 1 ] || { echo "the array's status is not 1"; exit 1; }
[ "$(cat fusion.statut)" = 1 ] || { cat fusion.err; echo "the merge's status is not 1"; exit 1; }
[ "$(cat entiere.statut)" = 1 ] || { echo "one run's status is not 1"; exit 1; }
cmp fusion.txt entiere.txt
python3 - <<'FIN'
import json, sys
import xml.etree.ElementTree as ET

def sans_temps(v):
    if isinstance(v, dict):
        return {k: sans_temps(x) for k, x in v.items() if k not in ("secondes", "duree", "date")}
    if isinstance(v, list):
        return [sans_temps(x) for x in v]
    return v

fusion, entiere = (sans_temps(json.load(open(f))) for f in ("fusion.json", "entiere.json"))
if fusion != entiere:
    sys.exit("the merged JSON differs from one run's")
comptes = [{k: ET.parse(f).getroot().get(k) for k in ("tests", "failures", "errors", "skipped")}
           for f in ("fusion.xml", "entiere.xml")]
if comptes[0] != comptes[1]:
    sys.exit(f"JUnit counts: merged {comptes[0]}, one run {comptes[1]}")
print("merged grid, JSON and JUnit counts", comptes[0], "equal one run's")
FIN
