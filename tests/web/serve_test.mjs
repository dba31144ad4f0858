// SPDX-License-Identifier: MIT
// The site's server under the requests a careless or hostile client sends:
// each is answered, with 400, 404 or 405, nothing outside the site is ever
// sent, and the server goes on serving the site.
//   node serve_test.mjs [SERVE.MJS]   (serve.mjs beside this file by default)
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

const serveScript = process.argv[2] ?? fileURLToPath(new URL("serve.mjs", import.meta.url));
const folder = mkdtempSync(join(tmpdir(), "tessmara-serve-"));
const site = join(folder, "site");
mkdirSync(join(site, "sub"), { recursive: true });
writeFileSync(join(site, "index.html"), "<p>index</p>");
writeFileSync(join(site, "tessmara.js"), "// program");
writeFileSync(join(site, "style.css"), "p {}");
writeFileSync(join(site, "sub", "de.json"), "{}");
writeFileSync(join(site, "sub", "index.html"), "<p>sub</p>");
// Beside the site, never to be sent.
writeFileSync(join(folder, "secret.txt"), "secret");

let server, port, stderr = "";

// The server as ./run.sh web serve runs it, in a process of its own, so
// that a request that ends it shows: its process and the port it took.
async function started(...options) {
  const child = spawn(process.execPath, [serveScript, ...options, site, "0"], { stdio: ["ignore", "pipe", "pipe"] });
  child.stderr.on("data", data => (stderr += data));
  const taken = await new Promise((found, failed) => {
    child.stdout.on("data", data => {
      const address = /127\.0\.0\.1:(\d+)/.exec(String(data));
      if (address) found(Number(address[1]));
    });
    child.once("exit", code => failed(new Error(`the server ended (${code}): ${stderr}`)));
  });
  return { child, taken };
}

before(async () => {
  ({ child: server, taken: port } = await started());
});

after(() => {
  server.kill();
  rmSync(folder, { recursive: true, force: true });
});

function unchunked(body) {
  let whole = "";
  for (let rest = body; ; ) {
    const line = rest.indexOf("\r\n");
    const size = parseInt(rest.slice(0, line), 16);
    if (!size) return whole;
    whole += rest.substr(line + 2, size);
    rest = rest.slice(line + 2 + size + 2);
  }
}

// One request exactly as written, on a connection of its own: the status,
// the headers and the body that came back.
function request(method, target, headers = "", to = port) {
  return new Promise((answered, failed) => {
    const socket = connect(to, "127.0.0.1");
    const chunks = [];
    socket.on("data", chunk => chunks.push(chunk));
    socket.on("error", failed);
    socket.on("close", () => {
      const text = Buffer.concat(chunks).toString("latin1");
      const [head, ...rest] = text.split("\r\n\r\n");
      const status = /^HTTP\/1\.1 (\d{3})/.exec(head);
      if (!status) return failed(new Error(`no answer to ${method} ${target.slice(0, 80)}: ${JSON.stringify(text)}`));
      const body = rest.join("\r\n\r\n");
      answered({ status: Number(status[1]), head, body: /^Transfer-Encoding: chunked/mi.test(head) ? unchunked(body) : body });
    });
    // Written, not ended: Node drops a request whose client has hung up.
    socket.write(`${method} ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n${headers}\r\n`);
  });
}

function assertAlive() {
  assert.equal(server.exitCode, null, `the server ended: ${stderr}`);
  assert.equal(server.signalCode, null, `the server ended: ${stderr}`);
}

test("the site's files, with their types", async () => {
  for (const [target, body, type] of [
    ["/", "<p>index</p>", "text/html"],
    ["/index.html", "<p>index</p>", "text/html"],
    ["/index.html?factor=7&upto=50&showmins=1&lang=de", "<p>index</p>", "text/html"],
    ["/tessmara.js", "// program", "text/javascript"],
    ["/style.css", "p {}", "text/css"],
    ["/sub/de.json", "{}", "application/json"],
    ["/sub/", "<p>sub</p>", "text/html"],
    ["/%73ub/index.html", "<p>sub</p>", "text/html"],
  ]) {
    const answer = await request("GET", target);
    assert.equal(answer.status, 200, target);
    assert.equal(answer.body, body, target);
    assert.match(answer.head, new RegExp(`^Content-Type: ${type}`, "mi"), target);
  }
});

