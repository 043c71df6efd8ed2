# Sourced by ./run and ./test: installs the Debian packages the project needs when any is
# missing (with sudo when not root), then configures and builds into build/. A script that
# needs more packages names them in SKYSHIFT_EXTRA_PACKAGES before sourcing this. SKYSHIFT_JOBS
# limits the parallel build jobs (default: every core).
set -euo pipefail

SKYSHIFT_PACKAGES=(
  build-essential cmake ninja-build pkg-config mold
  nlohmann-json3-dev libsqlite3-dev libspdlog-dev libcli11-dev libglm-dev
  libbullet-dev librecast-dev libcurl4-openssl-dev libstb-dev
  libgtest-dev libgmock-dev libcpp-httplib-dev
  clang libclang-rt-14-dev libbenchmark-dev
  libsdl2-dev libgl-dev libepoxy-dev libgl1-mesa-dri libimgui-dev fonts-dejavu-core libtinygltf-dev
  libopenal-dev libsndfile1-dev xvfb xauth sox
  desktop-file-utils appstream man-db
  ${SKYSHIFT_EXTRA_PACKAGES[@]+"${SKYSHIFT_EXTRA_PACKAGES[@]}"}
)

skyshift_install_packages() {
  local missing=()
  for package in "${SKYSHIFT_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
}

skyshift_build() {
  local root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  # An existing build folder keeps the generator it was made with.
  local generator=(-G Ninja)
  [ -f "$root/build/CMakeCache.txt" ] && generator=()
  # Rebuilds are quick when ccache is there.
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # CI builds its tree once from nothing and debugs nothing in it: there the game's libraries
  # compile in batches (cmake/UnityBuild.cmake) and with line tables only (file and line in a
  # backtrace; the code is the same as with -g). A tree that is rebuilt after each change is
  # quicker file by file, and keeps full debug information.
  local ci=()
  [ "${CI:-}" = true ] && ci=(-DSKYSHIFT_UNITY_BUILD=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
  cmake -S "$root" -B "$root/build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "${ci[@]}" >/dev/null
  cmake --build "$root/build" --parallel "${SKYSHIFT_JOBS:-$(nproc)}"
}

skyshift_install_packages
skyshift_build
