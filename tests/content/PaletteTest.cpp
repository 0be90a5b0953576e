/*
 * Reads the shipped element palette and checks that its elements can be told apart and that it
 * agrees with the element table and the materials. Colours become points in L*a*b* space whose
 * distance is held against a threshold, and icons become grids of covered cells that are compared
 * cell by cell. Each test reads the palette anew, so they share nothing but the content path.
 */
#include "app/frame/ElementPalette.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MaterialLibrary.hpp"

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace ContentTests {

namespace {

const std::filesystem::path Content = std::filesystem::path(ELEMENTS_SOURCE_DIR) / "content";

/// CIE L*a*b* of an sRGB colour under the D65 white.
std::array<double, 3> Lab(Engine::Color c) {
    // Undoes the sRGB curve, since the matrix below holds only for linear light: a channel of 0.5
    // becomes about 0.214.
    auto linear = [](double u) {
        return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    // Dividing by the white point brings white to about (1, 1, 1), which gives L* 100 with a* and
    // b* near 0.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // The cube root is too steep near zero, so a straight line takes over for dark values. The two
    // meet at 6/29, and black comes out as L* 0.
    auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

/// The CIE76 colour difference: about 2.3 is just noticeable, above 20 two colours read as different.
double DeltaE(Engine::Color a, Engine::Color b) {
    const auto p = Lab(a), q = Lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

/// Which cells of a 24 × 24 grid over the drawing's square the drawing covers.
std::vector<bool> Coverage(const Frame::Drawing& drawing) {
    constexpr int N = 24;
    std::vector<bool> cells(N * N, false);
    for (int row = 0; row < N; ++row)
        for (int col = 0; col < N; ++col) {
            // Samples the middle of the cell, in a square from -1 to 1: column 0 lies at about
            // -0.958 and column 23 at 0.958.
            const Engine::Vector2 p{-1 + (col + 0.5f) * 2 / N, -1 + (row + 0.5f) * 2 / N};
            for (const Frame::DrawingShape& shape : drawing) {
                bool inside = false; // even-odd rule
                const auto& o = shape.outline;
                // j trails i and starts at the last point, which closes the outline. An edge
                // counts only if its ends lie on different sides of the row, so the division never
                // meets a level edge, and an empty outline runs no step.
                for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++)
                    if ((o[i].y > p.y) != (o[j].y > p.y) &&
                        p.x < (o[j].x - o[i].x) * (p.y - o[i].y) / (o[j].y - o[i].y) + o[i].x)
                        inside = !inside;
                // Cells are only ever set, so overlapping shapes add up and do not cut holes in
                // each other.
                if (inside)
                    cells[row * N + col] = true;
            }
        }
    return cells;
}

/// The share of the cells either drawing covers that only one of them does.
double ShapeDifference(const std::vector<bool>& a, const std::vector<bool>& b) {
    int either = 0, one = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Both grids must have the same size. With 100 and 80 cells covered and 60 shared, either
        // is 120 and one is 60, a difference of 0.5.
        either += a[i] || b[i];
        one += a[i] != b[i];
    }
    // Two empty drawings count as alike, which fails the shape check below.
    return either ? static_cast<double>(one) / either : 0;
}

TEST(PaletteTest, NoTwoElementsLookAlikeInColourOrInShapeInEitherVariant) {
    const Frame::ElementPalette palette = Frame::ElementPalette::Read(Content);
    const auto& entries = palette.Entries();
    ASSERT_FALSE(entries.empty());
    // Starting j after i meets each pair once and never holds an element against itself.
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            const auto& a = entries[i];
            const auto& b = entries[j];
            const std::string pair = a.element + " and " + b.element;
            for (Frame::PaletteVariant variant :
                 {Frame::PaletteVariant::Standard, Frame::PaletteVariant::HighContrast}) {
                EXPECT_GE(DeltaE(palette.ColorOf(a, variant), palette.ColorOf(b, variant)), 25) << pair;
                // Enemies wear a darker shade, on the dark floor of a dungeon.
                EXPECT_GE(DeltaE(palette.EnemyColorOf(a, variant), palette.EnemyColorOf(b, variant)), 15)
                    << pair;
            }
            // Told apart by shape alone, too: a quarter of what either icon covers is covered by only one.
            EXPECT_GE(ShapeDifference(Coverage(palette.IconOf(a, Frame::PaletteVariant::Standard)),
                                      Coverage(palette.IconOf(b, Frame::PaletteVariant::Standard))),
                      0.25)
                << pair;
        }
}

TEST(PaletteTest, TheElementTableTheMaterialsAndThePaletteAgree) {
    const Frame::ElementPalette palette = Frame::ElementPalette::Read(Content);
    std::ifstream in(Content / "config" / "game.json");
    const nlohmann::json config = nlohmann::json::parse(in);
    Engine::World world;
    world.SetContentRoot(Content);
    auto& materials = world.Service<Engine::MaterialLibrary>();
    // Gathers the table's elements for the check in the other direction at the end.
    std::set<std::string> tabled;
    for (const auto& row : config["elements"]["elements"]) {
        const std::string element = row.at("type").get<std::string>();
        const Frame::ElementPalette::Entry* entry = palette.Find(element);
        ASSERT_NE(entry, nullptr) << element << " has no colour and no icon";
        tabled.insert(element);
        EXPECT_EQ(row.at("icon").get<std::string>(), Frame::ElementPalette::SpriteOf(element))
            << "the element table names the palette's icon";
        // A table row "Fire" needs two materials, "Fire" and "EnemyFire".
        for (const auto& [name, expected] :
             {std::pair{element, entry->color},
              std::pair{"Enemy" + element, palette.EnemyColorOf(*entry, Frame::PaletteVariant::Standard)}}) {
            const Engine::MaterialRef material = materials.Find(name);
            ASSERT_NE(material, nullptr) << name;
            EXPECT_LT(DeltaE(material->GetColor(Engine::Material::BaseColor), expected), 0.5)
                << "the material " << name << " wears the palette's colour";
        }
    }
    // The loop above finds table rows missing from the palette; this one finds palette entries
    // missing from the table.
    for (const auto& entry : palette.Entries())
        EXPECT_TRUE(tabled.contains(entry.element)) << entry.element << " is in the palette but no element";
}

} // namespace

} // namespace ContentTests
