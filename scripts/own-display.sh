# Sourced by the scripts that need an X display of their own:
#   start_own_display || echo "Xvfb did not start"
# starts Xvfb on a free display number (the server writes the number to the file descriptor it is
# given once it accepts connections), exports DISPLAY and sets own_display_pid; the caller ends the
# server (kill "$own_display_pid"). Returns 1, with no server left, when it did not start.
# The server keeps serving when its last client goes (-noreset): one that resets then refuses the
# connections made during the reset, so a program that connects alone would fail at random.
start_own_display() {
  local display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 2560x1440x24 -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
  own_display_pid=$!
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  if [ ! -s "$display_file" ]; then
    kill "$own_display_pid" 2>/dev/null || true
    own_display_pid=""
    rm -f "$display_file"
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$display_file")"
  rm -f "$display_file"
}
