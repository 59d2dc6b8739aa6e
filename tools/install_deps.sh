#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: tools/install_deps.sh [runtime|test|bench|fuzz|all]   (all is the default)
#        tools/install_deps.sh web [BUILD_FOLDER]   the browser build's tools, and the sources of
#                                                 Bullet, utf8proc, HarfBuzz and FriBidi unpacked
#                                                 into BUILD_FOLDER (build-web by default)
set -euo pipefail

# Fonts: DejaVu is the interface's own; the others draw names in scripts it lacks (CJK, Korean,
# Indic, Thai, ...), and are read only when such a name appears.
build_pkgs=(cmake ninja-build g++ pkg-config libbullet-dev libsdl2-dev nlohmann-json3-dev
            libsdl2-ttf-dev libfontconfig-dev libpng-dev libutf8proc-dev libharfbuzz-dev libfribidi-dev
            fonts-dejavu-core fonts-droid-fallback
            fonts-nanum fonts-freefont-ttf libgl-dev libgles-dev libgl1-mesa-dri libegl-mesa0)
test_pkgs=(libgtest-dev libgmock-dev)
bench_pkgs=(libbenchmark-dev)
# The browser build: the compiler, headless Chromium for its smoke test, stb_truetype for text,
# node to run the test programs; header-only libraries and fonts come from the packages above.
# googletest brings the test framework's sources, built with the web compiler.
# brotli writes the compressed copies the page is served as.
web_pkgs=(emscripten chromium libstb-dev nodejs node-acorn python3 brotli nlohmann-json3-dev
          libgl-dev googletest fonts-dejavu-core fonts-droid-fallback fonts-nanum fonts-freefont-ttf)
# The fuzz targets: libFuzzer comes with clang's runtime libraries; llvm gives llvm-symbolizer, so
# that a finding's stack names functions and lines.
fuzz_pkgs=(clang libclang-rt-dev llvm)

case "${1:-all}" in
  runtime) wanted=("${build_pkgs[@]}") ;;
  test) wanted=("${build_pkgs[@]}" "${test_pkgs[@]}" "${fuzz_pkgs[@]}") ;;
  bench) wanted=("${build_pkgs[@]}" "${bench_pkgs[@]}") ;;
  fuzz) wanted=("${build_pkgs[@]}" "${fuzz_pkgs[@]}") ;;
  all) wanted=("${build_pkgs[@]}" "${test_pkgs[@]}" "${bench_pkgs[@]}" "${fuzz_pkgs[@]}") ;;
  web) wanted=("${web_pkgs[@]}") ;;
  *) echo "usage: $0 [runtime|test|bench|fuzz|all|web [BUILD_FOLDER]]" >&2; exit 2 ;;
esac

as_root() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo "$@"
  else
    return 1
  fi
}

# Bullet, utf8proc, HarfBuzz and FriBidi for the browser are compiled from the same Debian
# release's source packages (the same versions as their -dev packages on the desktop), asked for through an apt configuration
# of our own inside the build folder, so the machine's apt sources are left as they are. Only the
# mirror is taken from them.
# Usage: fetch_source BUILD_FOLDER PACKAGE FILE_THAT_SHOWS_IT_IS_THERE
fetch_source() {
  local build package=$2 marker=$3
  build=$(realpath -m "$1")
  local dest=$build/$package
  [[ -f $dest/$marker ]] && return 0
  local apt_dir=$build/$package-apt
  local mirror suite
  mirror=$(grep -h '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -1 |
           awk '{print $2}')
  [[ -n "$mirror" ]] || mirror=$(grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | grep -v security |
                                 head -1 | awk '{print $2}')
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  if [[ -z "$mirror" ]]; then
    echo "error: no Debian mirror found in /etc/apt to fetch $package's source from" >&2
    exit 1
  fi
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/download"
  : > "$apt_dir/sources.list"
  cat > "$apt_dir/sources.list.d/$package-src.sources" <<SOURCES
Types: deb-src
URIs: $mirror
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  local apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
                     -o "Dir::State::Lists=$apt_dir/lists" -o Debug::NoLocking=1
                     -o APT::Sandbox::User=root)
  echo "Fetching $package's source package into $apt_dir"
  apt-get "${apt_options[@]}" -qq update
  (cd "$apt_dir/download" && apt-get "${apt_options[@]}" -qq source --download-only "$package")
  local tarball
  tarball=$(ls "$apt_dir"/download/"$package"_*.orig.tar.* | head -1)
  rm -rf "$dest.tmp" && mkdir -p "$dest.tmp"
  tar -xf "$tarball" -C "$dest.tmp" --strip-components=1
  rm -rf "$dest" && mv "$dest.tmp" "$dest"
}

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing missing packages: ${missing[*]}"
  if ! as_root true; then
    echo "error: these Debian packages are missing and cannot be installed without root or sudo:" >&2
    echo "  ${missing[*]}" >&2
    echo "install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [[ "${1:-all}" == web ]]; then
  fetch_source "${2:-build-web}" bullet src/btBulletDynamicsAll.cpp
  fetch_source "${2:-build-web}" utf8proc utf8proc.c
  fetch_source "${2:-build-web}" harfbuzz src/harfbuzz.cc
  fetch_source "${2:-build-web}" fribidi lib/fribidi.c
fi
exit 0
