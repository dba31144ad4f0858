// SPDX-License-Identifier: MIT
// Measures the web page as a player loads and plays it, beside the floor (a
// bare Qt window built the same way for the web), in the same headless
// Chromium, served from 127.0.0.1 compressed as a host serves it: the page's
// transfer, the time to the first frame (also over a link held to a school's
// 1.5 and 10 Mbit/s, and when the loading line first moves), and the CPU of every
// Chromium process (the page's, the GPU process's, the browser's) over the
// same seconds of play, with the frames the page asks for in them, the two
// interleaved A B A B; and a floor that repaints only a corner of its
// picture, for what a frame costs whatever changed in it. Medians with
// min-max.
//   node measure_web.mjs WEB_BUILD_DIR [RUNS] [SECONDS]
import puppeteer from "puppeteer-core";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createHash } from "node:crypto";
import { gzipSync } from "node:zlib";
import { host } from "./host.mjs";

const [build, runsText = "3", secondsText = "20"] = process.argv.slice(2);
const runs = Number(runsText), seconds = Number(secondsText);
const work = mkdtempSync(join(tmpdir(), "tessmara-measure-web-"));
const sleep = ms => new Promise(done => setTimeout(done, ms));
const median = values => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const spread = (values, digits = 2) =>
  `${median(values).toFixed(digits)} (${Math.min(...values).toFixed(digits)}-${Math.max(...values).toFixed(digits)})`;
const row = (name, value) => console.log(name.padEnd(56) + value);
// The controls' places in the client area, as the tests have them.
const controls = Object.fromEntries(readFileSync(new URL("controls.txt", import.meta.url), "utf8")
  .split("\n").map(line => line.trim().split(/\s+/)).filter(([name]) => name && !name.startsWith("#"))
  .map(([name, x, y]) => [name, [Number(x), Number(y)]]));

// The site, with the floor's page beside the game's.
const site = join(work, "site");
execFileSync("cp", ["-r", join(build, "site"), site]);
for (const file of ["floor_window.js", "floor_window.wasm"]) copyFileSync(join(build, "bench", file), join(site, file));
// The floor's page: its release the floor's program, with the environment
// the floor starts in, and no service worker.
const floorRelease = { version: "floor", files: {} };
for (const file of ["floor_window.js", "floor_window.wasm"]) {
  const bytes = readFileSync(join(site, file));
  floorRelease.files[file] = { size: bytes.length, sha256: createHash("sha256").update(bytes).digest("hex") };
}
const floorPage = environment =>
  readFileSync(join(site, "index.html"), "utf8")
    .replace(/const release = .*;/, () => `const release = ${JSON.stringify(floorRelease)};`)
    .replace("environment: {", () => `environment: { ...${JSON.stringify(environment)},`)
    .replace('navigator.serviceWorker?.register("sw.js")', "null");
writeFileSync(join(site, "floor.html"), floorPage({}));
// The floor repainting only a 4 x 4 corner each tick: what a frame costs
// whatever changed in it.
writeFileSync(join(site, "corner.html"), floorPage({ TESSMARA_FLOOR_CORNER: "4" }));

// What the page fetches, each file compressed as a static host compresses it.
const fetched = ["index.html", "tessmara.js", "tessmara.wasm", "sw.js", "favicon.png", "manifest.webmanifest",
                 "icon-192.png", "icon-512.png", "icon-maskable-512.png", "icon-180.png"];
let raw = 0, compressed = 0;
for (const file of fetched) {
  const bytes = readFileSync(join(build, "site", file));
  raw += bytes.length;
  compressed += file.endsWith(".png") ? bytes.length : gzipSync(bytes, { level: 9 }).length;
}
const siteBytes = readdirSync(join(build, "site")).reduce((sum, file) => sum + statSync(join(build, "site", file)).size, 0);
const mb = bytes => `${(bytes / 1e6).toFixed(2)} MB`;
row("transfer: the page's files, gzip -9 (as they are)", `${mb(compressed)} (${mb(raw)})`);
row("  the whole folder, licences and read-me with it", mb(siteBytes));
row("  tessmara.wasm, gzip -9 (as it is)",
    `${mb(gzipSync(readFileSync(join(build, "site", "tessmara.wasm")), { level: 9 }).length)} ` +
    `(${mb(statSync(join(build, "site", "tessmara.wasm")).size)})`);

