#!/usr/bin/env bash
# Fails when a room of engine/ includes a room on its own floor or above it, or when engine/ has a
# room that no floor names. The floors, bottom first (the README's layout table says the same):
#   math < util < core < audio, input, storage, di, time, physics, render, tween, camera
#        < animation, ui < standard (the composition of the standard systems)
set -u
root=${1:-.}
cd "$root" || exit 2
floors=(
  "math"
  "util"
  "core"
  "audio input storage di time physics render tween camera"
  "animation ui"
  "standard"
)
declare -A floor_of
for i in "${!floors[@]}"; do
  for room in ${floors[$i]}; do floor_of[$room]=$i; done
done
status=0
for dir in engine/*/; do
  room=$(basename "$dir")
  if [[ -z "${floor_of[$room]+x}" ]]; then
    echo "engine rooms: engine/$room/ is on no floor (add it to tests/check_engine_rooms.sh and the README)"
    status=1
    continue
  fi
  mine=${floor_of[$room]}
  while IFS= read -r hit; do
    [[ -z "$hit" ]] && continue
    target=$(sed -E 's/.*#\s*include\s*[<"]engine\/([A-Za-z0-9_]+)\/.*/\1/' <<<"$hit")
    [[ "$target" == "$room" ]] && continue
    theirs=${floor_of[$target]:-}
    if [[ -z "$theirs" || "$theirs" -ge "$mine" ]]; then
      echo "engine rooms: engine/$room/ includes engine/$target/, which is not on a floor below it"
      echo "  $hit"
      status=1
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^\s*#\s*include\s*[<"]engine/[A-Za-z0-9_]+/' "$dir")
done
[[ $status -eq 0 ]] && echo "engine rooms: ok"
exit $status
