#!/usr/bin/env bash
# make run and its wrapper (scripts/run-benchmark.sh) on copies of the Makefile and the scripts, with
# stand-ins for the application, Xvfb and cmake: the folder the command was typed in, whatever its
# name holds; a clone or build folder whose path CMake, Ninja or Make cannot build in (and a header
# name used twice, which stops the configure); a signal to make, to the wrapper or to the
# application; a build folder that is configured already, configured for another folder or
# generator, or that cannot be written; a missing TMPDIR; a CDPATH in the environment. No build, no
# display.
set -euo pipefail
# A relative cd would look its folder up in CDPATH, print it and could land in another clone.
unset CDPATH
top=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
# Every process a case starts carries this in its environment: one still running after its case is a
# leftover, and is killed on every path.
mark="PALLIMEX_MAKE_RUN_TEST=$scratch"
marked_processes() {
  local environ
  for environ in $(grep -lsFxz -- "$mark" /proc/[0-9]*/environ || true); do
    environ=${environ#/proc/}
    echo "${environ%/environ}"
  done
}
kill_marked_processes() {
  local pid
  for pid in $(marked_processes); do kill -KILL "$pid" 2>/dev/null || true; done
}
trap 'kill_marked_processes; chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
# wait_until SECONDS COMMAND...: true once COMMAND holds, false when it still does not after SECONDS.
wait_until() {
  local tries=$(($1 * 20))
  shift
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.05
  done
}
running() { kill -0 "$1" 2>/dev/null; }
not_running() { ! running "$1"; }

# The stand-ins, found first in PATH. Each writes its process id to $STANDIN_PIDS/NAME. The
# application's stand-in writes the image of "--output" and sleeps when STANDIN_SLEEP is set; the Xvfb
# stand-in names its display as Xvfb does (but when STANDIN_SILENT_XVFB is set) and serves until it
# is ended; the cmake stand-in logs its
# call and makes what a configure and a build would make (for the fuzz build's target a harness that
# passes), and refuses, as cmake does, a cache made for another folder (where a build would configure
# again) or asked for another generator than its own; when STANDIN_SLEEP is set, a build waits for a
# build tool that sleeps (its id in $STANDIN_PIDS/cmake), and a configure does when
# STANDIN_CONFIGURE_SLEEP is set; when STANDIN_SIGNALS is set ("SIGNAL COUNT WHOM"), a configure that
# ends has the signaller send them to its parent, the wrapper, or to the make above it (WHOM "make").
standins="$scratch/standins"
mkdir -p "$standins/bin64"
cat >"$standins/bin64/application" <<'STANDIN'
#!/usr/bin/env bash
echo "$$" >"$STANDIN_PIDS/application"
while [ "$#" -gt 0 ]; do
  [ "$1" != --output ] || echo image >"$2"
  shift
done
echo "the application ran"
[ -z "${STANDIN_SLEEP:-}" ] || exec sleep 60
STANDIN
cat >"$standins/Xvfb" <<'STANDIN'
#!/usr/bin/env bash
echo "$$" >"$STANDIN_PIDS/Xvfb"
[ -n "${STANDIN_SILENT_XVFB:-}" ] || echo 99 >&3
exec sleep 60
STANDIN
cat >"$standins/cmake" <<'STANDIN'
#!/usr/bin/env bash
echo "cmake $*" >>"$STANDIN_PIDS/cmake.log"
echo "$$" >"$STANDIN_PIDS/cmake"
# The build folder the cache in $1 was made for, when it is another.
other_folder() {
  local made_for
  made_for=$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "$1/CMakeCache.txt" 2>/dev/null)
  [ -n "$made_for" ] && [ ! "$made_for" -ef "$1" ] && echo "$made_for"
}
# As cmake does, it outlives a signal of its own and waits for the tool it runs, which sleeps, and
# loses none as the tool starts: the tool, a subshell (a plain background command would ignore
# SIGINT) that ignores SIGINT too until it has taken it back, tells it has by closing the only writer
# of a pipe, and is then passed a signal the stand-in took meanwhile (one sent to their group). It
# runs before the stand-in waits for any command: bash drops a SIGINT it has no trap for that comes
# as it waits for a command which then ends by itself.
sleep_as_cmake() {
  local taken="" ready status
  exec {tool_ready}< <(:)
  trap 'taken=${taken:-INT}' INT
  trap 'taken=${taken:-TERM}' TERM
  trap 'taken=${taken:-HUP}' HUP
  exec {ready}>"/proc/self/fd/$tool_ready"
  (trap - INT; exec {ready}>&- {tool_ready}<&-; exec sleep 60) &
  exec {ready}>&-
  echo "$!" >"$STANDIN_PIDS/cmake"
  while :; do
    status=0
    read -r -u "$tool_ready" _ || status=$?
    [ "$status" -gt 128 ] || break
  done
  [ -z "$taken" ] || kill -s "$taken" "$!" 2>/dev/null
  until wait; do :; done
  exit 1
}
if [ "$1" = --build ]; then
  [ -z "${STANDIN_SLEEP:-}" ] || sleep_as_cmake
  if made_for=$(other_folder "$2"); then
    mkdir -p "$made_for/CMakeFiles"
    echo "CMake Error: The current CMakeCache.txt directory $2/CMakeCache.txt is different than the directory $made_for where CMakeCache.txt was created."
    exit 1
  fi
  mkdir -p "$2/bin64" && cp "$(dirname "$0")/bin64/application" "$2/bin64/Pallimex"
  # The bench programs of bench-compare.sh's build: each notes the cores it may run on, and fails.
  for target in "$@"; do
    case "$target" in
      bench_*)
        mkdir -p "$2/bench"
        printf '#!/bin/sh\ntaskset -pc $$ | sed "s/.*: //" >>"$STANDIN_PIDS/bench-cores"\nexit 1\n' >"$2/bench/$target"
        chmod +x "$2/bench/$target"
        ;;
    esac
  done
  # The fuzz build's target: one harness, which runs the inputs it is asked for and passes, or ends
  # as libFuzzer does on the fault its file NAME.fault beside it names ("KIND [INPUT]", see the make
  # fuzz rows). It takes its options as libFuzzer does, and notes beside itself its arguments, its
  # environment (the pass gives it one of its own) and the first line of every input it finds in its
  # corpus folders.
  if [ "${*: -1}" = fuzz_all ]; then
    mkdir -p "$2/tests/fuzz"
    cat >"$2/tests/fuzz/fuzz_standin" <<'HARNESS'
#!/bin/sh
at=$0
echo "$*" >"$at.arguments"
export -p >"$at.environment"
: >"$at.inputs"
runs=1 slow_units="" timeout=1200 prefix=""
for a; do
  case $a in
    -runs=*) runs=${a#-runs=} ;;
    -report_slow_units=*) slow_units=${a#-report_slow_units=} ;;
    -timeout=*) timeout=${a#-timeout=} ;;
    -artifact_prefix=*) prefix=${a#-artifact_prefix=} ;;
    -*) ;;
    *) for input in "$a"/* "$a"/*/*; do [ ! -f "$input" ] || { read -r line <"$input"; echo "$line" >>"$at.inputs"; }; done ;;
  esac
done
kind="" kept=""
[ ! -f "$at.fault" ] || read -r kind kept <"$at.fault"
# A fault of the input KEPT (a file of the tree) comes only when that input is among the others.
if [ -n "$kept" ]; then
  read -r line <"$kept"
  grep -qxF "$line" "$at.inputs" || kind=""
fi
# keep KIND: the input saved as libFuzzer saves it, and its line on it.
keep() {
  if [ -n "$kept" ]; then cat "$kept" >"${prefix}$1-1"; else echo "a derived input" >"${prefix}$1-1"; fi
  echo "artifact_prefix='$prefix'; Test unit written to ${prefix}$1-1"
}
# LeakSanitizer reports as the last detect_leaks of ASAN_OPTIONS says (on by default).
leaks=1
for option in $(echo "${ASAN_OPTIONS:-}" | tr : ' '); do
  case $option in detect_leaks=*) leaks=${option#detect_leaks=} ;; esac
done
case $kind in
  crash) echo "==7==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x602000000011"; keep crash; exit 1 ;;
  leak) [ "$leaks" = 0 ] || { echo "==7==ERROR: LeakSanitizer: detected memory leaks"; keep leak; exit 1; } ;;
  oom) echo "==7== ERROR: libFuzzer: out-of-memory (malloc(4294967296))"; keep oom; exit 1 ;;
  timeout) [ "$timeout" -gt 5 ] || { echo "==7== ERROR: libFuzzer: timeout after 5 seconds"; keep timeout; exit 70; } ;;
  slow) [ -z "$slow_units" ] || [ "$slow_units" -gt 3 ] || { echo "Slowest unit: 3 s:"; keep slow-unit; } ;;
  cap) echo "Done 7 runs in 600 second(s)"; exit 0 ;;
  silent) exit 1 ;;
  hang) echo "$$" >"$at.pid"; exec sleep 60 ;;
