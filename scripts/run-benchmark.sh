#!/usr/bin/env bash
# Builds the release configuration (which also generates the benchmark's pages, recorded events and
# wallpaper into build/) and runs the benchmark application from build/bin64, under an Xvfb of its
# own when no display is set. Options go to the application, which takes the software path unless
# they name "--software-rendering" or "--gpu-rendering" themselves (the application itself, without
# options, takes the GPU path). A relative "--output" file is taken from the folder the command was
# typed in (PALLIMEX_INVOKED_FROM, which the Makefile sets; else the current folder), not from the
# application's. PALLIMEX_PROGRAM names a program in a folder bin64 to run instead, without a build
# (the test of this script runs a stand-in).
# A configured build folder is not configured again unless its options are not those below or its
# cache was made for another folder (a moved clone), and one this user cannot write is run as it was
# built. A clone whose path CMake or Ninja cannot build in, and an "--output" path holding a
# backslash, end the run before anything is built. A SIGTERM, SIGINT or SIGHUP ends the build or the
# application and the own Xvfb, and then the script by the same signal, printing nothing more.
# PALLIMEX_MAKE_PID, which the Makefile sets, names the make that started it: its end, or its
# taking a signal without passing it on (make waits for its recipe on SIGINT and SIGHUP), counts as
# that signal.
set -euo pipefail
# A relative cd would look its folder up in CDPATH, print it and could land in another clone; a
# bash started from here would first run the file BASH_ENV names, whose output it would then print.
unset CDPATH BASH_ENV
invoked_from=${PALLIMEX_INVOKED_FROM:-$PWD}
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/paths.sh"
source "$top/scripts/own-display.sh"

# The application matches an option by its text before the first "."; "--frame_target",
# "--frame-target" and "--output" take the argument after them as their value, not as an option.
arguments=()
output=""
path_named=false
while [ "$#" -gt 0 ]; do
  arguments+=("$1")
  case "${1%%.*}" in
    --software-rendering | --gpu-rendering) path_named=true ;;
    --frame_target | --frame-target | --output)
      if [ "$#" -gt 1 ]; then
        value=$2
        if [ "${1%%.*}" = "--output" ]; then
          [ "${value#/}" = "$value" ] && value="$invoked_from/$value"
          output=$value
        fi
        arguments+=("$value")
        shift
      fi
      ;;
  esac
  shift
done
# In front: after a trailing "--output" or "--frame_target" it would be taken as its value.
$path_named || arguments=(--software-rendering "${arguments[@]}")

# The framework's path rule, kept: the image would go to another folder, or to none.
if [ "${output#*\\}" != "$output" ]; then
  echo "ERROR: The output path \"$output\" (--output) holds a backslash, which the application reads" \
    "in a path as a folder separator: name the image by a path without one" >&2
  exit 1
fi

# SigCgt of /proc/PID/status: the signals PID catches.
caught_signals_of() { sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null || true; }
make_caught_signals=""
if [ -n "${PALLIMEX_MAKE_PID:-}" ]; then
  # The make may have ended before this script was made to take a signal at its end.
  [ "$PPID" = "$PALLIMEX_MAKE_PID" ] || { kill -s TERM "$$"; exit 1; }
  make_caught_signals=$(caught_signals_of "$PALLIMEX_MAKE_PID")
fi

program=${PALLIMEX_PROGRAM:-}
build_wanted=false
if [ -z "$program" ]; then
  build="$top/build"
  program="$build/bin64/Pallimex"
  # The libraries, the application and the generator of its data: no test or bench program. Given
  # with their cache types, each is also the line of the cache that says it holds.
  build_options=(CMAKE_BUILD_TYPE:STRING=Release QOR_BUILD_TESTS:BOOL=OFF QOR_BUILD_BENCH:BOOL=OFF)
  configured() {
    local option
    [ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ] || return 1
    for option in "${build_options[@]}"; do
      grep -Fqx -- "$option" "$build/CMakeCache.txt" 2>/dev/null || return 1
    done
  }
  writable() { [ -w "$build" ] && { [ ! -e "$build/.ninja_log" ] || [ -w "$build/.ninja_log" ]; }; }
  if [ -x "$program" ] && ! writable; then
    echo "The build folder $build cannot be written: its application is run as it was built."
  else
    build_wanted=true
    set_build_generator
    refuse_unbuildable_clone "$top" "$generator"
    share_compiler_cache "$top" "$build"
    jobs=$(nproc 2>/dev/null || echo 2)
  fi
