// TEMP probe: node web/tests/intro-probe.mjs [runs] [throttle]
import {openPhone, load, until, aiming} from "./support.mjs";
const runs = +(process.argv[2] || 1), throttle = +(process.argv[3] || 1);
const all = [];
for (let r = 0; r < runs; ++r) {
  const afters = [];
  const t = {after: (f) => afters.push(f), name: "probe"};
  const phone = await openPhone(t, {scale: 3});
  if (throttle > 1) await phone.cdp.send("Emulation.setCPUThrottlingRate", {rate: throttle});
  await load(phone);
  await phone.page.evaluate(() => window.vorlaithFrameLog());
  await until(phone, (s) => s.scene === "Game" && aiming(s), "aiming", 120000);
  const log = await phone.page.evaluate(() => window.vorlaithFrameLog());
  const gaps = log.map((x) => x.gap);
  const top = [...log].sort((a, b) => b.gap - a.gap).slice(0, 6);
  console.log(`run ${r}: frames ${log.length} max ${Math.max(...gaps).toFixed(1)} over50 ${gaps.filter((g) => g > 50).length} over35 ${gaps.filter((g) => g > 35).length}`);
  for (const f of top) {
    const ph = Object.entries(f.phases).filter(([, v]) => v > 0.5).sort((a, b) => b[1] - a[1]).map(([k, v]) => `${k} ${v.toFixed(1)}`).join(", ");
    const idx = log.indexOf(f);
    console.log(`  #${idx} gap ${f.gap.toFixed(1)} ran ${f.ran} work ${f.work.toFixed(1)} | ${ph}`);
  }
  if (process.env.DUMP) console.log(JSON.stringify(log.map((x, i) => [i, +x.gap.toFixed(1), +x.work.toFixed(1), Object.fromEntries(Object.entries(x.phases).filter(([, v]) => v > 1).map(([k, v]) => [k, +v.toFixed(1)]))])));
  all.push(Math.max(...gaps));
  for (const f of afters.reverse()) await f();
}
console.log("max per run", all.map((x) => x.toFixed(1)).join(" "));
