// SPDX-License-Identifier: MIT
// A static web server for the site folder, on 127.0.0.1, as a static host
// serves it: each file with its type, nothing else.
//   node serve.mjs SITE [PORT]   prints the address to open (PORT 0: a free port)
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

export const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
  ".txt": "text/plain; charset=utf-8",
};

export function serve(site, port = 0) {
  const root = resolve(site);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(root + sep) || !(extname(file) in types)) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": types[extname(file)], "Cache-Control": "no-cache" }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((ready, failed) => {
    server.once("error", failed);
    server.listen(port, "127.0.0.1", () => ready(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [site, port] = process.argv.slice(2);
  if (!site) {
    console.error("usage: node serve.mjs SITE [PORT]");
    process.exit(2);
  }
  // The usual port where it is free, else any free one.
  const server = await serve(site, Number(port ?? 8000)).catch(() => serve(site, 0));
  console.log(`Tessmara is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
}
