#!/usr/bin/env bash
# The browser tests of the game's page: loads build/web-site (made by `make web`) in Debian's Chromium,
# headless, driven by puppeteer-core against a static server on 127.0.0.1 that the tests start
# and stop (web/tests/game.test.mjs, and the server's own tests). Their npm packages are
# installed from the lock file when it is newer than the installed ones. VARNOLET_DRIVER names the
# desktop build whose screenshot the page's is compared with (default: build/debug/varnolet).
# With --bench it runs the browser benchmark (bench/web_bench.mjs) instead of the tests, and with
# --lighthouse Lighthouse's performance audit (bench/lighthouse, its own pinned packages).
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
if [[ ! -f build/web-site/varnolet.js ]]; then
    echo "web-test: build/web-site has no page; run make web first" >&2
    exit 1
fi
# Exactly the locked versions, and no package's install scripts: puppeteer-core drives the
# machine's Chromium and downloads nothing.
if [[ ! -f web/tests/node_modules/.package-lock.json ||
    web/tests/package-lock.json -nt web/tests/node_modules/.package-lock.json ]]; then
    (cd web/tests && npm ci --ignore-scripts --no-audit --no-fund)
fi
if [[ "${1:-}" == --bench ]]; then
    exec node bench/web_bench.mjs
fi
if [[ "${1:-}" == --lighthouse ]]; then
    if [[ ! -f bench/lighthouse/node_modules/.package-lock.json ||
        bench/lighthouse/package-lock.json -nt bench/lighthouse/node_modules/.package-lock.json ]]; then
        (cd bench/lighthouse && npm ci --ignore-scripts --no-audit --no-fund)
    fi
    exec node bench/lighthouse/lighthouse.mjs
fi
export VARNOLET_DRIVER="${VARNOLET_DRIVER:-$PWD/build/debug/varnolet}"
cd web/tests
node --test static_server.test.mjs game.test.mjs faults.test.mjs access.test.mjs
