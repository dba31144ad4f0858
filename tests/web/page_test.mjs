// SPDX-License-Identifier: MIT
// The web build in the system's browsers (see browsers.mjs), served from
// 127.0.0.1 as a static host serves it, and played as a player plays it:
// presses on the window's controls, taps, keys and pastes, with what the
// page shows read back by OCR. One browser a run, and one or more cases in
// turn on one load of the page:
//   node page_test.mjs SITE ENGINE CASE[,CASE...]   (cases: see the table at the end)
// Exits 77 (skipped) only where the browser cannot start at all.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { engines, launch, webglRenderer } from "./browsers.mjs";
import { serve } from "./serve.mjs";
import { Failure, fail, sleep, waitFor } from "./waiting.mjs";

const [site, engine, names = ""] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), "tessmara-web-"));

// The window's client area as it was designed, and its controls, where a
// player presses them in it, from the real-window tests' table (copied
// beside this file): name x y. The page may show the area scaled: each
// point is mapped through the canvas's box.
const design = { width: 434, height: 492 };
const controls = Object.fromEntries(readFileSync(new URL("controls.txt", import.meta.url), "utf8")
  .split("\n").map(line => line.trim().split(/\s+/)).filter(([name]) => name && !name.startsWith("#"))
  .map(([name, x, y]) => [name, [Number(x), Number(y)]]));
const board = { left: controls.board[0], top: controls.board[1], width: 300, height: 400 };
const whole = { x: 0, y: 0, ...design };

// The page, loaded and showing the window, and where its client area is.
async function open(driver, address) {
  await driver.goto(address);
  const status = () => driver.evaluate(() => document.getElementById("status").textContent);
  const started = () => driver.evaluate(() => window.tessmaraStarted === true);
  await waitFor(60000, async () => (await status()) === "" && await started(),
                async () => `the game did not start: "${await status()}" ${driver.errors.join("; ")}`);
  await measureClient(driver);
  await waitFor(10000, async () => !(await uniform(driver, whole)), "the canvas stays blank");
  // Drawn whole: a busy machine may take a few frames to it.
  let last = null;
  await waitFor(10000, async () => {
    const now = await shot(driver, whole);
    const still = last !== null && now.equals(last);
    last = now;
    return still;
  }, "the window is never drawn still");
}

// Where the window's client area is on the page, and at what scale and
// device pixel ratio the page shows it.
async function measureClient(driver) {
  driver.client = await driver.evaluate(() => {
    const canvas = document.getElementById("screen"), r = canvas.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height, scale: Number(canvas.dataset.qtScale || 1),
             ratio: devicePixelRatio };
  });
}

// Chromium's own: the page anew in a viewport of a device's.
async function openAt(driver, address, viewport) {
  await driver.page.setViewport(viewport);
  await open(driver, address);
}

// A point and a part of the client area in the page.
const scale = driver => driver.client.width / design.width;
const at = (driver, [x, y]) => [driver.client.x + x * scale(driver), driver.client.y + y * scale(driver)];
const areaOnPage = (driver, { x, y, width, height }) => {
  const [left, top] = at(driver, [x, y]);
  return { x: left, y: top, width: width * scale(driver), height: height * scale(driver) };
};

// A part of the client area as a PNG.
const shot = (driver, area) => driver.screenshot(areaOnPage(driver, area));

async function uniform(driver, area) {
  const file = join(work, "uniform.png");
  writeFileSync(file, await shot(driver, area));
  return execFileSync("convert", [file, "-format", "%k", "info:"]).toString().trim() === "1";
}

// What OCR reads in a part of the client area, enlarged for small captions,
// its lines joined as one. A zero standing alone may read as the letter O,
// and a box's frame beside a line as a bar (the game's texts have no such
// word or character), more so on a window shown scaled.
// A caption alone (line) is read as one line: read as a block, a button's
// frame around it may hide it.
async function read(driver, area, language, { line = false } = {}) {
  const file = join(work, "ocr.png");
  writeFileSync(file, await shot(driver, area));
  const perPixel = scale(driver) * driver.client.ratio;  // the screenshot's pixels a window pixel
  execFileSync("convert", [file, "-resize", `${300 / perPixel}%`, "-colorspace", "Gray", file]);
  return execFileSync("tesseract", [file, "stdout", "-l", language, "--psm", line ? "7" : "6"], { stdio: ["ignore", "pipe", "ignore"] })
    .toString().replace(/\s*\|\s*/g, " ").replace(/\s+/g, " ").replace(/\bO\b/g, "0");
}

