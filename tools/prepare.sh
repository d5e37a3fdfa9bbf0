# Shared by ./run, ./test and .ci/run, which source it from the root of the checkout.
# Everything here writes to stderr, so that stdout belongs to the program.

# install_packages LIST...: installs whatever the lists name that is missing.
install_packages() {
  local wanted installed missing sudo=()
  wanted=$(cat "$@" | grep -v '^#' | sort -u)
  # shellcheck disable=SC2086
  installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' $wanted 2>/dev/null |
    sed -n 's/^installed //p' | sort -u) || true
  mapfile -t missing < <(comm -23 <(echo "$wanted") <(echo "$installed"))
  [ ${#missing[@]} -gt 0 ] || return 0

  if [ "$(id -u)" != 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Missing packages: ${missing[*]}"
      echo "Install them as root, then start again:"
      echo "  apt-get install --no-install-recommends ${missing[*]}"
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
} >&2 </dev/null

# build PRESET FOLDER TARGET: shows its progress on a terminal, and elsewhere only what goes wrong; nothing
# when there is nothing to build. A folder configured without PostgreSQL's server headers is configured again
# once they are there.
build() {
  local quiet=--quiet server_headers
  [ ! -t 2 ] || quiet=
  if [ ! -f "$2/build.ninja" ]; then
    echo "Building into $2/; the first build takes a few minutes."
    cmake --preset "$1" >/dev/null
  elif grep -q '^KALVERO_POSTGRESQL_SERVER_INCLUDE:PATH=.*NOTFOUND' "$2/CMakeCache.txt" &&
    server_headers=$(pg_config --includedir-server 2>/dev/null) && [ -f "$server_headers/postgres.h" ]; then
    cmake --preset "$1" >/dev/null
  fi
  (cd "$2" && ninja -j "$(nproc)" $quiet "$3" | sed -u '/^ninja: no work to do/d; /Re-checking globbed directories/d')
} >&2 </dev/null

# run_tests FOLDER [CTEST OPTIONS]
run_tests() {
  env -u DISPLAY -u WAYLAND_DISPLAY ctest --test-dir "$1" -j "$(nproc)" --output-on-failure --no-tests=error "${@:2}"
}
