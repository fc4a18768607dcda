// A small static file server for the web site: the right types for .wasm and the manifest, no
// caching by the browser beyond a revalidation (the service worker keeps the offline copy), and
// nothing outside the served folder. Used by scripts/web, the browser tests and the figures.
//   node scripts/serve.mjs [--host 127.0.0.1] [--port 8080] FOLDER
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.ico': 'image/x-icon',
};

// Serves `root` on host:port (port 0: a free one). Resolves with { server, url, close() }.
export async function serveFolder(root, { host = '127.0.0.1', port = 0, log = () => {} } = {}) {
  const base = path.resolve(root);
  const server = http.createServer(async (req, res) => {
    const reply = (code, message) => {
      res.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end(`${message}\n`);
      log(`${code} ${req.method} ${req.url}`);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return reply(405, 'only GET and HEAD');
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      return reply(400, 'bad address');
    }
    let file = path.join(base, name);
    if (file !== base && !file.startsWith(base + path.sep)) return reply(403, 'outside the site');
    try {
      let info = await stat(file);
      if (info.isDirectory()) {
        file = path.join(file, 'index.html');
        info = await stat(file);
      }
      // Nanosecond times: a build rewrites files within one second, and sw.js keeps its size.
      const { mtimeNs } = await stat(file, { bigint: true });
      const tag = `"${info.size.toString(36)}-${mtimeNs.toString(36)}"`;
      const headers = { 'Cache-Control': 'no-cache', ETag: tag };
      if (req.headers['if-none-match'] === tag) {
        res.writeHead(304, headers);
        log(`304 ${req.method} ${req.url}`);
        return res.end();
      }
      res.writeHead(200, {
        ...headers,
        'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
        'Content-Length': info.size,
      });
      if (req.method === 'HEAD') return res.end();
      createReadStream(file).pipe(res);
      log(`200 ${req.method} ${req.url}`);
    } catch {
      reply(404, 'not found');
    }
  });
  // Closing must not wait for a browser's idle keep-alive connections.
  const sockets = new Set();
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  const address = server.address();
  const close = () => new Promise((resolve) => {
    server.close(resolve);
    for (const socket of sockets) socket.destroy();
  });
  return { server, url: `http://${host.includes(':') ? `[${host}]` : host}:${address.port}/`, close };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const options = { host: '127.0.0.1', port: 8080 };
  let root = null;
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--host' || args[i] === '--port') {
      if (i + 1 >= args.length) {
        console.error(`serve: ${args[i]} needs a value`);
        process.exit(2);
      }
      options[args[i].slice(2)] = args[++i];
    } else if (!root) {
      root = args[i];
    } else {
      console.error(`serve: unexpected argument ${args[i]}`);
      process.exit(2);
    }
  }
  const port = Number(options.port);
  if (!root || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node scripts/serve.mjs [--host ADDRESS] [--port N] FOLDER');
    process.exit(2);
  }
  try {
    if (!(await stat(root)).isDirectory()) throw new Error('not a folder');
  } catch {
    console.error(`serve: ${root}: no such folder (build it with cmake --preset web && cmake --build --preset web)`);
    process.exit(2);
  }
  try {
    const { url } = await serveFolder(root, { host: options.host, port, log: (line) => console.log(line) });
    console.log(`serving ${root} at ${url} (Ctrl-C stops)`);
  } catch (error) {
    console.error(`serve: cannot listen on ${options.host}:${port}: ${error.message}`);
    process.exit(1);
  }
}
