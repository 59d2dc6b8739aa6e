/*
 * Asks the C++ ABI's demangler for a readable name and falls back to the raw one when that fails;
 * the demangler's buffer is released with free.
 */
#include "engine/util/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string TypeName(const char* mangledName) {
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangledName);
}

std::string TypeName(const std::type_info& type) { return TypeName(type.name()); }

}  // namespace Engine
