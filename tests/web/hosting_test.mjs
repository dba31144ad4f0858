// SPDX-License-Identifier: MIT
// The page as a school's host serves it, in Debian's Chromium (through CDP):
//   first_visit  installable as an app; each file fetched once, the bytes
//                sent those of the files compressed; then, the host gone,
//                the page reloaded plays, and so does a teacher's link
//   update       with files cached by the browser for long, a new release
//                reaches the page by the second visit, no page ever runs
//                another release's program, the old release's cache goes,
//                and offline the new one plays in the player's language
//   failures     each way the host or the browser can keep the game from
//                starting ends in its one line, with no other error; a
//                file damaged on its way, its size right, included; and
//                where nothing is wrong (no WebGL, a plain http host) it plays
//   two_copies   two copies of the site, of two releases, in two folders
//                of one host: offline, each still plays, in its language
//   whole_only   a service worker keeps a release only when every file of
//                it is whole, not merely of the right size
//   retry        a program of another release in the browser's cache is
//                fetched again past it; a round that failed is stopped
//                before the next begins
//   few_words    the loading line changes only a few times in a slow load,
//                once more where the server stalls
//   refused_read a refused factor is read out as its error box says it
//   hidden_before_go  a page hidden before Go! comes back with no report
//   node hosting_test.mjs SITE CASE[,CASE...]
// Exits 77 (skipped) only where the browser cannot start at all.
import { createHash, randomBytes } from "node:crypto";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import { launch } from "./browsers.mjs";
import { host } from "./host.mjs";
import { Failure, fail, sleep, waitFor } from "./waiting.mjs";

const [site, names = ""] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), "tessmara-hosting-"));

// A page in a browser context of its own (its own caches and service
// workers), or in the browser's own, where a page may be installed, which
// records what the page reported in its console and the program it compiled.
async function freshPage(browser, { before, installable = false } = {}) {
  const context = installable ? null : await browser.createBrowserContext();
  const page = await (context ?? browser).newPage();
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  page.on("console", message => {
    if (message.type() === "error") page.errors.push(`${message.text()} (${message.location()?.url ?? ""})`);
  });
  await page.evaluateOnNewDocument(() => {
    const compile = WebAssembly.compile;
    // Kept here: a case may take the page's digest away.
    const subtle = crypto.subtle;
    WebAssembly.compile = async bytes => {
      const digest = new Uint8Array(await subtle.digest("SHA-256", bytes));
      window.compiledProgram = Array.from(digest, b => b.toString(16).padStart(2, "0")).join("");
      return compile(bytes);
    };
  });
  // The service worker calls the page makes, to wait for them to end.
  await page.evaluateOnNewDocument(() => {
    window.serviceWorkerJobs = [];
    window.controlledAtStart = Boolean(navigator.serviceWorker?.controller);
    if (!window.ServiceWorkerContainer) return;
    for (const [prototype, name] of [[ServiceWorkerContainer.prototype, "register"], [ServiceWorkerRegistration.prototype, "update"]]) {
      const call = prototype[name];
      prototype[name] = function (...args) {
        const job = call.apply(this, args);
        window.serviceWorkerJobs.push(job.catch(() => {}));
        return job;
      };
    }
  });
  if (before) await page.evaluateOnNewDocument(before);
  page.close = (close => async () => { await close.call(page); await context?.close(); })(page.close);
  return page;
}

const status = page => page.evaluate(() => document.getElementById("status").textContent);

async function expectStarted(page, what) {
  await waitFor(60000, () => page.evaluate(() => window.tessmaraStarted === true),
                async () => `${what}: the game did not start: "${await status(page)}" ${page.errors.join("; ")}`);
}

// The page's release, the one its program is of, and the script's.
const running = page => page.evaluate(() => ({
  page: document.documentElement.dataset.release,
  program: window.compiledProgram,
  script: window.tessmaraBuild ?? "first",
}));

const sha256 = bytes => createHash("sha256").update(bytes).digest("hex");

