// SPDX-License-Identifier: MIT
// Starts the game in the page. It fetches the program once, showing the
// bytes it has of the whole, checks that each file is whole and of the
// page's own release, and where the game cannot start says in one line what
// is wrong and what to do. The page's release (its files' sizes and SHA-256)
// is written into it when the site is laid out. It is a module: no inline
// script, no eval, as a host's Content-Security-Policy may ask.
const release = @RELEASE@;
// The program the loader fetches itself, showing its progress; the page's
// own modules and texts come by import and fetch.
const program = ["tessmara.js", "tessmara.wasm"];

// A failure the player, or whoever hosts the page, can act on: its text is the line shown.
class StartFailure extends Error {}

// A file that is not the one this page's release has: another release's,
// or one cut short.
class OtherRelease extends Error {}

const megabytes = bytes => (bytes / 1e6).toFixed(1);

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

// Fetches one file of the release, counting its bytes as they come, and
// checks it against the release.
async function fetchFile(name, expected, mode, counted) {
  let response;
  try {
    response = await fetch(name, { cache: mode });
  } catch {
    throw new StartFailure("Tessmara could not be downloaded: the connection failed. Check the network and reload the page.");
  }
  if (response.status === 404)
    throw new StartFailure(`The server has no ${name}: upload every file of the folder.`);
  if (!response.ok)
    throw new StartFailure(`The server answered ${response.status} ${response.statusText} for ${name}: reload the page later, or ask whoever runs the server.`);
  const reader = response.body.getReader();
  const chunks = [];
  let length = 0;
  for (;;) {
    let part;
    try {
      part = await reader.read();
    } catch {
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
  if (looksLikePage(bytes))
    throw new StartFailure(`The server sent a web page where the game's ${name} should be: upload every file of the folder.`);
  if (length !== expected.size || (window.crypto?.subtle && await sha256(bytes) !== expected.sha256))
    throw new OtherRelease(length < expected.size
      ? `The server sent only ${megabytes(length)} of the ${megabytes(expected.size)} MB of ${name}: upload that file again.`
      : "The files on the server are of different releases of Tessmara: upload every file of the folder again.");
  return { bytes, type: response.headers.get("Content-Type") };
}

// The release's program, each file fetched once. A file of another release
// is fetched again past the browser's cache; if the server itself has
// another, this page is the stale one, and it is loaded again from the
// server, once.
async function fetchProgram(release, progress) {
  const names = program;
  const whole = names.reduce((sum, name) => sum + release.files[name].size, 0);
  let loaded = 0, settled = false;
  progress(0, whole);
  // A file still coming in after another failed says nothing more.
  const counted = bytes => settled || progress(loaded += bytes, whole);
  const fetchAll = mode => Promise.all(names.map(name => fetchFile(name, release.files[name], mode, counted)))
    .finally(() => { settled = true; });
  try {
    return await fetchAll("default");
  } catch (error) {
    if (!(error instanceof OtherRelease)) throw error;
  }
  loaded = 0;
  settled = false;
  try {
    return await fetchAll("reload");
  } catch (error) {
    if (!(error instanceof OtherRelease)) throw error;
    const tried = `tessmara-reloaded-${release.version}`;
    if (!sessionStorage.getItem(tried)) {
      sessionStorage.setItem(tried, "1");
      await fetch(location.href, { cache: "reload" }).catch(() => {});
      location.reload();
      return new Promise(() => {});
    }
    throw new StartFailure(error.message);
  }
}

// Keeps the files just fetched in the cache the service worker plays from
// offline, so that it need not fetch them again.
async function keepForOffline(release, files) {
  if (!window.caches || navigator.serviceWorker?.controller) return;
  const cache = await caches.open(`tessmara-${release.version}`);
  await Promise.all(program.map((name, i) =>
    cache.put(name, new Response(files[i].bytes, { headers: { "Content-Type": files[i].type ?? "" } }))));
}

// page: { release, progress(loaded, whole), running(), stopped(text) }
async function startTessmara(page) {
  const lack = browserLacks();
  if (lack) {
    page.stopped(lack);
    return;
  }
  let files;
  try {
    files = await fetchProgram(page.release, page.progress);
  } catch (error) {
    page.stopped(error instanceof StartFailure ? error.message
      : `Tessmara could not be started: ${error}. Reload the page.`);
    return;
  }
  const [, program] = files;
  let instance;
  try {
    const compiled = await WebAssembly.compile(program.bytes);
    // The factory comes from the file just checked, which the browser has now.
    const { default: createTessmara } = await import("./tessmara.js");
    instance = await createTessmara({
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(compiled, imports).then(made => done(made, compiled));
        return {};
      },
      onAbort: () => page.stopped("Tessmara has stopped. Reload the page to play again."),
    });
  } catch (error) {
    page.stopped(`This browser cannot run Tessmara (${String(error).replace(/^Error: /, "")}): use a current Chrome, Edge, Firefox or Safari.`);
    return;
  }
  try {
    const { start } = await import("./start.js");
    await start(instance);
  } catch (error) {
    page.stopped(`Tessmara could not be started: ${error}. Reload the page.`);
    return;
  }
  page.running();
  // Where a service worker already keeps a release, ask now whether the
  // server has a newer one: it is cached for the next visit.
  const kept = navigator.serviceWorker?.controller;
  keepForOffline(page.release, files)
    .then(() => navigator.serviceWorker?.register("sw.js", { updateViaCache: "none" }))
    .then(registration => kept && registration.update())
    .catch(() => {});
}

const status = document.getElementById("status");
const say = text => { status.textContent = text; };
// While it loads, how far it has come.
const bar = document.createElement("progress");
function progress(loaded, whole) {
  bar.max = whole;
  bar.value = loaded;
  say(`Loading Tessmara… ${(loaded / 1e6).toFixed(1)} of ${(whole / 1e6).toFixed(1)} MB`);
  status.append(bar);
}
startTessmara({
  release, progress,
  stopped: say,
  running: () => {
    say("");
    window.tessmaraStarted = true;
  },
});
