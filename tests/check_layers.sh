#!/usr/bin/env bash
# Fails when an include points up the layer stack (app -> content -> game -> engine) or when
# anything outside app/ includes SDL or GL headers.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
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
# The rooms of engine/ on their floors, bottom first (see tests/check_rooms.sh).
bash "$here/check_rooms.sh" . engine "math" "util" "core" \
  "audio input storage di time physics render tween camera" "animation ui" "standard" || status=1
# The rooms of app/: what both platforms share on three floors, the two platforms on top.
bash "$here/check_rooms.sh" . app "interface" "render" "automation" "desktop web" || status=1
[[ $status -eq 0 ]] && echo "layering: ok"
exit $status
