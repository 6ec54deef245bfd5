// Serves a folder on localhost, as scripts/web serve and the browser tests do: the
// files as they are, with the types a browser needs (WebAssembly's above all).
//
//   node scripts/serve.mjs FOLDER [PORT]      prints the address, serves until stopped
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.json': 'application/json',
    '.txt': 'text/plain; charset=utf-8',
};

// Starts serving `folder` on 127.0.0.1 (`port` 0 takes a free one); resolves to the server
// and the address of its index page.
export function serve(folder, port = 0) {
    const root = resolve(folder);
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
        if (file !== root && !file.startsWith(root + sep)) {
            response.writeHead(403).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, {
                'Content-Type': types[extname(file)] || 'application/octet-stream',
                'Cache-Control': 'no-cache',
            });
            response.end(body);
        } catch {
            response.writeHead(404, { 'Content-Type': 'text/plain' }).end('Not found\n');
        }
    });
    return new Promise((done, failed) => {
        server.once('error', failed);
        server.listen(port, '127.0.0.1', () =>
            done({ server, address: `http://127.0.0.1:${server.address().port}/` }));
    });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [folder, port] = process.argv.slice(2);
    if (!folder) {
        console.error('usage: node scripts/serve.mjs FOLDER [PORT]');
        process.exit(2);
    }
    serve(folder, Number(port || 8080)).then(
        ({ address }) => console.log(`Prismrow is served at ${address} (Ctrl+C stops it)`),
        (error) => {
            console.error(`scripts/serve.mjs: cannot serve on port ${port || 8080}: ${error.message}`);
            process.exit(1);
        });
}
