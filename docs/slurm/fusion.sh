#!/bin/sh
# The merge of the shares in PARTS into the whole class's grid (on stdout)
# and the reports that its options ask for, as a job that starts once the
# array has ended, whatever the status of each task. Given the class, it
# also tries each finding on every other solution of its exercise.
#   sbatch --dependency=afterany:ARRAY fusion.sh PARTS [--classe CLASSE] [--json F] [--junit F] [--csv F] [--html F]
#SBATCH --job-name=comparer-fusion
parts=$1
shift
exec comparer --fusionner "$parts"/*.json "$@"
