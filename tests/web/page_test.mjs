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
import { engines, launch } from "./browsers.mjs";
import { serve } from "./serve.mjs";
import { Failure, fail, sleep, waitFor } from "./waiting.mjs";

const [site, engine, names = ""] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), "tessmara-web-"));

// The window's client area as it was designed, and its controls, where a
// player presses them in it, from the real-window tests' table (copied
// beside this file): name x y. The page may show the area scaled: each
// point is mapped through the window's box.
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
  await waitFor(10000, async () => !(await uniform(driver, whole)), "the window stays blank");
  // Drawn whole: a busy machine may take a few frames to it. The browser
  // may draw a few pixels of the captions' letters otherwise from one frame
  // to the next (seen in Chromium, 8 to 17 of 400,000): a window drawn whole
  // differs from one half drawn in thousands.
  let last = null, before = null;
  const differing = (a, b) => {
    writeFileSync(join(work, "a.png"), a);
    writeFileSync(join(work, "b.png"), b);
    try {
      execFileSync("compare", ["-metric", "AE", join(work, "a.png"), join(work, "b.png"), "null:"], { stdio: "pipe" });
      return 0;
    } catch (error) {
      return Number.parseFloat(`${error.stderr}`) || Infinity;
    }
  };
  await waitFor(10000, async () => {
    const now = await shot(driver, whole);
    const still = last !== null && (now.equals(last) || differing(now, last) <= 40);
    [before, last] = [last, now];
    return still;
  }, async () => {
    // The last two looks, beside the test, and where they differ.
    writeFileSync("unstill-a.png", before);
    writeFileSync("unstill-b.png", last);
    let differing = "";
    try {
      execFileSync("compare", ["-metric", "AE", "unstill-a.png", "unstill-b.png", "null:"], { stdio: "pipe" });
    } catch (error) { differing = `${error.stderr}`.trim(); }
    const where = execFileSync("convert", ["unstill-a.png", "unstill-b.png", "-compose", "difference", "-composite",
                                           "-threshold", "0", "-trim", "-format", "%@", "info:"]).toString();
    return `the window at "${await driver.evaluate(() => location.search)}" is never drawn still ` +
           `(its last two looks, unstill-a.png and unstill-b.png, differ in ${differing} pixels, within ${where})`;
  });
}

