// SPDX-License-Identifier: MIT
// The web build in Debian's Chromium, headless, served from 127.0.0.1 as a
// static host serves it, and played as a player plays it: presses on the
// window's controls, taps, keys and pastes, with what the page shows read
// back by OCR. One case a run:
//   node page_test.mjs SITE CASE     (cases: see the table at the end)
// Exits 77 (skipped) only where Chromium cannot start at all.
import puppeteer from "puppeteer-core";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "./serve.mjs";

const [site, name] = process.argv.slice(2);
const chromium = process.env.TESSMARA_CHROMIUM || "/usr/bin/chromium";
const work = mkdtempSync(join(tmpdir(), "tessmara-web-"));

// The window's controls, where a player presses them in the client area,
// from the real-window tests' table (copied beside this file): name x y.
const controls = Object.fromEntries(readFileSync(new URL("controls.txt", import.meta.url), "utf8")
  .split("\n").map(line => line.trim().split(/\s+/)).filter(([name]) => name && !name.startsWith("#"))
  .map(([name, x, y]) => [name, [Number(x), Number(y)]]));
const board = { left: controls.board[0], top: controls.board[1], width: 300, height: 400 };

const pageErrors = [];  // what the page reported, told with a failure

class Failure extends Error {}
const fail = message => { throw new Failure(message); };
const sleep = ms => new Promise(done => setTimeout(done, ms));

async function launch(language) {
  try {
    return await puppeteer.launch({
      executablePath: chromium,
      headless: true,
      userDataDir: join(work, "profile"),
      // No GPU here: WebGL in software.
      args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             `--lang=${language}`, `--accept-lang=${language}`],
      env: { ...process.env, LANGUAGE: language.replace("-", "_"), LANG: language.replace("-", "_") + ".UTF-8" },
    });
  } catch (error) {
    console.log(`SKIP: Chromium cannot start (${chromium}): ${error.message.split("\n")[0]}`);
    process.exit(77);
  }
}

