#!/usr/bin/env bash
# Regenerates po/DOMAIN/DOMAIN.pot from the sources listed in the domain's
# POTFILES and merges it into every catalogue of its LINGUAS; with OUTPUT,
# only writes the template to that file (the catalogue test compares it).
# Each domain's po/DOMAIN/update-pot.sh calls it with the xgettext options
# of its own translation functions. Not part of the build: run a domain's
# script after changing a translatable text, then review the .po files.
#
# Usage: po/update-pot.sh DOMAIN OUTPUT|"" XGETTEXT_OPTION...
set -euo pipefail
domain=$1 output=$2
shift 2
top="$(cd "$(dirname "$0")/.." && pwd)"
here="$top/po/$domain"
cd "$top"
grep -v '^#' "$here/POTFILES" | xargs xgettext \
  --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS "$@" \
  --package-name="$domain" \
  --output="${output:-$here/$domain.pot}"
[ -z "$output" ] || exit 0
for lang in $(grep -v '^#' "$here/LINGUAS"); do
  msgmerge --quiet --update --backup=none "$here/$lang.po" "$here/$domain.pot"
done
