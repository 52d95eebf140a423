#!/usr/bin/env bash
# Prints a window through a real print server and checks the printed page as a user would see it.
#
#   print-e2e.sh PROGRAM [ARGUMENTS...]
#
# The program is run as `PROGRAM [ARGUMENTS...] GRAB.png` on Qt's offscreen platform, whose screen
# has 96 pixels per inch. It must show its window, save the grab of the window's client area
# (what is printed) to GRAB.png, print it once on the default printer through
# PrintFormClientArea and exit with status 0; when printing fails it must write the failure's
# message (as the error box shows it, with or without its period) on stderr and exit with
# status 1. PrintProbe does this for a form of its own, cuprilo/tests/PrintDriver.cpp for
# Cuprilo's window, which it prints through "&Tísk" and whose error box it reads.
#
# With a private print server whose cups-pdf queue is the default (see print-server.sh):
#  1. With the queue refusing jobs (cupsreject), the program fails with "Printer selected is not
#     valid" and the server receives no job.
#  2. Accepting jobs again, and with no temporary file possible (the page is made in memory),
#     the program prints: within a bounded time one job completes,
#     untitled, into one PDF of one page holding one picture at the screen's 96 pixels per
#     inch, i.e. at the window's
#     on-screen size in inches. Rendered at 96 dots per inch, the page is white but for the grab,
#     pixel for pixel, at the top-left corner of the printable area.
# The page and the grab are left in ./print-e2e/ for a look.
set -euo pipefail
[[ $# -ge 1 ]] || { echo "usage: print-e2e.sh PROGRAM [ARGUMENTS...]" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/print-server.sh"

ScreenDpi=96
out=$PWD/print-e2e
rm -rf "$out"
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen

fail() {
  echo "print-e2e: FAILED: $1" >&2
  print_server_logs
  exit 1
}

print_server_start
print_server_add_pdf_queue
print_server_set_default PDF

# 1. The queue refuses jobs.
cupsreject PDF
if "$@" "$out/grab-rejected.png" 2>"$out/rejected.err"; then
  fail "printed on a queue that refuses jobs"
fi
grep -qxE 'Printer selected is not valid\.?' "$out/rejected.err" ||
  fail "no \"Printer selected is not valid\" from a queue refusing jobs: $(cat "$out/rejected.err")"
lpstat -W all -o >"$out/rejected-jobs.txt"
[[ ! -s $out/rejected-jobs.txt ]] || fail "the refused print left a job: $(cat "$out/rejected-jobs.txt")"
cupsaccept PDF

# 2. The print.
TMPDIR=/nonexistent "$@" "$out/grab.png" || fail "the program did not print"
pdfs=()
for _ in $(seq 200); do
  mapfile -t pdfs < <(find "$PRINT_SERVER_DIR/pdf" -name '*.pdf' 2>/dev/null)
  [[ ${#pdfs[@]} -gt 0 && -z $(lpstat -W not-completed -o) ]] && break
  sleep 0.1
done
[[ ${#pdfs[@]} -eq 1 ]] || fail "expected one PDF within 20 s, found ${#pdfs[@]}"
cp "${pdfs[0]}" "$out/page.pdf"

# The job as the server saw it: completed (9), with an empty title.
cat >"$PRINT_SERVER_DIR/job.test" <<'EOF'
{
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR integer job-id 1
  ATTR keyword requested-attributes job-state,job-name
  STATUS successful-ok
  EXPECT job-state OF-TYPE enum WITH-VALUE 9
  EXPECT job-name OF-TYPE name WITH-VALUE "/^$$/"
}
EOF
socket=$(sed 's|/|%2F|g' <<<"$CUPS_SERVER")
ipptool -q "ipp://$socket/printers/PDF" "$PRINT_SERVER_DIR/job.test" ||
  fail "job 1 did not complete untitled: $(ipptool -tv "ipp://$socket/printers/PDF" \
    "$PRINT_SERVER_DIR/job.test" 2>&1 | grep -E 'job-|GOT|EXPECTED' || true)"
[[ $(lpstat -W completed -o | wc -l) -eq 1 ]] || fail "more than one job: $(lpstat -W all -o)"

pages=$(pdfinfo "$out/page.pdf" | sed -n 's/^Pages: *//p')
[[ $pages == 1 ]] || fail "the PDF has $pages pages"

# One picture; at the screen's pixels per inch it has the window's size in inches.
read -r gw gh < <(identify -format '%w %h\n' "$out/grab.png")
mapfile -t pictures < <(pdfimages -list "$out/page.pdf" | tail -n +3)
[[ ${#pictures[@]} -eq 1 ]] || fail "expected one picture, found ${#pictures[@]}"
read -r _ _ _ pw ph _ _ _ _ _ _ _ xppi yppi _ <<<"${pictures[0]}"
[[ $pw == "$gw" && $ph == "$gh" && $xppi == "$ScreenDpi" && $yppi == "$ScreenDpi" ]] ||
  fail "the picture is ${pw}x${ph} pixels at ${xppi}x${yppi} ppi; the window is ${gw}x${gh} at $ScreenDpi"

# The page as seen at the screen's resolution. pdftocairo draws a picture at its own resolution
# pixel for pixel, where pdftoppm would smooth its edges. Qt stores the picture losslessly and
# the cups-pdf conversion keeps it in RGB, so the pixels are expected unchanged; the 1 % fuzz
# only forgives a rounding step in a colour conversion (2-3 of 255), while Qt's default JPEG
# changes half of the pixels, by up to 55 of 255.
pdftocairo -png -r "$ScreenDpi" -singlefile "$out/page.pdf" "$out/page"
left=$((PDF_MARGIN_LEFT_PT * ScreenDpi / 72))
top=$((PDF_MARGIN_TOP_PT * ScreenDpi / 72))
convert "$out/page.png" -fill white -colorize 100 "$out/grab.png" -geometry "+$left+$top" \
  -composite "$out/expected.png"
differing=$(compare -metric AE -fuzz 1% "$out/page.png" "$out/expected.png" "$out/difference.png" \
  2>&1 >/dev/null || true)
[[ $differing == 0 ]] ||
  fail "$differing pixels of the page differ from the grab placed at ($left, $top) on white"
echo "print-e2e: one page, the ${gw}x${gh} grab at ($left, $top) pixels at $ScreenDpi dpi, untitled"
