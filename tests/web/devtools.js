// A client of Chromium's DevTools protocol over its web socket: commands
// answered by id, events handed to every listener. The browser test and the
// browser frame-rate bench (bench/browser_fps.js) drive the page through it.
"use strict";
const WebSocket = require("ws");

class DevTools {
  constructor(url) {
    this.ws = new WebSocket(url, {perMessageDeflate: false});
    this.next = 1;
    this.pending = new Map();
    this.listeners = new Set();
    this.ws.on("message", (data) => {
      const m = JSON.parse(data);
      const waiting = m.id && this.pending.get(m.id);
      if (waiting) {
        this.pending.delete(m.id);
        if (m.error) waiting.reject(new Error(`${waiting.method}: ${m.error.message}`));
        else waiting.resolve(m.result);
      } else if (m.method) {
        for (const listen of this.listeners) listen(m);
      }
    });
  }
  open() { return new Promise((resolve, reject) => { this.ws.once("open", resolve); this.ws.once("error", reject); }); }
  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.ws.send(JSON.stringify({id, method, params, sessionId}));
    return new Promise((resolve, reject) => this.pending.set(id, {resolve, reject, method}));
  }
}

module.exports = {DevTools};