// Where the window's client area is on the page, and at what scale and
// device pixel ratio the page shows it.
async function measureClient(driver) {
  driver.client = await driver.evaluate(() => {
    const client = document.getElementById("window"), r = client.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height, scale: Number(client.dataset.scale),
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

// A part of the client area as a PNG; box: the message box, where it shows.
const shot = async (driver, area) => driver.screenshot(areaOnPage(driver, area === box ? await boxArea(driver) : area));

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
    fail(`${where} the window is ${width}x${height}, not ${design.width}x${design.height} at the scale ${scale}`);
  const margin = Math.min(8, view.width / 40, view.height / 40);
  const largest = Math.min((view.width - 2 * margin) / design.width, (view.height - 2 * margin) / design.height);
  // At most a hundredth of a device pixel a window pixel under it: the finest
  // step at which the board's 300 x 400 are whole device pixels.
  if (scale > largest + 1e-9 || scale < largest - 0.01 / ratio - 1e-9)
    fail(`${where} the scale is ${scale}, where ${largest} fits`);
  if (Math.abs(x + width / 2 - view.width / 2) > 1 || Math.abs(y + height / 2 - view.height / 2) > 1)
    fail(`${where} the window is not centred: its top left corner at ${x},${y}`);
  // The whole window in it: the captions stand where they are designed, the
  // bottom row's too (Pause: Go! may have the focus frame).
  await expectText(driver, ["Score:"], { area: scoreCaption, line: true });
  await expectText(driver, ["Pause"], { area: { x: 189, y: 438, width: 138, height: 42 }, line: true });
}

const phone = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const turned = { ...phone, width: 640, height: 360 };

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
// Where the report and the error box show: read there alone, the board's
// numbers around them do not garble their text. The box is the browser's
// dialog, laid out by the browser where it shows it; closed, its place is
// the middle of the window, on which it opens.
const box = { x: 104, y: 178, width: 228, height: 118 };
async function boxArea(driver) {
  const shown = await driver.evaluate(() => {
    const dialog = document.getElementById("MessageBox");
    if (!dialog?.open) return null;
    const { x, y, width, height } = dialog.getBoundingClientRect();
    return { x, y, width, height };
  });
  if (!shown) return box;
  const { x, y } = driver.client;
  return { x: (shown.x - x) / scale(driver), y: (shown.y - y) / scale(driver),
           width: shown.width / scale(driver), height: shown.height / scale(driver) };
}
// Go!'s caption, read inside the button's frame: its edge beside the letters
// reads as none.
const goCaption = { x: 30, y: 441, width: 136, height: 36 };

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
  // Within 2 s of Go! no row has left the board yet.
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

// The controls in the order Tab reaches them, as designed.
const designedTabOrder = ["Button1", "Button2", "Edit1", "ComboBox1", "ComboBox2", "Button3", "CheckBox1"];
const focusedId = driver => driver.evaluate(() => document.activeElement?.id ?? "");

// The controls Tab reaches from a fresh load, one after another: the first
// Tab lands on the first unless the page gave it the focus at start.
async function tabOrder(driver) {
  if (["", "body"].includes(await driver.evaluate(() => document.activeElement === document.body ? "body" : "")))
    await driver.press("Tab");
  const order = [await focusedId(driver)];
  for (let step = 1; step < designedTabOrder.length; ++step) {
    await driver.press("Tab");
    order.push(await focusedId(driver));
  }
  return order;
}

// The focus brought to a control by Tab (or Shift+Tab), as a player does.
async function focusByTab(driver, id, { shift = false } = {}) {
  for (let step = 0; step < 2 * designedTabOrder.length && await focusedId(driver) !== id; ++step)
    await driver.press("Tab", { shift });
  if (await focusedId(driver) !== id) fail(`Tab does not reach ${id}`);
}

// The text field that has the focus, where a phone shows its keyboard, or null.
const textFieldFocused = driver => driver.evaluate(() => {
  const focused = document.activeElement;
  const takesText = focused && (focused.isContentEditable || focused.tagName === "TEXTAREA" ||
    (focused.tagName === "INPUT" && !focused.readOnly &&
     !["button", "checkbox", "radio", "submit", "reset", "range", "color", "file", "image"].includes(focused.type)));
  return takesText ? { id: focused.id, inputmode: focused.getAttribute("inputmode") } : null;
});

// Run in the page: the captions that do not fit their controls, as the
// desktop's test measures them. A caption is on one line, and as wide as
// its letters advance: a button's within the button inside its padding, a
// label's and the check box's from where it starts to the window's far edge
// (the check box is clipped there), the sentence's to the factor after it.
// Right to left the far edge is the left one.
function captionMisfits() {
  const client = document.getElementById("window").getBoundingClientRect();
  const perDesigned = client.width / 434;
  const rightToLeft = document.documentElement.dir === "rtl";
  const textOf = element => {
    const range = document.createRange();
    range.selectNodeContents(element);
    const lines = [...range.getClientRects()].filter(rect => rect.width > 0).map(rect => rect.top + rect.height / 2);
    const size = parseFloat(getComputedStyle(element).fontSize) * perDesigned;
    return { rect: range.getBoundingClientRect(), caption: element.textContent.trim(),
             lines: lines.filter((middle, i) => lines.slice(0, i).every(other => Math.abs(other - middle) > size / 2)).length };
  };
  const misfits = [];
  const check = (id, text, left, right) => {
    const needed = text.rect.width / perDesigned, room = (right - left) / perDesigned;
    if (text.lines !== 1) misfits.push(`${id} "${text.caption}" takes ${text.lines} lines`);
    else if (text.rect.left < left - 0.5 || text.rect.right > right + 0.5)
      misfits.push(`${id} "${text.caption}" needs ${needed.toFixed(1)} px, has ${room.toFixed(1)}`);
  };
  for (const id of ["Button1", "Button2", "Button3"]) {
    const button = document.getElementById(id), r = button.getBoundingClientRect(), style = getComputedStyle(button);
    const perLayout = r.width / button.offsetWidth;
    const inset = side => (parseFloat(style[`padding${side}`]) + parseFloat(style[`border${side}Width`])) * perLayout;
    check(id, textOf(button), r.left + inset("Left"), r.right - inset("Right"));
  }
  const farEdge = (id, text) => check(id, text, rightToLeft ? client.left : text.rect.left,
                                     rightToLeft ? text.rect.right : client.right);
  for (const id of ["Label1", "Label2", "Label5"]) farEdge(id, textOf(document.getElementById(id)));
  const box = document.getElementById("CheckBox1");
  farEdge("CheckBox1", textOf(box.labels[0]));
  const sentence = textOf(document.getElementById("Label3")), factor = textOf(document.getElementById("Label4")).rect;
  check("Label3", sentence, rightToLeft ? factor.right : sentence.rect.left, rightToLeft ? sentence.rect.right : factor.left);
  return misfits;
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
    // The report is whole on the phone's screen, and a tap on its OK, where
    // the browser lays it out, closes it.
    const ok = await driver.evaluate(() => {
      const { x, y, width, height } = document.getElementById("MessageOK").getBoundingClientRect();
      return { x, y, width, height, view: [innerWidth, innerHeight] };
    });
    if (ok.x < 0 || ok.y < 0 || ok.x + ok.width > ok.view[0] || ok.y + ok.height > ok.view[1])
      fail(`the report's OK is out of reach: ${JSON.stringify(ok)}`);
    await driver.page.touchscreen.tap(ok.x + ok.width / 2, ok.y + ok.height / 2);
    await waitFor(5000, async () => !(await read(driver, box, "eng")).includes("MAX SCORE"),
                  "the report is still open after a tap on its OK");
  }, { only: "chromium" }),
  gestures: Object.assign(async (driver, address) => {
    // A swipe, a long press and a pinch on the board neither scroll nor zoom
    // the page: the game keeps them. Each on a page of its own: the page may
    // be zoomed from elsewhere, and Chromium's emulated pinch zooms after an
    // earlier gesture of the same page whatever the board allows.
    const gestures = {
      swipe: async (touch, [x, y]) => {
        await touch("touchStart", [[x, y]]);
        for (let step = 1; step <= 10; ++step) await touch("touchMove", [[x, y - 20 * step]]);
        await touch("touchEnd", []);
      },
      "long press": async (touch, [x, y]) => {
        await touch("touchStart", [[x, y]]);
        await sleep(1200);
        await touch("touchEnd", []);
      },
      pinch: async (touch, [x, y]) => {
        await touch("touchStart", [[x - 10, y], [x + 10, y]]);
        for (let step = 1; step <= 10; ++step) await touch("touchMove", [[x - 10 - 8 * step, y], [x + 10 + 8 * step, y]]);
        await touch("touchEnd", []);
      },
    };
    for (const [name, gesture] of Object.entries(gestures)) {
      await openAt(driver, address, phone);
      const session = await driver.page.createCDPSession();
      const touch = (type, points) => session.send("Input.dispatchTouchEvent", {
        type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
      await gesture(touch, at(driver, [board.left + 150, board.top + 200]));
      await sleep(500);
      const view = await driver.evaluate(() => ({ scrollX, scrollY, zoom: visualViewport.scale,
                                                  selected: String(getSelection()) }));
      if (view.scrollX || view.scrollY || view.zoom !== 1 || view.selected)
        fail(`the page moved under a ${name} on the board: ${JSON.stringify(view)}`);
      await expectFitted(driver);
    }
  }, { only: "chromium" }),
  turn: Object.assign(async (driver, address) => {
    await openAt(driver, address, phone);
    await click(driver, "go");
    await waitFor(5000, () => boardMoves(driver), "the board does not move after Go!");
    await driver.page.setViewport(turned);
    await waitFor(5000, async () => (await driver.evaluate(() =>
      document.getElementById("window").getBoundingClientRect().height)) < turned.height,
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
    // The board is named and described: in Chromium's accessibility tree,
    // elsewhere in the page, whose attributes the tree is made of.
    if (driver.engine === "chromium") {
      const node = await driver.page.accessibility.snapshot({ root: await driver.page.$("#Image1"), interestingOnly: false });
      if (node?.name !== "Board") fail(`the board is named "${node?.name}" (${node?.role})`);
      if (!/four columns/.test(node.description || "")) fail(`the board is not described: "${node.description}"`);
    } else {
      const [name, description] = await driver.evaluate(() => {
        const board = document.getElementById("Image1");
        const texts = ids => (ids ?? "").split(/\s+/).map(id => document.getElementById(id)?.textContent ?? "").join(" ");
        return [board.getAttribute("aria-label") ?? texts(board.getAttribute("aria-labelledby")),
                texts(board.getAttribute("aria-describedby"))];
      });
      if (name !== "Board" || !/four columns/.test(description)) fail(`the board is "${name}", described "${description}"`);
    }
    const [live, inputmode] = await driver.evaluate(() => [document.getElementById("announcer").getAttribute("aria-live"),
                                                           document.getElementById("Image1").getAttribute("inputmode")]);
    if (live !== "polite") fail("the announcer is no live region");
    // A tap on the board brings up no on-screen keyboard.
    if (![null, "none"].includes(inputmode)) fail(`the board's inputmode is "${inputmode}"`);
    await typeInto(driver, "factor_box", "5");
    await expectAnnounced(driver, /^Factor: 5$/, "the factor");
    await typeInto(driver, "factor_box", "1");
    await expectAnnounced(driver, /^Factor: 1$/, "the factor");
    await click(driver, "go");
    await sleep(300);
    await click(driver, "pause");
    // Its first strong letter, or a left-to-right mark before it, keeps a
    // typed text from turning it.
    await expectAnnounced(driver, /^\u200E?Time: 0 min \d+ s\. Factor: 1\. Up to: 100\. MAX SCORE: 0\.$/, "the report");
    await closeBoxWithReturn(driver, "MAX SCORE");
    // Cleared and still, the board scores one press exactly, however slow
    // the browser: no multiple slides off meanwhile.
    await click(driver, "clear");
    await sleep(1200);
    await driver.click(...onBoard(driver, 113, 188));
    await expectAnnounced(driver, /^Score: 1$/, "the score");
  },
  // What follows is the page's own now that it is the browser's elements:
  // where each case opens the page anew, it starts from a fresh load.
  no_webgl: Object.assign(async driver => {
    // Launched with --disable-3d-apis: a school PC with WebGL turned off.
    const kinds = await driver.evaluate(() => ["webgl", "webgl2"].filter(kind => document.createElement("canvas").getContext(kind)));
    if (kinds.length) fail(`the browser still gives ${kinds.join(" and ")}: the case is not run without WebGL`);
    await expectText(driver, ["Go!"], { area: goCaption });
    await click(driver, "go");
    await waitFor(5000, () => boardMoves(driver), "the board does not move after Go!");
    await scoreWith(driver, () => driver.click(...onBoard(driver, 113, 188)), 1);
    await closeBoxWithReturn(driver, "MAX SCORE");
    if (driver.errors.length) fail(`the page reported: ${driver.errors.join("; ")}`);
  }, { only: "chromium", webgl: false }),
  axe: Object.assign(async (driver, address) => {
    // axe-core, from the lock file, put into the page beside the game's
    // scripts (the DevTools protocol's evaluation is not held to the page's
    // Content-Security-Policy).
    const source = readFileSync(new URL("node_modules/axe-core/axe.min.js", import.meta.url), "utf8");
    const found = [];
    const check = async when => {
      if (!(await driver.evaluate(() => "axe" in window))) await driver.page.evaluate(source);
      // The one finding the window's design makes: "Score:" is pure red on
      // the button face (3.5 : 1), as the desktop draws it, and axe counts
      // its 19 px as small text whatever the page's scale. Any other node's
      // contrast, and every other rule, still counts.
      const violations = await driver.evaluate(async () => (await window.axe.run(document)).violations
        .map(violation => ({ ...violation, nodes: violation.nodes.filter(node =>
          !(violation.id === "color-contrast" && node.target.join(" ") === "#Label5")) }))
        .filter(violation => violation.nodes.length)
        .map(violation => `${violation.id} (${violation.impact}: ${violation.help}) at ` +
          violation.nodes.map(node => `${node.target.join(" ")}: ${node.failureSummary.replace(/\s+/g, " ")}`).join("; ")));
      found.push(...violations.map(violation => `${when}: ${violation}`));
    };
    await open(driver, address);
    await check("at start");
    await click(driver, "go");
    await sleep(500);
    await check("while playing");
    await click(driver, "pause");
    await expectText(driver, ["MAX SCORE"], { area: box });
    await check("with the report open");
    await closeBoxWithReturn(driver, "MAX SCORE");
    await typeInto(driver, "factor_box", "x");
    await expectText(driver, ["is not a valid integer"], { area: box });
    await check("with the not-an-integer box open");
    await closeBoxWithReturn(driver, "valid integer");
    await typeInto(driver, "factor_box", "0");
    await expectText(driver, ["is not a valid factor"], { area: box });
    await check("with the not-a-factor box open");
    await closeBoxWithReturn(driver, "valid factor");
    if (found.length) fail(`axe-core finds:\n  ${found.join("\n  ")}`);
  }, { only: "chromium" }),
  inputmode: Object.assign(async (driver, address) => {
    // On a phone the boxes bring up a number pad, and the board no keyboard.
    await openAt(driver, address, phone);
    const modes = await driver.evaluate(() => Object.fromEntries(["ComboBox1", "ComboBox2", "Image1"].map(id => {
      const control = document.getElementById(id);
      return [id, { inputmode: control.getAttribute("inputmode"), editable: control.isContentEditable }];
    })));
    if (modes.ComboBox1.inputmode !== "numeric" || modes.ComboBox2.inputmode !== "numeric")
      fail(`the boxes' inputmode is "${modes.ComboBox1.inputmode}" and "${modes.ComboBox2.inputmode}", not "numeric"`);
    if (![null, "none"].includes(modes.Image1.inputmode) || modes.Image1.editable)
      fail(`the board would take text: ${JSON.stringify(modes.Image1)}`);
    const tap = place => driver.page.touchscreen.tap(...at(driver, place));
    await tap(controls.factor_box);
    await sleep(300);
    let focus = await textFieldFocused(driver);
    if (focus?.id !== "ComboBox1" || focus.inputmode !== "numeric")
      fail(`a tap on the factor box leaves the focus in ${JSON.stringify(focus)}, no number pad`);
    // Played by taps, a tap on the board leaves no text field with the focus.
    await tap(controls.go);
    await sleep(300);
    await tap([board.left + 150, board.top + 200]);
    await sleep(300);
    focus = await textFieldFocused(driver);
    if (focus) fail(`a tap on the board puts the focus in a text field: ${JSON.stringify(focus)}`);
  }, { only: "chromium" }),
  captions_fit: Object.assign(async (driver, address) => {
    // The desktop's test of the captions, measured as the browser lays them
    // out: each on one line, within its control's room, in every language.
    const shipped = readFileSync(new URL("languages.txt", import.meta.url), "utf8").split(/\s+/).filter(Boolean);
    const failed = [];
    for (const language of ["", ...shipped]) {
      await open(driver, language ? `${address}?lang=${language}` : address);
      for (const misfit of await driver.evaluate(captionMisfits)) failed.push(`${language || "en"} ${misfit}`);
    }
    if (failed.length) fail(`captions that do not fit:\n  ${failed.join("\n  ")}`);
  }, { only: "chromium" }),
  names: Object.assign(async (driver, address) => {
    // Each control is named by its label, in the page's language.
    const captions = { Button1: "Pause", Button2: "Go!", Button3: "Clear", Edit1: "Score:", ComboBox1: "Factor:",
                       ComboBox2: "UP to:", CheckBox1: "Show mins" };
    const labels = { Edit1: "Label5", ComboBox1: "Label1", ComboBox2: "Label2" };
    const roles = { Button1: "button", Button2: "button", Button3: "button", Edit1: "textbox", ComboBox1: "combobox",
                    ComboBox2: "combobox", CheckBox1: "checkbox" };
    // A name may leave out the label's colon.
    const plain = text => (text ?? "").replace(/[\u2066-\u2069]/g, "").trim().replace(/\s*:$/, "").toLowerCase();
    const wrong = [];
    for (const language of ["en", "de"]) {
      await open(driver, `${address}?lang=${language}`);
      for (const id of designedTabOrder) {
        const node = await driver.page.accessibility.snapshot({ root: await driver.page.$(`#${id}`), interestingOnly: false });
        const caption = language === "en" ? captions[id] : await driver.evaluate(id => {
          const shown = document.getElementById(id);
          return (shown.labels?.[0] ?? shown).textContent;
        }, labels[id] ?? id);
        if (plain(node?.name) !== plain(caption) || node?.role !== roles[id])
          wrong.push(`${language} ${id} is a ${node?.role} named "${node?.name}", not a ${roles[id]} named "${caption}"`);
      }
    }
    if (wrong.length) fail(wrong.join("; "));
    // The designed tab order, both ways, and Return presses the button that
    // has the focus: Go! starts play, Clear stops it, Pause reports.
    await open(driver, address);
    const order = await tabOrder(driver);
    if (order.join() !== designedTabOrder.join()) fail(`the tab order is ${order.join(", ")}`);
    const back = [];
    for (let step = 0; step < designedTabOrder.length - 1; ++step) {
      await driver.press("Tab", { shift: true });
      back.push(await focusedId(driver));
    }
    if (back.join() !== designedTabOrder.slice(0, -1).reverse().join()) fail(`Shift+Tab goes ${back.join(", ")}`);
    await focusByTab(driver, "Button2");
    await driver.press("Enter");
    await waitFor(5000, () => boardMoves(driver), "Return on Go! does not start play");
    await focusByTab(driver, "Button3");
    await driver.press("Enter");
    await sleep(500);
    if (await boardMoves(driver)) fail("Return on Clear does not stop play");
    await focusByTab(driver, "Button1", { shift: true });
    await driver.press("Enter");
    await expectText(driver, ["MAX SCORE"], { area: box });
    await closeBoxWithReturn(driver, "MAX SCORE");
  }, { only: "chromium" }),
  async click_behind_box(driver, address) {
    // A press on the board behind an open box: the box keeps the window, and
    // once it is closed the page answers as before.
    await open(driver, address);
    await typeInto(driver, "factor_box", "1");
    await sleep(500);
    await click(driver, "go");
    await sleep(300);
    await click(driver, "pause");
    await expectText(driver, ["MAX SCORE"], { area: box });
    for (const [x, y] of [[20, 20], [280, 380], [150, 60]]) {
      await driver.click(...onBoard(driver, x, y));
      await sleep(300);
    }
    await expectText(driver, ["MAX SCORE"], { area: box });
    const ok = await driver.evaluate(() => {
      const { x, y, width, height } = document.getElementById("MessageOK").getBoundingClientRect();
      return [x + width / 2, y + height / 2];
    });
    await driver.click(...ok);
    await waitFor(5000, async () => !(await read(driver, box, "eng")).includes("MAX SCORE"),
                  "the report stays open after a click on its OK");
    await click(driver, "go");
    await waitFor(5000, () => boardMoves(driver), "the board does not move after Go!");
    // The presses behind the box scored nothing: this one is the first.
    await driver.click(...onBoard(driver, 113, 188));
    await expectAnnounced(driver, /^Score: 1$/, "the score");
    if (driver.errors.length) fail(`the page reported: ${driver.errors.join("; ")}`);
  },
  async focus_returns(driver, address) {
    // A box closed with Return gives the focus back to the control that had
    // it, and the focus is seen: Tab moves it, and Space presses.
    await open(driver, address);
    await typeInto(driver, "factor_box", "x");
    await expectText(driver, ["is not a valid integer"], { area: box });
    await closeBoxWithReturn(driver, "valid integer");
    if (await focusedId(driver) !== "ComboBox1") fail(`after the factor's box the focus is on "${await focusedId(driver)}"`);
    await focusByTab(driver, "Button1", { shift: true });
    await driver.press("Enter");
    await expectText(driver, ["MAX SCORE"], { area: box });
    await closeBoxWithReturn(driver, "MAX SCORE");
    if (await focusedId(driver) !== "Button1") fail(`after the report the focus is on "${await focusedId(driver)}"`);
    // Go! and a few pixels around it, where a focus ring may stand.
    const goAround = { x: 22, y: 434, width: 152, height: 54 };
    const unfocused = await shot(driver, goAround);
    await driver.press("Tab");
    if (await focusedId(driver) !== "Button2") fail(`Tab from Pause goes to "${await focusedId(driver)}"`);
    // Firefox driven through WebDriver BiDi never has the window's focus:
    // it then shows no control's, and a key presses no button by the
    // browser's own doing. There the ring and Space are not tried.
    const [seen, windowFocused] = await driver.evaluate(() => [document.activeElement.matches(":focus-visible"),
                                                               document.hasFocus()]);
    if (!windowFocused) {
      console.log(`${driver.engine}: the browser's window has no focus: the focus ring and Space are not tried`);
      return;
    }
    if (!seen || unfocused.equals(await shot(driver, goAround)))
      fail(`Go! looks the same with the focus as without it (:focus-visible ${seen})`);
    await driver.press("Space");
    await waitFor(5000, () => boardMoves(driver), "Space on Go! does not start play");
  },
  two_refused: Object.assign(async (driver, address) => {
    // Two values of a teacher's link the boxes refuse: a box for each, in the
    // link's language, and the game goes on, in that language.
    await driver.page.evaluateOnNewDocument(() => {
      window.boxesShown = [];
      // Each opening once: a box closed and the next opened in one go are
      // two changes of the attribute, one of them the opening.
      new MutationObserver(changes => {
        for (const { target, oldValue } of changes)
          if (target.id === "MessageBox" && oldValue === null && target.open)
            window.boxesShown.push(document.getElementById("MessageText").textContent.replace(/[\u2066-\u2069]/g, ""));
      }).observe(document, { subtree: true, attributes: true, attributeOldValue: true, attributeFilter: ["open"] });
    });
    const links = [
      ["?factor=abc&upto=xyz", ["'abc' is not a valid integer value", "'xyz' is not a valid integer value"], "en", "Score:", "eng"],
      ["?factor=&upto=", ["'' is not a valid integer value", "'' is not a valid integer value"], "en", "Score:", "eng"],
      ["?factor=abc&upto=xyz&lang=de", ["„abc“ ist keine gültige ganze Zahl", "„xyz“ ist keine gültige ganze Zahl"], "de", "Punkte",
       "deu"],
    ];
    for (const [query, boxes, lang, score, ocr] of links) {
      await open(driver, address + query);
      for (let shown = 1; shown <= boxes.length; ++shown) {
        await waitFor(5000, () => driver.evaluate(count => window.boxesShown.length >= count &&
                                                           document.getElementById("MessageBox").open, shown),
                      async () => `${query}: box ${shown} of ${boxes.length} does not open ` +
                                  `(${JSON.stringify(await driver.evaluate(() => window.boxesShown))})`);
        await driver.press("Enter");
        await sleep(300);
      }
      await sleep(1500);
      const after = await driver.evaluate(() => ({
        boxes: window.boxesShown, open: document.getElementById("MessageBox").open,
        status: document.getElementById("status").textContent, text: document.body.innerText,
        lang: document.documentElement.lang, reloads: performance.getEntriesByType("navigation")[0].type,
      }));
      if (JSON.stringify(after.boxes) !== JSON.stringify(boxes) || after.open)
        fail(`${query} showed ${JSON.stringify(after.boxes)}${after.open ? ", one still open" : ""}`);
      if (after.status || /stopped/i.test(after.text)) fail(`${query}: after the boxes the page says "${after.status}"`);
      if (after.lang !== lang || after.reloads !== "navigate") fail(`${query}: the page is in "${after.lang}" (${after.reloads})`);
      await expectText(driver, [score], { area: scoreCaption, language: ocr });
    }
    await click(driver, "go");
    await waitFor(5000, () => boardMoves(driver), "the board does not move after the boxes");
    if (driver.errors.length) fail(`the page reported: ${driver.errors.join("; ")}`);
  }, { only: "chromium" }),
  canvas_pixels: Object.assign(async (driver, address) => {
    // The board's canvas holds as many pixels as the screen shows of it, at
    // every scale and device pixel ratio: one short, and the browser
    // stretches it.
    const wrong = [];
    for (const viewport of [{ width: 1024, height: 768, deviceScaleFactor: 1 }, { width: 1024, height: 768, deviceScaleFactor: 2 },
                            phone, turned, { width: 1366, height: 768, deviceScaleFactor: 1.25 },
                            { width: 1920, height: 1080, deviceScaleFactor: 1 }, { width: 3840, height: 2160, deviceScaleFactor: 1 },
                            { width: 910, height: 453, deviceScaleFactor: 1.5 }, { width: 320, height: 480, deviceScaleFactor: 1 },
                            { width: 800, height: 600, deviceScaleFactor: 1.75 }]) {
      await openAt(driver, address, viewport);
      const board = await driver.evaluate(() => {
        const canvas = document.getElementById("Image1"), r = canvas.getBoundingClientRect(), ratio = devicePixelRatio;
        // The box's edges on the device's pixels, as the browser snaps them.
        return { width: canvas.width, height: canvas.height,
                 shown: [Math.round(r.right * ratio) - Math.round(r.left * ratio),
                         Math.round(r.bottom * ratio) - Math.round(r.top * ratio)] };
      });
      if (board.width !== board.shown[0] || board.height !== board.shown[1])
        wrong.push(`at ${viewport.width}x${viewport.height}, ratio ${viewport.deviceScaleFactor}: ` +
                   `${board.width}x${board.height} for ${board.shown.join("x")} device pixels`);
    }
    if (wrong.length) fail(`the board's canvas is not its box: ${wrong.join("; ")}`);
  }, { only: "chromium" }),
  press_areas: Object.assign(async (driver, address) => {
    // On the smallest phone each control takes a press at least 24 x 24 CSS
    // pixels around its middle, in which no other control takes it.
    await openAt(driver, address, { width: 320, height: 480, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const small = [];
    const measure = selectors => driver.evaluate(selectors => {
      const pressable = [...document.querySelectorAll(selectors)]
        .filter(control => control.getClientRects().length && getComputedStyle(control).visibility === "visible");
      // A press reaches a control on it, on its label, or on what is drawn
      // around it alone (a box's frame that gives it the focus): the taps
      // below try that.
      const focusable = "button, input, select, textarea, [tabindex]";
      const presses = (control, x, y) => {
        const hit = document.elementFromPoint(x, y);
        return !!hit && (control.contains(hit) || hit.closest("label")?.control === control ||
                         (hit.contains(control) && hit.id !== "window" && document.getElementById("window").contains(hit) &&
                          [...hit.querySelectorAll(focusable)].every(inside => inside === control)));
      };
      const reach = (control, x, y, dx, dy) => {
        let step = 0;
        while (step < 100 && presses(control, x + (step + 0.25) * dx, y + (step + 0.25) * dy)) step += 0.25;
        return step;
      };
      const found = [];
      for (const control of pressable) {
        const r = control.getBoundingClientRect(), x = r.x + r.width / 2, y = r.y + r.height / 2;
        const name = control.id || `${control.parentElement.id} ${control.className}`;
        if (!presses(control, x, y)) {
          found.push(`${name}: its middle is ${document.elementFromPoint(x, y)?.outerHTML.slice(0, 60)}`);
          continue;
        }
        const width = reach(control, x, y, -1, 0) + reach(control, x, y, 1, 0);
        const height = reach(control, x, y, 0, -1) + reach(control, x, y, 0, 1);
        if (width < 24 || height < 24)
          found.push(`${name}: ${width} x ${height} (drawn ${r.width.toFixed(1)} x ${r.height.toFixed(1)})`);
      }
      return found;
    }, selectors);
    // The choice boxes' list arrows are drawn beside their fields.
    small.push(...await measure("#window button, #window input, #window select, #window canvas, #window [role=button], " +
                                "#window [role=combobox], #window .choice .arrow"));
    // A tap at the press area's edge, above or below a control drawn lower
    // than it, reaches it: the choice boxes take the focus, the check box
    // is ticked.
    for (const id of ["ComboBox1", "ComboBox2", "CheckBox1"]) {
      const [x, y] = await driver.evaluate(id => {
        const r = document.getElementById(id).getBoundingClientRect();
        return [r.x + r.width / 2, r.y + r.height / 2];
      }, id);
      for (const dy of [-11.5, 11.5]) {
        const before = await driver.evaluate(() => document.getElementById("CheckBox1").checked);
        await driver.page.touchscreen.tap(x, y + dy);
        await sleep(300);
        const reached = await driver.evaluate((id, before) => id === "CheckBox1"
          ? document.getElementById(id).checked !== before : document.activeElement?.id === id, id, before);
        if (!reached) small.push(`${id}: a tap ${Math.abs(dy)} px ${dy < 0 ? "above" : "below"} its middle misses it`);
      }
    }
    // And the report's OK, the one control of an open box.
    await driver.page.touchscreen.tap(...at(driver, controls.pause));
    await expectText(driver, ["MAX SCORE"], { area: box });
    small.push(...await measure("#MessageBox button"));
    if (small.length) fail(`press areas under 24 x 24 CSS px at 320 x 480: ${small.join("; ")}`);
  }, { only: "chromium" }),
  async board_whole(driver) {
    // The board leaves out what a later fill covers: each pass it draws is,
    // pixel for pixel, the same pass drawn whole, figure by figure, at
    // several scales. The passes are the game's (the frame over the
    // columns' edges, at the board's edges and past them) and random
    // boxes and numbers over each other.
    const found = await driver.evaluate(async () => {
      const { Board } = await import("./board.js");
      let seed = 7;
      const random = n => (seed = (seed * 1103515245 + 12345) % 2147483648) % n;
      const color = (r, g, b) => ({ code: 1, color: `rgb(${r},${g},${b})` });
      const font = (r, g, b) => ({ code: 2, color: `rgb(${r},${g},${b})` });
      const box = (x1, y1, x2, y2) => ({ code: 3, x1, y1, x2, y2 });
      const text = (x, y, shown) => ({ code: 4, x, y, text: shown });
      const gamePass = (scroll, frameX, frameY) => {
        const figures = [];
        for (let c = 0; c < 4; ++c)
          for (let s = 0; s < 5; ++s) {
            const x0 = 75 * c, y0 = 100 * (s - 1) + scroll;
            figures.push(color(0, 0, 0), box(x0, y0, x0 + 75, y0 + 100), color(0, 0, 255),
                         box(x0 + 1, y0 + 1, x0 + 74, y0 + 99), color(255, 0, 0),
                         box(frameX, frameY, frameX + 75, frameY + 100), font(255, 0, 0),
                         text(frameX + 25, frameY + 30, "7"), font(0, 0, 255),
                         text(x0 + 20, y0 + 30, String(1 + random(999))));
          }
        return figures;
      };
      // Boxes of every size from a pixel up, and numbers, crowded over each other.
      const randomPass = (count, size) => {
        const figures = [];
        for (let i = 0; i < count; ++i) {
          const x = random(320) - 10, y = random(420) - 10;
          figures.push(random(2) ? color(random(256), 0, random(256)) : font(0, random(256), 0),
                       random(3) ? box(x, y, x + 1 + random(size), y + 1 + random(size)) : text(x, y, String(random(100000))));
        }
        return figures;
      };
      const passes = [gamePass(0, 0, 0), gamePass(37, 112, 150), gamePass(99, 225, 300), gamePass(50, 260, 350),
                      randomPass(60, 140), randomPass(400, 60), randomPass(400, 25), randomPass(400, 8)];
      const shown = new Board(document.createElement("canvas"));
      const whole = document.createElement("canvas").getContext("2d", { alpha: false });
      const wrong = [];
      let fills = 0, wholeFills = 0;
      for (const pixels of [1, 1.33, 2.16, 3]) {
        shown.resize(pixels);
        whole.canvas.width = shown.canvas.width;
        whole.canvas.height = shown.canvas.height;
        whole.fillStyle = "#fff";
        whole.fillRect(0, 0, whole.canvas.width, whole.canvas.height);
        const at = value => Math.round(value * pixels);
        for (const [n, figures] of passes.entries()) {
          const fillRect = shown.context.fillRect;
          shown.context.fillRect = (...values) => { ++fills; fillRect.apply(shown.context, values); };
          shown.draw(figures);
          delete shown.context.fillRect;
          // The pass drawn whole: each box outlined in the pen and filled
          // white, each text on a white box as high as the face.
          whole.font = shown.context.font;
          whole.textBaseline = "alphabetic";
          let pen = "#000", ink = "#000";
          for (const figure of figures) {
            if (figure.code === 1) pen = figure.color;
            else if (figure.code === 2) ink = figure.color;
            else if (figure.code === 3 && figure.x2 > figure.x1 && figure.y2 > figure.y1) {
              const { x1, y1, x2, y2 } = figure;
              whole.fillStyle = pen;
              whole.fillRect(at(x1), at(y1), at(x2) - at(x1), at(y2) - at(y1));
              ++wholeFills;
              if (at(x2 - 1) > at(x1 + 1) && at(y2 - 1) > at(y1 + 1)) {
                whole.fillStyle = "#fff";
                whole.fillRect(at(x1 + 1), at(y1 + 1), at(x2 - 1) - at(x1 + 1), at(y2 - 1) - at(y1 + 1));
                ++wholeFills;
              }
            } else if (figure.code === 4) {
              const metrics = whole.measureText(figure.text);
              const ascent = metrics.fontBoundingBoxAscent, descent = metrics.fontBoundingBoxDescent;
              whole.fillStyle = "#fff";
              whole.fillRect(at(figure.x), at(figure.y), Math.ceil(metrics.width), Math.ceil(ascent + descent));
              ++wholeFills;
              whole.fillStyle = ink;
              whole.fillText(figure.text, at(figure.x), at(figure.y) + Math.round(ascent));
            }
          }
          const a = shown.context.getImageData(0, 0, whole.canvas.width, whole.canvas.height).data;
          const b = whole.getImageData(0, 0, whole.canvas.width, whole.canvas.height).data;
          const first = a.findIndex((value, i) => value !== b[i]);
          if (first >= 0) {
            const pixel = first >> 2;
            wrong.push(`pass ${n} at ${pixels} device pixels a pixel: (${pixel % whole.canvas.width}, ` +
                       `${Math.floor(pixel / whole.canvas.width)}) is ${a.slice(pixel * 4, pixel * 4 + 3).join(",")}, ` +
                       `whole ${b.slice(pixel * 4, pixel * 4 + 3).join(",")}`);
          }
        }
      }
      return { wrong, fills, wholeFills };
    });
    if (found.wrong.length) fail(`the board differs from its passes drawn whole: ${found.wrong.join("; ")}`);
    if (found.fills >= found.wholeFills * 0.75)
      fail(`the board filled ${found.fills} boxes where the passes drawn whole fill ${found.wholeFills}: it leaves out too little`);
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
  const { driver, why } = await launch(engine, languages, work, { throttled: run.some(name => cases[name].throttled),
                                                                  webgl: !run.some(name => cases[name].webgl === false) });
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
