// SPDX-License-Identifier: MIT
// A web host for the page's tests, doing what real hosts do that the plain
// server does not: it compresses, sends the caching headers asked for, keeps
// a log of what it sent, can serve another folder in place of the first (a
// new release put up) or several copies of the site in folders of one
// origin, sends slowly where asked, and can be made to fail as hosts fail.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join } from "node:path";
import { gzipSync } from "node:zlib";
import { types } from "./serve.mjs";

// What a host may do wrong with a file:
//   missing   404
//   cut       the first half of it
//   damaged   one byte of it changed near its end: the size is right
//   page      the site's index.html, as hosts answer any address they lack
//   octet     the file as application/octet-stream
//   { from }  the file of another folder (another release's)
// A fault given as { fault, times } holds for that many requests, then the
// file is sent whole.
//
// sites: a folder served at the root, or { "/a/": folder, "/b/": other }.
// slow: { name: bytes a second } the file sent in small parts at that pace.
// held: { name: ms } the file's answer held back that long, as a server
// that stalls.
// csp: the Content-Security-Policy sent with every file.
export async function host(sites, { cacheControl = () => "no-cache", slow = {}, held = {}, csp } = {}) {
  const state = { folders: typeof sites === "string" ? { "/": sites } : { ...sites }, faults: {}, log: [] };
  const sockets = new Set();
  const server = createServer(async (request, response) => {
    if (state.offline) {
      request.socket.destroy();
      return;
    }
    const url = new URL(request.url, "http://127.0.0.1");
    const prefix = Object.keys(state.folders).sort((a, b) => b.length - a.length)
      .find(folder => url.pathname.startsWith(folder));
    const name = prefix === undefined ? url.pathname : url.pathname.slice(prefix.length) || "index.html";
    const entry = { name, prefix, query: url.search, status: 404, bytes: 0, started: Date.now(), ended: null,
                    whole: false, cacheControl: request.headers["cache-control"] ?? "", pragma: request.headers.pragma ?? "" };
    state.log.push(entry);
    let fault = state.faults[name];
    if (fault?.times !== undefined) fault = fault.times-- > 0 ? fault.fault : undefined;
    let body, type = types[extname(name)];
    try {
      if (prefix === undefined || fault === "missing" || !type || name.split("/").some(part => !part || part === ".." || part === "."))
        throw new Error("no such file");
      body = await readFile(join(fault?.from ?? state.folders[prefix], fault === "page" ? "index.html" : name));
    } catch {
      entry.ended = Date.now();
      response.writeHead(404).end();
      return;
    }
    if (fault === "cut") body = body.subarray(0, body.length >> 1);
    if (fault === "damaged") {
      body = Buffer.from(body);
      body[body.length - 2] ^= 0x01;
    }
    if (fault === "page") type = types[".html"];
    if (fault === "octet") type = "application/octet-stream";
    const headers = { "Content-Type": type, "Cache-Control": cacheControl(name) };
    if (csp) headers["Content-Security-Policy"] = csp;
    if (/\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
      body = gzipSync(body);
      headers["Content-Encoding"] = "gzip";
    }
    if (held[name]) await new Promise(done => setTimeout(done, held[name]));
    entry.status = 200;
    entry.bytes = body.length;
    response.on("close", () => { entry.ended = Date.now(); });
    response.on("finish", () => { entry.whole = true; });
    response.writeHead(200, headers);
    const pace = slow[name];
    if (!pace) {
      response.end(body);
      return;
    }
    // Ten parts a second, as a slow link brings them.
    const part = Math.max(1, Math.round(pace / 10));
    for (let at = 0; at < body.length && !response.destroyed; at += part) {
      response.write(body.subarray(at, at + part));
      await new Promise(done => setTimeout(done, 100));
    }
    response.end();
  });
  server.on("connection", socket => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  await new Promise(ready => server.listen(0, "127.0.0.1", ready));
  return {
    address: `http://127.0.0.1:${server.address().port}/`,
    log: state.log,
    serve(folder, prefix = "/") { state.folders[prefix] = folder; },
    fail(faults) { state.faults = faults; },
    // The network gone for a while: every connection cut, and every new
    // one cut at its first request, until it is back.
    offline(gone) {
      state.offline = gone;
      if (gone) for (const socket of sockets) socket.destroy();
    },
    // The network gone: every connection cut, and no new one taken.
    close() {
      for (const socket of sockets) socket.destroy();
      return new Promise(done => server.close(done));
    },
  };
}
