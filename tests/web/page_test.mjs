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
let address;  // where the site is served

class Failure extends Error {}
const fail = message => { throw new Failure(message); };
const sleep = ms => new Promise(done => setTimeout(done, ms));

// languages: the browser's, in the player's order. throttled: with the
// browser's own slowing of hidden pages, which puppeteer turns off.
async function launch(languages, { throttled = false } = {}) {
  const first = languages.split(",")[0].replace("-", "_");
  try {
    return await puppeteer.launch({
      executablePath: chromium,
      headless: true,
      userDataDir: join(work, "profile"),
      // No GPU here: WebGL in software.
      args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             `--lang=${languages.split(",")[0]}`, `--accept-lang=${languages}`],
      ignoreDefaultArgs: throttled ? ["--disable-background-timer-throttling", "--disable-backgrounding-occluded-windows",
                                      "--disable-renderer-backgrounding"] : [],
      env: { ...process.env, LANGUAGE: first, LANG: first + ".UTF-8" },
    });
  } catch (error) {
    console.log(`SKIP: Chromium cannot start (${chromium}): ${error.message.split("\n")[0]}`);
    process.exit(77);
  }
}

// The page, loaded and showing the window, and where its client area is.
async function open(browser, address, viewport = { width: 800, height: 700 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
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
  await page.waitForFunction(() => window.tessmaraStarted === true && document.getElementById("status").textContent === "",
                             { timeout: 60000 })
    .catch(async () => fail(`the game did not start: "${await statusOf(page)}" ${errors.join("; ")}`));
  await measureClient(page);
  await waitFor(10000, async () => !(await uniform(page, whole)), "the canvas stays blank");
  return page;
}

// Where the window's client area is on the page, and at what scale the page shows it.
async function measureClient(page) {
  page.client = await page.$eval("#screen", canvas => {
    const r = canvas.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height, scale: Number(canvas.dataset.qtScale || 1),
             ratio: devicePixelRatio };
  });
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

// A part of the client area, in the window's pixels as designed, as a PNG.
async function shot(page, area) {
  const { x, y, scale } = page.client;
  return page.screenshot({
    clip: { x: x + area.x * scale, y: y + area.y * scale, width: area.width * scale, height: area.height * scale },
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
  const enlarged = Math.round(300 / (page.client.scale * page.client.ratio));
  execFileSync("convert", [file, "-resize", `${enlarged}%`, "-colorspace", "Gray", file]);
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

const at = (page, [x, y]) => [page.client.x + x * page.client.scale, page.client.y + y * page.client.scale];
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

// The window whole in the visible area, at the largest scale that leaves a
// small margin, centred, and nothing to scroll.
async function expectFitted(page) {
  await measureClient(page);
  const { x, y, width, height, scale, ratio } = page.client;
  const view = await page.evaluate(() => ({
    width: innerWidth, height: innerHeight,
    scrollWidth: document.documentElement.scrollWidth, scrollHeight: document.documentElement.scrollHeight,
  }));
  const at = `at ${view.width}x${view.height}, ratio ${ratio}`;
  if (x < 0 || y < 0 || x + width > view.width || y + height > view.height)
    fail(`${at} the window (${x},${y} ${width}x${height}) is not wholly on the screen`);
  if (view.scrollWidth > view.width || view.scrollHeight > view.height)
    fail(`${at} the page scrolls: ${view.scrollWidth}x${view.scrollHeight}`);
  if (Math.abs(width - 434 * scale) > 0.5 || Math.abs(height - 492 * scale) > 0.5)
    fail(`${at} the canvas is ${width}x${height}, not the window's 434x492 at the scale ${scale}`);
  const margin = Math.min(8, view.width / 40, view.height / 40);
  const largest = Math.min((view.width - 2 * margin) / 434, (view.height - 2 * margin) / 492);
  if (scale > largest + 1e-9 || scale < largest - 1 / (434 * ratio))
    fail(`${at} the scale is ${scale}, where ${largest} fits`);
  if (Math.abs(x + width / 2 - view.width / 2) > 1 || Math.abs(y + height / 2 - view.height / 2) > 1)
    fail(`${at} the window is not centred: its top left corner at ${x},${y}`);
  // Qt draws the whole window in it: the captions stand where they are designed.
  await expectText(page, ["Score:"], { area: { x: 333, y: 28, width: 101, height: 30 } });
  await expectText(page, ["Go!"], { area: { x: 27, y: 438, width: 142, height: 42 } });
}

// The OK of the report "Time: 0 min 0 s. Factor: 1. Up to: 100. MAX SCORE: 1."
const reportOk = [274, 267];

const phone = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const turned = { ...phone, width: 640, height: 360 };

// The report's words, as the page's live region read them out when it opened.
const announced = page => page.$eval("#announcer", region => region.textContent);

const cases = {
  async loads(page) {
    const title = await page.title();
    if (title !== "Tessmara") fail(`the page's title is "${title}"`);
    const icon = await page.$eval("link[rel=icon]", link => link.href);
    const response = await page.goto(icon).catch(() => null);
    if (!response || !response.ok() || response.headers()["content-type"] !== "image/png") fail(`no favicon at ${icon}`);
    await page.goBack();
    page = await open(page.browser(), address);
    await expectFitted(page);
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
  async fits(page) {
    for (const viewport of [phone, turned,
                            { width: 768, height: 1024, deviceScaleFactor: 2 }, { width: 1024, height: 768, deviceScaleFactor: 2 },
                            { width: 1366, height: 768, deviceScaleFactor: 1 }, { width: 3840, height: 2160, deviceScaleFactor: 1 },
                            // The smallest phone, and a Chromebook's window zoomed to 150 %: shown
                            // smaller than its own pixels.
                            { width: 320, height: 480, deviceScaleFactor: 1 }, { width: 910, height: 453, deviceScaleFactor: 1.5 }]) {
      await page.close();
      page = await open(page.browser(), address, viewport);
      await expectFitted(page);
    }
    if (page.errors.length) fail(`the page reported: ${page.errors.join("; ")}`);
  },
  async phone_taps(page) {
    await page.close();
    page = await open(page.browser(), address, phone);
    // A tap just outside Go!'s edge is not on it; just inside, it is.
    const goLeft = 27;
    await page.touchscreen.tap(...at(page, [goLeft - 1.5, 459]));
    await sleep(1000);
    if (await boardMoves(page)) fail("a tap 1.5 px left of Go! started play");
    await page.touchscreen.tap(...at(page, [goLeft + 1.5, 459]));
    await waitFor(5000, () => boardMoves(page), "a tap 1.5 px inside Go!'s left edge does not start play");
    await page.touchscreen.tap(...at(page, controls.clear));
    // Under the factor 1 a tap on the board scores, all by taps.
    const tap = place => page.touchscreen.tap(...at(page, place));
    await tap(controls.factor_box);
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyA");
    await page.keyboard.up("Control");
    await page.keyboard.type("1", { delay: 30 });
    await sleep(500);
    await tap(controls.go);
    await tap([board.left + 113, board.top + 188]);
    await tap(controls.pause);
    await expectText(page, ["MAX SCORE: 1"]);
    // The report is whole on the phone's screen, and a tap on its OK closes
    // it. The page carries its faces, so the box is laid out alike
    // everywhere: centred on the window, its OK here.
    await page.touchscreen.tap(...at(page, reportOk));
    await waitFor(5000, async () => !(await read(page, whole, "eng")).includes("MAX SCORE"),
                  "the report is still open after a tap on its OK");
  },
  async turn(page) {
    await page.close();
    page = await open(page.browser(), address, phone);
    await click(page, "go");
    await waitFor(5000, () => boardMoves(page), "the board does not move after Go!");
    await page.setViewport(turned);
    await page.waitForFunction(() => document.getElementById("screen").getBoundingClientRect().height < 360, { timeout: 5000 })
      .catch(() => fail("the page did not re-fit when the phone was turned"));
    await sleep(500);
    await expectFitted(page);
    await waitFor(5000, () => boardMoves(page), "the board stopped when the phone was turned");
  },
  async sharp(page) {
    // At twice the device pixels the board is drawn at them: across the
    // first column's right edge every pixel is black or white, where a
    // stretched picture would blur it over several.
    await page.close();
    page = await open(page.browser(), address, { width: 1024, height: 768, deviceScaleFactor: 2 });
    const file = join(work, "edge.png");
    writeFileSync(file, await shot(page, { x: board.left + 65, y: board.top + 50, width: 20, height: 1 }));
    const profile = execFileSync("convert", [file, "-colorspace", "Gray", "-depth", "8", "txt:-"]).toString()
      .split("\n").slice(1).map(line => /gray\((\d+)/.exec(line)).filter(Boolean).map(match => Number(match[1]));
    const grey = profile.filter(value => value > 40 && value < 215).length;
    const dark = profile.filter(value => value <= 40).length;
    if (dark === 0 || grey > 2) fail(`the grid line is blurred: ${profile.join(" ")}`);
  },
  async languages(page) {
    // The browser's first language the game speaks: Welsh it does not, German it does.
    await expectText(page, ["Punkte"], { area: { x: 333, y: 28, width: 101, height: 30 }, language: "deu" });
    await expectPageLanguage(page, "de", "ltr");
  },
  async hong_kong(page) {
    // Hong Kong's Chinese is written in the traditional characters.
    const lang = await page.evaluate(() => document.documentElement.lang);
    if (lang !== "zh-TW") fail(`zh-HK gives <html lang="${lang}">, not Traditional Chinese (zh-TW)`);
  },
  async every_language(page) {
    // Each language the game ships starts, plays and opens its report.
    const shipped = readFileSync(new URL("languages.txt", import.meta.url), "utf8").split(/\s+/).filter(Boolean);
    const failed = [];
    for (const language of shipped) {
      await page.close();
      page = await open(page.browser(), `${address}?lang=${language}`);
      const lang = await page.evaluate(() => document.documentElement.lang);
      await click(page, "go");
      await sleep(300);
      await click(page, "pause");
      const report = await page.waitForFunction(() => /100/.test(document.getElementById("announcer").textContent),
                                                { timeout: 5000 }).then(() => announced(page)).catch(() => "");
      if (!lang.replace("-", "_").startsWith(language.split("_")[0]) || !report) failed.push(`${language} (lang="${lang}", report "${report}")`);
      console.log(`${language}: ${lang}: ${report}`);
    }
    if (failed.length) fail(`these languages did not start and report: ${failed.join(", ")}`);
  },
  async hidden_pauses(page) {
    // With the browser's own throttling: the page hidden for 20 s comes back
    // paused, its report open, counting only the time it was shown.
    await click(page, "go");
    const started = Date.now();
    await sleep(3500);
    const other = await page.browser().newPage();
    await other.bringToFront();
    const hiddenAt = Date.now();
    await page.waitForFunction(() => document.visibilityState === "hidden", { timeout: 5000 })
      .catch(() => fail("the page did not become hidden behind another tab"));
    await sleep(20000);
    await page.bringToFront();
    const shown = Math.floor((hiddenAt - started) / 1000);
    const report = await announced(page);
    const match = /Time: (\d+) min (\d+) s/.exec(report);
    if (!match) fail(`no report when the page came back: "${report}"`);
    const counted = Number(match[1]) * 60 + Number(match[2]);
    if (Math.abs(counted - shown) > 1) fail(`the report counts ${counted} s, where the page was shown ${shown} s`);
    if (await boardMoves(page)) fail("the board moves after the page came back");
    await expectText(page, ["MAX SCORE"]);
  },
  async accessible(page) {
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const nodes = [];
    const walk = node => { nodes.push(node); (node.children || []).forEach(walk); };
    walk(tree);
    const canvas = nodes.find(node => node.name === "Tessmara" && node.role !== "RootWebArea");
    if (!canvas) fail(`no control named Tessmara in the accessibility tree: ${JSON.stringify(nodes.map(n => [n.role, n.name]))}`);
    if (!/four columns/.test(canvas.description || "")) fail(`the canvas is not described: "${canvas.description}"`);
    const live = await page.$eval("#announcer", region => region.getAttribute("aria-live"));
    if (live !== "polite") fail("the announcer is no live region");
    // A tap on the board or a button brings up no on-screen keyboard.
    const inputmode = await page.$eval("#screen", canvas => canvas.getAttribute("inputmode"));
    if (inputmode !== "none") fail(`the canvas's inputmode is "${inputmode}"`);
    await typeInto(page, "factor_box", "1");
    await page.waitForFunction(() => document.getElementById("announcer").textContent === "Factor: 1", { timeout: 5000 })
      .catch(async () => fail(`the factor was not announced: "${await announced(page)}"`));
    await click(page, "go");
    await page.mouse.click(...onBoard(page, 113, 188));
    await page.waitForFunction(() => document.getElementById("announcer").textContent === "Score: 1", { timeout: 5000 })
      .catch(async () => fail(`the score was not announced: "${await announced(page)}"`));
    await click(page, "pause");
    // The values stand in isolates of their own, which a reader does not speak.
    await page.waitForFunction(() => /^Time: 0 min \d+ s\. Factor: 1\. Up to: 100\. MAX SCORE: 1\.$/.test(
      document.getElementById("announcer").textContent.replace(/[\u2066-\u2069]/g, "")), { timeout: 5000 })
      .catch(async () => fail(`the report was not announced: "${await announced(page)}"`));
  },
  async offline(page) {
    // The page's service worker keeps it: reloaded without a network, it plays.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null || navigator.serviceWorker.ready,
                               { timeout: 30000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload({ waitUntil: "load" });
    await page.setOfflineMode(true);
    page = await open(page.browser(), address);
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
  address = `http://127.0.0.1:${server.address().port}/`;
  const languages = { german: "de-DE", languages: "cy,de", hong_kong: "zh-HK" }[name] ?? "en-US";
  const browser = await launch(languages, { throttled: name === "hidden_pauses" });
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
