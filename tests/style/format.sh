#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format 14 makes of it under the
# tree's .clang-format, and prints the command that formats the tree.
set -euo pipefail
cd "$1"
format=$(command -v clang-format-14 || true)
if [ -z "$format" ] || ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "skipped: needs clang-format-14 and a git work tree" >&2
    exit 77
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
differ=()
for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    "$format" --style=file "$f" | cmp -s - "$f" || differ+=("$f")
done
if [ ${#differ[@]} -ne 0 ]; then
    printf 'not formatted: %s\n' "${differ[@]}"
    echo "fix with: git ls-files '*.cpp' '*.h' | xargs clang-format-14 -i"
    exit 1
fi
echo "${#files[@]} files formatted"
