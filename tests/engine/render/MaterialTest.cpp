#include "engine/render/Material.hpp"

#include <functional>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Snapshot {
    std::string name;
    std::map<std::string, Color, std::less<>> colors;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot Take(const Material& m) {
    return {m.name, m.Colors()};
}

struct Edit {
    const char* what;
    std::function<void(Material&)> apply;
};

const Edit edits[] = {
    {"change an existing colour",
     [](Material& m) {
         m.SetColor(Material::BaseColor, {0.5f, 0.5f, 0.5f, 1});
     }},
    {"add a colour property",
     [](Material& m) {
         m.SetColor("_EmissionColor", {1, 1, 0, 1});
     }},
    {"rename",
     [](Material& m) {
         m.name = "Ice";
     }},
};

TEST(MaterialTest, ACopyAndItsOriginalChangeIndependentlyBothWays) {
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        Material original("Fire");
        original.SetColor(Material::BaseColor, {1, 0, 0, 1});
        const Snapshot before = Take(original);

        MaterialRef copy = original.Copy();
        EXPECT_EQ(Take(*copy), before) << "a copy starts equal";
        edit.apply(*copy);
        EXPECT_EQ(Take(original), before) << "editing the copy left the original alone";
        EXPECT_NE(Take(*copy), before);

        const Snapshot copyBefore = Take(*copy);
        edit.apply(original);
        original.SetColor("_Marker", {0, 0, 1, 1});
        EXPECT_EQ(Take(*copy), copyBefore) << "editing the original left the copy alone";
    }
}

TEST(MaterialTest, ColoursAreSetByNameAndAMissingOneReadsTransparentBlack) {
    Material m("Stone");
    EXPECT_FALSE(m.HasColor(Material::BaseColor));
    EXPECT_EQ(m.GetColor(Material::BaseColor), (Color{0, 0, 0, 0}));
    m.SetColor(Material::BaseColor, {0.2f, 0.3f, 0.4f, 1});
    m.SetColor(Material::BaseColor, {0.6f, 0.7f, 0.8f, 0.9f});
    EXPECT_TRUE(m.HasColor("_BaseColor"));
    EXPECT_EQ(m.GetColor("_BaseColor"), (Color{0.6f, 0.7f, 0.8f, 0.9f}));
    EXPECT_EQ(m.Colors().size(), 1u) << "setting a colour twice keeps one property";
}

} // namespace