async function expectText(driver, words, { area = whole, language = "eng", ms = 10000, line = false } = {}) {
  let text = "";
  await waitFor(ms, async () => {
    text = await read(driver, area, language, { line });
    // OCR may run words together: compared without spaces.
    const unspaced = text.replace(/\s/g, "");
    return words.every(word => unspaced.includes(word.replace(/\s/g, "")));
  }, () => `expected ${JSON.stringify(words)}, read: ${JSON.stringify(text)}`);
}

// The page says which language the game chose, for the browser's faces and
// screen readers.
async function expectPageLanguage(driver, lang, dir) {
  const [pageLang, pageDir] = await driver.evaluate(() => [document.documentElement.lang, document.documentElement.dir]);
  if (pageLang !== lang || pageDir !== dir) fail(`the page says lang="${pageLang}" dir="${pageDir}", not ${lang} ${dir}`);
}

// The window whole in the visible area, at the largest scale that leaves a
// small margin, centred, and nothing to scroll.
async function expectFitted(driver) {
  await measureClient(driver);
  const { x, y, width, height, scale, ratio } = driver.client;
  const view = await driver.evaluate(() => ({
    width: innerWidth, height: innerHeight,
    scrollWidth: document.documentElement.scrollWidth, scrollHeight: document.documentElement.scrollHeight,
  }));
  const where = `at ${view.width}x${view.height}, ratio ${ratio}`;
  if (x < 0 || y < 0 || x + width > view.width || y + height > view.height)
    fail(`${where} the window (${x},${y} ${width}x${height}) is not wholly on the screen`);
  if (view.scrollWidth > view.width || view.scrollHeight > view.height)
    fail(`${where} the page scrolls: ${view.scrollWidth}x${view.scrollHeight}`);
  if (Math.abs(width - design.width * scale) > 0.5 || Math.abs(height - design.height * scale) > 0.5)
    fail(`${where} the canvas is ${width}x${height}, not the window's ${design.width}x${design.height} at the scale ${scale}`);
  const margin = Math.min(8, view.width / 40, view.height / 40);
  const largest = Math.min((view.width - 2 * margin) / design.width, (view.height - 2 * margin) / design.height);
  if (scale > largest + 1e-9 || scale < largest - 1 / (design.width * ratio))
    fail(`${where} the scale is ${scale}, where ${largest} fits`);
  if (Math.abs(x + width / 2 - view.width / 2) > 1 || Math.abs(y + height / 2 - view.height / 2) > 1)
    fail(`${where} the window is not centred: its top left corner at ${x},${y}`);
  // Qt draws the whole window in it: the captions stand where they are
  // designed, the bottom row's too (Pause: Go! may have the focus frame).
  await expectText(driver, ["Score:"], { area: scoreCaption, line: true });
  await expectText(driver, ["Pause"], { area: { x: 189, y: 438, width: 138, height: 42 }, line: true });
}

const phone = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const turned = { ...phone, width: 640, height: 360 };
// The OK of the report "Time: 0 min 0 s. Factor: 1. Up to: 100. MAX SCORE: 1.":
// the page carries its faces, so the box is laid out alike everywhere.
const reportOk = [274, 267];

// What the page's live region read out last, without the isolates the
// values stand in, which a reader does not speak.
const announced = driver => driver.evaluate(() =>
  document.getElementById("announcer").textContent.replace(/[\u2066-\u2069]/g, ""));

// A text's digits of any script as 0-9: each script's ten run in a block
// from its zero.
const inWesternDigits = text => text.replace(/\p{Nd}/gu, digit => {
  let zero = digit.codePointAt(0);
  while (/\p{Nd}/u.test(String.fromCodePoint(zero - 1)) && digit.codePointAt(0) - zero < 9) --zero;
  return String(digit.codePointAt(0) - zero);
});

async function expectAnnounced(driver, pattern, what) {
  let last = "";
  await waitFor(5000, async () => pattern.test(last = await announced(driver)),
                () => `${what} was not announced: "${last}"`);
}

