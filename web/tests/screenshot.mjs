// Takes a picture of the game's page as a phone shows it: plays a driver script (one command a
// line, as the headless driver reads them) in the page built into build/web-site, driven by commands
// alone so that a seed gives the same picture every time, and saves the page as a PNG.
//
//   node web/tests/screenshot.mjs SCRIPT OUT.png [SEED] [LANGUAGE]
//
// The script's screenshot and quit lines are skipped; the picture is taken at its end, once the
// fonts its texts need have arrived.
import { readFile } from "node:fs/promises";
import { commands, open_game, start } from "./game_page.mjs";

const [script_file, out_file, seed = "4", language = "en"] = process.argv.slice(2);
if (!script_file || !out_file) {
  console.error("usage: node web/tests/screenshot.mjs SCRIPT OUT.png [SEED] [LANGUAGE]");
  process.exit(2);
}
const lines = (await readFile(script_file, "utf8")).split("\n")
  .filter((line) => !/^\s*(screenshot|quit)\b/.test(line));
const site = await start();
try {
  // A phone in portrait, taller than the game's screen: the bars above and below are the page's.
  const viewport = { width: 412, height: 892, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  const game = await open_game(site.browser, site.url, {
    viewport,
    query: `?ads=0&seed=${encodeURIComponent(seed)}&lang=${encodeURIComponent(language)}` +
      "&frames=commands",
  });
  const errors = (await commands(game, lines)).filter((line) => line.error);
  if (errors.length > 0) {
    throw new Error(`the script failed: ${JSON.stringify(errors)}`);
  }
  // A face the texts need is fetched when first asked for: once none is on its way, one more
  // batch of commands draws the screen with it.
  await game.page.waitForFunction(() => Object.values(window.Module.fontRequests ?? {})
    .every((request) => request === "failed"));
  await commands(game, ["state"]);
  await game.page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(resolve));
  }));
  await game.page.screenshot({ path: out_file });
} finally {
  await site.close();
}
