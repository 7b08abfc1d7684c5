#!/usr/bin/env bash
# The game as a user gets it. `tree`: installed into a temporary folder, its launcher entry and
# AppStream data validated, then moved to another prefix and run headless from a third folder,
# where it must reach the menu with all its content, and in a window, where it must open sound
# through its own audio plugin (and play on silent without it). `package`: the .deb made by CPack
# carries the same files (the program in /usr/games, where it still finds its content and its
# plugin), lintian finds no error in it, its version is the metainfo's newest release, and it
# depends on the libraries the program and the plugin link and on its fonts. Both: the manual
# page renders without a warning.
#   installed.sh tree|package BUILD_DIR
set -euo pipefail
what=$1
build=$2
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Lists what a staged /usr holds, the program in $2; fails on anything missing. Sets $id, the
# application id, and $plugin, the audio plugin's path.
check_layout() {
  local usr=$1 programs=$2
  local entries=("$usr"/share/applications/*.desktop)
  [ ${#entries[@]} -eq 1 ] && [ -f "${entries[0]}" ] || fail "expected one desktop entry, found: ${entries[*]}"
  id=$(basename "${entries[0]}" .desktop)
  [ -x "$usr/$programs/staccato" ] || fail "no $programs/staccato"
  [ -f "$usr/share/staccato/gameLogo.png" ] || fail "no content in share/staccato"
  plugin=$(find "$usr/lib" -path '*/staccato/libstaccato-audio.so' 2>/dev/null)
  [ -n "$plugin" ] && [ "$(wc -l <<<"$plugin")" -eq 1 ] || fail "expected one staccato/libstaccato-audio.so in lib/, found: $plugin"
  # SDL_mixer and the libraries it brings load with the plugin, never at the program's start.
  ! LD_TRACE_LOADED_OBJECTS=1 "$usr/$programs/staccato" | grep SDL2_mixer || fail "the program itself loads SDL_mixer"
  [ -f "$usr/share/metainfo/$id.metainfo.xml" ] || fail "no metainfo for $id"
  grep -qx "Icon=$id" "${entries[0]}" || fail "the desktop entry's icon is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo does not launch $id.desktop"
  local size
  for size in 16 24 32 48 64 128 256 512; do
    [ -f "$usr/share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "no ${size}x$size icon"
  done
  [ -f "$usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
  [ -f "$usr/share/doc/staccato/copyright" ] || fail "no copyright file"
  [ -f "$usr/share/man/man6/staccato.6.gz" ] || fail "no manual page"
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$usr/share/man/man6/staccato.6.gz" \
    2>"$here/man.log" >/dev/null || fail "man: $(cat "$here/man.log")"
  [ ! -s "$here/man.log" ] || fail "the manual page renders with warnings: $(cat "$here/man.log")"
  [ "$("$usr/$programs/staccato" --version)" = "staccato $version" ] || fail "--version is not 'staccato $version'"
}

# Runs the program headless from an empty folder to the menu's title page and through the start
# button; its output and log go to $here/run.out and $here/run.err.
run_to_the_menu() {
  local program=$1
  mkdir -p "$here/elsewhere" "$here/data"
  (cd "$here/elsewhere" &&
   printf 'tick 80\ndump\ntap 320 431\ntick 25\ndump\nquit\n' |
     "$program" --headless --seed 1 --data "$here/data" >"$here/run.out" 2>"$here/run.err") ||
    fail "the program exited with $?: $(tail -5 "$here/run.err")"
}

# Runs the program in a window on SDL's dummy video and audio drivers, from an empty folder, to
# its first frame, then ends it as a desktop's logout does (SIGTERM); its log goes to
# $here/window.err. The sound opens while the first scene is built: the log has said how by the
# time the program has ended. Under the sanitizers no leak check: SDL keeps what it made for
# the audio worker's thread (its error text) for the life of the process, and our own code is
# leak-checked by the headless tests.
run_in_a_window() {
  local program=$1 pid waited=0
  mkdir -p "$here/elsewhere" "$here/data"
  (cd "$here/elsewhere" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy STACCATO_LOG=1 ASAN_OPTIONS=detect_leaks=0 \
     exec "$program" --data "$here/data" >/dev/null 2>"$here/window.err") &
  pid=$!
  until grep -q "first frame shown" "$here/window.err" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || fail "the window ended before its first frame: $(tail -5 "$here/window.err")"
    if ((waited++ > 300)); then
      kill -KILL "$pid"
      fail "no first frame in the window within 30 s"
    fi
    sleep 0.1
  done
  kill -TERM "$pid"
  wait "$pid" || fail "the window exited with $? on SIGTERM: $(tail -5 "$here/window.err")"
}

# The window's sound came through `$1`, the installed plugin, and nothing said it was off.
check_sound_through() {
  grep -qF "sound through the audio plugin $1" "$here/window.err" ||
    fail "the window did not open sound through $1: $(grep -i sound "$here/window.err")"
  ! grep -q "sound is off" "$here/window.err" || fail "$(grep "sound is off" "$here/window.err")"
}

# The project's version, as CMake has it.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

case $what in
tree)
  DESTDIR="$here/stage" cmake --install "$build" --prefix /usr >/dev/null
  check_layout "$here/stage/usr" bin
  desktop-file-validate "$here/stage/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
  # Any warning or error fails. Not --strict: Debian 12's appstream (0.16) takes <developer>,
  # which AppStream 1.0 asks for, as an unknown tag and says so as an info.
  appstreamcli validate --no-net --pedantic "$here/stage/usr/share/metainfo/$id.metainfo.xml" >"$here/metainfo.log" ||
    fail "appstreamcli validate: $(cat "$here/metainfo.log")"
  # the tree as a whole: the metadata's launchable names a desktop entry that is there
  appstreamcli validate-tree --no-net --pedantic "$here/stage/usr" >"$here/tree.log" ||
    fail "appstreamcli validate-tree: $(cat "$here/tree.log")"

  mkdir -p "$here/moved"
  mv "$here/stage/usr" "$here/moved/prefix"
  run_to_the_menu "$here/moved/prefix/bin/staccato"
  ! grep -i "content file" "$here/run.err" || fail "the moved tree misses content"
  grep -q '"image":"gameLogo.png"' "$here/run.out" || fail "no title page"
  grep -q '"image":"flappyBg3.png"' "$here/run.out" || fail "no mode grid"
  plugin=$here/moved/prefix/${plugin#"$here/stage/usr/"}
  run_in_a_window "$here/moved/prefix/bin/staccato"
  check_sound_through "$(realpath "$plugin")"

  # Without its plugin the game says so once and plays on, silent.
  rm "$plugin"
  run_in_a_window "$here/moved/prefix/bin/staccato"
  [ "$(grep -c "sound is off: cannot load the audio plugin" "$here/window.err")" -eq 1 ] ||
    fail "a missing plugin went unsaid: $(grep -i sound "$here/window.err")"

  # The same program with its content gone says so: the check above can fail.
  rm -r "$here/moved/prefix/share/staccato"
  run_to_the_menu "$here/moved/prefix/bin/staccato"
  grep -q "missing content file: gameLogo.png" "$here/run.err" || fail "a missing content folder went unnoticed"
  ;;
package)
  cpack --config "$build/CPackConfig.cmake" -B "$here/package" >"$here/cpack.log" ||
    fail "cpack: $(tail -5 "$here/cpack.log")"
  debs=("$here"/package/staccato_*.deb)
  [ -f "${debs[0]}" ] || fail "no staccato_*.deb"
  dpkg-deb -x "${debs[0]}" "$here/unpacked"
  check_layout "$here/unpacked/usr" games
  [ ! -e "$here/unpacked/usr/bin" ] || fail "the .deb has a /usr/bin: $(ls "$here/unpacked/usr/bin")"
  [ -f "$here/unpacked/usr/share/doc/staccato/changelog.Debian.gz" ] || fail "no changelog.Debian.gz"
  # /usr/games/../share/staccato is the content folder
  run_to_the_menu "$here/unpacked/usr/games/staccato"
  ! grep -i "content file" "$here/run.err" || fail "the program in /usr/games misses its content"
  run_in_a_window "$here/unpacked/usr/games/staccato"
  check_sound_through "$(realpath "$plugin")"
  # Errors fail; the warnings that stay are explained where the package is made (data/install.cmake).
  lintian --fail-on error "${debs[0]}" >"$here/lintian.log" 2>&1 || fail "lintian: $(grep -v '^N:' "$here/lintian.log")"
  packaged=$(dpkg-deb -f "${debs[0]}" Version)
  [ "${packaged%-*}" = "$version" ] || fail "the .deb's version $packaged is not the project's $version"
  changelog=$(zcat "$here/unpacked/usr/share/doc/staccato/changelog.Debian.gz" | head -n 1)
  [[ $changelog == "staccato ($packaged) "* ]] || fail "the Debian changelog's newest entry is not $packaged: $changelog"
  newest=$(grep -o -m1 '<release version="[^"]*"' "$here/unpacked/usr/share/metainfo/$id.metainfo.xml")
  [ "$newest" = "<release version=\"$version\"" ] || fail "the newest release in the metainfo is not $version: $newest"
  # Every library the program and its audio plugin link is depended on by the package, as
  # dpkg-shlibdeps finds it; beyond those, only the fonts that fontconfig is asked for at run time.
  depends=$(dpkg-deb -f "${debs[0]}" Depends)
  named=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/ //g' | grep -v '^$' | sort -u)
  linked=$(objdump -p "$here/unpacked/usr/games/staccato" | awk '$1 == "NEEDED" {print $2}')
  [ -n "$linked" ] || fail "no linked libraries read off the program"
  for_sound=$(objdump -p "$plugin" | awk '$1 == "NEEDED" {print $2}')
  grep -q '^libSDL2_mixer' <<<"$for_sound" || fail "the audio plugin does not link SDL_mixer: $for_sound"
  linked=$(sort -u <<<"$linked"$'\n'"$for_sound")
  multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
  from_libraries=()
  for soname in $linked; do
    owner=$(dpkg-query -S "*/$multiarch/$soname" 2>/dev/null | head -1 | cut -d: -f1)
    [ -n "$owner" ] || fail "no package holds $soname"
    grep -qx "$owner" <<<"$named" || fail "Depends lacks $owner (for $soname): $depends"
    from_libraries+=("$owner")
  done
  for package in $named; do
    case $package in
      fonts-*) ;;
      *) printf '%s\n' "${from_libraries[@]}" | grep -qx "$package" ||
           fail "Depends names $package, which no linked library comes from: $depends" ;;
    esac
  done
  for font in fonts-liberation2 fonts-wqy-microhei; do
    grep -qx "$font" <<<"$named" || fail "Depends lacks $font: $depends"
  done
  ;;
*)
  fail "usage: installed.sh tree|package BUILD_DIR"
  ;;
esac
echo "installed $what: fine"
