#!/bin/sh
# The library's dynamic symbols are exactly the expected exports, and it needs no
# library of the suite: only the C and C++ runtimes, SDL2 and the sanitizers' own.
set -eu
lib=$1
expected=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
grep -v '^#' "$expected" | sort > "$tmp/expected"
nm -D --defined-only "$lib" | awk '{print $3}' | sort > "$tmp/actual"
if ! diff "$tmp/expected" "$tmp/actual"; then
  echo "exports differ (< expected only, > exported only)"
  exit 1
fi
readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' > "$tmp/needed"
if grep -v -E '^lib(c|m|dl|pthread|gcc_s|stdc\+\+|SDL2-2\.0|asan|ubsan)\.so(\.[0-9]+)*$' "$tmp/needed"; then
  echo "needs a library beyond the runtimes and SDL2"
  exit 1
fi
echo "$(wc -l < "$tmp/actual") exports; needs $(tr '\n' ' ' < "$tmp/needed")"
