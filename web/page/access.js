// The page's accessibility layer, a thin mirror of what the game describes after each frame
// (`Module.onAccessibility`): a real button for every control the game would answer, in its
// reading order, named by the game and standing invisibly where the control is drawn, so that
// Tab, Enter and a screen reader's own navigation (touch exploration on a phone too) work; the
// game's focus on one of them; the canvas named for what it shows; and a polite live region that
// says the game's sentences once each. Presses, focus moves and the keys the buttons do not take
// themselves go back to the game, which decides everything.
"use strict";

(() => {
  const canvas = document.getElementById("canvas");
  const layer = document.getElementById("controls");
  const live = document.getElementById("said");
  // The game's logical screen, which it letterboxes into the canvas.
  const logical = { width: 720, height: 1280 };
  // Sentences kept in the live region, for a reader that comes back to it.
  const kept_sentences = 40;

  const buttons = new Map(); // control id -> its button
  let latest = null;
  // The button the page itself moved the focus to, whose focus event the game already knows.
  let mirrored = null;

  // Calls one of the module's functions for this layer with a text, copied through its heap.
  function call(name, argument) {
    const module = window.Module;
    const bytes = module.lengthBytesUTF8(argument);
    const text = module._malloc(bytes + 1);
    try {
      module.stringToUTF8(argument, text, bytes + 1);
      module[`_${name}`](text);
    } finally {
      module._free(text);
    }
  }

  function make_button(id) {
    const button = document.createElement("button");
    button.type = "button";
    button.dataset.control = id;
    button.addEventListener("click", () => call("varnolet_access_press", id));
    button.addEventListener("focus", () => {
      if (mirrored !== button) {
        call("varnolet_access_focus", id);
      }
      mirrored = null;
    });
    return button;
  }

  // The keys a button does not take itself: the arrows move the game's focus, Escape goes back,
  // the numbers pick a token; Tab, Enter and Space stay the browser's own.
  const forwarded = {
    ArrowLeft: "left", ArrowRight: "right", ArrowUp: "up", ArrowDown: "down", Escape: "escape",
    1: "1", 2: "2", 3: "3", 4: "4",
  };
  layer.addEventListener("keydown", (event) => {
    const key = forwarded[event.key];
    if (key !== undefined && !event.altKey && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
      call("varnolet_access_key", key);
    }
  });

  // Where the logical screen's rectangle lies on the page, through the canvas's letterbox.
  function place(button, control) {
    const box = canvas.getBoundingClientRect();
    const scale = Math.min(box.width / logical.width, box.height / logical.height);
    const left = box.left + (box.width - logical.width * scale) / 2;
    const top = box.top + (box.height - logical.height * scale) / 2;
    const [low_x, low_y, high_x, high_y] = control.rect;
    button.style.left = `${left + low_x * scale}px`;
    button.style.top = `${top + (logical.height - high_y) * scale}px`;
    button.style.width = `${Math.max(1, (high_x - low_x) * scale)}px`;
    button.style.height = `${Math.max(1, (high_y - low_y) * scale)}px`;
  }

  function mirror(description) {
    canvas.setAttribute("aria-label", description.view);
    const standing = new Set();
    let previous = null;
    for (const control of description.controls) {
      standing.add(control.id);
      let button = buttons.get(control.id);
      if (button === undefined) {
        button = make_button(control.id);
        buttons.set(control.id, button);
      }
      if (button.textContent !== control.name) {
        button.textContent = control.name;
      }
      if (control.pressed === undefined) {
        button.removeAttribute("aria-pressed");
      } else {
        button.setAttribute("aria-pressed", control.pressed ? "true" : "false");
      }
      if (control.rect !== undefined) {
        place(button, control);
      }
      // In reading order, moving only what is out of place so that a focused button stays.
      const wanted = previous === null ? layer.firstChild : previous.nextSibling;
      if (wanted !== button) {
        layer.insertBefore(button, wanted);
      }
      previous = button;
    }
    for (const [id, button] of buttons) {
      if (!standing.has(id)) {
        const had_focus = document.activeElement === button;
        buttons.delete(id);
        button.remove();
        if (had_focus) {
          // Keys stay with the game while the focus waits for its next control.
          canvas.focus({ preventScroll: true });
        }
      }
    }
    const focused = description.focus === null ? undefined : buttons.get(description.focus);
    const active = document.activeElement;
    const ours = active === canvas || active === document.body || layer.contains(active);
    if (focused !== undefined && focused !== active && ours) {
      mirrored = focused;
      focused.focus({ preventScroll: true });
    }
  }

  function say(sentences) {
    for (const sentence of sentences) {
      const line = document.createElement("p");
      line.textContent = sentence;
      live.appendChild(line);
    }
    while (live.childElementCount > kept_sentences) {
      live.firstElementChild.remove();
    }
  }

  window.Module.onAccessibility = (text) => {
    latest = JSON.parse(text);
    mirror(latest);
    say(latest.said);
  };
  // The buttons follow the canvas when the page's size changes.
  window.addEventListener("resize", () => {
    if (latest !== null) {
      mirror(latest);
    }
  });
})();
