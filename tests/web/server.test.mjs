// The page server under hostile requests, on a folder like a build's: only GET and HEAD, only the
// kinds of file pages load, nothing outside the folder once links are resolved, an index at `/`,
// the answers to bad paths and oversized headers, and a file's revalidation. Run on the build
// machine with node --test.
import {strict as assert} from 'node:assert';
import {mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {escaped, startServer} from '../../tools/web-server.mjs';

let folder, server;
before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'page-server-'));
  mkdirSync(join(folder, 'app'));
  writeFileSync(join(folder, 'app/figuren.html'), '<p>page');
  writeFileSync(join(folder, 'app/figuren.wasm'), 'wasm');
  writeFileSync(join(folder, 'CMakeCache.txt'), 'the machine\'s paths');
  mkdirSync(join(folder, 'CMakeFiles'));
  writeFileSync(join(folder, 'CMakeFiles/hidden.html'), 'not a page');
  symlinkSync('/etc', join(folder, 'etclink'));
  symlinkSync('/etc/hostname', join(folder, 'outside.html'));
  symlinkSync('app/figuren.html', join(folder, 'inside.html'));
  server = await startServer(folder);
});
after(() => {
  server.close();
  rmSync(folder, {recursive: true});
});

// One request; the answer's status, headers and body.
function ask(method, path, headers = {}) {
  return new Promise((done, fail) => {
    const url = new URL(server.url);
    const asked = request({host: url.hostname, port: url.port, method, path, headers}, (answer) => {
      let body = '';
      answer.on('data', (chunk) => (body += chunk));
      answer.on('end', () => done({status: answer.statusCode, headers: answer.headers, body}));
    });
    asked.on('error', fail);
    asked.end();
  });
}

test('only GET and HEAD are answered', async () => {
  for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS', 'PATCH']) {
    const answer = await ask(method, '/app/figuren.html');
    assert.equal(answer.status, 405, method);
    assert.equal(answer.headers.allow, 'GET, HEAD');
    assert.equal(answer.body, '');
  }
  const head = await ask('HEAD', '/app/figuren.html');
  assert.equal(head.status, 200);
  assert.equal(head.body, '');
});

test('only the pages and what they load, inside the folder, are served', async () => {
  const cases = [
    ['/app/figuren.html', 200, '<p>page'],
    ['/app/figuren.wasm', 200, 'wasm'],
    ['/inside.html', 200, '<p>page'],
    ['/CMakeCache.txt', 404, ''],
    ['/etclink/passwd', 404, ''],
    ['/outside.html', 404, ''],
    ['/%2e%2e/%2e%2e/etc/passwd', 404, ''],
    ['/app/fig%00uren.html', 404, ''],
    ['/%E0%A4%A', 400, ''],
  ];
  for (const [path, status, body] of cases) {
    const answer = await ask('GET', path);
    assert.equal(answer.status, status, path);
    assert.equal(answer.body, body, path);
  }
  assert.equal((await ask('GET', '/app/figuren.wasm')).headers['content-type'], 'application/wasm');
  assert.equal((await ask('GET', '/', {'X-Big': 'x'.repeat(20000)})).status, 431);
});

test('the index at / links the pages, not the build\'s own files', async () => {
  const answer = await ask('GET', '/');
  assert.equal(answer.status, 200);
  assert.match(answer.body, /<a href="app\/figuren.html">/);
  assert.match(answer.body, /<a href="inside.html">/);
  assert.doesNotMatch(answer.body, /hidden|CMakeCache|outside/);
});

test('a file the browser still has is not sent again, a changed one is', async () => {
  const first = await ask('GET', '/app/figuren.wasm');
  assert.equal(first.headers['cache-control'], 'no-cache');
  const again = await ask('GET', '/app/figuren.wasm', {'If-None-Match': first.headers.etag});
  assert.deepEqual([again.status, again.body], [304, '']);
  writeFileSync(join(folder, 'app/figuren.wasm'), 'wasm, built again');
  const changed = await ask('GET', '/app/figuren.wasm', {'If-None-Match': first.headers.etag});
  assert.deepEqual([changed.status, changed.body], [200, 'wasm, built again']);
  assert.notEqual(changed.headers.etag, first.headers.etag);
  // The index has no version of its own: it is made anew for each request.
  assert.equal((await ask('GET', '/', {'If-None-Match': first.headers.etag})).status, 200);
});

test('names are printed escaped', () => {
  assert.equal(escaped('a\x1b]0;x\x07\u202eb\u00e4'), 'a\\x1B]0;x\\x07\\xE2\\x80\\xAEb\u00e4');
});
