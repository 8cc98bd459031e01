// A static server for the built page, on 127.0.0.1 only: node web/serve.mjs DIR [PORT]. Files are sent
// gzipped when the browser takes it, as a real host would, so transfer sizes are what a phone pays.
import {createServer} from "node:http";
import {readFile, stat} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";
import {gzipSync} from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

export function startServer(dir, port = 0) {
  const root = resolve(dir);
  const gzipped = new Map();
  const server = createServer(async (request, response) => {
    try {
      const url = new URL(request.url, "http://127.0.0.1");
      let path = normalize(join(root, decodeURIComponent(url.pathname)));
      // Nothing outside the build folder is served, whatever the path says.
      if (path !== root && !path.startsWith(root + sep)) {
        response.writeHead(403).end();
        return;
      }
      if ((await stat(path)).isDirectory()) path = join(path, "index.html");
      let body = await readFile(path);
      const headers = {"Content-Type": types[extname(path)] || "application/octet-stream", "Cache-Control": "no-cache"};
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        const key = path + ":" + body.length;
        if (!gzipped.has(key)) gzipped.set(key, gzipSync(body, {level: 9}));
        body = gzipped.get(key);
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done, failed) => {
    server.once("error", failed);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir, port] = process.argv.slice(2);
  const server = await startServer(dir || ".", Number(port || 8080));
  console.log(`scripts/web: serving ${resolve(dir || ".")} at http://127.0.0.1:${server.address().port}/`);
}
