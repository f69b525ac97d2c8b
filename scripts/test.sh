#!/usr/bin/env bash
# Installs what is missing, checks the layout of the C++ files, builds, and
# runs every test:
#  1. the program's build: engine, command-line and window tests (window tests
#     on Qt's offscreen platform; playback tests play into a private
#     PulseAudio daemon with a null sink, started here and stopped on exit,
#     and fail if they cannot);
#  2. the engine, the command-line renderer, the window and their tests again
#     under AddressSanitizer and UndefinedBehaviorSanitizer (the window tests
#     on the offscreen platform, the playback tests into the same daemon);
#  3. the engine, the command-line renderer and their tests with the real
#     arithmetic in software instead of on the x87 unit, and a check that its
#     vortsg-render writes what the first build's does;
#  4. the engine in WebAssembly and its page (scripts/web.sh), checked
#     against the first build's vortsg-render under node and in headless
#     Chromium driven through WebDriver (the first build's "web" tests);
#  5. the engine, vortsg-render and the engine tests built for 64-bit ARM and
#     run under qemu-user;
#  6. each fuzz target for a short run on the kept corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check-format.sh

# The builds keep line tables only (enough for backtraces and the sanitizers'
# reports); full debug information nearly doubles their compile time.
checking_flags='-O2 -g1 -DNDEBUG'
scripts/build.sh build -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$checking_flags" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$checking_flags"
export QT_QPA_PLATFORM=offscreen
source scripts/private-pulseaudio.sh
# Set before the start, so that a daemon that fails half-way is stopped too.
trap stop_private_pulseaudio EXIT
start_private_pulseaudio
# The playback tests fail, rather than skip, when they cannot play into it.
export VORTSG_REQUIRE_PLAYBACK=1
# The web tests run in their own stage, once the page is built.
ctest --test-dir build --output-on-failure -j "$(nproc)" -LE web

scripts/build.sh build-sanitize -DVORTSG_SANITIZE=ON -DVORTSG_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$checking_flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$checking_flags"
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"

scripts/build.sh build-soft-float -DVORTSG_SOFTWARE_FLOAT=ON -DVORTSG_BUILD_APP=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$checking_flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$checking_flags" \
  -DVORTSG_BUILD_BENCHMARKS=OFF -DVORTSG_X87_RENDER="$PWD/build/cli/vortsg-render"
ctest --test-dir build-soft-float --output-on-failure -j "$(nproc)"

scripts/web.sh --no-serve
# Each test spreads its work over the cores itself.
ctest --test-dir build --output-on-failure -L web

scripts/build.sh build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$checking_flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$checking_flags"
# The surveys of many drawn or random records ran on the same software
# arithmetic in the build before; under the emulator, ten times slower, they
# would take twenty minutes of processor time. Every fingerprint still runs.
long_tests='^(random_survey|.*DifferentialTest\.RandomRecordsRenderAsBefore'
long_tests+='|RandomizeTest\.(EveryDrawRenders.*|TheSameSeedDrawsTheSamePatch.*'
long_tests+='|NoisyDrawsClipFromNoPointOfTheirNoise|OneShotDrawsEndWithinTheirPass.*)'
long_tests+='|MutateTest\.(MovesDrawnPatchesALittle.*|OneShotSoundsStillEndWithinTheirPass)'
long_tests+='|ControlModelTest\.DrawnPositionsPlaceAsTheirPatchDoes)$'
ctest --test-dir build-aarch64 --output-on-failure -j "$(nproc)" -E "$long_tests"

scripts/fuzz.sh "${VORTSG_FUZZ_SECONDS:-30}"
