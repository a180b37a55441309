# Sourced by the scripts that build in the clone or make scratch folders, and by the top
# CMakeLists.txt for the path checks and the compiler cache's base of a configure typed by hand:
#   refuse_unbuildable_clone TOP [GENERATOR [SOURCE BUILD]]
#                                         ends the script (exit 1) with an ERROR when the clone's
#                                         path TOP holds a text CMake or Ninja cannot build in, or
#                                         one that CMake's GENERATOR cannot build in; SOURCE and
#                                         BUILD, the folders of a configure typed by hand, are
#                                         named in the remedy of the latter
#   refuse_unbuildable_build_folder BUILD [GENERATOR [SOURCE BUILD]]
#                                         the same for the path of the build folder BUILD
#   compiler_cache_base TOP BUILD         prints the compiler cache's base folder for a build of the
#                                         clone TOP in the folder BUILD
#   share_compiler_cache TOP BUILD        exports the compiler cache's settings for that build
#   set_build_generator                   sets "generator" to the generator of the scripts' builds:
#                                         Ninja where the machine has it, else CMake's default
#   set_test_build_options                sets "test_build_options" to the options of the test
#                                         build (make test) that decide how its libraries compile
#   forget_other_folders_configure BUILD TOP [GENERATOR]
#                                         removes the cache of BUILD when it was made for another
#                                         build or source folder (a moved or copied clone), or for
#                                         another generator than GENERATOR
#   usable_cores                          prints the cores this shell may run on, one a line, in
#                                         increasing order (its affinity: taskset or a container's
#                                         CPU set narrows it; every core nproc counts without taskset)
#   new_scratch_folder                    prints a new folder in TMPDIR, or ends with an ERROR
#                                         naming TMPDIR (status 1)
# The scripts that source it take CDPATH out of their environment first: a relative "cd" would look
# its folder up there, print it, and could land in a folder of the same name elsewhere.

