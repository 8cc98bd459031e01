// Loads the game with a real progress bar: the module and its data bundle are fetched here, counted as
// they arrive, and handed to the module, which then starts at once.
"use strict";

(function () {
  const bar = document.getElementById("progress");
  const status = document.getElementById("status");
  const loading = document.getElementById("loading");
  const page = (window.vorlaithPage = {start: performance.now(), firstFrameMs: null, errors: []});

  // The browser's own gestures stay off the game: no context menu, pinch zoom or pull to refresh.
  const stop = (e) => e.preventDefault();
  document.addEventListener("contextmenu", stop);
  document.addEventListener("gesturestart", stop);
  document.addEventListener("touchmove", stop, {passive: false});
  document.addEventListener("dblclick", stop);

  function show(fraction, text) {
    const percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    bar.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
    if (text) status.textContent = text;
  }

  function fail(text) {
    page.errors.push(text);
    status.textContent = text;
    loading.classList.remove("done");
  }

  async function fetchCounted(url, onBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status);
    if (!response.body) {
      const buffer = await response.arrayBuffer();
      onBytes(buffer.byteLength);
      return buffer;
    }
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.byteLength;
      onBytes(value.byteLength);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.byteLength;
    }
    return bytes.buffer;
  }

  async function start() {
    const build = await (await fetch("build.json", {cache: "no-cache"})).json();
    const name = build.name;
    const wasmName = name + ".wasm", dataName = name + ".data";
    const total = build.sizes[wasmName] + build.sizes[dataName];
    let received = 0;
    const counted = (n) => {
      received += n;
      show(0.95 * (received / total), "Loading… " + Math.round(received / 1048576 * 10) / 10 + " MB");
    };
    const [wasm, data] = await Promise.all([fetchCounted(wasmName, counted), fetchCounted(dataName, counted)]);
    page.loadedMs = performance.now() - page.start;
    show(0.97, "Starting…");

    window.Module = {
      canvas: document.getElementById("canvas"),
      wasmBinary: wasm,
      getPreloadedPackage: (packageName) => (packageName.endsWith(dataName) ? data : null),
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => fail("The game stopped: " + what),
      postRun: [
        () => {
          // main() has started the frame loop; the next display frame is the game's first.
          requestAnimationFrame(() =>
            requestAnimationFrame(() => {
              page.firstFrameMs = performance.now() - page.start;
              show(1);
              loading.classList.add("done");
            }));
        },
      ],
    };
    // The automation interface: one command as JSON in, the reply as a JSON string out.
    window.vorlaithDrive = (command) =>
      window.Module.ccall("vorlaith_drive", "string", ["string"],
                          [typeof command === "string" ? command : JSON.stringify(command)]);
    // The game's own work per frame since the last call, for performance reports.
    window.vorlaithFrameWork = () => JSON.parse(window.Module.ccall("vorlaith_frame_work", "string", [], []));
    // Each display frame since the last call: when, the gap before it, and where the game's time went.
    window.vorlaithFrameLog = () => JSON.parse(window.Module.ccall("vorlaith_frame_log", "string", [], []));
    const script = document.createElement("script");
    script.src = name + ".js";
    script.onerror = () => fail("Could not load the game.");
    document.body.appendChild(script);
  }

  start().catch((e) => fail("Could not load the game (" + e.message + "). Check the connection and reload."));

  if ("serviceWorker" in navigator) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch((e) => page.errors.push("offline cache: " + e.message));
    });
  }
})();
