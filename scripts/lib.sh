# Shared by the scripts: paths, Wine environment, and an Xvfb of our own.
# Source it; it sets ROOT (the checkout) and BUILD (the build root, $PARVEL_BUILD or build/).

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${PARVEL_BUILD:-$ROOT/build}
case "$BUILD" in /*) ;; *) BUILD=$ROOT/$BUILD ;; esac
WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
# 32-bit Windows programs run under the 32-bit Wine of a Debian root of our own (scripts/win32-root),
# its 32-bit Linux code under a static qemu-i386 that the kernel starts for it (binfmt_misc).
QEMU_I386=$BUILD/qemu-i386
ROOT32=$BUILD/root32
export WINEPREFIX=$BUILD/wineprefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
JOBS=${PARVEL_JOBS:-$(nproc)}

say() { printf '== %s\n' "$*" >&2; }
die() { printf 'error: %s\n' "$*" >&2; exit 1; }

# The Debian packages the build, the tests and the tools need.
PACKAGES="wine wine64 g++-mingw-w64-x86-64 g++-mingw-w64-i686 xvfb xauth x11-utils xdotool imagemagick
fonts-liberation2 fonts-wine nsis ghostscript googletest cmake ninja-build g++ icoutils ripgrep sqlite3 time zip
clang libclang-rt-14-dev g++-multilib qemu-user debootstrap"

missing_packages() {
  local p out=""
  for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || out+="$p "
  done
  printf '%s' "$out"
}

# configure_build NAME: configures $BUILD/NAME once (native, asan, native32, win64, win32,
# fuzz), again when it was configured before warnings became errors here.
# Build types: native and win64 RelWithDebInfo, asan Debug, win32 (the shipping target, run
# under 32-bit Wine) Release, so that every build type the tests run or ship compiles and the
# program is tested as it ships; native32 Release too, so that the 32-bit core is tested as it ships.
configure_build() {
  local name=$1 dir=$BUILD/$1 prefix=""
  # Each Windows build runs its programs in a prefix of its own: 64-bit, or 32-bit for i686.
  case $name in win64) prefix=$BUILD/wineprefix ;; win32) prefix=$BUILD/wineprefix32 ;; esac
  if [ -f "$dir/build.ninja" ] && grep -q '^PARVEL_WERROR:BOOL=ON$' "$dir/CMakeCache.txt" 2>/dev/null; then
    # A build configured before the prefix was named here is configured again.
    [ -z "$prefix" ] || grep -qx "PARVEL_WINEPREFIX:PATH=$prefix" "$dir/CMakeCache.txt" && return 0
  fi
  mkdir -p "$BUILD"
  local args=(-G Ninja -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARVEL_WERROR=ON)
  # Rebuilds of the same sources (other checkouts, a clean clone) come from the cache.
  if command -v ccache >/dev/null; then
    args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  case $name in
    native) ;;
    asan)   args+=(-DPARVEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
    # The portable core, its tests and the tool as 32-bit code, run under qemu-i386; its
    # answers on a large database are compared with those of the native tool.
    native32) args+=(-DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/i386-linux-toolchain.cmake" -DCMAKE_BUILD_TYPE=Release
                     -DPARVEL_NATIVE_PARVELDB="$BUILD/native/bin/parveldb") ;;
    win64)  args+=(-DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-toolchain.cmake" -DPARVEL_ARCH=x86_64
                   -DPARVEL_WINEPREFIX="$prefix") ;;
    # The i686 tools run only inside a 32-bit Wine session: the shipped data is made with the
    # native parveldb.
    win32)  args+=(-DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-toolchain.cmake" -DPARVEL_ARCH=i686 -DCMAKE_BUILD_TYPE=Release
                   -DPARVEL_HOST_PARVELDB="$BUILD/native/bin/parveldb" -DPARVEL_WINEPREFIX="$prefix") ;;
    # The libFuzzer harnesses of fuzz/ (scripts/fuzz): clang, both sanitizers.
    fuzz)   args+=(-DPARVEL_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
    *) die "unknown build '$name' (native, asan, native32, win64, win32, fuzz)" ;;
  esac
  say "configure $name"
  cmake "${args[@]}" >"$BUILD/configure-$name.log" 2>&1 || { cat "$BUILD/configure-$name.log" >&2; die "configure $name failed"; }
}

build() {
  local name=$1; shift
  configure_build "$name"
  say "build $name"
  cmake --build "$BUILD/$name" -j "$JOBS" "$@"
}

# Xvfb on a free display; the number comes back through -displayfd.
# xvfb_start WxHxD : sets DISPLAY and XVFB_PID. xvfb_stop ends only that server.
xvfb_start() {
  local screen=${1:-1024x768x24} fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  local i
  for i in $(seq 1 100); do
    [ -s "$fdfile" ] && break
    sleep 0.1
  done
  [ -s "$fdfile" ] || { rm -f "$fdfile"; die "Xvfb did not start"; }
  export DISPLAY=:$(head -n1 "$fdfile")
  rm -f "$fdfile"
}

xvfb_stop() {
  [ -n "${XVFB_PID:-}" ] || return 0
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=
}

# Ends the Wine server of our prefix (and with it every Wine process of that prefix).
wine_stop() {
  [ -d "$WINEPREFIX" ] && wine_server -k 2>/dev/null
  return 0
}

# PARVEL_WINEARCH=win32 selects the 32-bit Wine of the root for the commands below.
wine_is_32() { [ "${PARVEL_WINEARCH:-win64}" = win32 ]; }

# in_root32 COMMAND [ARGS...]: runs a command inside the root, in the current folder (the
# checkout and the build root are there at their own paths while a session runs).
in_root32() {
  [ -f "$ROOT32/proc/self/status" ] || die "no 32-bit Wine session (start it with win32_session_start)"
  chroot "$ROOT32" /bin/sh -c 'cd "$0" 2>/dev/null || cd /; exec "$@"' "$PWD" "$@"
}

# wine_exe ARGS...: the Wine loader of the current architecture.
wine_exe() {
  if wine_is_32; then WINEARCH=win32 in_root32 /usr/lib/wine/wine "$@"; else "$WINE64" "$@"; fi
}
wine_server() {
  if wine_is_32; then in_root32 /usr/lib/wine/wineserver "$@"; else "$WINESERVER" "$@"; fi
}

# pe_machine FILE: the machine field of a PE file's header, in hex (014c i386, 8664 x86_64;
# "" when it is none).
pe_machine() {
  local f=$1 off
  [ "$(head -c 2 "$f" 2>/dev/null)" = MZ ] || return 0
  off=$(od -An -t u4 -j 60 -N 4 "$f" | tr -d ' ')
  [ "$(od -An -c -j "$off" -N 4 "$f" | tr -d ' ')" = 'PE\0\0' ] || return 0
  od -An -t x2 -j $((off + 4)) -N 2 "$f" | tr -d ' '
}

# win32_session_start / win32_session_stop: what 32-bit Wine needs while it runs, and only
# for that long: the i386 ELF formats handed to our qemu-i386 (binfmt_misc), the root's /proc,
# /sys, /dev, the X socket folder and the checkout mounted in the root. What was there already
# is used and left; only what was added is removed again. One session of a build at a time:
# a second one (a screenshot beside a test run) waits for the first.
WIN32_MOUNTS=()
WIN32_BINFMTS=()
WIN32_BINFMT_DIR=
win32_bind() {
  local src=$1 dst=$ROOT32$1
  mountpoint -q "$dst" && return 0
  mkdir -p "$dst"
  mount --bind "$src" "$dst" || return 1
  mount --make-private "$dst" 2>/dev/null || true
  WIN32_MOUNTS+=("$dst")
}
win32_session_start() {
  [ -x "$QEMU_I386" ] && [ -d "$ROOT32/usr" ] || die "no 32-bit Wine root: scripts/win32-root"
  [ "$(id -u)" -eq 0 ] || die "32-bit Windows programs run in a root of their own: run as root"
  exec 7>"$BUILD/.win32-session.lock"
  flock -n 7 || { say "another run of this build uses its 32-bit Wine: waiting for it"; flock 7; }
  # binfmt_misc mounted at a place of our own: the machine's own mount (or its absence) stays
  # as it is, and ending this mount cannot end the registrations of another run (the kernel
  # drops every registration when the last mount of binfmt_misc goes).
  WIN32_BINFMT_DIR=$(mktemp -d "$BUILD/.binfmt_misc.XXXXXX")
  mount -t binfmt_misc binfmt_misc "$WIN32_BINFMT_DIR" || die "cannot mount binfmt_misc"
  local fs=$WIN32_BINFMT_DIR
  # Executables and shared objects; F: the kernel opens qemu now, so it is found in the root
  # too. The newest registration of a format is the one the kernel takes.
  local elf='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00' kind name
  local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  for kind in 02 03; do
    # One name per session: two runs at once each remove only their own.
    name=parvel-i386-$kind-$$
    [ -e "$fs/$name" ] && continue
    # The kernel reads the \x escapes itself.
    printf '%s' ":$name:M::$elf\\x$kind\\x00\\x03\\x00:$mask:$QEMU_I386:F" >"$fs/register" \
      || die "cannot register qemu-i386 with binfmt_misc"
    WIN32_BINFMTS+=("$name")
  done
  local d
  for d in /proc /sys /dev /dev/pts /tmp/.X11-unix "$ROOT" "$BUILD"; do
    [ -d "$d" ] || continue
    [ "$d" = "$BUILD" ] && [ "${BUILD#"$ROOT"/}" != "$BUILD" ] && continue
    win32_bind "$d" || die "cannot mount $d in $ROOT32"
  done
}
win32_session_stop() {
  local i
  for ((i = ${#WIN32_MOUNTS[@]} - 1; i >= 0; i--)); do
    umount "${WIN32_MOUNTS[i]}" 2>/dev/null || umount -l "${WIN32_MOUNTS[i]}" 2>/dev/null || true
  done
  WIN32_MOUNTS=()
  if [ -n "$WIN32_BINFMT_DIR" ]; then
    for i in "${WIN32_BINFMTS[@]}"; do echo -1 >"$WIN32_BINFMT_DIR/$i" 2>/dev/null || true; done
    umount "$WIN32_BINFMT_DIR" 2>/dev/null || true
    rmdir "$WIN32_BINFMT_DIR" 2>/dev/null || true
    WIN32_BINFMT_DIR=
    exec 7>&-
  fi
  WIN32_BINFMTS=()
}

# The main window's caption, by which the scripts find it.
PARVEL_TITLE='Parvel 2.0 release 2'

# start_windows_program EXE [ARGS...]: starts it under Wine from its own folder; sets PROG_PID.
start_windows_program() {
  local exe=$1; shift
  [ -f "$exe" ] || die "$exe not built"
  (cd "$(dirname "$exe")" && wine_exe "$(basename "$exe")" "$@" >/dev/null 2>&1 </dev/null) &
  PROG_PID=$!
}

stop_windows_program() {
  [ -n "${PROG_PID:-}" ] || return 0
  kill "$PROG_PID" 2>/dev/null || true
  wait "$PROG_PID" 2>/dev/null || true
  PROG_PID=
}

# largest_window IDS: the id of the largest of these X windows (a program may hold
# tiny helper windows with the same name).
largest_window() {
  local id best="" best_area=-1 w h
  for id in $1; do
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=')"
    w=${WIDTH:-0} h=${HEIGHT:-0}
    if [ $((w * h)) -gt "$best_area" ]; then best=$id best_area=$((w * h)); fi
  done
  printf '%s' "$best"
}

# wait_window TITLE [SECONDS]: prints the X id of the visible window with exactly that name.
wait_window() {
  local title=$1 secs=${2:-60} id i
  for i in $(seq 1 $((secs * 4))); do
    id=$(largest_window "$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null)")
    if [ -n "$id" ]; then printf '%s\n' "$id"; return 0; fi
    if [ -n "${PROG_PID:-}" ] && ! kill -0 "$PROG_PID" 2>/dev/null; then return 1; fi
    sleep 0.25
  done
  return 1
}

# shoot_window ID FILE: saves a PNG of one window.
shoot_window() {
  import -window "$1" "$2" 2>/dev/null || die "screenshot failed"
}
