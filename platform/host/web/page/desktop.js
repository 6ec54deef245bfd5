// The desktop the page gives Prismrow: the screen as a canvas at a whole-number scale,
// the browser's pointer, wheel, keys and typed text as the program's input, the page's
// clock, the browser's clipboard where it allows, and the program's end. The program
// (prismrow.js) calls in through PageBridge.js; everything of the window system stays in
// the program.
'use strict';

(function () {
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d', { alpha: false });
    const typing = document.getElementById('typing');
    const endedBox = document.getElementById('ended');
    const notices = document.getElementById('notices');

    // What tests and benchmarks read: how many runs began, the time of the last one's
    // first frame (the page's clock), its frames, state and status, what it said, the
    // files a script wrote and file(name) for their bytes (base64).
    const state = (window.prismrow = { runs: 0, firstFrame: null, frames: 0, running: false,
        status: null, errors: [], files: [] });

    const Event = { move: 1, button: 2, wheel: 3, key: 4, char: 5, desktop: 6 };
    // The window system's desktop events, by number.
    const Desktop = { focusLost: 0, focusGained: 1 };
    const WHEEL_DELTA = 120;

    function notice(text) {
        const line = document.createElement('li');
        line.textContent = text;
        notices.appendChild(line);
    }

    // ---- Keys: the browser's names for them as virtual keys.

    const namedKeys = {
        Backspace: 8, Tab: 9, Enter: 13, NumpadEnter: 13, ShiftLeft: 16, ShiftRight: 16,
        ControlLeft: 17, ControlRight: 17, AltLeft: 18, Pause: 19, CapsLock: 20, Escape: 27,
        Space: 32, PageUp: 33, PageDown: 34, End: 35, Home: 36, ArrowLeft: 37, ArrowUp: 38,
        ArrowRight: 39, ArrowDown: 40, Insert: 45, Delete: 46, ContextMenu: 93,
        NumpadMultiply: 106, NumpadAdd: 107, NumpadSubtract: 109, NumpadDecimal: 110,
        NumpadDivide: 111, NumLock: 144, ScrollLock: 145,
    };

    function virtualKey(e) {
        if (e.key === 'AltGraph')
            return 0;
        if (e.code === 'AltRight')
            return e.getModifierState('AltGraph') ? 0 : 18;
        // Letters and digits as the layout names them, as Windows' virtual keys follow it.
        if (e.key.length === 1 && /[a-z0-9]/i.test(e.key))
            return e.key.toUpperCase().charCodeAt(0);
        let match = /^Key([A-Z])$|^Digit([0-9])$/.exec(e.code);
        if (match)
            return (match[1] || match[2]).charCodeAt(0);
        if ((match = /^F([0-9]+)$/.exec(e.code)) && +match[1] >= 1 && +match[1] <= 24)
            return 111 + +match[1];
        if ((match = /^Numpad([0-9])$/.exec(e.code)))
            return 96 + +match[1];
        return namedKeys[e.code] || 0;
    }

    // ---- One run of the program.

    class Session {
        constructor(script) {
            this.scriptName = script && script.name;
            this.errors = [];
            this.module = null;
            this.events = [];
            this.wake = null;
            this.timer = 0;
            this.clip = '';
            this.moving = null;
            this.heldPaste = null;
        }

        // The host's calls (PageBridge.js).
        now() {
            return performance.now();
        }
        sleep(timeout, wakeUp) {
            if (this.events.length) {
                wakeUp();
                return;
            }
            this.wake = wakeUp;
            // A browser's timer runs for 2^31 - 1 ms at most (longer ones fire at once); the
            // host waits again after one that came early.
            if (timeout >= 0)
                this.timer = setTimeout(() => this.resume(), Math.min(Math.ceil(timeout), 0x7fffffff));
        }
        nextEvent() {
            return this.events.shift();
        }
        present(buffer, rgba, width, height, rects) {
            if (canvas.width !== width || canvas.height !== height) {
                canvas.width = width;
                canvas.height = height;
                canvas.style.display = 'block';
                layout(true);
            }
            const image = new ImageData(new Uint8ClampedArray(buffer, rgba, width * height * 4),
                width, height);
            for (let i = 0; i < rects.length; i += 4)
                context.putImageData(image, 0, 0, rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
            state.frames++;
            if (state.firstFrame === null)
                state.firstFrame = performance.now();
        }
        started(title, color) {
            document.title = title;
            const hex = (v) => v.toString(16).padStart(2, '0');
            document.body.style.background =
                '#' + hex(color & 0xff) + hex((color >> 8) & 0xff) + hex((color >> 16) & 0xff);
        }
        beginMove() {
            this.moving = this.lastPointer && {
                x: this.lastPointer.clientX, y: this.lastPointer.clientY,
                left: canvas.offsetLeft, top: canvas.offsetTop,
            };
        }
        setClipboard(text) {
            this.clip = text;
            if (navigator.clipboard && navigator.clipboard.writeText)
                navigator.clipboard.writeText(text).catch(clipboardRefused);
        }
        clipboard() {
            return this.clip;
        }
        ended(status) {
            state.running = false;
            state.status = status;
            clearTimeout(this.timer);
            session = null;
            typing.blur();
            const files = this.files();
            Object.assign(state, { errors: this.errors, files });
            document.getElementById('ended-text').textContent =
                status === 0 ? 'Prismrow has ended.' : 'Prismrow has ended with status ' + status + '.';
            const said = document.getElementById('ended-said');
            said.textContent = this.errors.join('\n');
            said.style.display = this.errors.length ? 'block' : 'none';
            const list = document.getElementById('ended-files');
            list.replaceChildren(...files.map((name) => {
                const link = document.createElement('a');
                link.textContent = name;
                link.download = name;
                link.href = URL.createObjectURL(new Blob([this.module.FS.readFile(name)]));
                const item = document.createElement('li');
                item.appendChild(link);
                return item;
            }));
            list.style.display = files.length ? 'block' : 'none';
            endedBox.style.display = 'block';
            document.getElementById('again').focus();
        }
        // What a script wrote: the files of the program's folder but the script itself.
        files() {
            if (!this.module)
                return [];
            return this.module.FS.readdir('.').filter((name) => name !== '.' && name !== '..' &&
                name !== this.scriptName && this.module.FS.isFile(this.module.FS.stat(name).mode));
        }
        file(name) {
            if (!this.module || !this.files().includes(name))
                return null;
            let text = '';
            for (const byte of this.module.FS.readFile(name))
                text += String.fromCharCode(byte);
            return btoa(text);
        }

        // The page's input, queued; a sleeping program wakes at once and runs until it
        // waits again, so what it does to the clipboard is done before the browser asks.
        push(event) {
            const last = this.events[this.events.length - 1];
            if (event[0] === Event.move && last && last[0] === Event.move)
                this.events[this.events.length - 1] = event;
            else
                this.events.push(event);
            this.resume();
        }
        resume() {
            const wake = this.wake;
            if (!wake)
                return;
            this.wake = null;
            clearTimeout(this.timer);
            wake();
        }
    }

    let session = null;
    let clipboardNoticed = false;

    function clipboardRefused() {
        if (clipboardNoticed)
            return;
        clipboardNoticed = true;
        notice('The browser does not let this page use its clipboard: text copied in Prismrow ' +
            'stays in Prismrow, and only what you paste with the keyboard comes in.');
    }

    // ---- Where the screen goes: centred first, moved by its caption after; every screen
    // pixel as N x N device pixels, N a whole number from the device pixel ratio, as large
    // as fits the page.

    let placed = null;

    function layout(first) {
        const ratio = window.devicePixelRatio || 1;
        let scale = Math.max(1, Math.round(ratio));
        while (scale > 1 && (canvas.width * scale / ratio > window.innerWidth ||
                              canvas.height * scale / ratio > window.innerHeight))
            scale--;
        const width = canvas.width * scale / ratio, height = canvas.height * scale / ratio;
        canvas.style.width = width + 'px';
        canvas.style.height = height + 'px';
        if (first || !placed)
            placed = { x: (window.innerWidth - width) / 2, y: (window.innerHeight - height) / 2 };
        place(placed.x, placed.y);
    }

    // On whole device pixels, and never so far out that the caption cannot be reached.
    function place(x, y) {
        const ratio = window.devicePixelRatio || 1;
        const width = parseFloat(canvas.style.width) || 0;
        x = Math.min(Math.max(x, 32 - width), window.innerWidth - 32);
        y = Math.min(Math.max(y, 0), window.innerHeight - 24);
        placed = { x: Math.round(x * ratio) / ratio, y: Math.round(y * ratio) / ratio };
        canvas.style.left = placed.x + 'px';
        canvas.style.top = placed.y + 'px';
        typing.style.left = placed.x + 'px';
        typing.style.top = placed.y + 'px';
    }

    window.addEventListener('resize', () => canvas.width > 1 && layout(false));

    // ---- Pointer and wheel, in screen pixels.

    function screenPoint(e) {
        const box = canvas.getBoundingClientRect();
        return [Math.floor((e.clientX - box.left) * canvas.width / box.width),
            Math.floor((e.clientY - box.top) * canvas.height / box.height)];
    }

    canvas.addEventListener('pointerdown', (e) => {
        e.preventDefault();
        if (!session)
            return;
        typing.focus({ preventScroll: true });
        canvas.setPointerCapture(e.pointerId);
        session.lastPointer = e;
        const [x, y] = screenPoint(e);
        session.push([Event.move, x, y]);
        session.push([Event.button, e.button, 1, x, y]);
    });
    canvas.addEventListener('pointermove', (e) => {
        if (!session)
            return;
        session.lastPointer = e;
        if (session.moving) {
            place(session.moving.left + e.clientX - session.moving.x,
                session.moving.top + e.clientY - session.moving.y);
            return;
        }
        session.push([Event.move, ...screenPoint(e)]);
    });
    canvas.addEventListener('pointerup', (e) => {
        if (!session)
            return;
        if (session.moving && e.button === 0) {
            session.moving = null;
            return;
        }
        session.push([Event.button, e.button, 0, ...screenPoint(e)]);
    });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    // Smooth wheels and touchpads send parts of a notch; they add up to whole deltas.
    let wheelLeft = 0;
    canvas.addEventListener('wheel', (e) => {
        e.preventDefault();
        if (!session)
            return;
        const perPixel = WHEEL_DELTA / 100, perLine = WHEEL_DELTA / 3;
        wheelLeft -= e.deltaY * (e.deltaMode === 0 ? perPixel : e.deltaMode === 1 ? perLine : WHEEL_DELTA);
        const delta = Math.trunc(wheelLeft);
        wheelLeft -= delta;
        if (delta)
            session.push([Event.wheel, ...screenPoint(e), delta]);
    }, { passive: false });

    // A press on the desktop around the screen takes the focus from Prismrow.
    document.addEventListener('pointerdown', (e) => {
        if (e.target === document.body || e.target === document.documentElement)
            typing.blur();
    });

    // ---- Keys and typed text, through the field that keeps the focus.

    typing.addEventListener('keydown', (e) => {
        if (!session)
            return;
        const vk = virtualKey(e);
        // AltGr types characters (on some systems as Ctrl and Alt held together).
        const shortcut = (e.ctrlKey || e.altKey) && !e.getModifierState('AltGraph');
        const clipboardKey = (e.ctrlKey && !e.altKey && /^[cxv]$/i.test(e.key)) ||
            (e.code === 'Insert' && (e.shiftKey || e.ctrlKey));
        // Keys that type go on to the field, whose input event brings their text (a dead
        // key or an input method's composing key as well); the clipboard's keys go on to
        // the browser, whose copy and paste events follow.
        const types = e.key.length === 1 || e.key === 'Dead' || e.key === 'Process' || e.isComposing;
        if (!clipboardKey && (shortcut || !types))
            e.preventDefault();
        if (!vk)
            return;
        const key = [Event.key, vk, 1, e.repeat ? 1 : 0];
        if (clipboardKey && (e.key.toLowerCase() === 'v' || e.shiftKey)) {
            // The key reaches the program once the browser has said what it pastes.
            session.heldPaste = key;
            setTimeout(() => releasePaste(session), 100);
            return;
        }
        session.push(key);
    });
    typing.addEventListener('keyup', (e) => {
        const vk = session && virtualKey(e);
        if (!vk)
            return;
        e.preventDefault();
        releasePaste(session);
        session.push([Event.key, vk, 0, 0]);
    });
    function releasePaste(s) {
        if (s && s.heldPaste) {
            const key = s.heldPaste;
            s.heldPaste = null;
            s.push(key);
        }
    }
    function typeText(text) {
        for (const ch of text) {
            const code = ch.codePointAt(0);
            if (code >= 0x20 && code !== 0x7f)
                session.push([Event.char, code]);
        }
    }
    // What a composition (a dead key and its letter, an input method) makes comes once, as
    // it ends; every other insertion as it comes.
    typing.addEventListener('input', (e) => {
        if (session && e.inputType === 'insertText' && e.data)
            typeText(e.data);
        if (!e.isComposing)
            typing.value = '';
    });
    typing.addEventListener('compositionend', (e) => {
        if (session && e.data)
            typeText(e.data);
        typing.value = '';
    });
    typing.addEventListener('paste', (e) => {
        e.preventDefault();
        if (!session)
            return;
        session.clip = e.clipboardData.getData('text/plain');
        releasePaste(session);
    });
    for (const kind of ['copy', 'cut'])
        typing.addEventListener(kind, (e) => {
            e.preventDefault();
            if (session)
                e.clipboardData.setData('text/plain', session.clip);
        });
    typing.addEventListener('focus', () => session && session.push([Event.desktop, Desktop.focusGained]));
    typing.addEventListener('blur', () => session && session.push([Event.desktop, Desktop.focusLost]));

    // ---- Starting, and starting again; a script from the page's address (?script=, its
    // lines as the script language has them) or from a file the person gives the page.

    let lastSession = null;

    function start(script) {
        endedBox.style.display = 'none';
        if (session)
            clearTimeout(session.timer);
        const run = (session = lastSession = new Session(script));
        Object.assign(state, { runs: state.runs + 1, firstFrame: null, frames: 0, running: true,
            status: null, errors: [], files: [] });
        typing.focus({ preventScroll: true });
        createPrismrow({
            desktop: run,
            arguments: script ? ['--script', script.name] : [],
            print: (line) => console.log(line),
            printErr: (line) => {
                run.errors.push(line);
                console.warn(line);
            },
            preRun: [(module) => {
                run.module = module;
                module.FS.mkdir('/page');
                module.FS.chdir('/page');
                if (script)
                    module.FS.writeFile(script.name, script.text);
            }],
        }).catch((error) => {
            state.running = false;
            notice('Prismrow could not start: ' + error);
        });
    }
    state.file = (name) => (lastSession ? lastSession.file(name) : null);
    document.getElementById('again').addEventListener('click', () => start(null));

    // A script's bytes go to the program as they are, so that it finds what is wrong with
    // them (malformed UTF-8 too) as the desktop's does.
    function startFromFile(file) {
        if (file)
            file.arrayBuffer().then((bytes) => start({ name: file.name, text: new Uint8Array(bytes) }));
    }
    // ?script= in the page's address, its %XX escapes as bytes, + as a space.
    function addressScript() {
        const match = /[?&]script=([^&#]*)/.exec(location.search);
        if (!match)
            return null;
        const bytes = [];
        const text = match[1];
        for (let i = 0; i < text.length; ++i) {
            if (text[i] === '%' && /^[0-9a-f]{2}$/i.test(text.substr(i + 1, 2))) {
                bytes.push(parseInt(text.substr(i + 1, 2), 16));
                i += 2;
            } else if (text[i] === '+') {
                bytes.push(0x20);
            } else {
                bytes.push(...new TextEncoder().encode(text[i]));
            }
        }
        return { name: 'address', text: new Uint8Array(bytes) };
    }
    const chooser = document.getElementById('script-file');
    document.getElementById('run-script').addEventListener('click', () => chooser.click());
    chooser.addEventListener('change', () => startFromFile(chooser.files[0]));
    document.addEventListener('dragover', (e) => e.preventDefault());
    document.addEventListener('drop', (e) => {
        e.preventDefault();
        startFromFile(e.dataTransfer.files[0]);
    });

    if (typeof WebAssembly !== 'object') {
        notice('This browser cannot run WebAssembly, which Prismrow needs.');
        return;
    }
    // A function returning a 128-bit vector: valid where WebAssembly has SIMD.
    const simd = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0,
        10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]);
    if (!WebAssembly.validate(simd)) {
        notice("This browser's WebAssembly has no SIMD, which Prismrow needs (browsers have it since 2021).");
        return;
    }
    const program = document.createElement('script');
    program.src = 'prismrow.js';
    program.onload = () => start(addressScript());
    program.onerror = () => notice('The page could not load prismrow.js.');
    document.body.appendChild(program);
})();
