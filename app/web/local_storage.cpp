#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

#include "app/web/byte_storage.h"

namespace {

// The bodies are JavaScript, which the C++ formatter would mangle.
// clang-format off

// A UTF-8 copy of the value on the C heap, or null; the caller frees it.
EM_JS(char*, tolvane_storage_read, (const char* name), {
  try {
    const value = window.localStorage.getItem(UTF8ToString(name));
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const copy = _malloc(size);
    stringToUTF8(value, copy, size);
    return copy;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, tolvane_storage_write, (const char* name, const char* bytes), {
  try {
    window.localStorage.setItem(UTF8ToString(name), UTF8ToString(bytes));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, tolvane_storage_remove, (const char* name), {
  try {
    window.localStorage.removeItem(UTF8ToString(name));
  } catch (e) {
  }
});
// clang-format on

}  // namespace

namespace Tolvane::App::Web {

std::optional<std::string> LocalStorage::Read(const std::string& name) const {
  const std::unique_ptr<char, void (*)(void*)> value(tolvane_storage_read(name.c_str()), std::free);
  if (!value) return std::nullopt;
  return std::string(value.get());
}

bool LocalStorage::Write(const std::string& name, const std::string& bytes) {
  return tolvane_storage_write(name.c_str(), bytes.c_str()) != 0;
}

void LocalStorage::Remove(const std::string& name) { tolvane_storage_remove(name.c_str()); }

}  // namespace Tolvane::App::Web
