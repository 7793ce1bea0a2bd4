// Frames per second of mission 1 at a phone's size (412 x 915), the pilot playing:
// the browser build in headless Chromium beside the desktop build under Xvfb.
//   node bench/web/fps.mjs          (scripts/web.sh bench builds both first)
// Each side is measured twice: at its display rate (what a player gets) and uncapped (how
// fast it could go: the desktop with a fixed time step, the browser with frames run back to
// back instead of once per display refresh). The goal: the browser at least half the desktop.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openPhone, phone, waitForGame } from '../../web/browser.mjs';
import { serve } from '../../web/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webApp = path.join(root, 'build/web/app');
const desktop = path.join(root, 'build/default/app/tankbattle');
const warmupSeconds = 5;
const measureSeconds = Number(process.env.TB_BENCH_SECONDS ?? 10);
const size = `${phone.width}x${phone.height}`;

async function browserFps(uncapped) {
  const server = await serve(webApp, 0);
  const b = await openPhone();
  try {
    const q = `?mission=1&autoplay=1&seed=1${uncapped ? '&uncapped=1' : ''}`;
    await b.page.goto(`http://127.0.0.1:${server.address().port}/${q}`);
    await waitForGame(b.page);
    await b.page.waitForTimeout(warmupSeconds * 1000);
    const read = () => b.page.evaluate(() => ({ f: Module._tb_loop_frames(), ms: Module._tb_loop_tick_ms(),
                                                t: performance.now() }));
    const a = await read();
    await b.page.waitForTimeout(measureSeconds * 1000);
    const z = await read();
    const frames = z.f - a.f;
    return { fps: frames / ((z.t - a.t) / 1000), tickMs: (z.ms - a.ms) / frames };
  } finally {
    await b.close();
    server.close();
  }
}

function runDesktop(args) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'tankbattle-bench-'));
  const start = process.hrtime.bigint();
  const r = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', desktop, '--resolution', size, '--mission', '1',
                                   '--autoplay', '--seed', '1', '--data-dir', data, ...args],
                      { encoding: 'utf8', env: { ...process.env, ALSOFT_DRIVERS: 'null' } });
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  fs.rmSync(data, { recursive: true, force: true });
  const m = /stopped after (\d+) frames, ([\d.]+) s of game time/.exec(r.stdout + r.stderr);
  if (!m) throw new Error(`the desktop run did not finish:\n${(r.stdout + r.stderr).slice(-2000)}`);
  return { frames: Number(m[1]), gameSeconds: Number(m[2]), seconds };
}

function desktopFps() {
  // at its display rate: frames over the game time they covered (real time, step by step)
  const shown = runDesktop(['--max-seconds', String(warmupSeconds + measureSeconds)]);
  // uncapped: the same mission stepped 1/60 s per frame without waiting; the start-up cost
  // drops out as the difference of a short and a long run
  const frames = Math.round(60 * measureSeconds);
  const short = runDesktop(['--dt', String(1 / 60), '--frames', '60']);
  const long = runDesktop(['--dt', String(1 / 60), '--frames', String(60 + frames)]);
  return { fps: shown.frames / shown.gameSeconds, uncappedFps: frames / (long.seconds - short.seconds) };
}

for (const need of [path.join(webApp, 'tankbattle.js'), desktop])
  if (!fs.existsSync(need)) {
    console.error(`fps: ${need} is missing; scripts/web.sh bench builds it`);
    process.exit(2);
  }
execFileSync('sh', ['-c', 'command -v xvfb-run'], { stdio: 'ignore' });

const web = await browserFps(false);
const webUncapped = await browserFps(true);
const desk = desktopFps();
const result = {
  size, measureSeconds,
  browser: { fps: web.fps, msPerTick: web.tickMs, uncappedFps: webUncapped.fps, uncappedMsPerTick: webUncapped.tickMs },
  desktop: { fps: desk.fps, uncappedFps: desk.uncappedFps },
  ratio: web.fps / desk.fps, uncappedRatio: webUncapped.fps / desk.uncappedFps,
};
const f = (x) => x.toFixed(1);
console.log(`mission 1 at ${size}, pilot playing, ${measureSeconds} s measured after ${warmupSeconds} s`);
console.log(`  browser (headless Chromium, WebGL 2):  ${f(web.fps)} fps shown, ${f(web.tickMs)} ms per frame in the game;` +
            ` uncapped ${f(webUncapped.fps)} fps`);
console.log(`  desktop (Xvfb, OpenGL 3.3):           ${f(desk.fps)} fps shown; uncapped ${f(desk.uncappedFps)} fps`);
console.log(`  browser / desktop: ${f(result.ratio * 100)} % shown, ${f(result.uncappedRatio * 100)} % uncapped` +
            ` (goal: at least 50 %)`);
fs.writeFileSync(path.join(root, 'build/web/bench_fps.json'), JSON.stringify(result, null, 2) + '\n');
