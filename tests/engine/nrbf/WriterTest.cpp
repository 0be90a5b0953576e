#include "engine/nrbf/Writer.hpp"

#include "ByteBuilder.hpp"
#include "ProfileModel.hpp"
#include "engine/nrbf/Errors.hpp"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine::Nrbf;
using namespace NrbfTests;
using ::testing::HasSubstr;

namespace {

struct ExpectedRecord {
    std::string what;
    ByteBuilder bytes;
};

// Compares `actual` with the records in order and names the first record that differs.
void ExpectRecords(const std::vector<std::uint8_t>& actual, const std::vector<ExpectedRecord>& records) {
    std::size_t offset = 0;
    for (const auto& record : records) {
        SCOPED_TRACE(record.what + " at byte " + std::to_string(offset));
        const auto& expected = record.bytes.Bytes();
        ASSERT_LE(offset + expected.size(), actual.size()) << "stream ends early";
        std::vector<std::uint8_t> got(actual.begin() + static_cast<std::ptrdiff_t>(offset),
                                      actual.begin() + static_cast<std::ptrdiff_t>(offset + expected.size()));
        ASSERT_EQ(got, expected);
        offset += expected.size();
    }
    EXPECT_EQ(offset, actual.size()) << "bytes after the last expected record";
}

TEST(WriterRecords, FireThreeIceTwoProfileIsWrittenRecordByRecord) {
    const std::string lib = FixtureLibrary;
    const std::string entry = "Tessivar.Profiles.PlayerProfile+ElementProfile";
    const std::string list = "System.Collections.Generic.List`1[[" + entry + ", " + lib + "]]";
    const std::string kind = "Tessivar.Configs.EElementType";
    using RT = RecordType;
    std::vector<ExpectedRecord> records;
    records.push_back({"header", ByteBuilder().Header(1)});
    records.push_back({"library 2", ByteBuilder().Library(2, lib)});
    ByteBuilder profile;
    profile.Record(RT::ClassWithMembersAndTypes).I32(1).Str("Tessivar.Profiles.PlayerProfile").I32(7);
    for (auto name : {"dungeon", "accountLevel", "xp", "coins", "tutorial", "helpTime", "elements"}) {
        profile.Str(name);
    }
    profile.Raw({0, 0, 0, 0, 0, 0, 3}).Raw({8, 8, 8, 8, 8, 13}).Str(list).I32(2);
    records.push_back({"profile class record, object 1", profile});
    records.push_back({"profile's five integers", ByteBuilder().I32(0).I32(0).I32(0).I32(100).I32(0)});
    records.push_back({"profile's helpTime", ByteBuilder().Le(FixtureHelpTime)});
    records.push_back({"profile's reference to the list", ByteBuilder().Reference(3)});
    ByteBuilder listRecord;
    listRecord.Record(RT::SystemClassWithMembersAndTypes).I32(3).Str(list).I32(3).Str("_items").Str("_size");
    listRecord.Str("_version").Raw({4, 0, 0}).Str(entry + "[]").I32(2).Raw({8, 8});
    records.push_back({"list class record, object 3", listRecord});
    records.push_back({"list values: _items, _size 2, _version 2", ByteBuilder().Reference(4).I32(2).I32(2)});
    records.push_back(
        {"backing array, object 4, length 4",
         ByteBuilder().Record(RT::BinaryArray).I32(4).U8(0).I32(1).I32(4).U8(4).Str(entry).I32(2)});
    records.push_back({"array items: entries 5 and 6", ByteBuilder().Reference(5).Reference(6)});
    records.push_back({"two empty slots", ByteBuilder().Record(RT::ObjectNullMultiple256).U8(2)});
    ByteBuilder first;
    first.Record(RT::ClassWithMembersAndTypes).I32(5).Str(entry).I32(3).Str("type").Str("level").Str("count");
    first.Raw({4, 0, 0}).Str(kind).I32(2).Raw({8, 8}).I32(2);
    records.push_back({"first entry class record, object 5", first});
    records.push_back({"first entry kind in place, id -7, Fire", ByteBuilder()
                                                                     .Record(RT::ClassWithMembersAndTypes)
                                                                     .I32(-7)
                                                                     .Str(kind)
                                                                     .I32(1)
                                                                     .Str("value__")
                                                                     .U8(0)
                                                                     .U8(8)
                                                                     .I32(2)
                                                                     .I32(0)});
    records.push_back({"first entry level 0, count 3", ByteBuilder().I32(0).I32(3)});
    records.push_back(
        {"second entry, object 6 of metadata 5", ByteBuilder().Record(RT::ClassWithId).I32(6).I32(5)});
    records.push_back({"second entry kind in place, id -8 of metadata -7, Ice",
                       ByteBuilder().Record(RT::ClassWithId).I32(-8).I32(-7).I32(4)});
    records.push_back({"second entry level 0, count 2", ByteBuilder().I32(0).I32(2)});
    records.push_back({"message end", ByteBuilder().End()});

    auto written = Write(BuildProfileGraph(FixtureProfiles()[0]));
    ExpectRecords(written, records);
    // The hand-made records are the peer's file too.
    ExpectRecords(LoadSaveFixture("fire3-ice2.dat"), records);
}

// A root of the system class "Root" with the given members, written; returns the bytes after the root's
// class record header, i.e. from the first member value on.
struct RootBuilder {
    Graph graph;
    ObjectRef root = graph.AddClass("Root", LibraryName{});
    ClassValue& Root() { return graph.Class(root); }
};

ByteBuilder RootHeader(const std::vector<std::pair<std::string, MemberType>>& members) {
    ByteBuilder b;
    b.Header(1).Record(RecordType::SystemClassWithMembersAndTypes).I32(1).Str("Root");
    b.I32(static_cast<std::int32_t>(members.size()));
    for (const auto& [name, type] : members) {
        b.Str(name);
    }
    for (const auto& [name, type] : members) {
        b.U8(static_cast<std::uint8_t>(type.kind));
    }
    for (const auto& [name, type] : members) {
        if (type.kind == BinaryType::Primitive || type.kind == BinaryType::PrimitiveArray) {
            b.U8(static_cast<std::uint8_t>(type.primitive));
        } else if (type.kind == BinaryType::SystemClass) {
            b.Str(type.className);
        }
    }
    return b;
}

TEST(WriterStrings, StringIsInlineTheFirstTimeAndReferencedWhenTheSameStringObjectRecurs) {
    RootBuilder r;
    auto shared = r.graph.AddString("fire");
    auto lookalike = r.graph.AddString("fire");
    auto names = r.graph.AddArray(MemberType::OfString(), {shared, Null{}, lookalike, shared});
    r.Root()
        .AddMember("a", MemberType::OfString(), shared)
        .AddMember("b", MemberType::OfString(), shared)
        .AddMember("c", MemberType::OfObject(), shared)
        .AddMember("names", MemberType::OfStringArray(), names);
    r.graph.SetRoot(r.root);
    auto expected = RootHeader({{"a", MemberType::OfString()},
                                {"b", MemberType::OfString()},
                                {"c", MemberType::OfObject()},
                                {"names", MemberType::OfStringArray()}});
    expected.String(2, "fire").Reference(2).Reference(2).Reference(3);
    expected.Record(RecordType::ArraySingleString).I32(3).I32(4);
    expected.Reference(2).Record(RecordType::ObjectNull).String(4, "fire").Reference(2).End();
    EXPECT_EQ(Write(r.graph), expected.Bytes());
}

TEST(WriterIds, LibrariesPrecedeTheRecordsNamingThemAndShareTheCounterWithObjects) {
    Graph graph;
    const LibraryName first("First, Version=1.0.0.0"), second("Second, Version=1.0.0.0");
    auto child = graph.AddClass("B", second);
    graph.Class(child).AddMember("n", std::int16_t{-2});
    auto root = graph.AddClass("A", first);
    graph.Class(root).AddMember("child", MemberType::OfClass("B", second), child).AddMember("flag", true);
    graph.SetRoot(root);

    ByteBuilder expected;
    expected.Header(1).Library(2, first.Name()).Library(3, second.Name());
    expected.Record(RecordType::ClassWithMembersAndTypes).I32(1).Str("A").I32(2).Str("child").Str("flag");
    expected.Raw({4, 0}).Str("B").I32(3).U8(1).I32(2);
    expected.Reference(4).U8(1);
    expected.Record(RecordType::ClassWithMembersAndTypes).I32(4).Str("B").I32(1).Str("n").Raw({0, 7}).I32(3);
    expected.Le(std::int16_t{-2}).End();
    EXPECT_EQ(Write(graph), expected.Bytes());
}

TEST(WriterIds, ClassWithIdIsUsedOnlyForAnInstanceOfTheSameLayout) {
    Graph graph;
    auto same1 = graph.AddClass("P", LibraryName{});
    graph.Class(same1).AddMember("x", std::int32_t{1});
    auto same2 = graph.AddClass("P", LibraryName{});
    graph.Class(same2).AddMember("x", std::int32_t{2});
    auto other = graph.AddClass("P", LibraryName{});
    graph.Class(other).AddMember("y", std::int32_t{3});
    auto root = graph.AddArray(MemberType::OfSystemClass("P"), {same1, same2, other});
    graph.SetRoot(root);

    ByteBuilder expected;
    expected.Header(1).Record(RecordType::BinaryArray).I32(1).U8(0).I32(1).I32(3).U8(3).Str("P");
    expected.Reference(2).Reference(3).Reference(4);
    expected.Record(RecordType::SystemClassWithMembersAndTypes)
        .I32(2)
        .Str("P")
        .I32(1)
        .Str("x")
        .Raw({0, 8})
        .I32(1);
    expected.Record(RecordType::ClassWithId).I32(3).I32(2).I32(2);
    expected.Record(RecordType::SystemClassWithMembersAndTypes)
        .I32(4)
        .Str("P")
        .I32(1)
        .Str("y")
        .Raw({0, 8})
        .I32(3);
    expected.End();
    EXPECT_EQ(Write(graph), expected.Bytes());
}

TEST(WriterIds, ReferencedObjectsFollowInBreadthFirstOrderAndSharedOnesOnce) {
    // root -> (left, right); left -> (leaf, right); right -> leaf: ids in queue order 1 root, 2 left,
    // 3 right, 4 leaf; each record once.
    Graph graph;
    auto leaf = graph.AddClass("N", LibraryName{});
    auto right = graph.AddClass("N", LibraryName{});
    auto left = graph.AddClass("N", LibraryName{});
    auto root = graph.AddClass("N", LibraryName{});
    auto link = [&](ObjectRef node, Value a, Value b) {
        graph.Class(node)
            .AddMember("a", MemberType::OfSystemClass("N"), a)
            .AddMember("b", MemberType::OfSystemClass("N"), b);
    };
    link(root, left, right);
    link(left, leaf, right);
    link(right, leaf, Null{});
    link(leaf, root, Null{});
    graph.SetRoot(root);

    ByteBuilder expected;
    expected.Header(1)
        .Record(RecordType::SystemClassWithMembersAndTypes)
        .I32(1)
        .Str("N")
        .I32(2)
        .Str("a")
        .Str("b");
    expected.Raw({3, 3}).Str("N").Str("N").Reference(2).Reference(3);
    expected.Record(RecordType::ClassWithId).I32(2).I32(1).Reference(4).Reference(3);
    expected.Record(RecordType::ClassWithId).I32(3).I32(1).Reference(4).Record(RecordType::ObjectNull);
    expected.Record(RecordType::ClassWithId).I32(4).I32(1).Reference(1).Record(RecordType::ObjectNull);
    expected.End();
    EXPECT_EQ(Write(graph), expected.Bytes());
}

// Items of an object array: -1 is null, other numbers are Int32 values.
struct NullRunCase {
    std::string name;
    std::vector<int> items;
    ByteBuilder expected;
};

TEST(WriterArrays, RunsOfNullItemsAreCompressedByLength) {
    auto typed = [](std::int32_t v) {
        return ByteBuilder().Record(RecordType::MemberPrimitiveTyped).U8(8).I32(v).Bytes();
    };
    auto nulls = [](int n) {
        return std::vector<int>(static_cast<std::size_t>(n), -1);
    };
    auto join = [](std::initializer_list<std::vector<int>> parts) {
        std::vector<int> all;
        for (const auto& p : parts) {
            all.insert(all.end(), p.begin(), p.end());
        }
        return all;
    };
    std::vector<NullRunCase> cases;
    cases.push_back({"one null", {-1}, ByteBuilder().Record(RecordType::ObjectNull)});
    cases.push_back({"two nulls", nulls(2), ByteBuilder().Record(RecordType::ObjectNullMultiple256).U8(2)});
    cases.push_back(
        {"255 nulls", nulls(255), ByteBuilder().Record(RecordType::ObjectNullMultiple256).U8(255)});
    cases.push_back({"256 nulls", nulls(256), ByteBuilder().Record(RecordType::ObjectNullMultiple).I32(256)});
    cases.push_back({"embedded and trailing runs", join({{7}, nulls(3), {8}, {-1}, {9}, nulls(300)}),
                     ByteBuilder()
                         .Append(typed(7))
                         .Record(RecordType::ObjectNullMultiple256)
                         .U8(3)
                         .Append(typed(8))
                         .Record(RecordType::ObjectNull)
                         .Append(typed(9))
                         .Record(RecordType::ObjectNullMultiple)
                         .I32(300)});
    cases.push_back({"leading run", join({nulls(2), {1}}),
                     ByteBuilder().Record(RecordType::ObjectNullMultiple256).U8(2).Append(typed(1))});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Graph graph;
        std::vector<Value> items;
        for (int item : c.items) {
            items.push_back(item < 0 ? Value{Null{}} : Value{std::int32_t{item}});
        }
        graph.SetRoot(graph.AddArray(MemberType::OfObject(), std::move(items)));
        ByteBuilder expected;
        expected.Header(1)
            .Record(RecordType::ArraySingleObject)
            .I32(1)
            .I32(static_cast<std::int32_t>(c.items.size()));
        expected.Append(c.expected.Bytes()).End();
        EXPECT_EQ(Write(graph), expected.Bytes());
    }
}

