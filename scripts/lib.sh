# Shared by the scripts: paths, the Wine environment and the display.
# Source it; it defines functions and exports nothing until asked.

KIVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KIVO_BUILD=${KIVO_BUILD:-$KIVO_ROOT/build}
KIVO_JOBS=${KIVO_JOBS:-$(nproc)}

# ccache: let builds of another clone of the repo on this machine hit the cache.
export CCACHE_BASEDIR=$KIVO_ROOT
export CCACHE_NOHASHDIR=1

kivo_generator() {
  if command -v ninja >/dev/null 2>&1; then echo Ninja; else echo "Unix Makefiles"; fi
}

# kivo_configure DIR [cmake args...]: configure DIR once; later calls only build.
kivo_configure() {
  local dir=$1; shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$KIVO_ROOT" -B "$dir" -G "$(kivo_generator)" "$@"
  fi
}

# Wine answers GetACP() with 936 only under a Chinese locale name, and it can
# name files in Chinese only when the host has that locale. The locale is built
# once into the build tree (LOCPATH points there) rather than installed
# system-wide, and it is set on each Wine command rather than in the shell.
kivo_locale() {
  local dir=$KIVO_BUILD/locale
  if [ ! -f "$dir/zh_CN.UTF-8/LC_CTYPE" ]; then
    mkdir -p "$dir"
    localedef -i zh_CN -f UTF-8 "$dir/zh_CN.UTF-8" >/dev/null 2>&1 || true
  fi
  KIVO_LOCPATH=$dir
}
kivo_wine() { env LOCPATH="$KIVO_LOCPATH" LC_ALL=zh_CN.UTF-8 "$KIVO_WINE" "$@"; }

# True when an emulator (qemu-i386) is registered for 32-bit programs. They
# then run, but tens of times slower: a Wine program takes a minute to start,
# and the i686 suite would run for hours. Such a machine counts as one that
# runs 64-bit programs only (a kernel that also runs them natively loses the
# i686 suite to the x86_64 one); bench/wine32-flow uses the emulator on
# purpose. KIVO_I386=yes overrides.
kivo_i386_emulated() {
  local entry
  for entry in /proc/sys/fs/binfmt_misc/*; do
    [ -f "$entry" ] || continue
    case "${entry##*/}" in register|status) continue ;; esac
    grep -qx enabled "$entry" 2>/dev/null && grep -q '^interpreter .*qemu-i386' "$entry" 2>/dev/null && return 0
  done
  return 1
}

# Some kernels run 64-bit user code only (IA-32 emulation off: a 32-bit ELF
# fails with "Exec format error"). Wine's 32-bit loader cannot start there, so
# only the x86_64 Windows build can be run; the i686 build is still compiled.
kivo_can_run_i386() {
  if [ -z "${KIVO_I386:-}" ]; then
    if [ -x /usr/lib/wine/wine ] && /usr/lib/wine/wine --version >/dev/null 2>&1 && ! kivo_i386_emulated; then
      KIVO_I386=yes
    else
      KIVO_I386=no
    fi
  fi
  [ "$KIVO_I386" = yes ]
}

# The Windows architecture whose binaries run under Wine on this machine.
kivo_windows_arch() { if kivo_can_run_i386; then echo i686; else echo x86_64; fi; }

# The build tree of that architecture.
kivo_windows_tree() { if kivo_can_run_i386; then echo "$KIVO_BUILD/win32"; else echo "$KIVO_BUILD/win64"; fi; }

kivo_wine_env() {
  kivo_lane_env
  kivo_locale
  if kivo_can_run_i386; then
    KIVO_WINE=wine
  else
    # Wine's launcher script would pick the 32-bit loader; name the 64-bit
    # loader and server directly.
    KIVO_WINE=/usr/lib/wine/wine64
    export WINELOADER=/usr/lib/wine/wine64
    export WINESERVER=/usr/lib/wine/wineserver64
  fi
  export WINEPREFIX=${WINEPREFIX:-$KIVO_BUILD/wineprefix}
  export WINEDEBUG=${WINEDEBUG:--all}
  # No Mono or Gecko installers: nothing here uses .NET or the HTML engine.
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
}

kivo_wineserver() { "${WINESERVER:-wineserver}" "$@"; }

KIVO_STARTED_XVFB=""
KIVO_STARTED_WINESERVER=""
KIVO_LANE_XVFBS=()
KIVO_LANE_PREFIXES=()

