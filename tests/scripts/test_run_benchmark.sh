#!/usr/bin/env bash
# The option handling and the messages of scripts/run-benchmark.sh (make run), run against a stand-in
# for the application: it prints the arguments it gets and the reason it is given, writes a
# frame-rate log and names it, as the application does, writes the image it is given and exits with
# the status it is given, or ends by the signal it is given. No build, no display.
set -euo pipefail
# A relative cd would look its folder up in CDPATH, print it and could land in another clone.
unset CDPATH
top=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A blank in the folder names checks that paths stay one argument.
mkdir -p "$scratch/application dir/bin64" "$scratch/typed in"
application=$(cd "$scratch/application dir" && pwd)
typed=$(cd "$scratch/typed in" && pwd)
log="$application/log/stand-in_framerate.log"
standin="$application/bin64/stand-in"
cat >"$standin" <<'STANDIN'
#!/usr/bin/env bash
printf 'argument: %s\n' "$@"
[ -z "$STANDIN_REASON" ] || echo "$STANDIN_REASON"
if [ -z "$STANDIN_NO_LOG" ]; then
  mkdir -p ../log && echo "frames $RANDOM$RANDOM" >../log/stand-in_framerate.log
  echo "Frame-rate log: $(cd ../log && pwd)/stand-in_framerate.log"
fi
if [ -n "$STANDIN_IMAGE" ]; then
  echo "image" >"$STANDIN_IMAGE.new" && mv "$STANDIN_IMAGE.new" "$STANDIN_IMAGE"
fi
[ -z "$STANDIN_SIGNAL" ] || kill -s "$STANDIN_SIGNAL" "$$"
exit "$STANDIN_STATUS"
STANDIN
chmod +x "$standin"

failures=0
# expect NAME STATUS IMAGE REASON EXPECTED [OPTION...]: the wrapper, typed in $typed with the options,
# must exit with the stand-in's STATUS and print EXPECTED (the lines "argument: X" the stand-in
# prints for the arguments it got, then the rest). STANDIN_NO_LOG set: the stand-in writes no log;
# STANDIN_SIGNAL names a signal it ends by (STATUS is then the signal's).
expect() {
  local name=$1 status=$2 image=$3 reason=$4 expected=$5 actual actual_status=0
  shift 5
  actual=$(cd "$typed" && PALLIMEX_PROGRAM="$standin" DISPLAY=:stand-in STANDIN_STATUS="$status" \
    STANDIN_NO_LOG="${STANDIN_NO_LOG:-}" STANDIN_SIGNAL="${STANDIN_SIGNAL:-}" \
    STANDIN_IMAGE="$image" STANDIN_REASON="$reason" "$top/scripts/run-benchmark.sh" "$@" 2>&1) ||
    actual_status=$?
  if [ "$actual" = "$expected" ] && [ "$actual_status" = "$status" ]; then
    echo "passed: $name"
  else
    echo "FAILED: $name (exit status $actual_status, expected $status)"
    diff <(echo "$expected") <(echo "$actual") || true
    failures=$((failures + 1))
  fi
}
arguments() { printf 'argument: %s\n' "$@"; }
# An image left by an earlier run.
stale() { echo "stale" >"$1" && touch -d 2000-01-01 "$1"; }

expect "no options: the software path" 0 "" "" \
  "$(arguments --software-rendering)
Frame-rate log: $log"

stale "$typed/shot.png"
expect "a target frame: the software path, the image taken from the folder typed in" 0 "$typed/shot.png" "" \
  "$(arguments --software-rendering --frame_target 600 --output "$typed/shot.png")
Frame-rate log: $log
Frame image: $typed/shot.png" \
  --frame_target 600 --output shot.png

mkdir "$scratch/elsewhere"
stale "$scratch/elsewhere/shot.png"
ln -s "$scratch/elsewhere/shot.png" "$typed/linked.png"
expect "a target frame named through a link: the file the link names is the image" 0 "$scratch/elsewhere/shot.png" "" \
  "$(arguments --software-rendering --frame_target 600 --output "$typed/linked.png")
Frame-rate log: $log
Frame image: $typed/linked.png" \
  --frame_target 600 --output linked.png

expect "the GPU option keeps the GPU path" 0 "$scratch/gpu.png" "" \
  "$(arguments --gpu-rendering --frame_target 600 --output "$scratch/gpu.png")
Frame-rate log: $log
Frame image: $scratch/gpu.png" \
  --gpu-rendering --frame_target 600 --output "$scratch/gpu.png"

expect "options are matched by their text before the first \".\"" 0 "" "" \
  "$(arguments --frame-target.x 5 --output.png "$typed/a.png" --gpu-rendering.on)
Frame-rate log: $log" \
  --frame-target.x 5 --output.png a.png --gpu-rendering.on

expect "the software option given is passed once" 0 "" "" \
  "$(arguments --frame_target 10 --software-rendering)
Frame-rate log: $log" \
  --frame_target 10 --software-rendering

expect "the values of --frame_target and --output are no options" 0 "" "" \
  "$(arguments --software-rendering --frame_target --gpu-rendering --output "$typed/--gpu-rendering")
Frame-rate log: $log" \
  --frame_target --gpu-rendering --output --gpu-rendering

expect "a trailing --output without its file name keeps it last" 0 "" "" \
  "$(arguments --software-rendering --frame_target 5 --output)
Frame-rate log: $log" \
  --frame_target 5 --output

stale "$typed/x.xyz"
reason="Target frame 10 was not written to \"$typed/x.xyz\": no image format is known for the extension \"xyz\""
expect "a failed target: the application's reason alone, its status, the earlier image not claimed" 1 "" "$reason" \
  "$(arguments --software-rendering --frame_target 10 --output "$typed/x.xyz")
$reason
Frame-rate log: $log" \
  --software-rendering --frame_target 10 --output x.xyz
[ "$(cat "$typed/x.xyz")" = "stale" ] || { echo "FAILED: the earlier image was changed"; failures=$((failures + 1)); }

# The wrapper names no frame-rate log itself: not the newest one, which another run may have written.
echo "frames" >"$application/log/other-run_framerate.log"
STANDIN_NO_LOG=1 expect "a run that writes no frame-rate log (a help text) names none of another run" 0 "" "" \
  "$(arguments --software-rendering --help)" \
  --help

# The application ended by a signal (not the wrapper): named by the wrapper, the status the shell
# gives it. (A signal that would dump a core is left out: no core file is made here.)
for signal in KILL TERM; do
  number=$(kill -l "$signal")
  STANDIN_SIGNAL=$signal expect "the application ended by SIG$signal: the signal named" $((128 + number)) "" "" \
    "$(arguments --software-rendering)
Frame-rate log: $log
ERROR: The benchmark was ended by signal $signal ($number)"
done

# The application reads a backslash as a folder separator: the run ends before the application starts.
expect "an --output path holding a backslash ends the run at once" 1 "" "" \
  "ERROR: The output path \"$scratch/k\\n/x.png\" (--output) holds a backslash, which the application reads in a path as a folder separator: name the image by a path without one" \
  --frame_target 3 --output "$scratch/k\\n/x.png"

[ "$failures" -eq 0 ]
