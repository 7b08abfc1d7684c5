#!/usr/bin/env bash
# Installs the Debian packages of the given dependency sets (deps/<set>.txt; deps/run.txt says
# what each is for) that are not installed yet; with no set named, every set. Uses sudo when not
# root. Quiet when everything is already there.
#   setup.sh [SET...]      e.g. setup.sh run build
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
lists=()
if [ $# -eq 0 ]; then
  lists=("$here"/deps/*.txt)
else
  for set in "$@"; do
    [ -f "$here/deps/$set.txt" ] || { echo "setup: no dependency set '$set' in deps/" >&2; exit 2; }
    lists+=("$here/deps/$set.txt")
  done
fi

wanted=$(cat "${lists[@]}" | grep -v '^\s*#' | sed 's/\s.*//' | grep -v '^$' | sort -u)
missing=()
for pkg in $wanted; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
