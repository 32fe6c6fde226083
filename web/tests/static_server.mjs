// A static file server on 127.0.0.1 for the browser tests: serves one folder, on a port the
// system picks, until closed. Only GET and HEAD of files inside that folder are answered. Where
// the folder holds a file's .br or .gz copy and the request accepts that encoding, the copy is
// sent, as a host that serves precompressed files does.
import { createReadStream } from "node:fs";
import { stat } from "node:fs/promises";
import { createServer } from "node:http";
import path from "node:path";

// The browser compiles WebAssembly as it streams only when it is served as application/wasm.
const content_types = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ttf": "font/ttf",
};

// Resolves a request path to a file inside the folder, or null when it would leave the folder.
export function file_for(folder, request_path) {
  let decoded;
  try {
    decoded = decodeURIComponent(request_path.split("?")[0]);
  } catch {
    return null;
  }
  const relative = decoded.endsWith("/") ? `${decoded}index.html` : decoded;
  const file = path.resolve(folder, `.${path.posix.normalize(relative)}`);
  return file === folder || file.startsWith(folder + path.sep) ? file : null;
}

// The copy of `file` to send for a request's Accept-Encoding header, brotli before gzip: the suffix
// of an existing copy and its encoding, or null for the file itself.
export function encoding_for(accepted, has_copy) {
  const names = new Set(String(accepted ?? "").split(",")
    .map((part) => part.split(";"))
    .filter(([, quality]) => !/^\s*q\s*=\s*0(\.0*)?\s*$/.test(quality ?? ""))
    .map(([name]) => name.trim().toLowerCase()));
  for (const [name, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
    if (names.has(name) && has_copy(suffix)) {
      return { name, suffix };
    }
  }
  return null;
}

// Starts serving the folder; resolves to { url, close() } once the server listens.
export async function serve(folder) {
  const root = path.resolve(folder);
  const server = createServer(async (request, response) => {
    const readable = request.method === "GET" || request.method === "HEAD";
    const file = readable ? file_for(root, request.url) : null;
    const info = file && (await stat(file).catch(() => null));
    if (!info?.isFile()) {
      response.writeHead(file ? 404 : 400).end();
      return;
    }
    const copies = new Map();
    for (const suffix of [".br", ".gz"]) {
      const copy = await stat(file + suffix).catch(() => null);
      if (copy?.isFile()) {
        copies.set(suffix, copy);
      }
    }
    const encoding = encoding_for(request.headers["accept-encoding"], (suffix) => copies.has(suffix));
    const headers = {
      "Content-Type": content_types[path.extname(file)] ?? "application/octet-stream",
      "Content-Length": encoding ? copies.get(encoding.suffix).size : info.size,
      "Cache-Control": "no-store",
    };
    if (copies.size > 0) {
      headers.Vary = "Accept-Encoding";
    }
    if (encoding) {
      headers["Content-Encoding"] = encoding.name;
    }
    response.writeHead(200, headers);
    if (request.method === "HEAD") {
      response.end();
    } else {
      createReadStream(encoding ? file + encoding.suffix : file).pipe(response);
    }
  });
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
