#!/usr/bin/env bash
# Sets up what is missing, builds, and starts Tavolin. Arguments go to the program.
# With no registration server configured (TAVOLIN_REGISTRATION_SERVER, or registration_server
# in the data folder's hosts.ini), Tavolin talks to the demo server on this machine, which
# serves a generated catalogue from build/demo/ and stops when Tavolin exits. The build folder is
# build/ or $TAVOLIN_BUILD_DIR, as for scripts/build.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup
# Only what runs: the programs, their helpers and the demo server, none of the tests.
scripts/build tavolin_programs
build=${TAVOLIN_BUILD_DIR:-build}

data="${APPDATA:+$APPDATA/Tavolin/Data}"
data="${data:-${XDG_DATA_HOME:-$HOME/.local/share}/Tavolin/Data}"
if [[ -n "${TAVOLIN_REGISTRATION_SERVER:-}" ]] \
   || grep -qsE $'^(\xef\xbb\xbf)?[[:space:]]*registration_server[[:space:]]*=' "$data/hosts.ini"; then
  exec "$build/app/tavolin" "$@"
fi

demo=$build/demo
if [[ ! -f "$demo/express.xls" ]]; then
  # Made once (about 3,000 sections), whole or not at all.
  rm -rf "$demo.part"
  mkdir -p "$demo.part"
  /usr/bin/python3 tests/fixtures/make_catalogue.py 3000 "$demo.part" >/dev/null
  rm -rf "$demo"
  mv "$demo.part" "$demo"
fi
# The areas the generated catalogue lacks are answered with an export without rows.
cp -f tests/fixtures/exports/headeronly.xls "$demo/empty.xls"
rm -f "$demo/port"
"$build/helpers/demoserver/tavolin-demoserver" --exports "$demo" --port-file "$demo/port" >/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [[ -f "$demo/port" ]] && break
  kill -0 "$server" 2>/dev/null || { echo "run.sh: the demo server did not start" >&2; exit 1; }
  sleep 0.1
done
port=$(cat "$demo/port")
export TAVOLIN_REGISTRATION_SERVER="http://127.0.0.1:$port"
export TAVOLIN_WEB_SPACE="${TAVOLIN_WEB_SPACE:-http://127.0.0.1:$port/tavolin}"
echo "run.sh: demo registration server and web space at $TAVOLIN_REGISTRATION_SERVER"
"$build/app/tavolin" "$@"