esac
printf '#%s\tDONE   cov: 7 ft: 9 corp: 3/12b lim: 4 exec/s: 0 rss: 30Mb\n' "$runs"
echo "Done $runs runs in 0 second(s)"
HARNESS
    chmod +x "$2/tests/fuzz/fuzz_standin"
  fi
else
  [ -z "${STANDIN_CONFIGURE_SLEEP:-}" ] || sleep_as_cmake
  options=()
  generator=""
  while [ "$#" -gt 0 ]; do
    case "$1" in
      -G) generator=$2; shift ;;
      -S) source=$2; shift ;;
      -B) build=$2; shift ;;
      -D*) options+=("${1#-D}") ;;
    esac
    shift
  done
  if made_for=$(other_folder "$build"); then
    echo "CMake Error: The current CMakeCache.txt directory $build/CMakeCache.txt is different than the directory $made_for where CMakeCache.txt was created."
    exit 1
  fi
  # A cache keeps its generator; one asked for that is another is refused.
  cached_generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
  if [ -n "$generator" ] && [ -n "$cached_generator" ] && [ "$generator" != "$cached_generator" ]; then
    echo "CMake Error: Error: generator : $generator"
    echo "Does not match the generator used previously: $cached_generator"
    exit 1
  fi
  generator=${generator:-${cached_generator:-Unix Makefiles}}
  mkdir -p "$build" && touch "$build/build.ninja"
  printf '%s\n' "${options[@]}" "CMAKE_CACHEFILE_DIR:INTERNAL=$build" "CMAKE_HOME_DIRECTORY:INTERNAL=$source" \
    "CMAKE_GENERATOR:INTERNAL=$generator" >"$build/CMakeCache.txt"
  if [ -n "${STANDIN_SIGNALS:-}" ]; then
    target=$PPID
    [ "${STANDIN_SIGNALS##* }" != make ] || target=$(sed -n 's/^PPid:[[:space:]]*//p' "/proc/$PPID/status")
    signaller "$$" "$target" &
  fi
fi
STANDIN
# signaller PID TARGET: once PID has ended and its parent has reaped it, sends TARGET the SIGNAL of
# STANDIN_SIGNALS COUNT times, 2 ms apart, the first at a moment of the 2 ms after, so that a signal
# comes at any step the wrapper takes after that child; it stops when TARGET has gone. It ignores
# the signals itself: it is in the process group the wrapper passes them to.
cat >"$standins/signaller" <<'STANDIN'
#!/usr/bin/env bash
trap '' INT TERM HUP
echo "$$" >"$STANDIN_PIDS/signaller"
read -r signal count _ <<<"$STANDIN_SIGNALS"
exec {pause}<> <(:)
printf -v first '0.%06d' "$((RANDOM % 2000))"
while [ -e "/proc/$1" ]; do :; done
read -r -t "$first" -u "$pause" || true
for ((sent = 0; sent < count; sent++)); do
  kill -s "$signal" "$2" 2>/dev/null || exit 0
  read -r -t 0.002 -u "$pause" || true
done
STANDIN
# A stat found first only in the PATH of the rows that ask for it: once the application has run, it
# writes its id to $STANDIN_PIDS/stat and waits (10 s at most) for $STANDIN_PIDS/signalled before it
# runs the stat after it in PATH, so that a signal sent meanwhile comes as the wrapper ends.
mkdir -p "$standins/slow-stat"
cat >"$standins/slow-stat/stat" <<'STANDIN'
#!/usr/bin/env bash
if [ -e "$STANDIN_PIDS/application" ]; then
  echo "$$" >"$STANDIN_PIDS/stat"
  exec {pause}<> <(:)
  for ((tries = 0; tries < 1000; tries++)); do
    [ ! -e "$STANDIN_PIDS/signalled" ] || break
    read -r -t 0.01 -u "$pause" || true
  done
