// One headless Chromium for a whole test program, driven line by line: each request on
// standard input is one JSON object {id, cmd, ...}; each answer on standard output is one
// JSON object {id, ok, result | error}. The browser starts with the first request and
// stops when standard input closes.
//
// Commands: open {url}, click {selector}, fill {selector, text}, type {selector, text},
// select {selector, value | index}, eval {expr}, dom, dialogs, answerPrompt {text},
// capture {pattern}, posts, waitLoad, screenshot {path, width, height}.
'use strict';

const readline = require('readline');
const { chromium } = require('playwright-core');

const executable = process.env.BRACKORA_CHROMIUM || '/usr/bin/chromium';
let browser = null;
let context = null;
let page = null;
let dialogs = [];
let promptAnswers = [];
let posts = [];
const captured = new Set();

async function ensurePage() {
  if (page) return page;
  browser = await chromium.launch({
    executablePath: executable,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--hide-scrollbars'],
  });
  context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  page = await context.newPage();
  page.setDefaultTimeout(4000);
  page.on('dialog', async (dialog) => {
    dialogs.push({ type: dialog.type(), message: dialog.message() });
    if (dialog.type() === 'prompt') {
      const answer = promptAnswers.length ? promptAnswers.shift() : null;
      if (answer === null) await dialog.dismiss(); else await dialog.accept(answer);
    } else {
      await dialog.accept();
    }
  });
  return page;
}

async function run(request) {
  const p = await ensurePage();
  switch (request.cmd) {
    case 'open':
      dialogs = [];
      posts = [];
      await p.goto(request.url, { waitUntil: 'load' });
      return null;
    case 'click':
      await p.click(request.selector);
      return null;
    case 'fill':
      await p.fill(request.selector, request.text);
      return null;
    case 'type':
      await p.focus(request.selector);
      await p.keyboard.type(request.text);
      return null;
    case 'select':
      if (request.index !== undefined) await p.selectOption(request.selector, { index: request.index });
      else await p.selectOption(request.selector, String(request.value));
      return null;
    case 'eval':
      return await p.evaluate(request.expr);
    case 'dom':
      return await p.content();
    case 'dialogs': {
      const shown = dialogs.map((d) => d.message);
      dialogs = [];
      return shown;
    }
    case 'answerPrompt':
      promptAnswers.push(request.text);
      return null;
    case 'capture':
      if (!captured.has(request.pattern)) {
        captured.add(request.pattern);
        await context.route(request.pattern, async (route) => {
          const r = route.request();
          posts.push({ url: r.url(), method: r.method(), body: r.postData() || '' });
          await route.fulfill({ status: 200, contentType: 'text/html', body: '<html><body>captured</body></html>' });
        });
      }
      return null;
    case 'posts':
      return posts;
    case 'waitLoad':
      await p.waitForLoadState('load');
      return p.url();
    case 'screenshot':
      await p.setViewportSize({ width: request.width, height: request.height });
      await p.screenshot({ path: request.path, fullPage: true });
      await p.setViewportSize({ width: 1280, height: 900 });
      return request.path;
    default:
      throw new Error('unknown command ' + request.cmd);
  }
}

const lines = readline.createInterface({ input: process.stdin });
let queue = Promise.resolve();
lines.on('line', (line) => {
  queue = queue.then(async () => {
    let request = {};
    try {
      request = JSON.parse(line);
      const result = await run(request);
      process.stdout.write(JSON.stringify({ id: request.id, ok: true, result: result === undefined ? null : result }) + '\n');
    } catch (e) {
      process.stdout.write(JSON.stringify({ id: request.id, ok: false, error: String(e && e.message || e) }) + '\n');
    }
  });
});
lines.on('close', () => {
  queue.then(async () => {
    if (browser) await browser.close();
    process.exit(0);
  });
});
process.stdout.write(JSON.stringify({ id: 0, ok: true, result: 'ready' }) + '\n');
