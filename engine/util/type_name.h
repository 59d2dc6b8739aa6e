#pragma once
// Readable C++ type names for error messages ("Tolvane::Level", not "N7Tolvane5LevelE").
#include <string>
#include <typeinfo>

namespace Engine {

std::string TypeName(const std::type_info& type);
std::string TypeName(const char* mangledName);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace Engine
