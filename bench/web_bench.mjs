// The browser version's weight and speed, measured in headless Chromium on the site that
// `make web` built (build/web-site), served from 127.0.0.1 as the browser tests serve it:
//
//   download   every file the page fetches to play, plainly and as its gzip (level 9) and brotli
//              copies in the site, and what the browser took over the wire from the test server,
//              which sends those copies; the goals are 1.0 MB gzip and 0.8 MB brotli
//   first      milliseconds from the start of navigation to the first picture on the canvas, the
//              median of several loads in fresh profiles (nothing cached); the goal is 0.25 s
//   frames     frames a second while something moves (the game-choice screen's dice, kept
//              spinning by clicks); the page runs none while nothing does
//   idle       CPU time of all of Chromium's processes while the page sits on the game-choice
//              screen with nothing moving, as a share of one core (the page's main thread apart),
//              first with the music playing, then with it off (nothing sounds: the goal is 2 %);
//              then a page whose frames sleep (driven by commands alone) and an empty page, the
//              browser's own share
//   hard       the Hard computer's decisions over whole matches against Classic, timed by the
//              browser build of the match core (build/web/bench/); the
//              goal is 60 ms at worst
//
// Run with `make bench-web`; RUNS=N sets the loads for the first frame (default 5), IDLE_SECONDS
// the idle window (default 10).
import { readFileSync, readdirSync, statSync } from "node:fs";
import path from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import {
  open_game, page_point, root, site as site_folder, sleep, start, state, until,
} from "../web/tests/game_page.mjs";
import { serve } from "../web/tests/static_server.mjs";

const runs = Number(process.env.RUNS ?? 5);
const idle_seconds = Number(process.env.IDLE_SECONDS ?? 10);
const clock_ticks = 100; // USER_HZ: /proc's CPU times count hundredths of a second

// CPU seconds so far of the process `pid` and every process below it.
function cpu_seconds(pid) {
  const children = new Map();
  const times = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) {
      continue;
    }
    let text;
    try {
      text = readFileSync(`/proc/${entry}/stat`, "utf8");
    } catch {
      continue; // gone meanwhile
    }
    // The command name is in parentheses and may hold spaces: the fields follow the last one.
    const fields = text.slice(text.lastIndexOf(")") + 2).split(" ");
    const parent = Number(fields[1]);
    times.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / clock_ticks);
    if (!children.has(parent)) {
      children.set(parent, []);
    }
    children.get(parent).push(Number(entry));
  }
  let total = 0;
  const queue = [pid];
  while (queue.length > 0) {
    const next = queue.pop();
    total += times.get(next) ?? 0;
    queue.push(...(children.get(next) ?? []));
  }
  return total;
}

