// SPDX-License-Identifier: MIT
// A static web server for the site folder, on 127.0.0.1, as a static host
// serves it: each file with its type, nothing else.
//   node serve.mjs [--csp POLICY] SITE [PORT]
// prints the address to open (PORT 0: a free port). --csp sends POLICY as
// the Content-Security-Policy of every file, as a strict host does.
// GET answers a file; HEAD its headers alone, as GET would send them (a
// plain static host does so); any other method is 405. An address that is
// no path or does not decode is 400; one that names no file of the site (a
// "..", an empty or "." part, an escaped "/", a name too long, a type not
// listed) is 404. Whatever a request holds, it is answered and the server
// goes on; what Node cannot read as HTTP at all (a request line past its
// header limit, bytes that are no request) Node answers, with 431 or 400.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

export const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
  ".txt": "text/plain; charset=utf-8",
};

// The parts of the address's path, decoded; null for an address that is no
// path ("*", a whole URL as a proxy is sent) or whose escapes are broken.
function pathParts(target) {
  if (!target.startsWith("/")) return null;
  try {
    return target.split("?", 1)[0].split("/").slice(1).map(decodeURIComponent);
  } catch {
    return null;
  }
}

// The file the parts name in the site, or null. A folder's address, "/" at
// the end, names its index.html.
function fileOf(root, parts) {
  const names = [...parts.slice(0, -1), parts.at(-1) || "index.html"];
  const named = names.every(name => name !== "" && name !== "." && name !== ".." && !/[/\\\0]/.test(name));
  return named && Object.hasOwn(types, extname(names.at(-1))) ? join(root, ...names) : null;
}

async function answer(root, csp, request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD" }).end();
    return;
  }
  const parts = pathParts(request.url);
  if (parts === null) {
    response.writeHead(400).end();
    return;
  }
  const file = fileOf(root, parts);
  let body;
  try {
    if (file === null) throw new Error("no file of the site");
    body = await readFile(file);
  } catch {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, {
    "Content-Type": types[extname(file)],
    "Content-Length": body.length,
    "Cache-Control": "no-cache",
    ...(csp ? { "Content-Security-Policy": csp } : {}),
  });
  response.end(request.method === "HEAD" ? undefined : body);
}

export function serve(site, port = 0, { csp } = {}) {
  const root = resolve(site);
  const server = createServer((request, response) => {
    answer(root, csp, request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  return new Promise((ready, failed) => {
    server.once("error", failed);
    server.listen(port, "127.0.0.1", () => ready(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const csp = args[0] === "--csp" ? args.splice(0, 2)[1] : undefined;
  const [site, port] = args;
  if (!site) {
    console.error("usage: node serve.mjs [--csp POLICY] SITE [PORT]");
    process.exit(2);
  }
  // The usual port where it is free, else any free one.
  const server = await serve(site, Number(port ?? 8000), { csp }).catch(() => serve(site, 0, { csp }));
  console.log(`Tessmara is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
}
