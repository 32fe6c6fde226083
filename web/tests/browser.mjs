// Starts Debian's Chromium, headless, for the browser tests, with a profile of its own that is
// removed when the browser closes.
import { execFileSync } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

// The browser on PATH (Debian's chromium package), unless CHROMIUM names another.
function chromium_path() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("chromium is not on PATH: scripts/web-deps.sh installs it");
  }
}

// Resolves to { browser, close() }.
export async function launch_browser() {
  const profile = await mkdtemp(path.join(os.tmpdir(), "varnolet-chromium-"));
  const args = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    // The page follows the browser's language: the tests read English whatever the machine's.
    "--lang=en-US",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    // WebGL through the CPU: a machine without a GPU still draws as a phone's browser does.
    "--enable-unsafe-swiftshader",
    // No address but the tests' own server resolves, so a page that opens another site (the
    // store listing) opens nothing from the internet.
    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox refuses to run as root; any other user keeps it.
  if (process.getuid?.() === 0) {
    args.push("--no-sandbox");
  }
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath: chromium_path(), args, headless: true });
  } catch (error) {
    await rm(profile, { recursive: true, force: true });
    throw error;
  }
  return {
    browser,
    close: async () => {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}
