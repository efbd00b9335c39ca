#!/bin/sh
# Compiles through the compiler cache: `CompileWithCache.sh <ccache> <compiler> <arguments>`.
#
# A precompiled header holds the absolute paths of the clone it was made in, so the cache,
# which hashes the header into every compile that uses it, would miss in a second clone of the
# same commit. After making one, this writes beside it a checksum of what it was made from
# (`<header>.sum`): the arguments and the content of every file the compiler read, named
# relative to the clone. The cache hashes that file instead of the header (CCACHE_PCH_EXTSUM,
# set by the top CMakeLists.txt).
set -e
"$@"

output=
depfile=
previous=
for argument in "$@"; do
  case "$previous" in
    -o) output=$argument ;;
    -MF) depfile=$argument ;;
  esac
  previous=$argument
done
case "$output" in
  *.pch | *.gch) ;;
  *) exit 0 ;;
esac
# Without the list of files read, the cache hashes the header itself.
if [ -z "$depfile" ] || [ ! -f "$depfile" ]; then
  rm -f "$output.sum"
  exit 0
fi

clone=${CCACHE_BASEDIR:-/nonexistent}
{
  printf '%s\n' "$@"
  # The dependency file names the files read after "<target>:", wrapped with backslashes.
  sed -e 's/^[^:]*://' -e 's/\\$//' "$depfile" | tr ' ' '\n' | grep -v '^$' | sort -u |
    while read -r file; do
      printf '%s %s\n' "$(cksum < "$file")" "$file"
    done
} | LC_ALL=C sed "s|$clone|.|g" | cksum > "$output.sum.tmp"
mv "$output.sum.tmp" "$output.sum"