# CMake reads ";" as a list separator, an unpaired "[" or "]" as the bracket of a list item and "["
# and "]" in a glob as a set of characters, "\" as a folder separator and "${" (also "$ENV{" and
# "$CACHE{") as a variable in the scripts it writes for itself; it refuses "#", "<" and ">" in the
# name of a generated file and breaks its own generated scripts on a '"'; Ninja cannot read "|" or a
# line break in its build file. A glob, a shell and make read "?" and "*" as a pattern that matches
# the folders beside the clone: CMake leaves a "?" unquoted in the commands it writes, make expands
# a "*" in a rule's prerequisites, and neither can be quoted everywhere. CMake also leaves "$(NAME)"
# (NAME of letters and "_", or none) as it stands in the commands it writes, for make to expand as
# its variable and for Ninja to refuse.
unbuildable_texts=('"' '#' ';' '<' '>' '|' '[' ']' '?' '*' '\' $'\n' $'\r' '${' '$ENV{' '$CACHE{')
make_variable_reference='[$][(][A-Za-z_]*[)]'
# make reads a ":" in a rule's target as the start of its prerequisites and a path in a rule only up
# to a tab, so that a build of CMake's Makefile generators ends at once or takes a neighbour's file.
make_unbuildable_texts=(':' $'\t')

# holds_one_of PATH TEXT...: true when PATH holds one of the TEXTs, the first of them in "held".
holds_one_of() {
  local path=$1 text
  shift
  for text in "$@"; do
    [ "${path#*"$text"}" = "$path" ] && continue
    held=$text
    return 0
  done
  return 1
}
# The name of a TEXT that cannot be shown as it is written ("line break"); nothing for the others.
unwritten_text_name() {
  case "$1" in
    $'\n') echo "line break" ;;
    $'\r') echo "carriage return" ;;
    $'\t') echo "tab" ;;
  esac
}
# What the ERROR calls the text in "held".
held_name() {
  local name
  name=$(unwritten_text_name "$held")
  if [ -n "$name" ]; then
    echo "a $name"
    return 0
  fi
  case "$held" in
    ?) echo "the character '$held'" ;;
    *) echo "the text '$held'" ;;
  esac
}
# listed_texts TEXT...: the TEXTs as a remedy lists them, those that can be shown as they are written
# and then the others by name: '" # $(NAME) and no line break'.
listed_texts() {
  local text name shown="" unwritten=""
  for text in "$@"; do
    name=$(unwritten_text_name "$text")
    if [ -n "$name" ]; then
      unwritten+=" and no $name"
    else
      shown+="${shown:+ }$text"
    fi
  done
  echo "$shown$unwritten"
}
# refuse_unbuildable_path WHOSE MOVE PATH [GENERATOR [SOURCE BUILD]]: the check of a path, WHOSE
# naming it in the ERROR ("The clone's path") and MOVE its remedy ("move the clone to a folder"),
# with every text refused listed from the lists above.
refuse_unbuildable_path() {
  local whose=$1 move=$2 path=$3 generator=${4:-} source=${5:-} build=${6:-} held remedy
  if holds_one_of "$path" "${unbuildable_texts[@]}" ||
    { [[ $path =~ $make_variable_reference ]] && held=${BASH_REMATCH[0]}; }; then
    echo "ERROR: $whose \"$path\" holds $(held_name), which CMake or Ninja cannot build in:" \
      "$move whose path holds none of $(listed_texts "${unbuildable_texts[@]}" '$(NAME)')" >&2
    exit 1
  fi
  case "$generator" in
    *Makefiles)
      if holds_one_of "$path" "${make_unbuildable_texts[@]}"; then
        # The remedy is a whole command, last on the line, its folders quoted for a shell (a tab as
        # $'\t', which a terminal's copy would turn into blanks) and named in full, so that it works
        # typed in any folder. A configure typed in the clone's top folder is sent to a folder of its
        # own: Ninja's build there would litter the clone. The scripts build with Ninja wherever it
        # is installed.
        if [ -n "$source" ]; then
          [ "$build" != "$source" ] || build=$source/build
          printf -v remedy 'generate the build for Ninja: cmake -G Ninja -S %q -B %q' "$source" "$build"
        else
          # (Every script sources this file by its full path.)
          printf -v remedy 'install Ninja, which the scripts then build with: %q run' \
            "${BASH_SOURCE[0]%/*}/install-deps.sh"
        fi
        echo "ERROR: $whose \"$path\" holds $(held_name), which the \"$generator\" generator cannot build in:" \
          "$move whose path holds no $(listed_texts "${make_unbuildable_texts[@]}"), or $remedy" >&2
        exit 1
      fi
      ;;
  esac
  return 0
}
refuse_unbuildable_clone() { refuse_unbuildable_path "The clone's path" "move the clone to a folder" "$@"; }
# A build folder's path is written into the same commands and rules as the clone's: a "?" there
# matched a folder beside it, whose programs the build then ran and where it wrote its objects.
refuse_unbuildable_build_folder() { refuse_unbuildable_path "The build folder's path" "build in a folder" "$@"; }

