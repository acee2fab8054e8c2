#!/usr/bin/env bash
# Runs cargrim.exe under wine once per case and checks what the recording
# app library saw. Usage: run_under_wine.sh BIN_DIR WINE_PREFIX
set -uo pipefail

bin=$1
export WINEPREFIX=$2
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Wine keeps a window within the screen: make room for 1920 x 1080 and frame.
if [[ -z "${BOXVANE_WINE_XVFB:-}" ]]; then
  BOXVANE_WINE_XVFB=1 exec xvfb-run -a -s "-screen 0 2560x1600x24" bash "$0" "$@"
fi
# A wineserver of this prefix left from before would hold another display.
wineserver -k 2>/dev/null
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  wineboot --init >/dev/null 2>&1
fi
trap 'wineserver -k 2>/dev/null' EXIT

log="$bin/data/calls.log"
failures=0

fail() {
  echo "FAIL [$name]: $*"
  failures=$((failures + 1))
}

expect_line() {  # the log has exactly this line
  grep -qxF -- "$1" "$log" || fail "no line: $1"
}

expect_no() {  # no log line starts with this
  ! grep -q -- "^$1" "$log" || fail "unexpected: $(grep -- "^$1" "$log" | head -1)"
}

# name | DPI | failing step | exit code | window at DPI
cases=(
  "96 dpi|96||0|10,10 1280x720"
  "125 %|120||0|12,12 1600x900"
  "150 %|144||0|15,15 1920x1080"
  "no view controller|96|controller|1|"
  "no engine|96|engine|1|"
)

quoted="40 ft 集装箱"
for row in "${cases[@]}"; do
  IFS='|' read -r name dpi failing code rect <<<"$row"
  rm -f "$log"
  err=$(BOXVANE_RECORDING_DPI=$dpi BOXVANE_RECORDING_FAIL=$failing \
        timeout 60 wine "$bin/cargrim.exe" "$quoted" plain 2>&1 >/dev/null)
  status=$?
  [[ $status -eq $code ]] || fail "exit code $status, expected $code"
  [[ -f "$log" ]] || { fail "the app library was not called"; continue; }

  expect_line "engine_create assets=data\\fonts icu=data\\icudtl.dat library=data\\app.so"\
" entry=(default)"
  expect_line "argument [$quoted]"
  expect_line "argument [plain]"
  [[ $(grep -c '^argument ' "$log") -eq 2 ]] || fail "not exactly two arguments"
  expect_line "dpi_for_monitor monitor $dpi"
  expect_no "unexpected"
  expect_no "plugin_registrar"

  if [[ $code -eq 0 ]]; then
    expect_line "frame visible=0 rect=$rect title=Tovrel"
    expect_line "after-callback visible=1 rect=$rect title=Tovrel"
    expect_line "view_controller_destroy"
    [[ $(grep -c '^frame ' "$log") -eq 1 ]] || fail "not exactly one frame"
    # Order: set up, callback armed, redraw asked, then the frame.
    steps="view_controller_create get_native_window set_next_frame_callback force_redraw"
    steps+=" frame view_controller_destroy"
    order=$(grep -E "^(${steps// /|})( |\$)" "$log" | cut -d' ' -f1 | tr '\n' ' ')
    [[ $order == "$steps " ]] || fail "calls in order: $order"
  else
    [[ $err == *"Failed to create view controller."* ]] || fail "stderr: $err"
    expect_no "frame"
  fi
  [[ $failing == engine ]] && expect_no "view_controller_create"
  echo "ok [$name]"
done

[[ $failures -eq 0 ]]
