#include "game/analytics/ElementName.hpp"
#include "game/analytics/EnumeratorName.hpp"

#include <gtest/gtest.h>

namespace Tessivar::Analytics {
namespace {

using Configs::EElementType;

TEST(ElementName, IsTheEnumeratorNameOfEveryKind) {
    const char* const names[] = {"Fire",  "Water", "Air",    "Soil",      "Ice",
                                 "Lava",  "Sand",  "Glass",  "Lightning", "Magnet",
                                 "Metal", "Stone", "Mirror", "Rainbow",   "None"};
    for (int value = 0; value < static_cast<int>(std::size(names)); ++value)
        EXPECT_EQ(ElementName(static_cast<EElementType>(value)), names[value]) << value;
}

TEST(ElementName, AValueWithoutANameGivesItsNumber) {
    for (int value : {15, 99, -1})
        EXPECT_EQ(ElementName(static_cast<EElementType>(value)), std::to_string(value));
}

TEST(EnumeratorName, NamesOtherDescribedEnumerations) {
    EXPECT_EQ(EnumeratorName(Configs::EElementObtainingType::Loot), "Loot");
    EXPECT_EQ(EnumeratorName(Configs::EElementObtainingType::Craft), "Craft");
    EXPECT_EQ(EnumeratorName(static_cast<Configs::EElementObtainingType>(7)), "7");
}

} // namespace
} // namespace Tessivar::Analytics
