# Shared by scripts/run and scripts/test: the Debian packages the build needs, installed when missing.
NURSERY_PACKAGES="g++ cmake make ninja-build lld pkg-config qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libpq-dev libsqlite3-dev \
libxlsxwriter-dev libsodium-dev libbenchmark-dev fonts-liberation fonts-urw-base35 cups-client"

ensure_packages() {
  local missing=() p
  # one dpkg-query for them all: a start on a current build waits for nothing else
  local installed
  installed=$(dpkg-query -W -f='${Package} ${Status}\n' $NURSERY_PACKAGES "$@" 2>/dev/null | awk '$NF == "installed" {print $1}' || true)
  for p in $NURSERY_PACKAGES "$@"; do
    grep -qxF "$p" <<<"$installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}

# True when DIR is a configured Ninja tree: ninja then re-runs cmake itself when the CMake files change.
ninja_tree() {
  [ -f "$1/build.ninja" ] && grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$1/CMakeCache.txt" 2>/dev/null
}

build_tree() { # build_tree DIR BUILD_TYPE [CMAKE_ARGS...]
  local dir=$1 type=$2
  shift 2
  # Ninja schedules the many small steps with less overhead than make. A tree made
  # earlier with another generator is configured afresh, as cmake refuses to switch.
  if [ -f "$dir/CMakeCache.txt" ] && ! ninja_tree "$dir"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}
