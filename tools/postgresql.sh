#!/usr/bin/env bash
# A private PostgreSQL cluster for the tests: `postgresql.sh start FOLDER [--tcp-port=PORT] [LIBRARY...]`
# makes it in FOLDER and starts it, reachable through a Unix socket in FOLDER, and with --tcp-port also on
# 127.0.0.1 at PORT but nowhere else, with the given server libraries as the only ones that it finds by name:
# copies in the server's own $libdir, as an office's server holds, are not seen;
# `postgresql.sh restart FOLDER` restarts it as a server restarts, dropping every connection;
# `postgresql.sh stop FOLDER` stops it and removes it. It never flushes to disk: it is thrown away after
# each run. As root, it runs as a system user that this script
# creates, since the server refuses to run as root.
#
# Libraries built with the sanitizers need their runtime, which KALVERO_POSTGRESQL_SANITIZER_RUNTIME names:
# the server then loads it first, and `stop` fails with what the sanitizers found in the server.
set -euo pipefail

readonly service_user=kalvero-postgres
bin=$(pg_config --bindir 2>/dev/null || true)
[ -x "$bin/initdb" ] || bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bin/initdb" ] || { echo "PostgreSQL's server programs are missing (see packages.txt)." >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" = 0 ]; then
    runuser -u "$service_user" -- "$@"
  else
    "$@"
  fi
}

make_service_user() {
  [ "$(id -u)" = 0 ] || return 0
  id -u "$service_user" >/dev/null 2>&1 && return 0
  # Another run may make it at the same moment.
  useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
    "$service_user" 2>/dev/null || id -u "$service_user" >/dev/null
}

# Runs the server's programs as its owner, with the sanitizers' runtime where the libraries need it. The
# server keeps its memory until its processes end, so leaks are not looked for in it.
as_server() {
  if [ -n "${KALVERO_POSTGRESQL_SANITIZER_RUNTIME:-}" ]; then
    as_owner env "LD_PRELOAD=$KALVERO_POSTGRESQL_SANITIZER_RUNTIME" ASAN_OPTIONS=detect_leaks=0 \
      UBSAN_OPTIONS=print_stacktrace=1 "$@"
  else
    as_owner "$@"
  fi
}

start() {
  local folder=$1 place listen=""
  shift
  if [[ "${1:-}" == --tcp-port=* ]]; then
    listen="-c listen_addresses='127.0.0.1' -c port=${1#--tcp-port=}"
    shift
  fi
  stop "$folder" || true
  make_service_user
  mkdir -p "$folder"
  place=$folder
  # The server's user must reach its folder; where a parent is closed to it, a folder of its own stands in.
  if [ "$(id -u)" = 0 ] && ! runuser -u "$service_user" -- test -x "$(dirname "$folder")"; then
    rmdir "$folder"
    place=$(mktemp -d /tmp/kalvero-postgresql.XXXXXX)
    ln -s "$place" "$folder"
  fi
  mkdir -p "$place/lib"
  for library in "$@"; do cp "$library" "$place/lib/"; done
  [ "$(id -u)" != 0 ] || chown -R "$service_user:" "$place"
  chmod 700 "$place"
  as_owner "$bin/initdb" --no-sync --auth=trust --username=kalvero --encoding=UTF8 --locale=C \
    -D "$place/data" >"$place/initdb.log"
  as_server "$bin/pg_ctl" start --wait --silent -D "$place/data" -l "$place/server.log" \
    -o "-c listen_addresses='' $listen -c unix_socket_directories='$place' -c fsync=off -c full_page_writes=off" \
    -o "-c synchronous_commit=off -c max_connections=400 -c dynamic_library_path='$place/lib'" ||
    { cat "$place/server.log" >&2; exit 1; }
}

restart() {
  local place
  place=$(readlink -f "$1")
  as_server "$bin/pg_ctl" restart --wait --silent -m fast -D "$place/data" -l "$place/server.log" ||
    { cat "$place/server.log" >&2; exit 1; }
}

stop() {
  local folder=$1 place found=0
  place=$(readlink -f "$folder" || echo "$folder")
  if [ -f "$place/data/postmaster.pid" ]; then
    as_owner "$bin/pg_ctl" stop --wait --silent -m immediate -D "$place/data" || true
  fi
  local report='ERROR: [A-Za-z]+Sanitizer|: runtime error: '
  if [ -f "$place/server.log" ] && grep -qE "$report" "$place/server.log"; then
    grep -E -A 60 "$report" "$place/server.log" >&2
    found=1
  fi
  rm -rf "$place" "$folder"
  return $found
}

case "${1:-}" in
  start) start "${@:2}" ;;
  restart) restart "$2" ;;
  stop) stop "$2" ;;
  *) echo "Usage: $0 start FOLDER [--tcp-port=PORT] [LIBRARY...] | restart FOLDER | stop FOLDER" >&2; exit 2 ;;
esac
