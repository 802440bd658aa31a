#!/usr/bin/env bash
# Installs the Debian packages that Zentavo needs, grouped by what they are for:
#   --play      build and run the desktop game with its local server (what scripts/play.sh needs)
#   --build     build everything native: the game, the tools and zentavo-server
#   --test      the native tests, the sanitizer and fuzz build and the format checks (and --build)
#   --web       the browser version's build: Emscripten, its fonts and icons, Node.js
#   --web-test  the browser tests and the JavaScript checks (Chromium, Firefox ESR, npm)
#   --all       all of them, what scripts/test.sh needs (the default)
# Several may be given. Only missing packages are asked for: with everything present apt-get does not
# run at all. Then the versions that the build and the tests rely on are checked, and one that is too
# old is named with the version needed.
#
# Written for Debian 12; the names are Ubuntu 24.04's too except (not tried there): `chromium` is a
# stand-in for the snap on Ubuntu, `libclang-rt-14-dev` is `libclang-rt-18-dev` beside Ubuntu's
# default clang 18, `nginx-light` may be only `nginx` there, and `firefox-esr` is not Ubuntu's (its
# `firefox` is a snap; the browser tests take /usr/bin/firefox when there is no firefox-esr).
# On a machine with systemd, installing `postgresql` starts its service; the tests do not use it (each
# starts a cluster of its own), so `systemctl disable --now postgresql` may stop it again.
set -euo pipefail

run_packages=(fonts-noto-cjk)
build_packages=(
  build-essential cmake ninja-build pkg-config git python3
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libcpp-httplib-dev libboost-dev
  libpqxx-dev  # the server's PostgreSQL client
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev librsvg2-dev libunibreak-dev libfontconfig-dev
  librsvg2-bin  # rsvg-convert draws the menu's icons of the installed game
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  postgresql  # the server's tests against a real database
  clang libclang-rt-14-dev clang-format  # the sanitizer build, libFuzzer, the format check
  xvfb xdotool xauth x11-apps  # the tests in a real window
  strace  # the kill harness holds the writes of the data to kill the game between them
  nginx-light openssl curl desktop-file-utils appstream systemd dpkg-dev file man-db  # the packaging and deployment checks
)
web_packages=(
  emscripten
  fonttools python3-brotli librsvg2-bin  # the web fonts and the icons
  opus-tools  # the sound clips as Ogg Opus
)
web_test_packages=(chromium firefox-esr)  # playwright-core and puppeteer-core come from npm: tests/web/package-lock.json

usage() {
  sed -n '2,8s/^# \{0,1\}//p' "$0" >&2
  exit 2
}

selected=()
for arg in "$@"; do
  case "$arg" in
    --play) selected+=(run build) ;;
    --build) selected+=(build) ;;
    --test) selected+=(build test) ;;
    --web) selected+=(web) ;;
    --web-test) selected+=(web-test) ;;
    --all) selected+=(run build test web web-test) ;;
    *) usage ;;
  esac
done
if [ ${#selected[@]} = 0 ]; then selected=(run build test web web-test); fi
want() { [[ " ${selected[*]} " == *" $1 "* ]]; }

packages=()
if want run; then packages+=("${run_packages[@]}"); fi
if want build; then packages+=("${build_packages[@]}"); fi
if want test; then packages+=("${test_packages[@]}"); fi
if want web; then packages+=("${web_packages[@]}"); fi
if want web-test; then packages+=("${web_test_packages[@]}"); fi
# Debian's npm conflicts with a Node.js installed from elsewhere, which brings its own npm, so Debian's
# Node.js and npm are asked for only when there is no npm.
if { want web || want web-test; } && ! command -v npm >/dev/null; then packages+=(nodejs npm); fi

os_id=""
os_like=""
if [ -r /etc/os-release ]; then
  os_id=$(. /etc/os-release && echo "${ID:-}")
  os_like=$(. /etc/os-release && echo "${ID_LIKE:-}")
fi
if [[ " $os_id $os_like " != *" debian "* && " $os_id $os_like " != *" ubuntu "* ]]; then
  reason="this is not Debian or Ubuntu (${os_id:-there is no /etc/os-release})"
elif ! command -v apt-get >/dev/null; then
  reason="apt-get is not there"
fi
if [ -n "${reason:-}" ]; then
  echo "install-deps: $reason, so nothing was installed." >&2
  echo "Install these packages (Debian's names; take your system's own for each) and run again:" >&2
  printf '  %s\n' "${packages[@]}" >&2
  exit 1
fi

missing=()
for package in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null)" != "ii " ]; then missing+=("$package"); fi
done
if [ ${#missing[@]} != 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The versions relied on: C++20 with coroutines (GCC 12, clang 14), CMake 3.25 (CMakeLists.txt),
# Node.js 18 (playwright-core 1.61, `node --test --test-concurrency`), Debian 12's Emscripten 3.1.6, and
# a Chromium at least as new as the one that playwright-core 1.61 was made for.
too_old=()
check_version() { # NAME HAVE NEED
  if [ -z "$2" ]; then
    too_old+=("$1: not found, needs $3 or newer")
  elif [ "$(printf '%s\n%s\n' "$3" "$2" | sort -V | head -n 1)" != "$3" ]; then
    too_old+=("$1 $2 is too old, needs $3 or newer")
  fi
}
first_version() { grep -oE '[0-9]+(\.[0-9]+)+' | head -n 1; }
if want build; then
  check_version cmake "$(cmake --version 2>/dev/null | first_version)" 3.25
  check_version g++ "$(g++ -dumpfullversion 2>/dev/null)" 12
fi
if want test; then
  check_version clang++ "$(clang++ --version 2>/dev/null | first_version)" 14
fi
if want web; then
  check_version emcc "$(emcc --version 2>/dev/null | first_version)" 3.1.6
fi
if want web || want web-test; then
  check_version node "$(node --version 2>/dev/null | first_version)" 18.19
fi
if want web-test; then
  check_version chromium "$(chromium --version 2>/dev/null | first_version)" 149
fi
if [ ${#too_old[@]} != 0 ]; then
  printf 'install-deps: %s\n' "${too_old[@]}" >&2
  exit 1
fi
