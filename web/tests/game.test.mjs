// The game's page (build/web-site, made by `make web`) in headless Chromium: it loads cleanly and
// sharp on a high-density screen, mouse clicks and touch taps play it, the driver's commands roll
// and move, the sound switch survives a reload, it plays offline once loaded, it speaks the
// browser's language (fetching a script's font only when it is shown), its outward buttons act as
// a page can, a fixed-seed screen looks as the desktop draws it, and the site folder holds the
// page's files and nothing else.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { cp, mkdtemp, readdir, readFile, rm, writeFile } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import {
  command, commands, open_game, page_point, root, shown, site as site_folder, sleep, start, state,
  until, wait_ms,
} from "./game_page.mjs";
import { decode_png } from "./png.mjs";
import { serve } from "./static_server.mjs";

// Logical points (origin bottom left) of the menus' buttons once they have slid in.
const buttons = {
  play: [360, 350],
  computer: [360, 720],
  offline: [360, 540],
  levels: { easy: [140, 250], classic: [360, 250], hard: [580, 250] },
  players: { 2: [360, 780], 3: [360, 620], 4: [360, 460] },
  colours: [[215, 770], [505, 770], [505, 450], [215, 450]],
};

// A phone's screen, touched.
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Touch taps at logical points of the game shown on `viewport`.
function tapper(game, viewport) {
  return (point) => {
    const at = page_point(viewport, ...point);
    return game.page.touchscreen.tap(at.x, at.y);
  };
}

// The desktop's driver, for the screenshot to compare with.
function desktop_driver() {
  const candidates = [process.env.VARNOLET_DRIVER, "build/debug/varnolet", "build/release/varnolet"];
  for (const candidate of candidates.filter(Boolean)) {
    const program = path.resolve(root, candidate);
    if (existsSync(program)) {
      return program;
    }
  }
  throw new Error("no desktop build of varnolet to compare with: run make test (or set VARNOLET_DRIVER)");
}

// Plays the match on the page to its win panel with keys alone, acting each time the game comes
// to wait for a player (the page reports it with the state of that moment, and nothing here wakes
// the game in between): Space when a person is to roll, 1 to 4 in turn when a person is to pick a
// token. Fails when the game waits for input while no person is asked (the turn stands still),
// and when it does not come to wait again within the patience.
async function play_to_the_win(game) {
  await game.page.focus("#canvas");
  let seen = 0;
  let answered = null;
  let digit = 0;
  for (let inputs = 0; inputs < 5000; ++inputs) {
    const wait = await game.page.waitForFunction(
      (count) => window.varnolet.waits > count &&
        { count: window.varnolet.waits, report: window.varnolet.last_wait },
      { polling: 20, timeout: wait_ms }, seen)
      .then((handle) => handle.jsonValue())
      .catch(() => assert.fail(`the match did not come to ask a person again within ${wait_ms} ms`));
    seen = wait.count;
    const report = wait.report;
    if (report.visible.includes("winpanel")) {
      return report;
    }
    const match = report.match;
    const seat = match.playerChance;
    const phase = match.playerProgress;
    assert.ok(match.seats[seat].isPlayer && (phase === "strike" || phase === "thinking"),
              `the page waits for input while seat ${seat} is in phase ${phase}, asking no person`);
    const same = JSON.stringify(match) === answered;
    answered = JSON.stringify(match);
    if (phase === "strike") {
      // A second report of the same moment (its picture stood still since) asks nothing new.
      if (!same) {
        await game.page.keyboard.press("Space");
      }
      digit = 0;
    } else {
      // A number that is not offered leaves the choice open: the next one.
      digit = same ? digit + 1 : 1;
      assert.ok(digit <= 4, "none of the keys 1 to 4 picked a token");
      await game.page.keyboard.press(`Digit${digit}`);
    }
  }
  assert.fail("no seat won");
}

