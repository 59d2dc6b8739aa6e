#!/usr/bin/env bash
# Fails when the README's layout table and the tree disagree: every folder of the tree down to the
# second level (`engine/`, `engine/core/`, ...) must be named in the table, and every folder the
# table names must exist. A row's first cell is a top folder (`engine/`); the rooms inside it are
# named in its second cell as backticked words ending in a slash (`core/`, `core/ units/`); a
# longer path (`data/texts/`) is read inside the row's folder, or else from the top of the tree.
set -u
root=${1:-.}
cd "$root" || exit 2
status=0
declare -A listed

rows=$(awk '/^## Layout/ { on = 1; next } /^## / { on = 0 } on && /^\| `/' README.md)
if [[ -z "$rows" ]]; then
  echo "layout table: README.md has no table under \"## Layout\""
  exit 1
fi
while IFS= read -r row; do
  folder=$(sed -E 's/^\| `([^`]*)` \|.*/\1/' <<<"$row")
  folder=${folder%/}
  listed[$folder]=1
  [[ -d "$folder" ]] || { echo "layout table: $folder/ is in the table but not in the tree"; status=1; }
  rest=${row#|*|}
  while IFS= read -r word; do
    word=${word%/}
    path=$folder/$word
    [[ "$word" == */* && ! -d "$path" ]] && path=$word
    listed[$path]=1
    [[ -d "$path" ]] || { echo "layout table: $path/ is in the table but not in the tree"; status=1; }
  done < <(grep -oE '`[^`]+`' <<<"$rest" | tr -d '`' | tr ' ' '\n' | grep -E '^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*/$')
done <<<"$rows"

# The tree's folders: what git tracks, or without git everything but build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  folders=$(git ls-files | awk -F/ 'NF > 1 { print $1 } NF > 2 { print $1 "/" $2 }' | sort -u)
else
  folders=$(find . -mindepth 1 -maxdepth 2 -type d ! -path './.git*' ! -path './build*' | sed 's|^\./||' | sort)
fi
while IFS= read -r dir; do
  [[ -z "$dir" ]] && continue
  [[ -n "${listed[$dir]:-}" ]] || { echo "layout table: $dir/ is in the tree but not in the table"; status=1; }
done <<<"$folders"
[[ $status -eq 0 ]] && echo "layout table: ok"
exit $status
