#include "RichGraph.hpp"

#include <limits>

using namespace Engine::Nrbf;

namespace NrbfTests {

Graph RichGraph() {
    Graph g;
    const LibraryName game("Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    const LibraryName tools("Tools, Version=3.1.0.0, Culture=neutral, PublicKeyToken=null");
    auto kind = [&](std::int32_t value) {
        auto e = g.AddClass("Game.Kind", game, Placement::InPlace);
        g.Class(e).AddMember("value__", value);
        return e;
    };
    auto point = [&](float x, float y, std::int32_t k) {
        auto p = g.AddClass("Tools.Point", tools, Placement::InPlace);
        g.Class(p).AddMember("x", x).AddMember("y", y).AddMember(
            "kind", MemberType::OfClass("Game.Kind", game), kind(k));
        return p;
    };

    auto title = g.AddString("Tessivar \xE2\x9A\xA1");
    auto root = g.AddClass("Game.Everything", game);
    auto child = g.AddClass("Game.Child", game);
    g.Class(child)
        .AddMember("parent", MemberType::OfClass("Game.Everything", game), root)
        .AddMember("title", MemberType::OfString(), title);

    std::vector<Value> mixed = {std::int64_t{5}, title, child};
    mixed.insert(mixed.end(), 300, Null{});
    mixed.insert(mixed.end(), {Decimal{"0.001"}, kind(7), Null{}, Null{}, char32_t{0x1F30A}});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto grid = g.Add(ArrayValue{MemberType::OfPrimitive(PrimitiveType::Double),
                                 {1.0, -0.0, nan, 4.5, 1e300, -7.25},
                                 ArrayShape::RectangularOffset,
                                 {2, 3},
                                 {1, 0}});
    auto row = g.AddArray(MemberType::OfPrimitive(PrimitiveType::Byte), {std::uint8_t{1}, std::uint8_t{2}});
    auto jagged = g.Add(ArrayValue{
        MemberType::OfPrimitiveArray(PrimitiveType::Byte), {row, Null{}, row}, ArrayShape::Jagged, {}, {}});
    auto version = g.AddClass("System.Version", LibraryName{});
    g.Class(version).AddMember("_Major", std::int32_t{4}).AddMember("_Minor", std::int32_t{-1});

    g.Class(root)
        .AddMember("pBoolean", true)
        .AddMember("pByte", std::uint8_t{255})
        .AddMember("pChar", char32_t{U'\u00df'})
        .AddMember("pDecimal", Decimal{"-79228162514264337593543950335"})
        .AddMember("pDouble", 2.5)
        .AddMember("pInt16", std::int16_t{-1})
        .AddMember("pInt32", std::numeric_limits<std::int32_t>::min())
        .AddMember("pInt64", std::numeric_limits<std::int64_t>::max())
        .AddMember("pSByte", std::int8_t{-128})
        .AddMember("pSingle", -0.0f)
        .AddMember("pTimeSpan", TimeSpan{-1})
        .AddMember("pDateTime", DateTime::FromTicks(638'700'000'000'000'000, DateTimeKind::Utc))
        .AddMember("pUInt16", std::uint16_t{7})
        .AddMember("pUInt32", std::uint32_t{0xFFFFFFFF})
        .AddMember("pUInt64", std::uint64_t{1})
        .AddMember("boxed", MemberType::OfObject(), std::int16_t{12})
        .AddMember("title", MemberType::OfString(), title)
        .AddMember("empty", MemberType::OfString(), g.AddString(""))
        .AddMember("point", MemberType::OfClass("Tools.Point", tools), point(1.5f, -2.5f, 3))
        .AddMember("child", MemberType::OfClass("Game.Child", game), child)
        .AddMember(
            "numbers", MemberType::OfPrimitiveArray(PrimitiveType::Int32),
            g.AddArray(MemberType::OfPrimitive(PrimitiveType::Int32), {std::int32_t{1}, std::int32_t{-2}}))
        .AddMember("names", MemberType::OfStringArray(),
                   g.AddArray(MemberType::OfString(), {title, Null{}, title}))
        .AddMember("mixed", MemberType::OfObjectArray(), g.AddArray(MemberType::OfObject(), mixed))
        .AddMember("grid", MemberType::OfObject(), grid)
        .AddMember("jagged", MemberType::OfObject(), jagged)
        .AddMember(
            "points", MemberType::OfClass("Tools.Point[]", tools),
            g.AddArray(MemberType::OfClass("Tools.Point", tools), {point(0, 0, 1), Null{}, point(9, 9, 2)}))
        .AddMember("version", MemberType::OfSystemClass("System.Version"), version)
        .AddMember("nothing", MemberType::OfObject(), Null{})
        .AddMember("noList", MemberType::OfObjectArray(), Null{});
    g.SetRoot(root);
    return g;
}

} // namespace NrbfTests
