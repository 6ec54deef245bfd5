// Drives the page in Debian's Chromium (headless, through puppeteer-core) for the
// browser tests: one JSON request a line on standard input, one JSON answer a line on
// standard output.
// Input comes as lines of the script language and goes in as a person's would: the
// browser's mouse, wheel and keyboard at the screen pixels' places on the canvas.
//
//   node driver.cjs PAGE_FOLDER        (NODE_PATH: where puppeteer-core is installed)
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const readline = require('node:readline');
const { pathToFileURL } = require('node:url');
const puppeteer = require('puppeteer-core');

const folder = process.argv[2];

// Chromium from PRISMROW_CHROMIUM, else the first of its usual names on PATH.
function chromium() {
    if (process.env.PRISMROW_CHROMIUM)
        return process.env.PRISMROW_CHROMIUM;
    for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
        for (const dir of (process.env.PATH || '').split(':')) {
            const file = path.join(dir, name);
            if (fs.existsSync(file))
                return file;
        }
    throw new Error('no chromium on PATH (set PRISMROW_CHROMIUM)');
}

// The flags a closed network and a machine without a GPU need; as root Chromium starts
// only without its sandbox.
function flags() {
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--force-color-profile=srgb', '--hide-scrollbars'];
    if (process.getuid && process.getuid() === 0)
        args.push('--no-sandbox');
    return args;
}

const keyNames = {
    Return: 'Enter', space: 'Space', Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft',
    Right: 'ArrowRight', Prior: 'PageUp', Next: 'PageDown', BackSpace: 'Backspace',
    ctrl: 'Control', alt: 'Alt', shift: 'Shift',
};
const keyName = (word) => keyNames[word] || word;

let browser = null;
let page = null;
let address = null;

async function canvasBox() {
    return page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const box = canvas.getBoundingClientRect();
        return { x: box.left, y: box.top, sx: box.width / canvas.width, sy: box.height / canvas.height };
    });
}

// The middle of screen pixel (x, y) on the page.
async function at(x, y) {
    const box = await canvasBox();
    return [box.x + (Number(x) + 0.5) * box.sx, box.y + (Number(y) + 0.5) * box.sy];
}

async function withModifiers(words, action) {
    const held = words.filter((w) => w === 'ctrl' || w === 'shift').map(keyName);
    for (const key of held)
        await page.keyboard.down(key);
    await action();
    for (const key of held.reverse())
        await page.keyboard.up(key);
}

// One line of the script language as real input.
async function perform(line) {
    const words = line.trim().split(/\s+/);
    const [verb, ...rest] = words;
    const button = rest.includes('right') ? 'right' : 'left';
    switch (verb) {
    case undefined:
    case '':
        return;
    case 'move':
        return page.mouse.move(...(await at(rest[0], rest[1])));
    case 'down':
    case 'up':
        await page.mouse.move(...(await at(rest[0], rest[1])));
        return verb === 'down' ? page.mouse.down({ button }) : page.mouse.up({ button });
    case 'click':
        return withModifiers(rest, async () => page.mouse.click(...(await at(rest[0], rest[1])), { button }));
    case 'dblclick': {
        const [x, y] = await at(rest[0], rest[1]);
        await page.mouse.click(x, y);
        return page.mouse.click(x, y, { clickCount: 2 });
    }
    case 'drag': {
        // In four steps, on the page where the screen was when the button went down: a
        // drag of the main dialog's caption moves the canvas under the pointer.
        const [x1, y1, x2, y2] = rest.map(Number);
        const box = await canvasBox();
        const point = (x, y) => [box.x + (x + 0.5) * box.sx, box.y + (y + 0.5) * box.sy];
        await page.mouse.move(...point(x1, y1));
        await page.mouse.down();
        for (let i = 1; i <= 4; ++i)
            await page.mouse.move(...point(x1 + (x2 - x1) * i / 4, y1 + (y2 - y1) * i / 4));
        return page.mouse.up();
    }
    case 'wheel':
        await page.mouse.move(...(await at(rest[0], rest[1])));
        return page.mouse.wheel({ deltaY: -Number(rest[2]) * 100 });
    case 'key': {
        const parts = rest[0].split('+');
        const key = keyName(parts.pop());
        for (const modifier of parts)
            await page.keyboard.down(keyName(modifier));
        await page.keyboard.press(key);
        for (const modifier of parts.reverse())
            await page.keyboard.up(keyName(modifier));
        return;
    }
    case 'type':
        return page.keyboard.type(line.trim().slice('type '.length));
    case 'wait':
        return new Promise((done) => setTimeout(done, Number(rest[0])));
    default:
        throw new Error('not input the browser can give: ' + line);
    }
}

