#!/usr/bin/env bash
# Builds the Debian package of the game into build/packages/ (installing what a fresh Debian 12
# needs for it, as ./test does), checks it with lintian, lists its files, unpacks it into a
# scratch folder and plays a short headless ride of career level 1 with the unpacked program,
# started from another folder. Prints the .deb's path last. SKYSHIFT_JOBS limits the build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
SKYSHIFT_EXTRA_PACKAGES=(lintian dpkg-dev file)
source scripts/setup.sh

rm -f build/packages/skyshift_*.deb
(cd build && cpack -G DEB >/dev/null)
deb="$(ls build/packages/skyshift_*.deb)"
echo "package: built $deb" >&2

# Errors fail the build; warnings and notes are printed for the maintainer to read.
lintian --fail-on error --tag-display-limit 0 "$deb" >&2
echo "package: lintian found no errors" >&2

dpkg-deb --info "$deb" | grep -E '^ (Package|Version|Depends|Installed-Size):' >&2
files="$(dpkg-deb -c "$deb" | awk '{print $6}')"
grep -E '^\./usr/(games/[^/]+|share/(applications|metainfo|man/man6|doc/skyshift)/[^/]+|share/icons/hicolor/[^/]+/apps/[^/]+)$' <<<"$files" >&2
echo "package: and $(grep -c '^\./usr/share/skyshift/content/.*[^/]$' <<<"$files") files of content under ./usr/share/skyshift/content/" >&2

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
mkdir -p "$scratch/work"
# From a folder of its own, with no data folder of $XDG_DATA_DIRS holding the game: the content
# is found beside the unpacked program.
(cd "$scratch/work" && XDG_DATA_DIRS=/nonexistent "$scratch/root/usr/games/skyshift" --version >&2 &&
 XDG_DATA_DIRS=/nonexistent "$scratch/root/usr/games/skyshift" --headless --seed 3 --data-dir "$scratch/data" \
     --scene "For AI Testing" --set Mode=CareerMode --set LEVEL=1 --set SELECTEDPlayer=9 --autopilot --seconds 30 \
     2>"$scratch/log" || { cat "$scratch/log" >&2; exit 1; })
grep -q "content folder $scratch/root/usr/share/skyshift/content" "$scratch/log" ||
    { echo "package: the unpacked game did not load its own content" >&2; cat "$scratch/log" >&2; exit 1; }
grep -q "autopilot: level 1 .*: complete after" "$scratch/log" ||
    { echo "package: the unpacked game did not complete level 1" >&2; tail -20 "$scratch/log" >&2; exit 1; }
echo "package: the unpacked game completed level 1: $(grep -o 'autopilot: level 1 .*complete after.*' "$scratch/log" | head -1)" >&2
echo "$deb"
