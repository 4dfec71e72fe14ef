#!/usr/bin/env bash
# Fails naming every C++ file that differs from the repository's .clang-format: every tracked
# *.cpp and *.h, and the files changed since the previous commit (so a clean CI clone checks what
# the last push touched even if it is no longer in the index, e.g. a file renamed since).
#   tools/ci/check-format.sh [BASE]     BASE defaults to HEAD~1
set -euo pipefail
cd "$(dirname "$0")/../.."
base="${1:-HEAD~1}"
clang_format="${CLANG_FORMAT:-clang-format}"

command -v "$clang_format" >/dev/null || { echo "check-format: $clang_format is not installed" >&2; exit 2; }
git rev-parse --git-dir >/dev/null 2>&1 || { echo "check-format: not a git checkout" >&2; exit 2; }

files="$(mktemp)"
bad="$(mktemp)"
trap 'rm -f "$files" "$bad"' EXIT
git ls-files -- '*.cpp' '*.h' >"$files"
# A first commit or a shallow clone has no previous commit: the tracked files are all there is.
if git rev-parse --verify -q "$base^{commit}" >/dev/null; then
  git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h' >>"$files"
fi
sort -u -o "$files" "$files"

# Each file on its own, so one bad file does not hide the next.
tr '\n' '\0' <"$files" | xargs -0 -r -n 8 -P "$(nproc)" sh -c '
  for f; do
    [ -f "$f" ] || continue
    "$0" --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"
  done' "$clang_format" >"$bad"

count="$(wc -l <"$files")"
if [ -s "$bad" ]; then
  sort "$bad" | sed 's/^/check-format: not formatted: /' >&2
  echo "check-format: $(wc -l <"$bad") of $count files differ from .clang-format; fix with: clang-format -i FILE" >&2
  exit 1
fi
echo "check-format: $count files formatted"
