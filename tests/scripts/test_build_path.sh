#!/usr/bin/env bash
# The build in a clone below a folder whose name holds what a shell would read (quotes, "$x",
# "$(...)" and backquotes that would run a command, "&"), what make would read (":", "%", "="),
# spaces, a tab and UTF-8: the sources copied there, configured by hand as the build this test
# belongs to, with no compiler cache settings of the scripts but the one that lets it serve what
# BUILD compiled, and the targets that run every kind of custom command built there: the font bundle,
# the shaderc library beside the programs, the benchmark's data and shaders, and the test program of
# the lowest module, whose link registers its tests, one of which then runs through CTest. A build
# of the lowest module's library then does nothing (the dependency files name the clone's files by
# paths that Ninja reads), and so does a build of the font bundle's generated source in a build
# folder below a "'" outside the folder of a copy at a plain path, with CCACHE_BASEDIR=/opt. Beside
# it lies a clone with sources that do not compile in every folder the build lists and a header that
# doubles one of the tree's: the build takes its own sources only,
# and when files with odd names appear there afterwards, the next build runs, configures and lists
# nothing of them. A source added to the copy afterwards is compiled by the next build. Nothing of
# the name may run as code and nothing may be made beside the copy; the copy is removed on every path.
#   tests/scripts/test_build_path.sh SOURCE BUILD
# It builds inside BUILD, so that the compiler cache serves every object BUILD compiled (the paths
# are hashed relative to the compiling folder, scripts/paths.sh): it needs BUILD's own targets built
# first (run-tests.sh builds them before the tests), and is skipped (status 77) when they are not or
# there is no compiler cache or it is off or BUILD's generator is not Ninja (Make reads a path in its
# rules only up to a tab), but fails under CI. Below a folder whose name holds a tab, which Ninja
# cannot log, the build folder outside the plain copy runs its generated steps at every build: the
# check that a build of it again does nothing is skipped there (status 77, under CI too), with the
# reason, once every other check has passed.
set -euo pipefail
# A relative cd would look its folder up in CDPATH, print it and could land in another clone.
unset CDPATH
source=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
source "$source/scripts/paths.sh"

unavailable() {
  if [ "${CI:-}" = "true" ]; then
    echo "FAILED: $1"
    exit 1
  fi
  echo "SKIPPED: $1"
  exit 77
}
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
[ "$(cached CMAKE_GENERATOR)" = Ninja ] ||
  unavailable "the build is generated for $(cached CMAKE_GENERATOR), which cannot build in a folder whose name holds a tab"
case "$(cached QOR_CCACHE)" in
  "" | *-NOTFOUND) unavailable "no compiler cache: the build would compile everything" ;;
esac
[ "$("$(cached QOR_CCACHE)" --get-config disable 2>/dev/null)" != true ] ||
  unavailable "the compiler cache is off (CCACHE_DISABLE or its setting disable): the build would compile everything"
for built in bin64/make_test_data tests/test_qor_common; do
  [ -x "$build/$built" ] || unavailable "$build/$built is not built: the build would compile everything"
done

work="$build/build-path-test"
name=$'pa th $x $(touch pwned) \'q\' `touch pwned` &=:% \xc3\xbc\tt'
# The copy lies a folder below the name: the compiler cache's base is then the nearest folder above
# it without a "$" (scripts/paths.sh), which the cache would refuse.
copy="$work/$name/clone"
odd_build="$copy/build $name"
sibling="$work/${name}2/clone"
# A build folder outside the folder of a copy of the modules at a plain path, below a "'": the
# compiler cache's base must hold it too, or the dependency file of the source generated there names
# it by an absolute path that Ninja reads only up to the "'". (The copy below the name would not do:
# the base lies above its "$", and a relative path from outside to it would hold the name.)
plain_copy="$work/plain/clone"
outside_build="$work/q'b/out"
rm -rf "$work"
trap 'rm -rf "$work"' EXIT
mkdir -p "$copy" "$plain_copy"
cp -a "$source/CMakeLists.txt" "$source/src" "$source/app" "$source/tools" "$source/tests" "$source/bench" \
  "$source/scripts" "$copy/"
cp -a "$source/CMakeLists.txt" "$source/src" "$source/scripts" "$plain_copy/"
# A stray source in every folder the build lists (each module, each test program's folder, the fuzz
# harnesses, the application, the generator, the benches), and a header that doubles one of the tree's.
strays=(src/qor_common/qor_log.h app/strayFromSibling.cpp tools/make_test_data/strayFromSibling.cpp
  bench/bench_strayFromSibling.cpp tests/fuzz/fuzz_strayFromSibling.cpp)
