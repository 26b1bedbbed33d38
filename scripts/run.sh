#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
# Until the planetarium window exists: the Moon's position now.
echo "jd lon lon_whole lon_minutes lon_seconds lat lat_whole lat_minutes lat_seconds dist_au dist_km"
date -u +%s | awk '{ printf "%.6f\n", $1 / 86400.0 + 2440587.5 }' | build/bin/ravoni-ephem
