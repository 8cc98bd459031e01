# Sourced by scripts/test and scripts/play: where the tree is, the build tool and how many jobs it gets.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
generator=()
if command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
# Others share the machine: never more than 8 jobs.
jobs=$(nproc 2>/dev/null || echo 2)
if ((jobs > 8)); then
  jobs=8
fi

# configure DIR CMAKE-ARGS... (DIR relative to the tree)
configure() {
  local dir=$1
  shift
  cmake -S "$root" -B "$root/$dir" "${generator[@]}" "$@"
}

# build DIR [BUILD-ARGS...]
build() {
  local dir=$1
  shift
  cmake --build "$root/$dir" -j "$jobs" "$@"
}