struct ArrayRecordCase {
    std::string name;
    ArrayValue array;
    ByteBuilder expected;
};

TEST(WriterArrays, EachArrayKindGetsItsRecord) {
    using RT = RecordType;
    std::vector<ArrayRecordCase> cases;
    cases.push_back({"Int32 items",
                     {MemberType::OfPrimitive(PrimitiveType::Int32), {std::int32_t{1}, std::int32_t{-1}}},
                     ByteBuilder().Record(RT::ArraySinglePrimitive).I32(1).I32(2).U8(8).I32(1).I32(-1)});
    cases.push_back({"Double items",
                     {MemberType::OfPrimitive(PrimitiveType::Double), {0.5}},
                     ByteBuilder().Record(RT::ArraySinglePrimitive).I32(1).I32(1).U8(6).Le(0.5)});
    cases.push_back({"empty object array",
                     {MemberType::OfObject(), {}},
                     ByteBuilder().Record(RT::ArraySingleObject).I32(1).I32(0)});
    cases.push_back({"rectangular 2 by 3 Byte items",
                     {MemberType::OfPrimitive(PrimitiveType::Byte),
                      {std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{3}, std::uint8_t{4}, std::uint8_t{5},
                       std::uint8_t{6}},
                      ArrayShape::Rectangular,
                      {2, 3},
                      {}},
                     ByteBuilder()
                         .Record(RT::BinaryArray)
                         .I32(1)
                         .U8(2)
                         .I32(2)
                         .I32(2)
                         .I32(3)
                         .U8(0)
                         .U8(2)
                         .Raw({1, 2, 3, 4, 5, 6})});
    cases.push_back({"single-dimensional from index 5",
                     {MemberType::OfPrimitive(PrimitiveType::Int16),
                      {std::int16_t{9}},
                      ArrayShape::SingleOffset,
                      {},
                      {5}},
                     ByteBuilder()
                         .Record(RT::BinaryArray)
                         .I32(1)
                         .U8(3)
                         .I32(1)
                         .I32(1)
                         .I32(5)
                         .U8(0)
                         .U8(7)
                         .Le(std::int16_t{9})});
    cases.push_back(
        {"jagged array of Int32 arrays, null rows",
         {MemberType::OfPrimitiveArray(PrimitiveType::Int32), {Null{}, Null{}}, ArrayShape::Jagged, {}, {}},
         ByteBuilder()
             .Record(RT::BinaryArray)
             .I32(1)
             .U8(1)
             .I32(1)
             .I32(2)
             .U8(7)
             .U8(8)
             .Record(RT::ObjectNullMultiple256)
             .U8(2)});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Graph graph;
        graph.SetRoot(graph.Add(c.array));
        EXPECT_EQ(Write(graph), ByteBuilder().Header(1).Append(c.expected.Bytes()).End().Bytes());
    }
}

