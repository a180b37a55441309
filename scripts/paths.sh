# Sourced by the scripts that build in the clone or make scratch folders, and by the top
# CMakeLists.txt for the clone-path check of a configure typed by hand:
#   refuse_unbuildable_clone TOP [GENERATOR]
#                                         ends the script (exit 1) with an ERROR when the clone's
#                                         path TOP holds a text CMake or Ninja cannot build in, or
#                                         one that CMake's GENERATOR cannot build in
#   compiler_cache_base TOP               prints the compiler cache's base folder for the clone TOP
#   share_compiler_cache TOP              exports the compiler cache's settings for a build of the
#                                         clone TOP, where they are not set already
#   forget_other_folders_configure BUILD TOP
#                                         removes the cache of BUILD when it was made for another
#                                         build or source folder (a moved or copied clone)
#   new_scratch_folder                    prints a new folder in TMPDIR, or ends with an ERROR
#                                         naming TMPDIR (status 1)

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
# What the ERROR calls the text in "held".
held_name() {
  case "$held" in
    $'\n') echo "a line break" ;;
    $'\r') echo "a carriage return" ;;
    $'\t') echo "a tab" ;;
    ?) echo "the character '$held'" ;;
    *) echo "the text '$held'" ;;
  esac
}
refuse_unbuildable_clone() {
  local held
  if holds_one_of "$1" "${unbuildable_texts[@]}" ||
    { [[ $1 =~ $make_variable_reference ]] && held=${BASH_REMATCH[0]}; }; then
    echo "ERROR: The clone's path \"$1\" holds $(held_name), which CMake or Ninja cannot build in:" \
      "move the clone to a folder whose path holds none of \" # ; < > | [ ] \\ ? * \${ \$(NAME) and no line break" >&2
    exit 1
  fi
  case "${2:-}" in
    *Makefiles)
      if holds_one_of "$1" "${make_unbuildable_texts[@]}"; then
        echo "ERROR: The clone's path \"$1\" holds $(held_name), which the \"$2\" generator cannot build in:" \
          "generate the build for Ninja (cmake -G Ninja), or move the clone to a folder whose path holds no : and no tab" >&2
        exit 1
      fi
      ;;
  esac
  return 0
}

# The compiler cache hashes the paths below its base folder relative to the compiling folder, so
# that every clone of the tree on this machine hits what another compiled, and writes them so into
# the dependency files, where Ninja would read an absolute path only up to a "'", a backquote, "&",
# "^" or a tab; the top CMakeLists.txt gives the base to the cache's launcher. The base is the
# clone's parent folder, or the nearest folder above it whose path holds no "$": the cache reads a
# "$" in its settings as the start of a variable's name.
compiler_cache_base() {
  local base
  base=$(dirname "$1")
  while [ "${base#*\$}" != "$base" ]; do base=$(dirname "${base%%\$*}"); done
  echo "$base"
}
# Every clone of the tree on this machine shares one cache, which hashes the paths relative to the
# compiling folder (no hash of the folder itself) and keeps up to 5 GB.
share_compiler_cache() {
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(compiler_cache_base "$1")}
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
}

# cmake refuses a cache made for another folder ("The current CMakeCache.txt directory … is
# different"), and the build system would configure again at that folder, outside this clone. The
# cache and CMake's own files go (a configure makes them anew); what the build made stays, and is
# made again where its commands changed.
forget_other_folders_configure() {
  local build=$1 top=$2 cache_folder source_folder
  [ -f "$build/CMakeCache.txt" ] || return 0
  cache_folder=$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "$build/CMakeCache.txt")
  source_folder=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
  # A configure cut short may not have written them yet.
  [ -n "$cache_folder" ] && [ -n "$source_folder" ] || return 0
  if [ ! "$cache_folder" -ef "$build" ] || [ ! "$source_folder" -ef "$top" ]; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
  fi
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
