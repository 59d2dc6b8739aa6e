#pragma once
// A preference store that lives in memory only: for tests and for runs that must not touch disk.
#include <map>

#include "engine/storage/preference_store.h"

namespace Engine {

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  std::string GetString(const std::string& key, const std::string& fallback = "") const override {
    const auto it = _values.find(key);
    return it == _values.end() ? fallback : it->second;
  }
  bool HasKey(const std::string& key) const override { return _values.contains(key); }
  void SetString(const std::string& key, const std::string& value) override { _values[key] = value; }
  void DeleteKey(const std::string& key) override { _values.erase(key); }

 private:
  std::map<std::string, std::string> _values;
};

}  // namespace Engine
