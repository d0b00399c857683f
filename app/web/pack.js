// Finishes the page after each link (cmake/web.cmake): copies the manifest,
// the icons and the service worker beside index.html, stamps the worker with
// a digest of every file it keeps (a new build is a new worker, which the
// browser then installs), and writes each file compressed beside it (.gz and
// .br) for the server to send to browsers that take them.
//   node app/web/pack.js SOURCE_DIR PAGE_DIR
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const [source, page] = process.argv.slice(2);
const kept = ["index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest",
              "icons/predator-192.png", "icons/predator-512.png"];

fs.mkdirSync(path.join(page, "icons"), {recursive: true});
fs.copyFileSync(path.join(source, "app/web/manifest.webmanifest"), path.join(page, "manifest.webmanifest"));
for (const size of [192, 512]) {
  const icon = `predator-${size}.png`;
  fs.copyFileSync(path.join(source, "app/icons", icon), path.join(page, "icons", icon));
}

const digest = crypto.createHash("sha256");
for (const file of kept) digest.update(file).update(fs.readFileSync(path.join(page, file)));
const build = digest.digest("hex").slice(0, 16);
const worker = fs.readFileSync(path.join(source, "app/web/service-worker.js"), "utf8")
  .replace("@BUILD@", build).replace("@FILES@", JSON.stringify(kept));
fs.writeFileSync(path.join(page, "service-worker.js"), worker);

// Pictures are compressed already; the rest shrinks to a third or less.
for (const file of kept.concat(["service-worker.js"])) {
  if (file.endsWith(".png")) continue;
  const at = path.join(page, file);
  const body = fs.readFileSync(at);
  fs.writeFileSync(at + ".gz", zlib.gzipSync(body, {level: 9}));
  fs.writeFileSync(at + ".br", zlib.brotliCompressSync(body, {params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 9, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length}}));
}
console.log(`page finished: build ${build}`);
