#!/usr/bin/env bash
# nlohmann's header is the costliest one to compile, so only source files include it: fails
# naming every header under engine/ or game/ that includes it, directly or through one of the
# engine headers that carry it. A header that only names the JSON type includes
# engine/io/JsonFwd.h; one that declares a type's fields includes engine/scene/FieldsFwd.h.
set -euo pipefail
cd "$(dirname "$0")/../.."
# The headers whose job is to carry the library (to source files).
carriers='^(engine/io/Json\.h|engine/scene/Fields\.h|engine/scene/TypeRegistry\.h|engine/resources/ResourceFields\.h):'
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](nlohmann/json\.hpp|engine/io/Json\.h|engine/scene/Fields\.h|engine/scene/TypeRegistry\.h|engine/resources/ResourceFields\.h)[>"]'
hits="$(grep -rnE --include='*.h' --include='*.hpp' --include='*.inl' "$pattern" engine/ game/ | grep -vE "$carriers" || true)"
if [[ -n "$hits" ]]; then
  sed 's/^/check-json-headers: /' <<<"$hits" >&2
  echo "check-json-headers: headers name the JSON type through engine/io/JsonFwd.h and declare fields through engine/scene/FieldsFwd.h; the source file that needs the library includes it" >&2
  exit 1
fi
echo "check-json-headers: no header under engine/ or game/ includes the JSON library"