# kivo_new_xvfb: starts Xvfb on a free display and sets KIVO_NEW_DISPLAY
# (":N") and KIVO_NEW_XVFB (its pid). Another run may take the same number at
# the same moment: a server that did not come up is passed over.
kivo_new_xvfb() {
  local d i
  for d in $(seq 91 400); do
    [ ! -e "/tmp/.X$d-lock" ] && [ ! -e "/tmp/.X11-unix/X$d" ] || continue
    Xvfb ":$d" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    local pid=$!
    for i in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      [ -e "/tmp/.X11-unix/X$d" ] && break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$d" ]; then
      KIVO_NEW_DISPLAY=":$d"
      KIVO_NEW_XVFB=$pid
      return 0
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  echo "no free X display" >&2
  return 1
}

# Start Xvfb on a free display unless a display is already set.
kivo_start_display() {
  if [ -n "${DISPLAY:-}" ]; then return 0; fi
  kivo_new_xvfb || return 1
  KIVO_STARTED_XVFB=$KIVO_NEW_XVFB
  export DISPLAY=$KIVO_NEW_DISPLAY
}

# Create the project's Wine prefix once. Its settings are written to disk
# before this returns (no wineserver of it is left running), so the prefix can
# be copied.
kivo_prepare_prefix() {
  kivo_wine_env
  mkdir -p "$KIVO_BUILD"
  if [ ! -f "$WINEPREFIX/.kivo-ready" ]; then
    rm -rf "$WINEPREFIX"
    echo "creating Wine prefix $WINEPREFIX"
    kivo_wine wineboot -i >/dev/null 2>&1 || true
    kivo_wineserver -w
    if [ ! -d "$WINEPREFIX/drive_c/windows" ]; then
      echo "could not create the Wine prefix $WINEPREFIX" >&2
      return 1
    fi
    # With no window manager on the display, Wine waits about 2 s for one to
    # acknowledge each hidden top-level window; windows Wine manages itself
    # are hidden at once.
    kivo_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null || true
    kivo_wineserver -w
    touch "$WINEPREFIX/.kivo-ready"
  fi
}

# kivo_serve_prefix: keeps one wineserver for the prefix WINEPREFIX names and
# starts Wine's own services now, detached from our output: a service started
# by the first test would hold that test's output pipe open and ctest would
# wait for it until the end of the run.
kivo_serve_prefix() {
  kivo_wineserver -p >/dev/null 2>&1 &
  kivo_wine cmd /c exit >/dev/null 2>&1 </dev/null || true
}

# Create the project's Wine prefix once, then keep one wineserver for the run.
kivo_start_wine() {
  kivo_prepare_prefix || return 1
  kivo_serve_prefix
  KIVO_STARTED_WINESERVER=1
}

# Windows test lanes. ctest runs the Windows suites side by side, each in a
# lane of its own: lane 0 is the project's prefix on the run's display, every
# other lane a copy of that prefix on a display of its own, each with its own
# wineserver, so that no two programs take the focus or the clipboard from
# each other. ctest hands a test its lane through the resource it holds
# (CTEST_RESOURCE_GROUP_0_LANES=id:N,slots:1); kivo_wine_env reads the
# lane's settings from $KIVO_LANES_DIR/N.env.
#
# kivo_start_lanes COUNT: after kivo_start_display, makes the lanes and
# writes $KIVO_LANES_DIR/spec.json, the resource file for ctest.
kivo_start_lanes() {
  local count=$1 i base
  kivo_prepare_prefix || return 1
  base=$WINEPREFIX
  export KIVO_LANES_DIR=$KIVO_BUILD/lanes
  rm -rf "$KIVO_LANES_DIR"; mkdir -p "$KIVO_LANES_DIR"
  local ids=""
  for i in $(seq 0 $((count - 1))); do
    local prefix=$base display=$DISPLAY
    if [ "$i" -gt 0 ]; then
      prefix=$base-lane$i
      kivo_copy_prefix "$base" "$prefix" || return 1
      kivo_new_xvfb || return 1
      KIVO_LANE_XVFBS+=("$KIVO_NEW_XVFB")
      display=$KIVO_NEW_DISPLAY
    fi
    printf 'export WINEPREFIX=%q DISPLAY=%q\n' "$prefix" "$display" >"$KIVO_LANES_DIR/$i.env"
    KIVO_LANE_PREFIXES+=("$prefix")
    (export WINEPREFIX=$prefix DISPLAY=$display; kivo_serve_prefix)
    ids+="${ids:+,}{\"id\":\"$i\",\"slots\":1}"
  done
  printf '{"version":{"major":1,"minor":0},"local":[{"lanes":[%s]}]}\n' "$ids" >"$KIVO_LANES_DIR/spec.json"
}

