#!/usr/bin/env bash
# Writes the twelve levels and their play order with levelgen. Every choice made for a level is an
# argument below, so running this again gives the same files.
#
#   tools/make_levels.sh [LEVELGEN]          rewrite content/data/levels/
#   tools/make_levels.sh --check [LEVELGEN]  fail when the files there differ from what this writes
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=0
if [[ ${1:-} == --check ]]; then
  check=1
  shift
fi
levelgen=${1:-$root/build/tools/levelgen}
levels=$root/content/data/levels
out=$levels
if ((check)); then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
  cp "$levels"/level_config_*.json "$out"/
fi

level() {  # number, then levelgen's choices
  local number=$1
  shift
  "$levelgen" --force --out "$out/level_$number.json" "$@"
}

# Gentle: four or five platforms, easy kinds, plenty of food. On the first level the player finds a
# little more of it than the rivals, so a newcomer can win it without playing well.
level 01 --config level_config_gentle.json --icon icon_star --seed 4 --items 15,14,14,14 --length 45 \
  --platforms Bike,Pool,Mountain,Carrot --finish Kick --keys 1
level 02 --config level_config_gentle.json --icon icon_heart --seed 7 --items 13 --length 40 \
  --platforms Pool,Bike,Blank,Mountain,Carrot --finish Kick --keys 1
level 03 --config level_config_gentle.json --icon icon_coin --seed 3 --items 12 --shape Pillars \
  --platforms Bike,Mountain,Pool,PushableWall,Carrot --slide 1:Red --finish Kick --keys 1
level 04 --config level_config_gentle.json --icon icon_key --seed 4 --items 12 --shape Mixed \
  --platforms Carrot,PushableWall,PunchWalls,Bike/Pool/Mountain/Carrot,Mountain --finish Kick --keys 2

# Normal: the heavy kinds come in, one runner's kind differs from another's, food gets scarcer.
level 05 --config level_config_normal.json --icon icon_gift --seed 5 --items 11 --shape Mixed \
  --platforms Bike/Pool/Mountain/Carrot,PushableWall,PunchWalls,Sizif,Pool --walls 4 --finish Kick --keys 1
level 06 --config level_config_normal.json --icon icon_star --seed 16 --items 11 \
  --platforms Mountain,PushableWall,Blank,Sizif,Bike,PunchWalls --elevator 3 --slide 0:Red \
  --finish Throne --keys 1
level 07 --config level_config_normal.json --icon icon_heart --seed 7 --items 10 --shape Mixed --length 32 \
  --platforms Bike,PushableWall,Mountain,Sizif,Blank,Pool,PunchWalls --finish Kick --keys 1
level 08 --config level_config_normal.json --icon icon_coin --seed 8 --items 10 --shape Mixed --length 32 \
  --platforms Wall/Sizif/Bike/Pool,PunchWalls,Carrot,Mountain/Wall/Sizif/Bike,Pool,Sizif --walls 4 \
  --finish Kick --keys 2

# Hard: stiffer tuning, six or seven platforms, longer punch-wall rows.
level 09 --config level_config_hard.json --icon icon_key --seed 9 --items 10 --shape Mixed --length 28 \
  --platforms Sizif,PushableWall,PunchWalls,Blank,Mountain,Carrot,PushableWall --walls 4 --elevator 4 \
  --finish Kick --keys 1
level 10 --config level_config_hard.json --icon icon_gift --seed 10 --items 10 --shape Mixed --length 24 \
  --platforms Bike,Sizif,PushableWall,Mountain,PunchWalls,Pool,Sizif --walls 4 --slide 3:Red \
  --finish Kick --keys 1
level 11 --config level_config_hard.json --icon icon_heart --seed 11 --items 10 --shape Mixed --length 24 \
  --platforms PushableWall,Sizif,PunchWalls,Carrot/Wall/Sizif/Mountain,Pool,Sizif,PushableWall --walls 4 \
  --finish Kick --keys 1
level 12 --config level_config_hard.json --icon icon_star --seed 12 --items 10 --shape Mixed --length 25 \
  --platforms Sizif,PushableWall,Blank,Mountain,PunchWalls,Sizif,Wall/Sizif/Wall/Sizif,Bike --walls 5 \
  --elevator 5 --slide 2:Red --finish Throne --keys 2

{
  printf '{\n  "Levels": [\n'
  for n in 01 02 03 04 05 06 07 08 09 10 11; do printf '    "level_%s.json",\n' "$n"; done
  printf '    "level_12.json"\n  ]\n}\n'
} >"$out/levels.json"

if ((check)); then
  status=0
  for file in "$out"/level_[0-9][0-9].json "$out"/levels.json; do
    if ! diff -u "$levels/$(basename "$file")" "$file"; then
      echo "make_levels: $(basename "$file") differs from what tools/make_levels.sh writes" >&2
      status=1
    fi
  done
  exit $status
fi
