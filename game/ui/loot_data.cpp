/*
 * Turns a loot box's JSON text into a LootData, or throws at the first fault found. FromJson
 * parses the text, refuses member names it does not know, then reads the money list and after it
 * the skins. LoadFromFile adds only the reading of the file and uses its path as the source name
 * in errors.
 */
#include "game/ui/loot_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/util/json_reader.h"
#include "game/core/asset_file.h"
#include "game/core/asset_load_error.h"

namespace Tolvane::UI {
namespace {

using nlohmann::json;

// Being noreturn, it lets callers use the checked value straight after the check. A message reads
// like: loot.json: member 'MoneyRewards[1]': -5 is below 0.
[[noreturn]] void FailMember(std::string_view source, const std::string& member, const std::string& message) {
  throw Core::AssetLoadError(std::string(source) + ": member '" + member + "': " + message);
}

// The result refers into asset, so asset must outlive it.
const json& ReadArray(const json& asset, const char* name, std::string_view source) {
  const auto found = asset.find(name);
  if (found == asset.end()) FailMember(source, name, "missing");
  if (!found->is_array())
    FailMember(source, name, "expected an array, found " + Engine::DescribeJson(*found));
  return *found;
}

std::string Element(const char* name, std::size_t index) {
  return std::string(name) + "[" + std::to_string(index) + "]";
}

std::vector<int> ReadMoneyRewards(const json& asset, std::string_view source) {
  const json& list = ReadArray(asset, "MoneyRewards", source);
  // A slot must always have something to pay.
  if (list.empty()) FailMember(source, "MoneyRewards", "is empty; a loot box needs at least one amount");
  std::vector<int> rewards;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::optional<std::int32_t> amount = Engine::AsInt32(list[i]);
    if (!amount) {
      FailMember(source, Element("MoneyRewards", i),
                 "expected a 32-bit integer, found " + Engine::DescribeJson(list[i]));
    }
    // Zero is allowed: such a slot opens and pays nothing.
    if (*amount < 0) FailMember(source, Element("MoneyRewards", i), std::to_string(*amount) + " is below 0");
    rewards.push_back(*amount);
  }
  return rewards;
}

// Unlike the money list, this one may be empty; LootBoxScreen then has no skin to draw and its
// slots pay money.
std::vector<Core::SkinProductData> ReadSkins(const json& asset, std::string_view source,
                                             const Core::ProductsData& products) {
  const json& list = ReadArray(asset, "SkinsVariants", source);
  std::vector<Core::SkinProductData> skins;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Core::SkinType type{};
    // The string check must come first: get_ref on another JSON type throws the library's own
    // exception, which would not name the member.
    if (!list[i].is_string() || !TryParse(list[i].get_ref<const std::string&>(), type)) {
      FailMember(source, Element("SkinsVariants", i), Engine::DescribeJson(list[i]) + " is no known skin");
    }
    const auto product = products.FindSkin(type);
    if (!product)
      FailMember(source, Element("SkinsVariants", i),
                 std::string(ToString(type)) + " is not sold in the shop");
    // Compares with the entries accepted so far, so the later of two equal ones is reported. A
    // repeat would also give that skin two chances in LootBoxScreen's draw.
    const bool repeated =
        std::any_of(skins.begin(), skins.end(), [&](const auto& skin) { return skin.Type == type; });
    if (repeated)
      FailMember(source, Element("SkinsVariants", i), std::string(ToString(type)) + " is listed twice");
    skins.push_back(*product);
  }
  return skins;
}

}  // namespace

LootData LootData::FromJson(std::string_view text, std::string_view sourceName,
                            const Core::ProductsData& products) {
  const json asset = Core::ParseAssetObject(text, sourceName);
  // Checked before the lists are read, so a misspelt name is reported as unknown and not as a
  // missing member.
  for (const auto& [name, value] : asset.items()) {
    if (name != "MoneyRewards" && name != "SkinsVariants") {
      throw Core::AssetLoadError(std::string(sourceName) + ": unknown member '" +
                                 Engine::PrintableMemberName(name) + "'");
    }
  }
  // Braced initialisers run left to right, so a fault in the money list is reported before one in
  // the skins.
  return {ReadMoneyRewards(asset, sourceName), ReadSkins(asset, sourceName, products)};
}

LootData LootData::LoadFromFile(const std::filesystem::path& path, const Core::ProductsData& products) {
  return FromJson(Core::ReadAssetFile(path), path.generic_string(), products);
}

}  // namespace Tolvane::UI