# kivo_copy_prefix FROM TO: a prefix of its own for a lane. Wine never writes
# into the libraries it installed in the prefix, so those are shared as hard
# links; the registry, the user folders and everything else are copied.
kivo_copy_prefix() {
  local from=$1 to=$2 d
  rm -rf "$to"; mkdir -p "$to"
  (cd "$from" && tar cf - --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/syswow64 \
     --exclude=./drive_c/windows/winsxs .) | (cd "$to" && tar xf -) || return 1
  for d in system32 syswow64 winsxs; do
    [ -d "$from/drive_c/windows/$d" ] && { cp -al "$from/drive_c/windows/$d" "$to/drive_c/windows/$d" || return 1; }
  done
  return 0
}

# The lane a test under ctest was given, if any (see kivo_start_lanes).
kivo_lane_env() {
  local spec=${CTEST_RESOURCE_GROUP_0_LANES:-}
  [ -n "${KIVO_LANES_DIR:-}" ] && [ -n "$spec" ] || return 0
  local id=${spec#id:}
  id=${id%%,*}
  # shellcheck source=/dev/null
  [ -f "$KIVO_LANES_DIR/$id.env" ] && source "$KIVO_LANES_DIR/$id.env"
}

# Wine's own processes, which a run may start on demand and which belong to
# the wineserver rather than to any test.
KIVO_WINE_SYSTEM_PROCESSES=" services.exe winedevice.exe plugplay.exe svchost.exe rpcss.exe explorer.exe conhost.exe winemenubuilder.exe wineboot.exe start.exe "

# kivo_wine_processes VAR=VALUE [host]: the process ids (one per line, with
# their program names after a tab) of the Windows programs, Wine's own
# services left out, whose environment holds VAR=VALUE. With "host", the
# host programs with it count too (a server or reader a Windows test started
# by its Unix path), but for the shell tools the scripts themselves run.
kivo_wine_processes() {
  local needle=$1 host=${2:-} environ pid name exe
  # One grep over every process's environment.
  for environ in $(grep -lzx -- "$needle" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${environ#/proc/}; pid=${pid%/environ}
    [ "$pid" = "$$" ] || [ "$pid" = "$BASHPID" ] && continue
    # Windows programs run in Wine's loader (its server does not count).
    exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || continue
    case "$exe" in
      */wineserver*) continue ;;
      */wine|*/wine64|*/wine-preloader|*/wine64-preloader) ;;
      *)
        [ "$host" = host ] || continue
        case "${exe##*/}" in
          bash|sh|dash|tail|grep|tr|readlink|head|cat|sleep|timeout|env|ctest|cmake) continue ;;
        esac
        printf '%s\t%s\n' "$pid" "${exe##*/}"
        continue ;;
    esac
    name=$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -n 1)
    if [ -z "$name" ]; then
      # No command line yet or any more: a program starting (one of Wine's
      # own, started on demand) or ending. Looked at again a moment later, it
      # is gone or shows its name.
      sleep 0.5
      [ -e "/proc/$pid" ] || continue
      name=$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -n 1)
      [ -n "$name" ] || [ -e "/proc/$pid/exe" ] || continue
    fi
    name=${name##*\\}; name=${name##*/}
    case "$KIVO_WINE_SYSTEM_PROCESSES" in *" ${name,,} "*) continue ;; esac
    printf '%s\t%s\n' "$pid" "$name"
  done
}

# kivo_sweep VAR=VALUE [host]: kills the programs kivo_wine_processes finds
# and prints their names on one line (nothing when none was left).
kivo_sweep() {
  local found names="" pid name
  found=$(kivo_wine_processes "$1" "${2:-}")
  [ -z "$found" ] && return 0
  while IFS=$'\t' read -r pid name; do
    kill -9 "$pid" 2>/dev/null
    names+="$name (pid $pid) "
  done <<<"$found"
  echo "$names"
}

kivo_sweep_tagged() { kivo_sweep "KIVO_RUN_TAG=$1" host; }

kivo_stop_all() {
  local prefix pid
  for prefix in "${KIVO_LANE_PREFIXES[@]}"; do
    WINEPREFIX=$prefix kivo_wineserver -k >/dev/null 2>&1 || true
  done
  KIVO_LANE_PREFIXES=()
  for pid in "${KIVO_LANE_XVFBS[@]}"; do
    kill "$pid" >/dev/null 2>&1 || true
    wait "$pid" 2>/dev/null || true
  done
  KIVO_LANE_XVFBS=()
  if [ -n "$KIVO_STARTED_WINESERVER" ]; then
    kivo_wineserver -k >/dev/null 2>&1 || true
    KIVO_STARTED_WINESERVER=""
  fi
  if [ -n "$KIVO_STARTED_XVFB" ]; then
    kill "$KIVO_STARTED_XVFB" >/dev/null 2>&1 || true
    wait "$KIVO_STARTED_XVFB" 2>/dev/null || true
    KIVO_STARTED_XVFB=""
  fi
}
