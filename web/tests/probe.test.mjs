// Loads the web toolchain's smoke test (web/probe, built into build/web-probe) in headless
// Chromium and checks each thing it proves: the page loads with no errors, C++ exceptions work,
// SDL draws on the canvas with text from the packaged font, frames come from the browser's
// animation-frame loop, and the tone plays through Web Audio once the page is clicked.
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { launch_browser } from "./browser.mjs";
import { decode_png } from "./png.mjs";
import { serve } from "./static_server.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const build = path.join(root, "build/web-probe");
const screenshot_path = path.join(build, "screenshot.png");
// Generous: a shared machine may be slow, and every wait ends as soon as its line arrives.
const wait_ms = 30000;

// The probe's colours (probe.cpp): background, text, and the sweeping bar.
const background = [24, 48, 96];
const text_colour = [255, 230, 120];
const bar_colour = [90, 200, 120];

function near(pixel, colour) {
  return colour.every((value, i) => Math.abs(pixel[i] - value) <= 8);
}

describe("web probe", () => {
  let server;
  let browser;
  let page;
  const lines = [];
  const errors = [];
  const waiters = [];

  // Resolves with the first console line that starts with the prefix, now or when it arrives.
  function line_starting(prefix) {
    const found = lines.find((line) => line.startsWith(prefix));
    if (found) {
      return Promise.resolve(found);
    }
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        const got = lines.join("\n");
        reject(new Error(`no console line "${prefix}..." within ${wait_ms} ms; got:\n${got}`));
      }, wait_ms);
      waiters.push({ prefix, resolve: (line) => (clearTimeout(timer), resolve(line)) });
    });
  }

  before(async () => {
    assert.ok(
      existsSync(path.join(build, "probe.js")),
      "build/web-probe has no probe; build it with scripts/web-smoke.sh",
    );
    server = await serve(build);
    browser = await launch_browser();
    page = await browser.browser.newPage();
    await page.setViewport({ width: 360, height: 240 });
    page.on("console", (message) => {
      if (message.type() === "error") {
        errors.push(message.text());
      }
      lines.push(message.text());
      for (const waiter of waiters.filter((w) => message.text().startsWith(w.prefix))) {
        waiters.splice(waiters.indexOf(waiter), 1);
        waiter.resolve(message.text());
      }
    });
    page.on("pageerror", (error) => errors.push(String(error)));
    page.on("requestfailed", (request) => errors.push(`request failed: ${request.url()}`));
    await page.goto(server.url);
  });

  after(async () => {
    await browser?.close();
    await server?.close();
  });

  test("throws and catches C++ exceptions", async () => {
    assert.match(await line_starting("probe: exceptions work"), /thrown and caught/);
  });

  test("draws text with the packaged font on the canvas, in animation frames", async (t) => {
    assert.match(await line_starting("probe: text drawn with"), /DejaVu Sans$/);
    await line_starting("probe: first frame drawn");
    // The second report comes after more than a hundred frames: the loop keeps running.
    const report = await line_starting("probe: 121 frames");
    t.diagnostic(`${report}; ${await line_starting("probe: window open")}`);

    await page.screenshot({ path: screenshot_path });
    const shot = decode_png(await readFile(screenshot_path));
    assert.deepEqual([shot.width, shot.height], [360, 240]);
    assert.ok(near(shot.pixel(2, 2), background), `background is ${shot.pixel(2, 2)}`);
    let text_pixels = 0;
    let bar_pixels = 0;
    for (let y = 0; y < shot.height; ++y) {
      for (let x = 0; x < shot.width; ++x) {
        const pixel = shot.pixel(x, y);
        // The text stands in its band near the top, the bar below it.
        text_pixels += y >= 40 && y < 80 && near(pixel, text_colour) ? 1 : 0;
        bar_pixels += y >= 150 && y < 190 && near(pixel, bar_colour) ? 1 : 0;
      }
    }
    assert.ok(text_pixels > 500, `only ${text_pixels} pixels of the text's colour`);
    // The bar is 40 x 40, or split in two where it wraps around the right edge.
    assert.ok(bar_pixels >= 1400 && bar_pixels <= 1600, `${bar_pixels} pixels of the bar's colour`);
  });

  test("plays the tone through Web Audio after the first click", async () => {
    await line_starting("probe: tone started");
    // Browsers start a page's audio only on a gesture; SDL resumes its context on the click.
    await page.mouse.click(180, 120);
    await line_starting("probe: tone finished");
    const state = await page.evaluate(() => Module.SDL2?.audioContext?.state);
    assert.equal(state, "running");
  });

  test("loads every file and logs no error", async () => {
    await line_starting("probe: first frame drawn");
    assert.deepEqual(errors, []);
  });
});
