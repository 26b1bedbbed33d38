#!/usr/bin/env bash
# Regenerates po/vemar/vemar.pot and merges it into the catalogues, or with an
# argument only writes the template there (see po/update-pot.sh).
exec "$(dirname "$0")/../update-pot.sh" vemar "${1:-}" \
  -k \
  --keyword=_ \
  --keyword=N_ \
  --keyword=host_format \
  --flag=host_format:1:c-format