// Every process of the browser, and its CPU time in clock ticks.
const ticksPerSecond = Number(execFileSync("getconf", ["CLK_TCK"]).toString());
function descendants(pid) {
  const children = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      children.set(parent, [...(children.get(parent) ?? []), Number(entry)]);
    } catch { /* gone */ }
  }
  const all = [pid];
  for (let i = 0; i < all.length; ++i) all.push(...(children.get(all[i]) ?? []));
  return all;
}
// The CPU time of each kind of Chromium process (the page's renderer, the
// GPU process, the browser and its helpers), in clock ticks.
function cpuTicks(pids) {
  const ticks = { all: 0 };
  for (const pid of pids) {
    try {
      const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
      const type = readFileSync(`/proc/${pid}/cmdline`, "utf8").match(/--type=([a-z-]+)/)?.[1] ?? "browser";
      const used = Number(fields[11]) + Number(fields[12]);  // utime, stime
      ticks.all += used;
      ticks[type] = (ticks[type] ?? 0) + used;
    } catch { /* gone */ }
  }
  return ticks;
}

const served = await host(site);
const address = served.address;

// A link of the given bits a second each way, with its latency.
const link = (mbits, latency) => ({ offline: false, latency, downloadThroughput: mbits * 1e6 / 8, uploadThroughput: mbits * 1e6 / 8 });

async function session(page, play, viewport, network = null) {
  const browser = await puppeteer.launch({
    executablePath: process.env.TESSMARA_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--lang=en-US"],
  });
  try {
    const tab = await browser.newPage();
    await tab.setViewport(viewport);
    // Counts the frames the page asks the browser for.
    await tab.evaluateOnNewDocument(() => {
      const request = window.requestAnimationFrame.bind(window);
      window.framesAsked = 0;
      window.requestAnimationFrame = callback => { ++window.framesAsked; return request(callback); };
    });
    if (network) await (await tab.createCDPSession()).send("Network.emulateNetworkConditions", network);
    // When the loading line first shows a byte count other than none.
    await tab.evaluateOnNewDocument(() => {
      const start = performance.now();
      new MutationObserver((changes, watch) => {
        if (/[1-9][\d.]* of/.test(document.getElementById("status")?.textContent ?? "")) {
          window.firstProgress = (performance.now() - start) / 1000;
          watch.disconnect();
        }
      }).observe(document, { subtree: true, childList: true, characterData: true });
    });
    const start = Date.now();
    await tab.goto(address + page, { waitUntil: "load", timeout: 300000 });
    await tab.waitForFunction(() => document.getElementById("status").textContent === "", { timeout: 300000 });
    const [x, y, width, height] = await tab.$eval("#screen", c => {
      const r = c.getBoundingClientRect();
      return [r.x, r.y, r.width, r.height];
    });
    const rect = [x, y, width / 434];
    const shot = join(work, "frame.png");
    for (;;) {  // the first frame: the canvas shows more than one colour
      writeFileSync(shot, await tab.screenshot({ clip: { x, y, width, height } }));
      if (execFileSync("convert", [shot, "-format", "%k", "info:"]).toString().trim() !== "1") break;
      if (Date.now() - start > 300000) throw new Error(`${page}: no frame in 300 s`);
      await sleep(20);
    }
    const firstFrame = (Date.now() - start) / 1000;  // a screenshot's time late at most
    if (network) return { firstFrame, firstProgress: await tab.evaluate(() => window.firstProgress ?? NaN) };
    await play(tab, rect);
    await sleep(2000);
    const pids = descendants(browser.process().pid);
    const before = cpuTicks(pids);
    const framesBefore = await tab.evaluate(() => window.framesAsked);
    await sleep(seconds * 1000);
    const after = cpuTicks(descendants(browser.process().pid));
    const frames = (await tab.evaluate(() => window.framesAsked) - framesBefore) / seconds;
    const share = type => ((after[type] ?? 0) - (before[type] ?? 0)) / ticksPerSecond / seconds * 100;
    return { firstFrame, frames, cpu: share("all"), renderer: share("renderer"), gpu: share("gpu-process") };
  } finally {
    await browser.close();
  }
}