fi

# The application runs in its own folder.
program_folder=$(dirname "$program")
program_name=$(basename "$program")

# Only an image written by this run counts, not one left by an earlier run (a help text, or a run
# that ends before its main loop, writes none); the application replaces the image by a new file or
# writes it where it is, and says itself why it wrote none, and names its own frame-rate log. An
# image named through a link is the file the link names.
file_stamp() { stat -L -c '%n %i %y %s' "$1" 2>/dev/null || true; }
image_before=""
[ -z "$output" ] || image_before=$(file_stamp "$output")

# The signals that end a run. A child runs in the background so that a trap runs at once, not when
# the child ends; the first signal is passed to the running child (to its process group when it has
# one of its own), and the script ends by it once everything it started has ended.
# Once they are set, this shell expands no $( ) or <( ): bash parses the text of one again as it
# expands it, and a trap that runs meanwhile has its own command parsed in that state, which fails
# ("unexpected EOF while looking for matching `)'"), so that the signal is lost. What the run needs
# is taken above; a value taken later is taken by backquotes, whose text this shell does not parse,
# and what the script calls under the traps (start_own_display, forget_other_folders_configure) runs
# none either.
# The read end of a pipe, whose writers are the children being started (see run_child).
exec {ready_pipe}< <(:)
ending_signals=(TERM INT HUP)
caught_signal=""
child_pid=""
child_group=false
child_ready=false
# pass_signal SIGNAL: to the child, whole when it runs in a group of its own. A group that is not
# there yet is that of a child which has not made it: the child alone is signalled, and its group
# again, which it may have made in between.
pass_signal() {
  if $child_group; then
    kill -s "$1" -- "-$child_pid" 2>/dev/null ||
      { kill -s "$1" "$child_pid" 2>/dev/null && kill -s "$1" -- "-$child_pid" 2>/dev/null; } || true
  else
    kill -s "$1" "$child_pid" 2>/dev/null || true
  fi
}
take_signal() {
  caught_signal=${caught_signal:-$1}
  if [ -n "$child_pid" ]; then
    # A child that is not ready yet is passed the first signal once it is.
    ! $child_ready || pass_signal "$1"
  elif [ -n "${own_display_pid:-}" ]; then
    # An own Xvfb being started: its end ends the wait for its display number.
    kill "$own_display_pid" 2>/dev/null || true
  fi
}
for signal in "${ending_signals[@]}"; do
  trap "take_signal $signal" "$signal"
done

own_display_pid=""
make_watcher_pid=""
end_helpers() {
  local pid
  for pid in "$make_watcher_pid" "$own_display_pid"; do
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  done
  make_watcher_pid=""
  own_display_pid=""
  # The helpers are all that is left. Waiting for every child, not for one by its id, which returns
  # at once only while the shell still knows the id (one that ended by itself may be forgotten).
  until wait; do :; done
}
# However the script ends (an exit of set -e too), it ends by the signal taken, if one was, once its
# helpers have ended; it keeps its status where that signal was ignored since the script began.
end_script() {
  local signal
  end_helpers
  if [ -z "$caught_signal" ]; then
    # From here a signal ends the script by itself, as it would once the script has ended. (One
    # taken as its trap goes makes bash warn that it has no trap to run, and then end by it.)
    { for signal in "${ending_signals[@]}"; do trap - "$signal"; done; :; } 2>/dev/null
    [ -n "$caught_signal" ] || return 0
  fi
  # Ignored first: one more taken with its trap taken out would make bash warn, and another signal
  # than the first would end the script.
  for signal in "${ending_signals[@]}"; do trap '' "$signal"; done
  trap - "$caught_signal"
  kill -s "$caught_signal" "$$"
}
trap end_script EXIT
end_if_signalled() { [ -z "$caught_signal" ] || exit 1; }

