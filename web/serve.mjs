// A static file server for the page, on localhost only.
//
//   node serve.mjs [--port N] [--quiet] FOLDER
//
// Port 0 (the default 8015 aside) picks a free port; the first line printed
// is the page's address.  Used by `make web-serve` and by the browser tests.
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.txt': 'text/plain; charset=utf-8', '.map': 'application/json',
};

export function serve(folder, port = 0, log = () => {}) {
  const root = resolve(folder);
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    let file = normalize(join(root, path));
    if (!file.startsWith(root)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const size = statSync(file).size;
      res.writeHead(200, {
        'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
        'Content-Length': size, 'Cache-Control': 'no-cache',
      });
      createReadStream(file).pipe(res);
      log(`200 ${path}`);
    } catch {
      res.writeHead(404).end();
      log(`404 ${path}`);
    }
  });
  return new Promise((done) => {
    server.listen(port, '127.0.0.1', () => done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  let port = 8015, quiet = false, folder = null;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port') port = Number(args[++i]);
    else if (args[i] === '--quiet') quiet = true;
    else folder = args[i];
  }
  if (!folder) {
    console.error('usage: node serve.mjs [--port N] [--quiet] FOLDER');
    process.exit(2);
  }
  const { url } = await serve(folder, port, quiet ? () => {} : (line) => console.log(line));
  console.log(url);
}
