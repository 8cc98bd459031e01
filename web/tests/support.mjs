// The page in headless Chromium as a phone: a 390x844 portrait screen, touch, on a local server. The tests
// of behaviour draw at 1x, which software rendering does quickly; the performance figures come from one
// page at a phone's 3x (`scale: 3`).
import {execFileSync} from "node:child_process";
import {mkdtempSync, mkdirSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {dirname, join, resolve} from "node:path";
import {fileURLToPath} from "node:url";
import {chromium} from "playwright-core";
import {startServer} from "../serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const buildDir = resolve(process.env.VORLAITH_WEB_BUILD || join(here, "..", "..", "build", "web"));
export const artifacts = resolve(process.env.VORLAITH_WEB_ARTIFACTS || join(buildDir, "test-artifacts"));

function chromiumPath() {
  return process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
}

// One browser profile (fresh, thrown away after) with one phone page on it. `reload` and offline checks
// happen on the same profile, as they would on one phone.
export async function openPhone(t, {width = 390, height = 844, scale = 1} = {}) {
  const server = await startServer(buildDir, 0);
  const origin = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), "vorlaith-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-gpu-sandbox"],
    viewport: {width, height},
    deviceScaleFactor: scale,
    hasTouch: true,
    isMobile: true,
    serviceWorkers: "allow",
  });
  const page = context.pages()[0] || (await context.newPage());
  const problems = [];
  page.on("pageerror", (e) => problems.push(String(e)));
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  const cdp = await context.newCDPSession(page);
  const phone = {page, context, cdp, origin, problems, server};
  t.after(async () => {
    if (t.passed === false || process.exitCode) await snap(phone, t.name);
    await context.close().catch(() => {});
    server.close();
    rmSync(profile, {recursive: true, force: true});
  });
  return phone;
}

export async function snap(phone, name) {
  mkdirSync(artifacts, {recursive: true});
  const file = join(artifacts, name.replace(/[^A-Za-z0-9]+/g, "-") + ".png");
  await phone.page.screenshot({path: file}).catch(() => {});
  return file;
}

// Loads the page and waits for the game's first frame.
export async function load(phone) {
  await phone.page.goto(phone.origin);
  await phone.page.waitForFunction(() => window.vorlaithPage && window.vorlaithPage.firstFrameMs !== null, null,
                                   {timeout: 60000});
}

export async function drive(phone, command) {
  const reply = await phone.page.evaluate((c) => window.vorlaithDrive(JSON.stringify(c)), command);
  return JSON.parse(reply);
}

export const state = (phone) => drive(phone, {cmd: "state"});

// Polls the game's state (once a display frame) until `done` holds.
export async function until(phone, done, what, timeout = 60000) {
  const start = Date.now();
  let last;
  for (;;) {
    last = await state(phone);
    if (done(last)) return last;
    if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last).slice(0, 2000)}`);
    await phone.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  }
}

export const aiming = (s) => s.mode === "InGameMode" && s.screen === "PlayModeUI" && s.camera === "AimingCamera";

// The centre of a UI object in page (CSS) pixels, from its place in the game's window pixels.
export async function centre(phone, path) {
  const r = await drive(phone, {cmd: "locate", path});
  if (!r.ok) throw new Error(r.error);
  const css = await phone.page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  const fx = (r.x + r.width / 2) / r.screen.width, fy = (r.y + r.height / 2) / r.screen.height;
  return {x: css.left + fx * css.width, y: css.top + (1 - fy) * css.height, height: r.height / r.screen.height * css.height};
}

// Fingers, as the browser gets them from the screen. Each call is one touch event; `points` are the fingers
// on the screen after it (for an end, the ones still down).
let nextFrame = (phone) => phone.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
export async function touch(phone, type, points) {
  await phone.cdp.send("Input.dispatchTouchEvent", {type, touchPoints: points.map((p) => ({x: p.x, y: p.y, id: p.id ?? 0, radiusX: 4, radiusY: 4, force: 1}))});
}
export async function tap(phone, at) {
  await touch(phone, "touchStart", [at]);
  await nextFrame(phone);
  await touch(phone, "touchEnd", []);
  await nextFrame(phone);
}
// A finger pressed at `from`, moved to `to` in `steps` moves (one a frame), lifted where it last moved.
export async function drag(phone, from, to, steps = 8) {
  await touch(phone, "touchStart", [from]);
  await nextFrame(phone);
  for (let i = 1; i <= steps; ++i) {
    await touch(phone, "touchMove", [{x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps}]);
    await nextFrame(phone);
  }
  await touch(phone, "touchEnd", []);
  await nextFrame(phone);
}
export {nextFrame};
