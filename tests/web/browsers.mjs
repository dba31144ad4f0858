// SPDX-License-Identifier: MIT
// The browsers the page is played in, each the system's own, behind one
// small driver, so that the page's cases are written once:
//   chromium  Debian's Chromium, headless, through puppeteer-core (CDP)
//   firefox   Debian's Firefox ESR through puppeteer-core (WebDriver BiDi), on
//             an X server of its own, as on a desktop
//   webkit    Debian's WebKitGTK (its MiniBrowser) through WebKitWebDriver, a
//             W3C WebDriver server, driven by selenium-webdriver, on an X
//             server of its own
// A driver works in the page's CSS pixels:
//   goto(url)  evaluate(fn, ...args)  screenshot({x, y, width, height}) -> PNG
//   click(x, y)  type(text)  press("Enter" | "Tab" | "Space", { shift })  selectAll()  close()
// and keeps in errors what the page reported where the browser tells it.
// launch() returns null, with why, where the browser cannot start at all.
import puppeteer from "puppeteer-core";
import { Builder, Key, Origin } from "selenium-webdriver";
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { join } from "node:path";

const sleep = ms => new Promise(done => setTimeout(done, ms));
const posix = language => language.replace("-", "_");  // de-DE -> de_DE

export const engines = ["chromium", "firefox", "webkit"];

// Where each browser is, unless the environment names another.
const programs = {
  chromium: process.env.TESSMARA_CHROMIUM || "/usr/bin/chromium",
  firefox: process.env.TESSMARA_FIREFOX || "/usr/bin/firefox-esr",
  webkitDriver: process.env.TESSMARA_WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver",
};

function miniBrowser() {
  if (process.env.TESSMARA_MINIBROWSER) return process.env.TESSMARA_MINIBROWSER;
  const lib = "/usr/lib/x86_64-linux-gnu";
  for (const api of ["webkit2gtk-4.1", "webkit2gtk-4.0", "webkitgtk-6.0"]) {
    const binary = join(lib, api, "MiniBrowser");
    if (existsSync(binary)) return binary;
  }
  return null;
}

class Unavailable extends Error {}

// The servers started here end with this process, however it ends.
const started = new Set();
const start = (...args) => {
  const child = spawn(...args);
  started.add(child);
  child.once("exit", () => started.delete(child));
  return child;
};
process.once("exit", () => { for (const child of started) child.kill(); });
for (const signal of ["SIGINT", "SIGTERM"]) process.once(signal, () => process.exit(1));

// A failure once the browser runs: it is closed, and the failure goes on.
const closing = driver => async error => {
  await driver.close();
  throw error;
};

// An X server of its own on a free display, for the browsers that need one.
async function startXvfb() {
  // -displayfd: Xvfb picks a free display and writes its number there.
  const server = start("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                       { stdio: ["ignore", "ignore", "pipe", "pipe"] });
  let log = "";
  server.stderr.on("data", data => { log += data; });
  const display = await new Promise(ready => {
    let number = "";
    server.stdio[3].on("data", data => {
      number += data;
      if (number.includes("\n")) ready(`:${number.trim()}`);
    });
    server.once("error", error => { log = error.message; ready(null); });
    server.once("exit", () => ready(null));
  });
  if (!display) throw new Unavailable(`Xvfb does not start: ${log.trim().split("\n").pop() ?? ""}`);
  return { display, stop: () => server.kill() };
}

// A locale for the browser's process: Debian has only C.UTF-8 until one is
// generated, and WebKitGTK takes the page's language from the locale.
function localeFor(language, work) {
  const name = `${posix(language)}.UTF-8`;
  const folder = join(work, "locales");
  mkdirSync(folder, { recursive: true });
  execFileSync("localedef", ["-i", posix(language), "-f", "UTF-8", join(folder, name)], { stdio: "ignore" });
  return { LOCPATH: folder, LANG: name, LANGUAGE: posix(language), LC_ALL: "" };
}

// A rectangle of the page in whole pixels, as a screenshot is taken.
const whole = ({ x, y, width, height }) => {
  const left = Math.round(x), top = Math.round(y);
  return { x: left, y: top, width: Math.round(x + width) - left, height: Math.round(y + height) - top };
};

// Chromium and Firefox: puppeteer drives both, over CDP and over BiDi.
class PuppeteerDriver {
  constructor(engine, browser, page, stop) {
    Object.assign(this, { engine, browser, page, stop, errors: [] });
    // What failed to load is named. A browser asks for /favicon.ico by itself
    // for a document without an icon (the favicon shown alone): not the page's.
    page.on("pageerror", error => this.errors.push(error.message));
    page.on("console", message => {
      const url = message.location()?.url ?? "";
      if (message.type() === "error" && !url.endsWith("/favicon.ico"))
        this.errors.push(url ? `${message.text()} (${url})` : message.text());
    });
  }
  goto(url) { return this.page.goto(url, { waitUntil: "load" }); }
  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }
  screenshot(area) { return this.page.screenshot({ clip: whole(area) }); }
  click(x, y) { return this.page.mouse.click(x, y); }
  type(text) { return this.page.keyboard.type(text, { delay: 30 }); }
  async press(key, { shift = false } = {}) {
    if (shift) await this.page.keyboard.down("Shift");
    // " ": the one name of the space bar that both protocols' drivers know.
    await this.page.keyboard.press(key === "Space" ? " " : key);
    if (shift) await this.page.keyboard.up("Shift");
  }
  async selectAll() {
    await this.page.keyboard.down("Control");
    await this.page.keyboard.press("KeyA");
    await this.page.keyboard.up("Control");
  }
  async close() {
    await this.browser.close().catch(() => {});
    this.stop?.();
  }
}

