// SPDX-License-Identifier: MIT
// Measures the web page as a player loads and plays it, in headless
// Chromium, served from 127.0.0.1 compressed as a host serves it (gzip):
//   transfer    every file a first visit fetches, the service worker's
//               caching included (as often as it is fetched), in English and
//               in every language, with its split by part
//   first frame from 127.0.0.1 and over a school's 1.5 Mbit/s with 300 ms
//               of latency (the DevTools protocol's network emulation)
//   CPU         of every Chromium process over the same seconds of play,
//               beside the limit (bench/canvas_limit.html: the same board
//               drawn every 20 ms on a plain canvas, no toolkit), at scale 1
//               and on 1920 x 1080
//   memory      the JS heap and the WebAssembly memory over minutes of play
// Runs of the game and the limit (and of the two links) interleaved A B A B;
// medians with min-max.
//   node measure_web.mjs WEB_BUILD_DIR [RUNS] [SECONDS] [MEMORY_MINUTES]
// MEMORY_MINUTES (10 unless given, or TESSMARA_MEMORY_MINUTES) of play for
// the memory; 0 leaves it out.
import puppeteer from "puppeteer-core";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { host } from "./host.mjs";

const [build, runsText = "3", secondsText = "20",
       minutesText = process.env.TESSMARA_MEMORY_MINUTES ?? "10"] = process.argv.slice(2);
const runs = Number(runsText), seconds = Number(secondsText), memoryMinutes = Number(minutesText);
const work = mkdtempSync(join(tmpdir(), "tessmara-measure-web-"));
const sleep = ms => new Promise(done => setTimeout(done, ms));
const median = values => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const spread = (values, digits = 2) =>
  `${median(values).toFixed(digits)} (${Math.min(...values).toFixed(digits)}-${Math.max(...values).toFixed(digits)})`;
const row = (name, value) => console.log(name.padEnd(60) + value);
const kB = bytes => `${(bytes / 1000).toFixed(1)} kB`;
// The controls' places in the client area, as the tests have them.
const controls = Object.fromEntries(readFileSync(new URL("controls.txt", import.meta.url), "utf8")
  .split("\n").map(line => line.trim().split(/\s+/)).filter(([name]) => name && !name.startsWith("#"))
  .map(([name, x, y]) => [name, [Number(x), Number(y)]]));
const languages = readFileSync(new URL("languages.txt", import.meta.url), "utf8").split(/\s+/).filter(Boolean);

// The site, with the limit's page beside the game's.
const site = join(work, "site");
execFileSync("cp", ["-r", join(build, "site"), site]);
for (const file of ["canvas_limit.html", "canvas_limit.js"]) copyFileSync(new URL(file, import.meta.url), join(site, file));

const served = await host(site);
const address = served.address;

function launchBrowser(viewport) {
  return puppeteer.launch({
    executablePath: process.env.TESSMARA_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    defaultViewport: viewport,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--lang=en-US"],
  });
}

