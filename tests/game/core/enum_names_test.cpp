// The enumerations are stored and looked up by member name and compared by value, so both are
// part of the save format and of content files.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "game/core/barricade_type.h"
#include "game/core/grow_item_type.h"
#include "game/core/skin_type.h"
#include "game/core/unit_color.h"

namespace Tolvane::Core {
namespace {

using namespace std::string_view_literals;

// Checks each pair in both directions. The list must be complete and numbered from 0 without gaps,
// because its size is taken as the first value without a name: six skins make that value 6.
template <class Enum>
void ExpectNames(const std::vector<std::pair<int, std::string_view>>& expected) {
  for (const auto& [number, name] : expected) {
    const auto value = static_cast<Enum>(number);
    EXPECT_EQ(ToString(value), name) << number;
    Enum parsed{};
    // Stops here on failure, since `parsed` would hold no meaningful result to compare.
    ASSERT_TRUE(TryParse(name, parsed)) << name;
    EXPECT_EQ(static_cast<int>(parsed), number) << name;
  }
  // One past the end and a negative value have no name.
  EXPECT_EQ(ToString(static_cast<Enum>(static_cast<int>(expected.size()))), "");
  EXPECT_EQ(ToString(static_cast<Enum>(-1)), "");
}

template <class Enum>
void ExpectRejected(std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) {
    // Starts from 1 and not 0, so a failed parse that reset its output to zero would be noticed.
    auto value = static_cast<Enum>(1);
    EXPECT_FALSE(TryParse(name, value)) << name;
    EXPECT_EQ(static_cast<int>(value), 1) << "a failed parse must leave the value alone: " << name;
  }
}

TEST(EnumNames, ValuesAndNamesAsStored) {
  ExpectNames<SkinType>(
      {{0, "Normal"}, {1, "Minion"}, {2, "Lego"}, {3, "Monkey"}, {4, "Halk"}, {5, "Gachy"}});
  ExpectNames<GrowItemType>(
      {{0, "ChikensLeg"}, {1, "Pill"}, {2, "Pig"}, {3, "Beer"}, {4, "Donut"}, {5, "Pizza"}});
  ExpectNames<BarricadeType>({{0, "Bike"},
                              {1, "Wall"},
                              {2, "Mountain"},
                              {3, "Pool"},
                              {4, "Carrot"},
                              {5, "BrokenWall"},
                              {6, "Sizif"}});
  ExpectNames<UnitColor>({{0, "Red"}, {1, "Blue"}, {2, "Green"}, {3, "Purple"}, {4, "Common"}});
}

TEST(EnumNames, ParseIsExactAndCaseSensitive) {
  // Covers one letter too many, one too few, spaces at either end and a number in place of a name.
  // The sv suffix keeps the trailing null character in the length, 7 instead of 6; without it the
  // text would be plain "Normal" and would parse.
  ExpectRejected<SkinType>({"", "normal", "NORMAL", " Normal", "Normal ", "Halkk", "Hal", "0", "Normal\0"sv});
  // The usual spelling is rejected because the stored name is "ChikensLeg".
  ExpectRejected<GrowItemType>({"ChickensLeg", "chikensleg", "Chikens"});
  ExpectRejected<BarricadeType>({"Brokenwall", "Sisyphus", "wall"});
  ExpectRejected<UnitColor>({"red", "Yellow"});
}

}  // namespace
}  // namespace Tolvane::Core