// languages: the player's, first first ("cy,de"). throttled: with the
// browser's own slowing of hidden pages, which puppeteer turns off. webgl:
// false, as a browser with WebGL turned off.
async function launchChromium(languages, work, { throttled = false, webgl = true } = {}) {
  const [language] = languages.split(",");
  const browser = await puppeteer.launch({
    executablePath: programs.chromium,
    headless: true,
    userDataDir: join(work, "profile"),
    // No GPU here: the GPU's work in software.
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           `--lang=${language}`, `--accept-lang=${languages}`, ...(webgl ? [] : ["--disable-3d-apis"])],
    ignoreDefaultArgs: throttled ? ["--disable-background-timer-throttling", "--disable-backgrounding-occluded-windows",
                                    "--disable-renderer-backgrounding"] : [],
    env: { ...process.env, LANGUAGE: posix(language), LANG: `${posix(language)}.UTF-8` },
  }).catch(error => { throw new Unavailable(error.message.split("\n")[0]); });
  const page = await browser.newPage();
  const driver = new PuppeteerDriver("chromium", browser, page);
  await page.setViewport({ width: 800, height: 700 }).catch(closing(driver));
  return driver;
}

async function launchFirefox(language, work) {
  if (!existsSync(programs.firefox)) throw new Unavailable(`no ${programs.firefox}`);
  const x = await startXvfb();
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: programs.firefox,
    headless: false,
    userDataDir: join(work, "profile"),
    extraPrefsFirefox: { "intl.accept_languages": language, "intl.locale.requested": language },
    env: { ...process.env, DISPLAY: x.display, WAYLAND_DISPLAY: "", MOZ_ENABLE_WAYLAND: "0" },
  }).catch(error => {
    x.stop();
    throw new Unavailable(error.message.split("\n")[0]);
  });
  const [page] = await browser.pages();
  const driver = new PuppeteerDriver("firefox", browser, page, x.stop);
  await page.setViewport({ width: 800, height: 700 }).catch(closing(driver));
  return driver;
}