fi
PATH=${PATH#*:} exec stat "$@"
STANDIN
chmod +x "$standins/bin64/application" "$standins/Xvfb" "$standins/cmake" "$standins/signaller" \
  "$standins/slow-stat/stat"

# new_tree FOLDER: a copy of the Makefile and the scripts make run, make test, make bench and make
# fuzz call, the packages check a no-op.
new_tree() {
  mkdir -p "$1/scripts"
  cp "$top/Makefile" "$1/"
  cp "$top/scripts/run-benchmark.sh" "$top/scripts/own-display.sh" "$top/scripts/paths.sh" \
    "$top/scripts/run-tests.sh" "$top/scripts/check-deps.sh" "$top/scripts/bench-compare.sh" \
    "$top/scripts/run-fuzz.sh" "$1/scripts/"
  printf '#!/bin/sh\n' >"$1/scripts/install-deps.sh"
  chmod +x "$1/scripts/install-deps.sh"
}
# A case's environment: the stand-ins first in PATH, no display, the signals at their defaults (a
# background command of a script ignores SIGINT), no make above it (under make test, make would
# name its level in its messages and share its job slots) and no cores asked for by the scripts'
# settings (CI-time's CORES, make bench's BENCH_CPU); STANDIN_PIDS is given with each command.
case_env=(env --default-signal=INT,HUP,TERM -u DISPLAY -u MAKELEVEL -u MAKEFLAGS -u MFLAGS -u CORES -u BENCH_CPU "$mark"
  PATH="$standins:$PATH")
# in_case_env COMMAND...: COMMAND in that environment, its STANDIN_PIDS folder made first.
in_case_env() {
  mkdir -p "$STANDIN_PIDS"
  "${case_env[@]}" STANDIN_PIDS="$STANDIN_PIDS" "$@"
}
# A folder for CDPATH holding a "scripts" and a ".ci" folder of traps, one for every script a command
# runs or sources: a command that took its folder from CDPATH would run one, which says so and
# leaves a mark. cdpath_of KIND: the CDPATH of a case, "." or "traps" (that folder), none for "".
traps="$scratch/traps"
mkdir -p "$traps/scripts" "$traps/.ci"
for trap_script in "$top"/scripts/* "$top/.ci/run"; do
  trap_script=${trap_script#"$top/"}
  printf '#!/bin/sh\necho "a trap ran: %s"\ntouch "%s/ran"\n' "$trap_script" "$traps" >"$traps/$trap_script"
  chmod +x "$traps/$trap_script"
done
cdpath_of() {
  case "$1" in
    traps) echo "$traps" ;;
    *) echo "$1" ;;
  esac
}

echo "== the folder make run is typed in reaches the wrapper as it stands"
# NAME|HOW: HOW "tree" types make run in a copy of the tree named NAME, "-C" types make -C TREE run
# in a folder named NAME; "beside a" makes a folder "a" beside it as well. The image must land in the
# folder named NAME and nothing in the name may run. A NAME holding a backslash, which the application
# reads as a folder separator, ends the run at once with an ERROR: no build, no image.
newline=$'\n'
folder_cases=(
  'a$x|tree' 'a$x|tree beside a' 'a$x|-C' 'a$x|-C beside a'
  'b`touch pwned`|tree' 'b`touch pwned`|-C'
  'c$(touch pwned)|tree' 'c$(touch pwned)|-C'
  "d'q\"uotes|tree" "d'q\"uotes|-C"
  'e  spa ces ; touch pwned|tree' 'e  spa ces ; touch pwned|-C'
  "f${newline}line|tree" "f${newline}line|-C"
  'g$$PWD $(CURDIR) ${HOME}|tree' 'g$$PWD $(CURDIR) ${HOME}|-C'
  'k\n|tree' 'k\n|-C beside a'
)
case_number=0
for folder_case in "${folder_cases[@]}"; do
  case_number=$((case_number + 1))
  name=${folder_case%|*}
  how=${folder_case##*|}
  parent="$scratch/folders/$case_number"
  typed="$parent/$name"
  mkdir -p "$typed"
  [ "${how#* beside a}" = "$how" ] || mkdir "$parent/a"
  if [ "${how%% *}" = tree ]; then
    new_tree "$typed"
    make_options=()
  else
    new_tree "$parent/tree"
    make_options=(-C "$parent/tree")
  fi
  program=(PALLIMEX_PROGRAM="$standins/bin64/application")
  expected_status=0
  expected="the application ran
Frame image: $typed/o.png"
  image=true
  if [ "${name#*\\}" != "$name" ]; then
    program=()
    expected_status=2
    expected="ERROR: The output path \"$typed/o.png\" (--output) holds a backslash, which the application reads in a path as a folder separator: name the image by a path without one"
    image=false
  fi
  status=0
  # PWD as the shell that types the command exports it.
  output=$(cd "$typed" && export PWD && STANDIN_PIDS="$parent/pids" in_case_env DISPLAY=:stand-in \
    "${program[@]}" make -s "${make_options[@]}" run ARGS="--frame_target 10 --output o.png" 2>&1) ||
    status=$?
  # (make's own line on a failed recipe names its Makefile's line.)
  output=$(grep -v '^make: \*\*\*' <<<"$output" || true)
  label="make run ${how} typed in \"$name\""
  written=false
  [ ! -f "$typed/o.png" ] || written=true
  if [ "$status" != "$expected_status" ] || [ "$output" != "$expected" ] || [ "$written" != "$image" ] ||
    [ -e "$parent/pids/cmake.log" ]; then
    fail "$label (exit status $status)"
    diff <(echo "$expected") <(echo "$output") || true
  elif [ -n "$(find "$parent" -name pwned)" ] || [ -n "$(ls -A "$parent/a" 2>/dev/null)" ]; then
    fail "$label: the name ran as code or the image went elsewhere"
  else
    echo "passed: $label"
  fi
done

echo "== a signal ends the application or the build, the own Xvfb and the wrapper"
tree="$scratch/signal tree"
new_tree "$tree"
# WHOM SIGNAL PHASE STATUS: WHOM "make" is make run, signalled alone; "wrapper" is the wrapper run
# directly, "make's-wrapper" the wrapper under make run, signalled alone; "application" the
# application under make run, signalled alone, which the wrapper names; "terminal" the wrapper run
# directly in a session of its own, its whole process group signalled as a Ctrl-C signals it (under
# make run, make 4.3 itself may then end with "wait: No child processes", as its own wait and that of
# its signal handler both reap the wrapper). SIGNAL*COUNT is the signal given COUNT times, 2 ms apart (a
# user pressing Ctrl-C again); the command must end by the first. PHASE "application", "build",
# "configure" or "display" (an own Xvfb that has not named its display yet) is where the signal
# comes; in PHASE "configure-end" the configure sends it once the wrapper has reaped it, at a moment
# of the next 2 ms (the steps between the configure and the build); in PHASE "application-end" it
# comes once the application has ended by itself, as the wrapper stamps the image it wrote (a slow
# stat), on a way out that is not that of a signal. STATUS is the exit status of the command started.
signal_cases=(
  "make TERM application 143" "make INT application 130" "make HUP application 129"
  "make KILL application 137" "make TERM build 143" "make INT build 130"
  "wrapper TERM application 143" "wrapper INT application 130" "wrapper HUP application 129"
  "make's-wrapper TERM application 2" "application KILL application 2" "application TERM application 2"
  "wrapper TERM display 143" "make INT display 130"
  "make TERM configure 143" "wrapper HUP configure 129"
  "wrapper TERM configure-end 143" "wrapper INT configure-end 130" "make TERM configure-end 143"
  "wrapper TERM*20 configure-end 143" "make HUP*20 configure-end 129"
  "make TERM*20 build 143" "wrapper INT*20 build 130" "make TERM*20 application 143"
  "wrapper HUP*20 application 129" "wrapper TERM*20 display 143"
  "terminal INT*2 build 130" "terminal INT*2 application 130" "terminal INT*20 configure 130"
  "wrapper TERM application-end 143" "terminal INT*2 application-end 130"
)
case_number=0
for signal_case in "${signal_cases[@]}"; do
  case_number=$((case_number + 1))
  read -r whom signal phase expected_status <<<"$signal_case"
  count=1
  [ "${signal#*\*}" = "$signal" ] || { count=${signal#*\*}; signal=${signal%%\**}; }
  label="$whom, $signal during the $phase"
  [ "$count" -eq 1 ] || label="$whom, $count $signal 2 ms apart during the $phase"
  [ "$phase" != configure-end ] || label="${label% during the *} sent as the configure ends"
  [ "$phase" != application-end ] || label="${label% during the *} sent once the application has ended"
  STANDIN_PIDS="$scratch/signals/$case_number"
  case "$phase" in
    build | configure) waited=$STANDIN_PIDS/cmake ;;
    configure-end) waited=$STANDIN_PIDS/signaller ;;
    display) waited=$STANDIN_PIDS/Xvfb ;;
    application-end) waited=$STANDIN_PIDS/stat ;;
    *) waited=$STANDIN_PIDS/application ;;
  esac
  # What must have ended with the command: the signaller, an orphan once its configure has ended, is
  # one of the marked processes checked below (the init may reap it later).
  ended=$waited
  [ "$phase" != configure-end ] || ended=$STANDIN_PIDS/cmake
  program=()
  # (The application of PHASE "application-end" ends by itself, having written an image.)
  sleeping=(STANDIN_SLEEP=1)
  wrapper_arguments=()
  case "$phase" in
    application | display) program=(PALLIMEX_PROGRAM="$standins/bin64/application") ;;
    application-end)
      program=(PALLIMEX_PROGRAM="$standins/bin64/application" PATH="$standins/slow-stat:$standins:$PATH")
      sleeping=()
      wrapper_arguments=(--output "$STANDIN_PIDS/image.png")
      ;;
    # A build folder that is not configured yet.
    configure) rm -rf "$tree/build" && program=(STANDIN_CONFIGURE_SLEEP=1) ;;
    configure-end) rm -rf "$tree/build" && program=(STANDIN_SIGNALS="$signal $count $whom") ;;
  esac
  [ "$phase" != display ] || program+=(STANDIN_SILENT_XVFB=1)
  case "$whom" in
    wrapper) command=("$tree/scripts/run-benchmark.sh" "${wrapper_arguments[@]}") ;;
    # (The group signalled holds no process of this test.)
    terminal) command=(setsid "$tree/scripts/run-benchmark.sh" "${wrapper_arguments[@]}") ;;
    *) command=(make -s -C "$tree" run) ;;
  esac
  mkdir -p "$STANDIN_PIDS"
  # A simple command, so that the process started is the command's own.
  "${case_env[@]}" STANDIN_PIDS="$STANDIN_PIDS" "${program[@]}" "${sleeping[@]}" "${command[@]}" \
    >"$STANDIN_PIDS.out" 2>&1 &
  started=$!
  if ! wait_until 10 test -s "$waited"; then
    fail "$label: the $phase did not start"
    kill_marked_processes
    wait "$started" || true
    continue
  fi
  target=$started
  # The application's parent is the wrapper.
  [ "$whom" != "make's-wrapper" ] ||
    target=$(sed -n 's/^PPid:[[:space:]]*//p' "/proc/$(cat "$waited")/status")
  [ "$whom" != application ] || target=$(cat "$waited")
  [ "$whom" != terminal ] || target=-$started
  if [ "$phase" != configure-end ]; then
    kill -s "$signal" -- "$target"
    # (The shell's notice of the job, which may end before the last signal, is not wanted.)
    for ((sent = 1; sent < count; sent++)); do
      sleep 0.002
      kill -s "$signal" -- "$target" || break
    done 2>/dev/null
    touch "$STANDIN_PIDS/signalled"
  fi
  # (The shell's notice of a job ended by a signal is not wanted.)
  if ! wait_until 10 not_running "$started" 2>/dev/null; then
    fail "$label: still running"
    kill_marked_processes
  fi
  status=0
  { wait "$started"; } 2>/dev/null || status=$?
  # make ends with its wrapper, but for a SIGKILL, which ends make at once, and a signal that comes
  # again, which may; the configure's signaller ends once it has sent its signals.
  [ "$signal" != KILL ] && { [ "$count" -eq 1 ] || [ "$whom" != make ]; } && [ "$phase" != configure-end ] ||
    wait_until 10 test -z "$(marked_processes)" || true
  leftovers=$(marked_processes)
  # The wrapper prints nothing once signalled, and names the signal that ended the application
  # alone; make may say why it ended.
  printed=$(grep -v '^make: \*\*\*' "$STANDIN_PIDS.out" | grep -vx 'the application ran' || true)
  expected_printed=""
  [ "$whom" != application ] ||
    expected_printed="ERROR: The benchmark was ended by signal $signal ($(kill -l "$signal"))"
  if [ "$status" != "$expected_status" ] || [ -n "$leftovers" ] || [ "$printed" != "$expected_printed" ]; then
    fail "$label (exit status $status, expected $expected_status)"
    for pid in $leftovers; do echo "left: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"; done
    cat "$STANDIN_PIDS.out"
    kill_marked_processes
  elif running "$(cat "$ended")" || running "$(cat "$STANDIN_PIDS/Xvfb" 2>/dev/null)"; then
    fail "$label: the $phase or the own Xvfb is left"
  else
    echo "passed: $label"
  fi
done

echo "== a built tree is configured only when it has no build system, other options or another folder's cache"
build_options="-DCMAKE_BUILD_TYPE:STRING=Release -DQOR_BUILD_TESTS:BOOL=OFF -DQOR_BUILD_BENCH:BOOL=OFF"
jobs=$(nproc 2>/dev/null || echo 2)
# NAME|PREPARE|EXPECTED[|TARGET[|CDPATH]]: PREPARE runs on the tree's build folder B before make
# TARGET (run, or fuzz, whose build folder is build-fuzz), with CDPATH exported as cdpath_of gives it;
# EXPECTED is the cmake calls made, one a line ("configure" and "build" stand for the wrapper's two
# calls, "new-configure" for a configure of a folder whose cache was made anew; every configure names
# Ninja; "fuzz-configure" and "fuzz-build" for those of make fuzz). For make test and make bench, whose
# later steps the stand-ins do not serve, only their configure is compared ("test-configure" and
# "bench-configure"), the first call, whatever they print and end with. A PREPARE that sets bash_env
# to $start_up_file gives the command that BASH_ENV: only the script make runs may run the file (bash
# runs it before the script's first line), no bash that the script starts.
build_cases=(
  'no build folder: configured and built||new-configure build'
  'a configure that left no build system: configured again|mkdir -p "$B" && : >"$B/CMakeCache.txt"|configure build'
  'configured with the options: built only|make_build "$B"|build'
  'configured with the benches on (make bench): configured again|make_bench_build "$B"|configure build'
  'configured, then the clone moved: configured anew, nothing made where it was|make_moved_build "$B"|new-configure build'
  'configured through a link to its folder: built only|make_linked_build "$B"|build'
  'configured, CDPATH ".": built only|make_build "$B"|build|run|.'
  'configured, CDPATH holding a folder of trap scripts: built only|make_build "$B"|build|run|traps'
  'make fuzz, no build-fuzz: configured for Ninja and built||fuzz-configure fuzz-build|fuzz'
  'make fuzz, build-fuzz configured for Unix Makefiles: configured anew for Ninja|make_fuzz_build "$B"|fuzz-configure fuzz-build|fuzz'
  'make fuzz, CDPATH holding a folder of trap scripts: configured and built||fuzz-configure fuzz-build|fuzz|traps'
  'a configure typed by hand for Unix Makefiles (refused below ":"): configured anew for Ninja|make_hand_configure "$B"|new-configure build'
  'make test, build-test configured by hand for Unix Makefiles: configured anew for Ninja|make_hand_configure "$B"|test-configure|test'
  'make bench, build configured by hand for Unix Makefiles: configured anew for Ninja|make_hand_configure "$B"|bench-configure|bench'
  'make run, BASH_ENV naming a start-up file: configured and built|bash_env=$start_up_file|new-configure build'
  'make test, BASH_ENV naming a start-up file: configured|bash_env=$start_up_file|test-configure|test'
)
# The start-up file notes the name of each script that runs it.
start_up_file="$scratch/start-up"
echo 'echo "${0##*/}" >>"$STANDIN_PIDS/start-ups"' >"$start_up_file"
fuzz_options="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_FUZZ=ON"
# make_build B: B, the build folder of its tree, configured for Ninja with the wrapper's options and
# built by the cmake stand-in.
make_build() {
  STANDIN_PIDS="$scratch/prepare" in_case_env cmake -G Ninja -S "$(dirname "$1")" -B "$1" $build_options &&
    STANDIN_PIDS="$scratch/prepare" in_case_env cmake --build "$1"
}
make_bench_build() { make_build "$1" && sed -i "s/BENCH:BOOL=OFF/BENCH:BOOL=ON/" "$1/CMakeCache.txt"; }
# The tree built at TREE.before, then moved to where B is.
make_moved_build() {
  local tree
  tree=$(dirname "$1")
  new_tree "$tree.before" && make_build "$tree.before/build" && rm -rf "$tree" && mv "$tree.before" "$tree"
}
make_linked_build() { ln -s "$(dirname "$1")" "$(dirname "$1").link" && make_build "$(dirname "$1").link/build"; }
# make_hand_configure B: B configured by hand with CMake's default generator (Unix Makefiles), as a
# configure refused in a clone below ":" leaves it.
make_hand_configure() { STANDIN_PIDS="$scratch/prepare" in_case_env cmake -S "$(dirname "$1")" -B "$1"; }
# make_fuzz_build B: B configured as a fuzz build by CMake's default generator (Unix Makefiles).
make_fuzz_build() {
  STANDIN_PIDS="$scratch/prepare" in_case_env cmake -S "$(dirname "$1")" -B "$1" $fuzz_options
}
case_number=0
for build_case in "${build_cases[@]}"; do
  case_number=$((case_number + 1))
  IFS='|' read -r label prepare expected target cdpath <<<"$build_case"
  target=${target:-run}
  tree="$scratch/builds/$case_number"
  new_tree "$tree"
  B="$tree/build"
  expected_output="the application ran"
  case "$target" in
    fuzz)
      B="$tree/build-fuzz"
      expected_output="fuzz_standin: 20000 runs, cov: 7 ft: 9 corp: 3/12b
