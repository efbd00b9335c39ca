#!/bin/sh
# Compiles through the compiler cache: `CompileWithCache.sh <ccache> <compiler> <arguments>`.
#
# A precompiled header holds the absolute paths of the clone it was made in, so the cache,
# which hashes the header into every compile that uses it, would miss in a second clone of the
# same commit. After making one, this writes beside it a checksum of its content with the
# clone's folder left out (`<header>.sum`); the cache hashes that file instead of the header
# (CCACHE_PCH_EXTSUM, set by the top CMakeLists.txt), so any change of the header's content
# still changes the checksum.
set -e
"$@"

output=
previous=
for argument in "$@"; do
  [ "$previous" = "-o" ] && output=$argument
  previous=$argument
done
case "$output" in
  *.pch | *.gch)
    LC_ALL=C sed "s|${CCACHE_BASEDIR:-/nonexistent}|.|g" "$output" | cksum > "$output.sum.tmp"
    mv "$output.sum.tmp" "$output.sum"
    ;;
esac
