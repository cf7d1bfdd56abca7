#!/bin/sh
# A class graded as a Slurm job array, one task per share: task K of the
# array 1-N grades share K/N of the class CLASSE into PARTS/K.json.
#   sbatch --array=1-N tranches.sh CLASSE PARTS
#SBATCH --job-name=comparer-classe
#SBATCH --cpus-per-task=2
classe=$1
parts=$2
mkdir -p "$parts"
exec comparer --classe "$classe" \
    --tranche "$SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT" \
    --json "$parts/$SLURM_ARRAY_TASK_ID.json" >/dev/null