fuzz: 1 passed, 0 failed"
      ;;
    test) B="$tree/build-test" ;;
  esac
  bash_env=""
  eval "$prepare"
  STANDIN_PIDS="$scratch/builds/pids-$case_number"
  status=0
  output=$(in_case_env DISPLAY=:stand-in ${cdpath:+CDPATH="$(cdpath_of "$cdpath")"} ${bash_env:+BASH_ENV="$bash_env"} \
    make -s -C "$tree" "$target" 2>&1) || status=$?
  start_ups=$(cat "$STANDIN_PIDS/start-ups" 2>/dev/null || true)
  expected_start_ups=""
  if [ -n "$bash_env" ]; then
    case "$target" in
      test) expected_start_ups=run-tests.sh ;;
      *) expected_start_ups=run-benchmark.sh ;;
    esac
  fi
  expected=$(for call in $expected; do
    case $call in
      new-configure) echo "cmake -G Ninja -S $tree -B $B $build_options" ;;
      configure) echo "cmake -G Ninja -S $tree -B $B $build_options" ;;
      build) echo "cmake --build $B -j $jobs" ;;
      fuzz-configure) echo "cmake -G Ninja -S $tree -B $B $fuzz_options" ;;
      fuzz-build) echo "cmake --build $B -j $jobs --target fuzz_all" ;;
      test-configure) echo "cmake -G Ninja -S $tree -B $B -DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON -DQOR_WERROR=ON -DQOR_BUILD_TESTS=ON -DQOR_BUILD_BENCH=OFF" ;;
      bench-configure) echo "cmake -G Ninja -S $tree -B $B -DCMAKE_BUILD_TYPE=Release -DQOR_BUILD_BENCH=ON" ;;
    esac
  done)
  calls=$(cat "$STANDIN_PIDS/cmake.log")
  case "$target" in
    test | bench)
      status=0 output=$expected_output calls=$(head -n 1 <<<"$calls")
      # (The stand-in logs a configure it refuses too.)
      grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$B/CMakeCache.txt" || calls+=" (refused)"
      ;;
  esac
  if [ "$status" != 0 ] || [ "$output" != "$expected_output" ] || [ "$calls" != "$expected" ] ||
    [ -e "$tree.before" ] || [ -e "$traps/ran" ] || [ "$start_ups" != "$expected_start_ups" ]; then
    fail "$label (exit status $status)"
    echo "$output"
    [ -z "$start_ups" ] || echo "the start-up file ran in: ${start_ups//$newline/ }"
    diff <(echo "$expected") "$STANDIN_PIDS/cmake.log" || true
  else
    echo "passed: $label"
  fi
done

# A build folder this user cannot write: run as it was built, with no cmake call. Root writes
# anything, so the case then runs as the unprivileged user 65534.
tree="$scratch/read-only"
new_tree "$tree"
make_build "$tree/build"
chmod -R a-w "$tree/build"
STANDIN_PIDS="$scratch/read-only-pids"
mkdir -p "$STANDIN_PIDS"
as_user=()
if [ "$(id -u)" = 0 ]; then
  chmod -R a+rX "$scratch"
  chmod a+w "$STANDIN_PIDS"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
status=0
output=$(in_case_env DISPLAY=:stand-in "${as_user[@]}" make -s -C "$tree" run 2>&1) ||
  status=$?
expected="The build folder $tree/build cannot be written: its application is run as it was built.
the application ran"
if [ "$status" != 0 ] || [ "$output" != "$expected" ] || [ -e "$STANDIN_PIDS/cmake.log" ]; then
  fail "a read-only build folder (exit status $status)"
  diff <(echo "$expected") <(echo "$output") || true
else
  echo "passed: a read-only build folder is run as it was built"
fi

