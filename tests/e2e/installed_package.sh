#!/usr/bin/env bash
# The Debian package: cpack makes it with the libraries' packages as its
# dependencies; unpacked into a scratch root made read-only, the installed
# game started from elsewhere finds its data, shows the menu, starts a puzzle
# and ends cleanly, and nothing under the install changed or appeared. It runs
# as an unprivileged user when the machine allows (root ignores permissions:
# the before-and-after listing with checksums is what proves it for root).
source "$KUSO_E2E_LIB"
e2e_need_display "$@"
e2e_setup
: "${KUSO_BINARY_DIR:?run through ctest}"

# The package.
pkg="$E2E_TMP/pkg"
cpack -G DEB --config "$KUSO_BINARY_DIR/CPackConfig.cmake" -B "$pkg" >"$E2E_TMP/cpack.log" 2>&1 ||
  { tail -n 30 "$E2E_TMP/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$pkg"/*.deb)
[ "${#debs[@]}" = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libzip4 libpugixml1v5 libgl1 libc6; do
  grep -qE "(^|, )$lib( |,|$)" <<<"$depends" || fail "the package does not depend on $lib"
done

# Unpacked into a scratch root; the frames list of this copy gets small
# puzzles, so that frames stay quick under the sanitizers.
root="$E2E_TMP/root"
dpkg -x "$deb" "$root"
game="$root/usr/share/kusochki"
[ -x "$root/usr/bin/kusochki" ] && [ -d "$game/DATA" ] || fail "no bin/kusochki or share/kusochki/DATA in the package"
awk '/amount="/ { sub(/amount="[0-9]*"/, "amount=\"12\"") } { print }' "$game/pzls.xml" >"$E2E_TMP/pzls.xml"
cp "$E2E_TMP/pzls.xml" "$game/pzls.xml"
chmod -R a-w "$root"
listing() {
  (cd "$root" && find . -printf '%p %y %m %s %T@\n' | LC_ALL=C sort && find . -type f -exec md5sum {} + | LC_ALL=C sort)
}
listing >"$E2E_TMP/before"

# An unprivileged user when there is one to become; its home and the X
# server's key must be its own.
as_user=()
if [ "$(id -u)" = 0 ] && setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$E2E_TMP"
  if [ -n "${XAUTHORITY:-}" ] && [ -f "$XAUTHORITY" ]; then
    cp "$XAUTHORITY" "$E2E_TMP/Xauthority"
    export XAUTHORITY="$E2E_TMP/Xauthority"
  fi
  chown -R 65534:65534 "$HOME" ${XAUTHORITY:+"$XAUTHORITY"}
  # The sanitizers' suppressions, readable by that user.
  cp "$KUSO_SOURCE_DIR/tests/lsan.supp" "$E2E_TMP/lsan.supp"
  chmod 644 "$E2E_TMP/lsan.supp"
  export LSAN_OPTIONS="suppressions=$E2E_TMP/lsan.supp:print_suppressions=0"
  echo "running as $("${as_user[@]}" id -un 2>/dev/null || echo 65534)"
fi

# Started from another folder by its path, as a menu entry or PATH would.
(cd / && exec "${as_user[@]}" "$root/usr/bin/kusochki" >"$GAME_LOG" 2>&1) &
GAME_PID=$!
wid=$(e2e_wait_window 30)
e2e_wait_log "^@init-complete$" 90
e2e_wait_log "^@settings-saved " 60
sleep 1
xdotool mousemove 960 400
sleep 0.3
e2e_screenshot "$E2E_TMP/menu.png"
[ "$(e2e_colours "$E2E_TMP/menu.png")" -gt 200 ] || fail "the menu has hardly any colours"
e2e_key Return
e2e_wait_log "^@puzzle-cut " 60
e2e_wait_log "^@help-shown$" 60
e2e_close_window "$wid"
for _ in $(seq 1 50); do
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.2
done
# A close during a puzzle may ask first; a second close ends the game.
kill -0 "$GAME_PID" 2>/dev/null && e2e_close_window "$wid"
e2e_wait_exit 30
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS"

listing >"$E2E_TMP/after"
diff -u "$E2E_TMP/before" "$E2E_TMP/after" >&2 || fail "the game changed its install (above)"
for f in game.xml resource.xml config.xml; do
  [ -f "$CONFIG_DIR/$f" ] || fail "no $f in the settings folder"
done
[ -d "$PROFILE_DIR/Игрок" ] || fail "no player folder in the documents folder"
grep -q "^@not-saved " "$GAME_LOG" && fail "a file was not saved: $(grep '^@not-saved ' "$GAME_LOG" | head -n 1)"
echo "ok"
