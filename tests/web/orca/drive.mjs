// The page for orca (run.sh): chromium on the virtual display with its
// accessibility on, the reader's field typed into as a player would, the
// keys that read the status and repeat the last response, the Repeat button.
import { chromium } from 'playwright-core';
import { serve } from '../server.mjs';
import { chromiumPath } from '../browser.mjs';
import { site, idle } from '../support.mjs';

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const server = await serve(site);
const browser = await chromium.launch({
  executablePath: chromiumPath(), headless: false,
  args: ['--force-renderer-accessibility', '--no-first-run', '--disable-gpu', '--no-sandbox'],
  env: { ...process.env, ACCESSIBILITY_ENABLED: '1' },
});
const page = await browser.newPage();
await page.goto(server.url + '?seed=1&nowait=1&view=' + (process.argv[2] || 'reader'));
await idle(page);
await pause(3000);
const mark = (what) => console.log(new Date().toISOString().slice(11, 23), '--', what);
for (const line of ['', 'N', 'LOOK', 'NORTH', 'INVENTORY']) {
  mark('typed ' + JSON.stringify(line));
  await page.keyboard.type(line, { delay: 50 });
  await page.keyboard.press('Enter');
  await idle(page);
  await pause(2500);
}
for (const key of ['Alt+S', 'Alt+R']) {
  mark(key);
  await page.keyboard.press(key);
  await pause(2500);
}
mark('the Repeat button');
await page.locator('#repeat').click();
await pause(3000);
await browser.close();
await server.close();
