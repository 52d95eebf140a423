#!/usr/bin/env bash
# Prints Cuprilo's window under Wine through a private print server that misbehaves, one way
# after another, and starts Cuprilo with the server gone.
#
#   print-faults-wine.sh WINE-RUN BASE-PREFIX PROXY PING CUPRILO.exe DRIVER.exe SAMPLES
#                        [--stopped-start]
#
# WINE-RUN is the Windows build's wine-run and BASE-PREFIX its Wine prefix, of which the run
# takes a copy of its own: a prefix remembers the printers it has seen. PROXY is vcl_print_proxy
# and PING vcl_window_ping, Linux programs of a Linux build; DRIVER.exe is cuprilo_print_driver
# of the Windows build, which prints the window and writes how it fared (see print-e2e.sh and
# print-faults.sh). It runs on the X display (DISPLAY, with a window manager), on Qt's windows
# platform: Wine's own window answers the window manager's pings only while the program takes
# its events, and PING measures the longest time it did not.
#
# Wine's spooler runs inside the program and asks the print server (CUPS_SERVER) twice: when
# winspool.drv is loaded, at the start, before the window is up (Qt's platform plugin imports
# comdlg32, which loads it), and once the page has been spooled, from the end of the document.
# For each case below: the error box says what is expected (or none appears and the page is
# printed) within a generous bound on the print's deadline of about ten seconds; the window
# answered every ping within PingBoundMs and painted all the while, with the busy pointer; the
# server keeps no job that may still print (empty ones are counted apart, see waiting_jobs), and
# printed the window's picture on one page when the print succeeded, nothing when it failed.
# Then Cuprilo's window must map within StartBoundMs while the server is gone; with
# --stopped-start, how long it takes with the server stopped is measured too, and not checked. The tables are written on stdout and left in
# ./print-faults/table.md, with every case run whatever the others gave; the exit status is 1
# when a case failed.
set -euo pipefail
if [[ $# -lt 7 || $# -gt 8 || ${8:---stopped-start} != --stopped-start ]]; then
  echo "usage: print-faults-wine.sh WINE-RUN BASE-PREFIX PROXY PING CUPRILO.exe DRIVER.exe" \
    "SAMPLES [--stopped-start]" >&2
  exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/print-server.sh"
wine_run=$1 base_prefix=$2 proxy_program=$3 ping_program=$4 cuprilo=$5 driver=$6 samples=$7
stopped_start=${8:-}

BoxBoundMs=13000
PingBoundMs=2000
PaintBoundMs=3000
StartBoundMs=5000
# A print that outlasts this is frozen; the program is ended.
RunBoundS=30
StoppedStartBoundS=200
# What Wine asks the server, in order: at the start 1 CUPS-Get-Default, 2 CUPS-Get-Printers,
# 3 Get-Printer-Attributes, 4 the printer's PPD; once the page is spooled 5-7
# Get-Printer-Attributes, 8 Create-Job, 9 Send-Document.
Requests='CUPS-Get-Default CUPS-Get-Printers Get-Printer-Attributes GET Get-Printer-Attributes Get-Printer-Attributes Get-Printer-Attributes Create-Job Send-Document'

[[ -n ${DISPLAY:-} ]] || { echo "print-faults-wine: no X display to start the window on" >&2; exit 1; }
out=$PWD/print-faults
rm -rf "$out"
mkdir -p "$out"
unset "${!QT_@}" WINE_RUN_PREFIX

print_server_start
print_server_add_pdf_queue
print_server_set_default PDF
server=$CUPS_SERVER
work=$(mktemp -d /tmp/print-faults-wine.XXXXXX)
prefix=$work/wine
ping_pid=
stop_ping() {
  [[ -z $ping_pid ]] || { kill "$ping_pid" 2>/dev/null || true; wait "$ping_pid" 2>/dev/null || true; }
  ping_pid=
}
# Every process of the run's prefix, whatever state a case left it in.
stop_wine() {
  [[ -d $prefix ]] || return 0
  WINEPREFIX=$prefix timeout 20 /usr/lib/wine/wineserver -k 2>/dev/null || true
  WINEPREFIX=$prefix timeout 20 /usr/lib/wine/wineserver -w 2>/dev/null || true
}
# A stopped server must go on to be stopped at the end.
cleanup() {
  stop_ping
  stop_wine
  [[ -z $PRINT_SERVER_PID ]] || kill -CONT "$PRINT_SERVER_PID" 2>/dev/null || true
  print_server_stop
  rm -rf "$work"
}
trap cleanup EXIT

# The base prefix made if need be, and left by its last program before it is copied whole:
# wineserver writes its registry files in place, and Wine's programs write theirs in drive_c.
timeout 300 "$wine_run" cmd.exe /c exit >/dev/null 2>&1 ||
  { echo "print-faults-wine: wine-run cannot run a program" >&2; exit 1; }
WINEPREFIX=$base_prefix timeout 30 /usr/lib/wine/wineserver -w || true
cp -a "$base_prefix" "$prefix"

NotResponding='The print service is not responding.'
NoDefault='There is no default printer currently selected.'
NotValid='Printer selected is not valid.'
table=$out/table.md
{
  echo '| case | proxy | box | press to box | longest without answering a ping | longest without a paint | busy pointer | jobs left | pages printed | requests |'
  echo '|---|---|---|---|---|---|---|---|---|---|'
} >"$table"
failures=()
fail() {
  echo "print-faults-wine: FAILED: $1" >&2
  failures+=("$1")
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# The box's text: the driver's last line on stderr that is not one of Wine's own, without the
# carriage return Windows ends it with.
box_text() { grep -Ev '^[0-9a-f]{4}:(fixme|err|warn|trace):' "$1" | tail -n 1 | tr -d '\r' || true; }

# The number of documents of each job waiting on the server, one a line. Wine's spooler, not the
# program, makes the server's jobs, and cannot cancel one there: a job created whose document
# never came stays, held and empty, until the server gives up on it (MultipleOperationTimeout).
# It prints nothing; the table shows it, apart from the jobs that still may.
cat >"$PRINT_SERVER_DIR/jobs.test" <<'EOF'
{
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR keyword which-jobs not-completed
  ATTR keyword requested-attributes job-id,number-of-documents
  DISPLAY number-of-documents
}
EOF
waiting_jobs() {
  timeout 10 ipptool -c "ipp://${server//\//%2F}/printers/PDF" "$PRINT_SERVER_DIR/jobs.test" |
    tail -n +2
}

# start_ping N: watches the window titled Cuprilo into N.ping.
start_ping() {
  "$ping_program" Cuprilo >"$out/$1.ping" 2>&1 &
  ping_pid=$!
}

# The page of the normal print: one page, one picture, which is the grab pixel for pixel at the
# screen's 96 pixels per inch, at the top-left corner of the printable area (to within a pixel
# there: Wine's PostScript driver places it on its own grid).
check_page() {
  local name=$1 pdf=$2 grab=$3 pages pictures
  pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
  [[ $pages == 1 ]] || { fail "$name: the PDF has $pages pages"; return; }
  mapfile -t pictures < <(pdfimages -list "$pdf" | tail -n +3)
  [[ ${#pictures[@]} -eq 1 ]] || { fail "$name: expected one picture, found ${#pictures[@]}"; return; }
  local gw gh pw ph xppi yppi
  read -r gw gh < <(identify -format '%w %h\n' "$grab")
  read -r _ _ _ pw ph _ _ _ _ _ _ _ xppi yppi _ <<<"${pictures[0]}"
  [[ $pw == "$gw" && $ph == "$gh" && $xppi == 96 && $yppi == 96 ]] ||
    { fail "$name: the picture is ${pw}x$ph pixels at ${xppi}x$yppi ppi; the grab is ${gw}x$gh at 96"; return; }
  pdfimages -png "$pdf" "$out/picture"
  local differing
  differing=$(compare -metric AE -fuzz 1% "$out/picture-000.png" "$grab" null: 2>&1 || true)
  [[ $differing == 0 ]] || fail "$name: $differing pixels of the picture differ from the grab"
  # At ten times the screen's resolution, where the picture's corner is.
  local x y
  read -r x y < <(pdftocairo -png -r 960 -singlefile "$pdf" - |
    convert - -trim -format '%X %Y\n' info: | tr -d +)
  local left=$((PDF_MARGIN_LEFT_PT * 960 / 72)) top=$((PDF_MARGIN_TOP_PT * 960 / 72))
  ((x >= left - 10 && x <= left + 10 && y >= top - 10 && y <= top + 10)) ||
    fail "$name: the picture is at ($x, $y)/960 in, not at the printable area's corner ($left, $top)"
}

# run_case NAME EXPECTED PAGES PROXY-MODE|- [stop|kill]: EXPECTED is the box's text, texts
# separated by |, any of which is right, or "printed"; PAGES the number of pages the server
# prints. "-" runs the program straight at the server's socket; stop or kill stops (SIGSTOP) or
# kills the server once the window is up, before the press.
case_number=0
run_case() {
  local name=$1 expected=$2 expected_pages=$3 mode=$4 at_press=${5:-}
  case_number=$((case_number + 1))
  local n=$case_number socket=$server
  if [[ $mode != - ]]; then
    print_proxy_start "$proxy_program" "$mode" "$out/$n.requests"
    socket=$PRINT_PROXY_SOCKET
  fi
  local pdfs_before grab=$out/$n.png go=()
  pdfs_before=$(print_server_pdf_count)
  [[ -z $at_press ]] || go=("Z:$out/$n.go")
  start_ping "$n"
  CUPS_SERVER=$socket WINE_RUN_PREFIX=$prefix timeout -k 5 "$RunBoundS" "$wine_run" "$driver" \
    "Z:$samples" "Z:$grab" "${go[@]}" >"$out/$n.out" 2>"$out/$n.err" &
  local driver_pid=$! pressed=
  # The grab is saved just before the press.
  while kill -0 "$driver_pid" 2>/dev/null; do
    if [[ -z $pressed && -f $grab ]]; then
      pressed=$(now_ms)
      case $at_press in
      stop) kill -STOP "$PRINT_SERVER_PID" ;;
      kill)
        kill -KILL "$PRINT_SERVER_PID"
        wait "$PRINT_SERVER_PID" 2>/dev/null || true
        PRINT_SERVER_PID=
        ;;
      esac
      [[ -z $at_press ]] || touch "$out/$n.go"
    fi
    sleep 0.05
  done
  local status=0 ended
  wait "$driver_pid" || status=$?
  ended=$(now_ms)
  stop_ping
  stop_wine
  print_proxy_stop
  [[ $at_press != stop ]] || kill -CONT "$PRINT_SERVER_PID"

  local box=none waited='' longest='' busy='' gap=''
  [[ $status -ne 1 ]] || box=$(box_text "$out/$n.err")
  read -r _ waited _ longest _ busy < <(tr -d '\r' <"$out/$n.out") || true
  read -r _ _ _ gap _ < <(grep '^answered' "$out/$n.ping") || true
  # The jobs the case left waiting on the server, once it has had a while to print them; then
  # the server's jobs are purged for the next case.
  local left="—" empty=0
  if [[ -n $PRINT_SERVER_PID ]]; then
    for _ in $(seq 50); do
      [[ -z $(timeout 10 lpstat -W not-completed -o) ]] && break
      sleep 0.1
    done
    local documents
    documents=$(waiting_jobs)
    left=$(grep -c '^[1-9]' <<<"$documents" || true)
    empty=$(grep -c '^0$' <<<"$documents" || true)
    timeout 10 cancel -a -x
  fi
  local pages requests="—"
  pages=$(($(print_server_pdf_count) - pdfs_before))
  [[ ! -s $out/$n.requests ]] || requests=$(cut -d' ' -f2 "$out/$n.requests" | paste -sd' ')
  local box_shown=${box/none/none (printed)} to_box
  if [[ $status -eq 124 || $status -eq 137 ]]; then
    box_shown="none: ended after $RunBoundS s"
    to_box="over $(print_seconds $((ended - ${pressed:-ended})))"
  elif [[ -n $waited ]]; then
    to_box=$(print_seconds "$waited")
  else
    to_box="—"
  fi
  printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$name" "${mode/-/—}" \
    "$box_shown" "$to_box" "$(if [[ -n $gap ]]; then print_seconds "$gap"; else echo —; fi)" \
    "$(if [[ -n $longest ]]; then print_seconds "$longest"; else echo —; fi)" "${busy:-—}" \
    "$left$([[ $empty -eq 0 ]] || echo " ($empty empty)")" \
    "$pages" "$requests" >>"$table"

  if [[ $status -gt 1 && $status -ne 124 && $status -ne 137 ]]; then
    fail "$name: the program could not be driven (exit status $status): $(box_text "$out/$n.err")"
    return
  fi
  [[ -n $gap ]] || fail "$name: the window was not found or its pings not watched"
  [[ -z $gap || $gap -le $PingBoundMs ]] || fail "$name: the window did not answer a ping for $gap ms"
  if [[ -z $waited ]]; then
    fail "$name: no box and no print within $RunBoundS s"
    return
  fi
  if [[ $expected == printed ]]; then
    [[ $status -eq 0 ]] || fail "$name: not printed: $box"
    [[ $left == 0 ]] || fail "$name: left $left jobs"
    local pdf
    pdf=$(find "$PRINT_SERVER_DIR/pdf" -name '*.pdf' -newer "$grab" | head -n 1)
    [[ -z $pdf ]] || check_page "$name" "$pdf" "$grab"
  else
    [[ "|$expected|" == *"|$box|"* ]] || fail "$name: the box says \"$box\", not \"$expected\""
    [[ $left == "—" || $left == 0 ]] || fail "$name: left $left jobs"
  fi
  [[ $expected_pages == any || $pages -eq $expected_pages ]] || fail "$name: $pages pages printed"
  [[ $waited -lt $BoxBoundMs ]] || fail "$name: $waited ms from the press to the end"
  [[ $longest -lt $PaintBoundMs ]] || fail "$name: no paint for $longest ms"
  # The pointer is looked at every 50 ms; a wait shorter than that may not have been seen.
  [[ $waited -lt 200 || $busy -eq 1 ]] || fail "$name: the pointer was not busy throughout"
}

run_case "normal print" printed 1 pass
# The stall cases count on Wine asking what it asked here.
[[ $(cut -d' ' -f2 "$out/1.requests" | paste -sd' ') == "$Requests" ]] ||
  fail "Wine asked the server \"$(cut -d' ' -f2- "$out/1.requests" | paste -sd,)\", not \"$Requests\""
run_case "stall at the printer's attributes" "$NotResponding" 0 "hold 5"
run_case "stall at the printer's attributes, the second time" "$NotResponding" 0 "hold 6"
run_case "stall at the printer's attributes, the third time" "$NotResponding" 0 "hold 7"
run_case "stall before the job's creation" "$NotResponding" 0 "hold 8"
run_case "job created, its answer lost" "$NotResponding" 0 "lose 8"
run_case "stall at the document" "$NotResponding" 0 "hold 9"
run_case "document sent, its answer lost" "$NotResponding" any "lose 9"
# Wine's spooler sends the document as it comes and ends it as printed whatever the server
# answers then (its CUPS port does not look at cupsFinishDocument's answer), so that the spooler
# says it has taken the whole page and nothing the program can ask it tells otherwise: under
# Wine the page is lost without a box. On Windows the spooler holds the page in its own queue
# once it has taken it, and a failure to send it on shows there.
run_case "connection dropped while sending" printed 0 "drop 9 4096"
# Late by as much as lets the print end within its bounds, and by more; the start waits too.
run_case "every answer 0.7 s late" printed 1 "slow 700"
run_case "every answer 2 s late" "$NotResponding" 0 "slow 2000"
cupsreject PDF
run_case "printer refusing jobs" "$NotValid" 0 pass
cupsaccept PDF
run_case "server stopped before the press" "$NotResponding" 0 - stop

# Start-up: the window maps while the server is gone, and, measured only, while it is stopped.
starts=$work/starts.md
{
  echo
  echo '| start-up | print server | window mapped after | longest without answering a ping |'
  echo '|---|---|---|---|'
} >"$starts"
# start_case STATE BOUND-S: starts Cuprilo with the server in STATE and waits at most BOUND-S
# seconds for its window; sets found to the milliseconds it took, empty when it did not map.
found=
start_case() {
  local state=$1 bound=$2
  case_number=$((case_number + 1))
  local n=$case_number
  found=
  start_ping "$n"
  (cd "$samples" && CUPS_SERVER=$server WINE_RUN_PREFIX=$prefix exec timeout -k 5 \
    $((bound + 10)) "$wine_run" "$cuprilo") >"$out/$n.out" 2>"$out/$n.err" &
  local program=$!
  for _ in $(seq $((bound * 20))); do
    found=$(sed -n 's/^found //p' "$out/$n.ping")
    [[ -z $found ]] || break
    sleep 0.05
  done
  # A second of its pings, then it is ended with the rest of the prefix's programs.
  [[ -z $found ]] || sleep 1
  stop_ping
  stop_wine
  wait "$program" 2>/dev/null || true
  local gap='' mapped="not within $bound s"
  read -r _ _ _ gap _ < <(grep '^answered' "$out/$n.ping") || true
  [[ -z $found ]] || mapped=$(print_seconds "$found")
  printf '| Cuprilo | %s | %s | %s |\n' "$state" "$mapped" \
    "$(if [[ -n $gap ]]; then print_seconds "$gap"; else echo —; fi)" >>"$starts"
}
if [[ -n $stopped_start ]]; then
  kill -STOP "$PRINT_SERVER_PID"
  start_case "stopped (SIGSTOP)" "$StoppedStartBoundS"
  kill -CONT "$PRINT_SERVER_PID"
fi
# The prefix knows the printer from the cases before; the killed server's socket stays, and
# refuses connections, also when the program starts anew.
run_case "server gone before the press" "$NoDefault|$NotValid" 0 - kill
[[ -S $server ]] || fail "the killed server left no socket to refuse connections"
run_case "server gone before the start" "$NoDefault|$NotValid" 0 -
start_case "gone (connection refused)" $((StartBoundMs * 3 / 1000))
[[ -n $found && $found -le $StartBoundMs ]] ||
  fail "start-up: Cuprilo's window mapped after ${found:-over $((StartBoundMs * 3))} ms with the server gone"

cat "$starts" >>"$table"
cat "$table"
if [[ ${#failures[@]} -gt 0 ]]; then
  printf 'print-faults-wine: %d of the checks failed:\n' "${#failures[@]}" >&2
  printf '  %s\n' "${failures[@]}" >&2
  exit 1
fi
