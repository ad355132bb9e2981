# Sourced by scripts/soak and scripts/valgrind: builds a tree, runs a private Xvfb,
# and stages the demo game into a scratch folder. Not meant to be run on its own.

# The environment every unattended run of the program gets.
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=disabled: VESK_NO_DIALOGS=1

# build_tree DIR [cmake options...]: configures and builds the program and the demo game.
build_tree() {
  local tree=$1
  shift
  echo "== building $tree"
  cmake -S . -B "$tree" -G Ninja -DMARL_WERROR=ON "$@" > "$tree.configure.log" \
    || { cat "$tree.configure.log"; echo "error: configuring $tree failed" >&2; return 1; }
  cmake --build "$tree" --target pebbleford game > "$tree.build.log" \
    || { tail -40 "$tree.build.log"; echo "error: building $tree failed" >&2; return 1; }
}

# start_private_x: starts an Xvfb of our own and exports DISPLAY; stop_private_x ends it.
xvfb_pid=""
start_private_x() {
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$fd_file" > /dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$fd_file" ] && break
    kill -0 "$xvfb_pid" 2> /dev/null || break
    sleep 0.1
  done
  if [ ! -s "$fd_file" ]; then
    rm -f "$fd_file"
    echo "error: Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -1 "$fd_file")"
  rm -f "$fd_file"
  echo "== private X server on $DISPLAY"
}
stop_private_x() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2> /dev/null || true
    wait "$xvfb_pid" 2> /dev/null || true
    xvfb_pid=""
  fi
}

# stage_demo TREE DIR: copies the built demo game into DIR (its own scratch folder).
stage_demo() {
  rm -rf "$2"
  mkdir -p "$2"
  cp -r "$1/game/." "$2/"
}