echo "== a clone or build folder whose path CMake, Ninja or Make cannot build in: make run, make test, make bench and a configure end at once"
# NAME|TARGET: make TARGET in a copy of the tree named NAME must end with the ERROR naming what NAME
# holds that is no small letter, with no cmake call and nothing made beside the tree. A row for every
# text the check refuses, and one for each of the other two commands for those a shell or make reads
# as a pattern. TARGET "configure" is the real cmake typed by hand there (-G Ninja, or CMake's
# default generator, Unix Makefiles, for "configure-default"), which must end with the same ERROR
# first and status 1 before anything is listed; cmake itself refuses a source folder named with a
# backslash, which it reads as a separator. The texts that only Make cannot build in are refused for
# a Make tree alone, with an ERROR of their own. TARGET "build-folder" (and "build-folder-default")
# configures a tree named "clone" for a build folder NAME/out beside it, "build-folder-in-clone" for
# one named NAME typed in the clone: the ERROR names the build folder's path (cmake takes a backslash
# in a build folder's name for a folder separator before the check sees it);
# "build-folder-in-colon-clone-default" does so in a clone named "co:lon", which Make cannot build in
# either: the ERROR names the build folder, the one a configure for Ninja, its remedy, would refuse
# too. TARGET "configure-header-twice" configures a clone whose src/ holds a second qor_log.h, in
# another module: the configure stops on the header name. TARGET "configure-then-remedy-default" is a
# configure-default refused in a clone named NAME (below a folder whose name holds a quote and a
# blank, which the remedy must quote) and then the remedy its ERROR names, a whole command, typed
# there as it is written, which must configure the build folder for Ninja and nothing else;
# "configure-in-source-then-remedy-default" is the same for a configure of the clone in itself (-B
# .), whose remedy configures the clone's build/ instead; "build-folder-then-remedy-default" is the
# same for a build folder NAME/out beside a clone, the remedy typed in that folder. TARGET
# "configure-bash-env" configures a clone with BASH_ENV naming a start-up file that prints a line: it
# configures, Ninja reads its build file, and no generated file holds the line. TARGET "bench-folder"
# (and "bench-folder-default", with no Ninja on PATH) runs scripts/bench-compare.sh for the build
# folder NAME/out beside the clone: refused by the script itself, before cmake runs.
carriage_return=$'\r'
tab=$'\t'
clone_cases=(
  'q"uote|run' 'ha#sh|run' 'se;mi|run' 'le<ss|run' 'gr>eater|run' 'pi|pe|run' 'br[acket|run'
  'br]acket|run' 'qu?estion|run' 'st*ar|run' 'back\slash|run' "line${newline}break|run"
  "carriage${carriage_return}return|run" 'cu${rly|run' 'en$ENV{v|run' 'ca$CACHE{v|run' 'ma$(V)ke|run'
  'q"uote|test' 'qu?estion|test' 'st*ar|test' 'q"uote|bench' 'qu?estion|bench' 'st*ar|bench'
  'q"uote|configure' 'ha#sh|configure' 'se;mi|configure' 'le<ss|configure' 'gr>eater|configure'
  'pi|pe|configure' 'br[acket|configure' 'br]acket|configure' 'qu?estion|configure' 'st*ar|configure'
  "line${newline}break|configure" "carriage${carriage_return}return|configure" 'cu${rly|configure'
  'en$ENV{v|configure' 'ca$CACHE{v|configure' 'ma$(V)ke|configure' 'ma$()ke|configure'
  'br[acket|configure-default' 'br]acket|configure-default' 'qu?estion|configure-default'
  'st*ar|configure-default' 'co:lon|configure-default' "ta${tab}b|configure-default"
  'q"uote|build-folder' 'ha#sh|build-folder' 'se;mi|build-folder' 'le<ss|build-folder'
  'gr>eater|build-folder' 'pi|pe|build-folder' 'br[acket|build-folder' 'br]acket|build-folder'
  'b?d|build-folder' 'st*ar|build-folder' "line${newline}break|build-folder"
  "carriage${carriage_return}return|build-folder" 'cu${rly|build-folder' 'en$ENV{v|build-folder'
  'ca$CACHE{v|build-folder' 'ma$(V)ke|build-folder' 'm?d|build-folder-default'
  'co:lon|build-folder-default' "ta${tab}b|build-folder-default" 'b?d|build-folder-in-clone'
  'b?d|build-folder-in-colon-clone-default' 'doubled|configure-header-twice'
  'co:lon|configure-then-remedy-default' "ta${tab}b|configure-then-remedy-default"
  'co:lon|configure-in-source-then-remedy-default' "ta${tab}b|build-folder-then-remedy-default"
  'started|configure-bash-env'
  'b?d|bench-folder' "ta${tab}b|bench-folder-default"
)
# holds_only FOLDER NAME...: true when FOLDER holds the entries NAME and nothing else.
holds_only() {
  local folder=$1 entry found=0
  shift
  for entry in "$folder"/* "$folder"/.*; do
    case "${entry##*/}" in . | .. | '*' | '.*') continue ;; esac
    found=$((found + 1))
  done
  [ "$found" -eq "$#" ] || return 1
  for entry in "$@"; do [ -e "$folder/$entry" ] || return 1; done
}
cmake_program=$(command -v cmake)
case_number=0
for clone_case in "${clone_cases[@]}"; do
  case_number=$((case_number + 1))
  name=${clone_case%|*}
  target=${clone_case##*|}
  parent="$scratch/clones/$case_number"
  [ "${target%then-remedy-default}" = "$target" ] || parent="$scratch/clones/it's $case_number"
  STANDIN_PIDS="$scratch/clones/pids-$case_number"
  status=0
  expected_status=2
  whose="The clone's path"
  move="move the clone to a folder"
  case "$target" in
    build-folder*)
      tree="$parent/clone"
      refused="$parent/$name/out"
      beside=(clone "$name")
      case "$target" in
        build-folder-in-clone) refused="$tree/$name" beside=(clone) ;;
        build-folder-in-colon-clone-default) tree="$parent/co:lon" refused="$parent/co:lon/$name" beside=(co:lon) ;;
      esac
      whose="The build folder's path"
      move="build in a folder"
      ;;
    bench-folder*)
      tree="$parent/clone"
      refused="$parent/$name/out"
      beside=(clone)
      whose="The build folder's path"
      move="build in a folder"
      ;;
    *)
      tree="$parent/$name"
      refused=$tree
      beside=("$name")
      ;;
  esac
  new_tree "$tree"
  case "$target" in
    configure* | build-folder*)
      cp "$top/CMakeLists.txt" "$tree/"
      generator=()
      [ "${target%-default}" != "$target" ] || generator=(-G Ninja)
      build="$tree/build"
      [ "$whose" = "The clone's path" ] || build=$refused
      [ "$target" != configure-in-source-then-remedy-default ] || build=$tree
      case "$target" in
        configure-header-twice | *then-remedy-default | configure-bash-env) cp -r "$top/src" "$tree/" ;;
      esac
      [ "$target" != configure-header-twice ] || cp "$tree/src/qor_common/qor_log.h" "$tree/src/qor_core/"
      bash_env=()
      if [ "$target" = configure-bash-env ]; then
        echo 'echo "a start-up file printed this"' >"$parent/startup"
        bash_env=(BASH_ENV="$parent/startup")
        beside+=(startup)
      fi
      # A build folder in the clone is typed relative to it.
      output=$(cd "$tree" && in_case_env "${bash_env[@]}" "$cmake_program" "${generator[@]}" -S . \
        -B "${build#"$tree/"}" -DQOR_BUILD_TESTS=OFF 2>&1) || status=$?
      if [ "$target" = configure-bash-env ]; then
        # Ninja reads every file of the build; none holds what the start-up file printed.
        printed_in=$(grep -rlF "a start-up file printed this" "$build" || true)
        read_by_ninja=$(ninja -C "$build" -t targets >/dev/null 2>&1 && echo read || echo "not read")
        output="status $status; the build file $read_by_ninja by Ninja; the printed line in: ${printed_in:-none}"
        status=1
      elif [ "$target" = configure-header-twice ]; then
        # CMake's own message, its lines joined again.
        output=$(sed -n '/^CMake Error at src\/CMakeLists.txt/,/^$/{/^CMake Error/d;s/^  //;p}' <<<"$output" |
          tr '\n' ' ')
        output=${output% }
        output=${output% }
      else
        # The ERROR as the scripts give it, then CMake's own lines on the stop.
        output=$(head -n "$(printf '%s' "$name" | grep -c '')" <<<"$output")
      fi
      if [ "${target%then-remedy-default}" != "$target" ]; then
        # The remedy as a user types it, by the real cmake, in the clone or in the refused build folder
        # (with the tests off: the copy holds no tests/).
        typed_in=$tree
        [ "$whose" = "The clone's path" ] || typed_in=$refused
        remedy=${output##*"generate the build for Ninja: "}
        remedy_status=0
        (cd "$typed_in" && "${case_env[@]}" PATH="$PATH" bash -c "$remedy -DQOR_BUILD_TESTS=OFF") \
          >"$parent.remedy.log" 2>&1 || remedy_status=$?
        configured=$(cd "$parent" && find . -name build.ninja -printf '%h\n')
        output+="$newline(the remedy typed in ${typed_in#"$parent/"}: status $remedy_status, Ninja's build in ${configured#./})"
      fi
      expected_status=1
      ;;
    bench-folder*)
      # Without Ninja on PATH the script builds for Make, which refuses a tab as well.
      no_ninja=()
      if [ "$target" = bench-folder-default ]; then
        mkdir -p "$parent/no-ninja"
        for tool in bash cat sed grep awk sort head tail dirname mktemp rmdir rm env nproc taskset; do
          ln -s "$(command -v "$tool")" "$parent/no-ninja/$tool" 2>/dev/null || true
        done
        # (The interpreter itself: a python3 on PATH may be a wrapper that looks for other programs.)
        ln -s "$(python3 -c 'import sys; print(sys.executable)')" "$parent/no-ninja/python3"
        no_ninja=(PATH="$standins:$parent/no-ninja")
        beside+=(no-ninja)
      fi
      output=$(cd "$tree" && in_case_env "${no_ninja[@]}" scripts/bench-compare.sh "$refused" 2>&1) ||
        status=$?
      expected_status=1
      ;;
    *)
      output=$(in_case_env DISPLAY=:stand-in make -s -C "$tree" "$target" 2>&1) || status=$?
      output=$(grep -v '^make: \*\*\*' <<<"$output" || true)
      ;;
  esac
  character=$(printf '%s' "$name" | tr -d 'a-z')
  case "$character" in
    "") what="a line break" ;;
    "$carriage_return") what="a carriage return" ;;
    "$tab") what="a tab" ;;
    ?) what="the character '$character'" ;;
    *) what="the text '$character'" ;;
  esac
  case "$target|$character" in
    configure-bash-env*) expected="status 0; the build file read by Ninja; the printed line in: none" ;;
    configure-header-twice*) expected="Header name qor_log.h is used twice under src/ ($tree/src/qor_core/qor_log.h); header names must be unique across modules" ;;
    *"|:" | *"|$tab")
      # The remedy names the folders in full, as a shell reads them: a configure's for Ninja (the
      # clone's build/ for one of the clone in itself), or the scripts' Ninja package.
      if [ "$target" = bench-folder-default ]; then
        printf -v remedy 'install Ninja, which the scripts then build with: %q run' "$tree/scripts/install-deps.sh"
      else
        [ "$build" != "$tree" ] || build=$tree/build
        printf -v remedy 'generate the build for Ninja: cmake -G Ninja -S %q -B %q' "$tree" "$build"
      fi
      expected="ERROR: $whose \"$refused\" holds $what, which the \"Unix Makefiles\" generator cannot build in: $move whose path holds no : and no tab, or $remedy"
      [ "${target%then-remedy-default}" = "$target" ] ||
        expected+="$newline(the remedy typed in ${typed_in#"$parent/"}: status 0, Ninja's build in ${build#"$parent/"})"
      ;;
    *) expected="ERROR: $whose \"$refused\" holds $what, which CMake or Ninja cannot build in: $move whose path holds none of \" # ; < > | [ ] ? * \\ \${ \$ENV{ \$CACHE{ \$(NAME) and no line break and no carriage return" ;;
  esac
  label="make $target in a clone named \"$name\""
  case "$target" in
    configure-then-remedy-default) label="a configure-default refused in a clone named \"$name\", then its remedy typed there" ;;
    configure-in-source-then-remedy-default) label="a configure-default of a clone named \"$name\" in itself refused, then its remedy typed there" ;;
    build-folder-then-remedy-default) label="a configure-default refused for a build folder \"$name/out\", then its remedy typed there" ;;
    build-folder-in-colon-clone-default) label="a configure-default typed in a clone named \"co:lon\" for a build folder \"$name\" in it" ;;
    configure-bash-env) label="a configure with BASH_ENV naming a start-up file that prints" ;;
    configure*) label="a $target typed in a clone named \"$name\"" ;;
    build-folder-in-clone) label="a configure typed in a clone for a build folder \"$name\" in it" ;;
    build-folder) label="a configure for a build folder \"$name/out\" beside the clone" ;;
    build-folder-default) label="a configure-default for a build folder \"$name/out\" beside the clone" ;;
    bench-folder) label="scripts/bench-compare.sh for a build folder \"$name/out\" beside the clone" ;;
    bench-folder-default) label="scripts/bench-compare.sh without Ninja for a build folder \"$name/out\" beside the clone" ;;
  esac
  [ "$target" != configure-header-twice ] || label="a configure of a clone whose src/qor_core holds a second qor_log.h"
  if [ "$status" != "$expected_status" ] || [ "$output" != "$expected" ] || [ -e "$STANDIN_PIDS/cmake.log" ] ||
    ! holds_only "$parent" "${beside[@]}"; then
    fail "$label (exit status $status)"
    diff <(echo "$expected") <(echo "$output") || true
  else
    echo "passed: $label"
  fi