// When the game first shows: the frame after the one in which it says it
// started, from the start of the navigation.
const watchFirstFrame = () => {
  const look = () => {
    if (window.tessmaraStarted === true) requestAnimationFrame(() => { window.firstFrame = performance.now() / 1000; });
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
};
const started = tab => tab.waitForFunction(() => window.firstFrame !== undefined, { timeout: 300000, polling: 50 });

// --- Transfer -------------------------------------------------------------
// What each file is part of.
const parts = [
  ["the core (wasm)", name => name.endsWith(".wasm")],
  ["the glue (tessmara.js)", name => name === "tessmara.js"],
  ["manifest and icons", name => name.endsWith(".webmanifest") || name.endsWith(".png")],
  ["a face", name => /\.(woff2?|ttf|otf)$/.test(name)],
  ["loader and service worker", name => ["loader.js", "sw.js"].includes(name)],
  ["the language's texts", name => /(^|\/)(texts?|lang|languages?|i18n)\//.test(name) || /\.json$/.test(name)],
  ["the page (html, css, modules)", () => true],
];
const partOf = name => parts.find(([, matches]) => matches(name))[0];

// The manifest and every icon it and the page name, fetched or not: a browser
// fetches them when it offers to install the page, headless Chromium seldom.
function manifestAndIcons() {
  const page = readFileSync(join(build, "site", "index.html"), "utf8");
  const named = new Set([...page.matchAll(/<link[^>]+rel="(?:icon|apple-touch-icon|manifest)"[^>]*href="([^"]+)"/g)].map(m => m[1]));
  for (const name of [...named].filter(name => name.endsWith(".webmanifest")))
    for (const icon of JSON.parse(readFileSync(join(build, "site", name), "utf8")).icons ?? []) named.add(icon.src);
  return [...named];
}

// A first visit in a fresh profile: what the host sent, by file, as it sent
// it (gzip), and how often. With the service worker: until it has cached
// the release and all is quiet. Without it (its script refused): what the
// page alone fetches, which is what differs from one language to another.
async function firstVisit(browser, query, { worker = true } = {}) {
  const context = await browser.createBrowserContext();
  try {
    const tab = await context.newPage();
    if (!worker) {
      await tab.setRequestInterception(true);
      tab.on("request", request => (request.url().endsWith("/sw.js") ? request.abort() : request.continue()));
    }
    const from = served.log.length;
    await tab.goto(address + query, { waitUntil: "load", timeout: 120000 });
    await tab.waitForFunction(() => window.tessmaraStarted === true, { timeout: 120000 });
    if (worker) await tab.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    for (let quiet = 0, seen = served.log.length; quiet < 4; ++quiet) {
      await sleep(250);
      if (served.log.length !== seen) { quiet = 0; seen = served.log.length; }
    }
    const files = new Map();
    for (const { name, status, bytes } of served.log.slice(from))
      if (status === 200) {
        const file = files.get(name) ?? { bytes: 0, times: 0 };
        files.set(name, { bytes: file.bytes + bytes, times: file.times + 1 });
      }
    return files;
  } finally {
    await context.close();
  }
}

const sum = files => [...files.values()].reduce((total, file) => total + file.bytes, 0);
// The manifest and icons a browser fetches for its install offer, once,
// where the visit did not.
function withInstallOffer(files) {
  const all = new Map(files);
  for (const name of manifestAndIcons()) {
    if (all.has(name)) continue;
    const bytes = readFileSync(join(build, "site", name));
    all.set(name, { bytes: name.endsWith(".png") ? bytes.length : gzipSync(bytes).length, times: 1 });
  }
  return all;
}

{
  const browser = await launchBrowser({ width: 800, height: 700 });
  try {
    const english = withInstallOffer(await firstVisit(browser, ""));
    const englishPage = await firstVisit(browser, "", { worker: false });
    // What the service worker fetches on top of the page: the same in every language.
    const worker = sum(english) - sum(withInstallOffer(englishPage));
    row("transfer of a first visit, gzip, English (goal <= 120 kB)", kB(sum(english)));
    row("  of which the service worker's caching of the release", kB(worker));
    const byPart = new Map();
    for (const [name, { bytes }] of english) byPart.set(partOf(name), (byPart.get(partOf(name)) ?? 0) + bytes);
    for (const [part] of parts)
      if (byPart.has(part)) {
        const files = [...english].filter(([name]) => partOf(name) === part);
        const listed = files.length > 8 ? `${files.length} files` : files.map(([name, { bytes, times }]) =>
          `${name} ${kB(bytes)}${times > 1 ? ` (${times} times)` : ""}`).join(", ");
        row(`  ${part}`, `${kB(byPart.get(part))}: ${listed}`);
      }
    const each = [];
    for (const language of languages) {
      const page = await firstVisit(browser, `?lang=${language}`, { worker: false });
      const texts = [...page].filter(([name]) => partOf(name) === "the language's texts")
        .reduce((total, [, file]) => total + file.bytes, 0);
      each.push({ language, total: sum(withInstallOffer(page)) + worker, texts });
    }
    each.sort((a, b) => a.total - b.total);
    const largest = each.at(-1), smallest = each[0];
    row(`  in each of ${each.length} languages, median (min-max)`, `${kB(median(each.map(e => e.total)))} ` +
        `(${kB(smallest.total)} ${smallest.language} - ${kB(largest.total)} ${largest.language})`);
    row("  of which the page's fetch of its language's texts, kB", spread(each.map(e => e.texts / 1000), 1));
    const over = each.filter(e => e.total > 120000);
    row("  languages over 120 kB", over.length ? over.map(e => `${e.language} ${kB(e.total)}`).join(", ") : "none");
  } finally {
    await browser.close();
  }
}

// --- First frame ------------------------------------------------------------
// A link of the given bits a second each way, with its latency.
const link = (mbits, latency) => ({ offline: false, latency, downloadThroughput: mbits * 1e6 / 8, uploadThroughput: mbits * 1e6 / 8 });

async function firstFrame(network) {
  const browser = await launchBrowser({ width: 800, height: 700 });
  try {
    const tab = await browser.newPage();
    if (network) await (await tab.createCDPSession()).send("Network.emulateNetworkConditions", network);
    await tab.evaluateOnNewDocument(watchFirstFrame);
    await tab.goto(address, { waitUntil: "load", timeout: 300000 });
    await started(tab);
    return await tab.evaluate(() => window.firstFrame);
  } finally {
    await browser.close();
  }
}

{
  const local = [], slow = [];
  for (let run = 0; run < runs; ++run) {
    local.push(await firstFrame(null));
    slow.push(await firstFrame(link(1.5, 300)));
    console.error(`run ${run + 1}: first frame ${local[run].toFixed(2)} s from 127.0.0.1, ${slow[run].toFixed(2)} s over 1.5 Mbit/s`);
  }
  row(`first frame, s, from 127.0.0.1 (median of ${runs}, min-max)`, spread(local));
  row("first frame, s, over 1.5 Mbit/s, 300 ms (goal <= 2 s)", spread(slow));
}

// --- CPU ----------------------------------------------------------------------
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

// The game at its 20 ms tick, as after any reset: Clear, then Go!, pressed
// where the player presses them.
async function playGame(tab) {
  const box = await tab.$eval("#window", client => {
    const r = client.getBoundingClientRect();
    return [r.x, r.y, r.width / 434];
  });
  const press = ([x, y]) => tab.mouse.click(box[0] + x * box[2], box[1] + y * box[2]);
  await press(controls.clear);
  await sleep(300);
  await press(controls.go);
}

async function playing(page, viewport) {
  const browser = await launchBrowser(viewport);
  try {
    const tab = await browser.newPage();
    await tab.goto(address + page, { waitUntil: "load", timeout: 120000 });
    if (page === "index.html") {
      await tab.waitForFunction(() => window.tessmaraStarted === true, { timeout: 120000 });
      await playGame(tab);
    }
    await sleep(2000);
    const before = cpuTicks(descendants(browser.process().pid));
    await sleep(seconds * 1000);
    const after = cpuTicks(descendants(browser.process().pid));
    const share = type => ((after[type] ?? 0) - (before[type] ?? 0)) / ticksPerSecond / seconds * 100;
    return { cpu: share("all"), renderer: share("renderer"), gpu: share("gpu-process") };
  } finally {
    await browser.close();
  }
}

// At the window's designed size (the page's margin around it: scale 1), and
// at the scale the page chooses on a 1920 x 1080 screen.
for (const [label, viewport] of [["at scale 1 (450 x 508)", { width: 450, height: 508 }],
                                 ["on 1920 x 1080", { width: 1920, height: 1080 }]]) {
  const game = [], limit = [];
  for (let run = 0; run < runs; ++run) {
    game.push(await playing("index.html", viewport));
    limit.push(await playing("canvas_limit.html", viewport));
    console.error(`run ${run + 1} ${label}: the game ${JSON.stringify(game[run])}, the limit ${JSON.stringify(limit[run])}`);
  }
  row(`CPU ${label}, every Chromium process, % of a core, ${seconds} s:`, "");
  row("  the game", spread(game.map(r => r.cpu), 1));
  row("  the limit (the board alone, bench/canvas_limit.html)", spread(limit.map(r => r.cpu), 1));
  row("  game / limit, per interleaved pair (goal <= 1.0)", spread(game.map((r, i) => r.cpu / limit[i].cpu)));
  row("  of which the renderer: game, limit", `${spread(game.map(r => r.renderer), 1)}, ${spread(limit.map(r => r.renderer), 1)}`);
  row("  of which the GPU process: game, limit", `${spread(game.map(r => r.gpu), 1)}, ${spread(limit.map(r => r.gpu), 1)}`);
}

// --- Memory -------------------------------------------------------------------
// The WebAssembly memories the page makes, found as they are handed to or
// made by an instance, whatever the glue names them.
const watchMemories = () => {
  const memories = window.wasmMemories = new Set();
  const keep = values => {
    for (const value of Object.values(values ?? {}))
      if (value instanceof WebAssembly.Memory) memories.add(value);
      else if (value && typeof value === "object" && !(value instanceof WebAssembly.Module)) keep(value);
  };
  const seen = result => {
    keep((result.instance ?? result).exports);
    return result;
  };
  for (const name of ["instantiate", "instantiateStreaming"]) {
    const original = WebAssembly[name];
    WebAssembly[name] = (source, imports, ...rest) => {
      keep(imports);
      return original.call(WebAssembly, source, imports, ...rest).then(seen);
    };
  }
};

if (memoryMinutes > 0) {
  const browser = await launchBrowser({ width: 800, height: 700 });
  try {
    const tab = await browser.newPage();
    await tab.evaluateOnNewDocument(watchMemories);
    const session = await tab.createCDPSession();
    await tab.goto(address, { waitUntil: "load", timeout: 120000 });
    await tab.waitForFunction(() => window.tessmaraStarted === true, { timeout: 120000 });
    await playGame(tab);
    const sample = async () => {
      await session.send("HeapProfiler.collectGarbage");
      const { usedSize } = await session.send("Runtime.getHeapUsage");
      const wasm = await tab.evaluate(() => [...window.wasmMemories].reduce((sum, memory) => sum + memory.buffer.byteLength, 0));
      return { heap: usedSize, wasm };
    };
    await sleep(5000);
    const samples = [await sample()];
    const every = Math.min(60, memoryMinutes * 60 / 4);
    for (let elapsed = every; elapsed <= memoryMinutes * 60 + 1e-9; elapsed += every) {
      await sleep(every * 1000);
      samples.push(await sample());
      console.error(`memory after ${(elapsed / 60).toFixed(1)} min: ${JSON.stringify(samples.at(-1))}`);
    }
    const total = s => s.heap + s.wasm;
    const [first, last] = [samples[0], samples.at(-1)];
    row(`memory, JS heap + wasm, after 5 s and after ${memoryMinutes} min of play`,
        `${kB(total(first))} -> ${kB(total(last))} (heap ${kB(first.heap)} -> ${kB(last.heap)}, ` +
        `wasm ${kB(first.wasm)} -> ${kB(last.wasm)})`);
    row("  growth, and the largest of the samples", `${kB(total(last) - total(first))}, ${kB(Math.max(...samples.map(total)))}`);
    const state = await tab.evaluate(() => ({ started: window.tessmaraStarted, open: document.getElementById("MessageBox")?.open }));
    if (state.open) row("  (a box opened during the play: the game was not playing throughout)", "");
  } finally {
    await browser.close();
  }
}

await served.close();
rmSync(work, { recursive: true, force: true });