// WebKitGTK: W3C WebDriver, whose screenshots are of the whole viewport, and
// which tells nothing of the page's console: there errors stays empty, and a
// page that fails to load says so in its status line.
class WebKitDriver {
  constructor(session, server, stop, work) {
    Object.assign(this, { engine: "webkit", session, server, stop, work, errors: [] });
  }
  goto(url) { return this.session.get(url); }
  // WebKitWebDriver now and then answers a script run while the page it
  // just loaded is still settling with "Could not parse script result": run
  // again, a few times; an answer that stays so is the page's fault.
  async evaluate(fn, ...args) {
    for (let tries = 1; ; ++tries) {
      try {
        return await this.session.executeScript(`return (${fn}).apply(null, arguments);`, ...args);
      } catch (error) {
        if (tries === 3 || !/Could not parse script result/.test(error.message)) throw error;
        await new Promise(done => setTimeout(done, 200));
      }
    }
  }
  async screenshot(area) {
    const file = join(this.work, "viewport.png");
    writeFileSync(file, Buffer.from(await this.session.takeScreenshot(), "base64"));
    const { x, y, width, height } = whole(area);
    // Without time stamps: the same pixels give the same file.
    execFileSync("convert", [file, "-crop", `${width}x${height}+${x}+${y}`, "+repage", "-strip",
                             "-define", "png:exclude-chunks=date,time", file]);
    return readFileSync(file);
  }
  click(x, y) {
    return this.session.actions({ async: true })
      .move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT, duration: 0 })
      .press().release().perform();
  }
  async type(text) {
    for (const key of text) {
      await this.session.actions({ async: true }).sendKeys(key).perform();
      await sleep(30);
    }
  }
  press(key, { shift = false } = {}) {
    const keys = { Enter: Key.ENTER, Tab: Key.TAB, Space: Key.SPACE };
    const actions = this.session.actions({ async: true });
    if (shift) return actions.keyDown(Key.SHIFT).sendKeys(keys[key] ?? key).keyUp(Key.SHIFT).perform();
    return actions.sendKeys(keys[key] ?? key).perform();
  }
  selectAll() {
    return this.session.actions({ async: true }).keyDown(Key.CONTROL).sendKeys("a").keyUp(Key.CONTROL).perform();
  }
  async close() {
    await this.session.quit().catch(() => {});
    this.server.kill();
    this.stop();
  }
}

function freePort() {
  return new Promise((ready, failed) => {
    const probe = createServer().once("error", failed).listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => ready(port));
    });
  });
}

async function launchWebKit(language, work) {
  const binary = miniBrowser();
  if (!existsSync(programs.webkitDriver)) throw new Unavailable(`no ${programs.webkitDriver}`);
  if (!binary) throw new Unavailable("no WebKitGTK MiniBrowser");
  const locale = localeFor(language, work);
  const x = await startXvfb();
  const port = await freePort();
  let log = "";
  const server = start(programs.webkitDriver, [`--port=${port}`],
                       { stdio: ["ignore", "pipe", "pipe"],
                         env: { ...process.env, ...locale, DISPLAY: x.display, WAYLAND_DISPLAY: "" } });
  server.stdout.on("data", data => { log += data; });
  server.stderr.on("data", data => { log += data; });
  const address = `http://127.0.0.1:${port}`;
  let session;
  try {
    for (let tries = 0; ; tries++) {
      if (await fetch(`${address}/status`).then(answer => answer.ok, () => false)) break;
      if (tries > 100 || server.exitCode !== null) throw new Error("WebKitWebDriver does not answer");
      await sleep(100);
    }
    // A browser that does not come up leaves the request unanswered.
    session = await Promise.race([
      new Builder().usingServer(address).withCapabilities({
        browserName: "MiniBrowser",
        "webkitgtk:browserOptions": { binary, args: ["--automation"] },
      }).build(),
      new Promise((_, failed) => setTimeout(() => failed(new Error(`${binary} does not connect to WebKitWebDriver`)),
                                            60000).unref()),
    ]);
  } catch (error) {
    server.kill();
    x.stop();
    throw new Unavailable(`${error.message.split("\n")[0]} ${log.trim()}`.trim());
  }
  const driver = new WebKitDriver(session, server, x.stop, work);
  // The window's frame and toolbar around a viewport of 800 x 700.
  await (async () => {
    const window = session.manage().window();
    await window.setRect({ width: 800, height: 700 });
    const [width, height] = await driver.evaluate(() => [innerWidth, innerHeight]);
    await window.setRect({ width: 1600 - width, height: 1400 - height });
  })().catch(closing(driver));
  return driver;
}

// The browser, started with the page's language (de-DE, en-US), or null
// with why it cannot start.
export async function launch(engine, language, work, options) {
  const launchers = { chromium: launchChromium, firefox: launchFirefox, webkit: launchWebKit };
  try {
    return { driver: await launchers[engine](language, work, options) };
  } catch (error) {
    if (error instanceof Unavailable) return { why: error.message };
    throw error;
  }
}