const click = (driver, control) => driver.click(...at(driver, controls[control]));
const onBoard = (driver, x, y) => at(driver, [board.left + x, board.top + y]);
const scoreCaption = { x: 333, y: 28, width: 101, height: 30 };
// Where the report and the error box show, centred on the window: read
// there alone, the board's numbers around them do not garble their text.
const box = { x: 104, y: 178, width: 228, height: 118 };
const goCaption = { x: 27, y: 438, width: 142, height: 42 };

async function typeInto(driver, control, text) {
  await click(driver, control);
  await driver.selectAll();
  await driver.type(text);
}

// The board's columns move, seen in its top left box: a report or an error
// box, centred on the window, never covers it. Three looks apart, each
// unlike the others: a busy browser may once show a frame half drawn.
async function boardMoves(driver) {
  const area = { x: board.left, y: board.top, width: 75, height: 150 };
  const looks = [];
  for (let look = 0; look < 3; ++look) {
    if (look) await sleep(300);
    looks.push(await shot(driver, area));
  }
  return !looks[0].equals(looks[1]) && !looks[1].equals(looks[2]) && !looks[0].equals(looks[2]);
}

async function closeBoxWithReturn(driver, word) {
  await driver.press("Enter");
  let text = "";
  await waitFor(5000, async () => !(text = await read(driver, box, "eng")).includes(word),
                () => `the box is still open after Return: ${JSON.stringify(text)}`);
}

// Under the factor 1 every number is a multiple: right after Go! a press
// scores, and Pause stops play before a row can leave the board, so the
// report's best score counts the presses that scored.
async function scoreWith(driver, press, presses) {
  await typeInto(driver, "factor_box", "1");
  await sleep(500);
  await click(driver, "go");
  // Apart, as a player's: a box opened within a frame or two of Go! has
  // been seen to stay at its narrowest (Qt for the web).
  // Within 2 s of Go! no row has left the board yet.
  await sleep(150);
  await press();
  await sleep(300);
  await click(driver, "pause");
  await expectText(driver, [`MAX SCORE: ${presses}`], { area: box });
}

// Chromium's own: the clipboard, granted to the page when it starts.
async function paste(driver, control, text) {
  await driver.evaluate(text => navigator.clipboard.writeText(text), text);
  await click(driver, control);
  const { keyboard } = driver.page;
  await keyboard.down("Control");
  await keyboard.press("KeyA");
  await keyboard.press("KeyV");
  await keyboard.up("Control");
}