TEST(WriterPrimitives, EveryPrimitiveKindIsWrittenInItsWireForm) {
    struct Case {
        PrimitiveValue value;
        ByteBuilder bytes;
    };
    std::vector<Case> cases = {
        {true, ByteBuilder().U8(1)},
        {std::uint8_t{200}, ByteBuilder().U8(200)},
        {char32_t{U'\u00e9'}, ByteBuilder().Raw({0xC3, 0xA9})},
        {char32_t{U'\U0001F525'}, ByteBuilder().Raw({0xF0, 0x9F, 0x94, 0xA5})},
        {Decimal{"-12.50"}, ByteBuilder().Str("-12.50")},
        {-2.25, ByteBuilder().Le(-2.25)},
        {std::int16_t{-300}, ByteBuilder().Le(std::int16_t{-300})},
        {std::int32_t{-70000}, ByteBuilder().I32(-70000)},
        {std::int64_t{-5'000'000'000}, ByteBuilder().Le(std::int64_t{-5'000'000'000})},
        {std::int8_t{-5}, ByteBuilder().U8(0xFB)},
        {1.5f, ByteBuilder().Le(1.5f)},
        {TimeSpan{-36'000'000'000}, ByteBuilder().Le(std::int64_t{-36'000'000'000})},
        {DateTime{0xC000000000000001}, ByteBuilder().Le(std::uint64_t{0xC000000000000001})},
        {std::uint16_t{65000}, ByteBuilder().Le(std::uint16_t{65000})},
        {std::uint32_t{4'000'000'000}, ByteBuilder().Le(std::uint32_t{4'000'000'000})},
        {std::uint64_t{18'000'000'000'000'000'000u},
         ByteBuilder().Le(std::uint64_t{18'000'000'000'000'000'000u})},
    };
    for (const auto& c : cases) {
        auto type = PrimitiveTypeOf(c.value);
        SCOPED_TRACE(std::string(PrimitiveTypeName(type)));
        RootBuilder r;
        r.Root().AddMember("raw", c.value).AddMember("boxed", MemberType::OfObject(), c.value);
        r.graph.SetRoot(r.root);
        auto expected =
            RootHeader({{"raw", MemberType::OfPrimitive(type)}, {"boxed", MemberType::OfObject()}});
        expected.Append(c.bytes.Bytes())
            .Record(RecordType::MemberPrimitiveTyped)
            .U8(static_cast<std::uint8_t>(type));
        expected.Append(c.bytes.Bytes()).End();
        EXPECT_EQ(Write(r.graph), expected.Bytes());
    }
}

