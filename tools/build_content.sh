#!/usr/bin/env bash
# Rebuilds the generated content from its tools and checks that each tool writes only its own
# files; see tools/build_content.py for the options (--into DIR, --check, --list).
set -euo pipefail
exec python3 "$(dirname "$0")/build_content.py" "$@"
