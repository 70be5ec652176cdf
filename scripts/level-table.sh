#!/usr/bin/env bash
# Plays every level alone, headless, with the good bot and with the random steerer, once per seed,
# and prints one line per level: how many seeded runs each bot won, the good bot's lowest power at
# the finish and its mean time (first touch to the next start screen).
#
#   scripts/level-table.sh [SEEDS] [JOBS] [LEVELS...]
#
# SEEDS: seeds 1..SEEDS (10 by default); JOBS: runs at once (the processor count by default);
# LEVELS: level indices (every level file by default). Uses build/release/courtdash, or the
# program named by COURTDASH. Each run has a scratch store of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-10}
jobs=${2:-$(nproc)}
shift 2 2>/dev/null || shift $#
game=${COURTDASH:-build/release/courtdash}
[ -x "$game" ] || { echo "level-table: no $game; build the release preset first" >&2; exit 1; }
if [ $# -gt 0 ]; then
  levels=("$@")
else
  count=$(find content/levels -maxdepth 1 -name 'level_*.json' | wc -l)
  mapfile -t levels < <(seq 0 $((count - 1)))
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run() {  # style level seed
  local dir
  dir=$(mktemp -d "$scratch/run.XXXXXX")
  local line
  line=$("$game" --headless --autoplay --autoplay-style "$1" --levels 1 --start-level "$2" --seed "$3" \
    --data-dir "$dir" --quiet 2>/dev/null | grep '^level ' || true)
  rm -rf "$dir"
  echo "$1 $2 $3 ${line:-level $2 content ? failed power 0 gold 0 time 0 s hash -}"
}
export -f run
export game scratch

for style in good random; do
  for l in "${levels[@]}"; do
    for s in $(seq 1 "$seeds"); do echo "$style $l $s"; done
  done
done | xargs -P "$jobs" -n 3 bash -c 'run "$@"' _ >"$scratch/runs.txt"

# "style level seed level L content C won|lost power P gold G time T s hash H"
awk -v seeds="$seeds" '
  { key = $2; n[$1, key]++; if ($8 == "won") w[$1, key]++;
    if ($1 == "good") { t[key] += $14; if ($8 == "won" && (!(key in minp) || $10 < minp[key])) minp[key] = $10 }
    if (!(key in seen)) { seen[key] = 1; order[++k] = key } }
  END {
    printf "%-5s %-9s %-11s %-14s %s\n", "level", "good won", "random won", "good power min", "good time (mean)"
    for (i = 1; i <= k; i++) {
      key = order[i]
      printf "%-5s %-9s %-11s %-14s %.1f s\n", key, w["good", key] + 0 "/" n["good", key] + 0,
        w["random", key] + 0 "/" n["random", key] + 0, (key in minp) ? minp[key] : "-", t[key] / n["good", key]
    }
  }' "$scratch/runs.txt" | sort -n -k1,1 -s
