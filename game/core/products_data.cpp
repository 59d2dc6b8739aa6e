/*
 * Turns catalogue JSON into product lists, stopping at the first fault with an AssetLoadError.
 * FromJson parses the text, then ReadProducts walks each list and hands its entries to a reader
 * that first rejects unknown members and then reads the known ones. A Place travels along with the
 * source name and the path so far, so whichever helper fails can name the exact member.
 */
#include "game/core/products_data.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/util/json_reader.h"
#include "game/core/asset_file.h"
#include "game/core/asset_load_error.h"

namespace Tolvane::Core {
namespace {

using Core::AssetLoadError;
using nlohmann::json;

// Where a member sits, for messages: "Skins[2].Price".
struct Place {
  // A view, not a copy: the source name must outlive each Place made from it.
  std::string_view source;
  std::string path;

  // Always throws, so callers go on to use the checked value without an else.
  [[noreturn]] void Fail(const std::string& message) const {
    throw AssetLoadError(std::string(source) + ": member '" + path + "': " + message);
  }
  // At the root the path is empty and the name stands alone ("Skins"); below it a dot joins the
  // two, so "Skins[2]" and "Price" give "Skins[2].Price".
  Place Member(std::string_view name) const {
    const std::string printable = Engine::PrintableMemberName(name);
    return {source, path.empty() ? printable : path + "." + printable};
  }
};

// The reference points into `object`, so it holds only while the parsed document lives.
const json& Require(const json& object, std::string_view name, const Place& place) {
  const auto found = object.find(name);
  if (found == object.end()) place.Member(name).Fail("missing");
  return *found;
}

void RejectUnknown(const json& object, std::initializer_list<std::string_view> known, const Place& place) {
  for (const auto& [name, value] : object.items()) {
    if (std::find(known.begin(), known.end(), name) == known.end()) place.Member(name).Fail("unknown member");
  }
}

int ReadPrice(const json& object, const Place& itemPlace) {
  const Place place = itemPlace.Member("Price");
  const std::optional<std::int32_t> price = Engine::AsInt32(Require(object, "Price", itemPlace));
  // Require has thrown by now if Price is absent, so this lookup on a const object finds its
  // member.
  if (!price) place.Fail("expected a 32-bit integer, found " + Engine::DescribeJson(object["Price"]));
  // Zero passes, so an entry may be free.
  if (*price < 0) place.Fail(std::to_string(*price) + " is below 0");
  return *price;
}

Engine::Sprite ReadSprite(const json& object, std::string_view name, const Place& itemPlace) {
  const json& value = Require(object, name, itemPlace);
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
    itemPlace.Member(name).Fail("expected a sprite name, found " + Engine::DescribeJson(value));
  }
  return Engine::Sprite{value.get<std::string>()};
}

template <class Type>
Type ReadType(const json& object, std::string_view name, const Place& itemPlace) {
  const json& value = Require(object, name, itemPlace);
  // This starting value is returned only after TryParse has succeeded, since Fail throws.
  Type type{};
  if (!value.is_string() || !TryParse(value.get_ref<const std::string&>(), type)) {
    itemPlace.Member(name).Fail(Engine::DescribeJson(value) + " is no known type");
  }
  return type;
}

const json& ReadList(const json& asset, std::string_view name, const Place& root) {
  const json& list = Require(asset, name, root);
  if (!list.is_array()) root.Member(name).Fail("expected an array, found " + Engine::DescribeJson(list));
  return list;
}

template <class Product, class Read>
std::vector<Product> ReadProducts(const json& asset, std::string_view name, std::string_view source,
                                  Read read) {
  std::vector<Product> products;
  const json& list = ReadList(asset, name, {source, ""});
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Place place{source, std::string(name) + "[" + std::to_string(i) + "]"};
    if (!list[i].is_object()) place.Fail("expected an object, found " + Engine::DescribeJson(list[i]));
    Product product = read(list[i], place);
    // Compared with the entries already accepted, so the later of two equal types is the one
    // reported: with Minion at 0 and 2, the message names "Skins[2]".
    const bool repeated = std::any_of(products.begin(), products.end(),
                                      [&](const Product& other) { return other.Type == product.Type; });
    if (repeated) place.Fail(std::string(ToString(product.Type)) + " is listed twice");
    products.push_back(std::move(product));
  }
  return products;
}

}  // namespace

ProductsData ProductsData::FromJson(std::string_view text, std::string_view sourceName) {
  const json asset = ParseAssetObject(text, sourceName);
  for (const auto& [name, value] : asset.items()) {
    if (name != "Skins" && name != "GrowItems") {
      throw AssetLoadError(std::string(sourceName) + ": unknown member '" +
                           Engine::PrintableMemberName(name) + "'");
    }
  }
  ProductsData data;
  data.Skins =
      ReadProducts<SkinProductData>(asset, "Skins", sourceName, [](const json& item, const Place& place) {
        RejectUnknown(item, {"SkinType", "Icon", "TransparentIcon", "Price"}, place);
        // Braced initialisers are evaluated left to right, so with several bad members the first
        // in this order is the one reported.
        return SkinProductData{ReadType<SkinType>(item, "SkinType", place), ReadSprite(item, "Icon", place),
                               ReadSprite(item, "TransparentIcon", place), ReadPrice(item, place)};
      });
  // The loot box draws its skins from this list: an empty one would be blamed on loot.json.
  if (data.Skins.empty()) Place{sourceName, "Skins"}.Fail("is empty: the shop sells at least one skin");
  // GrowItems must be present but, unlike Skins, may be empty.
  data.GrowItems = ReadProducts<GrowItemProductData>(
      asset, "GrowItems", sourceName, [](const json& item, const Place& place) {
        RejectUnknown(item, {"ItemType", "EnabledIcon", "DisabledIcon", "Price"}, place);
        return GrowItemProductData{ReadType<GrowItemType>(item, "ItemType", place),
                                   ReadSprite(item, "EnabledIcon", place),
                                   ReadSprite(item, "DisabledIcon", place), ReadPrice(item, place)};
      });
  return data;
}

ProductsData ProductsData::LoadFromFile(const std::filesystem::path& path) {
  // The temporary string made from the path lives until FromJson returns, which covers each Place
  // that views it.
  return FromJson(ReadAssetFile(path), path.generic_string());
}

// Returns a copy. In a catalogue from FromJson the first match is also the sole one, as repeats
// are refused there.
std::optional<SkinProductData> ProductsData::FindSkin(SkinType type) const {
  for (const SkinProductData& skin : Skins) {
    if (skin.Type == type) return skin;
  }
  return std::nullopt;
}

}  // namespace Tolvane::Core
