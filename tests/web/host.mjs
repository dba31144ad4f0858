// SPDX-License-Identifier: MIT
// A web host for the page's tests, doing what real hosts do that the plain
// server does not: it compresses, sends the caching headers asked for, keeps
// a log of what it sent, can serve another folder in place of the first (a
// new release put up), and can be made to fail as hosts fail.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join } from "node:path";
import { gzipSync } from "node:zlib";
import { types } from "./serve.mjs";

// What a host may do wrong with a file:
//   missing   404
//   cut       the first half of it
//   page      the site's index.html, as hosts answer any address they lack
//   octet     the file as application/octet-stream
//   { from }  the file of another folder (another release's)
export async function host(site, { cacheControl = () => "no-cache" } = {}) {
  const state = { site, faults: {}, log: [] };
  const sockets = new Set();
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, "http://127.0.0.1").pathname;
    const name = path.endsWith("/") ? "index.html" : path.slice(1);
    const fault = state.faults[name];
    let body, type = types[extname(name)];
    try {
      if (fault === "missing" || !type || name.includes("/")) throw new Error("no such file");
      body = await readFile(join(fault?.from ?? state.site, fault === "page" ? "index.html" : name));
    } catch {
      state.log.push({ name, status: 404, bytes: 0 });
      response.writeHead(404).end();
      return;
    }
    if (fault === "cut") body = body.subarray(0, body.length >> 1);
    if (fault === "page") type = types[".html"];
    if (fault === "octet") type = "application/octet-stream";
    const headers = { "Content-Type": type, "Cache-Control": cacheControl(name) };
    if (/\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
      body = gzipSync(body);
      headers["Content-Encoding"] = "gzip";
    }
    state.log.push({ name, status: 200, bytes: body.length });
    response.writeHead(200, headers).end(body);
  });
  server.on("connection", socket => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  await new Promise(ready => server.listen(0, "127.0.0.1", ready));
  return {
    address: `http://127.0.0.1:${server.address().port}/`,
    log: state.log,
    serve(folder) { state.site = folder; },
    fail(faults) { state.faults = faults; },
    // The network gone: every connection cut, and no new one taken.
    close() {
      for (const socket of sockets) socket.destroy();
      return new Promise(done => server.close(done));
    },
  };
}
