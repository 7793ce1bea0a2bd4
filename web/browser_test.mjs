// The browser build end to end in headless Chromium at a phone's size with touch:
//   the page loads and draws the menu; scripted touches accept the consent, pass the name panel
//   and walk play -> mode -> mission 1 to its briefing;
//   the canvas then shows the battlefield; the fire button fires; a key saved in play is still
//   there after a reload.
//   node web/browser_test.mjs build/web/app      (scripts/web.sh test builds first)
// Screenshots of each step go to build/web/shots/.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { openPhone, waitForGame, waitFrames, screenColours } from './browser.mjs';
import { serve } from './serve.mjs';

const root = process.argv[2];
if (!root || !fs.existsSync(path.join(root, 'tankbattle.js'))) {
  console.error(`browser_test: no web build in ${root ?? '(no folder given)'}; run scripts/web.sh test`);
  process.exit(2);
}
const shots = path.join(root, '..', 'shots');
fs.mkdirSync(shots, { recursive: true });

/// The on-screen buttons with their touch points in CSS pixels from the top-left.
async function buttons(page) {
  return page.evaluate(() => {
    const list = JSON.parse(UTF8ToString(Module._tb_ui_buttons()));
    const c = Module.canvas;
    return list.map((b) => ({ ...b, cssX: b.x * c.clientWidth / c.width,
                              cssY: (c.height - b.y) * c.clientHeight / c.height }));
  });
}

/// Taps the button with this click operation by a touch on the screen, once nothing covers it.
async function tapButton(page, operation) {
  let target;
  let list = [];
  for (let tries = 0; tries < 100 && !target; ++tries) {
    list = await buttons(page);
    target = list.find((b) => b.interactable && b.onTop && b.operations.includes(operation));
    if (!target) await waitFrames(page, 5);
  }
  const seen = list.filter((b) => b.interactable && b.onTop).map((b) => b.operations.join('+')).join(', ');
  assert.ok(target, `no button for "${operation}" on screen (there are: ${seen || 'none'})`);
  await page.touchscreen.tap(target.cssX, target.cssY);
  return target;
}

/// One finger pressed at `from`, moved to `to` over `steps` frames, lifted: a drag as a player makes it.
async function drag(page, from, to, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const at = (t) => [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let i = 1; i <= steps; ++i) {
    await waitFrames(page, 1);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(i / steps) });
  }
  await waitFrames(page, 1);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

/// Holds finger 1 on the stick pushed forward while finger 2 taps the button with `operation`.
async function tapWhileHoldingStick(page, operation) {
  const target = (await buttons(page)).find((b) => b.interactable && b.operations.includes(operation));
  assert.ok(target, `no button for "${operation}" on screen`);
  const cdp = await page.context().newCDPSession(page);
  const stick = { x: 60, y: 700, id: 1 };
  const finger = { x: target.cssX, y: target.cssY, id: 2 };
  const send = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  await send('touchStart', [stick]);
  for (let i = 1; i <= 10; ++i) {
    await waitFrames(page, 1);
    await send('touchMove', [{ ...stick, y: stick.y - 6 * i }]);
  }
  const held = { ...stick, y: stick.y - 60 };
  await send('touchStart', [held, finger]);
  await waitFrames(page, 2);
  await send('touchEnd', [held]);  // finger 2 lifts, finger 1 stays
  await waitFrames(page, 30);
  await send('touchEnd', []);
  await cdp.detach();
}

