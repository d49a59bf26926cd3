#!/usr/bin/env bash
# Installs the Debian packages the build, the course generator and the tests need; with
# --fuzz also clang and its libFuzzer runtime (tools/fuzz.sh).
# Idempotent: packages already present are skipped by apt-get.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfribidi-dev libharfbuzz-dev libfreetype-dev libepoxy-dev libegl-dev libgles-dev
  libegl-mesa0 libgl1-mesa-dri mesa-utils
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  librlottie-dev libcurl4-openssl-dev libsqlite3-dev libzip-dev libpugixml-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-cairo python3-pil python3-numpy librsvg2-bin espeak-ng sox libsox-fmt-mp3 ffmpeg zip unzip openssl
  fonts-comic-neue fonts-noto-core fonts-noto-color-emoji fonts-liberation2 fonts-lobster fonts-comfortaa
)
if [ "${1:-}" = "--fuzz" ]; then PKGS+=(clang libclang-rt-14-dev); fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
