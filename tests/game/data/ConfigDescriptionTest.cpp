#include "game/data/ConfigData.hpp"
#include "tests/game/data/DescribedMembers.hpp"

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

namespace Tessivar::Configs {
namespace {

using Testing::DescribedField;
using Testing::DescribedFields;
using Testing::MemberAccess;

constexpr MemberAccess Pub = MemberAccess::Public;
constexpr MemberAccess Priv = MemberAccess::Private;

std::string Show(const std::vector<DescribedField>& fields) {
    std::string text;
    for (const auto& f : fields)
        text += f.name + (f.access == Pub ? " (public) " : " ") + f.type.name() + "; ";
    return text;
}

using Element = ConfigElements::Element;
using Receipt = ConfigElements::Receipt;
using Dungeon = ConfigDungeons::Dungeon;

struct ClassCase {
    const char* name;
    std::vector<DescribedField> described;
    std::vector<DescribedField> expected;
};

// Authored data and saved data are matched by these names, so a misspelling or a wrong type is a fault.
TEST(ConfigDescription, EveryClassDescribesItsFieldsInDeclaredOrderWithExactNamesAndTypes) {
    const std::vector<ClassCase> cases = {
        {"ConfigData",
         DescribedFields<ConfigData>(),
         {{"elements", typeid(ConfigElements), Priv},
          {"levels", typeid(ConfigLevels), Priv},
          {"accountLevels", typeid(ConfigAccountLevels), Priv},
          {"dungeons", typeid(ConfigDungeons), Priv},
          {"startedCoins", typeid(std::int32_t), Priv}}},
        {"ConfigElements",
         DescribedFields<ConfigElements>(),
         {{"elements", typeid(std::vector<Element>), Priv}}},
        {"ConfigElements::Element",
         DescribedFields<Element>(),
         {{"type", typeid(EElementType), Priv},
          {"icon", typeid(std::string), Priv},
          {"title", typeid(std::string), Priv},
          {"showProperty", typeid(bool), Priv},
          {"obtainingType", typeid(EElementObtainingType), Priv},
          {"receipts", typeid(std::vector<Receipt>), Priv},
          {"damageToMultiplier", typeid(std::vector<Element::Damage>), Priv},
          {"baseDamageMultiplierTo", typeid(float), Priv},
          {"baseDamageMultiplierFrom", typeid(float), Priv},
          {"startedCount", typeid(std::int32_t), Priv},
          {"isAvailable", typeid(bool), Priv}}},
        {"ConfigElements::Element::Damage",
         DescribedFields<Element::Damage>(),
         {{"type", typeid(EElementType), Pub}, {"damage", typeid(float), Pub}}},
        {"ConfigElements::Receipt",
         DescribedFields<Receipt>(),
         {{"ingridients", typeid(std::vector<Receipt::Ingredient>), Priv}}},
        {"ConfigElements::Receipt::Ingredient",
         DescribedFields<Receipt::Ingredient>(),
         {{"type", typeid(EElementType), Priv}, {"count", typeid(std::int32_t), Priv}}},
        {"ConfigLevels",
         DescribedFields<ConfigLevels>(),
         {{"levels", typeid(std::vector<ConfigLevels::Level>), Priv}}},
        {"ConfigLevels::Level",
         DescribedFields<ConfigLevels::Level>(),
         {{"costUpgrade", typeid(std::int32_t), Priv},
          {"cardAmount", typeid(std::int32_t), Priv},
          {"damageMultiplierTo", typeid(float), Priv},
          {"damageMultiplierFrom", typeid(float), Priv}}},
        {"ConfigAccountLevels",
         DescribedFields<ConfigAccountLevels>(),
         {{"levels", typeid(std::vector<ConfigAccountLevels::Level>), Priv}}},
        {"ConfigAccountLevels::Level",
         DescribedFields<ConfigAccountLevels::Level>(),
         {{"xp", typeid(std::int32_t), Priv},
          {"health", typeid(std::int32_t), Priv},
          {"speed", typeid(float), Priv}}},
        {"ConfigDungeons",
         DescribedFields<ConfigDungeons>(),
         {{"dungeons", typeid(std::vector<Dungeon>), Priv}}},
        // The public field comes first: descriptions list public members before private ones.
        {"ConfigDungeons::Dungeon",
         DescribedFields<Dungeon>(),
         {{"enemyType", typeid(EElementType), Pub},
          {"scene", typeid(std::string), Priv},
          {"coinsReward", typeid(std::int32_t), Priv},
          {"xpReward", typeid(std::int32_t), Priv},
          {"elementRewards", typeid(std::vector<Dungeon::ElementReward>), Priv}}},
        {"ConfigDungeons::Dungeon::ElementReward",
         DescribedFields<Dungeon::ElementReward>(),
         {{"type", typeid(EElementType), Pub}, {"count", typeid(std::int32_t), Pub}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.described, c.expected)
            << c.name << "\n described: " << Show(c.described) << "\n expected:  " << Show(c.expected);
}

struct EnumMember {
    std::string name;
    std::int64_t value;
    bool operator==(const EnumMember&) const = default;
};

template <class E> std::vector<EnumMember> DescribedEnumerators() {
    std::vector<EnumMember> members;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
        members.push_back({D.name, static_cast<std::int64_t>(D.value)});
    });
    return members;
}

// The names travel as text and the values are stored as 32-bit integers.
TEST(ConfigDescription, EnumerationsDescribeEveryMemberWithItsNameAndValue) {
    static_assert(std::is_same_v<std::underlying_type_t<EElementType>, std::int32_t>);
    static_assert(std::is_same_v<std::underlying_type_t<EElementObtainingType>, std::int32_t>);

    const std::vector<EnumMember> kinds = {{"Fire", 0},      {"Water", 1},    {"Air", 2},    {"Soil", 3},
                                           {"Ice", 4},       {"Lava", 5},     {"Sand", 6},   {"Glass", 7},
                                           {"Lightning", 8}, {"Magnet", 9},   {"Metal", 10}, {"Stone", 11},
                                           {"Mirror", 12},   {"Rainbow", 13}, {"None", 14}};
    EXPECT_EQ(DescribedEnumerators<EElementType>(), kinds);
    EXPECT_EQ(DescribedEnumerators<EElementObtainingType>(),
              (std::vector<EnumMember>{{"Loot", 0}, {"Craft", 1}}));

    EXPECT_STREQ(boost::describe::enum_to_string(EElementType::Lightning, "?"), "Lightning");
    EXPECT_EQ(EElementType{}, EElementType::Fire);
}

} // namespace
} // namespace Tessivar::Configs
