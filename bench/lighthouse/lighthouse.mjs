// Lighthouse's performance audit of the site `make web` built (build/web-site), served from
// 127.0.0.1 with its compressed copies as the browser tests serve it, in Debian's Chromium,
// headless and offline. Lighthouse's default settings: a phone on a slow network, with the CPU
// taken as four times slower than this machine's (simulated, from a trace of the real load).
// Prints the median of several runs of the score and of each metric; the goals are a score of at
// least 90 and a Total Blocking Time of at most 300 ms.
//
//   node bench/lighthouse/lighthouse.mjs [RUNS] [SITE]
//
// Run with `make bench-lighthouse`, which installs this folder's pinned packages first.
import lighthouse from "lighthouse";
import { launch_browser } from "../../web/tests/browser.mjs";
import { site } from "../../web/tests/game_page.mjs";
import { serve } from "../../web/tests/static_server.mjs";

const runs = Number(process.argv[2] ?? process.env.RUNS ?? 5);
const folder = process.argv[3] ?? site;

const metrics = [
  ["first-contentful-paint", "First Contentful Paint"],
  ["largest-contentful-paint", "Largest Contentful Paint"],
  ["speed-index", "Speed Index"],
  ["total-blocking-time", "Total Blocking Time"],
  ["interactive", "Time to Interactive"],
];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const server = await serve(folder);
const chromium = await launch_browser();
try {
  const port = Number(new URL(chromium.browser.wsEndpoint()).port);
  const results = [];
  for (let run = 0; run < runs; ++run) {
    // Each run in a fresh profile's state: Lighthouse clears the origin's storage and caches.
    const { lhr } = await lighthouse(`${server.url}?ads=0`, {
      port, output: "json", logLevel: "error", onlyCategories: ["performance"],
    });
    if (lhr.runtimeError) {
      throw new Error(`lighthouse: ${lhr.runtimeError.message}`);
    }
    results.push(lhr);
    const tbt = lhr.audits["total-blocking-time"].numericValue;
    console.log(`run ${run + 1}: score ${Math.round(lhr.categories.performance.score * 100)}, ` +
                `Total Blocking Time ${tbt.toFixed(0)} ms`);
  }
  console.log(`median of ${runs} runs:`);
  console.log(`  Performance score      ${median(results.map((lhr) => lhr.categories.performance.score * 100)).toFixed(0)}`);
  for (const [id, name] of metrics) {
    const value = median(results.map((lhr) => lhr.audits[id].numericValue));
    console.log(`  ${name.padEnd(22)} ${value.toFixed(0)} ms`);
  }
  // Where the main thread's time went in the last run, for finding what blocks.
  const work = results.at(-1).audits["mainthread-work-breakdown"]?.details?.items ?? [];
  console.log("  main thread (last run, simulated CPU): " +
              work.map((item) => `${item.groupLabel} ${item.duration.toFixed(0)} ms`).join(", "));
} finally {
  await chromium.close();
  await server.close();
}
