#!/usr/bin/env bash
# Each committed model is what its script under tools/models/ writes: rebuilds them all into a
# scratch folder with Blender and compares them as drawn (same_model.py: Blender's exporter
# does not keep the order of vertices from run to run). Skipped (exit 77) without Blender.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
if ! command -v blender >/dev/null || ! /usr/bin/python3 -c "import numpy" 2>/dev/null; then
  echo "SKIPPED: blender (with python3-numpy) is not installed, the models are not rebuilt"
  exit 77
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
names=()
for f in "$root"/tools/models/*.py; do
  case "$f" in *_kit.py) continue ;; esac
  names+=("$(basename "$f" .py)")
done
printf '%s\n' "${names[@]}" | xargs -P "${SKYSHIFT_JOBS:-4}" -I{} "$root/tools/models/build.sh" "$scratch" {} >/dev/null
status=0
for name in "${names[@]}"; do
  if [ ! -f "$root/content/models/$name.glb" ]; then
    echo "content/models/$name.glb is missing: run tools/models/build.sh and commit it"; status=1
  elif ! python3 "$root/tests/models/same_model.py" "$scratch/$name.glb" "$root/content/models/$name.glb"; then
    echo "content/models/$name.glb differs from what tools/models/$name.py writes: run tools/models/build.sh"; status=1
  fi
done
for glb in "$root"/content/models/*.glb; do
  name="$(basename "$glb" .glb)"
  [ -f "$root/tools/models/$name.py" ] || { echo "content/models/$name.glb has no script tools/models/$name.py"; status=1; }
done
[ $status -eq 0 ] && echo "${#names[@]} models rebuilt, each the same as the committed file"
exit $status
