#!/usr/bin/env bash
# The engine knows nothing of the game: fails naming every file under engine/ that includes a
# header from game/ or app/ (the linker catches a use through rr_engine_tests; this catches the
# include itself, even of a header-only piece).
set -euo pipefail
cd "$(dirname "$0")/../.."
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](\.\./)*(game|app)/'
if hits="$(grep -rnE --include='*.cpp' --include='*.h' --include='*.inl' "$pattern" engine/)"; then
  sed 's/^/check-engine-includes: /' <<<"$hits" >&2
  echo "check-engine-includes: the engine must not include the game; move what it needs into engine/" >&2
  exit 1
fi
echo "check-engine-includes: engine/ includes nothing of game/ or app/"
