// The game's page played as a screen reader's user plays it: only the accessibility tree (the
// snapshot, and buttons found by role and name, focused and pressed with Enter) and the polite
// live region's text; no coordinates and no varnolet.command. A two-person Snakes and Ladders
// match and a Ludo match against three computers, each from the first screen to the win panel.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { open_game, sleep, start } from "./game_page.mjs";

// The game runs this many times as fast as the page, so that whole matches fit in a test.
const pace = 20;
const match_ms = 240000;
const step_ms = 15000;

// Every node of the accessibility tree with `role`, depth first.
function nodes_of(node, role, found = []) {
  if (node === null || node === undefined) {
    return found;
  }
  if (node.role === role) {
    found.push(node);
  }
  for (const child of node.children ?? []) {
    nodes_of(child, role, found);
  }
  return found;
}

class ScreenReader {
  constructor(game) {
    this.page = game.page;
    this.errors = game.errors;
  }

  // Starts listening to the live region: each sentence it is given, once, in order.
  async listen() {
    await this.page.evaluate(() => {
      window.heard = [];
      const live = document.querySelector("[aria-live=polite]");
      for (const line of live.children) {
        window.heard.push(line.textContent);
      }
      new MutationObserver((changes) => {
        for (const change of changes) {
          for (const added of change.addedNodes) {
            window.heard.push(added.textContent);
          }
        }
      }).observe(live, { childList: true });
    });
  }

  heard() {
    return this.page.evaluate(() => window.heard.slice());
  }

  async tree() {
    return this.page.accessibility.snapshot();
  }

  async buttons() {
    return nodes_of(await this.tree(), "button").map((node) => node.name);
  }

  // Waits for a button whose name `matches`; resolves to its name.
  async find(matches, timeout = step_ms) {
    const started = Date.now();
    for (;;) {
      const name = (await this.buttons()).find(matches);
      if (name !== undefined) {
        return name;
      }
      if (Date.now() - started > timeout) {
        throw new Error(`no button ${matches} within ${timeout} ms; the buttons: ` +
                        JSON.stringify(await this.buttons()));
      }
      await sleep(50);
    }
  }

  // Moves the focus to the button of that name, as a screen reader does, and presses Enter.
  async press(name) {
    const button = await this.page.$(`aria/${name}[role="button"]`);
    if (button === null) {
      return false;
    }
    await button.focus();
    await this.page.keyboard.press("Enter");
    await button.dispose();
    return true;
  }

  async press_when_shown(name) {
    await this.find((found) => found === name);
    assert.ok(await this.press(name), name);
  }

  // Plays each of the person's turns by the first thing offered until the win panel is up.
  async play_to_the_win() {
    const started = Date.now();
    for (;;) {
      const names = await this.buttons();
      if (names.includes("Play again")) {
        return names;
      }
      assert.ok(Date.now() - started < match_ms, "the match did not end in time");
      const choice = names.find((name) => name === "Roll the dice") ??
                     names.find((name) => name.startsWith("Token ") && !name.includes("cannot"));
      if (choice === undefined || !(await this.press(choice))) {
        await sleep(60);
      }
    }
  }
}

async function set_up(reader, mode, players, colour) {
  await reader.press_when_shown("PLAY");
  await reader.press_when_shown(mode);
  await reader.press_when_shown(`${players} Players`);
  await reader.press_when_shown(colour);
}

// No sentence comes twice in a row: an event said twice.
function assert_no_repeats(heard) {
  for (let i = 1; i < heard.length; ++i) {
    assert.notEqual(heard[i], heard[i - 1], `said twice: ${heard[i]}`);
  }
}

describe("the page with a screen reader and a keyboard", () => {
  let site;

  before(async () => {
    site = await start();
  });

  after(async () => {
    await site?.close();
  });

  test("plays a Snakes and Ladders match between two persons to the win panel", async () => {
    const game = await open_game(site.browser, site.url, { query: `?scene=1&ads=0&seed=4&pace=${pace}` });
    const reader = new ScreenReader(game);
    await reader.listen();
    await reader.find((name) => name === "PLAY");
    const menus = await reader.tree();
    assert.ok(nodes_of(menus, "image").some((node) => node.name.startsWith("Varnolet")),
              "the canvas is named for what it is");
    assert.deepEqual((await reader.buttons()).slice(0, 5),
                     ["Back", "Rate the app", "Share the app", "More games", "Settings"]);
    await set_up(reader, "Play Offline", 2, "Yellow");
    await reader.find((name) => name === "Roll the dice");
    assert.ok(nodes_of(await reader.tree(), "image").some((node) => node.name === "Snakes and Ladders board"));

    const panel = await reader.play_to_the_win();
    assert.ok(panel.includes("Home"));
    await sleep(300);
    const heard = await reader.heard();
    assert.ok(heard.includes("Varnolet. Choose a game."), heard.slice(0, 3).join(" | "));
    assert.ok(heard.includes("The match begins: Yellow, person; Red, person."));
    assert.ok(heard.includes("Yellow's turn: roll the dice."));
    assert.ok(heard.some((line) => /^Red rolled \d and moves/.test(line)));
    assert.ok(heard.some((line) => /climbs a ladder|slides down a snake/.test(line)));
    assert.ok(heard.some((line) => /Player/.test(line)), "the win panel is read");
    assert_no_repeats(heard);
    assert.deepEqual(game.errors, []);
  });

  test("plays a Ludo match against three computers to the win panel", async () => {
    const game = await open_game(site.browser, site.url, { query: `?ads=0&seed=11&pace=${pace}` });
    const reader = new ScreenReader(game);
    await reader.listen();
    await set_up(reader, "Play with Computer", 4, "Red");
    await reader.find((name) => name === "Roll the dice");
    assert.ok(nodes_of(await reader.tree(), "image").some((node) => node.name === "Ludo board"));

    let offered = null;
    const started = Date.now();
    // The first offer of tokens: each a button named for where it stands and would land.
    while (offered === null) {
      const names = await reader.buttons();
      offered = names.find((name) => /^Token \d, /.test(name)) ?? null;
      if (offered === null) {
        assert.ok(Date.now() - started < match_ms, "no token was ever offered");
        if (!(names.includes("Roll the dice") && (await reader.press("Roll the dice")))) {
          await sleep(60);
        }
      }
    }
    assert.match(offered, /^Token \d, (out of the yard to square 1|square \d+ to (\d+|home))/);

    await reader.play_to_the_win();
    await sleep(300);
    const heard = await reader.heard();
    assert.ok(heard.includes("The match begins: Yellow, Computer2; Blue, Computer3; Red, User; " +
                             "Green, Computer1."), heard.slice(0, 8).join(" | "));
    assert.ok(heard.includes("Red's turn: roll the dice."));
    assert.ok(heard.some((line) => /^Red rolled \d\. Choose a token for \d: Token \d, /.test(line)));
    assert.ok(heard.some((line) => /^Red (moves token \d from|brings token \d out)/.test(line)));
    // A computer's turn is one sentence.
    assert.ok(heard.some((line) => /^(Yellow|Blue|Green) rolled [\d, and]+(: .+)?\.$/.test(line)));
    assert.ok(heard.some((line) => /You Won|Player Won/.test(line)), "the win panel is read");
    assert_no_repeats(heard);
    assert.deepEqual(game.errors, []);
  });
});
