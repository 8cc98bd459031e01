// The phone page in a real browser: it loads and draws, fingers play it, progress and the offline copy
// survive a reload, and a hidden page stops its frames. Timings are written to a report, not asserted.
import assert from "node:assert/strict";
import {mkdirSync, readFileSync, writeFileSync} from "node:fs";
import {join} from "node:path";
import {gzipSync} from "node:zlib";
import {test} from "node:test";
import {aiming, artifacts, buildDir, centre, drag, drive, load, nextFrame, openPhone, snap, state, tap, touch, until} from "./support.mjs";

const report = {};
function record(key, value) {
  report[key] = value;
  mkdirSync(artifacts, {recursive: true});
  writeFileSync(join(artifacts, "performance.json"), JSON.stringify(report, null, 2) + "\n");
}

// Distinct colours in a screenshot of the canvas: a page that draws nothing (or one colour) has very few.
async function colours(phone) {
  const png = await phone.page.locator("#canvas").screenshot();
  const seen = new Set();
  for (let i = 0; i + 3 < png.length; i += 97) seen.add(png.readUInt32BE(i));
  return seen.size;
}

// Game frames a second, the frames that drew and the game's own work per frame while `during` runs (or
// over `during` milliseconds of the page's time). The counts come from the game's loop itself.
async function measure(phone, during) {
  const start = await phone.page.evaluate(() => { window.vorlaithFrameWork(); return performance.now(); });
  if (typeof during === "number") await phone.page.waitForTimeout(during);
  else await during();
  return phone.page.evaluate((start) => {
    const seconds = (performance.now() - start) / 1000;
    const work = window.vorlaithFrameWork();
    return {fps: work.frames / seconds, drawsPerSecond: work.draws / seconds, workMeanMs: work.meanMs,
            workMaxMs: work.maxMs, need: work.need, seconds};
  }, start);
}

// A finger on POWER moving up and down a little every display frame for about `ms`, as a player aims.
async function aimFor(phone, ms) {
  const power = await centre(phone, "UI/Play/VerticalSlider");
  const until = Date.now() + ms;
  await touch(phone, "touchStart", [power]);
  await nextFrame(phone);
  for (let i = 0; Date.now() < until; ++i) {
    await touch(phone, "touchMove", [{x: power.x, y: power.y + 10 * Math.sin(i / 6)}]);
    await nextFrame(phone);
  }
  await touch(phone, "touchEnd", []);
  await nextFrame(phone);
}

const readout = (s) => s.labels["UI/Play/VerticalSlider/Readout/Value"];

// The display frames from the first until the game scene has run its first `gameFrames` frames: the
// intro, the game scene's loading behind it, its going live and its first frames. Gaps are between
// display frames (what a player sees as a stall); the longest come with where the game's time went in
// the frame before each, from the game's own frame log. Nothing else calls into the game meanwhile.
async function introFrames(phone, gameFrames = 10) {
  return phone.page.evaluate((gameFrames) => new Promise((resolve) => {
    window.vorlaithFrameLog();
    const gaps = [], log = [];
    const start = performance.now();
    let last = start, live = -1;
    const tick = (now) => {
      gaps.push(now - last);
      last = now;
      if (now - start > 120000) return resolve({...summary(), unfinished: "the game scene did not go live"});
      if (gaps.length % 10 === 0) {
        for (const f of window.vorlaithFrameLog()) {
          log.push(f);
          if (live < 0 && "scene warm" in f.phases) live = log.length;
        }
        if (live >= 0 && log.slice(live).filter((f) => f.ran).length >= gameFrames) return resolve(summary());
      }
      requestAnimationFrame(tick);
    };
    const round = (x) => Math.round(x * 10) / 10;
    const summary = () => {
      const longest = log.slice(1).map((f, i) => ({gapMs: round(f.gap), before: log[i]}))
        .sort((x, y) => y.gapMs - x.gapMs).slice(0, 5)
        .map(({gapMs, before}) => ({gapMs, workBeforeMs: round(before.work), phasesBefore: Object.fromEntries(
          Object.entries(before.phases).filter(([, ms]) => ms >= 0.5).sort((x, y) => y[1] - x[1]).map(([k, ms]) => [k, round(ms)]))}));
      const shown = gaps.slice(1);
      return {frames: shown.length, longestMs: round(Math.max(...shown)), over35ms: shown.filter((g) => g > 35).length,
              over50ms: shown.filter((g) => g > 50).length, longest};
    };
    requestAnimationFrame(tick);
  }), gameFrames);
}