// Resolves once `lines` holds `count` entries, or fails after a generous wait.
async function until_lines(lines, count) {
  for (let waited = 0; lines.length < count; waited += 100) {
    if (waited > 120000) {
      throw new Error(`only ${lines.length} of ${count} lines came`);
    }
    await sleep(100);
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const site = await start();
try {
  // Download: what one load fetches, each file plainly and as its compressed copies in the site,
  // and what the browser took over the wire from a server that sends those copies.
  const fetched = new Map();
  const first = await open_game(site.browser, site.url, { query: "?ads=0" });
  const entries = await first.page.evaluate(() => [
    ...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource"),
  ].map((entry) => ({ name: entry.name, transferred: entry.transferSize })));
  await first.context.close();
  const size_of = (file, encode) => {
    try {
      return statSync(file).size;
    } catch {
      return encode(readFileSync(file.replace(/\.(gz|br)$/, ""))).length;
    }
  };
  let transferred = 0;
  for (const { name: url, transferred: bytes } of entries) {
    const name = new URL(url).pathname.replace(/^\//, "") || "index.html";
    if (!fetched.has(name) && name !== "service-worker.js") {
      transferred += bytes;
      const file = path.join(site_folder, name);
      fetched.set(name, {
        plain: statSync(file).size,
        gzip: size_of(`${file}.gz`, (bytes) => gzipSync(bytes, { level: 9 })),
        brotli: size_of(`${file}.br`, (bytes) => brotliCompressSync(bytes, {
          params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
        })),
      });
    }
  }
  const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
  const total = { plain: 0, gzip: 0, brotli: 0 };
  console.log("download (plain, gzip -9, brotli):");
  for (const [name, size] of fetched) {
    console.log(`  ${name.padEnd(22)} ${kb(size.plain).padStart(8)} ${kb(size.gzip).padStart(8)} ` +
                `${kb(size.brotli).padStart(8)}`);
    for (const key of Object.keys(total)) {
      total[key] += size[key];
    }
  }
  console.log(`  ${"total".padEnd(22)} ${kb(total.plain).padStart(8)} ${kb(total.gzip).padStart(8)} ` +
              `${kb(total.brotli).padStart(8)}`);
  console.log(`  taken over the wire from a server that sends the compressed copies: ${kb(transferred)}`);

  // First frame, in fresh profiles.
  const times = [];
  for (let run = 0; run < runs; ++run) {
    const game = await open_game(site.browser, site.url, { query: "?ads=0" });
    times.push(await game.page.evaluate(() => window.varnolet.first_frame_ms));
    await game.context.close();
  }
  console.log(`first frame: median ${median(times).toFixed(0)} ms after navigation ` +
              `(${times.map((t) => t.toFixed(0)).join(", ")})`);

  // Frames a second while something moves: a click on an empty part of the game-choice screen
  // spins its dice for half a second, counted over most of it, three times (the page runs no
  // frames while nothing moves). Then the idle page.
  const viewport = { width: 360, height: 640, deviceScaleFactor: 2 };
  const game = await open_game(site.browser, site.url, { viewport, query: "?ads=0&seed=1" });
  await until(game, "a settled screen", (now) => now.time > 3);
  const empty = page_point(viewport, 90, 60);
  const pid = site.browser.process().pid;
  const session = await game.page.createCDPSession();
  await session.send("Performance.enable");
  const task_seconds = async () => {
    const { metrics } = await session.send("Performance.getMetrics");
    return metrics.find((metric) => metric.name === "TaskDuration").value;
  };
  let spun_frames = 0;
  let spun_ms = 0;
  let spun_task = 0;
  for (let spin = 0; spin < 3; ++spin) {
    await game.page.mouse.click(empty.x, empty.y);
    await sleep(50);
    const before = await state(game);
    const task_start = await task_seconds();
    const started = Date.now();
    await sleep(350);
    spun_task += (await task_seconds()) - task_start;
    const after = await state(game);
    spun_frames += after.frame - before.frame;
    spun_ms += Date.now() - started;
    // The dice settles soon after; then nothing on the screen moves.
    await sleep(1000);
  }
  console.log(`frames: ${((spun_frames * 1000) / spun_ms).toFixed(1)} a second, ` +
              `${((spun_task * 1000 * 100) / spun_ms).toFixed(0)} % of a core on the page's main thread`);
  const cpu_before = cpu_seconds(pid);
  const task_before = await task_seconds();
  const wall_before = Date.now();
  await sleep(idle_seconds * 1000);
  const wall = (Date.now() - wall_before) / 1000;
  const cpu = cpu_seconds(pid) - cpu_before;
  const task = (await task_seconds()) - task_before;
  console.log(`idle: ${((cpu / wall) * 100).toFixed(1)} % of a core for all of Chromium, ` +
              `${((task / wall) * 100).toFixed(1)} % on the page's main thread (${wall.toFixed(1)} s)`);

  // The same page with the music switched off: nothing sounds, so the audio output rests too.
  for (const line of ["press OnClicksetting", "frames 30", "press OnClickmusic", "frames 30"]) {
    await game.page.evaluate((command) => window.varnolet.command(command), line);
  }
  await sleep(2000);
  const quiet_cpu_before = cpu_seconds(pid);
  const quiet_wall_before = Date.now();
  await sleep(idle_seconds * 1000);
  const quiet_wall = (Date.now() - quiet_wall_before) / 1000;
  console.log(`idle with the music off: ` +
              `${(((cpu_seconds(pid) - quiet_cpu_before) / quiet_wall) * 100).toFixed(1)} % of a core ` +
              `for all of Chromium`);
  await game.context.close();

  // A page driven by commands alone stops its animation frames between commands: the loop's
  // own cost when it sleeps, as it will whenever nothing on screen changes.
  const asleep = await open_game(site.browser, site.url, { query: "?ads=0&seed=1&frames=commands" });
  await asleep.page.evaluate(() => window.varnolet.command("seconds 3"));
  await sleep(1000);
  const asleep_before = cpu_seconds(pid);
  const asleep_wall_before = Date.now();
  await sleep(idle_seconds * 1000);
  const asleep_wall = (Date.now() - asleep_wall_before) / 1000;
  console.log(`idle with the frames asleep (frames=commands): ` +
              `${(((cpu_seconds(pid) - asleep_before) / asleep_wall) * 100).toFixed(1)} % of a core`);
  await asleep.context.close();

  // What the browser itself costs with an empty page open, for comparison.
  const blank_context = await site.browser.createBrowserContext();
  const blank = await blank_context.newPage();
  await blank.goto("about:blank");
  await sleep(1000);
  const blank_before = cpu_seconds(pid);
  const blank_wall_before = Date.now();
  await sleep(idle_seconds * 1000);
  const blank_wall = (Date.now() - blank_wall_before) / 1000;
  console.log(`idle with an empty page instead: ` +
              `${(((cpu_seconds(pid) - blank_before) / blank_wall) * 100).toFixed(1)} % of a core`);
  await blank_context.close();

  // The Hard computer's decisions, in a page of their own served from the build folder (the
  // site does not carry it): the module prints its figures.
  const hard_server = await serve(path.join(root, "build/web/bench"));
  const hard_context = await site.browser.createBrowserContext();
  const hard = await hard_context.newPage();
  const figures = [];
  hard.on("console", (message) => {
    if (message.text().startsWith("hard decision")) {
      figures.push(message.text());
    }
  });
  await hard.goto(hard_server.url);
  await until_lines(figures, 3);
  const worst_goal_ms = 60;
  for (const line of figures) {
    const worst = Number(/worst ([\d.]+) ms/.exec(line)?.[1]);
    console.log(`${line} (goal: ${worst_goal_ms} ms at worst${worst <= worst_goal_ms ? ", met" : ", MISSED"})`);
  }
  await hard_context.close();
  await hard_server.close();
} finally {
  await site.close();
}
