#pragma once
// A preference store in memory that keeps every text written, so a test can see each save.
#include <string>
#include <vector>

#include "engine/storage/memory_preference_store.h"
#include "game/core/game_data_repository.h"

namespace Tolvane::Testing {

class RecordingPreferenceStore final : public Engine::PreferenceStore {
 public:
  std::string GetString(const std::string& key, const std::string& fallback = "") const override {
    return _store.GetString(key, fallback);
  }
  bool HasKey(const std::string& key) const override { return _store.HasKey(key); }
  void SetString(const std::string& key, const std::string& value) override {
    if (key == Core::GameDataRepository::PP_SAVE_DATA_KEY) saves.push_back(value);
    _store.SetString(key, value);
  }
  void DeleteKey(const std::string& key) override { _store.DeleteKey(key); }

  // Every save record written, oldest first.
  std::vector<std::string> saves;

 private:
  Engine::MemoryPreferenceStore _store;
};

}  // namespace Tolvane::Testing
