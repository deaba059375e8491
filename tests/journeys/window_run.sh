#!/usr/bin/env bash
# The real executable in a real window under Xvfb, against the stand-in on a free port: it reaches
# the login screen, a new account signs in with the keyboard and chooses its nickname. Fails when the
# client dies on the way, or prints an uncaught error, a missing text, symbol or sound, a sanitizer
# report, or anything else at the shipped log level.
#   window_run.sh BIN_DIR SHARE_DIR [SCREENSHOT.png]
set -euo pipefail
bin=$(realpath "$1") share=$(realpath "$2") shot=${3:-}
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -- "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "window run: $*" >&2
  for f in client standin xvfb; do
    echo "--- $f" >&2
    tail -n 40 "$work/$f.log" >&2 || true
  done
  exit 1
}

# The display is ready once it answers a client, not when it names itself. A server that never
# answers is part of this script's machinery, not of the client, and is started afresh, up to twice.
answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }
start_display() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>>"$work/xvfb.log" &
  local xvfb=$!
  pids+=($xvfb)
  for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
  [[ -s $work/display ]] || return 1
  export DISPLAY=:$(head -n 1 "$work/display")
  for _ in $(seq 100); do
    answers && return 0
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  echo "--- display $DISPLAY did not answer" >>"$work/xvfb.log"
  kill "$xvfb" 2>/dev/null || true
  return 1
}
start_display || start_display || start_display || fail "no display answered"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$bin/brellum-standin" --port "$port" --match-port 0 --chat-port 0 --version 0.1.0 >"$work/standin.log" 2>&1 &
pids+=($!)

# The built resource root, with the lobby on our port.
mkdir -p "$work/root/resources" "$work/home"
for f in "$share"/*; do [[ $(basename "$f") == resources ]] || ln -s "$f" "$work/root/"; done
for f in "$share"/resources/*; do [[ $(basename "$f") == config.json ]] || ln -s "$f" "$work/root/resources/"; done
sed "s/\"9991\"/\"$port\"/" "$share/resources/config.json" >"$work/root/resources/config.json"

# No session bus here, and none is launched: libdbus would fork to start one when the window is first
# activated, and in a sanitized build that fork's child can stop for good inside the allocator, with
# the client's main thread waiting on it. The client runs in its own process group, so that whatever
# it starts ends with it.
DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus \
  XDG_DATA_HOME=$work/home HOME=$work/home QT_QPA_PLATFORM=xcb \
  setsid "$bin/brellum" --root "$work/root" --lang en >"$work/client.log" 2>&1 &
client=$!
pids+=(-$client)

alive() { kill -0 "$client" 2>/dev/null || fail "the client ended early"; }
window=""
for _ in $(seq 150); do
  alive
  window=$(xdotool search --onlyvisible --pid "$client" 2>/dev/null | head -n 1 || true)
  [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || fail "no window came"

# Each step waits for what shows it is done (the screen, the stand-in's log), not for a fixed time:
# a sanitizer build takes many times longer to get there. LIMIT is the most any step may take.
limit=${BRELLUM_WINDOW_LIMIT:-180}
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -n 1; }
green() { # the login screen's Play button is painted
  local p; p=$(pixel 175 432); [[ -n $p ]] || return 1
  local r=$((16#${p:1:2})) g=$((16#${p:3:2})) b=$((16#${p:5:2}))
  ((g > r + 40 && g > b + 40))
}
waitfor() { # waitfor WHAT COMMAND...
  local what=$1; shift
  local end=$((SECONDS + limit))
  until "$@"; do
    alive
    ((SECONDS < end)) || fail "no $what after $limit s"
    sleep 0.2
  done
}
logged() { grep -q "$1" "$work/standin.log"; }

waitfor "login screen" green
before=$(pixel 511 309) # where the nickname prompt will cover the login screen
xdotool type --delay 30 "window-runner"
xdotool key Tab
xdotool type --delay 30 "a-pass-word"
xdotool key Return
waitfor "new account at the stand-in" logged "window-runner made at its first sign-in"
# The nickname prompt takes no focus of its own: a click in its field, as a player would, once the
# prompt has covered the screen there.
changed() { [[ $(pixel 511 309) != "$before" ]]; }
waitfor "nickname prompt" changed
sleep 1 # its opening animation
xdotool mousemove --window "$window" 511 309 click 1
xdotool type --delay 30 "Runner"
xdotool mousemove --window "$window" 511 423 click 1 # Confirm
waitfor "sign-in of Runner at the stand-in" logged "Runner signed in"
alive
[[ -z $shot ]] || import -window root "$shot"

for bad in UNCAUGHT_ERROR MISSING "ERROR: AddressSanitizer" "runtime error:" "ERROR: LeakSanitizer"; do
  if grep -q "$bad" "$work/client.log"; then fail "the client printed $bad"; fi
done
# The shipped log level prints nothing on this road, also on a machine without a sound device, but
# the one warning that the shipped configuration names no social network to link.
said=$(grep -v "Facebook external interface not available" "$work/client.log" || true)
[[ -z $said ]] || fail "the client printed: $said"
echo "window run: signed in under Xvfb on $DISPLAY, nothing amiss"
