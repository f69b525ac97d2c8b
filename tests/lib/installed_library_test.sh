#!/usr/bin/env bash
# A game's view of the installed library: installs it into a temporary
# prefix, builds the C99 program render_pairs.c against it with
# -std=c99 -Wall -Werror, once through pkg-config and once through
# find_package (shared and static), and checks that each renders what
# vortsg-render renders (library_matches_render.sh).
#   installed_library_test.sh BUILD_DIR VORTSG_RENDER WRITE_RECORDS EXAMPLES COUNT
set -euo pipefail
build=$1 render=$2 write_records=$3 examples=$4 count=$5
here=$(cd "$(dirname "$0")" && pwd)

skip() { echo "SKIPPED: $*"; exit 77; }
for tool in pkg-config cc cmake; do
  command -v "$tool" > /dev/null || skip "$tool is not installed"
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$build" --component library --prefix "$prefix" > /dev/null
find "$prefix" ! -type d -printf '%P\n' | sort

echo "== pkg-config"
pc_dir=$(dirname "$(find "$prefix" -name vortsg.pc)")
flags=$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs vortsg)
echo "cc -std=c99 -Wall -Werror render_pairs.c $flags"
# shellcheck disable=SC2086
cc -std=c99 -Wall -Wextra -Werror -pedantic "$here/render_pairs.c" $flags \
  -Wl,-rpath,"$(PKG_CONFIG_PATH=$pc_dir pkg-config --variable=libdir vortsg)" -o "$tmp/pairs-pc"
needed=$(readelf -d "$(find "$prefix" -name 'libvortsg.so.*.*')" | grep NEEDED)
echo "$needed"
if echo "$needed" | grep -q 'libstdc++\|libgcc_s'; then
  echo "FAIL: the shared library needs the C++ runtime"
  exit 1
fi

echo "== find_package"
mkdir "$tmp/game"
cp "$here/render_pairs.c" "$tmp/game/"
cat > "$tmp/game/CMakeLists.txt" << 'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(game C)
find_package(vortsg REQUIRED)
foreach(kind shared static)
  add_executable(pairs-${kind} render_pairs.c)
  set_target_properties(pairs-${kind} PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
  target_compile_options(pairs-${kind} PRIVATE -Wall -Wextra -Werror -pedantic)
endforeach()
target_link_libraries(pairs-shared PRIVATE vortsg::vortsg)
target_link_libraries(pairs-static PRIVATE vortsg::vortsg_static)
CMAKE
cmake -S "$tmp/game" -B "$tmp/game/build" -DCMAKE_PREFIX_PATH="$prefix" > "$tmp/game.log" ||
  { cat "$tmp/game.log"; exit 1; }
cmake --build "$tmp/game/build" > "$tmp/game-build.log" || { cat "$tmp/game-build.log"; exit 1; }

echo "== pkg-config build: every example and $count records"
"$here/library_matches_render.sh" "$render" "$tmp/pairs-pc" "$write_records" "$examples" "$count"
echo "== find_package builds: every example and a sample"
"$here/library_matches_render.sh" "$render" "$tmp/game/build/pairs-shared" "$write_records" \
  "$examples" 100 10
"$here/library_matches_render.sh" "$render" "$tmp/game/build/pairs-static" "$write_records" \
  "$examples" 100 10
