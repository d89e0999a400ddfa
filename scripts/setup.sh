#!/usr/bin/env bash
# Shared by scripts/run and scripts/test: install what is missing, then
# configure and build in build/. Sourced, not run.
set -euo pipefail

VELKORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VELKORA_BUILD="${VELKORA_BUILD:-$VELKORA_ROOT/build}"

# Debian packages the program, its tests and its benchmarks need.
VELKORA_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-translations-l10n qt6-image-formats-plugins qt6-charts-dev libqt6opengl6-dev
  libsqlite3-dev zlib1g-dev libminizip-dev libxlsxwriter-dev libfreexl-dev libcurl4-openssl-dev libssl-dev ca-certificates
  # The workbook reader parses parts that are not UTF-8 with expat.
  libexpat1-dev
  # The mail password goes to the desktop's keyring (Secret Service) through QtKeychain.
  qtkeychain-qt6-dev
  # Large PNG and TIFF pictures are decoded row by row into a smaller picture.
  libpng-dev libtiff-dev
  # A document's lines break where LibreOffice breaks them: ICU's line breaking.
  libicu-dev
  # An old Word document's compound-file structure is checked before a converter reads it.
  libgsf-1-dev
  # The helpers' seccomp filter lets through only the calls decoding makes.
  libseccomp-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  # The documents name Times New Roman, Arial, Calibri and Cambria: these
  # fonts have their metrics, so documents lay out as in Word and Excel.
  fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea
)
# Only the tests need these.
VELKORA_TEST_PACKAGES=(
  # The document conformance tests; python3-uno asks LibreOffice itself how
  # it lays text out (tests/paper/lo_layout.py).
  libreoffice-writer-nogui libreoffice-calc-nogui poppler-utils python3-uno
  # A phone's photos (a CMYK JPEG, an EXIF orientation) are written for the tests with libjpeg.
  libjpeg-dev
  # A fuzz driver is built with clang and run (scripts/fuzz); libFuzzer's
  # runtime is a package of its own, which clang only recommends.
  clang libclang-rt-dev)

velkora_install() {
  local wanted=("$@") missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

velkora_build() {
  cmake -S "$VELKORA_ROOT" -B "$VELKORA_BUILD" -G Ninja "$@"
  cmake --build "$VELKORA_BUILD" --parallel "$(nproc)"
}