# folder_holds FOLDER PATH: true when PATH, as written, is FOLDER or lies below it; an empty FOLDER
# holds nothing.
folder_holds() {
  local folder=${1%/}
  [ -n "$1" ] && { [ "$2" = "$folder" ] || [ "${2#"$folder"/}" != "$2" ]; }
}
# The compiler cache hashes the paths below its base folder relative to the compiling folder, so
# that every clone of the tree on this machine hits what another compiled, and writes them so into
# the dependency files, where Ninja would read an absolute path only up to a "'", a backquote, "&",
# "^", a tab or another control character; the top CMakeLists.txt gives the base to the cache's
# launcher. The base must hold both the clone and the build folder (a generated source lies in the
# latter): it is the base the environment names where that holds both (a user may share the cache
# wider), else the clone's parent folder or the nearest folder above it that holds the build folder,
# and above any "$" in its path: the cache reads a "$" in its settings as the start of a variable's
# name.
compiler_cache_base() {
  local top=$1 build=$2 base=${CCACHE_BASEDIR:-}
  if [ "${base#*\$}" = "$base" ] && folder_holds "$base" "$top" && folder_holds "$base" "$build"; then
    echo "$base"
    return 0
  fi
  base=$(dirname "$top")
  until [ "$base" = / ] || folder_holds "$base" "$build"; do base=$(dirname "$base"); done
  # (The folder whose name holds the first "$", also at its start: its text up to the "$" and one more
  # character, so that dirname does not take "/w/" for "/w".)
  while [ "${base#*\$}" != "$base" ]; do base=$(dirname "${base%%\$*}_"); done
  echo "$base"
}
# Every clone of the tree on this machine shares one cache, which hashes the paths relative to the
# compiling folder (no hash of the folder itself) and keeps up to 5 GB.
share_compiler_cache() {
  local base
  base=$(compiler_cache_base "$1" "$2")
  export CCACHE_BASEDIR=$base
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
}

# A variable, not a printed name, as forget_other_folders_configure reads its cache: neither runs a
# command substitution, which the wrapper of make run expands none of once its signal traps are on
# (scripts/run-benchmark.sh says why).
set_build_generator() {
  generator=Ninja
  command -v ninja >/dev/null || generator="Unix Makefiles"
}

# The sanitizer tree of make test. The bench check's tree (scripts/build-benches.sh) takes the same,
# so that the compiler cache serves it every library that build compiled.
set_test_build_options() {
  test_build_options=(-DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON -DQOR_WERROR=ON)
}

# cmake refuses a cache made for another folder ("The current CMakeCache.txt directory … is
# different") or generator ("Does not match the generator used previously"), and the build system
# would configure again at that folder, outside this clone. The cache and CMake's own files go (a
# configure makes them anew); what the build made stays, and is made again where its commands changed.
forget_other_folders_configure() {
  local build=$1 top=$2 generator=${3:-} line cache_folder="" source_folder="" cache_generator=""
  [ -f "$build/CMakeCache.txt" ] || return 0
  # (A last line may have no line break: a configure cut short.)
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
      CMAKE_CACHEFILE_DIR:INTERNAL=*) cache_folder=${line#*=} ;;
      CMAKE_HOME_DIRECTORY:INTERNAL=*) source_folder=${line#*=} ;;
      CMAKE_GENERATOR:INTERNAL=*) cache_generator=${line#*=} ;;
    esac
  done <"$build/CMakeCache.txt"
  if [ -n "$generator" ] && [ -n "$cache_generator" ] && [ "$cache_generator" != "$generator" ]; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
    return 0
  fi
  # A configure cut short may not have written them yet.
  [ -n "$cache_folder" ] && [ -n "$source_folder" ] || return 0
  if [ ! "$cache_folder" -ef "$build" ] || [ ! "$source_folder" -ef "$top" ]; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
  fi
}

# The cores are numbered as the machine numbers them, not from 0 up to nproc: a command started under
# "taskset -c 13,14" may use cores 13 and 14 only.
usable_cores() {
  local affinity range core
  local -a ranges
  if affinity=$(taskset -pc "$$" 2>/dev/null); then
    IFS=, read -ra ranges <<<"${affinity##*: }"
  else
    ranges=("0-$(($(nproc 2>/dev/null || echo 1) - 1))")
  fi
  for range in "${ranges[@]}"; do
    for ((core = ${range%-*}; core <= ${range#*-}; core++)); do echo "$core"; done
  done
}

# mktemp's own message names neither TMPDIR nor what to change.
new_scratch_folder() {
  local folder
  if folder=$(mktemp -d 2>&1); then
    echo "$folder"
    return 0
  fi
  echo "ERROR: No scratch folder can be made in TMPDIR (${TMPDIR:-not set: /tmp}): ${folder##*: }" >&2
  return 1
}
