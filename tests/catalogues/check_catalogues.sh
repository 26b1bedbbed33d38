#!/usr/bin/env bash
# check_catalogues.sh PO_ROOT SCRATCH_DIR
#
# Every text domain under PO_ROOT (a folder with LINGUAS and DOMAIN.pot)
# must have, for every language of its LINGUAS, a catalogue that msgfmt
# --check accepts and that translates every message of the template, none
# of them fuzzy. Where the domain has an update-pot.sh, the template is
# made afresh from the sources too: the committed template and every
# catalogue must hold all of its messages. Prints one line per problem and
# a closing count of the checks (one per domain and language, one per fresh
# template).
set -uo pipefail
root="$1"
scratch="$2"
mkdir -p "$scratch"
passed=0
failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

for dir in "$root"/*/; do
  domain="$(basename "$dir")"
  [ -f "$dir/LINGUAS" ] || continue
  templates=("$dir/$domain.pot")
  if [ -x "$dir/update-pot.sh" ]; then
    fresh="$scratch/$domain.pot"
    if ! "$dir/update-pot.sh" "$fresh"; then
      fail "$domain: xgettext could not make the template from the sources"
      continue
    fi
    if msgcmp --use-untranslated "$dir/$domain.pot" "$fresh" >/dev/null 2>&1; then
      passed=$((passed + 1))
    else
      fail "$domain: $domain.pot lacks messages of the sources; run po/$domain/update-pot.sh"
    fi
    templates+=("$fresh")
  fi
  for lang in $(grep -v '^#' "$dir/LINGUAS"); do
    po="$dir/$lang.po"
    if [ ! -f "$po" ]; then
      fail "$domain/$lang: no catalogue $lang.po"
      continue
    fi
    problems=""
    stats="$(msgfmt --check --statistics -o /dev/null "$po" 2>&1)" || problems+=" msgfmt --check refuses it: $stats;"
    case "$stats" in *untranslated* | *fuzzy*) problems+=" $stats;" ;; esac
    for pot in "${templates[@]}"; do
      missing="$(msgcmp "$po" "$pot" 2>&1)" || problems+=" messages of $(basename "$pot") missing or untranslated:
$missing
;"
    done
    if [ -n "$problems" ]; then
      fail "$domain/$lang:$problems"
    else
      passed=$((passed + 1))
    fi
  done
done
echo "catalogue checks: $passed complete, $failed incomplete"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