// The cases, each on the page as the one before left it; those a browser
// other than Chromium cannot be driven through name it.
const cases = {
  async loads(driver) {
    const title = await driver.evaluate(() => document.title);
    if (title !== "Tessmara") fail(`the page's title is "${title}"`);
    const icon = await driver.evaluate(async () => {
      const href = document.querySelector("link[rel=icon]").href;
      const answer = await fetch(href, { cache: "no-store" }).catch(() => null);
      return { href, ok: answer?.ok ?? false, type: answer?.headers.get("content-type") };
    });
    if (!icon.ok || icon.type !== "image/png") fail(`no favicon at ${icon.href}`);
    // The window's proportions, wholly in view, at whatever size the page fits it to.
    const { x, y, width, height } = driver.client;
    const view = await driver.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    if (Math.abs(width * design.height / design.width - height) > 1)
      fail(`the canvas is ${width}x${height}, not in the window's proportions ${design.width}:${design.height}`);
    if (x < 0 || y < 0 || x + width > view.width || y + height > view.height)
      fail(`the canvas at ${x},${y} ${width}x${height} is not wholly in the ${view.width}x${view.height} viewport`);
    // The window and no frame: the captions stand where they do in the client area.
    await expectText(driver, ["Score:"], { area: scoreCaption });
    await expectText(driver, ["Go!"], { area: goCaption });
    await expectPageLanguage(driver, "en", "ltr");
    if (driver.errors.length) fail(`the page reported: ${driver.errors.join("; ")}`);
  },
  async go_moves_board(driver) {
    if (await boardMoves(driver)) {
      const before = JSON.stringify(driver.client);
      await measureClient(driver);
      fail(`the board moves before Go! (the window at ${before}, now ${JSON.stringify(driver.client)})`);
    }
    await click(driver, "go");
    await waitFor(5000, () => boardMoves(driver), "the board does not move after Go!");
  },
  async click_scores(driver) {
    await scoreWith(driver, () => driver.click(...onBoard(driver, 113, 188)), 1);
    await closeBoxWithReturn(driver, "MAX SCORE");
  },
  tap_scores: Object.assign(async driver => {
    const { touchscreen } = driver.page;
    await scoreWith(driver, async () => {
      await touchscreen.tap(...onBoard(driver, 113, 188));
      await sleep(600);  // apart: two presses, not a double tap
      // A double tap counts twice, as a double click does.
      await touchscreen.tap(...onBoard(driver, 113, 288));
      await sleep(80);
      await touchscreen.tap(...onBoard(driver, 113, 288));
    }, 3);
  }, { only: "chromium" }),
  async pause_report(driver) {
    await click(driver, "go");
    await sleep(1500);
    await click(driver, "pause");
    // "Up to" may stand on two lines.
    const report = ["Time: 0 min", "Factor: 2", "to: 100", "MAX SCORE: 0"];
    await expectText(driver, report, { area: box });
    if (await boardMoves(driver)) fail("the board moves after Pause");
    await closeBoxWithReturn(driver, "MAX SCORE");
  },
  async factor_error(driver) {
    await typeInto(driver, "factor_box", "abc");
    await expectText(driver, ["is not a valid integer"], { area: box });
    await closeBoxWithReturn(driver, "valid integer");
  },
  async german(driver) {
    await expectText(driver, ["Punkte"], { area: scoreCaption, language: "deu" });
    await expectText(driver, ["Los!"], { area: goCaption, language: "deu" });
    await expectPageLanguage(driver, "de", "ltr");
  },
  paste_refused: Object.assign(async driver => {
    const label = { x: 200, y: 0, width: 100, height: 30 };  // the red factor after "... multiples of"
    // A paste the box takes changes the factor ...
    const factorTwo = await shot(driver, label);
    await paste(driver, "factor_box", "7");
    await waitFor(5000, async () => !factorTwo.equals(await shot(driver, label)), "a paste of 7 leaves the factor as it was");
    // ... one longer than the box holds is refused whole: had the box taken
    // any of it, the factor would change or a box would tell of a bad value.
    await sleep(500);
    const factor = await shot(driver, label);
    await paste(driver, "factor_box", "1".repeat(1025));
    await sleep(1500);
    if (!factor.equals(await shot(driver, label))) fail("a paste longer than the box holds changed the factor");
    const text = await read(driver, box, "eng");
    if (text.includes("valid integer")) fail(`the refused paste raised a box: ${JSON.stringify(text)}`);
  }, { only: "chromium" }),
  fits: Object.assign(async (driver, address) => {
    for (const viewport of [phone, turned,
                            { width: 768, height: 1024, deviceScaleFactor: 2 }, { width: 1024, height: 768, deviceScaleFactor: 2 },
                            { width: 1366, height: 768, deviceScaleFactor: 1 }, { width: 3840, height: 2160, deviceScaleFactor: 1 },
                            // The smallest phone, and a Chromebook's window zoomed to 150 %: shown
                            // smaller than its own pixels.
                            { width: 320, height: 480, deviceScaleFactor: 1 }, { width: 910, height: 453, deviceScaleFactor: 1.5 }]) {
      await openAt(driver, address, viewport);
      await expectFitted(driver);
    }
    if (driver.errors.length) fail(`the page reported: ${driver.errors.join("; ")}`);
  }, { only: "chromium" }),
  phone_taps: Object.assign(async (driver, address) => {
    await openAt(driver, address, phone);
    const tap = place => driver.page.touchscreen.tap(...at(driver, place));
    // A tap just outside Go!'s edge is not on it; just inside, it is.
    const goLeft = 27;
    await tap([goLeft - 1.5, controls.go[1]]);
    await sleep(1000);
    if (await boardMoves(driver)) fail("a tap 1.5 px left of Go! started play");
    await tap([goLeft + 1.5, controls.go[1]]);
    await waitFor(5000, () => boardMoves(driver), "a tap 1.5 px inside Go!'s left edge does not start play");
    await tap(controls.clear);
    // Under the factor 1 a tap on the board scores, all by taps.
    await tap(controls.factor_box);
    await driver.selectAll();
    await driver.type("1");
    await sleep(500);
    // A child's taps, apart: not taken for one double tap.
    for (const place of [controls.go, [board.left + 113, board.top + 188], controls.pause]) {
      await tap(place);
      await sleep(400);
    }
    await expectText(driver, ["MAX SCORE: 1"], { area: box });
    // The report is whole on the phone's screen, and a tap on its OK closes it.
    await tap(reportOk);
    await waitFor(5000, async () => !(await read(driver, box, "eng")).includes("MAX SCORE"),
                  "the report is still open after a tap on its OK");
  }, { only: "chromium" }),
  gestures: Object.assign(async (driver, address) => {
    // A swipe, a long press and a pinch on the phone neither scroll nor zoom
    // the page: the game keeps them.
    await openAt(driver, address, phone);
    const session = await driver.page.createCDPSession();
    const touch = (type, points) => session.send("Input.dispatchTouchEvent", {
      type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
    const [x, y] = at(driver, [board.left + 150, board.top + 200]);
    await touch("touchStart", [[x, y]]);
    for (let step = 1; step <= 10; ++step) await touch("touchMove", [[x, y - 20 * step]]);
    await touch("touchEnd", []);
    await touch("touchStart", [[x, y]]);
    await sleep(1200);
    await touch("touchEnd", []);
    await touch("touchStart", [[x - 10, y], [x + 10, y]]);
    for (let step = 1; step <= 10; ++step) await touch("touchMove", [[x - 10 - 8 * step, y], [x + 10 + 8 * step, y]]);
    await touch("touchEnd", []);
    await sleep(500);
    const view = await driver.evaluate(() => ({ scrollX, scrollY, zoom: visualViewport.scale,
                                                selected: String(getSelection()) }));
    if (view.scrollX || view.scrollY || view.zoom !== 1 || view.selected)
      fail(`the page moved under the game's gestures: ${JSON.stringify(view)}`);
    await expectFitted(driver);
  }, { only: "chromium" }),
  turn: Object.assign(async (driver, address) => {
    await openAt(driver, address, phone);
    await click(driver, "go");
    await waitFor(5000, () => boardMoves(driver), "the board does not move after Go!");
    await driver.page.setViewport(turned);
    await waitFor(5000, async () => (await driver.evaluate(() =>
      document.getElementById("screen").getBoundingClientRect().height)) < turned.height,
                  "the page did not re-fit when the phone was turned");
    await sleep(500);
    await expectFitted(driver);
    await waitFor(5000, () => boardMoves(driver), "the board stopped when the phone was turned");
  }, { only: "chromium" }),
  sharp: Object.assign(async (driver, address) => {
    // At twice the device pixels the board is drawn at them: across the
    // first column's right edge every pixel is black or white, where a
    // stretched picture would blur it over several.
    await openAt(driver, address, { width: 1024, height: 768, deviceScaleFactor: 2 });
    const file = join(work, "edge.png");
    writeFileSync(file, await shot(driver, { x: board.left + 65, y: board.top + 50, width: 20, height: 1 }));
    const profile = execFileSync("convert", [file, "-colorspace", "Gray", "-depth", "8", "txt:-"]).toString()
      .split("\n").slice(1).map(line => /gray\((\d+)/.exec(line)).filter(Boolean).map(match => Number(match[1]));
    const grey = profile.filter(value => value > 40 && value < 215).length;
    const dark = profile.filter(value => value <= 40).length;
    if (dark === 0 || grey > 2) fail(`the grid line is blurred: ${profile.join(" ")}`);
  }, { only: "chromium" }),
  languages: Object.assign(async driver => {
    // The browser's first language the game speaks: Welsh it does not, German it does.
    await expectText(driver, ["Punkte"], { area: scoreCaption, language: "deu" });
    await expectPageLanguage(driver, "de", "ltr");
  }, { only: "chromium", languages: "cy,de" }),
  hong_kong: Object.assign(async driver => {
    // Hong Kong's Chinese is written in the traditional characters.
    await expectPageLanguage(driver, "zh-TW", "ltr");
  }, { only: "chromium", languages: "zh-HK" }),
  every_language: Object.assign(async (driver, address) => {
    // Each language the game ships starts, plays and opens its report.
    const shipped = readFileSync(new URL("languages.txt", import.meta.url), "utf8").split(/\s+/).filter(Boolean);
    const failed = [];
    for (const language of shipped) {
      await open(driver, `${address}?lang=${language}`);
      const [lang, dir] = await driver.evaluate(() => [document.documentElement.lang, document.documentElement.dir]);
      // Right to left the panel is mirrored: Go! right of Pause.
      const press = ([x, y]) => driver.click(...at(driver, [dir === "rtl" ? design.width - x : x, y]));
      await press(controls.go);
      await sleep(300);
      await press(controls.pause);
      let report = "";
      await waitFor(5000, async () => /100/.test(inWesternDigits(report = await announced(driver))), "").catch(() => {});
      if (lang.replace("-", "_") !== language || !/100/.test(inWesternDigits(report)))
        failed.push(`${language} (lang="${lang}", report "${report}")`);
    }
    if (failed.length) fail(`these languages did not start and report: ${failed.join(", ")}`);
  }, { only: "chromium" }),
  hidden_pauses: Object.assign(async driver => {
    // With the browser's own throttling: the page hidden for 20 s comes back
    // paused, its report open, counting only the time it was shown.
    const { page } = driver;
    await click(driver, "go");
    const started = Date.now();
    await sleep(3500);
    const other = await driver.browser.newPage();
    await other.bringToFront();
    const hiddenAt = Date.now();
    await waitFor(5000, () => page.evaluate(() => document.visibilityState === "hidden"),
                  "the page did not become hidden behind another tab");
    await sleep(20000);
    await page.bringToFront();
    await sleep(1000);  // the browser draws the page anew
    const shown = Math.floor((hiddenAt - started) / 1000);
    const report = await announced(driver);
    const match = /Time: (\d+) min (\d+) s/.exec(report);
    if (!match) fail(`no report when the page came back: "${report}"`);
    const counted = Number(match[1]) * 60 + Number(match[2]);
    if (Math.abs(counted - shown) > 1) fail(`the report counts ${counted} s, where the page was shown ${shown} s`);
    if (await boardMoves(driver)) fail("the board moves after the page came back");
    await expectText(driver, ["MAX SCORE"], { area: box });
  }, { only: "chromium", throttled: true }),
  frozen_pauses: Object.assign(async driver => {
    // A phone that turns its screen off freezes the page: it pauses first.
    const { page } = driver;
    await click(driver, "go");
    await sleep(2500);
    const session = await page.createCDPSession();
    await session.send("Page.setWebLifecycleState", { state: "frozen" });
    await sleep(3000);
    await session.send("Page.setWebLifecycleState", { state: "active" });
    await sleep(1000);
    const report = await announced(driver);
    if (!/Time: 0 min [23] s/.test(report)) fail(`no report of the 2 s played when the page came back: "${report}"`);
    if (await boardMoves(driver)) fail("the board moves after the page came back");
  }, { only: "chromium" }),
  link: Object.assign(async (driver, address) => {
    // A teacher's link sets the game up as if the player had picked it all before Go!.
    const showMins = { x: controls.show_mins[0] - 40, y: controls.show_mins[1] - 12, width: 80, height: 24 };
    const unchecked = await shot(driver, showMins);
    await open(driver, `${address}?factor=7&upto=50&showmins=1`);
    await expectText(driver, ["7"], { area: { x: 337, y: 168, width: 60, height: 22 }, line: true });
    await expectText(driver, ["50"], { area: { x: 337, y: 271, width: 60, height: 22 }, line: true });
    if (unchecked.equals(await shot(driver, showMins))) fail("showmins=1 leaves Show mins unchecked");
    await click(driver, "go");
    await sleep(1500);
    await click(driver, "pause");
    await expectText(driver, ["Factor: 7", "to: 50"], { area: box });
    await closeBoxWithReturn(driver, "MAX SCORE");
    // A value the box refuses when typed is refused as typed.
    await open(driver, `${address}?factor=abc`);
    await expectText(driver, ["is not a valid integer"], { area: box });
    await closeBoxWithReturn(driver, "valid integer");
    // The language, before the browser's.
    await open(driver, `${address}?lang=de`);
    await expectText(driver, ["Punkte"], { area: scoreCaption, language: "deu" });
    await expectPageLanguage(driver, "de", "ltr");
  }, { only: "chromium" }),
  async accessible(driver) {
    // The canvas is named and described: in Chromium's accessibility tree,
    // elsewhere in the page, whose attributes the tree is made of.
    if (driver.engine === "chromium") {
      const nodes = [];
      const walk = node => { nodes.push(node); (node.children || []).forEach(walk); };
      walk(await driver.page.accessibility.snapshot({ interestingOnly: false }));
      const canvas = nodes.find(node => node.name === "Tessmara" && node.role !== "RootWebArea");
      if (!canvas) fail(`nothing named Tessmara in the accessibility tree: ${JSON.stringify(nodes.map(n => [n.role, n.name]))}`);
      if (!/four columns/.test(canvas.description || "")) fail(`the canvas is not described: "${canvas.description}"`);
    } else {
      const [name, description] = await driver.evaluate(() => {
        const canvas = document.getElementById("screen");
        return [canvas.getAttribute("aria-label"),
                document.getElementById(canvas.getAttribute("aria-describedby"))?.textContent ?? ""];
      });
      if (name !== "Tessmara" || !/four columns/.test(description)) fail(`the canvas is "${name}", described "${description}"`);
    }
    const [live, inputmode] = await driver.evaluate(() => [document.getElementById("announcer").getAttribute("aria-live"),
                                                           document.getElementById("screen").getAttribute("inputmode")]);
    if (live !== "polite") fail("the announcer is no live region");
    // A tap on the board or a button brings up no on-screen keyboard.
    if (inputmode !== "none") fail(`the canvas's inputmode is "${inputmode}"`);
    await typeInto(driver, "factor_box", "5");
    await expectAnnounced(driver, /^Factor: 5$/, "the factor");
    await typeInto(driver, "factor_box", "1");
    await expectAnnounced(driver, /^Factor: 1$/, "the factor");
    await click(driver, "go");
    await sleep(300);
    await click(driver, "pause");
    // Led by the left-to-right mark that keeps a typed text from turning it.
    await expectAnnounced(driver, /^\u200ETime: 0 min \d+ s\. Factor: 1\. Up to: 100\. MAX SCORE: 0\.$/, "the report");
    await closeBoxWithReturn(driver, "MAX SCORE");
    // Cleared and still, the board scores one press exactly, however slow
    // the browser: no multiple slides off meanwhile.
    await click(driver, "clear");
    await sleep(1200);
    await driver.click(...onBoard(driver, 113, 188));
    await expectAnnounced(driver, /^Score: 1$/, "the score");
  },
};

async function main() {
  const run = names.split(",").filter(Boolean);
  if (!engines.includes(engine) || !run.length ||
      run.some(name => !(name in cases) || (cases[name].only && cases[name].only !== engine))) {
    console.error(`usage: node page_test.mjs SITE ENGINE CASE[,CASE...] (engines: ${engines.join(", ")};` +
                  ` cases: ${Object.keys(cases).join(", ")}; Chromium alone: ` +
                  `${Object.keys(cases).filter(name => cases[name].only).join(", ")})`);
    process.exit(2);
  }
  const server = await serve(site);
  const address = `http://127.0.0.1:${server.address().port}/`;
  // One language and one kind of launch for the cases of a run.
  const languages = run.includes("german") ? "de-DE" : run.map(name => cases[name].languages).find(Boolean) ?? "en-US";
  const { driver, why } = await launch(engine, languages, work, { throttled: run.some(name => cases[name].throttled) });
  if (!driver) {
    console.log(`SKIP: ${engine} cannot start: ${why}`);
    server.close();
    rmSync(work, { recursive: true, force: true });
    process.exit(77);
  }
  if (engine === "chromium")
    await driver.browser.defaultBrowserContext().overridePermissions(
      address.slice(0, -1), ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  let status = 0;
  let name = "the page";
  try {
    await open(driver, address);
    console.log(`${engine}'s WebGL renderer: ${await webglRenderer(driver)}`);
    for (name of run) {
      await cases[name](driver, address);
      console.log(`PASS: ${engine} ${name}`);
    }
  } catch (error) {
    console.log(`FAIL: ${engine} ${name}: ${error instanceof Failure ? error.message : error.stack}`);
    if (driver.errors.length) console.log(`The page reported: ${driver.errors.join("\n")}`);
    // What the page showed then, beside the test.
    const picture = `failed-${engine}-${name.replace(/\W/g, "_")}.png`;
    if (driver.client && await shot(driver, whole).then(png => writeFileSync(picture, png), () => false) !== false)
      console.log(`The window as it stood: ${picture}`);
    status = 1;
  } finally {
    await driver.close();
    server.close();
    rmSync(work, { recursive: true, force: true });
  }
  process.exit(status);
}

await main();