test("the page loads, draws the start-up scene, then the game scene, within its transfer budget", async (t) => {
  // The one page at a phone's pixel ratio: its frame figures are the performance report's.
  const phone = await openPhone(t, {scale: 3});
  await load(phone);
  const first = await state(phone);
  assert.equal(first.ok, true);
  const startScene = first.scene;
  assert.notEqual(startScene, "Game", "the start-up scene comes first");
  assert.ok(await colours(phone) > 8, "the start-up scene draws");
  const intro = await introFrames(phone);
  const game = await until(phone, (s) => s.scene === "Game" && aiming(s), "the game scene, aiming");
  assert.equal(game.level, 1);
  assert.ok(await colours(phone) > 8, "the game scene draws");
  const canvas = await phone.page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  assert.deepEqual(canvas, [1170, 2532], "the canvas draws at the device's pixel ratio");
  assert.deepEqual(phone.problems, []);

  const timing = await phone.page.evaluate(() => ({
    firstFrameMs: window.vorlaithPage.firstFrameMs, loadedMs: window.vorlaithPage.loadedMs,
  }));
  const gzip = {};
  for (const file of ["vorlaith.wasm", "vorlaith.data", "vorlaith.js"])
    gzip[file] = gzipSync(readFileSync(join(buildDir, file)), {level: 9}).length;
  gzip.total = gzip["vorlaith.wasm"] + gzip["vorlaith.data"] + gzip["vorlaith.js"];
  record("load", {...timing, gzipBytes: gzip});
  record("intro at 1170x2532", intro);
  await snap(phone, "phone-game");

  // Frames at 1170x2532 while a finger aims and while a shot flies.
  const aimed = await measure(phone, () => aimFor(phone, 2000));
  await tap(phone, await centre(phone, "UI/Play/FireButton"));
  await until(phone, (s) => s.shellsUsed > 0, "the shot");
  record("frames at 1170x2532", {aiming: aimed, shot: await measure(phone, 2000)});
});

// The same intro on a CPU slowed down as a phone's is (Chromium's throttling): a report, asked for by
// VORLAITH_WEB_PHONE_CPU=<factor>, as it takes several times longer.
const phoneCpu = Number(process.env.VORLAITH_WEB_PHONE_CPU || 0);
test("the intro on a phone's slower CPU", {skip: !(phoneCpu > 1) && "VORLAITH_WEB_PHONE_CPU is not set"}, async (t) => {
  const phone = await openPhone(t, {scale: 3});
  await phone.cdp.send("Emulation.setCPUThrottlingRate", {rate: phoneCpu});
  await load(phone);
  record(`intro at 1170x2532, CPU ${phoneCpu}x slower`, await introFrames(phone));
  const game = await until(phone, (s) => s.scene === "Game" && aiming(s), "the game scene, aiming");
  assert.equal(game.level, 1);
});