done

echo "== a missing TMPDIR: make run starts its own display, what needs a scratch folder ends at once, also with CDPATH set"
# COMMAND|STATUS|OUTPUT[|CDPATH]: COMMAND run in a tree with TMPDIR naming a missing folder and no
# display, with CDPATH exported as cdpath_of gives it; the exit status and output it must give
# ("ERROR" for the one that names TMPDIR, "\n" for a line break; a phase's time is any number of
# seconds, written "N") and no cmake call.
missing="$scratch/no such folder"
tmpdir_error="ERROR: No scratch folder can be made in TMPDIR ($missing): No such file or directory"
tmpdir_cases=(
  'make -s run|0|the application ran'
  'make -s test|2|ERROR'
  'make -s bench|2|ERROR'
  'scripts/run-e2e.sh . software|1|ERROR'
  'scripts/check-deps.sh test .|1|ERROR'
  'make -s run|0|the application ran|.' 'make -s test|2|ERROR|.' '.ci/run|1|phase: packages took N s\nERROR|.'
  'make -s run|0|the application ran|traps' 'make -s test|2|ERROR|traps' 'make -s bench|2|ERROR|traps'
  'scripts/run-e2e.sh . software|1|ERROR|traps' 'scripts/check-deps.sh test .|1|ERROR|traps'
  '.ci/run|1|phase: packages took N s\nERROR|traps'
)
tree="$scratch/tmpdir tree"
new_tree "$tree"
mkdir -p "$tree/.ci"
cp "$top/scripts/run-e2e.sh" "$tree/scripts/"
cp "$top/.ci/run" "$tree/.ci/"
case_number=0
for tmpdir_case in "${tmpdir_cases[@]}"; do
  case_number=$((case_number + 1))
  IFS='|' read -r command expected_status expected cdpath <<<"$tmpdir_case"
  expected=${expected//\\n/$newline}
  expected=${expected/%ERROR/$tmpdir_error}
  STANDIN_PIDS="$scratch/tmpdir-pids/$case_number"
  status=0
  # shellcheck disable=SC2086
  output=$(cd "$tree" && in_case_env TMPDIR="$missing" PALLIMEX_PROGRAM="$standins/bin64/application" \
    ${cdpath:+CDPATH="$(cdpath_of "$cdpath")"} $command 2>&1) || status=$?
  output=$(grep -v '^make: \*\*\*' <<<"$output" | sed -E 's/^(phase: .* took )[0-9]+ s$/\1N s/' || true)
  label="$command with a missing TMPDIR${cdpath:+, CDPATH \"$cdpath\"}"
  if [ "$status" != "$expected_status" ] || [ "$output" != "$expected" ] || [ -e "$STANDIN_PIDS/cmake.log" ] ||
    [ -e "$traps/ran" ]; then
    fail "$label (exit status $status, expected $expected_status)"
    diff <(echo "$expected") <(echo "$output") || true
  elif [ "$expected_status" = 0 ] && [ ! -s "$STANDIN_PIDS/Xvfb" ]; then
    fail "$label: no own display was started"
  elif running "$(cat "$STANDIN_PIDS/Xvfb" 2>/dev/null)"; then
    fail "$label: the own Xvfb is left"
  else
    echo "passed: $label"
  fi
done

echo "== CI runs the tests, builds every bench and checks that build, then the fuzz pass and the check of its build, and fails where one of them fails"
# FAILING|STATUS|CALLS: .ci/run in a tree whose scripts are stand-ins that note their calls, the one
# named FAILING (or none) ending with status 1; STATUS is how CI must end and CALLS the scripts it
# must have called, in this order ("," between them).
ci_tree="$scratch/ci tree"
mkdir -p "$ci_tree/.ci" "$ci_tree/scripts"
cp "$top/.ci/run" "$ci_tree/.ci/"
for ci_script in install-deps.sh run-tests.sh build-benches.sh run-fuzz.sh check-deps.sh; do
  cat >"$ci_tree/scripts/$ci_script" <<'STANDIN'
#!/bin/sh
echo "${0##*/}${*:+ $*}" >>"$STANDIN_PIDS/ci-calls"
[ "$STANDIN_FAILING" != "${0##*/}" ]
STANDIN
  chmod +x "$ci_tree/scripts/$ci_script"
done
ci_benches="install-deps.sh test,run-tests.sh,install-deps.sh bench,build-benches.sh"
ci_calls="$ci_benches,check-deps.sh bench build-bench,install-deps.sh fuzz,run-fuzz.sh,check-deps.sh fuzz build-fuzz"
ci_cases=(
  "|0|$ci_calls"
  "run-tests.sh|1|install-deps.sh test,run-tests.sh"
  "build-benches.sh|1|$ci_benches"
  "run-fuzz.sh|1|${ci_calls%,*}"
  "check-deps.sh|1|$ci_benches,check-deps.sh bench build-bench"
)
case_number=0
for ci_case in "${ci_cases[@]}"; do
  case_number=$((case_number + 1))
  IFS='|' read -r failing expected_status expected <<<"$ci_case"
  STANDIN_PIDS="$scratch/ci-pids/$case_number"
  status=0
  (cd "$ci_tree" && in_case_env STANDIN_FAILING="$failing" .ci/run) >/dev/null 2>&1 || status=$?
  calls=$(paste -sd, "$STANDIN_PIDS/ci-calls")
  label=".ci/run, ${failing:-no script} failing"
  if [ "$status" != "$expected_status" ] || [ "$calls" != "$expected" ]; then
    fail "$label (exit status $status, expected $expected_status)"
    diff <(tr , '\n' <<<"$expected") <(tr , '\n' <<<"$calls") || true
  else
    echo "passed: $label"
  fi
done

echo "== a script typed without its arguments prints its usage, one given what it does not take refuses it before it starts; the commands take their cores from those they may use"
# The cores the test may use; the commands run on the last of them alone, so that its number is not
# the machine's last core's, nor core 0, wherever the test runs on two cores or more.
IFS=, read -ra test_cores <<<"$(taskset -pc "$$" | sed 's/.*: //')"
last_core=${test_cores[-1]##*-}
# A stand-in for git of ci-time.sh: its clone holds a .ci/run that notes the cores it may run on and
# names its packages phase.
ci_standins="$scratch/ci-standins"
mkdir -p "$ci_standins"
cat >"$ci_standins/git" <<'STANDIN'
#!/usr/bin/env bash
[ "$1 $2" = "clone -q" ] || exit 1
echo "$3" >"$STANDIN_PIDS/cloned"
mkdir -p "$4/.ci"
printf '#!/bin/sh\ntaskset -pc $$ | sed "s/.*: //" >"$STANDIN_PIDS/ci-cores"\necho "phase: packages took 0 s"\n' >"$4/.ci/run"
STANDIN
chmod +x "$ci_standins/git"
# A stand-in for taskset, for affinities this machine may not have: it reports STANDIN_AFFINITY as
# the affinity of any process, and runs a command given cores (-c) under an affinity of those.
affinity_standin="$scratch/affinity-standin"
mkdir -p "$affinity_standin"
cat >"$affinity_standin/taskset" <<'STANDIN'
#!/usr/bin/env bash
case "$1" in
  -pc) echo "pid $2's current affinity list: $STANDIN_AFFINITY" ;;
  -c) STANDIN_AFFINITY=$2 && shift 2 && exec "$@" ;;
  *) exit 1 ;;
