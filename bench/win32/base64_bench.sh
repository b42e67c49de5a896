#!/usr/bin/env bash
# Runs base64_bench.vbs under the project's Wine with the x86_64 (or, where
# the machine runs 32-bit programs, the i686) build's control: sheets of
# 10,000 and 100,000 rows of 10 columns, read from CSV files made here.
#   bench/win32/base64_bench.sh [build tree]   (default: the Windows tree Wine runs)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
tree=$(cd "${1:-$(kivo_windows_tree)}" && pwd)
dll=$(find "$tree" -name KivoSheet.dll | head -n 1)
[ -n "$dll" ] || { echo "no KivoSheet.dll under $tree" >&2; exit 1; }
kivo_start_display
kivo_start_wine
dir=$(mktemp -d /tmp/kivo_base64_bench.XXXXXX)
finish() {
  kivo_wine regsvr32 /s /u "Z:$dll" >/dev/null 2>&1 || true
  kivo_stop_all
  rm -rf "$dir"
}
trap finish EXIT
for rows in 10000 100000; do
  # Field (r, c): a number, a Chinese text, a decimal, a word, by (r + c) % 4.
  awk -v rows=$rows 'BEGIN { for (r = 0; r < rows; r++) { line = "";
      for (c = 0; c < 10; c++) { k = (r + c) % 4;
        f = k == 0 ? r * 10 + c : k == 1 ? "\xd6\xd0\xce\xc4" r : k == 2 ? sprintf("%.2f", r + c / 100) : "word";
        line = line (c ? "," : "") f }
      print line "\r" } }' > "$dir/rows$rows.csv"
done
kivo_wine regsvr32 /s "Z:$dll"
# One script host per sheet: each measures in a fresh process.
script="Z:$(cd "$(dirname "$0")" && pwd)/base64_bench.vbs"
for rows in 10000 100000; do
  kivo_wine cscript //nologo "$script" "Z:$dir" rows$rows.csv
done
# The same through an automation client of its own, beside the file's bytes
# encoded into a string: the least a string form can add to the file form.
client=$(find "$tree" -name base64_dispatch_bench.exe | head -n 1)
if [ -n "$client" ]; then
  for rows in 10000 100000; do
    kivo_wine "Z:$client" "Z:$dir" rows$rows.csv
  done
else
  echo "no base64_dispatch_bench.exe under $tree (build the bench targets)"
fi