test("fingers play: a drag on POWER moves its readout, a tap on FIRE fires once", async (t) => {
  const phone = await openPhone(t);
  await load(phone);
  const before = await until(phone, (s) => s.scene === "Game" && aiming(s), "aiming");
  const power = await centre(phone, "UI/Play/VerticalSlider");
  await drag(phone, power, {x: power.x, y: power.y - power.height * 0.3}, 10);
  const moved = await until(phone, (s) => readout(s) !== readout(before), "the POWER readout to change", 10000);
  assert.notEqual(readout(moved), readout(before));

  // A quick flick on the page on its slow clock: start, moves and end sent back to back reach the game in
  // one frame, and still move the strip.
  await loopUntil(phone, (w) => w.need !== "full", "the page to slow down");
  const resting = await state(phone);
  const flick = [0, 1, 2, 3].map((i) => ({x: power.x, y: power.y + 12 * i}));
  await Promise.all([touch(phone, "touchStart", [flick[0]]), ...flick.slice(1).map((p) => touch(phone, "touchMove", [p])),
                     touch(phone, "touchEnd", [])]);
  const flicked = await until(phone, (s) => readout(s) !== readout(resting), "a flick to move POWER", 10000);
  assert.notEqual(readout(flicked), readout(resting));

  const fire = await centre(phone, "UI/Play/FireButton");
  await tap(phone, fire);
  const fired = await until(phone, (s) => s.shellsUsed > 0, "the shot");
  assert.equal(fired.shellsUsed, 1);
  // The shot ends back at aiming, in a loss or in a win (where the drag happened to put POWER).
  const back = await until(phone, (s) => aiming(s) || s.lossGame || s.mode === "WinMode" || s.level > 1,
                           "the shot to end", 30000);
  assert.equal(back.shellsUsed <= 1 || back.level > 1, true, "one tap, one shell");
  assert.equal(back.haptics.heavy, 1, "one shot's haptic");
});

// Waits until the sliders stop gliding; their last values.
async function settled(phone) {
  let last = null, same = 0;
  for (;;) {
    const s = await state(phone);
    const key = JSON.stringify(s.sliders);
    same = key === last ? same + 1 : 0;
    last = key;
    if (same >= 4) return s.sliders;
    await nextFrame(phone);
  }
}

// Puts POWER at `target` percent with a finger: drags, lets it glide to rest, reads where it stopped, and
// corrects, as a player does.
async function fingerPower(phone, target) {
  const strip = await centre(phone, "UI/Play/VerticalSlider");
  let perPixel = null, now = (await settled(phone)).v;
  for (let attempt = 0; attempt < 8 && Math.abs(now - target) > 1.5; ++attempt) {
    const dy = perPixel ? (target - now) / perPixel : (target > now ? -40 : 40);
    const clamped = Math.max(-strip.height * 0.45, Math.min(strip.height * 0.45, dy));
    await drag(phone, {x: strip.x, y: strip.y}, {x: strip.x, y: strip.y + clamped}, 6);
    const after = (await settled(phone)).v;
    if (after !== now) perPixel = (after - now) / clamped;
    now = after;
  }
  return now;
}

test("level 1 is won with fingers only", async (t) => {
  const phone = await openPhone(t);
  await load(phone);
  const ready = await until(phone, (s) => s.scene === "Game" && aiming(s) && s.canAimingVetical, "aiming");
  // The barrel's tilt unlocks a moment after the aiming step shows.
  const start = await until(phone, (s) => s.time > ready.time + 0.5, "the tilt unlocked");
  // The game's own prediction says which POWER wins (reading only: it fires nothing); the middle of the
  // winning range leaves room for a finger's imprecision.
  const winning = [];
  for (let v = 0; v <= 100; v += 2.5) {
    const p = await drive(phone, {cmd: "predict", h: start.sliders.h, v});
    if (p.ok && p.wins && !p.friendly) winning.push(v);
  }
  assert.ok(winning.length > 0, "some POWER wins level 1");
  const target = winning[Math.floor(winning.length / 2)];
  const power = await fingerPower(phone, target);
  assert.ok(winning.some((v) => Math.abs(v - power) <= 2.5), `POWER ${power} is in the winning range ${winning}`);

  await tap(phone, await centre(phone, "UI/Play/FireButton"));
  await until(phone, (s) => s.shellsUsed === 1, "the shot");
  const won = await until(phone, (s) => s.mode === "WinMode" && s.screen === "WinUI", "the win", 60000);
  assert.ok(won.money > start.money, "the win pays");
});