// Another release of the site: the same game, its program's files changed
// (the script ends with a line of its own, the program has a custom section
// more), and the release's sizes, hashes and name written in anew.
let releases = 0;
function nextRelease(folder) {
  const next = join(work, `next-${++releases}`);
  cpSync(folder, next, { recursive: true });
  const name = Buffer.from("next");
  const changes = {
    "tessmara.js": bytes => Buffer.concat([bytes, Buffer.from('\nglobalThis.tessmaraBuild = "next";\n')]),
    "tessmara.wasm": bytes => Buffer.concat([bytes, Buffer.from([0, name.length + 1, name.length]), name]),
  };
  const version = readFileSync(join(folder, "sw.js"), "utf8").match(/"version": "([0-9a-f]+)"/)[1];
  const replacements = [[version, randomBytes(8).toString("hex")]];
  const change = (file, how) => {
    const before = readFileSync(join(next, file)), after = how(before);
    writeFileSync(join(next, file), after);
    replacements.push([`${before.length}, "sha256": "${sha256(before)}`, `${after.length}, "sha256": "${sha256(after)}`]);
  };
  const rewrite = bytes => {
    let text = bytes.toString("utf8");
    for (const [from, to] of replacements) text = text.replaceAll(from, to);
    return Buffer.from(text);
  };
  for (const [file, how] of Object.entries(changes)) change(file, how);
  // The loader carries the program's entries, the service worker the loader's.
  change("loader.js", rewrite);
  writeFileSync(join(next, "sw.js"), rewrite(readFileSync(join(next, "sw.js"))));
  return { folder: next, program: sha256(readFileSync(join(next, "tessmara.wasm"))) };
}

const firstProgram = () => sha256(readFileSync(join(site, "tessmara.wasm")));

async function serviceWorkerInCharge(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(30000, () => page.evaluate(() => navigator.serviceWorker.controller !== null),
                "the service worker never took the page over");
}

// Where an element of the page is, its centre and its box.
const placeOf = (page, id) => page.evaluate(name => {
  const r = document.getElementById(name).getBoundingClientRect();
  return { x: r.x, y: r.y, width: r.width, height: r.height, centre: [r.x + r.width / 2, r.y + r.height / 2] };
}, id);

// The game plays: Go! makes the board's top left corner change.
async function plays(page) {
  await page.mouse.click(...(await placeOf(page, "Button2")).centre);
  const board = await placeOf(page, "Image1");
  const corner = { x: board.x + 3, y: board.y + 3, width: board.width / 4, height: board.height / 3 };
  const first = await page.screenshot({ clip: corner });
  await waitFor(5000, async () => !first.equals(await page.screenshot({ clip: corner })), "the board does not move after Go!");
}

// The caches the service worker of the folder at address keeps, each with
// the SHA-256 of what it holds under each name.
const kept = (page, address) => page.evaluate(async scope => {
  const hex = buffer => Array.from(new Uint8Array(buffer), b => b.toString(16).padStart(2, "0")).join("");
  const found = {};
  for (const name of await caches.keys()) {
    if (!name.startsWith(`tessmara ${scope} `)) continue;
    const cache = await caches.open(name);
    found[name] = {};
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      found[name][new URL(request.url).pathname.slice(new URL(scope).pathname.length)] = hex(await crypto.subtle.digest("SHA-256", bytes));
    }
  }
  return found;
}, address);

// Waits until the service worker the page registered has installed, or
// given up installing.
async function serviceWorkerSettled(page, what) {
  await waitFor(60000, () => page.evaluate(async () => {
    if (!window.serviceWorkerJobs.length) return false;
    await Promise.all(window.serviceWorkerJobs);
    const registration = await navigator.serviceWorker.getRegistration();
    return !registration || (!registration.installing && !registration.waiting);
  }), `${what}: the service worker is still installing after 60 s`);
}

// Every text the element with the id held, in turn, from the page's start.
const recordTexts = id => {
  window.textsOf = window.textsOf ?? {};
  const texts = window.textsOf[id] = [];
  new MutationObserver(() => {
    const text = document.getElementById(id)?.textContent;
    if (text !== undefined && text !== texts.at(-1)) texts.push(text);
  }).observe(document, { subtree: true, childList: true, characterData: true });
};
const textsOf = (page, id) => page.evaluate(name => window.textsOf[name], id);

