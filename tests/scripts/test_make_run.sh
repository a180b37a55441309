#!/usr/bin/env bash
# make run and its wrapper (scripts/run-benchmark.sh) on copies of the Makefile and the scripts, with
# stand-ins for the application, Xvfb and cmake: the folder the command was typed in, whatever its
# name holds; a signal to make or to the wrapper; a build folder that is configured already, or that
# cannot be written. No build, no display.
set -euo pipefail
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
# stand-in names its display as Xvfb does and serves until it is ended; the cmake stand-in logs its
# call and makes what a configure and a build would make; when STANDIN_SLEEP is set, a build waits
# for a build tool that sleeps (its id in $STANDIN_PIDS/cmake).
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
echo 99 >&3
exec sleep 60
STANDIN
cat >"$standins/cmake" <<'STANDIN'
#!/usr/bin/env bash
echo "cmake $*" >>"$STANDIN_PIDS/cmake.log"
echo "$$" >"$STANDIN_PIDS/cmake"
if [ "$1" = --build ]; then
  if [ -n "${STANDIN_SLEEP:-}" ]; then
    # As cmake does, it outlives a signal of its own and waits for its build tool.
    trap : INT TERM HUP
    (exec sleep 60) & # a subshell: a plain background command would ignore SIGINT
    echo "$!" >"$STANDIN_PIDS/cmake"
    until wait; do :; done
    exit 1
  fi
  mkdir -p "$2/bin64" && cp "$(dirname "$0")/bin64/application" "$2/bin64/Pallimex"
else
  while [ "$1" != -B ]; do shift; done
  build=$2
  mkdir -p "$build" && touch "$build/build.ninja"
  for option in "$@"; do [ "${option#-D}" = "$option" ] || echo "${option#-D}"; done >"$build/CMakeCache.txt"
fi
STANDIN
chmod +x "$standins/bin64/application" "$standins/Xvfb" "$standins/cmake"

# new_tree FOLDER: a copy of the Makefile and the scripts make run calls, the packages check a no-op.
new_tree() {
  mkdir -p "$1/scripts"
  cp "$top/Makefile" "$1/"
  cp "$top/scripts/run-benchmark.sh" "$top/scripts/own-display.sh" "$1/scripts/"
  printf '#!/bin/sh\n' >"$1/scripts/install-deps.sh"
  chmod +x "$1/scripts/install-deps.sh"
}
# A case's environment: the stand-ins first in PATH, no display and the signals at their defaults (a
# background command of a script ignores SIGINT); STANDIN_PIDS is given with each command.
case_env=(env --default-signal=INT,HUP,TERM -u DISPLAY "$mark" PATH="$standins:$PATH")
# in_case_env COMMAND...: COMMAND in that environment, its STANDIN_PIDS folder made first.
in_case_env() {
  mkdir -p "$STANDIN_PIDS"
  "${case_env[@]}" STANDIN_PIDS="$STANDIN_PIDS" "$@"
}

