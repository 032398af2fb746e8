#!/bin/sh
# Compiler launcher of the targets with a precompiled header: every compile goes through ccache
# (the first argument) but the one that creates the precompiled header itself. A header that
# ccache handed back from its cache was refused by the compiler for the units that include it
# ("not used because `__UINTPTR_TYPE' not defined"), failing the build; compiled afresh it is
# sound, and the units built on it are still cached.
launcher="$1"
shift
for arg in "$@"; do
  if [ "$arg" = "c++-header" ]; then
    exec "$@"
  fi
done
exec "$launcher" "$@"
