#!/usr/bin/env bash
# Fails when an #include points against the layers of docs/architecture.md. CMake keeps the libraries
# apart; all headers share one include root, so it cannot do the same for them.
cd "$(dirname "$0")/.." || exit 1
status=0

# forbid REASON FOLDERS INCLUDED [ALLOWED]: the last two are regular expressions; ALLOWED is matched
# against "file:line:#include ...".
forbid() {
  # shellcheck disable=SC2086
  if grep -rsnE --include='*.h' --include='*.cpp' "^#include [\"<]($3)" $2 | grep -vE "${4:-^$}"; then
    echo "^ $1"
    status=1
  fi
}

forbid "The platform knows nothing above it." platform 'app/|module/|database/'
forbid "The program includes nothing of its tests and benchmarks." "app database module platform" 'tests/|bench/'
forbid "The platform's base stands alone." platform/base 'platform/' '"platform/base/'
forbid "The object layer needs only the base." platform/com 'platform/' '"platform/(base|com)/'
forbid "Nothing in the platform builds on the framework library." platform 'platform/tessaran/' \
  '^platform/tessaran/'
forbid "The module does not include the host." module 'app/|database/'
forbid "The module's interface shows nothing of its inside." module/api 'module/' '"module/api/'
forbid "The host sees only the module's interface; its components also the two bases." "app database" 'module/' \
  '"module/api/|^app/components/.*"module/(host|moduleui/dialogs)/'
forbid "The two bases need nothing else of the module." \
  "module/host module/moduleui/dialogs module/moduleui/grids" \
  'module/(accounts|chartdata|chartui|registries|scripting|openingbalance|startwizard|userobjects)/' \
  '^module/host/entry/object_map\.cpp:'
forbid "Qt stays in the window layers." "app database module platform" 'Q[A-Zt]|platform/ui/qt/' \
  '^(platform/ui|platform/tessaran/windows|app/window)/'
forbid "Only the engine includes SQLite." "app database module platform" 'sqlite3' '^platform/sqlite/'
forbid "Only the server engine and the benchmark's floors include libpq and the server's headers." \
  "app bench database module platform tests" 'libpq|postgres(_ext)?\.h|fmgr\.h|catalog/|utils/' \
  '^platform/postgresql/|^bench/raw_server\.h:[0-9]+:#include <libpq-fe\.h>'
forbid "The writer of plans as SQL knows no engine: each engine gives it the differences of its dialect." \
  platform/sqlwriter 'platform/' '"platform/(base|com|tsql|sqlwriter)/'
forbid "Nothing above the engine interface assumes the engine." "module platform" 'platform/sqlite/' \
  '^platform/sqlite/'
# The window folders whose dialogs.h is the one way for data to reach their windows.
dialogs='"module/(chartui|registries/windows|openingbalance)/dialogs\.h"'
forbid "Data code reaches a dialog only through its folder's dialogs.h." \
  "module/chartdata module/accounts module/registries" \
  'module/(chartui|moduleui|registries/windows)/|platform/tessaran/windows/' \
  "$dialogs|^module/registries/windows/"

# The module's folders from the bottom up, as docs/architecture.md orders them. A folder includes its own layer
# and those below it. Data reaches a window above it only through that folder's dialogs.h, and the object map
# lists every class.
module_layers=(
  "resources"
  "host"
  "chartdata"
  "accounts"
  "registries/objects registries/numbering userobjects/fields userobjects/positions"
  "moduleui"
  "scripting"
  "chartui registries/windows userobjects/windows openingbalance startwizard"
)
for ((i = 0; i < ${#module_layers[@]} - 1; i++)); do
  above=$(printf '%s|' "${module_layers[@]:i+1}" | tr ' ' '|')
  forbid "The module's layers point down: ${module_layers[i]} sees nothing above it." \
    "$(printf 'module/%s ' ${module_layers[i]})" "module/(${above%|})/" \
    "$dialogs|^module/host/entry/object_map\.cpp:"
done

# Inside the top layer, the opening balance and the first start keep their data below their windows too.
forbid "The opening balance's data reaches its windows only through its dialogs.h." \
  "module/openingbalance/object module/openingbalance/transfer module/openingbalance/scripting
   module/openingbalance/dialogs.h module/openingbalance/dialogs.cpp" \
  'module/(openingbalance/windows|startwizard|chartui|registries/windows|userobjects/windows)/|platform/tessaran/windows/' \
  "$dialogs"
forbid "The first start's data sees none of its windows." \
  "module/startwizard/apply/permissions.h module/startwizard/apply/permissions.cpp module/startwizard/run_report.h
   module/startwizard/run_report.cpp module/startwizard/pages/wizard_model.h" \
  'module/(startwizard|openingbalance|chartui|registries/windows|userobjects/windows)/|platform/tessaran/windows/' \
  '"module/startwizard/(apply/permissions|run_report|pages/wizard_model)\.h"'
exit $status
