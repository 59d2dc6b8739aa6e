#!/usr/bin/env bash
# Fails when an include points up the layer stack (app -> content -> game -> engine), when a
# folder of game/ includes a folder on a floor above its own, or when anything outside app/
# includes SDL or GL headers.
set -u
root=${1:-.}
cd "$root" || exit 2
status=0
check() {  # folder, forbidden include pattern, what it means
  local hits
  hits=$(grep -rnE --include='*.h' --include='*.cpp' "^\s*#\s*include\s*[<\"]($2)" "$1" 2>/dev/null)
  if [[ -n "$hits" ]]; then
    echo "layering: $3"
    echo "$hits"
    status=1
  fi
}
check engine 'game/|content/|app/' 'the engine includes a higher layer'
check game 'content/|app/' 'the game includes content or the front end'
check content 'app/' 'content includes the front end'
for dir in engine game content tools; do
  check "$dir" 'SDL|GL/|GLES|EGL/|glad' "$dir/ includes SDL or GL (only app/ may)"
  check "$dir" 'hb[.-]|fribidi|ft2build|freetype' "$dir/ includes a text shaping or font library (only app/ may)"
done

# The floors of game/, bottom to top: each folder may include itself and the folders listed.
# actions and ui share a floor and stay apart; so do flow and autopilot at the top.
declare -A floors=(
  [core]='core'
  [units]='core units'
  [track]='core units track'
  [actions]='core units track actions'
  [ui]='core units track ui'
  [shop]='core units track actions ui shop'
  [flow]='core units track actions ui shop flow'
  [autopilot]='core units track actions ui shop autopilot'
)
for dir in game/*/; do
  folder=$(basename "$dir")
  if [[ -z ${floors[$folder]+set} ]]; then
    echo "layering: game/$folder/ has no floor; give it one in tests/check_layers.sh"
    status=1
    continue
  fi
  while IFS= read -r hit; do
    [[ -z $hit ]] && continue
    target=$(sed -E 's#.*include\s*[<"]game/([^/]+)/.*#\1#' <<< "$hit")
    if [[ " ${floors[$folder]} " != *" $target "* ]]; then
      echo "layering: game/$folder/ includes game/$target/, which is not below it"
      echo "$hit"
      status=1
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^\s*#\s*include\s*[<"]game/' "$dir" 2> /dev/null)
done

[[ $status -eq 0 ]] && echo "layering: ok"
exit $status
