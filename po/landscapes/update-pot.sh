#!/usr/bin/env bash
# Regenerates po/landscapes/landscapes.pot and merges it into the catalogues, or with an
# argument only writes the template there (see po/update-pot.sh).
exec "$(dirname "$0")/../update-pot.sh" landscapes "${1:-}" \
  --keyword=_ \
  --keyword=gettext
