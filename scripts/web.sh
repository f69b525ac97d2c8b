#!/usr/bin/env bash
# Builds the engine in WebAssembly (vortsg.mjs) and the page into
# build-web/site/, then serves it on http://127.0.0.1:PORT/ (8080 unless a
# port is given). --no-serve only builds. The folder also works opened as a
# file.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
port=8080
for arg in "$@"; do
  case "$arg" in
    --no-serve) serve=0 ;;
    [0-9]*) port=$arg ;;
    *) echo "usage: scripts/web.sh [--no-serve] [PORT]" >&2; exit 2 ;;
  esac
done
# Debian's Emscripten finds its node modules there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DVORTSG_SOFTWARE_FLOAT=ON \
  -DVORTSG_EXPORT_CODECS=OFF -DVORTSG_BUILD_APP=OFF -DVORTSG_BUILD_TESTS=OFF \
  -DVORTSG_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build build-web -j "$(nproc)"
rm -rf build-web/site
cp -r build-web/web/site build-web/site
echo "built build-web/site/"
if [ "$serve" -eq 1 ]; then
  echo "serving http://127.0.0.1:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
fi
