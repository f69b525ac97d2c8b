#!/usr/bin/env bash
# A game's view of the installed library: installs it into a temporary
# prefix, builds the C99 program render_pairs.c against it with
# -std=c99 -Wall -Werror, once through pkg-config and once through
# find_package (shared and static), and checks that each renders what
# vortsg-render renders (library_matches_render.sh); builds the README's
# program the same way, and a program that compiles in a patch printed by
# vortsg-render --emit-c.
#   installed_library_test.sh BUILD_DIR VORTSG_RENDER WRITE_RECORDS EXAMPLES COUNT README
set -euo pipefail
build=$1 render=$2 write_records=$3 examples=$4 count=$5 readme=$6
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
libdir=$(PKG_CONFIG_PATH=$pc_dir pkg-config --variable=libdir vortsg)
echo "cc -std=c99 -Wall -Werror render_pairs.c $flags"
# shellcheck disable=SC2086
cc -std=c99 -Wall -Wextra -Werror -pedantic "$here/render_pairs.c" $flags \
  -Wl,-rpath,"$libdir" -o "$tmp/pairs-pc"
needed=$(readelf -d "$(find "$prefix" -name 'libvortsg.so.*.*')" | grep NEEDED)
echo "$needed"
if echo "$needed" | grep -q 'libstdc++\|libgcc_s'; then
  echo "FAIL: the shared library needs the C++ runtime"
  exit 1
fi

echo "== the README's program"
# shellcheck disable=SC2086
c99() { cc -std=c99 -Wall -Wextra -Werror -pedantic "$@" $flags -Wl,-rpath,"$libdir"; }
awk '/^```c$/ { inside = 1; next } /^```$/ { inside = 0 } inside' "$readme" > "$tmp/readme.c"
c99 "$tmp/readme.c" -o "$tmp/readme"
"$render" "$examples/coin.mlk" "$tmp/coin-render.wav"
"$tmp/readme" "$examples/coin.mlk" "$tmp/coin-readme.wav"
cmp "$tmp/coin-render.wav" "$tmp/coin-readme.wav"

echo "== a patch compiled in from --emit-c"
"$render" --emit-c coin_sound "$examples/coin.vrt" > "$tmp/coin_sound.h"
cat > "$tmp/compiled_in.c" << 'C'
#include <stdio.h>
#include <stdlib.h>
#include <vortsg/vortsg.h>
#include "coin_sound.h"

int main(void) {
  size_t capacity = vortsg_wav_size(coin_sound, sizeof coin_sound), written = 0;
  unsigned char *wav = malloc(capacity);
  vortsg_engine *engine = vortsg_engine_new();
  if (!wav || !engine) return 1;
  if (vortsg_render_wav(engine, coin_sound, sizeof coin_sound, wav, capacity, &written)) return 1;
  fwrite(wav, 1, written, stdout);
  vortsg_engine_free(engine);
  free(wav);
  return 0;
}
C
c99 -I"$tmp" "$tmp/compiled_in.c" -o "$tmp/compiled_in"
"$render" "$examples/coin.vrt" "$tmp/coin-render.wav"
"$tmp/compiled_in" > "$tmp/coin-compiled-in.wav"
cmp "$tmp/coin-render.wav" "$tmp/coin-compiled-in.wav"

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
