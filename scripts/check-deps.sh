#!/usr/bin/env bash
# Checks that a build took from the system only what one use's install list provides:
#   scripts/check-deps.sh USE BUILD_DIR      (USE as for scripts/install-deps.sh: test, run, bench, fuzz)
# It collects the system files the build read or linked: the headers in the compiler's dependency
# records, the pkg-config files that configuring resolved (with what they require), the files CMake
# found by path, and the shared libraries the built programs link. Each file is mapped to its Debian
# package; a package that is neither in the use's list nor pulled in (Depends, Pre-Depends) by a
# package of the list fails the check, named with one file that came from it. A package that a
# machine happens to have installed would otherwise hide a missing install step.
set -euo pipefail
# A relative cd would look its folder up in CDPATH, print it and could land in another clone; a
# bash started from here would first run the file BASH_ENV names, whose output it would then print.
unset CDPATH BASH_ENV
top=$(cd "$(dirname "$0")/.." && pwd)
if [ "$#" -ne 2 ]; then
  echo "usage: $0 test|run|bench|fuzz BUILD_DIR (the use's package list, a configured and built tree)" >&2
  exit 2
fi
use=$1
build=$(cd "$2" && pwd)
python=/usr/bin/python3
[ -x "$python" ] || python=python3

source "$top/scripts/paths.sh"
scratch=$(new_scratch_folder)
trap 'rm -rf "$scratch"' EXIT
"$top/scripts/install-deps.sh" --list "$use" >"$scratch/packages"

# System files the build used, one absolute path per line.
{
  # Headers: Ninja keeps the compiler's dependency records in its log; Make builds keep them in
  # the .d files beside the objects.
  if [ -f "$build/build.ninja" ]; then
    ninja -C "$build" -t deps 2>/dev/null | sed -n 's/^    //p'
  else
    find "$build" \( -name '*.d' -o -name 'compiler_depend.make' \) -print0 |
      xargs -0 -r cat | tr ' \\' '\n\n' | sed 's/:$//'
  fi
  # pkg-config files of every module that configuring asked for, and of the modules they require.
  sed -n 's/^__pkg_config_arguments_[^=]*=//p' "$build/CMakeCache.txt" | tr ';' '\n' |
    grep -v -e '^REQUIRED$' -e '^QUIET$' -e '^IMPORTED_TARGET$' -e '^GLOBAL$' -e '^NO_CMAKE' -e '^$' |
    sed 's/[<>=].*//' | sort -u >"$scratch/modules"
  while read -r module; do
    pkg-config --path "$module" 2>/dev/null || true
    for required in $(pkg-config --print-requires --print-requires-private "$module" 2>/dev/null |
                      awk '{print $1}'); do
      pkg-config --path "$required" 2>/dev/null || true
    done
  done <"$scratch/modules"
  # Files and programs CMake found by path (archives, the compiler cache, the linker, ...).
  sed -n 's/^[^#/][^=]*:FILEPATH=\(\/.*\)$/\1/p' "$build/CMakeCache.txt"
  # Shared libraries of the built programs.
  find "$build" -type f -perm -u+x ! -name '*.so*' -print0 | while IFS= read -r -d '' program; do
    head -c 4 "$program" 2>/dev/null | grep -q 'ELF' || continue
    ldd "$program" 2>/dev/null | sed -n 's/.*=> \(\/[^ ]*\) .*/\1/p'
  done
  # (The tree's own folders below are plain text: their names may hold what a pattern reads.)
} | grep '^/' | grep -v -F -e "$top/" -e "$build/" | grep -v '^/tmp/' | sort -u >"$scratch/files"

"$python" - "$scratch/packages" "$scratch/files" "$use" <<'PYTHON'
import os, subprocess, sys

packages_file, files_file, use = sys.argv[1:4]
listed = [line.strip() for line in open(packages_file) if line.strip()]
files = [line.strip() for line in open(files_file) if line.strip() and os.path.exists(line.strip())]

def strip_arch(name):
    return name.split(":")[0]

# Installed packages with what they depend on and what they provide.
status = subprocess.run(
    ["dpkg-query", "-W", "-f", "${Package}\t${Status}\t${Depends}, ${Pre-Depends}\t${Provides}\n"],
    capture_output=True, text=True, check=True).stdout
depends, providers = {}, {}
for line in status.splitlines():
    name, state, dependencies, provides = (line.split("\t") + ["", "", ""])[:4]
    if not state.endswith("installed") or "not-installed" in state or "config-files" in state:
        continue
    depends[name] = [[strip_arch(choice.split()[0]) for choice in group.split("|") if choice.split()]
                     for group in dependencies.split(",") if group.strip()]
    for provided in provides.split(","):
        if provided.split():
            providers.setdefault(strip_arch(provided.split()[0]), []).append(name)

def installed_for(name):
    return [name] if name in depends else providers.get(name, [])

# Everything the listed packages pull in; of alternatives, every installed one counts.
allowed, pending = set(), list(listed)
while pending:
    for name in installed_for(pending.pop()):
        if name in allowed:
            continue
        allowed.add(name)
        for group in depends[name]:
            for choice in group:
                pending.extend(installed_for(choice))

# Which package owns each file; merged /usr means dpkg may know a file under /lib or /usr/lib.
def candidates(path):
    real = os.path.realpath(path)
    forms = [path, real]
    for form in (path, real):
        if form.startswith("/usr/"):
            forms.append(form[4:])
        else:
            forms.append("/usr" + form)
    return list(dict.fromkeys(forms))

owner = {}
queries = sorted({form for path in files for form in candidates(path)})
for start in range(0, len(queries), 500):
    result = subprocess.run(["dpkg", "-S"] + queries[start:start + 500], capture_output=True, text=True)
    for line in result.stdout.splitlines():
        if line.startswith("diversion ") or ": " not in line:
            continue
        names, path = line.split(": ", 1)
        owner.setdefault(path, [strip_arch(name.strip()) for name in names.split(",")])

missing, unowned = {}, []
for path in files:
    owners = next((owner[form] for form in candidates(path) if form in owner), None)
    if owners is None:
        unowned.append(path)
        continue
    if not any(name in allowed for name in owners):
        missing.setdefault(owners[0], path)

print("check-deps: %d system files from %d packages checked against the '%s' list"
      % (len(files), len({n for ns in owner.values() for n in ns}), use))
for path in unowned:
    # Files no package owns (generated caches, local installs) cannot come from the list either.
    if not path.startswith(("/etc/", "/var/")):
        print("check-deps: note: %s belongs to no package" % path)
if missing:
    for name, path in sorted(missing.items()):
        print("check-deps: FAILED: package %s (for %s) is not in the '%s' list of "
              "scripts/install-deps.sh nor pulled in by one of its packages" % (name, path, use))
    sys.exit(1)
print("check-deps: every package is in the '%s' list or pulled in by it" % use)
PYTHON
