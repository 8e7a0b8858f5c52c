#!/usr/bin/env bash
# Checks that every C++ file git tracks is laid out as .clang-format says (clang-format
# 14). Lists the files to reformat (clang-format-14 -i FILE...) and fails when there are
# any. Outside a git checkout there is nothing to tell tracked from other files: skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "check-format: not a git checkout, the layout is not checked"
  exit 0
fi
if ! command -v clang-format-14 >/dev/null; then
  echo "check-format: clang-format-14 is missing (bash scripts/install-deps.sh installs it)" >&2
  exit 1
fi
# clang-format fails each call that finds a file to change; what counts is what it says.
report=$(git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r -n 64 -P 4 clang-format-14 --dry-run --Werror 2>&1 || true)
unformatted=$(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
others=$(printf '%s\n' "$report" | grep -E '^(error|clang-format)|: error: ' | grep -v 'code should be clang-formatted' || true)
if [ -n "$others" ]; then
  echo "check-format: clang-format-14 could not check every file:" >&2
  echo "$others" >&2
  exit 1
fi
if [ -n "$unformatted" ]; then
  echo "check-format: these files are not laid out as .clang-format says; run clang-format-14 -i on them:" >&2
  echo "$unformatted" | sed 's/^/  /' >&2
  exit 1
fi
echo "check-format: every tracked C++ file is laid out as .clang-format says"
