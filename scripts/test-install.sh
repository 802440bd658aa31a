#!/usr/bin/env bash
# Builds the game the way a packager does (Release, no tests, benchmarks or server) in ./build-install
# (or $ZENTAVO_INSTALL_BUILD_DIR), installs it into a temporary prefix, checks the menu entry and the
# AppStream data, makes the Debian package and plays level 1 to a win with the unpacked package alone:
# the source and build trees are hidden under empty folders in a mount namespace of its own. Without
# the installed assets the same game must refuse to start, saying why.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$PWD"
build_dir="$(realpath -m "${ZENTAVO_INSTALL_BUILD_DIR:-build-install}")"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DZENTAVO_WERROR=ON \
  -DZENTAVO_BUILD_TESTS=OFF -DZENTAVO_BUILD_BENCH=OFF -DZENTAVO_BUILD_SERVER=OFF -DCMAKE_UNITY_BUILD=ON "$@" >/dev/null
cmake --build "$build_dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "test-install: $*" >&2
  exit 1
}

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
share="$work/prefix/share"
for file in bin/zentavo bin/zentavo-solve bin/zentavo-levels share/zentavo/assets/Texts/Map.json \
  share/zentavo/generated-assets/Music share/icons/hicolor/256x256/apps/org.zentavo.Zentavo.png \
  share/icons/hicolor/scalable/apps/org.zentavo.Zentavo.svg share/man/man6/zentavo.6 \
  share/man/man1/zentavo-solve.1 share/man/man1/zentavo-levels.1 share/doc/zentavo/LICENSE \
  share/doc/zentavo/THIRD-PARTY-NOTICES.md; do
  [ -e "$work/prefix/$file" ] || fail "the installation has no $file"
done
desktop-file-validate "$share/applications/org.zentavo.Zentavo.desktop"
appstreamcli validate --no-net "$share/metainfo/org.zentavo.Zentavo.metainfo.xml"
if command -v man >/dev/null; then
  for page in "$share"/man/man*/*; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null | { ! grep .; } || fail "$page has mistakes"
  done
else
  echo "test-install: the manual pages are not checked: there is no man (man-db)"
fi

(cd "$build_dir" && cpack -G DEB -B "$work/deb" >/dev/null)
deb="$(ls "$work"/deb/zentavo_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "test-install: $(basename "$deb") depends on: $depends"
for library in libsdl2-2.0-0 libsdl2-ttf libsdl2-mixer libsdl2-image librsvg2 libcurl libsqlite3 libfontconfig libunibreak; do
  [[ "$depends" == *"$library"* ]] || fail "the package does not depend on $library"
done
dpkg-deb -x "$deb" "$work/root"
cp scripts/examples/win-level-1.script "$work/"

# Runs the unpacked game from / with the source and the build trees out of sight. A user other than
# root gets a mount namespace of their own as root of a user namespace.
namespace=(unshare --mount)
if [ "$(id -u)" -ne 0 ]; then namespace+=(--map-root-user); fi
unpacked() {
  "${namespace[@]}" bash -c 'mount -t tmpfs none "$1" && { [[ "$2" == "$1"/* ]] || mount -t tmpfs none "$2"; } &&
    shift 2 && cd / && exec "$@"' unpacked "$source_dir" "$build_dir" "$@"
}
unpacked "$work/root/usr/bin/zentavo" --version
unpacked "$work/root/usr/bin/zentavo" --script "$work/win-level-1.script" --data-dir "$work/data/" >"$work/won.log" ||
  { cat "$work/won.log"; fail "the unpacked game did not win level 1"; }
tail -n 1 "$work/won.log"

rm -rf "$work/root/usr/share/zentavo/assets"
status=0
unpacked "$work/root/usr/bin/zentavo" --script "$work/win-level-1.script" --data-dir "$work/data2/" \
  >"$work/missing.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "without its assets the game exits with 0"
grep -q "assets are missing" "$work/missing.log" || { cat "$work/missing.log"; fail "without its assets the game does not say so"; }
echo "test-install: without its assets: $(head -n 1 "$work/missing.log") (exit $status)"
echo "test-install: passed"
