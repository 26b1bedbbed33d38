#!/usr/bin/env bash
# Regenerates po/ravoni/ravoni.pot from the sources listed in POTFILES and
# merges it into every catalogue of LINGUAS; with an argument, only writes
# the template to that file (the catalogue test compares it). Not part of the build: run it
# after changing a translatable text, then review the .po files.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/../.." && pwd)"
cd "$top"
grep -v '^#' "$here/POTFILES" | xargs xgettext \
  --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS \
  --keyword=_ --keyword=gettext --keyword=ravoni_translated_format \
  --flag=ravoni_translated_format:1:c-format \
  --package-name=ravoni \
  --output="${1:-$here/ravoni.pot}"
[ $# -eq 0 ] || exit 0
for lang in $(grep -v '^#' "$here/LINGUAS"); do
  msgmerge --quiet --update --backup=none "$here/$lang.po" "$here/ravoni.pot"
done
