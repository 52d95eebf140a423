#!/usr/bin/env bash
# Runs a command against a private print server (see print-server.sh), stopping it afterwards:
#   with-print-server.sh [--pdf-default] COMMAND [ARGUMENTS...]
# Without an option the server has no queue; --pdf-default adds the cups-pdf queue "PDF" and
# makes it the server's default printer. The exit status is the command's.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/print-server.sh"

pdf_default=false
if [[ ${1:-} == --pdf-default ]]; then
  pdf_default=true
  shift
fi
[[ $# -ge 1 ]] || { echo "usage: with-print-server.sh [--pdf-default] COMMAND..." >&2; exit 2; }

print_server_start
if $pdf_default; then
  print_server_add_pdf_queue
  print_server_set_default PDF
fi
status=0
"$@" || status=$?
exit "$status"
