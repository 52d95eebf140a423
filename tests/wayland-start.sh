#!/usr/bin/env bash
# Starts a program on a Wayland compositor of its own (weston, headless, in a private runtime
# folder), and checks from the client's protocol log that its window came up as a fixed-size
# toplevel with its title and its desktop entry's id as app id, and was drawn; then ends the
# program and the compositor.
#   tests/wayland-start.sh PROGRAM TITLE DESKTOP_ID
# Run in the folder the program is to start in.
set -euo pipefail
program=$1
title=$2
app_id=$3

work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "wayland-start: $1" >&2
  echo "--- compositor log" >&2; cat "$work/weston.log" >&2 || true
  echo "--- program's output" >&2; grep -v '^\[' "$work/client.log" >&2 || true
  exit 1
}
# Waits up to 20 s for a line matching the extended regular expression $1 in file $2.
await() {
  for _ in $(seq 200); do
    grep -Eq -- "$1" "$2" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

export XDG_RUNTIME_DIR=$work
weston --no-config --backend=headless-backend.so --socket=wayland-test --idle-time=0 \
  >"$work/weston.log" 2>&1 </dev/null &
pids+=($!)
for _ in $(seq 200); do [[ -S $work/wayland-test ]] && break; sleep 0.1; done
[[ -S $work/wayland-test ]] || fail "the compositor did not start"

WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
  "$program" >"$work/client.log" 2>&1 </dev/null &
client=$!
pids+=("$client")

await 'xdg_toplevel@[0-9]+\.set_title' "$work/client.log" || fail "no toplevel window"
await 'xdg_surface@[0-9]+\.ack_configure' "$work/client.log" || fail "the window was never configured"
surface=$(grep -Eo 'get_xdg_surface\(new id xdg_surface@[0-9]+, wl_surface@[0-9]+\)' \
  "$work/client.log" | head -1 | grep -Eo 'wl_surface@[0-9]+')
# The first frame: a buffer attached to the window's surface after its first configure.
drawn() { sed -n '/ack_configure/,$p' "$work/client.log" | grep -Fq -- "-> $surface.attach(wl_buffer@"; }
for _ in $(seq 200); do drawn && break; sleep 0.1; done
drawn || fail "the window was never drawn"

minimum=$(grep -Eo 'set_min_size\([0-9]+, [0-9]+\)' "$work/client.log" | tail -1 | grep -Eo '[0-9]+, [0-9]+')
maximum=$(grep -Eo 'set_max_size\([0-9]+, [0-9]+\)' "$work/client.log" | tail -1 | grep -Eo '[0-9]+, [0-9]+')
[[ -n $minimum && $minimum == "$maximum" && $minimum != "0, 0" ]] ||
  fail "the window does not say it has a fixed size (minimum '$minimum', maximum '$maximum')"
grep -Fq "set_title(\"$title\")" "$work/client.log" || fail "the window is not titled \"$title\""
grep -Fq "set_app_id(\"$app_id\")" "$work/client.log" || fail "the window's app id is not $app_id"
kill -0 "$client" 2>/dev/null || fail "the program ended by itself"
echo "wayland-start: $(basename "$program") shown as a fixed-size toplevel of $minimum, \"$title\", $app_id"