test("HEAD answers the headers GET sends, and no body", async () => {
  const undated = answer => answer.head.replace(/^Date: .*$/mi, "");
  const get = await request("GET", "/tessmara.js");
  const head = await request("HEAD", "/tessmara.js");
  assert.equal(head.status, 200);
  assert.equal(undated(head), undated(get));
  assert.match(head.head, /^Content-Length: 10$/mi);
  assert.equal(head.body, "");
  assert.equal((await request("HEAD", "/missing.js")).status, 404);
  assertAlive();
});

test("a malformed or hostile address is refused, and the server goes on", async () => {
  const long = "/" + "a".repeat(9999);
  for (const [method, target, status] of [
    ["GET", "/%E0%A4%A", 400],     // an escape cut short
    ["GET", "/%E0%A4%A/index.html", 400],
    ["GET", "/%zz", 400],          // no hex digits
    ["GET", "/%ED%A0%80.html", 400],  // a lone surrogate
    ["GET", "/%", 400],
    ["GET", "*", 400],             // no path
    ["GET", "http://127.0.0.1/index.html", 400],
    ["GET", "/../secret.txt", 404],
    ["GET", "/sub/../../secret.txt", 404],
    ["GET", "/%2e%2e/secret.txt", 404],
    ["GET", "/..%2fsecret.txt", 404],
    ["GET", "/sub%2f..%2f..%2fsecret.txt", 404],
    ["GET", "/..%5csecret.txt", 404],
    ["GET", "/./index.html", 404],
    ["GET", "//index.html", 404],  // not an address of another host
    ["GET", "//127.0.0.1/index.html", 404],
    ["GET", "/sub//index.html", 404],
    ["GET", "/index.html%00.js", 404],
    ["GET", long, 404],            // 10,000 characters, one name
    ["GET", "/a".repeat(5000), 404],  // 10,000 characters, 5,000 folders
    ["GET", "/missing.html", 404],
    ["GET", "/index.html/", 404],
    ["GET", "/secret", 404],       // a type the site does not serve
    ["POST", "/index.html", 405],
    ["PUT", "/index.html", 405],
    ["DELETE", "/index.html", 405],
    ["OPTIONS", "*", 405],
    ["POST", "/%E0%A4%A", 405],
  ]) {
    const answer = await request(method, target, method === "POST" ? "Content-Length: 5\r\n\r\nhello" : "");
    assert.equal(answer.status, status, `${method} ${target.slice(0, 80)}`);
    assert.doesNotMatch(answer.body, /secret/, `${method} ${target.slice(0, 80)}`);
    if (status === 405) assert.match(answer.head, /^Allow: GET, HEAD$/mi);
    assertAlive();
  }
  assert.equal((await request("GET", "/index.html")).status, 200);
  assertAlive();
});

test("what is no HTTP at all leaves the server serving", async () => {
  await new Promise(sent => {
    const socket = connect(port, "127.0.0.1", () => socket.end("\x00\xff garbage\r\n\r\n"));
    socket.on("close", sent);
    socket.on("error", sent);
    socket.resume();
  });
  assert.equal((await request("GET", "/")).status, 200);
  assertAlive();
});

test("a policy asked for is sent with every file, and none otherwise", async () => {
  const policy = "script-src 'self' 'wasm-unsafe-eval'";
  const strict = await started("--csp", policy);
  try {
    for (const target of ["/", "/tessmara.js", "/style.css"]) {
      const answer = await request("GET", target, "", strict.taken);
      assert.equal(answer.status, 200, target);
      assert.match(answer.head, /^Content-Security-Policy: script-src 'self' 'wasm-unsafe-eval'$/mi, target);
    }
  } finally {
    strict.child.kill();
  }
  assert.doesNotMatch((await request("GET", "/")).head, /^Content-Security-Policy:/mi);
});
