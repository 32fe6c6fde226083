// What the game's browser tests share: the built page served on 127.0.0.1, one headless
// Chromium, and helpers to open the page in a fresh browser profile, read the game's state
// through varnolet.command, and find the page's point of a logical screen point.
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launch_browser } from "./browser.mjs";
import { serve } from "./static_server.mjs";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const site = path.join(root, "build/web-site");
// Generous: a shared machine may be slow, and every wait ends as soon as its condition holds.
export const wait_ms = 30000;
// The game's logical screen.
export const logical = { width: 720, height: 1280 };

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Serves the site folder (build/web-site) and starts the browser; resolves to { url, browser, close() }.
export async function start() {
  assert.ok(existsSync(path.join(site, "varnolet.js")), "build/web-site has no page: run make web");
  const server = await serve(site);
  const chromium = await launch_browser();
  return {
    url: server.url,
    browser: chromium.browser,
    close: async () => {
      await chromium.close();
      await server.close();
    },
  };
}

// The point of the page (CSS pixels) where the logical point (x, y_up), origin bottom left, is
// shown: the screen is scaled to fit the viewport and centred, as the game letterboxes it.
export function page_point(viewport, x, y_up) {
  const scale = Math.min(viewport.width / logical.width, viewport.height / logical.height);
  const left = (viewport.width - logical.width * scale) / 2;
  const top = (viewport.height - logical.height * scale) / 2;
  return { x: left + x * scale, y: top + (logical.height - y_up) * scale };
}

// Opens the page in a profile of its own (its storage and service worker apart from the other
// tests'), after `prepare(page)` when given, and waits for the first picture. Resolves to a game handle: page, context, errors (the
// console's errors and failed requests so far), events (every event the state objects listed).
export async function open_game(browser, url, { viewport, query = "", context, prepare } = {}) {
  const own_context = context ?? (await browser.createBrowserContext());
  const page = await own_context.newPage();
  // Anything the test sets up on the page before it loads (a listener, the browser's languages).
  await prepare?.(page);
  await page.setViewport(viewport ?? { width: 360, height: 640, deviceScaleFactor: 2 });
  const game = { page, context: own_context, errors: [], events: [], console: [] };
  page.on("console", (message) => {
    game.console.push(message.text());
    if (message.type() === "error") {
      game.errors.push(message.text());
    }
  });
  page.on("pageerror", (error) => game.errors.push(String(error)));
  page.on("requestfailed", (request) => {
    // A request the browser itself aborted (a reload or a navigation while the service worker
    // still fetched the files to keep) says nothing about the page; any other failure does.
    const reason = request.failure()?.errorText;
    if (reason !== "net::ERR_ABORTED") {
      game.errors.push(`request failed: ${request.url()} (${reason})`);
    }
  });
  await page.goto(`${url}${query}`);
  await page.waitForFunction(() => window.varnolet, { timeout: wait_ms });
  await page.evaluate(() => window.varnolet.ready);
  return game;
}

// Carries out one driver command in the page; resolves to its output lines.
export function command(game, line) {
  return game.page.evaluate((text) => window.varnolet.command(text), line);
}

// Several commands in order; resolves to every output line, each parsed.
export async function commands(game, lines) {
  const output = [];
  for (const line of lines) {
    for (const text of await command(game, line)) {
      output.push(JSON.parse(text));
    }
  }
  return output;
}

// The state object; its events are also kept in game.events.
export async function state(game) {
  const lines = await command(game, "state");
  assert.equal(lines.length, 1, `state answered ${JSON.stringify(lines)}`);
  const object = JSON.parse(lines[0]);
  game.events.push(...object.events);
  return object;
}

// Polls the state until `holds(state)`; resolves to that state.
export async function until(game, what, holds, timeout = wait_ms) {
  const started = Date.now();
  for (;;) {
    const now = await state(game);
    if (holds(now)) {
      return now;
    }
    if (Date.now() - started > timeout) {
      throw new Error(`no ${what} within ${timeout} ms; the last state: screen ${now.screen}, ` +
                      `visible ${JSON.stringify(now.visible)}, frame ${now.frame}`);
    }
    await sleep(50);
  }
}

// Waits until `name` is visible and then `frames` more frames (buttons slide in).
export async function shown(game, name, frames = 20) {
  const first = await until(game, `${name} on screen`, (now) => now.visible.includes(name));
  return until(game, `${frames} frames after ${name}`, (now) => now.frame >= first.frame + frames);
}
