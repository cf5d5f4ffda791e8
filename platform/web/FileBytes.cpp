// Files in a web page: a path names a file on the page's server, relative to the page's own
// address, fetched by a synchronous request (a program's picture files lie beside its page).
// Under Node, where the portable tests run, there is no page: the files are the machine's.
#include <emscripten.h>

#include "platform/FileBytes.h"

namespace {
// clang-format off
// The file's length, or -1 outside a page, -2 when the server could not be reached, or the
// negated HTTP status. The bytes wait in the page until JsTakeFile copies them.
EM_JS(int, JsFetchFile, (const char* path, int size), {
  if (typeof XMLHttpRequest === 'undefined' || typeof document === 'undefined') return -1;
  const name = new TextDecoder('windows-1252').decode(HEAPU8.subarray(path, path + size));
  const request = new XMLHttpRequest();
  try {
    request.open('GET', new URL(name, document.baseURI).href, false);
    // Bytes as they are: a synchronous request in a page cannot ask for an ArrayBuffer.
    request.overrideMimeType('text/plain; charset=x-user-defined');
    request.send();
  } catch (error) {
    return -2;
  }
  if (request.status !== 200 && request.status !== 0) return -request.status;
  const text = request.responseText;
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xFF;
  Module.fetchedFile = bytes;
  return bytes.length;
});
EM_JS(void, JsTakeFile, (std::uint8_t* target), {
  HEAPU8.set(Module.fetchedFile, target);
  Module.fetchedFile = null;
});
// clang-format on
}  // namespace

std::string ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  const int length = JsFetchFile(path.data(), static_cast<int>(path.size()));
  if (length == -1) return ReadDiskFileBytes(path, bytes);
  if (length == -2) return "the page's server could not be reached";
  if (length < 0) {
    return -length == 404 ? "the page's server has no such file (404)"
                          : "the page's server answered " + std::to_string(-length);
  }
  bytes.resize(static_cast<std::size_t>(length));
  JsTakeFile(bytes.data());
  return "";
}
