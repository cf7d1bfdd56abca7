#!/usr/bin/python3
"""Validates comparer's JSON files against the schema of docs/.

    valider_json.py SCHEMA FILE...

Status 0 when each file is valid, 1 with the first error of each that is
not, 2 when a file is not JSON at all.
"""
import json
import sys

import jsonschema

schema = json.load(open(sys.argv[1], encoding="utf-8"))
jsonschema.Draft202012Validator.check_schema(schema)
valideur = jsonschema.Draft202012Validator(
    schema, format_checker=jsonschema.Draft202012Validator.FORMAT_CHECKER)
statut = 0
for chemin in sys.argv[2:]:
    try:
        document = json.load(open(chemin, encoding="utf-8"))
    except (OSError, ValueError) as e:
        print(f"{chemin}: not JSON: {e}")
        sys.exit(2)
    for erreur in sorted(valideur.iter_errors(document), key=lambda e: list(e.path))[:1]:
        print(f"{chemin}: {'/'.join(map(str, erreur.path))}: {erreur.message}")
        statut = 1
sys.exit(statut)
