// The game's page under faults, in headless Chromium: hostile command lines, a fault in the
// module, a lost WebGL context, two tabs saving at once, storage that refuses to save, a page in
// the background, a run of frames far longer than an animation frame, and bad address values.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import {
  command, commands, open_game, page_point, shown, sleep, start, state, until, wait_ms,
} from "./game_page.mjs";
import { decode_png } from "./png.mjs";

// How many of two pictures' pixels (every other row and column) differ visibly.
function differing_pixels(first, second) {
  let count = 0;
  for (let y = 0; y < first.height; y += 2) {
    for (let x = 0; x < first.width; x += 2) {
      const a = first.pixel(x, y);
      const b = second.pixel(x, y);
      count += Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]) > 24 ? 1 : 0;
    }
  }
  return count;
}

async function picture(game) {
  return decode_png(Buffer.from(await game.page.screenshot()));
}

describe("the game's page under faults", () => {
  let site;

  before(async () => {
    site = await start();
  });

  after(async () => {
    await site?.close();
  });

  test("a command line over the limit is refused and changes nothing", async () => {
    const game = await open_game(site.browser, site.url, { query: "?ads=0&frames=commands" });
    const first = await state(game);
    const limit = await game.page.evaluate(() => window.Module._varnolet_max_command_bytes());
    const refused = [`{"error":"varnolet.command takes lines of at most ${limit} bytes"}`];
    // Far over it (a line this long once overran the module's stack), and one byte over it.
    assert.deepEqual(await command(game, `rand ${"1 ".repeat(700 * 1024)}`), refused);
    assert.deepEqual(await command(game, `#${"é".repeat(limit / 2)}`), refused);
    // As long as it may be: a comment, which does nothing.
    assert.deepEqual(await command(game, `#${"x".repeat(limit - 1)}`), []);
    const now = await state(game);
    assert.equal(now.frame, first.frame);
    assert.deepEqual(now.events, []);
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });

  test("a fault in the module shows the failure message, not a dead picture", async () => {
    const game = await open_game(site.browser, site.url, { query: "?ads=0" });
    // Reading far outside the module's memory traps, as a fault in its code would, in a task of
    // its own as the game's frames are.
    await game.page.evaluate(() => {
      setTimeout(() => window.Module._varnolet_command(1, 0xfffffff0, 100));
    });
    await game.page.waitForSelector("#failure:not([hidden])", { timeout: wait_ms });
    assert.match(await game.page.$eval("#failure-text", (element) => element.textContent),
                 /stopped because of an error .*Reloading the page starts it again/);
    await assert.rejects(command(game, "state"), /the game has stopped/);
    await game.context.close();
  });

  test("a lost WebGL context comes back with the whole picture, and clicks still play", async () => {
    const viewport = { width: 360, height: 640, deviceScaleFactor: 1 };
    const game = await open_game(site.browser, site.url, { viewport, query: "?ads=0&seed=3" });
    await shown(game, "selectgame");
    const before = await picture(game);
    await game.page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      const context = canvas.getContext("webgl") ?? canvas.getContext("webgl2");
      window.lose_context = context.getExtension("WEBGL_lose_context");
      window.lose_context.loseContext();
    });
    await sleep(300);
    assert.ok(differing_pixels(before, await picture(game)) > 1000, "the picture went");
    // The game runs on while nothing can be drawn.
    const lost = await state(game);
    await until(game, "frames while the context is lost", (now) => now.frame > lost.frame + 5);
    await game.page.evaluate(() => window.lose_context.restoreContext());
    const restored = await state(game);
    await until(game, "frames after the restore", (now) => now.frame > restored.frame + 5);
    await sleep(300);
    assert.equal(differing_pixels(before, await picture(game)), 0);
    // The canvas takes clicks again: Play opens the mode screen.
    const play = page_point(viewport, 360, 350);
    await game.page.mouse.click(play.x, play.y);
    await until(game, "the mode screen", (now) => now.screen === "MainScreen");
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });

  test("two tabs keep each other's switch changes", async () => {
    const context = await site.browser.createBrowserContext();
    const first = await open_game(site.browser, site.url, { query: "?ads=0", context });
    const second = await open_game(site.browser, site.url, { query: "?ads=0", context });
    // One tab shows at a time, and only the one shown runs its frames.
    await first.page.bringToFront();
    await commands(first, ["press OnClicksetting", "seconds 0.5", "press OnClickSound"]);
    await second.page.bringToFront();
    await commands(second, ["press OnClicksetting", "seconds 0.5", "press OnClickmusic"]);
    // A save brings in what the storage holds by then.
    assert.deepEqual((await state(second)).sound, { soundtoken: 1, musictoken: 1 });
    await first.page.bringToFront();
    await first.page.reload();
    await first.page.evaluate(() => window.varnolet.ready);
    assert.deepEqual((await state(first)).sound, { soundtoken: 1, musictoken: 1 });
    await context.close();
  });

  test("storage that refuses a save: the switch holds and the player is told once", async () => {
    const game = await open_game(site.browser, site.url, { query: "?ads=0" });
    // A full storage from the start of the page on.
    await game.page.evaluateOnNewDocument(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException("full", "QuotaExceededError");
      };
    });
    await game.page.reload();
    await game.page.evaluate(() => window.varnolet.ready);
    await commands(game, ["press OnClicksetting", "seconds 0.5", "press OnClickSound"]);
    const told = await state(game);
    assert.equal(told.toast, "Settings could not be saved");
    assert.equal(told.sound.soundtoken, 1);
    assert.ok(told.events.some((event) => /could not save them in the page's storage/.test(event.log)),
              JSON.stringify(told.events));
    // Long enough for the first notice to have gone (a notice stays at most 5 s).
    await commands(game, ["seconds 6", "press OnClickmusic"]);
    const again = await state(game);
    assert.equal(again.toast, null);
    assert.deepEqual(again.sound, { soundtoken: 1, musictoken: 1 });
    await game.context.close();
  });

  test("a page in the background answers its commands at once", async () => {
    const game = await open_game(site.browser, site.url, { query: "?ads=0" });
    const other = await game.context.newPage();
    await other.bringToFront();
    await game.page.waitForFunction(() => document.hidden, { timeout: wait_ms });
    const answer = await Promise.race([command(game, "press PlayClick"), sleep(5000).then(() => null)]);
    assert.deepEqual(answer, [
      '{"error":"the page is hidden: commands run in its frames, which stop until it is shown again"}',
    ]);
    await game.page.bringToFront();
    await game.page.waitForFunction(() => !document.hidden, { timeout: wait_ms });
    assert.equal((await state(game)).screen, "selectgame");
    await game.context.close();
  });

  test("a long run of frames leaves the page responsive", async () => {
    const game = await open_game(site.browser, site.url, { query: "?ads=0&frames=commands" });
    // The menus settle first, so that drawing their pictures afresh does not count below.
    await command(game, "frames 600");
    await sleep(500);
    const first = await state(game);
    // The longest the page's own timers wait while the command runs (in one piece it would take
    // well over a second).
    const longest_gap = await game.page.evaluate(async () => {
      let longest = 0;
      let last = performance.now();
      let running = true;
      const tick = () => {
        const now = performance.now();
        longest = Math.max(longest, now - last);
        last = now;
        if (running) {
          setTimeout(tick, 0);
        }
      };
      tick();
      const answer = await window.varnolet.command("frames 1000000");
      running = false;
      // The tick already waiting measures the gap up to the answer.
      await new Promise((resolve) => setTimeout(resolve, 0));
      return answer.length === 0 ? longest : -1;
    });
    assert.ok(longest_gap >= 0, "frames answered with output");
    assert.ok(longest_gap < 300, `the page stood still for ${longest_gap} ms`);
    assert.equal((await state(game)).frame, first.frame + 1000000);
    await game.context.close();
  });

  test("the address's values are told in its own words", async () => {
    const context = await site.browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(`${site.url}?seed=abc`);
    await page.waitForSelector("#failure:not([hidden])", { timeout: wait_ms });
    const message = await page.$eval("#failure-text", (element) => element.textContent);
    assert.match(message, /address's seed is not a whole number/);
    assert.doesNotMatch(message, /--seed|abc/);
    await context.close();

    const game = await open_game(site.browser, site.url, { query: "?ads=maybe" });
    assert.ok(game.console.some((line) => /address's ads value .* it is ignored/.test(line)),
              JSON.stringify(game.console));
    assert.equal((await state(game)).screen, "selectgame");
    await game.context.close();
  });
});
