#!/usr/bin/env bash
# The install: `cmake --install` with a prefix and DESTDIR puts exactly the
# expected files in place (the program, the game folder's read-only content,
# the menu entry, the icons, the metainfo; never a settings file a game
# started from the build folder may have written), and the desktop's own
# validators accept the menu entry and the metainfo.
set -euo pipefail
: "${KUSO_BINARY_DIR:?run through ctest}" "${KUSO_SOURCE_DIR:?}" "${KUSO_APP_ID:?}" "${KUSO_VERSION:?}"

tmp=$(mktemp -d /tmp/kusochki-install-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$tmp/root" cmake --install "$KUSO_BINARY_DIR" --prefix /opt/kusochki >"$tmp/install.log" ||
  { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }
prefix="$tmp/root/opt/kusochki"

# The file list, with the application id written as ID.
(cd "$prefix" && find . \( -type f -o -type l \) | sed "s|^\./||; s|$KUSO_APP_ID|ID|g" | LC_ALL=C sort) >"$tmp/files"
if ! diff -u "$KUSO_SOURCE_DIR/tests/install/files.txt" "$tmp/files"; then
  fail "the installed files differ from tests/install/files.txt (above: - expected, + installed)"
fi
[ -x "$prefix/bin/kusochki" ] || fail "bin/kusochki is not executable"

# The icons have the size their folder names.
for size in 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$KUSO_APP_ID.png"
  got=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8]==b"\x89PNG\r\n\x1a\n" else "not a PNG")' "$png")
  [ "$got" = "${size}x${size}" ] || fail "$png is $got"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$KUSO_APP_ID.svg" || fail "the scalable icon is no SVG"

# The program answers --help and --version at once, without a display, and
# an unknown option is an error.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/kusochki" --version) || fail "--version failed"
[ "$out" = "kusochki $KUSO_VERSION" ] || fail "--version printed '$out'"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/kusochki" --help) || fail "--help failed"
grep -q '^Usage: kusochki' <<<"$out" || fail "--help printed no usage: $out"
status=0
env -u DISPLAY "$prefix/bin/kusochki" --no-such-option >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "an unknown option ended with status $status"

desktop="$prefix/share/applications/$KUSO_APP_ID.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
grep -qx 'Exec=kusochki %F' "$desktop" || fail "the menu entry does not start kusochki with the files"
grep -qx 'Categories=Game;LogicGame;' "$desktop" || fail "the menu entry is not in Game;LogicGame;"
for mime in image/jpeg image/png image/webp image/bmp; do
  grep -q "^MimeType=.*$mime;" "$desktop" || fail "the menu entry does not open $mime"
done
grep -q '^Name\[ru\]=' "$desktop" && grep -q '^Comment\[ru\]=' "$desktop" || fail "no Russian name or comment"

metainfo="$prefix/share/metainfo/$KUSO_APP_ID.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli rejects $metainfo"
grep -q "<release version=\"$KUSO_VERSION\"" "$metainfo" || fail "the metainfo's release is not $KUSO_VERSION"
# The whole tree: the metainfo's launchable, its desktop entry and icon.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli rejects the install tree"
echo "ok"
