// Serves a folder on 127.0.0.1 for the browser build and prints its address.
//   node scripts/web-serve.js DIR [PORT]     (PORT 0: any free port)
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const root = path.resolve(process.argv[2] || ".");
const port = Number(process.argv[3] || 8080);
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png",
};

const server = http.createServer((req, res) => {
  const url = decodeURIComponent(req.url.split("?")[0]);
  const file = path.join(root, url.endsWith("/") ? url + "index.html" : url);
  if (!file.startsWith(root + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  fs.readFile(file, (err, body) => {
    if (err) {
      res.writeHead(404).end("not found");
      return;
    }
    // The game is rebuilt in place: the browser must not keep an old copy.
    res.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream",
                        "Cache-Control": "no-cache"});
    res.end(body);
  });
});
server.listen(port, "127.0.0.1", () => {
  console.log(`serving the game at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
});