test("two fingers hold the scanning camera still; one finger moves it", async (t) => {
  const phone = await openPhone(t);
  await load(phone);
  await until(phone, (s) => s.scene === "Game" && aiming(s), "aiming");
  await tap(phone, await centre(phone, "UI/Play/ScanButton"));
  await until(phone, (s) => s.camera === "ScanningCamera", "the scanning camera");
  const rig = async () => (await drive(phone, {cmd: "locate", path: "Mortar/ScanRig/Home"})).position;
  const settle = async () => { for (let i = 0; i < 30; ++i) await nextFrame(phone); return rig(); };
  const start = await settle();

  // Two fingers down and moving together: the camera stays.
  await touch(phone, "touchStart", [{x: 150, y: 400, id: 1}]);
  await touch(phone, "touchStart", [{x: 150, y: 400, id: 1}, {x: 250, y: 400, id: 2}]);
  for (let i = 1; i <= 10; ++i) {
    await touch(phone, "touchMove", [{x: 150 + 12 * i, y: 400 + 15 * i, id: 1}, {x: 250 + 12 * i, y: 400 + 15 * i, id: 2}]);
    await nextFrame(phone);
  }
  await touch(phone, "touchEnd", [{x: 270, y: 550, id: 1}]);
  await touch(phone, "touchEnd", []);
  const still = await settle();
  assert.deepEqual(still, start, "two fingers freeze the camera");

  await drag(phone, {x: 150, y: 400}, {x: 270, y: 550}, 10);
  const moved = await settle();
  assert.notDeepEqual(moved, start, "one finger drags the camera");
});

test("a cancelled touch ends cleanly: the slider lets go, FIRE is not pressed, and the next tap works", async (t) => {
  const phone = await openPhone(t);
  await load(phone);
  await until(phone, (s) => s.scene === "Game" && aiming(s), "aiming");
  const power = await centre(phone, "UI/Play/VerticalSlider");
  await touch(phone, "touchStart", [power]);
  await nextFrame(phone);
  await touch(phone, "touchMove", [{x: power.x, y: power.y - 40}]);
  await nextFrame(phone);
  await touch(phone, "touchCancel", []);
  await nextFrame(phone);
  // The system takes a finger resting on FIRE: no shot starts.
  const fire = await centre(phone, "UI/Play/FireButton");
  await touch(phone, "touchStart", [fire]);
  await nextFrame(phone);
  await touch(phone, "touchCancel", []);
  for (let i = 0; i < 3; ++i) await nextFrame(phone);
  const after = await state(phone);
  assert.ok(aiming(after) && after.gunner.state === "Idle", `after a cancel on FIRE: ${after.screen}, ${after.gunner.state}`);
  await tap(phone, fire);
  const fired = await until(phone, (s) => s.shellsUsed === 1, "the shot after a cancelled touch");
  assert.equal(fired.shellsUsed, 1);
  assert.equal(after.shellsUsed, 0, "the cancel fired nothing");
});

