// SPDX-License-Identifier: MIT
// Starts the game in the page. It fetches the program once, showing on a bar
// how far it has come, checks that each file is whole and of the page's own
// release, and where the game cannot start says in one line what is wrong
// and what to do. The page's release (its files' sizes and SHA-256) is
// written into it when the site is laid out.
//
// It runs under a host's Content-Security-Policy of script-src 'self'
// 'wasm-unsafe-eval': the program's script is imported as a module of the
// site, never evaluated from text, and its WebAssembly is compiled from the
// bytes checked here. It is a plain script, which a browser runs even from
// a file on the computer, where it says that the page needs a server; as a
// module it works alike.
"use strict";
(() => {
const release = @RELEASE@;

// A failure the player, or whoever hosts the page, can act on: its text is the line shown.
class StartFailure extends Error {}

// A file that is not the one this page's release has: another release's,
// or one cut short or damaged.
class OtherRelease extends Error {}

// Two sizes in the unit of the larger, "8 of the 16 kB", or in bytes where
// that unit would show them alike.
function sizes(part, whole) {
  const [unit, name, digits] = whole < 1e6 ? [1e3, "kB", 0] : [1e6, "MB", 1];
  const [a, b] = [part, whole].map(bytes => (bytes / unit).toFixed(digits));
  return a === b ? `${part} of the ${whole} bytes` : `${a} of the ${b} ${name}`;
}
const program = { script: "tessmara.js", binary: "tessmara.wasm" };
const here = name => new URL(name, document.baseURI).href;

const status = document.getElementById("status");
// The status line is read out each time it changes, so it changes only when
// there is something to tell: the start, a stall, the end. The bar moves freely.
const say = text => { if (status.textContent !== text) status.textContent = text; };

function browserLacks() {
  if (location.protocol === "file:")
    return "Tessmara does not start from a file on this computer: put its folder on a web server and open it there (see README.txt).";
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function")
    return "This browser cannot run Tessmara: it has no WebAssembly. Open the page in a current Chrome, Edge, Firefox or Safari.";
  return "";
}

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return Array.from(digest, b => b.toString(16).padStart(2, "0")).join("");
}

// What a server sends for a missing file when it answers every address with a page.
const looksLikePage = bytes => /^\s*</.test(new TextDecoder().decode(bytes.subarray(0, 64)));

// The whole body of a response, counting its bytes as they come.
async function bodyOf(response, counted) {
  const reader = response.body.getReader();
  const chunks = [];
  let length = 0;
  for (;;) {
    let part;
    try {
      part = await reader.read();
    } catch (error) {
      if (error.name === "AbortError") throw error;
      throw new StartFailure("The download of Tessmara broke off: check the network and reload the page.");
    }
    if (part.done) break;
    chunks.push(part.value);
    length += part.value.length;
    counted(part.value.length);
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

// Fetches one file of the release and checks it against the release.
async function fetchFile(name, address, init, counted) {
  const expected = release.files[name];
  let response;
  try {
    response = await fetch(address, init);
  } catch (error) {
    if (error.name === "AbortError") throw error;
    throw new StartFailure("Tessmara could not be downloaded: the connection failed. Check the network and reload the page.");
  }
  if (response.status === 404)
    throw new StartFailure(`The server has no ${name}: upload every file of the folder.`);
  if (!response.ok)
    throw new StartFailure(`The server answered ${response.status} ${response.statusText} for ${name}: reload the page later, or ask whoever runs the server.`);
  const bytes = await bodyOf(response, counted);
  if (looksLikePage(bytes))
    throw new StartFailure(`The server sent a web page where the game's ${name} should be: upload every file of the folder.`);
  if (bytes.length < expected.size)
    throw new OtherRelease(`The server sent only ${sizes(bytes.length, expected.size)} of ${name}: upload that file again.`);
  // A page over plain http from another computer (a school's own server)
  // has no digest in the browser, and there the size is all that is checked.
  if (bytes.length !== expected.size || (window.crypto?.subtle && await sha256(bytes) !== expected.sha256))
    throw new OtherRelease("The files on the server are of different releases of Tessmara: upload every file of the folder again.");
  return bytes;
}

// The program's script is a module, imported at an address of this release
// alone, so that no cache can give another release's for it, except one
// that kept what the server had in the middle of an upload. The module is
// then checked as it was fetched, from the browser's cache.
async function importScript(address, signal, counted) {
  let module = null;
  try {
    module = await import(address);
  } catch {
    // Why it failed is told by the check below.
  }
  const bytes = await fetchFile(program.script, address, { cache: "force-cache", signal }, () => {});
  if (!module?.default) throw new StartFailure(`The server's ${program.script} does not start: upload every file of the folder again.`);
  counted(release.files[program.script].size);
  return { factory: module.default, bytes };
}

// One round: the script and the program together, each checked. A round
// that fails stops whatever of it is still coming in, so that a round after
// it is counted alone. bypass: past every cache the browser keeps.
async function fetchRound(bypass, progress) {
  const controller = new AbortController();
  const { signal } = controller;
  const whole = Object.values(program).reduce((sum, name) => sum + release.files[name].size, 0);
  let loaded = 0;
  const counted = bytes => signal.aborted || progress(loaded += bytes, whole);
  progress(0, whole);
  const address = here(`${program.script}?${release.files[program.script].sha256.slice(0, 16)}${bypass ? `&${Date.now()}` : ""}`);
  try {
    const [script, binary] = await Promise.all([
      importScript(address, signal, counted),
      fetchFile(program.binary, here(program.binary), { cache: bypass ? "reload" : "default", signal }, counted),
    ]);
    return { factory: script.factory, script: script.bytes, binary };
  } catch (error) {
    controller.abort();
    throw error;
  }
}

// The release's program. A file of another release is fetched again past
// the browser's cache; if the server itself has another, this page is the
// stale one, and it is loaded again from the server, once.
async function fetchProgram(progress) {
  try {
    return await fetchRound(false, progress);
  } catch (error) {
    if (!(error instanceof OtherRelease)) throw error;
  }
  try {
    return await fetchRound(true, progress);
  } catch (error) {
    if (!(error instanceof OtherRelease)) throw error;
    const tried = `tessmara-reloaded-${release.version}`;
    if (!sessionStorage.getItem(tried)) {
      sessionStorage.setItem(tried, "1");
      await Promise.all([location.href, here("loader.js")].map(address => fetch(address, { cache: "reload" }).catch(() => {})));
      location.reload();
      return new Promise(() => {});
    }
    throw new StartFailure(error.message);
  }
}

// The caches are the origin's, shared by every copy of the site on it: the
// service worker's are named after its scope, which is this page's folder.
const cacheName = `tessmara ${here("./")} ${release.version}`;

// Keeps the program just fetched in the cache the service worker plays from
// offline, so that it need not fetch it again.
async function keepForOffline({ script, binary }) {
  if (!window.caches || navigator.serviceWorker?.controller) return;
  const cache = await caches.open(cacheName);
  await Promise.all([
    cache.put(program.script, new Response(script, { headers: { "Content-Type": "text/javascript" } })),
    cache.put(program.binary, new Response(binary, { headers: { "Content-Type": "application/wasm" } })),
  ]);
}

// A host whose Content-Security-Policy forbids compiling WebAssembly says so
// in the error, or in the violation it reports.
let refused = false;
document.addEventListener("securitypolicyviolation", event => {
  if (/eval/.test(event.blockedURI) || /eval/.test(event.violatedDirective)) refused = true;
});
const refusedByPolicy = error => refused || /Content.Security.Policy|\bCSP\b|unsafe-eval/i.test(String(error));

// Why a program checked whole does not run: a host's policy, or the browser.
function unrunnable(error) {
  if (refusedByPolicy(error))
    return new StartFailure("This host does not let Tessmara run: its Content-Security-Policy must allow 'wasm-unsafe-eval' in script-src. Ask whoever runs the server to add it.");
  return new StartFailure(`This browser cannot run Tessmara (${String(error).replace(/^Error: /, "")}): use a current Chrome, Edge, Firefox or Safari.`);
}

// The program compiled and made, under whatever policy the host sets: some
// engines refuse at compiling, others only at making the instance.
async function instantiate({ factory, binary }) {
  let compiled;
  try {
    compiled = await WebAssembly.compile(binary);
  } catch (error) {
    throw unrunnable(error);
  }
  let refuse;
  const refusal = new Promise((_, reject) => { refuse = error => reject(unrunnable(error)); });
  return Promise.race([refusal, factory({
    instantiateWasm(imports, done) {
      WebAssembly.instantiate(compiled, imports).then(made => done(made, compiled), refuse);
      return {};
    },
    onAbort: () => say("Tessmara has stopped. Reload the page to play again."),
  })]);
}

// The bar beside the status line, while the program comes in.
function progressBar() {
  const bar = document.createElement("progress");
  bar.id = "loading";
  bar.setAttribute("aria-label", status.textContent);
  status.after(bar);
  return {
    show(loaded, whole) {
      bar.max = whole;
      bar.value = loaded;
    },
    remove: () => bar.remove(),
  };
}

// A download that has brought nothing for a while is said, once.
function stallWatch(bar) {
  const stall = 8000;
  let timer;
  const quiet = () => {
    clearTimeout(timer);
    timer = setTimeout(() => say("Loading Tessmara… the server is slow to answer."), stall);
  };
  quiet();
  return {
    progress(loaded, whole) {
      bar.show(loaded, whole);
      quiet();
    },
    stop: () => clearTimeout(timer),
  };
}

// The page's own modules take the program over.
async function startPage(instance) {
  let page;
  try {
    page = await import(here("start.js"));
  } catch {
    // Why it failed is told by the check below.
  }
  if (!page?.start) {
    const response = await fetch(here("start.js")).catch(() => null);
    throw new StartFailure(response?.status === 404 ? "The server has no start.js: upload every file of the folder."
      : "The page's files on the server are broken or of different releases: upload every file of the folder again.");
  }
  await page.start(instance);
}

async function start() {
  const lack = browserLacks();
  if (lack) {
    say(lack);
    return;
  }
  say("Loading Tessmara…");
  const bar = progressBar();
  const watch = stallWatch(bar);
  try {
    const fetched = await fetchProgram(watch.progress).finally(() => {
      watch.stop();
      bar.remove();
    });
    await startPage(await instantiate(fetched));
    // Where a service worker already keeps a release, ask now whether the
    // server has a newer one: it is cached for the next visit.
    const kept = navigator.serviceWorker?.controller;
    keepForOffline(fetched)
      .then(() => navigator.serviceWorker?.register("sw.js", { updateViaCache: "none" }))
      .then(registration => kept && registration.update())
      .catch(() => {});
  } catch (error) {
    say(error instanceof StartFailure ? error.message : `Tessmara could not be started: ${error}. Reload the page.`);
    return;
  }
  document.documentElement.dataset.release = release.version;
  say("");
  window.tessmaraStarted = true;
}

start();
})();
