#!/usr/bin/env bash
# The compiler cache's base folder that the scripts export (share_compiler_cache of scripts/paths.sh,
# whose base the top CMakeLists.txt also gives the cache's launcher) for a clone and a build folder:
# one that holds both, above any "$" in its path, the environment's own where it holds both. No
# build: the paths need not exist.
set -euo pipefail
# A relative cd would look its folder up in CDPATH, print it and could land in another clone.
unset CDPATH
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/paths.sh"

failures=0
# CLONE|BUILD|ENVIRONMENT|EXPECTED: the base exported for a build of CLONE in BUILD with CCACHE_BASEDIR
# set to ENVIRONMENT ("unset": not set at all).
cases=(
  '/w/p/clone|/w/p/clone/build|unset|/w/p'
  '/w/a$x/clone|/w/a$x/clone/build|unset|/w'
  '/w/a/b$x$(y)/c/clone|/w/a/b$x$(y)/c/clone/build|unset|/w/a'
  '/w/p/clone|/w/p/clone/out/b$x|unset|/w/p'
  "/w/p/clone|/w/q'b/out|unset|/w"
  "/w/p/clone|/w/pclone/out|unset|/w"
  '/w/p/clone|/elsewhere/out|unset|/'
  '/clone|/clone/build|unset|/'
  '/w/p/clone|/w/p/clone/build||/w/p'
  '/w/p/clone|/w/p/clone/build|/opt|/w/p'
  '/w/p/clone|/w/p/clone/build|/w/p/cl|/w/p'
  '/w/p/clone|/w/q/out|/w/p|/w'
  '/w/p/clone|/w/p/clone/build|/w/p/clone/build|/w/p'
  '/w/p/clone|/w/p/clone/build|relative|/w/p'
  '/w/$y/clone|/w/$y/clone/build|/w/$y|/w'
  '/w/p/clone|/w/p/clone/build|/w|/w'
  '/w/p/clone|/w/q/out|/w/|/w/'
  '/w/p/clone|/w/p/clone/build|/|/'
)
for row in "${cases[@]}"; do
  IFS='|' read -r clone build environment expected <<<"$row"
  exported=$(
    if [ "$environment" = unset ]; then unset CCACHE_BASEDIR; else export CCACHE_BASEDIR=$environment; fi
    share_compiler_cache "$clone" "$build"
    env | sed -n 's/^CCACHE_BASEDIR=//p'
  )
  label="a build of \"$clone\" in \"$build\" with CCACHE_BASEDIR $([ "$environment" = unset ] && echo unset || echo "\"$environment\"")"
  if [ "$exported" != "$expected" ]; then
    echo "FAILED: $label: exported \"$exported\", expected \"$expected\""
    failures=$((failures + 1))
  else
    echo "passed: $label exports \"$expected\""
  fi
done
[ "$failures" -eq 0 ]