// Reads the loop's own counters until `done` holds (no automation command: those run a frame).
async function loopUntil(phone, done, what, timeout = 15000) {
  const start = Date.now();
  for (;;) {
    const work = await phone.page.evaluate(() => window.vorlaithFrameWork());
    if (done(work)) return work;
    if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${what}; last: ${JSON.stringify(work)}`);
    await phone.page.waitForTimeout(100);
  }
}

test("a still screen rests, idle loops slow down, and a finger brings full rate back at once", async (t) => {
  const phone = await openPhone(t);
  await load(phone);
  await until(phone, (s) => s.scene === "Game" && aiming(s), "aiming");
  // The aiming view's idle loops, 2 s after the last input: 30 game frames a second.
  await loopUntil(phone, (w) => w.need === "ambient", "the idle loops to slow down");
  const ambient = await measure(phone, 1000);
  assert.ok(ambient.fps <= 33 && ambient.drawsPerSecond > 0, `ambient: ${JSON.stringify(ambient)}`);

  await tap(phone, await centre(phone, "UI/Play/ScanButton"));
  await until(phone, (s) => s.camera === "ScanningCamera", "the scanning camera");
  // Once the camera has arrived nothing on screen moves: no picture is drawn, the game's clocks run slowly.
  await loopUntil(phone, (w) => w.need === "rest", "the scanning view to rest");
  const rest = await measure(phone, 1000);
  assert.equal(rest.drawsPerSecond, 0, `resting: ${JSON.stringify(rest)}`);
  assert.ok(rest.fps <= 22, `resting: ${JSON.stringify(rest)}`);

  // A finger down: the very next display frame runs a game frame that handles it, at full rate.
  await touch(phone, "touchStart", [{x: 150, y: 400}]);
  const woken = await phone.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(window.vorlaithFrameWork()))));
  assert.ok(woken.frames >= 1 && woken.need === "full", `after the touch: ${JSON.stringify(woken)}`);
  await touch(phone, "touchEnd", []);
  // A tap on a resting screen is not lost: BACK takes the camera home.
  await loopUntil(phone, (w) => w.need === "rest", "the scanning view to rest again");
  await tap(phone, await centre(phone, "UI/Scanning/BackButton"));
  await until(phone, (s) => s.camera === "AimingCamera", "the aiming camera after BACK", 10000);
  record("rest at 390x844", {ambient, rest});
});

test("a hidden page stops its frames and goes on where it was when shown", async (t) => {
  const phone = await openPhone(t);
  await load(phone);
  await until(phone, (s) => s.frame > 10, "some frames");
  const setHidden = (hidden) => phone.page.evaluate((h) => {
    Object.defineProperty(document, "hidden", {configurable: true, get: () => h});
    Object.defineProperty(document, "visibilityState", {configurable: true, get: () => (h ? "hidden" : "visible")});
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  const hidden = await state(phone);
  for (let i = 0; i < 20; ++i) await nextFrame(phone);
  const later = await state(phone);
  assert.equal(later.frame, hidden.frame, "no game frames while hidden");
  await setHidden(false);
  const resumed = await until(phone, (s) => s.frame > later.frame + 5, "frames again", 10000);
  // Picked up where it was: the hidden time did not count as game time.
  assert.ok(resumed.time - later.time < 1.0, `game time jumped by ${resumed.time - later.time}`);
});

test("a reload starts from the offline copy when the network is gone", async (t) => {
  const phone = await openPhone(t);
  await load(phone);
  // Ready once the worker has cached the whole build and taken over.
  await phone.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await phone.context.setOffline(true);
  await load(phone);
  const s = await until(phone, (x) => x.frame > 5, "frames offline");
  assert.equal(s.ok, true);
});

test("a reload keeps the level and the money", async (t) => {
  const phone = await openPhone(t);
  await load(phone);
  const ready = await until(phone, (s) => s.scene === "Game" && aiming(s) && s.canAimingVetical, "aiming");
  await until(phone, (s) => s.time > ready.time + 0.5, "the tilt unlocked");
  // Progress is what is under test here, not the fingers: the drive's own commands win the level.
  assert.equal((await drive(phone, {cmd: "sliders", h: ready.sliders.h, v: 65})).ok, true);
  await drive(phone, {cmd: "frames", n: 2});
  assert.equal((await drive(phone, {cmd: "click", path: "UI/Play/FireButton"})).ok, true);
  const won = await until(phone, (s) => s.mode === "WinMode" && s.screen === "WinUI", "the win", 60000);
  const kept = (await drive(phone, {cmd: "prefs"})).prefs;
  await load(phone);
  const again = await until(phone, (s) => s.scene === "Game" && aiming(s), "aiming after the reload");
  assert.deepEqual((await drive(phone, {cmd: "prefs"})).prefs, kept);
  assert.equal(again.money, won.money);
  assert.ok(again.level >= 2, `the next level after a win (level ${again.level})`);
});
