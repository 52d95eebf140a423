#!/usr/bin/env bash
# Prints a window through a private print server that misbehaves, one way after another.
#
#   print-faults.sh PROXY PROGRAM [ARGUMENTS...]
#
# PROXY is vcl_print_proxy, put in front of the server's socket. PROGRAM is run as print-e2e.sh
# runs it, and also writes on stdout how its window fared from the press to the end of the print
# or the error box: "waited MS longest-without-paint MS busy 0|1" (cuprilo_print_driver does).
#
# For each case (see the table below): the error box says what is expected (or none appears
# and the page is printed) within a generous bound on the deadline of about ten seconds; the
# window went on painting all the while, with the busy pointer; and the server keeps no job of
# a print that failed, and one completed job of a print that succeeded. The table of what was
# seen is written on stdout and left in ./print-faults/table.md.
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: print-faults.sh PROXY PROGRAM [ARGUMENTS...]" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/print-server.sh"
proxy_program=$1
shift

# Generous bounds: the print's deadline is about ten seconds, and a frozen window paints not at
# all for the whole wait.
BoxBoundMs=13000
PaintBoundMs=3000
out=$PWD/print-faults
rm -rf "$out"
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen

fail() {
  echo "print-faults: FAILED: $1" >&2
  print_server_logs
  exit 1
}

print_server_start
print_server_add_pdf_queue
print_server_set_default PDF
server=$CUPS_SERVER

NotResponding='The print service is not responding.'
NoDefault='There is no default printer currently selected.'
table=$out/table.md
echo '| case | proxy | box | press to box | longest without a paint | jobs left | pages printed | requests |' >"$table"
echo '|---|---|---|---|---|---|---|---|' >>"$table"


# run_case NAME EXPECTED PAGES PROXY-MODE|- [COMMAND-PREFIX...]: EXPECTED is the box's text or
# "printed", PAGES the number of pages the server prints or "any"; "-" runs the program
# straight at the server's socket.
case_number=0
run_case() {
  local name=$1 expected=$2 expected_pages=$3 mode=$4
  shift 4
  case_number=$((case_number + 1))
  local n=$case_number socket=$server
  if [[ $mode != - ]]; then
    print_proxy_start "$proxy_program" "$mode" "$out/$n.requests"
    socket=$PRINT_PROXY_SOCKET
  fi
  local jobs_before pdfs_before status=0
  jobs_before=$(lpstat -W all -o 2>/dev/null | wc -l || true)
  pdfs_before=$(print_server_pdf_count)
  CUPS_SERVER=$socket "$@" "${program[@]}" "$out/$n.png" >"$out/$n.out" 2>"$out/$n.err" || status=$?
  print_proxy_stop
  local box=none
  [[ $status -ne 1 ]] || box=$(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR "$out/$n.err" | tail -n 1)
  [[ $status -le 1 ]] || fail "$name: the program could not be driven: $(cat "$out/$n.err")"
  local waited longest busy
  read -r _ waited _ longest _ busy <"$out/$n.out" || fail "$name: no account of the wait"

  # Jobs the case left: of a print that failed none; of one that succeeded its completed job.
  local left="—" jobs_after
  if [[ $mode != - ]]; then
    for _ in $(seq 50); do
      [[ -z $(lpstat -W not-completed -o) ]] && break
      sleep 0.1
    done
    jobs_after=$(lpstat -W all -o | wc -l)
    left=$((jobs_after - jobs_before))
  fi
  local pages requests="—"
  pages=$(($(print_server_pdf_count) - pdfs_before))
  [[ ! -s $out/$n.requests ]] || requests=$(cut -d' ' -f2 "$out/$n.requests" | paste -sd' ')
  printf '| %s | %s | %s | %s | %s | %s | %s | %s |\n' "$name" "${mode/-/—}" \
    "${box/none/none (printed)}" "$(print_seconds "$waited")" "$(print_seconds "$longest")" "$left" "$pages" \
    "$requests" >>"$table"

  if [[ $expected == printed ]]; then
    [[ $status -eq 0 ]] || fail "$name: not printed: $box"
    [[ $left == 1 && -z $(lpstat -W not-completed -o) ]] || fail "$name: expected one completed job: $(lpstat -W all -o)"
  else
    [[ $box == "$expected" ]] || fail "$name: the box says \"$box\", not \"$expected\""
    [[ $left == "—" || $left == 0 ]] || fail "$name: left $left jobs: $(lpstat -W all -o)"
  fi
  [[ $expected_pages == any || $pages -eq $expected_pages ]] || fail "$name: $pages pages printed"
  [[ $waited -lt $BoxBoundMs ]] || fail "$name: $waited ms from the press to the end"
  [[ $longest -lt $PaintBoundMs ]] || fail "$name: no paint for $longest ms"
  # The pointer is looked at every 50 ms; a wait shorter than that may not have been seen.
  [[ $waited -lt 200 || $busy -eq 1 ]] || fail "$name: the pointer was not busy throughout"
}

program=("$@")
# The print's requests, in order: 1 CUPS-Get-Default, 2 Get-Printer-Attributes, 3 Create-Job
# (held), 4 Send-Document, 5 Release-Job; a failed print's clean-up follows with Get-Jobs and
# Cancel-Job.
run_case "stall at the default printer's question" "$NotResponding" 0 "hold 1"
run_case "stall at the printer's attributes" "$NotResponding" 0 "hold 2"
run_case "stall before the job's creation" "$NotResponding" 0 "hold 3"
run_case "job created, its answer lost" "$NotResponding" 0 "lose 3"
run_case "stall at the document" "$NotResponding" 0 "hold 4"
run_case "document sent, its answer lost" "$NotResponding" 0 "lose 4"
run_case "connection dropped while sending" "$NotResponding" 0 "drop 4 4096"
run_case "stall at the job's release" "$NotResponding" 0 "hold 5"
# Each answer late by as much as lets the print end within its bounds, and by a little more;
# by more, so that the job is created but the answer saying so comes too late; by more still.
run_case "every answer 1.4 s late" printed 1 "slow 1400"
run_case "every answer 1.7 s late" "$NotResponding" 0 "slow 1700"
run_case "every answer 2.5 s late" "$NotResponding" 0 "slow 2500"
run_case "every answer 5 s late" "$NotResponding" 0 "slow 5000"
tmp=$PRINT_SERVER_DIR/full-tmp
mkdir "$tmp"
# Nothing of the print is written to a file: a full temporary folder changes nothing.
run_case "full temporary folder" printed 1 pass unshare --mount sh -c \
  'mount -t tmpfs -o size=12k tmpfs "$0" && { cat /dev/zero >"$0/fill" 2>/dev/null || true; } &&
   TMPDIR=$0 exec "$@"' "$tmp"
# The job was let go but the answer saying so was lost: it is cancelled, though the page may
# have been printed by then. Last of the cases that print, since what it prints is not foreseen.
run_case "job released, its answer lost" "$NotResponding" any "lose 5"
kill -TERM "$PRINT_SERVER_PID"
wait "$PRINT_SERVER_PID" 2>/dev/null || true
PRINT_SERVER_PID=
run_case "server stopped before the press" "$NoDefault" 0 -
cat "$table"