async function waitForLog(logs, text, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  while (!logs.some((l) => l.includes(text))) {
    if (Date.now() > end) throw new Error(`no "${text}" in the page's log; last lines:\n${logs.slice(-15).join('\n')}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

let failures = 0;
let passes = 0;
async function check(name, body) {
  try {
    await body();
    ++passes;
    console.log(`ok: ${name}`);
  } catch (e) {
    ++failures;
    console.log(`FAILED: ${name}\n  ${e.stack || e}`);
  }
}

const server = await serve(root, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
// TB_WEB_SCALE: the device pixel ratio to emulate (1 by default; phones have 2 to 3.5)
const scale = Number(process.env.TB_WEB_SCALE ?? 1);
const phone = await openPhone({ scale });
const { page, logs } = phone;
try {
  await check('the page loads and draws the menu', async () => {
    await page.goto(url);
    await waitForGame(page);
    await waitForLog(logs, 'scene "Menu" loaded');
    await waitFrames(page, 30);
    await screenColours(page, path.join(shots, 'consent.png'));
    // a first launch asks for consent before the menu: accept it as a new player would
    await tapButton(page, 'AcceptGdprButton');
    await waitFrames(page, 10);
    await tapButton(page, 'SaveName');  // then for a name: none typed keeps the default
    await waitFrames(page, 30);
    const menu = await screenColours(page, path.join(shots, 'menu.png'));
    assert.equal(menu.width, Math.round(412 * scale));
    assert.ok(menu.colours >= 4, `the menu shows only ${menu.colours} colours`);
    const start = (await buttons(page)).find((b) => b.interactable && b.onTop && b.operations.includes('ModSelection'));
    assert.ok(start, 'the menu has no play button');
    assert.ok(start.cssX > 0 && start.cssX < 412 && start.cssY > 0 && start.cssY < 915, 'start button off screen');
  });

  await check('a touch starts the audio and mission 1, and the canvas shows the battlefield', async () => {
    // headless Chromium lets audio start untouched; suspend it as a phone's browser would
    const silent = await page.evaluate(async () => {
      await Promise.all(tbAudioContexts.map((c) => c.suspend()));
      return tbAudioContexts.map((c) => c.state);
    });
    assert.ok(silent.length > 0 && silent.every((st) => st === 'suspended'), `audio before a touch: ${silent}`);
    logs.length = 0;
    await tapButton(page, 'ModSelection');  // play, then the mode and the first mission
    await page.waitForFunction(() => tbAudioContexts.every((c) => c.state === 'running'), null, { timeout: 10000 });
    await tapButton(page, 'WarZone');
    await tapButton(page, 'OnMission_1');
    await waitForLog(logs, 'scene "MainMission" loaded');
    await waitFrames(page, 20);
    await screenColours(page, path.join(shots, 'briefing.png'));
    await tapButton(page, 'strtbtn');  // the briefing's start button
    await waitFrames(page, 90);
    const field = await screenColours(page, path.join(shots, 'battlefield.png'));
    const seen = JSON.stringify(field);
    assert.ok(field.green > 0.08, `too little grass on screen: ${seen}`);
    assert.ok(field.sky > 0.01, `too little sky on screen: ${seen}`);
    assert.ok(field.colours > 60, `too few colours for a battlefield: ${seen}`);
  });

  await check('an aim drag turns the view', async () => {
    const before = await screenColours(page);
    await drag(page, { x: 300, y: 300 }, { x: 300, y: 420 });
    await waitFrames(page, 30);
    const after = await screenColours(page, path.join(shots, 'aimed.png'));
    assert.ok(after.sky < before.sky, `the view did not turn down: sky ${before.sky} -> ${after.sky}`);
  });

  await check('a second finger fires while the first holds the stick', async () => {
    logs.length = 0;
    await tapWhileHoldingStick(page, 'Fire');
    await waitForLog(logs, 'player shot 1 fired', 20000);
    await screenColours(page, path.join(shots, 'fired.png'));
  });

  await check('a key saved in play survives a reload', async () => {
    // the pause panel's main-menu button saves NextToPlay and changes scene, which flushes the store
    const saves = await page.evaluate(() => Module.tbSaves);
    await tapButton(page, 'OnPauseButtonPressed');
    await waitFrames(page, 10);
    logs.length = 0;
    await tapButton(page, 'OnMainmenuButtonPressed');
    await waitForLog(logs, 'scene "Menu" loaded');
    await page.waitForFunction((n) => Module.tbSaves > n && Module.tbIdle(), saves, { timeout: 30000 });
    const savedLine = (text) => text.split('\n').find((l) => l.includes('"NextToPlay"'));
    const before = await page.evaluate(() => FS.readFile('/data/preferences.txt', { encoding: 'utf8' }));
    assert.ok(savedLine(before), `NextToPlay is not in the store:\n${before}`);
    await page.reload();
    await waitForGame(page);
    const after = await page.evaluate(() => FS.readFile('/data/preferences.txt', { encoding: 'utf8' }));
    assert.equal(savedLine(after), savedLine(before));
  });
  await check('a damaged store is set aside and kept, as on the desktop', async () => {
    const garbage = 'not a preferences file\n';
    const saves = await page.evaluate(() => Module.tbSaves);
    await page.evaluate((text) => {
      FS.writeFile('/data/preferences.txt', text);
      Module.tbPersist();
    }, garbage);
    await page.waitForFunction((n) => Module.tbSaves > n && Module.tbIdle(), saves, { timeout: 30000 });
    logs.length = 0;
    await page.reload();
    await waitForGame(page);
    await waitForLog(logs, 'is damaged');
    await page.waitForFunction(() => Module.tbSaves > 0 && Module.tbIdle(), null, { timeout: 30000 });
    const setAside = () => page.evaluate(() => FS.readdir('/data').filter((n) => n.startsWith('preferences.txt.damaged-'))
      .map((n) => FS.readFile('/data/' + n, { encoding: 'utf8' })));
    assert.deepEqual(await setAside(), [garbage]);
    await page.reload();
    await waitForGame(page);
    assert.deepEqual(await setAside(), [garbage], 'the set-aside file did not reach the browser storage');
  });
  await check('a bad start-up choice in the address is shown on the page', async () => {
    await page.goto(url + '?mission=11');
    await page.waitForFunction(() => window.tbFailure, null, { timeout: 60000 });
    assert.match(await page.evaluate(() => window.tbFailure), /--mission needs a mission number 1\.\.10/);
  });
} finally {
  await phone.close();
  server.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
