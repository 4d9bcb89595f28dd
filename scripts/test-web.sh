#!/usr/bin/env bash
# The browser build and its tests in a real browser: builds build-web/game/ (installing
# what is missing, see scripts/build-web.sh), installs the test tooling from npm
# (playwright-core only: it drives Debian's /usr/bin/chromium and downloads no browser),
# then runs the smoke page's test and the game's tests.
#
#   scripts/test-web.sh            JOBS defaults to the number of processors (at most 4)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
started=$SECONDS
"$ROOT/scripts/build-web.sh" --game
echo "test-web: built in $((SECONDS - started)) s"
cd "$ROOT/tests/web"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
npm run smoke
npm test
echo "test-web: built and tested in $((SECONDS - started)) s"
