# Sourced by ./play and ./test: installs the Debian packages a step needs, once.
# shellcheck shell=bash

RUNTIME_PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev libvorbis-dev libpng-dev zlib1g-dev libcurl4-openssl-dev nlohmann-json3-dev rapidjson-dev libcli11-dev
  libboost-dev libssl-dev libpq-dev
  fonts-noto-cjk fonts-dejavu-core
)
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  openssl curl python3 python3-pil xvfb xauth
  wrk libcpp-httplib-dev
  postgresql
)

ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs_count() {
  nproc 2>/dev/null || echo 2
}
