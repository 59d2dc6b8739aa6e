#!/usr/bin/env bash
# The tree checks refuse what they are there to refuse: each case builds a small tree in a scratch
# folder and expects check_rooms.sh or check_layout_table.sh to pass or fail on it.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0

# A fresh tree: engine/ with rooms low < mid < high, each including what is named after it.
tree() {
  rm -rf "$scratch/t" && mkdir -p "$scratch/t/engine/low" "$scratch/t/engine/mid" "$scratch/t/engine/high"
  echo '#include <vector>' >"$scratch/t/engine/low/a.h"
  echo '#include "engine/low/a.h"' >"$scratch/t/engine/mid/b.h"
  printf '#include "engine/mid/b.h"\n#include "engine/high/c2.h"\n' >"$scratch/t/engine/high/c.h"
}
expect() {  # what, wanted exit status, command...
  local what=$1 want=$2
  shift 2
  "$@" >"$scratch/out" 2>&1
  local got=$?
  if [[ $got -ne $want ]]; then
    echo "FAIL: $what: exit $got, wanted $want"
    sed 's/^/  /' "$scratch/out"
    status=1
  fi
}
rooms() { bash "$here/check_rooms.sh" "$scratch/t" engine "low" "mid" "high"; }

tree
expect "includes down the floors and inside a room pass" 0 rooms
tree
echo '#include "engine/high/c.h"' >>"$scratch/t/engine/low/a.h"
expect "an include up the floors fails" 1 rooms
tree
expect "an include across one floor fails" 1 bash "$here/check_rooms.sh" "$scratch/t" engine "low" "mid high"
tree
mkdir "$scratch/t/engine/extra"
expect "a room on no floor fails" 1 rooms

# The layout table: a README naming engine/ and its rooms.
table() {
  printf '# T\n\n## Layout\n\n| folder | what |\n|---|---|\n| `engine/` | %s |\n\n## Next\n' "$1" \
    >"$scratch/t/README.md"
}
tree
table '`low/ mid/`, and `high/`'
expect "a table naming every folder passes" 0 bash "$here/check_layout_table.sh" "$scratch/t"
table '`low/ mid/`'
expect "a folder missing from the table fails" 1 bash "$here/check_layout_table.sh" "$scratch/t"
table '`low/ mid/ high/ gone/`'
expect "a folder the tree lacks fails" 1 bash "$here/check_layout_table.sh" "$scratch/t"

[[ $status -eq 0 ]] && echo "tree checks: ok"
exit $status
