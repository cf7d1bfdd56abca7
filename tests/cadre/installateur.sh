#!/usr/bin/env bash
# tools/installer_paquets as an ordinary user with no sudo, on a list that
# names a package this machine lacks: nothing installed, the one line for
# root to run, status 1; and with nothing missing, status 0. Under root the
# rows run it as uid 4242.
#
# Usage: installateur.sh --lignes            the rows' names
#        installateur.sh SOURCE_DIR ROW      one row
set -euo pipefail
if [ "$1" = --lignes ]; then
    printf 'sans_sudo;rien_a_faire;'
    exit 0
fi
source=$1
ici=$(mktemp -d)
trap 'rm -rf "$ici"' EXIT
chmod 755 "$ici"
cp "$source/tools/installer_paquets" "$ici/installer_paquets"
# A PATH of the commands that the script needs, without sudo; apt-get is
# a witness that must not run.
mkdir "$ici/bin"
for outil in bash dirname dpkg-query grep id env; do
    ln -s "$(command -v "$outil")" "$ici/bin/$outil"
done
printf '#!/bin/sh\ntouch %s/apt-get-lance\n' "$ici" >"$ici/bin/apt-get"
chmod 755 "$ici/bin/apt-get"
case $2 in
    sans_sudo) printf 'paquet-qui-n-existe-pas\tconstruction\tnone\nbash\tconstruction\tthe shell\n' >"$ici/liste.tsv" ;;
    rien_a_faire) printf 'bash\tconstruction\tthe shell\n' >"$ici/liste.tsv" ;;
    *) echo "installateur.sh: unknown row $2" >&2; exit 2 ;;
esac
chmod -R a+rX "$ici"
comme=()
[ "$(id -u)" != 0 ] || comme=(setpriv --reuid=4242 --regid=4242 --clear-groups)
statut=0
"${comme[@]}" env -i PATH="$ici/bin" PAQUETS_TSV="$ici/liste.tsv" \
    bash "$ici/installer_paquets" >"$ici/sortie" 2>"$ici/erreur" || statut=$?
if [ -e "$ici/apt-get-lance" ]; then
    echo "installateur.sh: $2: apt-get ran" >&2
    exit 1
fi
case $2 in
    sans_sudo)
        attendu="installer_paquets: nothing installed: not root, and no sudo here; as root, run:
  apt-get install -y --no-install-recommends paquet-qui-n-existe-pas"
        [ "$statut" = 1 ] && [ ! -s "$ici/sortie" ] && [ "$(cat "$ici/erreur")" = "$attendu" ] ||
            { echo "installateur.sh: $2: status $statut, stdout «$(cat "$ici/sortie")», stderr «$(cat "$ici/erreur")»" >&2; exit 1; }
        ;;
    rien_a_faire)
        [ "$statut" = 0 ] && [ "$(cat "$ici/sortie")" = "installer_paquets: nothing to install" ] ||
            { echo "installateur.sh: $2: status $statut, stdout «$(cat "$ici/sortie")»" >&2; exit 1; }
        ;;
esac