esac
STANDIN
chmod +x "$affinity_standin/taskset"
cp "$top/scripts/ci-time.sh" "$top/scripts/run-e2e.sh" "$top/scripts/build-benches.sh" "$tree/scripts/"
ci_usage="usage: scripts/ci-time.sh [--cold] (CI of HEAD on two cores: --cold with an empty compiler cache, CORES=LIST on other cores)"
build_benches_usage="usage: scripts/build-benches.sh (builds every bench program in build-bench/, a tree of the test build's options)"
bench_usage="usage: scripts/bench-compare.sh [BUILD_DIR [NAME_FILTER]] (a Release tree, default build, and a regular expression on the operation names)"
not_regular="is not a regular expression: …\n$bench_usage"
# COMMAND;STATUS;OUTPUT;AFFINITY;CORES[;CDPATH] (the usage texts hold "|"): COMMAND typed in a tree
# (a word '' of it an empty argument) under the affinity AFFINITY (LAST: "taskset -c" the last core;
# a list: the one the stand-in taskset reports), with CDPATH exported as cdpath_of gives it; STATUS
# and OUTPUT as it must end and print ("CI" for ci-time.sh's closing line on the cores CORES, "" for
# whatever bench-compare.sh prints, "\n" for a line break, "…" for Python's reason), and the cores
# its programs, or the CI run, were given (LAST for the last core). One that ends with status 2 must
# have started nothing: no clone, no cmake call, no new entry in the tree. The affinities: a gap (a
# read of the list as one range gives 3,4), fifteen cores and 1,024, whose list a reader of its
# first two lines would cut short.
usage_cases=(
  "scripts/run-e2e.sh;2;usage: scripts/run-e2e.sh BUILD_DIR software|gpu (a test build, e.g. build-test);;"
  "scripts/run-e2e.sh build-test;2;usage: scripts/run-e2e.sh BUILD_DIR software|gpu (a test build, e.g. build-test);;"
  "scripts/check-deps.sh;2;usage: scripts/check-deps.sh test|run|bench|fuzz BUILD_DIR (the use's package list, a configured and built tree);;"
  'scripts/bench-compare.sh;0;;LAST;LAST'
  'scripts/bench-compare.sh;0;;0-1023;1023'
  'scripts/ci-time.sh;0;CI;LAST;LAST'
  'scripts/ci-time.sh;0;CI;LAST;LAST;.'
  'scripts/ci-time.sh;0;CI;LAST;LAST;traps'
  'scripts/ci-time.sh;0;CI;3,5;3,5'
  'scripts/ci-time.sh --cold;0;CI;2,7-9;2,7'
  'scripts/ci-time.sh;0;CI;0-14;0,1'
  'scripts/ci-time.sh;0;CI;0-1023;0,1'
  "scripts/ci-time.sh --help;2;$ci_usage;;"
  "scripts/ci-time.sh -cold;2;$ci_usage;;"
  "scripts/ci-time.sh --cold --cold;2;$ci_usage;;"
  "scripts/bench-compare.sh --help;2;$bench_usage;;"
  "scripts/build-benches.sh --help;2;$build_benches_usage;;"
  "scripts/build-benches.sh build-test;2;$build_benches_usage;;"
  "scripts/bench-compare.sh build . more;2;$bench_usage;;"
  "scripts/bench-compare.sh '';2;$bench_usage;;"
  "scripts/bench-compare.sh build '';2;$bench_usage;;"
  "scripts/ci-time.sh '';2;$ci_usage;;"
  "scripts/bench-compare.sh build (;2;ERROR: The name filter \"(\" $not_regular;;"
  "scripts/bench-compare.sh build x{2}{3};2;ERROR: The name filter \"x{2}{3}\" $not_regular;;"
  "scripts/bench-compare.sh build a{99999999999};2;ERROR: The name filter \"a{99999999999}\" $not_regular;;"
)
case_number=0
for usage_case in "${usage_cases[@]}"; do
  case_number=$((case_number + 1))
  IFS=';' read -r command expected_status expected affinity cores cdpath <<<"$usage_case"
  expected=${expected//\\n/$newline}
  cores=${cores/LAST/$last_core}
  STANDIN_PIDS="$scratch/usage-pids/$case_number"
  path="$ci_standins:$standins:$PATH"
  pin=()
  case "$affinity" in
    "") ;;
    LAST) pin=(taskset -c "$last_core") affinity=$last_core ;;
    *) pin=(STANDIN_AFFINITY="$affinity") path="$affinity_standin:$path" ;;
  esac
  read -r -a words <<<"$command"
  for word in "${!words[@]}"; do
    [ "${words[$word]}" != "''" ] || words[$word]=""
  done
  entries=$(ls -A "$tree")
  status=0
  output=$(cd "$tree" && in_case_env DISPLAY=:stand-in PATH="$path" \
    ${cdpath:+CDPATH="$(cdpath_of "$cdpath")"} "${pin[@]}" "${words[@]}" 2>&1) || status=$?
  output=$(sed 's/\(is not a regular expression: \).*/\1…/' <<<"$output")
  label="$command${affinity:+ under the affinity $affinity}${cdpath:+, CDPATH \"$cdpath\"}"
  noted=""
  case "$command" in
    *ci-time.sh*)
      noted=$(cat "$STANDIN_PIDS/ci-cores" 2>/dev/null || true)
      ci_line=$(tail -n 1 <<<"$output")
      [[ $ci_line =~ ^ci:\ exit\ 0,\ total\ [0-9]+\ s\ .*\ on\ cores\ $cores$ ]] && output=CI
      ;;
    *bench-compare.sh*)
      noted=$(sort -u "$STANDIN_PIDS/bench-cores" 2>/dev/null || true)
      [ "$expected_status" = 2 ] || output=""
      ;;
  esac
  started=""
  if [ "$expected_status" = 2 ]; then
    [ ! -e "$STANDIN_PIDS/cloned" ] || started+=" a clone,"
    [ ! -e "$STANDIN_PIDS/cmake.log" ] || started+=" cmake,"
    [ "$(ls -A "$tree")" = "$entries" ] || started+=" a new entry in the tree,"
  elif [ "${command%ci-time.sh*}" != "$command" ] && [ "$(cat "$STANDIN_PIDS/cloned" 2>/dev/null)" != "$tree" ]; then
    started=" no clone of $tree,"
  fi
  if [ "$status" != "$expected_status" ] || [ "$output" != "$expected" ] || [ "$noted" != "$cores" ] ||
    [ -n "$started" ] || [ -e "$traps/ran" ]; then
    fail "$label (exit status $status, expected $expected_status; cores given: ${noted:-none};${started:- nothing started})"
    diff <(echo "$expected") <(echo "$output") || true
  else
    echo "passed: $label"
  fi
done

