#pragma once
// String values by key that survive between runs of the program.
#include <optional>
#include <string>

namespace Engine {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  // The stored value, or `fallback` when the key is absent.
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  // Replaces the value; durable stores write it through before returning.
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
};

}  // namespace Engine
