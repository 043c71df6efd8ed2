#!/usr/bin/env bash
# Rebuilds every model of content/models/ (or of the folder given) with Blender, headless: each
# script here but the *_kit.py libraries writes the .glb of its own name.
#   tools/models/build.sh [OUT_DIR] [SCRIPT_NAME...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../content/models}"
shift || true
command -v blender >/dev/null || { echo "blender is not installed (apt-get install blender python3-numpy)" >&2; exit 1; }
mkdir -p "$out"
scripts=("$@")
if [ ${#scripts[@]} -eq 0 ]; then
  for f in "$here"/*.py; do
    case "$f" in *_kit.py) continue ;; esac
    scripts+=("$(basename "$f" .py)")
  done
fi
for name in "${scripts[@]}"; do
  log="$(mktemp)"
  if ! blender --background --factory-startup --python-exit-code 1 --python "$here/$name.py" -- "$out/$name.glb" >"$log" 2>&1 ||
     grep -q "^Traceback\|^Error:" "$log"; then
    cat "$log" >&2
    rm -f "$log"
    echo "$name.py failed" >&2
    exit 1
  fi
  rm -f "$log"
  echo "$out/$name.glb"
done