echo "== make fuzz fails on a harness that crashes, leaks, runs out of memory, runs too long or ends on its cap"
# NAME|KIND|ARGS|EXPECTED: make fuzz ARGS="ARGS" in a tree whose build-fuzz holds, beside the stand-in
# harness that passes, the same stand-in as fuzz_fault, which ends as libFuzzer does for KIND (its
# report, an input saved and named in its output, its exit status), given the options libFuzzer
# needs for it: the leak with leak checks on in the last detect_leaks of its ASAN_OPTIONS (the
# caller's, detect_leaks=0, come first), the slow input with -report_slow_units of 3 s or less, the
# timeout with -timeout of 5 s or less. KIND "crash FILE" and "slow FILE" come only from the input
# FILE of the tree, a kept fault input or a seed, when the harness finds it in its corpus folders,
# and the failure names it. EXPECTED is the reason the FAILED line gives, the pass then ending with
# status 1 and the summary naming fuzz_fault; "ERROR: ..." is the whole output of a run that runs no
# harness. The short pass must always give a fixed seed, number of inputs and no re-reading of the
# corpus folder. Every harness must be given a timeout of seconds (libFuzzer's own is 20 minutes),
# arguments that do not hold the tree's path and an environment holding nothing but its
# ASAN_OPTIONS, ASAN_SYMBOLIZER_PATH and QOR_FUZZ_WARNINGS (what it starts with moves the addresses
# its coverage may follow). "$B" in EXPECTED is the build folder.
fault_cases=(
  'a crash|crash||AddressSanitizer: heap-buffer-overflow on address 0x602000000011'
  'a crash on a kept fault input|crash tests/fuzz/crashes/fault/kept_input||AddressSanitizer: heap-buffer-overflow on address 0x602000000011'
  'a leak|leak||LeakSanitizer: detected memory leaks'
  'an input above the memory limit|oom||libFuzzer: out-of-memory (malloc(4294967296))'
  'an input over the timeout|timeout||libFuzzer: timeout after 5 seconds'
  'a slow input that did not reach the timeout|slow||an input ran 3 s (2 s or more)'
  'a slow seed|slow tests/fuzz/seeds/fault/seed_input||an input ran 3 s (2 s or more)'
  'the time cap before the last input|cap||the 600 s cap ended it after 7 of its 20000 inputs'
  'an exit with no report|silent||it ended with exit status 1 and no error report'
  'a crash in a run on time|crash|30|AddressSanitizer: heap-buffer-overflow on address 0x602000000011'
  'a run on time of a harness not built|none|30 nosuch|ERROR: No harness fuzz_nosuch was built in $B/tests/fuzz: NAME is one of tests/fuzz/fuzz_NAME.cpp'
  'a run on time for no number of seconds|none|1e3|ERROR: SECONDS ("1e3") must be a whole number of seconds above 0: usage: scripts/run-fuzz.sh [SECONDS [NAME]]'
)
# The stand-in harness, as the cmake stand-in's build makes it.
STANDIN_PIDS="$scratch/faults/pids-harness" in_case_env cmake --build "$scratch/faults/harness" --target fuzz_all
harness_standin="$scratch/faults/harness/tests/fuzz/fuzz_standin"
# fault_tree TREE KIND: a tree whose build-fuzz holds the stand-in as fuzz_fault, ending on KIND,
# and whose fault harness has a seed and a kept fault input.
fault_tree() {
  new_tree "$1"
  mkdir -p "$1/build-fuzz/tests/fuzz" "$1/tests/fuzz/seeds/fault" "$1/tests/fuzz/crashes/fault"
  echo "a seed" >"$1/tests/fuzz/seeds/fault/seed_input"
  echo "a kept fault input" >"$1/tests/fuzz/crashes/fault/kept_input"
  cp "$harness_standin" "$1/build-fuzz/tests/fuzz/fuzz_fault"
  local fault kept
  read -r fault kept <<<"$2"
  echo "$fault${kept:+ $1/$kept}" >"$1/build-fuzz/tests/fuzz/fuzz_fault.fault"
}
# given_as_libfuzzer_needs B TREE SHORT: what the pass gave the fault harness of the tree TREE (in
# B), for the short pass when SHORT is set, that it should not have; nothing when it gave it all.
given_as_libfuzzer_needs() {
  local at="$1/tests/fuzz/fuzz_fault" arguments variables
  arguments=$(cat "$at.arguments" 2>/dev/null || true)
  variables=$(sed -n 's/^export \([A-Za-z_][A-Za-z0-9_]*\).*/\1/p' "$at.environment" 2>/dev/null | grep -vxE 'PWD|ASAN_OPTIONS|ASAN_SYMBOLIZER_PATH|QOR_FUZZ_WARNINGS' | paste -sd ' ' - || true)
  if ! [[ " $arguments " =~ \ -timeout=[1-9][0-9]*\  ]]; then
    echo "no timeout of seconds: $arguments"
  elif [ -n "$3" ] && ! { [[ " $arguments " == *" -seed=1 "* ]] && [[ " $arguments " =~ \ -runs=[0-9]+\  ]] &&
    [[ " $arguments " == *" -reload=0 "* ]]; }; then
    echo "no fixed seed, number of inputs and corpus read once: $arguments"
  elif [[ $arguments == *"$2"* ]]; then
    echo "arguments that hold the tree's path: $arguments"
  elif [ -n "$variables" ]; then
    echo "an environment holding ${variables%% *} (of $(wc -w <<<"$variables") variables it should not hold)"
  fi
}
case_number=0
for fault_case in "${fault_cases[@]}"; do
  case_number=$((case_number + 1))
  IFS='|' read -r label kind args reason <<<"$fault_case"
  tree="$scratch/faults/$case_number"
  B="$tree/build-fuzz"
  if [ "$kind" = none ]; then
    new_tree "$tree"
    mkdir -p "$B/tests/fuzz"
  else
    fault_tree "$tree" "$kind"
  fi
  STANDIN_PIDS="$scratch/faults/pids-$case_number"
  status=0
  output=$(in_case_env ASAN_OPTIONS=detect_leaks=0 make -s -C "$tree" fuzz ARGS="$args" 2>&1) || status=$?
  output=$(grep -v '^make: \*\*\*' <<<"$output" || true)
  label="make fuzz${args:+ ARGS=\"$args\"} on $label"
  if [ "$kind" = none ]; then
    expected=${reason//'$B'/$B}
    got=$output
  else
    read -r fault kept <<<"$kind"
    saved=""
    case "$fault" in cap | silent) ;; *) saved="the input is kept in $B/artifacts/fuzz_fault-${fault/slow/slow-unit}-1${kept:+ (a copy of $tree/$kept)}; " ;; esac
    expected="fuzz_fault FAILED: $reason; ${saved}the end of $B/logs/fuzz_fault.log:
fuzz: 1 passed, 1 failed (fuzz_fault)"
    got="$(grep -m1 '^fuzz_fault FAILED' <<<"$output" || true)
$(tail -1 <<<"$output")"
  fi
  wrong=""
  short=""
  [ -n "$args" ] || short=yes
  [ "$kind" = none ] || wrong=$(given_as_libfuzzer_needs "$B" "$tree" "$short")
  if [ "$status" != 2 ] || [ "$got" != "$expected" ]; then
    fail "$label (exit status $status)"
    diff <(echo "$expected") <(echo "$got") || true
  elif [ -n "$wrong" ]; then
    fail "$label: the harness was given $wrong"
  else
    echo "passed: $label"
  fi
done

# The harnesses run at once, each in the background: a TERM to the pass while one runs ends it, and
# the pass by that signal.
tree="$scratch/faults/term"
B="$tree/build-fuzz"
fault_tree "$tree" hang
STANDIN_PIDS="$scratch/faults/pids-term"
in_case_env make -s -C "$tree" fuzz >"$scratch/faults/term.log" 2>&1 &
make_pid=$!
harness_pid=""
pass_pid=""
if wait_until 10 test -s "$B/tests/fuzz/fuzz_fault.pid"; then
  harness_pid=$(cat "$B/tests/fuzz/fuzz_fault.pid")
  pass_pid=$(sed -n 's/^PPid:[[:space:]]*//p' "/proc/$harness_pid/status" 2>/dev/null || true)
fi
# (Without a harness to wait for, the TERM goes to make, which passes it on.)
kill -s TERM "${pass_pid:-$make_pid}" 2>/dev/null || true
status=0
wait "$make_pid" || status=$?
left=""
[ -z "$harness_pid" ] || ! running "$harness_pid" || { left=" (the harness still running)"; kill -KILL "$harness_pid"; }
if [ -z "$harness_pid" ] || [ "$status" != 2 ] || [ -n "$left" ] ||
  ! grep -q 'make: \*\*\* .* Terminated' "$scratch/faults/term.log"; then
  fail "make fuzz, TERM to the pass while a harness runs (exit status $status)$left"
  cat "$scratch/faults/term.log"
else
  echo "passed: make fuzz, TERM to the pass while a harness runs: the harness and the pass end"
fi

[ "$failures" -eq 0 ]
