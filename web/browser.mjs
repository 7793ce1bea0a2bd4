// Debian's chromium, headless, driven through playwright-core, for the browser test and bench.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const phone = { width: 412, height: 915 };

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (scripts/web.sh setup installs Debian\'s)');
}

/// A fresh profile in a phone-sized touch window. close() ends the browser and removes the profile.
export async function openPhone({ width = phone.width, height = phone.height, scale = 1 } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tankbattle-chromium-'));
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args,
    viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true, isMobile: true,
  });
  const page = context.pages()[0] ?? await context.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('page error: ' + e.message));
  return {
    context, page, logs,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

/// Waits until the game has run `frames` more frame callbacks (and so has drawn them).
export async function waitFrames(page, frames, timeoutMs = 60000) {
  const start = await page.evaluate(() => (window.Module && Module._tb_loop_frames ? Module._tb_loop_frames() : 0));
  await page.waitForFunction((n) => window.Module && Module._tb_loop_frames && Module._tb_loop_frames() >= n,
                             start + frames, { timeout: timeoutMs, polling: 100 });
}

/// Waits for the page to have started the game, or throws with what the page showed.
export async function waitForGame(page, timeoutMs = 120000) {
  try {
    await page.waitForFunction(() => window.tbFailure || (window.Module && Module._tb_loop_frames &&
                                                           Module._tb_loop_frames() > 0),
                               null, { timeout: timeoutMs, polling: 200 });
  } catch (e) {
    throw new Error('the game did not start: ' + e.message);
  }
  const failure = await page.evaluate(() => window.tbFailure);
  if (failure) throw new Error('the page says: ' + failure);
}

/// What the screen shows, as colour statistics of a screenshot decoded by the browser itself.
export async function screenColours(page, file) {
  const png = await page.screenshot(file ? { path: file } : {});
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    const buckets = new Set();
    let green = 0, sky = 0, dark = 0;
    const n = d.length / 4;
    for (let i = 0; i < d.length; i += 4) {
      const r = d[i], gr = d[i + 1], b = d[i + 2];
      buckets.add((r >> 4) << 8 | (gr >> 4) << 4 | (b >> 4));
      if (gr > r + 8 && gr > b + 8) green++;
      if (b > r + 20 && b >= gr && b > 120) sky++;
      if (r + gr + b < 60) dark++;
    }
    return { width: img.width, height: img.height, colours: buckets.size,
             green: green / n, sky: sky / n, dark: dark / n };
  }, png.toString('base64'));
}
