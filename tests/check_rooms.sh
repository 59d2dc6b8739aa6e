#!/usr/bin/env bash
# Fails when a room (a folder) of LAYER includes a room of LAYER on its own floor or above it, or
# when LAYER has a room that no floor names.
#
#   check_rooms.sh ROOT LAYER FLOOR...   each FLOOR a space-separated list of rooms, bottom first
#
# tests/check_layers.sh gives the floors of engine/ and app/ (the README's layout table says the
# same in words).
set -u
root=${1:?root}
layer=${2:?layer}
shift 2
cd "$root" || exit 2
[[ -d "$layer" ]] || exit 0  # a tree without that layer has nothing to hold
declare -A floor_of
floor=0
for rooms in "$@"; do
  for room in $rooms; do floor_of[$room]=$floor; done
  floor=$((floor + 1))
done
status=0
for dir in "$layer"/*/; do
  room=$(basename "$dir")
  if [[ -z "${floor_of[$room]+x}" ]]; then
    echo "rooms: $layer/$room/ is on no floor (give it one in tests/check_layers.sh and the README)"
    status=1
    continue
  fi
  mine=${floor_of[$room]}
  while IFS= read -r hit; do
    [[ -z "$hit" ]] && continue
    target=$(sed -E "s#.*\#\s*include\s*[<\"]$layer/([A-Za-z0-9_]+)/.*#\1#" <<<"$hit")
    [[ "$target" == "$room" ]] && continue
    theirs=${floor_of[$target]:-}
    if [[ -z "$theirs" || "$theirs" -ge "$mine" ]]; then
      echo "rooms: $layer/$room/ includes $layer/$target/, which is not on a floor below it"
      echo "  $hit"
      status=1
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' "^\s*#\s*include\s*[<\"]$layer/[A-Za-z0-9_]+/" "$dir")
done
[[ $status -eq 0 ]] && echo "rooms of $layer/: ok"
exit $status
