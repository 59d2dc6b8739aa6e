#pragma once
// The save record: everything the player keeps between runs, as the one JSON text stored under
// the repository's preference key. Members appear in the text in the order declared here, and
// enumeration values are held by member name, never by number.
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/result.h"

namespace Tolvane::Core {

struct GameSaveData {
  int Money = 0;
  int Level = 0;
  int Keys = 0;
  std::string Username;
  bool SettingsSound = false;
  bool SettingsVibration = false;
  int FreeSkinProgress = 0;
  std::string GrowItemSkinType;
  std::string UnitSkinType;
  std::vector<std::string> SkinsOwned;
  std::vector<std::string> GrowItemsOwned;

  bool operator==(const GameSaveData&) const = default;
};

// Compact JSON text (no spaces, no line breaks) in member order. Strings get the usual JSON
// escapes; bytes that are not valid UTF-8 become U+FFFD, so no name can break the record.
std::string ToJson(const GameSaveData& record);

// Reads a stored text into `record`. Members the text lacks keep the values `record` holds;
// members it has but this record does not know are passed over without being built. A text that
// is not valid JSON, is nested too deep or is not an object is refused whole: a failure saying
// why, and `record` is left as it was. Never throws.
//
// Without `problems`, a member of the wrong type or an integer outside 32 bits refuses the text
// whole too. With it, the record is read member by member: a whole number written as a float
// (12.0) or as a string of digits ("1500") is read as that number, an integer beyond 32 bits
// saturates, strings that are not names are dropped from the owned lists, and a member that still
// cannot be read keeps the value `record` holds; each such member gets a line in `problems`.
Engine::Status ReadGameSaveData(std::string_view text, GameSaveData& record,
                                std::vector<std::string>* problems = nullptr) noexcept;

}  // namespace Tolvane::Core