// What a screen reader hears of a text: not the isolates and marks that
// keep a typed value in its place.
const heard = text => text.replace(/[\u200e\u200f\u2066-\u2069]/g, "").trim();

async function hide(page) {
  const other = await page.browserContext().newPage();
  await other.bringToFront();
  await waitFor(5000, () => page.evaluate(() => document.visibilityState === "hidden"),
                "the page did not become hidden behind another tab");
  return other;
}

async function showAgain(page, other) {
  await page.bringToFront();
  await other.close();
  await waitFor(5000, () => page.evaluate(() => document.visibilityState === "visible"), "the page did not come back");
  await sleep(1000);
}

const boxOpen = page => page.evaluate(() => document.getElementById("MessageBox").open);

const cases = {
  async first_visit(browser) {
    const served = await host(site);
    const page = await freshPage(browser, { installable: true });
    try {
      await page.goto(served.address, { waitUntil: "load" });
      await expectStarted(page, "a first visit");
      await serviceWorkerInCharge(page);
      const cdp = await page.createCDPSession();
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      if (installabilityErrors.length)
        fail(`not installable: ${installabilityErrors.map(e => e.errorId).join(", ")}`);
      const manifest = await cdp.send("Page.getAppManifest");
      if (manifest.errors.length || !manifest.url.endsWith("manifest.webmanifest"))
        fail(`the manifest (${manifest.url}) has errors: ${manifest.errors.map(e => e.message).join("; ")}`);
      await sleep(1000);
      const counts = {};
      for (const { name } of served.log) counts[name] = (counts[name] ?? 0) + 1;
      const twice = Object.entries(counts).filter(([, n]) => n > 1);
      if (twice.length) fail(`a first visit fetched ${twice.map(([name, n]) => `${name} ${n} times`).join(", ")}`);
      for (const name of ["index.html", "loader.js", "sw.js", "tessmara.js", "tessmara.wasm", "manifest.webmanifest"])
        if (!counts[name]) fail(`a first visit never fetched ${name}`);
      const sent = served.log.reduce((sum, entry) => sum + entry.bytes, 0);
      const compressed = Object.keys(counts).reduce((sum, name) => sum + gzipSync(readFileSync(join(site, name))).length, 0);
      console.log(`a first visit: ${Object.keys(counts).length} files, ${sent} bytes sent, ${compressed} compressed: ` +
                  Object.keys(counts).sort().map(name => `${name} ${served.log.find(entry => entry.name === name).bytes}`).join(", "));
      if (Math.abs(sent - compressed) > 0.05 * compressed) fail(`${sent} bytes were sent for files of ${compressed} compressed`);
      if (page.errors.length) fail(`the page reported: ${page.errors.join("; ")}`);
      // The network gone, the same page again plays.
      await served.close();
      await page.reload({ waitUntil: "load" });
      await expectStarted(page, "offline");
      await plays(page);
      // A teacher's link is the page too, whatever its query.
      await page.goto(`${served.address}index.html?factor=7`, { waitUntil: "load" })
        .catch(error => fail(`offline, a teacher's link does not load: ${error.message}`));
      await expectStarted(page, "a teacher's link offline");
      const factor = await page.evaluate(() => document.getElementById("ComboBox1").value);
      if (factor !== "7") fail(`offline, the link's factor 7 shows as "${factor}"`);
    } finally {
      await page.close();
      await served.close();
    }
  },

  async update(browser) {
    // Caching as hosts are often set: ten minutes for all, a year for the
    // program, and the texts checked each time. Played in German.
    const served = await host(site, {
      cacheControl: name => (/^tessmara\./.test(name) ? "max-age=31536000" : /^texts\//.test(name) ? "no-cache" : "max-age=600"),
    });
    const page = await freshPage(browser);
    const first = firstProgram();
    const next = nextRelease(site);
    try {
      const visit = async what => {
        const asked = served.log.length;
        await page.goto(`${served.address}?lang=de`, { waitUntil: "load" });
        await expectStarted(page, what);
        const now = await running(page);
        const expected = now.script === "next" ? next.program : first;
        if (now.program !== expected) fail(`${what}: the page ran the script of one release and the program of another`);
        // The player plays on a while: the page asks the server for a new
        // release, and the browser's check for it ends. A release found is
        // installing once the page's call has ended; until then the
        // registration looks settled.
        await waitFor(30000, () => served.log.slice(asked).some(entry => entry.name === "sw.js"),
                      `${what}: the page never asked for the service worker`);
        await waitFor(60000, () => page.evaluate(async () => {
          if (window.serviceWorkerJobs.length < (window.controlledAtStart ? 2 : 1)) return false;
          await Promise.all(window.serviceWorkerJobs);
          const registration = await navigator.serviceWorker.getRegistration();
          return registration && !registration.installing && !registration.waiting && registration.active?.state === "activated";
        }), `${what}: the service worker is still installing after 60 s`);
        return now;
      };
      const before = await visit("the first visit");
      await serviceWorkerInCharge(page);
      served.serve(next.folder);
      const logged = served.log.length;
      const seen = [];
      for (const what of ["the first visit after the update", "the second visit after the update"]) {
        const now = await visit(what);
        if (now.program === next.program && now.page === before.page) fail(`${what}: the old page ran the new program`);
        seen.push(now);
        // The network gone just after the new release took over, during a
        // page of the old one: the new release plays, in the player's language.
        if (seen.length === 1) {
          served.offline(true);
          await page.reload({ waitUntil: "load" });
          await expectStarted(page, "offline, once the new release took over");
          const language = await page.evaluate(() => document.documentElement.lang);
          if (language !== "de") fail(`offline, once the new release took over, the page is in "${language}", not German`);
          served.offline(false);
        }
      }
      if (seen[1].program !== next.program || seen[1].script !== "next" || seen[1].page === before.page)
        fail(`the new release had not reached the page by the second visit: ${JSON.stringify({ before, seen, next: next.program, asked: served.log.slice(logged) })}`);
      // The old release's cache is gone: releases do not pile up.
      const caches = Object.keys(await kept(page, served.address));
      if (caches.length !== 1 || !caches[0].endsWith(` ${seen[1].page}`))
        fail(`after the update the folder's caches are ${JSON.stringify(caches)}, not the new release's alone`);
    } finally {
      await page.close();
      await served.close();
    }
  },

  async failures(browser) {
    const next = nextRelease(site);
    const broken = [
      ["the script missing", { "tessmara.js": "missing" }, /^The server has no tessmara\.js: upload every file of the folder\.$/],
      ["the program missing", { "tessmara.wasm": "missing" }, /^The server has no tessmara\.wasm: upload every file/],
      ["the program cut short", { "tessmara.wasm": "cut" }, /^The server sent only [\d.]+ of the [\d.]+ (bytes|kB|MB) of tessmara\.wasm: upload that file again\.$/],
      // Its size right: a check of sizes alone lets it run.
      ["the program damaged", { "tessmara.wasm": "damaged" }, /^The files on the server are of different releases of Tessmara: upload every file of the folder again\.$/],
      ["the script damaged", { "tessmara.js": "damaged" }, /^The files on the server are of different releases of Tessmara: upload every file of the folder again\.$/],
      ["a page for the program", { "tessmara.wasm": "page" }, /^The server sent a web page where the game's tessmara\.wasm should be: upload every file of the folder\.$/],
      ["another release's program", { "tessmara.wasm": { from: next.folder } }, /^The files on the server are of different releases of Tessmara: upload every file of the folder again\.$/],
      ["no WebAssembly", {}, /^This browser cannot run Tessmara: it has no WebAssembly\./, () => { delete window.WebAssembly; }],
    ];
    const served = await host(site);
    try {
      for (const [what, faults, line, before] of broken) {
        served.fail(faults);
        const page = await freshPage(browser, { before });
        try {
          const start = Date.now();
          await page.goto(served.address, { waitUntil: "load" });
          let text = "";
          await waitFor(30000, async () => line.test(text = await status(page)),
                        () => `${what}: the page says "${text}" after 30 s`);
          console.log(`${what}: "${text}" after ${((Date.now() - start) / 1000).toFixed(1)} s`);
          // Only the file's own failure to load, which the browser reports by itself.
          const others = page.errors.filter(error => !/Failed to load resource: the server responded with a status of 404/.test(error));
          if (others.length) fail(`${what}: the console showed ${others.join("; ")}`);
        } finally {
          await page.close();
        }
      }
      // A program sent with the wrong type still plays, and so does a
      // browser without WebGL: the page needs none.
      for (const [what, faults, before] of [
        ["the program sent as application/octet-stream", { "tessmara.wasm": "octet" }],
        ["over plain http from another computer, where the browser has no digest", {},
         () => { Object.defineProperty(window.crypto, "subtle", { value: undefined }); }],
        ["without WebGL", {}, () => {
          const getContext = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return /webgl/i.test(kind) ? null : getContext.call(this, kind, ...rest);
          };
        }],
      ]) {
        served.fail(faults);
        const page = await freshPage(browser, { before });
        try {
          await page.goto(served.address, { waitUntil: "load" });
          await expectStarted(page, what);
          await plays(page);
        } finally {
          await page.close();
        }
      }
    } finally {
      await served.close();
    }
    // Opened from the folder itself.
    const page = await freshPage(browser);
    try {
      await page.goto(pathToFileURL(join(site, "index.html")).href, { waitUntil: "load" });
      let text = "";
      await waitFor(30000, async () => /^Tessmara does not start from a file on this computer: put its folder on a web server/.test(text = await status(page)),
                    () => `opened from a file, the page says "${text}"`);
    } finally {
      await page.close();
    }
  },
  async two_copies(browser) {
    // The caches are the origin's: each copy keeps to its own.
    const next = nextRelease(site);
    const served = await host({ "/a/": site, "/b/": next.folder });
    const page = await freshPage(browser);
    // The second in German: its texts are kept too.
    const copies = [["a", firstProgram(), "", "en"], ["b", next.program, "?lang=de", "de"]];
    try {
      for (const [folder, , link] of copies) {
        await page.goto(`${served.address}${folder}/${link}`, { waitUntil: "load" });
        await expectStarted(page, `the copy in /${folder}/`);
        await serviceWorkerInCharge(page);
        await serviceWorkerSettled(page, `the copy in /${folder}/`);
      }
      await served.close();
      for (const [folder, program, link, language] of copies) {
        await page.goto(`${served.address}${folder}/${link}`, { waitUntil: "load" })
          .catch(error => fail(`offline, /${folder}/ does not load: ${error.message}`));
        await expectStarted(page, `offline, the copy in /${folder}/`);
        if ((await running(page)).program !== program) fail(`offline, /${folder}/ ran another copy's program`);
        const shown = await page.evaluate(() => document.documentElement.lang);
        if (shown !== language) fail(`offline, /${folder}/${link} is in "${shown}", not "${language}"`);
        await plays(page);
      }
    } finally {
      await page.close();
      await served.close();
    }
  },

  async whole_only(browser) {
    // An icon damaged on its way, its size right: the game starts, but the
    // release is not kept, and nothing damaged is.
    const served = await host(site);
    served.fail({ "icon-512.png": "damaged" });
    const page = await freshPage(browser);
    try {
      await page.goto(served.address, { waitUntil: "load" });
      await expectStarted(page, "with a damaged icon");
      await serviceWorkerSettled(page, "with a damaged icon");
      const registration = await page.evaluate(async () => Boolean((await navigator.serviceWorker.getRegistration())?.active));
      if (registration) fail("the service worker took charge of a release with a damaged file");
      for (const [cache, files] of Object.entries(await kept(page, served.address)))
        for (const [name, hash] of Object.entries(files))
          if (hash !== sha256(readFileSync(join(site, name)))) fail(`${cache} keeps ${name} damaged`);
    } finally {
      await page.close();
      await served.close();
    }
  },

  async retry(browser) {
    // No service worker here: the browser's own cache alone.
    const before = () => { navigator.serviceWorker.register = () => new Promise(() => {}); };
    const next = nextRelease(site);
    // A year for the program, as hosts often set it.
    const served = await host(site, { cacheControl: name => (/^tessmara\./.test(name) ? "max-age=31536000" : "no-cache") });
    try {
      // The old program in the browser's cache, a new release on the server:
      // the program is fetched again past the cache.
      const page = await freshPage(browser, { before });
      try {
        await page.goto(served.address, { waitUntil: "load" });
        await expectStarted(page, "the first release");
        served.serve(next.folder);
        const asked = served.log.length;
        await page.goto(served.address, { waitUntil: "load" });
        await expectStarted(page, "the next release, the first's program in the browser's cache");
        if ((await running(page)).program !== next.program) fail("the page ran the program in the browser's cache");
        const fetched = served.log.slice(asked).filter(entry => entry.name === "tessmara.wasm");
        if (fetched.length !== 1 || !/no-cache/.test(fetched[0].cacheControl + fetched[0].pragma))
          fail(`the program was not fetched once past the browser's cache: ${JSON.stringify(fetched)}`);
      } finally {
        await page.close();
      }
      // A script cached from the middle of an upload, the program coming in
      // slowly: the first round is stopped, and the bar never passes its end.
      const wasm = readFileSync(join(next.folder, "tessmara.wasm"));
      const slow = await host(next.folder, { slow: { "tessmara.wasm": Math.ceil(gzipSync(wasm).length / 3) } });
      slow.fail({ "tessmara.js": { fault: { from: site }, times: 1 } });
      const page2 = await freshPage(browser, {
        before: () => {
          before();
          window.barPast = 0;
          new MutationObserver(() => {
            const bar = document.querySelector("progress");
            if (bar) window.barPast = Math.max(window.barPast, bar.value / bar.max);
          }).observe(document, { subtree: true, childList: true, attributes: true });
        },
      });
      try {
        await page2.goto(slow.address, { waitUntil: "load" });
        await expectStarted(page2, "a stale script, a slow program");
        const rounds = slow.log.filter(entry => entry.name === "tessmara.wasm");
        if (rounds.length !== 2) fail(`the program was fetched ${rounds.length} times, not twice: ${JSON.stringify(rounds)}`);
        const [first, second] = rounds;
        if (first.whole || first.ended === null || first.ended > second.started + 1000)
          fail(`the first round's program still came in beside the second's: ${JSON.stringify(rounds)}`);
        const past = await page2.evaluate(() => window.barPast);
        if (past > 1) fail(`the bar went to ${(past * 100).toFixed(0)} % of the whole`);
      } finally {
        await page2.close();
        await slow.close();
      }
    } finally {
      await served.close();
    }
  },

  async few_words(browser) {
    // The status line is read out as it changes: in a slow load it says
    // that it loads and then nothing, and in a load that stalls, once more
    // that the server is slow. The bar moves freely.
    const wasm = readFileSync(join(site, "tessmara.wasm"));
    const record = () => {
      window.textsOf = {};
      const texts = window.textsOf.status = [];
      let moves = 0;
      new MutationObserver(() => {
        const text = document.getElementById("status")?.textContent;
        if (text !== undefined && text !== texts.at(-1)) texts.push(text);
        const bar = document.querySelector("progress");
        if (bar && bar.value !== window.lastValue) { window.lastValue = bar.value; window.barMoves = ++moves; }
      }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
    };
    for (const [what, options, expected, least] of [
      // About 6 s, ten parts a second.
      ["a slow load", { slow: { "tessmara.wasm": Math.ceil(gzipSync(wasm).length / 6) } },
       ["Loading Tessmara…", ""], 10],
      ["a load that stalls 10 s", { held: { "tessmara.wasm": 10000 } },
       ["Loading Tessmara…", "Loading Tessmara… the server is slow to answer.", ""], 1],
    ]) {
      const served = await host(site, options);
      const page = await freshPage(browser, { before: record });
      try {
        await page.goto(served.address, { waitUntil: "load" });
        await expectStarted(page, what);
        const texts = await textsOf(page, "status");
        const moves = await page.evaluate(() => window.barMoves ?? 0);
        console.log(`${what}: the line read ${JSON.stringify(texts)}; the bar moved ${moves} times`);
        if (JSON.stringify(texts) !== JSON.stringify(expected))
          fail(`${what}: the loading line read ${texts.length} texts, ${JSON.stringify(texts.slice(0, 10))}, not ${JSON.stringify(expected)}`);
        if (moves < least) fail(`${what}: the bar moved only ${moves} times`);
      } finally {
        await page.close();
        await served.close();
      }
    }
  },

  async refused_read(browser) {
    // A blind child hears that the factor was refused, as the box says it,
    // and not a factor the game did not take.
    const served = await host(site);
    const page = await freshPage(browser, { before: `(${recordTexts})("announcer")` });
    try {
      await page.goto(served.address, { waitUntil: "load" });
      await expectStarted(page, "a first visit");
      await page.click("#ComboBox1", { count: 3 });
      const heardBefore = (await textsOf(page, "announcer")).length;
      await page.keyboard.sendCharacter("abc");
      await waitFor(5000, () => boxOpen(page), "no box after a factor of abc");
      const sentence = heard(await page.evaluate(() => document.getElementById("MessageText").textContent));
      if (!/abc/.test(sentence)) fail(`the box says "${sentence}"`);
      await waitFor(5000, async () => (await textsOf(page, "announcer")).slice(heardBefore).map(heard).includes(sentence),
                    async () => `the box "${sentence}" was not read out: ${JSON.stringify((await textsOf(page, "announcer")).slice(heardBefore))}`);
      const said = (await textsOf(page, "announcer")).slice(heardBefore).map(heard);
      if (said.some(text => /^Factor:/.test(text))) fail(`after a refused abc the live region read ${JSON.stringify(said)}`);
      await page.keyboard.press("Enter");
      await waitFor(5000, async () => !await boxOpen(page), "the box stays open after Return");
    } finally {
      await page.close();
      await served.close();
    }
  },

  async hidden_before_go(browser) {
    // A page hidden before Go! has nothing to pause: it comes back as it
    // was. Hidden while playing, it comes back paused with its report.
    const served = await host(site);
    const page = await freshPage(browser);
    try {
      await page.goto(served.address, { waitUntil: "load" });
      await expectStarted(page, "a first visit");
      let other = await hide(page);
      await sleep(1500);
      await showAgain(page, other);
      if (await boxOpen(page)) fail(`a tab switch before Go! popped up "${await page.evaluate(() => document.getElementById("MessageText").textContent)}"`);
      await plays(page);
      other = await hide(page);
      await sleep(1500);
      await showAgain(page, other);
      await waitFor(5000, () => boxOpen(page), "a page hidden while playing came back with no report");
    } finally {
      await page.close();
      await served.close();
    }
  },
};

async function main() {
  const run = names.split(",").filter(Boolean);
  if (!site || !run.length || run.some(name => !(name in cases))) {
    console.error(`usage: node hosting_test.mjs SITE CASE[,CASE...] (cases: ${Object.keys(cases).join(", ")})`);
    process.exit(2);
  }
  // With the browser's own handling of hidden pages, which puppeteer turns off.
  const { driver, why } = await launch("chromium", "en-US", work, { throttled: true });
  if (!driver) {
    console.log(`SKIP: chromium cannot start: ${why}`);
    rmSync(work, { recursive: true, force: true });
    process.exit(77);
  }
  let status = 0;
  let name = "";
  try {
    for (name of run) {
      await cases[name](driver.browser);
      console.log(`PASS: ${name}`);
    }
  } catch (error) {
    console.log(`FAIL: ${name}: ${error instanceof Failure ? error.message : error.stack}`);
    status = 1;
  } finally {
    await driver.close();
    rmSync(work, { recursive: true, force: true });
  }
  process.exit(status);
}

await main();
