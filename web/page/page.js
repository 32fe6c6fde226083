// The game's page script: loads the module with a progress bar, says clearly when it cannot,
// passes the address's parameters on to the game, offers the driver's commands to scripts as
// `varnolet.command(line)`, and registers the service worker that keeps the page for offline play
// (and says when a new build has taken over, so that a reload plays it).
//
// Parameters: seed=N (the random numbers' seed), scene=0|1 (Ludo or Snakes and Ladders first),
// ads=0 (no ad stand-in), frames=commands (the game runs only the frames commands ask for),
// pace=N (the game runs N times as fast) and report=waits (the game's state each time it waits
// for a player, in varnolet.waits and varnolet.last_wait), for tests that play whole matches.
"use strict";

(() => {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const progress = document.getElementById("progress");
  const loading_text = document.getElementById("loading-text");
  const failure = document.getElementById("failure");
  const failure_text = document.getElementById("failure-text");
  const update = document.getElementById("update");

  let failed = false;
  // Called with every failure: the commands still waiting for their answer get this error.
  const on_failure = [];
  function fail(message) {
    if (failed) {
      return;
    }
    failed = true;
    failure_text.textContent = message;
    failure.hidden = false;
    loading.hidden = true;
    console.error(`varnolet: ${message}`);
    for (const call of on_failure) {
      call(new Error(message));
    }
  }
  watch_for_module_failure();

  // A fault in the module (a trap of its code, an error thrown from its script) stops the game
  // for good: the page then says so instead of showing a picture that no longer answers.
  function watch_for_module_failure() {
    const stopped = "The game stopped because of an error";
    const from_module = (error, file) => error instanceof WebAssembly.RuntimeError ||
      (typeof file === "string" && /\/varnolet\.js(\?|$)/.test(file));
    window.addEventListener("error", (event) => {
      if (typeof WebAssembly === "object" && from_module(event.error, event.filename)) {
        fail(`${stopped} (${event.message}). Reloading the page starts it again.`);
      }
    });
    window.addEventListener("unhandledrejection", (event) => {
      if (typeof WebAssembly === "object" && from_module(event.reason)) {
        fail(`${stopped} (${event.reason.message}). Reloading the page starts it again.`);
      }
    });
  }

  // The canvas is the game's alone.
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  canvas.addEventListener("pointerdown", () => canvas.focus({ preventScroll: true }));
  for (const name of ["gesturestart", "gesturechange", "dblclick"]) {
    document.addEventListener(name, (event) => event.preventDefault(), { passive: false });
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail("This browser cannot run WebAssembly, which the game needs. " +
         "A current version of Chrome, Firefox, Safari or Edge can.");
    return;
  }

  const parameters = new URLSearchParams(window.location.search);
  const game_arguments = [];
  for (const [name, option] of [["seed", "--seed"], ["scene", "--scene"], ["ads", "--ads"],
                                ["lang", "--lang"], ["pace", "--pace"]]) {
    if (parameters.has(name)) {
      game_arguments.push(option, parameters.get(name));
    }
  }
  // The browser's languages, most wanted first: the game follows the first it speaks until a
  // language is chosen in its settings.
  const languages = navigator.languages && navigator.languages.length > 0
    ? navigator.languages : [navigator.language || ""];
  game_arguments.push("--system-languages", languages.join(","));
  if (parameters.get("frames") === "commands") {
    game_arguments.push("--commands-only");
  }
  if (parameters.get("report") === "waits") {
    game_arguments.push("--report-waits");
  }

  // The build of the game to load: the languages whose scripts need shaping (Devanagari, Arabic)
  // come with the shaper, a larger module that the other languages never download. The game itself
  // decides the language (the address's, the one chosen in its settings, the browser's) and asks
  // for the other build when this guess was wrong, or when such a language is chosen.
  const codes = ["en", "hi", "es", "pt-br", "fr", "id", "ar"];
  const shaped_codes = ["hi", "ar"];
  // The game's language that a tag names, as the game matches it ("pt" and "pt-PT" name pt-BR).
  function language_of(tag) {
    const wanted = String(tag ?? "").split(/[.@]/)[0].replace(/_/g, "-").toLowerCase();
    if (codes.includes(wanted)) {
      return wanted;
    }
    const primary = wanted.split("-")[0] === "in" ? "id" : wanted.split("-")[0];
    return codes.find((code) => code.split("-")[0] === primary) ?? null;
  }
  function saved_language() {
    try {
      const saved = JSON.parse(window.localStorage.getItem("varnolet.preferences") ?? "{}");
      return language_of(saved?.strings?.language);
    } catch {
      return null;
    }
  }
  const starting_language = language_of(parameters.get("lang")) ?? saved_language() ??
    languages.map(language_of).find((code) => code !== null) ?? "en";
  let wants_shaper = shaped_codes.includes(starting_language);
  try {
    wants_shaper ||= window.sessionStorage.getItem("varnolet.shaped") === "1";
  } catch {
    // No session storage: the guess above stands.
  }
  const module_name = wants_shaper ? "varnolet-shaped" : "varnolet";

  // Bytes received and expected of the module (wasm) and its data.
  const received = { wasm: 0, data: 0 };
  const expected = { wasm: 0, data: 0 };
  function show_progress() {
    const total = expected.wasm + expected.data;
    if (total > 0) {
      const fraction = Math.min(1, (received.wasm + received.data) / total);
      progress.style.width = `${(fraction * 100).toFixed(1)}%`;
      loading_text.textContent = `Loading… ${Math.round(fraction * 100)} %`;
    }
  }

  // Counts the bytes of the module as they arrive, for the progress bar.
  async function count(body) {
    const reader = body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) {
        return;
      }
      received.wasm += value.byteLength;
      show_progress();
    }
  }

  // Streams the module, compiling while it arrives, and counts its bytes on the way.
  async function instantiate(imports) {
    const response = await fetch(`${module_name}.wasm`, { credentials: "same-origin" });
    if (!response.ok) {
      throw new Error(`${module_name}.wasm: ${response.status} ${response.statusText}`);
    }
    const encoded = response.headers.get("Content-Encoding");
    expected.wasm = encoded ? 0 : Number(response.headers.get("Content-Length")) || 0;
    if (typeof WebAssembly.instantiateStreaming === "function") {
      // The browser compiles the response itself as it streams in (a stream made of it in the
      // page would be cut short once compiled, as an aborted request); a copy counts the bytes.
      count(response.clone().body).catch(() => {});
      return WebAssembly.instantiateStreaming(response, imports);
    }
    return WebAssembly.instantiate(await response.arrayBuffer(), imports);
  }

  // The driver's commands: each answers with the output lines of the command, once the game has
  // carried it out at its next frame.
  let next_command = 1;
  const answers = new Map();
  let started;
  const running = new Promise((resolve) => (started = resolve));
  let first_frame;
  const drawn = new Promise((resolve) => (first_frame = resolve));
  on_failure.push((error) => {
    for (const { reject } of answers.values()) {
      reject(error);
    }
    answers.clear();
  });
  window.varnolet = {
    command(line) {
      if (typeof line !== "string") {
        return Promise.reject(new TypeError("varnolet.command takes one line of text"));
      }
      return running.then(() => new Promise((resolve, reject) => {
        if (failed) {
          reject(new Error("the game has stopped"));
          return;
        }
        const id = next_command++;
        answers.set(id, { resolve, reject });
        try {
          send_command(id, line);
        } catch (error) {
          fail(`The game stopped because of an error (${error.message}). ` +
               "Reloading the page starts it again.");
        }
      }));
    },
    // Resolves once the first picture is on the canvas.
    ready: drawn,
    // With report=waits: how many times the game has come to wait for a player (only a touch or
    // key moves it on), and its state the last time (the driver's state object, with "still":
    // whether its picture stood still too), so that tests act when it asks.
    waits: 0,
    last_wait: null,
  };

  // Hands a command line to the module through its heap (never its stack, which a long line
  // would overrun); a line over the module's limit is not copied at all, only its length told.
  function send_command(id, line) {
    const module = window.Module;
    const bytes = module.lengthBytesUTF8(line);
    if (bytes > module._varnolet_max_command_bytes()) {
      module._varnolet_command(id, 0, bytes);
      return;
    }
    const text = module._malloc(bytes + 1);
    try {
      module.stringToUTF8(line, text, bytes + 1);
      module._varnolet_command(id, text, bytes);
    } finally {
      module._free(text);
    }
  }

  window.Module = {
    canvas,
    arguments: game_arguments,
    postRun: [() => started()],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // The data's download reports "... (received/expected)".
    setStatus(text) {
      const match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (match) {
        received.data = Number(match[1]);
        expected.data = Number(match[2]);
        show_progress();
      }
    },
    instantiateWasm(imports, receive) {
      instantiate(imports)
        .then((result) => receive(result.instance, result.module))
        .catch((error) => fail(`The game could not be loaded (${error.message}). ` +
                               "Check the connection and reload the page."));
      return {};
    },
    onFirstFrame() {
      // Milliseconds from the start of the navigation, for the benchmark.
      window.varnolet.first_frame_ms = performance.now();
      loading.hidden = true;
      // Keys reach the game while the canvas has the focus.
      canvas.focus({ preventScroll: true });
      first_frame();
      if ("serviceWorker" in navigator && window.isSecureContext) {
        watch_for_updates();
        navigator.serviceWorker.register("service-worker.js").catch((error) => {
          console.warn(`varnolet: no offline copy (${error.message})`);
        });
      }
    },
    onWaitingForInput(state) {
      window.varnolet.last_wait = JSON.parse(state);
      window.varnolet.waits += 1;
    },
    onCommandAnswer(id, lines) {
      const answer = answers.get(id);
      answers.delete(id);
      answer?.resolve(lines);
    },
    onStartFailed(reason) {
      fail(reason);
    },
    // The language in force needs the build with the shaper: the page starts again with it (for
    // this session; the language itself is in the game's saved settings).
    onNeedsShaper() {
      try {
        window.sessionStorage.setItem("varnolet.shaped", "1");
      } catch {
        return;
      }
      window.location.reload();
    },
    onAbort(what) {
      fail(`The game stopped because of an error (${what}). Reloading the page starts it again.`);
    },
  };

  // The browser looks for a new build each time the page loads. When a page that a worker served
  // finds one, the new worker keeps the new files and takes over at once, but this page still
  // runs the old build: it says so, and a reload plays the new one.
  function watch_for_updates() {
    if (navigator.serviceWorker.controller === null) {
      return; // the first visit: the worker that takes over keeps this very build
    }
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      update.hidden = false;
    }, { once: true });
    document.getElementById("update-reload").addEventListener("click", () => {
      window.location.reload();
    });
  }

  const script = document.createElement("script");
  script.src = `${module_name}.js`;
  script.async = true;
  script.onerror = () => fail(`The game could not be loaded (${module_name}.js). ` +
                              "Check the connection and reload the page.");
  document.body.appendChild(script);
})();