// The game at its 20 ms tick, as after any reset: Clear, then Go!.
const playGame = async (tab, [x, y, scale]) => {
  await tab.mouse.click(x + controls.clear[0] * scale, y + controls.clear[1] * scale);
  await sleep(300);
  await tab.mouse.click(x + controls.go[0] * scale, y + controls.go[1] * scale);
};
const playFloor = async () => {};

// A first visit over a school's links: the first frame, and when the
// loading line first moves.
for (const [label, network] of [["1.5 Mbit/s, 300 ms", link(1.5, 300)], ["10 Mbit/s, 40 ms", link(10, 40)]]) {
  const visits = [];
  for (let run = 0; run < runs; ++run) {
    visits.push(await session("index.html", playFloor, { width: 800, height: 700 }, network));
    console.error(`run ${run + 1}: over ${label} ${JSON.stringify(visits[run])}`);
  }
  row(`first frame, s, ${label} (median of ${runs})`, spread(visits.map(r => r.firstFrame), 1));
  row("  the loading line first moves, s", spread(visits.map(r => r.firstProgress), 1));
}

// At the window's designed size (the page's margin around it), and at the
// scale the page chooses on a 1920 x 1080 screen.
for (const [label, viewport] of [["at 434 x 492", { width: 450, height: 508 }],
                                 ["on 1920 x 1080", { width: 1920, height: 1080 }]]) {
  console.log(`${label}:`);
  const game = [], floor = [], corner = [];
  for (let run = 0; run < runs; ++run) {
    game.push(await session("index.html", playGame, viewport));
    console.error(`run ${run + 1}: the game ${JSON.stringify(game[run])}`);
    floor.push(await session("floor.html", playFloor, viewport));
    console.error(`run ${run + 1}: the floor ${JSON.stringify(floor[run])}`);
    corner.push(await session("corner.html", playFloor, viewport));
    console.error(`run ${run + 1}: the floor repainting a corner ${JSON.stringify(corner[run])}`);
  }
  row(`first frame, s (median of ${runs}, min-max): game`, spread(game.map(r => r.firstFrame)));
  row("                                       floor", spread(floor.map(r => r.firstFrame)));
  row(`CPU of every Chromium process, % of a core, ${seconds} s: game`, spread(game.map(r => r.cpu), 1));
  row("                                       floor", spread(floor.map(r => r.cpu), 1));
  row("  of which the page's renderer: game", spread(game.map(r => r.renderer), 1));
  row("                                       floor", spread(floor.map(r => r.renderer), 1));
  row("  of which the GPU process: game", spread(game.map(r => r.gpu), 1));
  row("                                       floor", spread(floor.map(r => r.gpu), 1));
  row("frames asked for a second: game", spread(game.map(r => r.frames), 1));
  row("                                       floor", spread(floor.map(r => r.frames), 1));
  row("game / floor (per interleaved pair)", spread(game.map((r, i) => r.cpu / floor[i].cpu)));
  row("the floor repainting a 4 x 4 corner / the whole floor", spread(corner.map((r, i) => r.cpu / floor[i].cpu)));
}
await served.close();
rmSync(work, { recursive: true, force: true });