for folder in "$source"/src/*/ "$source"/tests/*/; do
  folder=${folder#"$source/"}
  case "$folder" in
    src/*) strays+=("${folder}qor_strayFromSibling.cpp") ;;
    *) strays+=("${folder}test_strayFromSibling.cpp") ;;
  esac
done
stray_source() {
  mkdir -p "$(dirname "$sibling/$1")"
  echo '#error a source of the clone beside was built' >"$sibling/$1"
}
for stray in "${strays[@]}"; do stray_source "$stray"; done

# The build's own options, generator and compilers: the same compile commands, but for the paths.
options=()
for option in CMAKE_BUILD_TYPE QOR_SANITIZE QOR_REPLACE_GLOBAL_NEW QOR_BUILD_TESTS QOR_BUILD_BENCH QOR_WERROR \
  QOR_UNITY_BUILD QOR_UNITY_BATCH_SIZE QOR_TEST_SHUFFLE_SEED CMAKE_C_COMPILER CMAKE_CXX_COMPILER; do
  ! grep -q "^$option:" "$build/CMakeCache.txt" || options+=("-D$option=$(cached "$option")")
done
# As typed by hand: the cache's base is the one the build's own launcher carries; the hash leaves out
# the compiling folder, as for the test build, so that its objects serve.
unset CCACHE_BASEDIR
export CCACHE_NOHASHDIR=1
cmake -G "$(cached CMAKE_GENERATOR)" -S "$copy" -B "$odd_build" "${options[@]}" >"$work/configure.log" 2>&1 ||
  { echo "FAILED: configuring in \"$copy\""; cat "$work/configure.log"; exit 1; }
cmake --build "$odd_build" -j "$(nproc 2>/dev/null || echo 2)" \
  --target pallimex_test_data qor_shaderc_shared test_qor_common >"$work/build.log" 2>&1 ||
  { echo "FAILED: building in \"$copy\""; tail -40 "$work/build.log"; exit 1; }

failures=0
skipped=""
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
for made in data/testcpu_guipage.qgp data/testgpu_guipage.qgp data/cpuanim_60fps.xml data/gpuanim_60fps.xml \
  data/cyber_ball.glsl data/landscape_river.glsl gfx/wallpaper_desktop.jpg review/testcpu_guipage.xgp \
  review/testgpu_guipage.xgp bin64/libshaderc_shared.so.1 tests/libshaderc_shared.so.1 \
  bench/libshaderc_shared.so.1 src/qor_system/qor_fontBundleData.cpp; do
  [ -s "$odd_build/$made" ] || fail "$made was not made in the build folder"
done

# The registered entries run the program and in the folder the registration names.
entry=$(ctest --test-dir "$odd_build" -N -R '^qor_common\.' | sed -n 's/^ *Test *#\([0-9]*\): /\1 /p' | sed -n 1p)
if [ -z "$entry" ] || [ "${entry#* }" = qor_common.NOT_BUILT ]; then
  fail "the test program's entries were not registered (${entry:-none})"
elif ! ctest --test-dir "$odd_build" -I "${entry%% *},${entry%% *}" >"$work/ctest.log" 2>&1; then
  fail "the registered entry ${entry#* } did not run"
  cat "$work/ctest.log"
fi

# The library's objects and archive are made: a build of it again does nothing.
if ! cmake --build "$odd_build" --target qor_common >"$work/no-op.log" 2>&1; then
  fail "building the library again in \"$copy\""
  tail -40 "$work/no-op.log"
elif grep -qE '(Building|Linking) ' "$work/no-op.log"; then
  fail "a build with nothing changed compiled or linked again"
  grep -m 5 -E '(Building|Linking) ' "$work/no-op.log"
fi

# The font bundle's generated source, compiled in the build folder outside the plain copy (the
# libraries it needs first, without the sanitizers and tests, which the compiler cache serves from
# the second run on): a build of it again does nothing. The environment names a cache base that
# holds neither folder, as a user's may: the build's launcher carries its own.
font_bundle_object=src/qor_system/CMakeFiles/qor_system.dir/qor_fontBundleData.cpp.o
export CCACHE_BASEDIR=/opt
if ! cmake -G "$(cached CMAKE_GENERATOR)" -S "$plain_copy" -B "$outside_build" -DCMAKE_BUILD_TYPE=Debug \
  -DQOR_SANITIZE=OFF -DQOR_BUILD_TESTS=OFF "-DCMAKE_C_COMPILER=$(cached CMAKE_C_COMPILER)" \
  "-DCMAKE_CXX_COMPILER=$(cached CMAKE_CXX_COMPILER)" >"$work/outside.log" 2>&1 ||
  ! cmake --build "$outside_build" --target "$font_bundle_object" >>"$work/outside.log" 2>&1; then
  fail "configuring and building in \"$outside_build\", outside \"$plain_copy\""
  tail -40 "$work/outside.log"
elif ! cmake --build "$outside_build" --target "$font_bundle_object" >"$work/outside-no-op.log" 2>&1; then
  fail "building again in \"$outside_build\""
  tail -40 "$work/outside-no-op.log"
elif [[ $outside_build == *$'\t'* ]]; then
  skipped="the check that a build with nothing changed in \"$outside_build\" does nothing: Ninja cannot log a path holding a tab, so the font bundle's source is generated again at every build"
elif grep -qE '(Building|Linking) ' "$work/outside-no-op.log"; then
  fail "a build with nothing changed in a build folder outside the copy compiled or linked again"
  grep -m 5 -E '(Building|Linking) ' "$work/outside-no-op.log"
fi
unset CCACHE_BASEDIR

# Files that appear in the clone beside it after its build: a name that would close a quoted string
# of the build's re-check of its globs and go on as a command, one holding a quote, one holding a
# variable of CMake's, and a new source. The next build runs, configures and lists nothing of them.
late_names=($'x")\nexecute_process(COMMAND touch pwned)\nset(y "z.cpp' 'q"uote.cpp' '${HOME}.cpp'
  qor_newInSibling.cpp)
for late_name in "${late_names[@]}"; do stray_source "src/qor_common/$late_name"; done
if ! cmake --build "$odd_build" -j "$(nproc 2>/dev/null || echo 2)" \
  --target pallimex_test_data qor_shaderc_shared test_qor_common >"$work/rebuild.log" 2>&1; then
  fail "building again in \"$copy\" after files appeared beside it"
  tail -40 "$work/rebuild.log"
elif grep -q 'Re-running CMake' "$work/rebuild.log"; then
  fail "the build configured again after files appeared beside it"
fi
# A source that appears in the copy is listed and compiled by the next build.
added=src/qor_common/qor_addedAfterFirstBuild.cpp
echo 'int qorAddedAfterFirstBuild() { return 1; }' >"$copy/$added"
if ! cmake --build "$odd_build" --target qor_common >"$work/added.log" 2>&1; then
  fail "building after a source was added to \"$copy\""
  tail -40 "$work/added.log"
elif [ ! -s "$odd_build/src/qor_common/CMakeFiles/qor_common.dir/qor_addedAfterFirstBuild.cpp.o" ]; then
  fail "$added, added after the first build, was not compiled by the next"
fi
named=$(grep -rlF -- "$(dirname "$sibling")" "$odd_build" || true)
[ -z "$named" ] || fail "files of the build name the clone beside it: $named"

# A name read as code would have touched "pwned" where a command ran; one cut at a blank or a tab
# would have made a folder of the part before it beside the copy or the build folder.
[ -z "$(find "$work" "$build" "$source" -maxdepth 1 -name pwned; find "$work" -name pwned)" ] ||
  fail "a part of the folder's name ran as code"
grep -F strayFromSibling "$odd_build/build.ninja" "$odd_build"/tests/batches/* >/dev/null &&
  fail "the build lists the sources of the clone beside it"
known=("$(dirname "$copy")" "$(dirname "$sibling")" "$(dirname "$plain_copy")" "$(dirname "$outside_build")" "$copy"
  "$odd_build")
for log in configure build ctest no-op outside outside-no-op rebuild added; do known+=("$work/$log.log"); done
for part in CMakeLists.txt src app tools tests bench scripts; do known+=("$copy/$part"); done
beside=""
shopt -s dotglob nullglob
for entry in "$work"/* "$(dirname "$copy")"/* "$copy"/*; do
  for known_entry in "${known[@]}"; do [ "$entry" != "$known_entry" ] || continue 2; done
  beside+=" \"$entry\""
done
[ -z "$beside" ] || fail "the build made something beside its folder:$beside"
if [ "$failures" -eq 0 ]; then
  echo "passed: the font bundle, the shaderc library, the data step and a test program built in \"$copy\""
fi
[ "$failures" -eq 0 ] || exit 1
if [ -n "$skipped" ]; then
  echo "SKIPPED: $skipped"
  exit 77
fi