struct ModelErrorCase {
    std::string name;
    std::function<void(Graph&)> build;
    std::string message;
};

TEST(WriterErrors, GraphsThatCannotBeWrittenAreRefusedWithAModelError) {
    auto inPlaceChain = [](Graph& graph, int depth) {
        ObjectRef inner = graph.AddClass("V", LibraryName{}, Placement::InPlace);
        for (int i = 1; i < depth; ++i) {
            auto outer = graph.AddClass("V", LibraryName{}, Placement::InPlace);
            graph.Class(outer).AddMember("v", MemberType::OfSystemClass("V"), inner);
            inner = outer;
        }
        auto root = graph.AddClass("R", LibraryName{});
        graph.Class(root).AddMember("v", MemberType::OfSystemClass("V"), inner);
        graph.SetRoot(root);
    };
    std::vector<ModelErrorCase> cases = {
        {"no root", [](Graph&) {}, "must be an object"},
        {"primitive root", [](Graph& g) { g.SetRoot(std::int32_t{1}); }, "must be an object"},
        {"in-place root", [](Graph& g) { g.SetRoot(g.AddClass("V", LibraryName{}, Placement::InPlace)); },
         "cannot be an in-place"},
        {"primitive of the wrong kind",
         [](Graph& g) {
             auto root = g.AddClass("R", LibraryName{});
             g.Class(root).AddMember("n", MemberType::OfPrimitive(PrimitiveType::Int32), std::int64_t{1});
             g.SetRoot(root);
         },
         "Member n of R is declared Int32 but holds Int64 1"},
        {"null in a primitive member",
         [](Graph& g) {
             auto root = g.AddClass("R", LibraryName{});
             g.Class(root).AddMember("n", MemberType::OfPrimitive(PrimitiveType::Int32), Null{});
             g.SetRoot(root);
         },
         "holds no primitive"},
        {"in-place instance containing itself",
         [](Graph& g) {
             auto value = g.AddClass("V", LibraryName{}, Placement::InPlace);
             g.Class(value).AddMember("self", MemberType::OfSystemClass("V"), value);
             auto root = g.AddClass("R", LibraryName{});
             g.Class(root).AddMember("v", MemberType::OfSystemClass("V"), value);
             g.SetRoot(root);
         },
         "contains itself"},
        {"in-place nesting of 64 below the root", [&](Graph& g) { inPlaceChain(g, 64); },
         "nest deeper than 64"},
        {"string that is not UTF-8", [](Graph& g) { g.SetRoot(g.AddString("\xC3\x28")); }, "not valid UTF-8"},
        {"Char that is a surrogate",
         [](Graph& g) {
             g.SetRoot(g.AddArray(MemberType::OfPrimitive(PrimitiveType::Char), {char32_t{0xD800}}));
         },
         "not a Unicode scalar value"},
        {"rectangular lengths that miss the items",
         [](Graph& g) {
             g.SetRoot(g.Add(ArrayValue{
                 MemberType::OfObject(), {Null{}, Null{}, Null{}}, ArrayShape::Rectangular, {2, 2}, {}}));
         },
         "do not multiply"},
        {"lower bounds on a shape without them",
         [](Graph& g) {
             g.SetRoot(g.Add(ArrayValue{MemberType::OfObject(), {}, ArrayShape::Single, {}, {1}}));
         },
         "lower bounds"},
        {"Class type without a library",
         [](Graph& g) {
             auto root = g.AddClass("R", LibraryName{});
             g.Class(root).AddMember("c", MemberType::OfClass("C", LibraryName{}), Null{});
             g.SetRoot(root);
         },
         "needs a library"},
        {"reference outside the graph",
         [](Graph& g) {
             auto root = g.AddClass("R", LibraryName{});
             g.Class(root).AddMember("c", MemberType::OfObject(), ObjectRef{99});
             g.SetRoot(root);
         },
         "not in the graph"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Graph graph;
        c.build(graph);
        try {
            Write(graph);
            ADD_FAILURE() << "written without error";
        } catch (const ModelError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
    // One level less is within bounds.
    Graph deepest;
    inPlaceChain(deepest, 63);
    EXPECT_NO_THROW(Write(deepest));
}

} // namespace
