#!/usr/bin/env bash
# Takes the README's pictures of three levels with the game itself: for each, a saved game at that
# level, the autopilot playing the race in a window (SDL's offscreen driver unless SDL_VIDEODRIVER
# says otherwise) and the script beside this file taking the picture mid-race.
#
#   tools/level_shots.sh [TOLVANE]    writes docs/screenshots/level_NN.png
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tolvane=${1:-$root/build/tolvane}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
for script in "$root"/tools/shots/level_*.txt; do
  name=$(basename "$script" .txt)
  number=$((10#${name#level_}))
  printf '{"game_savedata": "{\\"Level\\":%d}"}\n' "$number" >"$scratch/prefs.json"
  (cd "$scratch" && "$tolvane" --seed 5 --autopilot 1 --prefs prefs.json --script "$script")
  mv "$scratch/$name.png" "$root/docs/screenshots/$name.png"
  echo "docs/screenshots/$name.png"
done