echo "== the folder make run is typed in reaches the wrapper as it stands"
# NAME|HOW: HOW "tree" types make run in a copy of the tree named NAME, "-C" types make -C TREE run
# in a folder named NAME; "beside a" makes a folder "a" beside it as well. The image must land in the
# folder named NAME and nothing in the name may run.
newline=$'\n'
folder_cases=(
  'a$x|tree' 'a$x|tree beside a' 'a$x|-C' 'a$x|-C beside a'
  'b`touch pwned`|tree' 'b`touch pwned`|-C'
  'c$(touch pwned)|tree' 'c$(touch pwned)|-C'
  "d'q\"uo\\tes|tree" "d'q\"uo\\tes|-C"
  'e  spa ces ; touch pwned|tree' 'e  spa ces ; touch pwned|-C'
  "f${newline}line|tree" "f${newline}line|-C"
  'g$$PWD $(CURDIR) ${HOME}|tree' 'g$$PWD $(CURDIR) ${HOME}|-C'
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
  status=0
  # PWD as the shell that types the command exports it.
  output=$(cd "$typed" && export PWD && STANDIN_PIDS="$parent/pids" in_case_env DISPLAY=:stand-in \
    PALLIMEX_PROGRAM="$standins/bin64/application" make -s "${make_options[@]}" run \
    ARGS="--frame_target 10 --output o.png" 2>&1) || status=$?
  label="make run ${how} typed in \"$name\""
  expected="the application ran
Frame image: $typed/o.png"
  if [ "$status" != 0 ] || [ "$output" != "$expected" ] || [ ! -f "$typed/o.png" ]; then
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
# directly, "make's-wrapper" the wrapper under make run, signalled alone. PHASE "application" or
# "build" is where the signal comes; STATUS is the exit status of the command started.
signal_cases=(
  "make TERM application 143" "make INT application 130" "make HUP application 129"
  "make KILL application 137" "make TERM build 143" "make INT build 130"
  "wrapper TERM application 143" "wrapper INT application 130" "wrapper HUP application 129"
  "make's-wrapper TERM application 2"
)
case_number=0
for signal_case in "${signal_cases[@]}"; do
  case_number=$((case_number + 1))
  read -r whom signal phase expected_status <<<"$signal_case"
  label="$whom, $signal during the $phase"
  STANDIN_PIDS="$scratch/signals/$case_number"
  waited=$STANDIN_PIDS/$([ "$phase" = build ] && echo cmake || echo application)
  program=()
  [ "$phase" = build ] || program=(PALLIMEX_PROGRAM="$standins/bin64/application")
  if [ "$whom" = wrapper ]; then
    command=("$tree/scripts/run-benchmark.sh")
  else
    command=(make -s -C "$tree" run)
  fi
  mkdir -p "$STANDIN_PIDS"
  # A simple command, so that the process started is the command's own.
  "${case_env[@]}" STANDIN_PIDS="$STANDIN_PIDS" "${program[@]}" STANDIN_SLEEP=1 "${command[@]}" \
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
  kill -s "$signal" "$target"
  # (The shell's notice of a job ended by a signal is not wanted.)
  if ! wait_until 10 not_running "$started" 2>/dev/null; then
    fail "$label: still running"
    kill_marked_processes
  fi
  status=0
  { wait "$started"; } 2>/dev/null || status=$?
  # make ends with its wrapper, but for a SIGKILL, which ends make at once.
  [ "$signal" != KILL ] || wait_until 10 test -z "$(marked_processes)" || true
  leftovers=$(marked_processes)
  # The wrapper prints nothing once signalled; make may say why it ended.
  printed=$(grep -v '^make: \*\*\*' "$STANDIN_PIDS.out" | grep -vx 'the application ran' || true)
  if [ "$status" != "$expected_status" ] || [ -n "$leftovers" ] || [ -n "$printed" ]; then
    fail "$label (exit status $status, expected $expected_status)"
    for pid in $leftovers; do echo "left: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"; done
    cat "$STANDIN_PIDS.out"
    kill_marked_processes
  elif running "$(cat "$waited")" || running "$(cat "$STANDIN_PIDS/Xvfb" 2>/dev/null)"; then
    fail "$label: the $phase or the own Xvfb is left"
  else
    echo "passed: $label"
  fi
done

echo "== a built tree is configured only when it has no build system or other options"
build_options="-DCMAKE_BUILD_TYPE:STRING=Release -DQOR_BUILD_TESTS:BOOL=OFF -DQOR_BUILD_BENCH:BOOL=OFF"
jobs=$(nproc 2>/dev/null || echo 2)
# NAME|PREPARE|EXPECTED: PREPARE runs on the tree's build folder B before make run; EXPECTED is the
# cmake calls made, one a line ("configure" and "build" stand for the wrapper's two calls; a
# configure picks its generator only where no cache is).
build_cases=(
  'no build folder: configured and built||new-configure build'
  'a configure that left no build system: configured again|mkdir -p "$B" && : >"$B/CMakeCache.txt"|configure build'
  'configured with the options: built only|make_build "$B"|build'
  'configured with the benches on (make bench): configured again|make_bench_build "$B"|configure build'
)
# make_build B: B configured with the wrapper's options and built, by the cmake stand-in.
make_build() {
  STANDIN_PIDS="$scratch/prepare" in_case_env cmake -S "$scratch" -B "$1" $build_options &&
    STANDIN_PIDS="$scratch/prepare" in_case_env cmake --build "$1"
}
make_bench_build() { make_build "$1" && sed -i "s/BENCH:BOOL=OFF/BENCH:BOOL=ON/" "$1/CMakeCache.txt"; }
case_number=0
for build_case in "${build_cases[@]}"; do
  case_number=$((case_number + 1))
  IFS='|' read -r label prepare expected <<<"$build_case"
  tree="$scratch/builds/$case_number"
  new_tree "$tree"
  B="$tree/build"
  eval "$prepare"
  STANDIN_PIDS="$scratch/builds/pids-$case_number"
  status=0
  output=$(in_case_env DISPLAY=:stand-in make -s -C "$tree" run 2>&1) || status=$?
  expected=$(for call in $expected; do
    case $call in
      new-configure) echo "cmake -G Ninja -S $tree -B $B $build_options" ;;
      configure) echo "cmake -S $tree -B $B $build_options" ;;
      build) echo "cmake --build $B -j $jobs" ;;
    esac
  done)
  if [ "$status" != 0 ] || [ "$output" != "the application ran" ] ||
    [ "$(cat "$STANDIN_PIDS/cmake.log")" != "$expected" ]; then
    fail "$label (exit status $status)"
    echo "$output"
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

[ "$failures" -eq 0 ]