# run_child [--group] COMMAND...: runs COMMAND as this script's child and sets child_status to its
# exit status; --group runs it in a session and process group of its own, which a signal reaches
# whole (cmake --build waits for its build tool when it is signalled alone). A subshell that execs
# the command gives it the signal dispositions the script started with and, redirected, the
# script's standard input. Until then a signal may be lost on the subshell (a background one
# ignores SIGINT, and bash's handlers of the script run in it before it resets them): it is passed
# one once it has taken them back, which it tells by closing the pipe's only writer.
run_child() {
  local ready status
  child_group=false
  [ "$1" != --group ] || { child_group=true; shift; }
  end_if_signalled
  child_ready=false
  exec {ready}>"/proc/self/fd/$ready_pipe"
  if $child_group; then
    # Not a process group leader, setsid makes the session in its own process.
    (trap - INT; exec {ready}>&- {ready_pipe}<&-; exec setsid "$@") 0<&0 &
  else
    (trap - INT; exec {ready}>&- {ready_pipe}<&-; "$@") 0<&0 &
  fi
  child_pid=$!
  exec {ready}>&-
  # The end of the pipe: the child is ready, or has ended. (A read that a trap ends is read again.)
  while :; do
    status=0
    read -r -u "$ready_pipe" _ || status=$?
    [ "$status" -gt 128 ] || break
  done
  child_ready=true
  [ -z "$caught_signal" ] || pass_signal "$caught_signal"
  # A trap interrupts wait with a status above 128 while the child may still run: wait again until
  # the child is reaped. (The shell's own notice of a child ended by a signal is not wanted: the
  # script names the signal that ended the application itself.)
  while :; do
    { wait "$child_pid" && child_status=0 || child_status=$?; } 2>/dev/null
    [ "$child_status" -gt 128 ] && kill -0 "$child_pid" 2>/dev/null || break
  done
  child_pid=""
}

# watch_make PID CAUGHT: passes to this script a signal of CAUGHT, the signals PID caught when the
# script began, that PID catches no more (make stops catching a signal when it takes it), or a
# SIGTERM when PID has gone.
watch_make() {
  local make_pid=$1 caught_before=$2 caught_now signal number
  # A pipe this process also holds open for writing: a read of it waits for its timeout, with no
  # sleep process that could outlive the watch.
  exec {pause}<> <(:)
  while kill -0 "$$" 2>/dev/null; do
    read -r -t 0.2 -u "$pause" || true
    caught_now=$(caught_signals_of "$make_pid")
    [ -n "$caught_now" ] || { kill -s TERM "$$"; return 0; }
    for signal in "${ending_signals[@]}"; do
      number=$(kill -l "$signal")
      if (((0x$caught_before & ~0x$caught_now) >> (number - 1) & 1)); then
        kill -s "$signal" "$$"
        return 0
      fi
    done
  done
}
if [ -n "$make_caught_signals" ]; then
  watch_make "$PALLIMEX_MAKE_PID" "$make_caught_signals" >/dev/null 2>&1 &
  make_watcher_pid=$!
fi

if $build_wanted; then
  # A cache made for another folder or generator (a configure typed by hand for Make) is made anew.
  forget_other_folders_configure "$build" "$top" "$generator"
  if ! configured; then
    run_child --group cmake -G "$generator" -S "$top" -B "$build" "${build_options[@]/#/-D}" >/dev/null
    end_if_signalled
    [ "$child_status" -eq 0 ] || exit "$child_status"
  fi
  # Reconfigures by itself when a CMakeLists.txt or a globbed folder changed.
  run_child --group cmake --build "$build" -j "$jobs"
  end_if_signalled
  [ "$child_status" -eq 0 ] || exit "$child_status"
fi
if [ ! -x "$program" ]; then
  echo "The framework libraries are built; the Pallimex application is not part of this build."
  exit 0
fi
if [ -z "${DISPLAY:-}" ]; then
  start_own_display || { end_if_signalled; echo "Xvfb did not start"; exit 1; }
fi

run_program() { cd "$program_folder" && exec "./$program_name" "${arguments[@]}"; }
run_child run_program
end_if_signalled
# (A status above 128 is taken for a signal's: the application exits with none of its own there.)
# shellcheck disable=SC2006
if [ "$child_status" -gt 128 ] && signal=`kill -l "$child_status" 2>/dev/null`; then
  echo "ERROR: The benchmark was ended by signal $signal ($((child_status - 128)))" >&2
fi
if [ -n "$output" ] && [ -f "$output" ]; then
  # shellcheck disable=SC2006
  image_after=`file_stamp "$output"`
  # (Once signalled, the script prints nothing more.)
  [ -n "$caught_signal" ] || [ "$image_after" = "$image_before" ] || echo "Frame image: $output"
fi
exit "$child_status"
