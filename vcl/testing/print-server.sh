# A private print server for tests, to be sourced by a bash script.
#
# Its own cupsd, with configuration, spool and logs in a temporary directory, listening only on a
# Unix socket there; clients reach it through CUPS_SERVER, which print_server_start exports. The
# cups-pdf queue writes its PDF files into that directory too: cups-pdf reads its settings from
# /etc/cups/cups-pdf.conf alone, so cupsd runs in a mount namespace of its own in which that path
# shows our settings. The system's print server and its /etc/cups are left alone.
#
#   print_server_start             start the server (no queue), stopped again when the shell exits
#   print_server_add_pdf_queue     add the queue "PDF" with a PDF page 8.27 x 11.69 in (A4) whose
#                                  printable area starts PDF_MARGIN_LEFT_PT and PDF_MARGIN_TOP_PT
#                                  from its left and top edges
#   print_server_set_default PDF   make it the server's default printer
#   print_server_logs              show the server's logs, for a failure
#   print_proxy_start PROXY MODE REQUESTS
#                                  put PROXY (vcl_print_proxy) in MODE in front of the server, on
#                                  the socket PRINT_PROXY_SOCKET, the requests it saw written to
#                                  REQUESTS; print_proxy_stop ends it
#   print_server_pdf_count         the PDF files the queue has written so far
#   print_seconds MS               MS milliseconds as the fault tables write them ("1.4 s")
#
# Where no server can be started the script fails, except outside CI for a user other than root,
# where it is skipped (exit status 77): cups-pdf runs only as root.

PDF_MARGIN_LEFT_PT=6
PDF_MARGIN_TOP_PT=9
PRINT_SERVER_DIR=
PRINT_SERVER_PID=
PRINT_PROXY_SOCKET=
PRINT_PROXY_PID=

print_server_unavailable() {
  echo "print-server: cannot start a print server: $1" >&2
  if [[ ${CI:-} != true && $(id -u) -ne 0 ]]; then
    echo "print-server: skipped, run as root to test printing through a real print server" >&2
    exit 77
  fi
  exit 1
}

print_server_pdf_count() { { find "$PRINT_SERVER_DIR/pdf" -name '*.pdf' 2>/dev/null || true; } | wc -l; }
print_seconds() { printf '%d.%d s' $(($1 / 1000)) $(($1 % 1000 / 100)); }

print_proxy_start() {
  PRINT_PROXY_SOCKET=$PRINT_SERVER_DIR/proxy.sock
  rm -f "$PRINT_PROXY_SOCKET"
  # shellcheck disable=SC2086
  "$1" "$PRINT_PROXY_SOCKET" "$CUPS_SERVER" $2 >"$3" 2>&1 &
  PRINT_PROXY_PID=$!
  for _ in $(seq 50); do [[ -S $PRINT_PROXY_SOCKET ]] && break; sleep 0.1; done
}

print_proxy_stop() {
  if [[ -n $PRINT_PROXY_PID ]]; then
    kill "$PRINT_PROXY_PID" 2>/dev/null || true
    wait "$PRINT_PROXY_PID" 2>/dev/null || true
  fi
  PRINT_PROXY_PID=
}

print_server_stop() {
  print_proxy_stop
  if [[ -n $PRINT_SERVER_PID ]] && kill -0 "$PRINT_SERVER_PID" 2>/dev/null; then
    kill -TERM "$PRINT_SERVER_PID"
    for _ in $(seq 50); do
      kill -0 "$PRINT_SERVER_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$PRINT_SERVER_PID" 2>/dev/null || true
    wait "$PRINT_SERVER_PID" 2>/dev/null || true
  fi
  PRINT_SERVER_PID=
  [[ -z $PRINT_SERVER_DIR ]] || rm -rf "$PRINT_SERVER_DIR"
  PRINT_SERVER_DIR=
}

print_server_logs() {
  local log
  for log in "$PRINT_SERVER_DIR"/log/*; do
    [[ -s $log ]] && { echo "--- $log"; tail -n 40 "$log"; }
  done >&2
}

print_server_start() {
  [[ $(id -u) -eq 0 ]] || print_server_unavailable "cups-pdf runs only as root"
  local tool
  for tool in /usr/sbin/cupsd lpadmin lpstat unshare; do
    command -v "$tool" >/dev/null || print_server_unavailable "$tool is not installed"
  done
  unshare --mount true 2>/dev/null ||
    print_server_unavailable "no mount namespace can be made here (unshare --mount)"
  if grep -qs '^/usr/sbin/cupsd (enforce)' /sys/kernel/security/apparmor/profiles; then
    print_server_unavailable "AppArmor keeps cupsd to the system's own directories"
  fi

  PRINT_SERVER_DIR=$(mktemp -d /tmp/print-server.XXXXXX)
  trap print_server_stop EXIT
  # A signal ends the shell through exit, so that the server is stopped then too.
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  local dir=$PRINT_SERVER_DIR
  # The filters run as lp and must reach the spool.
  chmod 755 "$dir"
  mkdir -m 755 "$dir/etc" "$dir/log"
  mkdir -m 1777 "$dir/tmp"
  cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
User lp
Group lp
SystemGroup root
FileDevice No
EOF
  cat >"$dir/etc/cupsd.conf" <<EOF
Listen $dir/cups.sock
Browsing Off
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat >"$dir/etc/cups-pdf.conf" <<EOF
Out $dir/pdf
AnonDirName $dir/pdf
Spool $dir/cups-pdf-spool
Log $dir/log
LogType 1
Grp root
EOF
  unshare --mount sh -c 'mount --bind "$1" /etc/cups/cups-pdf.conf && exec "$2" -f -c "$3" -s "$4"' \
    sh "$dir/etc/cups-pdf.conf" /usr/sbin/cupsd "$dir/etc/cupsd.conf" "$dir/etc/cups-files.conf" \
    >"$dir/log/cupsd.out" 2>&1 &
  PRINT_SERVER_PID=$!
  export CUPS_SERVER=$dir/cups.sock

  for _ in $(seq 100); do
    kill -0 "$PRINT_SERVER_PID" 2>/dev/null || break
    [[ $(lpstat -r 2>/dev/null) == "scheduler is running" ]] && return 0
    sleep 0.1
  done
  print_server_logs
  print_server_unavailable "cupsd did not come up"
}

print_server_add_pdf_queue() {
  local ppd=$PRINT_SERVER_DIR/pdf.ppd
  local right=$((595 - PDF_MARGIN_LEFT_PT)) top=$((842 - PDF_MARGIN_TOP_PT))
  sed "s|^\*ImageableArea A4/A4: .*|*ImageableArea A4/A4: \"$PDF_MARGIN_LEFT_PT 0 $right $top\"|" \
    /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >"$ppd"
  grep -q "^\*ImageableArea A4/A4: \"$PDF_MARGIN_LEFT_PT 0 $right $top\"" "$ppd" ||
    { echo "print-server: the cups-pdf PPD has no A4 printable area to change" >&2; return 1; }
  print_server_admin -p PDF -E -v cups-pdf:/ -P "$ppd"
}

print_server_set_default() {
  print_server_admin -d "$1"
}

# lpadmin's warning that printer drivers are deprecated goes to the log with the rest.
print_server_admin() {
  lpadmin "$@" 2>>"$PRINT_SERVER_DIR/log/lpadmin" ||
    { print_server_logs; echo "print-server: lpadmin $* failed" >&2; return 1; }
}
