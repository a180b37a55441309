# Sourced by the scripts that need an X display of their own:
#   start_own_display || echo "Xvfb did not start"
# starts Xvfb on a free display number (the server writes the number to the file descriptor it is
# given once it accepts connections), exports DISPLAY and sets own_display_pid; the caller ends the
# server (kill "$own_display_pid"). Returns 1, with no server left, when it did not start.
# The server keeps serving when its last client goes (-noreset): one that resets then refuses the
# connections made during the reset, so a program that connects alone would fail at random.
# The number comes through a pipe of a coprocess, which needs neither a file (in TMPDIR) nor
# /dev/fd, as a process substitution would. It expands no command substitution: the wrapper of make
# run starts the display under its signal traps (scripts/run-benchmark.sh says why).
start_own_display() {
  local number="" part pipe status step
  coproc own_display_server {
    exec Xvfb -displayfd 3 -screen 0 2560x1440x24 -nolisten tcp -noreset 3>&1 >/dev/null 2>&1
  }
  # (The shell forgets the coprocess's id and pipe once it has ended.)
  own_display_pid=${own_display_server_PID:-}
  pipe=${own_display_server[0]:-}
  # Up to 10 s for the number's line, read in steps, as a trap of the caller's runs only between two
  # reads (a step that times out keeps what it read); the end of the pipe (the server ended) ends the
  # wait.
  for ((step = 0; step < 100; step++)); do
    [ -n "$pipe" ] || break
    status=0
    read -r -t 0.1 -u "$pipe" part 2>/dev/null || status=$?
    number+=$part
    [ "$status" -gt 128 ] || break
  done
  if [ -z "$number" ]; then
    kill "$own_display_pid" 2>/dev/null || true
    own_display_pid=""
    return 1
  fi
  export DISPLAY=":$number"
}
