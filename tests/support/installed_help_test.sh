#!/bin/sh
# Installs the build into an empty prefix, then asks where each installed
# desktop program finds its help file: in the prefix's share/zandrel, wherever
# the prefix lies.
# Usage: installed_help_test.sh CMAKE BUILD_DIR FIND_HELP_FILE PREFIX
set -eu
cmake=$1 build=$2 find_help_file=$3 prefix=$4
rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
prefix=$(cd "$prefix" && pwd)
for program in zandrel zandrel16; do
  test -x "$prefix/bin/$program"
  found=$("$find_help_file" "$prefix/bin/$program")
  if [ "$found" != "$prefix/bin/../share/zandrel/ZANDREL.HLP" ]; then
    echo "$program: help file looked up as '$found'" >&2
    exit 1
  fi
done