async function pageState() {
    return page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const box = canvas.getBoundingClientRect();
        const shown = (id) => getComputedStyle(document.getElementById(id)).display !== 'none';
        return {
            ...window.prismrow,
            notices: [...document.querySelectorAll('#notices li')].map((li) => li.textContent),
            ended: shown('ended') ? document.getElementById('ended-text').textContent : null,
            title: document.title,
            background: getComputedStyle(document.body).backgroundColor,
            canvas: { left: box.left, top: box.top, width: box.width, height: box.height,
                pixels: [canvas.width, canvas.height], rendering: getComputedStyle(canvas).imageRendering },
        };
    });
}

function writeDataUrl(url, file) {
    fs.writeFileSync(file, Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
}

// Set through a session of the browser's that stays: its settings go with it.
let browserSession = null;

async function setClipboardPermission(setting) {
    browserSession = browserSession || await browser.target().createCDPSession();
    await browserSession.send('Browser.resetPermissions');
    for (const name of ['clipboard-read', 'clipboard-write'])
        await browserSession.send('Browser.setPermission',
            { origin: address.replace(/\/$/, ''), permission: { name }, setting });
}

const requests = {
    async open({ page: file = 'index.html', until = '', query = '', width = 800, height = 600,
        ratio = 1, without = '', clipboard = true }) {
        if (!browser)
            browser = await puppeteer.launch({ executablePath: chromium(), headless: true, args: flags() });
        if (page)
            await page.close();
        await setClipboardPermission(clipboard ? 'granted' : 'denied');
        page = await browser.newPage();
        // A browser without it, as far as the page can tell.
        if (without)
            await page.evaluateOnNewDocument((name) => { delete window[name]; }, without);
        page.on('pageerror', (error) => process.stderr.write(`page error: ${error}\n`));
        page.on('console', (message) => process.stderr.write(`page: ${message.text()}\n`));
        await page.setViewport({ width, height, deviceScaleFactor: ratio });
        await page.goto(address + file + query);
        if (until) {
            await page.waitForFunction(until, { timeout: 60000 });
            return {};
        }
        await page.waitForFunction(() => window.prismrow &&
            (window.prismrow.frames > 0 || window.prismrow.status !== null ||
             document.querySelector('#notices li')), { timeout: 30000 });
        return pageState();
    },
    async input({ lines }) {
        for (const line of lines.split('\n'))
            await perform(line);
        return pageState();
    },
    state: pageState,
    async canvas({ file }) {
        writeDataUrl(await page.evaluate(() => document.getElementById('screen').toDataURL('image/png')), file);
        return {};
    },
    // A file the program wrote in the page.
    async file({ name, to }) {
        const data = await page.evaluate((name) => window.prismrow.file(name), name);
        if (data === null)
            throw new Error('the page has no file ' + name);
        fs.writeFileSync(to, Buffer.from(data, 'base64'));
        return {};
    },
    async screenshot({ file }) {
        await page.screenshot({ path: file });
        return {};
    },
    // CPU time the page's renderer spent while `ms` passed.
    async cpu({ ms }) {
        const session = await page.createCDPSession();
        await session.send('Performance.enable');
        const taken = async () => (await session.send('Performance.getMetrics')).metrics
            .find((m) => m.name === 'TaskDuration').value;
        const before = await taken();
        await new Promise((done) => setTimeout(done, ms));
        return { seconds: (await taken()) - before };
    },
    // A file given to the page's file chooser, as a person picks one; the state once the
    // program it starts has shown its first frame or ended.
    async upload({ selector, file }) {
        const runs = await page.evaluate(() => window.prismrow.runs);
        const chooser = await page.$(selector);
        await chooser.uploadFile(file);
        await page.waitForFunction((runs) => window.prismrow.runs > runs &&
            (window.prismrow.frames > 0 || window.prismrow.status !== null), { timeout: 30000 }, runs);
        return pageState();
    },
    // A person's click on an element of the page around the screen.
    async click({ selector }) {
        await page.click(selector);
        return pageState();
    },
    async evaluate({ expression }) {
        const value = await page.evaluate(expression);
        return { value: value === undefined ? null : value };
    },
};

async function main() {
    const { serve } = await import(pathToFileURL(path.join(__dirname, '../../scripts/serve.mjs')).href);
    const served = await serve(folder);
    address = served.address;
    const lines = readline.createInterface({ input: process.stdin });
    for await (const line of lines) {
        let answer;
        try {
            const request = JSON.parse(line);
            answer = { ok: true, ...(await requests[request.do](request)) };
        } catch (error) {
            answer = { ok: false, error: String(error && error.stack || error) };
        }
        process.stdout.write(JSON.stringify(answer) + '\n');
    }
    if (browser)
        await browser.close();
    served.server.close();
}

main().catch((error) => {
    process.stderr.write(`driver: ${error.stack || error}\n`);
    process.exit(1);
});
