// Serves the browser build's folder and prints every address it can be opened at.
//   node scripts/web-serve.js DIR [PORT] [HOST]   (PORT 0: any free port; HOST default 127.0.0.1)
//   HOST=0.0.0.0 serves every network of the machine (a phone on the same Wi-Fi).
// With TLS_CERT and TLS_KEY (PEM files) it serves https, which a phone asks
// for before it installs the game or keeps its saves (scripts/web.sh makes them).
// Files are sent compressed where the build made a .br or .gz beside them,
// with validators (ETag, Last-Modified) so an unchanged file is not sent again.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");

const root = path.resolve(process.argv[2] || ".");
const port = Number(process.argv[3] || 8080);
const host = process.argv[4] || "127.0.0.1";
const tls = process.env.TLS_CERT && process.env.TLS_KEY
  ? {cert: fs.readFileSync(process.env.TLS_CERT), key: fs.readFileSync(process.env.TLS_KEY)} : null;

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};
// What each encoding's file ends in, best first.
const encodings = [["br", ".br"], ["gzip", ".gz"]];

function accepts(req, encoding) {
  return (req.headers["accept-encoding"] || "").split(",").some((e) => e.trim().split(";")[0] === encoding);
}

// The file to send for `file`: its compressed copy when the browser takes it
// and the copy is at least as new.
function pick(req, file, stat) {
  for (const [encoding, suffix] of encodings) {
    if (!accepts(req, encoding)) continue;
    try {
      const s = fs.statSync(file + suffix);
      if (s.isFile() && s.mtimeMs >= stat.mtimeMs) return {file: file + suffix, stat: s, encoding};
    } catch (e) { /* no compressed copy */ }
  }
  return {file, stat, encoding: null};
}

function handle(req, res) {
  if (req.method !== "GET" && req.method !== "HEAD") {
    res.writeHead(405, {Allow: "GET, HEAD"}).end();
    return;
  }
  let url;
  try {
    url = decodeURIComponent(req.url.split("?")[0]);
  } catch (e) {
    res.writeHead(400).end("bad address");
    return;
  }
  const file = path.join(root, url.endsWith("/") ? url + "index.html" : url);
  if (!file.startsWith(root + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  let stat;
  try {
    stat = fs.statSync(file);
  } catch (e) {
    stat = null;
  }
  if (!stat || !stat.isFile()) {
    res.writeHead(404).end("not found");
    return;
  }
  const sent = pick(req, file, stat);
  const tag = `"${sent.stat.size.toString(16)}-${Math.floor(sent.stat.mtimeMs).toString(16)}${sent.encoding ? "-" + sent.encoding : ""}"`;
  const headers = {
    "Content-Type": types[path.extname(file)] || "application/octet-stream",
    // The game is rebuilt in place: the browser asks each time, and the
    // validators make that question cheap when nothing changed.
    "Cache-Control": "no-cache",
    "ETag": tag,
    "Last-Modified": new Date(sent.stat.mtimeMs).toUTCString(),
    "Vary": "Accept-Encoding",
    "X-Content-Type-Options": "nosniff",
  };
  if (sent.encoding) headers["Content-Encoding"] = sent.encoding;
  const since = Date.parse(req.headers["if-modified-since"] || "");
  const unchanged = req.headers["if-none-match"]
    ? req.headers["if-none-match"].split(",").some((t) => t.trim().replace(/^W\//, "") === tag)
    : !Number.isNaN(since) && Math.floor(sent.stat.mtimeMs / 1000) <= Math.floor(since / 1000);
  if (unchanged) {
    res.writeHead(304, headers).end();
    return;
  }
  headers["Content-Length"] = sent.stat.size;
  res.writeHead(200, headers);
  if (req.method === "HEAD") {
    res.end();
    return;
  }
  fs.createReadStream(sent.file).on("error", () => res.destroy()).pipe(res);
}

// Every address a browser can reach this server at.
function addresses(bound) {
  const scheme = tls ? "https" : "http";
  const at = (a) => `${scheme}://${a.includes(":") ? "[" + a + "]" : a}:${bound}/`;
  if (host !== "0.0.0.0" && host !== "::") return [at(host)];
  const list = [];
  for (const entries of Object.values(os.networkInterfaces())) {
    for (const e of entries || []) {
      if (host === "0.0.0.0" && e.family !== "IPv4" && e.family !== 4) continue;
      if (e.address.startsWith("fe80:")) continue;  // link-local: needs a zone a browser cannot take
      list.push(at(e.address));
    }
  }
  return list;
}

const server = tls ? require("https").createServer(tls, handle) : require("http").createServer(handle);
server.on("error", (err) => {
  console.error(`web-serve: cannot serve on ${host}:${port}: ${err.message}`);
  process.exit(1);
});
server.listen(port, host, () => {
  const list = addresses(server.address().port);
  console.log(`serving the game at ${list[0]} (Ctrl-C stops)`);
  for (const a of list.slice(1)) console.log(`  also at ${a}`);
});
