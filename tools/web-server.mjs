// A static file server for the built pages, on 127.0.0.1 only. Run as a program it serves a
// folder and prints its URL and those of the pages named (`node tools/web-server.mjs FOLDER
// [PORT [PAGE...]]`, port 8080 unless given); the browser tests import startServer. It answers
// GET and HEAD only (405 otherwise), serves only the kinds of file a page loads (everything else
// is 404, as the build's other files are), and only files whose real path, links resolved, lies
// inside the folder. `/` is an index of the pages. The kit installs it as
// share/malorix/web/serve.mjs.
import {createServer} from 'node:http';
import {readFile, readdir, realpath, stat} from 'node:fs/promises';
import {extname, join, relative, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.css': 'text/css; charset=utf-8',
};

// Folders of the build that hold no pages; the index does not look into them.
const skipped = new Set(['CMakeFiles', 'node_modules']);
const indexDepth = 4;

// A name as a terminal may print it: control characters and the bidirectional controls as \xNN
// of their UTF-8 bytes, like the kit's programs print names.
export function escaped(text) {
  return text.replace(/[\x00-\x1f\x7f-\x9f\\\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/gu, (c) =>
    [...Buffer.from(c)].map((b) => '\\x' + b.toString(16).toUpperCase().padStart(2, '0')).join(''));
}

function html(text) {
  return text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

// The pages under folder that would be served, as paths relative to root, a few levels deep.
async function findPages(root, folder = root, depth = 0) {
  const pages = [];
  for (const entry of await readdir(folder, {withFileTypes: true}).catch(() => [])) {
    const path = join(folder, entry.name);
    if (entry.isDirectory() && depth < indexDepth && !skipped.has(entry.name) &&
        !entry.name.startsWith('.'))
      pages.push(...await findPages(root, path, depth + 1));
    else if (extname(entry.name) === '.html' && await servedFile(root, relative(root, path)))
      pages.push(relative(root, path).split(sep).join('/'));
  }
  return pages.sort();
}

async function indexPage(root, pages) {
  const list = pages.length > 0 ? pages : await findPages(root);
  const items = list.map((page) => `<li><a href="${html(encodeURI(page))}">${html(page)}</a></li>`);
  return '<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>Pages</title></head>' +
      `<body><h1>Pages</h1><ul>\n${items.join('\n')}\n</ul></body></html>\n`;
}

// The real path of the file for the request's path, or null when none may be served.
async function servedFile(root, path) {
  if (path.includes('\0')) return null;
  try {
    let file = await realpath(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) return null;
    if ((await stat(file)).isDirectory()) {
      file = await realpath(join(file, 'index.html'));
      if (!file.startsWith(root + sep)) return null;
    }
    return types[extname(file)] && (await stat(file)).isFile() ? file : null;
  } catch {
    return null;
  }
}

// A file's version as its size and modification time.
async function fileTag(file) {
  const {size, mtimeMs} = await stat(file);
  return `"${size.toString(16)}-${Math.round(mtimeMs * 1000).toString(16)}"`;
}

export async function startServer(folder, port = 0, pages = []) {
  const root = await realpath(resolve(folder));
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, {Allow: 'GET, HEAD'}).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = await servedFile(root, path);
    let body, tag;
    try {
      body = file ? await readFile(file) : path === '/' ? await indexPage(root, pages) : null;
      tag = file && await fileTag(file);
    } catch {
      body = null;
    }
    if (body === null) {
      response.writeHead(404).end();
      return;
    }
    // Asked again each time (a new build is seen at once), but a file the browser still has
    // is not sent again: its compiled script and module stay in the browser's cache.
    const headers = {'Cache-Control': 'no-cache', ...(tag && {ETag: tag})};
    if (tag && request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': file ? types[extname(file)] : types['.html'],
      ...headers,
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () =>
      done({url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close()}));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder = '.', port = '8080', ...pages] = process.argv.slice(2);
  const {url} = await startServer(folder, Number(port), pages);
  console.log(`Serving ${escaped(resolve(folder))} at ${url} (Ctrl+C ends)`);
  for (const page of pages) console.log(`  ${url}${escaped(page)}`);
}
