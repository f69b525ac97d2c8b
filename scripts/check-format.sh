#!/usr/bin/env bash
# Checks that every tracked C++ file is laid out as .clang-format says; lists
# the differences and fails when one is not. Fix with: clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "format: $(git ls-files -- '*.cpp' '*.h' | wc -l) files as .clang-format says"
