#!/usr/bin/env bash
# The web toolchain's smoke test: prepares the browser build (scripts/web-deps.sh), builds the
# probe of web/probe with its preset into build/web-probe, and loads it in headless Chromium with
# the browser tests of web/tests. Their npm packages are installed from the lock file when it is
# newer than the installed ones. Fails when any step or test does; build/web-probe/screenshot.png
# shows what the page drew.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

bash scripts/web-deps.sh
(cd web/probe && cmake --preset web-probe >/dev/null && cmake --build --preset web-probe -j "$jobs")

# Exactly the locked versions, and no package's install scripts: puppeteer-core drives the
# machine's Chromium and downloads nothing.
if [[ ! -f web/tests/node_modules/.package-lock.json ||
    web/tests/package-lock.json -nt web/tests/node_modules/.package-lock.json ]]; then
    (cd web/tests && npm ci --ignore-scripts --no-audit --no-fund)
fi
cd web/tests
node --test ./*.test.mjs
