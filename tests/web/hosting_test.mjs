// SPDX-License-Identifier: MIT
// The page as a school's host serves it, in Debian's Chromium (through CDP):
//   first_visit  installable as an app; each file fetched once, the bytes
//                sent those of the files compressed; then, the host gone,
//                the page reloaded plays
//   update       with files cached by the browser for long, a new release
//                reaches the page by the second visit, and no page ever
//                runs another release's program
//   failures     each way the host or the browser can keep the game from
//                starting ends in its one line, with no other error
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
    WebAssembly.compile = async bytes => {
      const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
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

// The page's release, the one its program is of, and the service worker's.
const running = page => page.evaluate(() => ({
  page: release.version,
  program: window.compiledProgram,
  script: window.tessmaraBuild ?? "first",
}));

// Another release of the site: the same game, its program's files changed
// (the script ends with a line of its own, the program has a custom section
// more), and the release's sizes, hashes and name written in anew.
function nextRelease(folder) {
  const next = join(work, "next");
  cpSync(folder, next, { recursive: true });
  const sha256 = bytes => createHash("sha256").update(bytes).digest("hex");
  const name = Buffer.from("next");
  const changes = {
    "tessmara.js": bytes => Buffer.concat([bytes, Buffer.from('\nglobalThis.tessmaraBuild = "next";\n')]),
    "tessmara.wasm": bytes => Buffer.concat([bytes, Buffer.from([0, name.length + 1, name.length]), name]),
  };
  const version = readFileSync(join(folder, "index.html"), "utf8").match(/"version": "([0-9a-f]+)"/)[1];
  const replacements = [[version, randomBytes(8).toString("hex")]];
  for (const [file, change] of Object.entries(changes)) {
    const before = readFileSync(join(folder, file)), after = change(before);
    writeFileSync(join(next, file), after);
    replacements.push([`${before.length}, \\"sha256\\": \\"${sha256(before)}`, `${after.length}, \\"sha256\\": \\"${sha256(after)}`],
                      [`${before.length}, "sha256": "${sha256(before)}`, `${after.length}, "sha256": "${sha256(after)}`]);
  }
  for (const file of ["index.html", "sw.js"]) {
    let text = readFileSync(join(folder, file), "utf8");
    for (const [from, to] of replacements) text = text.replaceAll(from, to);
    writeFileSync(join(next, file), text);
  }
  return { folder: next, program: sha256(readFileSync(join(next, "tessmara.wasm"))) };
}

const firstProgram = () => createHash("sha256").update(readFileSync(join(site, "tessmara.wasm"))).digest("hex");

async function serviceWorkerInCharge(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(30000, () => page.evaluate(() => navigator.serviceWorker.controller !== null),
                "the service worker never took the page over");
}

// The game plays: Go! makes the board's top left corner change.
async function plays(page) {
  const canvas = await page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return { x: r.x, y: r.y, scale: r.width / 434 };
  });
  await page.mouse.click(canvas.x + 98 * canvas.scale, canvas.y + 459 * canvas.scale);  // Go!
  const corner = { x: canvas.x + 30 * canvas.scale, y: canvas.y + 35 * canvas.scale, width: 70 * canvas.scale, height: 140 * canvas.scale };
  const first = await page.screenshot({ clip: corner });
  await waitFor(5000, async () => !first.equals(await page.screenshot({ clip: corner })), "the board does not move after Go!");
}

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
      for (const name of ["index.html", "sw.js", "tessmara.js", "tessmara.wasm", "manifest.webmanifest"])
        if (!counts[name]) fail(`a first visit never fetched ${name}`);
      const sent = served.log.reduce((sum, entry) => sum + entry.bytes, 0);
      const compressed = Object.keys(counts).reduce((sum, name) => sum + gzipSync(readFileSync(join(site, name))).length, 0);
      console.log(`a first visit: ${Object.keys(counts).length} files, ${sent} bytes sent, ${compressed} compressed`);
      if (Math.abs(sent - compressed) > 0.05 * compressed) fail(`${sent} bytes were sent for files of ${compressed} compressed`);
      if (page.errors.length) fail(`the page reported: ${page.errors.join("; ")}`);
      // The network gone, the same page again plays.
      await served.close();
      await page.reload({ waitUntil: "load" });
      await expectStarted(page, "offline");
      await plays(page);
    } finally {
      await page.close();
      await served.close();
    }
  },

  async update(browser) {
    // Caching as hosts are often set: ten minutes for all, a year for the program.
    const served = await host(site, {
      cacheControl: name => (/^tessmara\./.test(name) ? "max-age=31536000" : "max-age=600"),
    });
    const page = await freshPage(browser);
    const first = firstProgram();
    const next = nextRelease(site);
    try {
      const visit = async what => {
        const asked = served.log.length;
        await page.goto(served.address, { waitUntil: "load" });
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
      }
      if (seen[1].program !== next.program || seen[1].script !== "next" || seen[1].page === before.page)
        fail(`the new release had not reached the page by the second visit: ${JSON.stringify({ before, seen, next: next.program, asked: served.log.slice(logged) })}`);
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
      ["the program cut short", { "tessmara.wasm": "cut" }, /^The server sent only [\d.]+ of the [\d.]+ MB of tessmara\.wasm: upload that file again\.$/],
      ["a page for the program", { "tessmara.wasm": "page" }, /^The server sent a web page where the game's tessmara\.wasm should be: upload every file of the folder\.$/],
      ["another release's program", { "tessmara.wasm": { from: next.folder } }, /^The files on the server are of different releases of Tessmara: upload every file of the folder again\.$/],
      ["no WebAssembly", {}, /^This browser cannot run Tessmara: it has no WebAssembly\./, () => { delete window.WebAssembly; }],
      ["no WebGL", {}, /^This browser cannot run Tessmara: WebGL is turned off/,
       () => { HTMLCanvasElement.prototype.getContext = () => null; }],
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
      // A program sent with the wrong type still plays.
      served.fail({ "tessmara.wasm": "octet" });
      const page = await freshPage(browser);
      try {
        await page.goto(served.address, { waitUntil: "load" });
        await expectStarted(page, "the program sent as application/octet-stream");
      } finally {
        await page.close();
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
};

async function main() {
  const run = names.split(",").filter(Boolean);
  if (!site || !run.length || run.some(name => !(name in cases))) {
    console.error(`usage: node hosting_test.mjs SITE CASE[,CASE...] (cases: ${Object.keys(cases).join(", ")})`);
    process.exit(2);
  }
  const { driver, why } = await launch("chromium", "en-US", work);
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