// Clicks from the first screen into a match: against the computer or between persons, with
// `players` seats, the first `colours` of them picking their colours in turn. Resolves to the
// match's first state.
async function click_into_a_match(game, viewport, { computer = false, players, colours = 1 }) {
  const click = (point) => {
    const at = page_point(viewport, ...point);
    return game.page.mouse.click(at.x, at.y);
  };
  await shown(game, "selectgame", 5);
  await click(buttons.play);
  await shown(game, computer ? "aibtn" : "offlinebtn");
  await click(computer ? buttons.computer : buttons.offline);
  await shown(game, `p${players}btn`);
  await click(buttons.players[players]);
  await shown(game, "colors0");
  for (let seat = 0; seat < colours; ++seat) {
    await click(buttons.colours[seat]);
    await until(game, `colour ${seat} taken`, (now) => !now.visible.includes(`colors${seat}`));
  }
  return until(game, "the match", (now) => now.visible.includes("GM"));
}

describe("the game's page", () => {
  let site;

  before(async () => {
    site = await start();
  });

  after(async () => {
    await site?.close();
  });

  test("loads without errors and fills a high-density screen", async () => {
    const viewport = { width: 360, height: 640, deviceScaleFactor: 2 };
    const game = await open_game(site.browser, site.url, { viewport, query: "?ads=0" });
    const page = await game.page.evaluate(() => ({
      canvas: [document.getElementById("canvas").width, document.getElementById("canvas").height],
      loading: document.getElementById("loading").hidden,
      progress: document.getElementById("progress").style.width,
      failure: document.getElementById("failure").hidden,
    }));
    // The canvas has a pixel for each of the screen's, not one for each of the page's.
    assert.deepEqual(page.canvas, [720, 1280]);
    assert.equal(page.loading, true, "the loading screen is gone");
    assert.equal(parseFloat(page.progress), 100, "the progress bar went to the end");
    assert.equal(page.failure, true, "no error message");
    const first = await state(game);
    assert.equal(first.screen, "selectgame");
    await until(game, "a few more frames", (now) => now.frame > first.frame + 10);
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });

  test("says clearly when the module cannot load", async () => {
    const context = await site.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setRequestInterception(true);
    page.on("request", (request) => {
      if (request.url().endsWith("varnolet.wasm")) {
        request.respond({ status: 404, body: "" });
      } else {
        request.continue();
      }
    });
    await page.goto(site.url);
    await page.waitForSelector("#failure:not([hidden])", { timeout: wait_ms });
    const message = await page.$eval("#failure-text", (element) => element.textContent);
    assert.match(message, /could not be loaded \(varnolet\.wasm: 404/);
    // A browser without WebAssembly is told so before anything else loads.
    const old_browser = await context.newPage();
    await old_browser.evaluateOnNewDocument(() => {
      delete window.WebAssembly;
    });
    await old_browser.goto(site.url);
    await old_browser.waitForSelector("#failure:not([hidden])", { timeout: wait_ms });
    assert.match(await old_browser.$eval("#failure-text", (element) => element.textContent),
                 /cannot run WebAssembly/);
    await context.close();
  });

  test("can be added to a home screen: a manifest whose icons are there at their sizes", async () => {
    const manifest = await (await fetch(`${site.url}manifest.webmanifest`)).json();
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.orientation, "portrait");
    assert.ok(manifest.icons.some((icon) => icon.purpose === "maskable"));
    for (const icon of manifest.icons) {
      const picture = decode_png(Buffer.from(await (await fetch(`${site.url}${icon.src}`)).arrayBuffer()));
      assert.equal(`${picture.width}x${picture.height}`, icon.sizes, icon.src);
    }
  });

  test("the site holds the page's files and nothing else, each compressible one also as .br and .gz",
       async () => {
    // The files the service worker keeps, as the build wrote them into it.
    const worker = await readFile(path.join(site_folder, "service-worker.js"), "utf8");
    const kept = JSON.parse(/const files = (\[[^\]]*\]);/.exec(worker)[1]).filter((file) => file !== "./");
    const later = JSON.parse(/const later = (\[[^\]]*\]);/.exec(worker)[1]);
    const manifest = JSON.parse(await readFile(path.join(site_folder, "manifest.webmanifest"), "utf8"));
    const page_files = new Set([...kept, ...later, "service-worker.js",
                                ...manifest.icons.map((icon) => icon.src)]);
    const expected = new Set(page_files);
    for (const file of page_files) {
      if (!file.endsWith(".png")) {
        const bytes = await readFile(path.join(site_folder, file));
        const gzip = await readFile(path.join(site_folder, `${file}.gz`));
        const brotli = await readFile(path.join(site_folder, `${file}.br`));
        assert.ok(gunzipSync(gzip).equals(bytes), `${file}.gz holds ${file}`);
        assert.ok(brotliDecompressSync(brotli).equals(bytes), `${file}.br holds ${file}`);
        expected.add(`${file}.gz`).add(`${file}.br`);
      }
    }
    // Every file in the folder and its subfolders, by its path in the site.
    const present = [];
    const walk = async (folder) => {
      for (const entry of await readdir(path.join(site_folder, folder), { withFileTypes: true })) {
        const name = folder ? `${folder}/${entry.name}` : entry.name;
        assert.ok(entry.isFile() || entry.isDirectory(), `${name} is a file or a folder`);
        await (entry.isDirectory() ? walk(name) : present.push(name));
      }
    };
    await walk("");
    assert.deepEqual(present.sort(), [...expected].sort());

    // The worker keeps everything a load of the page fetches (the worker itself apart).
    const game = await open_game(site.browser, site.url, { query: "?ads=0" });
    const fetched = await game.page.evaluate(() =>
      performance.getEntriesByType("resource").map((entry) => new URL(entry.name).pathname));
    for (const file of fetched.map((name) => name.replace(/^\//, "")).filter((name) => name !== "service-worker.js")) {
      assert.ok(kept.includes(file), `the worker keeps ${file}`);
    }
    await game.context.close();
  });

  test("shows the ad stand-in's banner unless the address switches it off", async () => {
    const viewport = { width: 360, height: 640, deviceScaleFactor: 1 };
    // The bottom strip of the screen, where the banner stands once it has loaded: mostly the
    // banner's dark slate, where the game's own background is a light purple.
    const strip = async (game) => {
      const picture = decode_png(await game.page.screenshot({ clip: { x: 0, y: 600, width: 360, height: 40 } }));
      let dark = 0;
      let all = 0;
      for (let y = 0; y < picture.height; y += 4) {
        for (let x = 0; x < picture.width; x += 4) {
          const [r, g, b] = picture.pixel(x, y);
          dark += r < 80 && g < 80 && b < 100 ? 1 : 0;
          all += 1;
        }
      }
      return dark > all / 2;
    };
    // No command and no input wakes the page: the banner's load alone must bring the frame that
    // shows it.
    const waited = Date.now();
    const with_ads = await open_game(site.browser, site.url, { viewport, query: "?seed=2" });
    while (!(await strip(with_ads))) {
      assert.ok(Date.now() - waited < wait_ms, "no banner without input");
      await sleep(100);
    }
    await with_ads.context.close();
    const without = await open_game(site.browser, site.url, { viewport, query: "?seed=2&ads=0" });
    await sleep(Date.now() - waited);
    assert.equal(await strip(without), false, "a banner with ads=0");
    await without.context.close();

    // A match's start shows the loaded interstitial, which the state's events list as the
    // driver's do.
    const game = await open_game(site.browser, site.url, { viewport, query: "?seed=2" });
    await until(game, "the ads' load time", (now) => now.time > 3);
    await commands(game, [
      "press PlayClick", "seconds 0.5", "press playOffline", "seconds 0.5", "press onPlayerNo 2",
      "seconds 0.5", "press onSelectColor 0", "seconds 0.5",
    ]);
    await state(game);
    assert.ok(game.events.some((event) => event.ad === "interstitial.show"),
              JSON.stringify(game.events.filter((event) => event.ad)));
    await game.context.close();
  });

  test("mouse clicks take the menus into a four-seat Ludo match", async () => {
    const viewport = { width: 450, height: 700, deviceScaleFactor: 1 };
    const game = await open_game(site.browser, site.url, { viewport, query: "?ads=0&seed=3" });
    const match = await click_into_a_match(game, viewport, { players: 4, colours: 4 });
    assert.deepEqual(match.match.seats.map((seat) => [seat.isPlayable, seat.isPlayer]),
                     [[true, true], [true, true], [true, true], [true, true]]);
    // The clicks started the page's sound, which a browser allows only after a gesture.
    assert.equal(await game.page.evaluate(() => Module.SDL2?.audioContext?.state), "running");
    assert.ok(game.events.some((event) => "audio" in event), "the buttons sounded");
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });

  test("touch taps on a phone start Snakes and Ladders", async () => {
    const viewport = phone;
    const game = await open_game(site.browser, site.url, { viewport, query: "?ads=0&scene=1" });
    const tap = tapper(game, viewport);
    assert.deepEqual(await game.page.evaluate(() => [canvas.width, canvas.height]), [1170, 2532]);
    await shown(game, "selectgame", 5);
    await tap(buttons.play);
    await shown(game, "offlinebtn");
    await tap(buttons.offline);
    await shown(game, "p2btn");
    await tap(buttons.players[2]);
    await shown(game, "colors0");
    await tap(buttons.colours[0]);
    const match = await until(game, "the match", (now) => now.visible.includes("GM"));
    assert.equal(match.scene, "s&i");
    assert.equal(match.match.caption, "Yellow turn");
    // A page that scrolled or zoomed on the taps would have moved the canvas.
    assert.deepEqual(await game.page.evaluate(() => [window.scrollY, visualViewport.scale]), [0, 1]);
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });

  test("a tap chooses the computer's level, which its seats play and a reload remembers", async () => {
    const game = await open_game(site.browser, site.url, { viewport: phone, query: "?ads=0&seed=8" });
    const tap = tapper(game, phone);
    await shown(game, "selectgame", 5);
    await tap(buttons.play);
    await shown(game, "aibtn");
    await tap(buttons.computer);
    await shown(game, "p2btn");
    assert.equal((await state(game)).level, "classic");
    await tap(buttons.levels.hard);
    await until(game, "Hard chosen", (now) => now.level === "hard");
    await tap(buttons.players[2]);
    await shown(game, "colors0");
    await tap(buttons.colours[0]);
    const match = await until(game, "the match", (now) => now.visible.includes("GM"));
    assert.deepEqual(match.match.seats.map((seat) => seat.level), [null, "classic", "hard", "classic"]);
    // Yellow rolls by keyboard until Hard's red has had its turns and moved a token out.
    await game.page.focus("#canvas");
    const started = Date.now();
    for (let now = await state(game); now.match.seats[2].openPuckCount === 0; now = await state(game)) {
      assert.ok(Date.now() - started < 120000, "red never brought a token out");
      if (now.match.playerChance === 0 && now.match.playerProgress === "strike") {
        await game.page.keyboard.press("Space");
      } else if (now.match.playerChance === 0 && now.match.playerProgress === "thinking") {
        await game.page.keyboard.press("1");
      }
      await sleep(100);
    }
    await game.page.reload();
    await game.page.evaluate(() => window.varnolet.ready);
    assert.equal((await state(game)).level, "hard");
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });

  test("rolls and moves through varnolet.command", async () => {
    const game = await open_game(site.browser, site.url, { query: "?ads=0&seed=5" });
    const errors = (await commands(game, [
      "press PlayClick", "seconds 0.5", "press playOffline", "seconds 0.5", "press onPlayerNo 2",
      "seconds 0.5", "press onSelectColor 0", "seconds 1",
    ])).filter((line) => line.error);
    assert.deepEqual(errors, []);
    // A six, which earns another roll, then a three: the yellow token leaves its yard and walks.
    await commands(game, ["rand 6", "tap dice", "seconds 2", "rand 3", "tap dice", "seconds 2"]);
    const rolled = await state(game);
    assert.equal(rolled.match.playerProgress, "thinking");
    assert.deepEqual(rolled.match.seats[0].diceNo, [6, 3]);
    await commands(game, ["tap token 0 0", "seconds 3"]);
    const moved = await state(game);
    assert.equal(moved.match.seats[0].tokens[0].isOpen, true);
    assert.equal(moved.match.seats[0].tokens[0].previousCount, 4);
    assert.equal(moved.match.playerChance, 2, "the turn passes to red");
    // Errors answer as the driver's do, one line each.
    assert.deepEqual(await command(game, "tap token 9 0"),
                     ['{"error":"tap: expected token SEAT I with SEAT 0 to 3 and I from 0"}']);
    assert.deepEqual(await command(game, ""), []);
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });

  test("the sound switch survives a reload", async () => {
    const game = await open_game(site.browser, site.url, { query: "?ads=0" });
    assert.equal((await state(game)).sound.soundtoken, 0);
    await commands(game, ["press OnClicksetting", "seconds 0.5", "press OnClickSound", "frames 2"]);
    assert.equal((await state(game)).sound.soundtoken, 1);
    await game.page.reload();
    await game.page.evaluate(() => window.varnolet.ready);
    const reloaded = await state(game);
    assert.equal(reloaded.frame < 100, true, "a new game after the reload");
    assert.equal(reloaded.sound.soundtoken, 1);
    assert.equal(reloaded.sound.musictoken, 0);
    await game.context.close();
  });

  test("plays offline once loaded", async () => {
    const game = await open_game(site.browser, site.url, { query: "?ads=0" });
    // The service worker has stored every file once it controls the page.
    await game.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => {
          navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true });
        });
      }
    });
    await game.page.setOfflineMode(true);
    game.errors.length = 0;
    await game.page.reload();
    await game.page.evaluate(() => window.varnolet.ready);
    const first = await state(game);
    await until(game, "frames offline", (now) => now.frame > first.frame + 10);
    await commands(game, ["press PlayClick", "seconds 0.5"]);
    assert.equal((await state(game)).screen, "MainScreen");
    assert.deepEqual(game.errors, []);
    await game.page.setOfflineMode(false);
    await game.context.close();
  });

  test("says when a new build has taken over, and a reload plays it", async () => {
    // A copy of the site, served on its own, so that it can be changed as a new build would be.
    const folder = await mkdtemp(path.join(os.tmpdir(), "varnolet-site-"));
    await cp(site_folder, folder, { recursive: true });
    const copy = await serve(folder);
    const controlled = () => navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller ??
      new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true })));
    try {
      const game = await open_game(site.browser, copy.url, { query: "?ads=0" });
      await game.page.evaluate(controlled);
      const old_caches = await game.page.evaluate(() => caches.keys());
      // Reloaded with this build, the page shows no note.
      await game.page.reload();
      await game.page.evaluate(() => window.varnolet.ready);
      await sleep(500);
      assert.equal(await game.page.$eval("#update", (element) => element.hidden), true);

      // A new build: another page style, and the worker's list with a new version.
      const marker = "/* a new build */";
      await writeFile(path.join(folder, "page.css"),
                      `${await readFile(path.join(folder, "page.css"), "utf8")}${marker}\n`);
      const worker = await readFile(path.join(folder, "service-worker.js"), "utf8");
      await writeFile(path.join(folder, "service-worker.js"),
                      worker.replace(/const version = "([0-9a-f]+)"/, 'const version = "0000$1"'));
      for (const stale of ["page.css", "service-worker.js"].flatMap((file) => [`${file}.gz`, `${file}.br`])) {
        await rm(path.join(folder, stale));
      }
      await game.page.reload();
      await game.page.evaluate(() => window.varnolet.ready);
      await game.page.waitForSelector("#update:not([hidden])", { timeout: wait_ms });
      assert.match(await game.page.$eval("#update", (element) => element.textContent), /A new version is ready\./);

      await Promise.all([game.page.waitForNavigation(), game.page.click("#update-reload")]);
      await game.page.evaluate(() => window.varnolet.ready);
      const now = await game.page.evaluate(async () => ({
        caches: await caches.keys(),
        style: await (await fetch("page.css")).text(),
        note_hidden: document.getElementById("update").hidden,
      }));
      assert.ok(now.style.includes(marker), "the page runs the new build");
      assert.equal(now.caches.length, 1);
      assert.ok(!old_caches.includes(now.caches[0]), "the new build's files replaced the old ones");
      assert.equal(now.note_hidden, true);
      assert.deepEqual(game.errors, []);
      await game.context.close();
    } finally {
      await copy.close();
      await rm(folder, { recursive: true, force: true });
    }
  });

  test("speaks the browser's language and loads a script's shaper and font only when shown", async () => {
    // The fonts of other scripts and the build with the shaper that the page asked for.
    const fetched = (requests) => requests.map((url) => url.slice(url.lastIndexOf("/") + 1))
      .filter((file) => file.startsWith("Noto") || file.startsWith("varnolet-shaped")).sort();
    const english_requests = [];
    const english = await open_game(site.browser, site.url, {
      query: "?ads=0", prepare: (page) => page.on("request", (r) => english_requests.push(r.url())),
    });
    const first = await state(english);
    assert.equal(first.language, "en");
    await until(english, "frames in English", (now) => now.frame > first.frame + 10);
    assert.deepEqual(fetched(english_requests), [], "English needs no shaper and no other font");
    // Hindi chosen on the settings panel (whose list names each language in its own script):
    // the page starts again with the shaper.
    await commands(english, ["press OnClicksetting", "seconds 0.5", "press OnClicklanguage",
                             "seconds 0.5"]);
    await Promise.all([
      english.page.waitForNavigation(),
      english.page.evaluate(() => { window.varnolet.command("press onSelectLanguage 1"); }),
    ]);
    await english.page.waitForFunction(() => window.varnolet, { timeout: wait_ms });
    await english.page.evaluate(() => window.varnolet.ready);
    assert.equal((await state(english)).language, "hi");
    const hindi_files = ["NotoSansDevanagariUI-Bold.ttf", "varnolet-shaped.wasm"];
    await until(english, "the shaper and the Devanagari face",
                () => hindi_files.every((file) => fetched(english_requests).includes(file)));
    await english.context.close();

    const requests = [];
    const game = await open_game(site.browser, site.url, {
      query: "?ads=0",
      prepare: async (page) => {
        page.on("request", (r) => requests.push(r.url()));
        await page.evaluateOnNewDocument(() => {
          Object.defineProperty(navigator, "languages", { get: () => ["de-DE", "ar-EG", "en"] });
        });
      },
    });
    assert.equal((await state(game)).language, "ar", "the first of the browser's that it speaks");
    await until(game, "the Arabic face", () => fetched(requests).some((f) => f.includes("Arabic")));
    assert.ok(fetched(requests).includes("varnolet-shaped.wasm"), "loaded with the shaper at once");
    // Another language on the settings panel: at once, with its own script's face, and kept.
    await commands(game, ["press OnClicksetting", "seconds 0.5", "press OnClicklanguage",
                          "seconds 0.5", "press onSelectLanguage 3", "frames 2"]);
    assert.equal((await state(game)).language, "pt-BR");
    await game.page.reload();
    await game.page.evaluate(() => window.varnolet.ready);
    assert.equal((await state(game)).language, "pt-BR", "the choice survives a reload");
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });

  test("share copies the text where there is no share sheet", async () => {
    const game = await open_game(site.browser, site.url, { query: "?ads=0" });
    await game.context.overridePermissions(site.url, ["clipboard-read", "clipboard-sanitized-write"]);
    // Headless Chromium on Linux has no share sheet: the text goes to the clipboard.
    assert.equal(await game.page.evaluate(() => typeof navigator.share), "undefined");
    await game.page.bringToFront();
    await game.page.focus("#canvas");
    await commands(game, ["press OnShareClick", "seconds 0.5"]);
    await state(game);
    const shared = game.events.find((event) => event.share);
    assert.ok(shared, "a share event");
    const copied = await game.page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, shared.share.text);
    await game.context.close();
  });

  test("rate opens the store in a new tab; exit shows a notice and stays", async () => {
    const game = await open_game(site.browser, site.url, { query: "?ads=0" });
    // The new tab is only looked at: the test machine is offline, and the page it opens not ours.
    // (The page's service worker is a target too, which may appear meanwhile.)
    const opened = new Promise((resolve) => {
      const created = (target) => {
        if (target.type() === "page") {
          game.context.off("targetcreated", created);
          resolve(target);
        }
      };
      game.context.on("targetcreated", created);
    });
    await command(game, "press OnRateButtonClick");
    const tab = await opened;
    assert.match(tab.url(), /^https:\/\/play\.google\.com\/store\/apps\/details\?id=/);
    // The tab has no way back to the game's page.
    const store = await tab.page();
    assert.equal(await store?.evaluate(() => window.opener), null);
    await store?.close();
    // A page in the background gets no animation frames, so its commands wait for the front.
    await game.page.bringToFront();
    await command(game, "seconds 0.5");
    // Escape on the canvas is the back button: on the game-choice screen it asks about exit.
    await game.page.focus("#canvas");
    await game.page.keyboard.press("Escape");
    await until(game, "the exit question", (now) => now.visible.includes("exit_popup"));
    await commands(game, ["press Exit_yes", "seconds 0.5"]);
    const after_exit = await state(game);
    assert.equal(after_exit.screen, "selectgame");
    assert.equal(after_exit.visible.includes("exit_popup"), false);
    assert.ok(game.events.some((event) => event.quit === true));
    await game.context.close();
  });

  // Sixteen of the game's frames in each of the page's: the matches play as they do, in a
  // fraction of the time.
  test("two persons play Snakes and Ladders to the win with Space alone", async () => {
    const viewport = { width: 450, height: 700, deviceScaleFactor: 1 };
    const game = await open_game(site.browser, site.url, { viewport, query: "?ads=0&scene=1&pace=16&report=waits" });
    await click_into_a_match(game, viewport, { players: 2 });
    const won = await play_to_the_win(game);
    assert.ok(won.match.win !== "" || won.match.winRows.some((row) => row !== ""), JSON.stringify(won.match));
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });

  test("a person plays Ludo against three computers to the win with Space and 1 to 4", async () => {
    const viewport = { width: 450, height: 700, deviceScaleFactor: 1 };
    const game = await open_game(site.browser, site.url, { viewport, query: "?ads=0&pace=16&report=waits" });
    await click_into_a_match(game, viewport, { computer: true, players: 4 });
    await play_to_the_win(game);
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });

  test("a phone shows the backdrop around the game, and held sideways asks to be turned", async () => {
    const look = async (viewport) => {
      const game = await open_game(site.browser, site.url, { viewport, query: "?ads=0" });
      const hint = await game.page.evaluate(() => {
        const element = document.getElementById("turn-hint");
        return getComputedStyle(element).display === "none" ? null : element.textContent;
      });
      // Where the page would show beside the game, the game's backdrop: not the page's own dark
      // background, nor the slate of empty bars.
      const side = viewport.width > viewport.height ? [20, viewport.height / 2] : [viewport.width / 2, 20];
      const picture = decode_png(await game.page.screenshot({ clip: { x: side[0], y: side[1], width: 1, height: 1 } }));
      await game.context.close();
      return { hint, bar: picture.pixel(0, 0).slice(0, 3) };
    };
    const phone = { deviceScaleFactor: 1, isMobile: true, hasTouch: true };
    const upright = await look({ width: 412, height: 892, ...phone });
    const sideways = await look({ width: 892, height: 412, ...phone });
    const computer = await look({ width: 1280, height: 720, deviceScaleFactor: 1 });
    assert.equal(upright.hint, null);
    assert.match(sideways.hint ?? "", /Turn your phone upright/);
    assert.equal(computer.hint, null, "a computer's wide window is not asked to turn");
    for (const { bar } of [upright, sideways, computer]) {
      const dark = bar.every((value) => value < 60);
      assert.ok(!dark, `the bar beside the game reads ${bar}`);
    }
  });

  test("a page in a background tab rests its music until the tab is back", async () => {
    const viewport = { width: 360, height: 640, deviceScaleFactor: 1 };
    const game = await open_game(site.browser, site.url, { viewport, query: "?ads=0" });
    // A click on the title (no button there) is the gesture that lets the page's sound start.
    const title = page_point(viewport, 360, 900);
    await game.page.mouse.click(title.x, title.y);
    const context_state = () => game.page.evaluate(() => Module.SDL2?.audioContext?.state);
    const becomes = async (wanted) => {
      const started = Date.now();
      while ((await context_state()) !== wanted) {
        assert.ok(Date.now() - started < wait_ms, `the audio context never became ${wanted}`);
        await sleep(50);
      }
    };
    await becomes("running");
    const show = (hidden) => game.page.evaluate((now_hidden) => {
      Object.defineProperty(document, "hidden", { value: now_hidden, configurable: true });
      Object.defineProperty(document, "visibilityState",
                            { value: now_hidden ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await show(true);
    await becomes("suspended");
    await show(false);
    await becomes("running");
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });

  test("a fixed-seed screen matches the desktop's screenshot of the same state", async () => {
    const script = [
      "seconds 1", "press PlayClick", "seconds 1", "press playOffline", "seconds 1",
      "press onPlayerNo 4", "seconds 1", "press onSelectColor 0", "seconds 0.5",
      "press onSelectColor 1", "seconds 0.5", "press onSelectColor 2", "seconds 0.5",
      "press onSelectColor 3", "seconds 1", "rand 5", "tap dice", "seconds 2",
    ];
    const folder = await mkdtemp(path.join(os.tmpdir(), "varnolet-web-"));
    try {
      const desktop_file = path.join(folder, "desktop.png");
      const run = spawnSync(desktop_driver(), [
        "--headless", "--seed", "11", "--ad-latency", "-1", "--prefs", path.join(folder, "prefs.json"),
      ], { input: `${script.join("\n")}\nscreenshot ${desktop_file}\n`, encoding: "utf8" });
      assert.equal(run.status, 0, run.stderr);
      assert.doesNotMatch(run.stdout, /error/);

      // The page runs only the commands' frames: the same frames as the driver's.
      const viewport = { width: 360, height: 640, deviceScaleFactor: 2 };
      const game = await open_game(site.browser, site.url, {
        viewport, query: "?ads=0&seed=11&frames=commands",
      });
      assert.deepEqual((await commands(game, script)).filter((line) => line.error), []);
      await game.page.evaluate(() => new Promise((resolve) => {
        requestAnimationFrame(() => requestAnimationFrame(resolve));
      }));
      const page_file = path.join(folder, "page.png");
      await game.page.screenshot({ path: page_file });
      await game.context.close();

      const desktop = decode_png(await readFile(desktop_file));
      const shot = decode_png(await readFile(page_file));
      assert.deepEqual([shot.width, shot.height], [desktop.width, desktop.height]);
      let total = 0;
      let far = 0;
      for (let y = 0; y < shot.height; ++y) {
        for (let x = 0; x < shot.width; ++x) {
          const a = shot.pixel(x, y);
          const b = desktop.pixel(x, y);
          const difference = Math.max(...[0, 1, 2].map((i) => Math.abs(a[i] - b[i])));
          total += difference;
          far += difference > 48 ? 1 : 0;
        }
      }
      const pixels = shot.width * shot.height;
      const mean = total / pixels;
      console.log(`# page against desktop: mean difference ${mean.toFixed(2)}, ` +
                  `${((far / pixels) * 100).toFixed(2)} % of pixels far apart`);
      assert.ok(mean < 4, `mean difference ${mean}`);
      assert.ok(far / pixels < 0.01, `${far} pixels far apart`);
    } finally {
      await rm(folder, { recursive: true, force: true });
    }
  });
});
