#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: tools/install_deps.sh [runtime|test|bench|fuzz|all]   (all is the default)
set -euo pipefail

# Fonts: DejaVu is the interface's own; the others draw names in scripts it lacks (CJK, Korean,
# Indic, Thai, ...), and are read only when such a name appears.
build_pkgs=(cmake ninja-build g++ pkg-config libbullet-dev libsdl2-dev nlohmann-json3-dev
            libglm-dev libsdl2-ttf-dev libpng-dev fonts-dejavu-core fonts-droid-fallback
            fonts-nanum fonts-freefont-ttf libgl-dev libgles-dev libgl1-mesa-dri libegl-mesa0)
test_pkgs=(libgtest-dev libgmock-dev)
bench_pkgs=(libbenchmark-dev)
# The fuzz targets: libFuzzer comes with clang's runtime libraries; llvm gives llvm-symbolizer, so
# that a finding's stack names functions and lines.
fuzz_pkgs=(clang libclang-rt-dev llvm)

case "${1:-all}" in
  runtime) wanted=("${build_pkgs[@]}") ;;
  test) wanted=("${build_pkgs[@]}" "${test_pkgs[@]}" "${fuzz_pkgs[@]}") ;;
  bench) wanted=("${build_pkgs[@]}" "${bench_pkgs[@]}") ;;
  fuzz) wanted=("${build_pkgs[@]}" "${fuzz_pkgs[@]}") ;;
  all) wanted=("${build_pkgs[@]}" "${test_pkgs[@]}" "${bench_pkgs[@]}" "${fuzz_pkgs[@]}") ;;
  *) echo "usage: $0 [runtime|test|bench|fuzz|all]" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  runner=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  runner=(sudo)
else
  echo "error: these Debian packages are missing and cannot be installed without root or sudo:" >&2
  echo "  ${missing[*]}" >&2
  echo "install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${runner[@]}" apt-get update -qq
"${runner[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
