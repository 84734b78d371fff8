#!/bin/sh
# The desktop program on a real X server: started under Xvfb on a copy of a
# real unit, given the focus by a click (there is no window manager), F9
# pressed; the result it writes must be what zandrel-fmt writes for the same
# file. Before that, pointing at a tool button must show its tool tip;
# after it, the help window is opened from the Help menu and Ctrl+Q must
# still end the program.
#   run_on_display.sh PROGRAM ZANDREL_FMT UNIT HELP_FILE
# Exits 77 (skipped) where Xvfb or xdotool is missing.
set -eu
program=$1 formatter=$2 unit=$3 help=$4

for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "display test skipped: $tool is not installed (scripts/setup installs xvfb and xdotool)"
    exit 77
  fi
done
if [ ! -f "$unit" ]; then
  echo "display test skipped: $unit is missing (package fpc-source-3.2.2)"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of the program, so that its dictionary and settings are this test's own.
mkdir -p "$work/bin" "$work/src" "$work/config" "$work/data" "$work/home" "$work/run"
chmod 700 "$work/run"
name=$(basename "$program")
cp "$program" "$work/bin/$name"
cp "$help" "$work/bin/"
: > "$work/bin/words.lst"
# Carriage returns and line feeds, so that both front ends keep the same line ends.
sed 's/\r$//; s/$/\r/' "$unit" > "$work/src/Unit.pas"

cat > "$work/session.sh" <<'SESSION'
#!/bin/sh
# Runs inside the virtual display.
set -eu
work=$1 name=$2
"$work/bin/$name" "$work/src/Unit.pas" > "$work/program.log" 2>&1 &
pid=$!
fail() { echo "display test: $1"; cat "$work/program.log"; kill "$pid" 2>/dev/null || true; exit 1; }
wait_for() {  # seconds, then a command that succeeds when the moment has come
  limit=$1; shift
  tries=0
  until "$@" >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -le $((limit * 10)) ] || return 1
    sleep 0.1
  done
}
wait_for 20 xdotool search --onlyvisible --name '^Zandrel$' || fail "the main window did not appear"
window=$(xdotool search --onlyvisible --name '^Zandrel$' | head -n 1)
# Pointing at the Open button shows its tool tip, a window of its own, even
# before the program has the keyboard.
xdotool mousemove --window "$window" 20 38
two_windows() { [ "$(xdotool search --onlyvisible --class zandrel | wc -l)" -ge 2 ]; }
wait_for 10 two_windows || fail "pointing at a tool button showed no tool tip"
xdotool mousemove --window "$window" 300 200 click 1
sleep 0.3
xdotool key F9
wait_for 20 test -s "$work/src/Unit.new" || fail "F9 wrote no Unit.new"

# The help window on top, then Exit from the main window.
xdotool mousemove --window "$window" 300 200 click 1
xdotool key alt+h Return
wait_for 10 xdotool search --onlyvisible --name 'Zandrel Help' || fail "Help > Contents showed no help window"
xdotool mousemove --window "$window" 300 200 click 1
sleep 0.3
xdotool key ctrl+q
wait_for 10 sh -c "! kill -0 $pid" || fail "Ctrl+Q with the help window open did not end the program"
SESSION

HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" \
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" sh "$work/session.sh" "$work" "$name"

"$formatter" --single-pass --layout classic --settings /dev/null --dictionary "$work/bin/words.lst" \
  --stdout "$work/src/Unit.pas" > "$work/expected"
if ! cmp -s "$work/expected" "$work/src/Unit.new"; then
  echo "display test: $name's Unit.new differs from zandrel-fmt's result:"
  diff "$work/expected" "$work/src/Unit.new" | head -n 20
  exit 1
fi
echo "display test: $name wrote the result zandrel-fmt writes ($(wc -l < "$work/expected") lines), and Ctrl+Q ended it"
