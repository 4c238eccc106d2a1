// A screenshot of the page, to look at: node shot.mjs OUT.png [WIDTH HEIGHT [QUERY [TYPED [light|dark]]]]
// (TYPED: | is Enter).
import { serve } from './server.mjs';
import { launch } from './browser.mjs';
import { site, openPage, type } from './support.mjs';
const [out, width = 1280, height = 800, query = '', typed = '', colorScheme = 'light'] = process.argv.slice(2);
const server = await serve(site);
const browser = await launch();
const page = await browser.newPage({ viewport: { width: Number(width), height: Number(height) }, colorScheme });
await openPage(page, server.url + '?seed=1&nowait=1' + query);
if (typed) await type(page, typed.replace(/\|/g, '\r'));
await page.screenshot({ path: out });
await browser.close();
await server.close();