// The page, loaded and showing the window, and where its client area is.
async function open(browser, address) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 700 });
  const errors = pageErrors;
  page.on("pageerror", error => errors.push(error.message));
  // What failed to load is named. A browser asks for /favicon.ico by itself
  // for a document without an icon (the favicon shown alone): not the page's.
  page.on("console", message => {
    const url = message.location()?.url ?? "";
    if (message.type() === "error" && !url.endsWith("/favicon.ico"))
      errors.push(url ? `${message.text()} (${url})` : message.text());
  });
  page.errors = errors;
  await page.goto(address, { waitUntil: "load" });
  await page.waitForFunction(() => document.getElementById("status").textContent === "", { timeout: 60000 })
    .catch(async () => fail(`the game did not start: "${await statusOf(page)}" ${errors.join("; ")}`));
  const rect = await page.$eval("#screen", canvas => {
    const r = canvas.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  page.client = rect;
  await waitFor(10000, async () => !(await uniform(page, { x: 0, y: 0, width: 434, height: 492 })),
                "the canvas stays blank");
  return page;
}

const statusOf = page => page.$eval("#status", status => status.textContent);

async function waitFor(ms, condition, failure) {
  const end = Date.now() + ms;
  for (;;) {
    if (await condition()) return;
    if (Date.now() > end) fail(typeof failure === "function" ? failure() : failure);
    await sleep(200);
  }
}

// A part of the client area as a PNG.
async function shot(page, area) {
  return page.screenshot({
    clip: { x: page.client.x + area.x, y: page.client.y + area.y, width: area.width, height: area.height },
  });
}

async function uniform(page, area) {
  const file = join(work, "uniform.png");
  writeFileSync(file, await shot(page, area));
  return execFileSync("convert", [file, "-format", "%k", "info:"]).toString().trim() === "1";
}

const whole = { x: 0, y: 0, width: 434, height: 492 };

// What OCR reads in a part of the client area, enlarged for small captions,
// its lines joined as one.
async function read(page, area, language) {
  const file = join(work, "ocr.png");
  writeFileSync(file, await shot(page, area));
  execFileSync("convert", [file, "-resize", "300%", "-colorspace", "Gray", file]);
  return execFileSync("tesseract", [file, "stdout", "-l", language, "--psm", "6"], { stdio: ["ignore", "pipe", "ignore"] })
    .toString().replace(/\s+/g, " ");
}

async function expectText(page, words, { area = whole, language = "eng", ms = 10000 } = {}) {
  let text = "";
  await waitFor(ms, async () => {
    text = await read(page, area, language);
    return words.every(word => text.includes(word));
  }, () => `expected ${JSON.stringify(words)}, read: ${JSON.stringify(text)}`);
}

// The page says which language the game chose, for the browser's faces and
// screen readers.
async function expectPageLanguage(page, lang, dir) {
  const [pageLang, pageDir] = await page.$eval("html", html => [html.lang, html.dir]);
  if (pageLang !== lang || pageDir !== dir) fail(`the page says lang="${pageLang}" dir="${pageDir}", not ${lang} ${dir}`);
}

const at = (page, [x, y]) => [page.client.x + x, page.client.y + y];
const click = (page, control) => page.mouse.click(...at(page, controls[control]));
const onBoard = (page, x, y) => at(page, [board.left + x, board.top + y]);

async function typeInto(page, control, text) {
  await click(page, control);
  await page.keyboard.down("Control");
  await page.keyboard.press("KeyA");
  await page.keyboard.up("Control");
  await page.keyboard.type(text, { delay: 30 });
}

async function boardMoves(page) {
  const area = { x: board.left, y: board.top, width: board.width, height: board.height };
  const before = await shot(page, area);
  await sleep(500);
  return !before.equals(await shot(page, area));
}

async function closeBoxWithReturn(page, word) {
  await page.keyboard.press("Enter");
  let text = "";
  await waitFor(5000, async () => !(text = await read(page, whole, "eng")).includes(word),
                () => `the box is still open after Return: ${JSON.stringify(text)}`);
}

// Under the factor 1 every number is a multiple: right after Go! a press
// scores, and Pause stops play before a row can leave the board, so the
// report's best score counts the presses that scored.
async function scoreWith(page, press, presses) {
  await typeInto(page, "factor_box", "1");
  await sleep(500);
  await click(page, "go");
  await press();
  await click(page, "pause");
  await expectText(page, [`MAX SCORE: ${presses}`]);
}

async function paste(page, control, text) {
  await page.evaluate(text => navigator.clipboard.writeText(text), text);
  await click(page, control);
  await page.keyboard.down("Control");
  await page.keyboard.press("KeyA");
  await page.keyboard.press("KeyV");
  await page.keyboard.up("Control");
}

const cases = {
  async loads(page) {
    const title = await page.title();
    if (title !== "Tessmara") fail(`the page's title is "${title}"`);
    const icon = await page.$eval("link[rel=icon]", link => link.href);
    const response = await page.goto(icon).catch(() => null);
    if (!response || !response.ok() || response.headers()["content-type"] !== "image/png") fail(`no favicon at ${icon}`);
    await page.goBack();
    page = await open(page.browser(), page.address);
    const { x, y, width, height } = page.client;
    if (width !== 434 || height !== 492) fail(`the canvas is ${width}x${height}, not the window's 434x492`);
    const viewport = page.viewport();
    if (Math.abs(x + width / 2 - viewport.width / 2) > 1) fail(`the window is not centred: its left edge at ${x}`);
    // The window and no frame: the captions stand where they do in the client area.
    await expectText(page, ["Score:"], { area: { x: 333, y: 28, width: 101, height: 30 } });
    await expectText(page, ["Go!"], { area: { x: 27, y: 438, width: 142, height: 42 } });
    await expectPageLanguage(page, "en", "ltr");
    if (page.errors.length) fail(`the page reported: ${page.errors.join("; ")}`);
  },
  async go_moves_board(page) {
    if (await boardMoves(page)) fail("the board moves before Go!");
    await click(page, "go");
    await waitFor(5000, () => boardMoves(page), "the board does not move after Go!");
  },
  async click_scores(page) {
    await scoreWith(page, () => page.mouse.click(...onBoard(page, 113, 188)), 1);
  },
  async tap_scores(page) {
    await scoreWith(page, async () => {
      await page.touchscreen.tap(...onBoard(page, 113, 188));
      await sleep(600);  // apart: two presses, not a double tap
      // A double tap counts twice, as a double click does.
      await page.touchscreen.tap(...onBoard(page, 113, 288));
      await sleep(80);
      await page.touchscreen.tap(...onBoard(page, 113, 288));
    }, 3);
  },
  async pause_report(page) {
    await click(page, "go");
    await sleep(1500);
    await click(page, "pause");
    const report = ["Time: 0 min", "Factor: 2", "Up to: 100", "MAX SCORE: 0"];
    await expectText(page, report);
    if (await boardMoves(page)) fail("the board moves after Pause");
    await closeBoxWithReturn(page, "MAX SCORE");
  },
  async factor_error(page) {
    await typeInto(page, "factor_box", "abc");
    await expectText(page, ["is not a valid integer value"]);
    await closeBoxWithReturn(page, "valid integer");
  },
  async german(page) {
    await expectText(page, ["Punkte"], { area: { x: 333, y: 28, width: 101, height: 30 }, language: "deu" });
    await expectText(page, ["Los!"], { area: { x: 27, y: 438, width: 142, height: 42 }, language: "deu" });
    await expectPageLanguage(page, "de", "ltr");
  },
  async paste_refused(page) {
    const label = { x: 200, y: 0, width: 100, height: 30 };  // the red factor after "... multiples of"
    // A paste the box takes changes the factor ...
    const factorTwo = await shot(page, label);
    await paste(page, "factor_box", "7");
    await waitFor(5000, async () => !factorTwo.equals(await shot(page, label)), "a paste of 7 leaves the factor as it was");
    // ... one longer than the box holds is refused whole: had the box taken
    // any of it, the factor would change or a box would tell of a bad value.
    await sleep(500);
    const factor = await shot(page, label);
    await paste(page, "factor_box", "1".repeat(1025));
    await sleep(1500);
    if (!factor.equals(await shot(page, label))) fail("a paste longer than the box holds changed the factor");
    const text = await read(page, whole, "eng");
    if (text.includes("valid integer")) fail(`the refused paste raised a box: ${JSON.stringify(text)}`);
  },
  async offline(page) {
    // The page's service worker keeps it: reloaded without a network, it plays.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null || navigator.serviceWorker.ready,
                               { timeout: 30000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload({ waitUntil: "load" });
    await page.setOfflineMode(true);
    page = await open(page.browser(), page.address);
    await click(page, "go");
    await waitFor(5000, () => boardMoves(page), "offline, the board does not move after Go!");
  },
};

async function main() {
  if (!(name in cases)) {
    console.error(`usage: node page_test.mjs SITE CASE (${Object.keys(cases).join(", ")})`);
    process.exit(2);
  }
  const server = await serve(site);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch(name === "german" ? "de-DE" : "en-US");
  const context = browser.defaultBrowserContext();
  await context.overridePermissions(address.slice(0, -1), ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  let status = 0;
  try {
    const page = await open(browser, address);
    page.address = address;
    await cases[name](page);
    console.log(`PASS: ${name}`);
  } catch (error) {
    console.log(`FAIL: ${name}: ${error instanceof Failure ? error.message : error.stack}`);
    if (pageErrors.length) console.log(`The page reported: ${pageErrors.join("\n")}`);
    status = 1;
  } finally {
    await browser.close().catch(() => {});
    server.close();
    rmSync(work, { recursive: true, force: true });
  }
  process.exit(status);
}

await main();
