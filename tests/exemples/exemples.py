#!/usr/bin/env python3
"""Runs every example of the README and of docs/ and compares its output
with the output shown, byte for byte.

An example is a fenced block whose first line starts with "$ ": each "$ "
line is a command, run by bash in a folder of the example's own that
tools/exemple_de_classe has filled, with the programs of the build first on
PATH; the lines after it, up to the next command, are what it writes on
stdout and stderr together. In what is shown, ⟨dossier⟩ stands for that
folder; any other ⟨...⟩ stands for what depends on the machine: within a
line, any text; alone on its line, any number of lines.

    exemples.py SOURCES BIN [FILE.md...]

Status 0 when every example gives what it shows, 1 otherwise, 77 (skipped)
when an example runs comparer and no sandbox can be made here, since the
examples show comparer in its sandbox, or while a program is a skeleton.
"""
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

MARQUE = "\x1e@@exemple@@"
JOKER = re.compile(r"⟨[^⟩]*⟩")


def exemples(fichier):
    """The examples of a Markdown file: (line, [(command, shown lines)])."""
    lignes = fichier.read_text(encoding="utf-8").split("\n")
    trouves = []
    i = 0
    while i < len(lignes):
        if not lignes[i].startswith("```"):
            i += 1
            continue
        debut = i + 1
        fin = debut
        while fin < len(lignes) and not lignes[fin].startswith("```"):
            fin += 1
        bloc = lignes[debut:fin]
        if bloc and bloc[0].startswith("$ "):
            commandes = []
            for ligne in bloc:
                if ligne.startswith("$ "):
                    commandes.append((ligne[2:], []))
                else:
                    commandes[-1][1].append(ligne)
            trouves.append((debut, commandes))
        i = fin + 1
    return trouves


def motif(montrees, dossier):
    """The regular expression of what a command's shown lines allow."""
    parties = []
    for ligne in montrees:
        ligne = ligne.replace("⟨dossier⟩", dossier)
        if JOKER.fullmatch(ligne):
            parties.append("(?:[^\n]*\n)*?")
            continue
        morceaux = JOKER.split(ligne)
        parties.append("[^\n]*?".join(re.escape(m) for m in morceaux) + "\n")
    return re.compile("".join(parties), re.DOTALL)


def jouer(commandes, dossier, chemin):
    """What each command wrote, stdout and stderr together, in one bash."""
    script = ["exec 2>&1"]
    for commande, _ in commandes:
        # The status of the command before stays $? for the next one.
        script.append(f's=$?; printf "{MARQUE}\\n"; (exit $s); {commande}')
    env = dict(os.environ, PATH=chemin, LC_ALL="C.UTF-8", LANG="C.UTF-8")
    for variable in ("NO_COLOR", "COLUMNS"):
        env.pop(variable, None)
    sortie = subprocess.run(["bash", "-c", "\n".join(script)], cwd=dossier, env=env,
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            timeout=600).stdout.decode("utf-8", "backslashreplace")
    return sortie.split(MARQUE + "\n")[1:]


def bac_a_sable(bin_):
    """Whether comparer can make its sandbox here."""
    r = subprocess.run([f"{bin_}/comparer", "digitloop", "--isolement", "--essais", "0",
                        "--", "true"], stdin=subprocess.DEVNULL, capture_output=True)
    return r.returncode != 2


def main():
    sources = Path(sys.argv[1])
    bin_ = os.path.abspath(sys.argv[2])
    fichiers = [Path(f) for f in sys.argv[3:]] or \
        [sources / "README.md", *sorted((sources / "docs").glob("*.md"))]
    # A program still a skeleton has a column in every grid that the
    # examples do not show yet: they are checked once its author has written
    # its documentation.
    if "SQUELETTE" in (sources / "README.md").read_text(encoding="utf-8"):
        print("README.md holds a skeleton's placeholder (SQUELETTE): the examples "
              "are checked once it is replaced")
        sys.exit(77)
    tous = [(f, ligne, c) for f in fichiers for ligne, c in exemples(f)]
    if not tous:
        sys.exit("no example found")
    if any("comparer " in c for _, _, cs in tous for c, _ in cs) and not bac_a_sable(bin_):
        print("the examples run comparer in its sandbox, which cannot be made here")
        sys.exit(77)
    echecs = 0
    for fichier, ligne, commandes in tous:
        with tempfile.TemporaryDirectory() as d:
            dossier = os.path.realpath(d)
            subprocess.run([str(sources / "tools/exemple_de_classe"), dossier], check=True)
            chemin = bin_ + ":" + os.environ["PATH"]
            sorties = jouer(commandes, dossier, chemin)
            for (commande, montrees), sortie in zip(commandes, sorties):
                if not motif(montrees, dossier).fullmatch(sortie):
                    echecs += 1
                    print(f"{fichier.name}:{ligne}: $ {commande}\n--- shown\n" +
                          "\n".join(montrees) + f"\n--- given\n{sortie}---")
            if len(sorties) != len(commandes):
                echecs += 1
                print(f"{fichier.name}:{ligne}: the block stopped after "
                      f"{len(sorties)} of {len(commandes)} commands")
    print(f"{len(tous)} examples, {echecs} differ")
    sys.exit(1 if echecs else 0)


main()
