#include "engine/nrbf/Reader.hpp"

#include "AllocationProbe.hpp"
#include "ByteBuilder.hpp"
#include "engine/nrbf/Errors.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace Engine::Nrbf;
using namespace NrbfTests;
using ::testing::HasSubstr;
using RT = RecordType;

namespace {

constexpr std::int32_t Huge = std::numeric_limits<std::int32_t>::max();

std::int32_t IntOf(const Value* value) {
    EXPECT_NE(value, nullptr);
    const auto* number = value ? PrimitiveIf<std::int32_t>(*value) : nullptr;
    EXPECT_NE(number, nullptr);
    return number ? *number : -1;
}

TEST(ReaderGraphs, ForwardReferencesAndCyclesResolveToSharedObjects) {
    ByteBuilder b;
    b.Header(1).Library(2, "L");
    b.Record(RT::ClassWithMembersAndTypes).I32(1).Str("Node").I32(2).Str("next").Str("label");
    b.Raw({4, 1}).Str("Node").I32(2).I32(2);
    b.Reference(3).Reference(4);
    b.Record(RT::ClassWithId).I32(3).I32(1).Reference(1).String(5, "b");
    b.String(4, "a").End();

    auto graph = Read(b.Bytes());
    const auto* root = graph.ClassIf(graph.Root());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Node");
    EXPECT_EQ(root->Library().Name(), "L");
    const auto* next = graph.ClassIf(*root->FindMember("next"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(*RefIf(*next->FindMember("next")), *RefIf(graph.Root()));
    EXPECT_EQ(*graph.StringIf(*root->FindMember("label")), "a");
    EXPECT_EQ(*graph.StringIf(*next->FindMember("label")), "b");
    EXPECT_EQ(next->GetPlacement(), Placement::Referenced);
    EXPECT_EQ(&next->Layout(), &root->Layout()) << "ClassWithId shares its metadata's layout";
}

TEST(ReaderGraphs, RecordsWithoutTypesGiveObjectMembersWithWhateverValueRecordsFollow) {
    ByteBuilder b;
    b.Header(1).Library(2, "L");
    b.Record(RT::ClassWithMembers)
        .I32(1)
        .Str("Bag")
        .I32(5)
        .Str("n")
        .Str("s")
        .Str("none")
        .Str("child")
        .Str("twin");
    b.I32(2);
    b.Record(RT::MemberPrimitiveTyped).U8(8).I32(7);
    b.String(3, "hi");
    b.Record(RT::ObjectNull);
    b.Record(RT::SystemClassWithMembers)
        .I32(4)
        .Str("Inner")
        .I32(1)
        .Str("b")
        .Record(RT::MemberPrimitiveTyped)
        .U8(1)
        .U8(1);
    b.Record(RT::ClassWithId).I32(5).I32(4).Record(RT::MemberPrimitiveTyped).U8(1).U8(0);
    b.End();

    auto graph = Read(b.Bytes());
    const auto& bag = *graph.ClassIf(graph.Root());
    ASSERT_EQ(bag.MemberCount(), 5u);
    for (std::size_t i = 0; i < bag.MemberCount(); ++i) {
        EXPECT_EQ(bag.Info(i).type, MemberType::OfObject()) << bag.Info(i).name;
    }
    EXPECT_EQ(IntOf(bag.FindMember("n")), 7);
    EXPECT_EQ(*graph.StringIf(*bag.FindMember("s")), "hi");
    EXPECT_TRUE(IsNull(*bag.FindMember("none")));
    const auto* child = graph.ClassIf(*bag.FindMember("child"));
    const auto* twin = graph.ClassIf(*bag.FindMember("twin"));
    ASSERT_TRUE(child && twin);
    EXPECT_TRUE(child->Library().IsSystem());
    EXPECT_EQ(child->GetPlacement(), Placement::InPlace);
    EXPECT_EQ(*PrimitiveIf<bool>(*child->FindMember("b")), true);
    EXPECT_EQ(twin->Name(), "Inner");
    EXPECT_EQ(*PrimitiveIf<bool>(*twin->FindMember("b")), false);
}

TEST(ReaderGraphs, LibrariesMayStandBetweenValuesAndNestedRecordsAreInPlaceUnlessReferenced) {
    ByteBuilder b;
    b.Header(1);
    b.Record(RT::SystemClassWithMembersAndTypes)
        .I32(1)
        .Str("Root")
        .I32(3)
        .Str("a")
        .Str("b")
        .Str("c")
        .Raw({2, 2, 2});
    b.Library(2, "L");
    b.Record(RT::ClassWithMembersAndTypes).I32(-3).Str("V").I32(1).Str("x").Raw({0, 8}).I32(2).I32(1);
    b.Record(RT::ClassWithId).I32(4).I32(-3).I32(2);
    b.Reference(4);
    b.End();

    auto graph = Read(b.Bytes());
    const auto& root = *graph.ClassIf(graph.Root());
    const auto* a = graph.ClassIf(*root.FindMember("a"));
    const auto* shared = graph.ClassIf(*root.FindMember("b"));
    ASSERT_TRUE(a && shared);
    EXPECT_EQ(a->GetPlacement(), Placement::InPlace);
    EXPECT_EQ(a->Library().Name(), "L");
    EXPECT_EQ(shared->GetPlacement(), Placement::Referenced);
    EXPECT_EQ(*RefIf(*root.FindMember("b")), *RefIf(*root.FindMember("c")));
    EXPECT_EQ(IntOf(a->FindMember("x")), 1);
    EXPECT_EQ(IntOf(shared->FindMember("x")), 2);
}

TEST(ReaderArrays, AllThreeNullRecordsFillTheirSlots) {
    ByteBuilder b;
    b.Header(1).Record(RT::ArraySingleObject).I32(1).I32(300);
    b.Record(RT::ObjectNull).Record(RT::ObjectNullMultiple256).U8(10);
    b.Record(RT::MemberPrimitiveTyped).U8(8).I32(5);
    b.Record(RT::ObjectNullMultiple).I32(287).Reference(2);
    b.String(2, "tail").End();

    auto graph = Read(b.Bytes());
    const auto& items = graph.ArrayIf(graph.Root())->items;
    ASSERT_EQ(items.size(), 300u);
    for (std::size_t i = 0; i < 300; ++i) {
        if (i == 11) {
            EXPECT_EQ(IntOf(&items[i]), 5);
        } else if (i == 299) {
            EXPECT_EQ(*graph.StringIf(items[i]), "tail");
        } else {
            EXPECT_TRUE(IsNull(items[i])) << "item " << i;
        }
    }
}

TEST(ReaderArrays, StringItemsKeepTheirIdentityWhenRepeated) {
    ByteBuilder b;
    b.Header(1).Record(RT::ArraySingleString).I32(1).I32(4);
    b.String(2, "a").Reference(2).Record(RT::ObjectNull).String(3, "\xC3\xBC").End();

    auto graph = Read(b.Bytes());
    const auto& array = *graph.ArrayIf(graph.Root());
    EXPECT_EQ(array.elementType, MemberType::OfString());
    ASSERT_EQ(array.items.size(), 4u);
    EXPECT_EQ(*RefIf(array.items[0]), *RefIf(array.items[1]));
    EXPECT_EQ(*graph.StringIf(array.items[0]), "a");
    EXPECT_TRUE(IsNull(array.items[2]));
    EXPECT_EQ(*graph.StringIf(array.items[3]), "\xC3\xBC");
}

TEST(ReaderArrays, RectangularJaggedAndOffsetArraysKeepTheirShape) {
    ByteBuilder b;
    b.Header(1);
    b.Record(RT::SystemClassWithMembersAndTypes).I32(1).Str("Root").I32(2).Str("grid").Str("rows");
    b.Raw({7, 7}).Raw({8, 8}).Reference(2).Reference(3);
    b.Record(RT::BinaryArray).I32(2).U8(5).I32(2).I32(2).I32(2).I32(1).I32(-1).U8(0).U8(8);
    b.I32(11).I32(12).I32(21).I32(22);
    b.Record(RT::BinaryArray).I32(3).U8(1).I32(1).I32(2).U8(7).U8(8);
    b.Reference(4).Record(RT::ArraySinglePrimitive).I32(5).I32(1).U8(8).I32(50);
    b.Record(RT::ArraySinglePrimitive).I32(4).I32(2).U8(8).I32(40).I32(41);
    b.End();

    auto graph = Read(b.Bytes());
    const auto& root = *graph.ClassIf(graph.Root());
    const auto* grid = graph.ArrayIf(*root.FindMember("grid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->shape, ArrayShape::RectangularOffset);
    EXPECT_EQ(grid->lengths, (std::vector<std::int32_t>{2, 2}));
    EXPECT_EQ(grid->lowerBounds, (std::vector<std::int32_t>{1, -1}));
    ASSERT_EQ(grid->items.size(), 4u);
    EXPECT_EQ(IntOf(&grid->items[3]), 22);
    const auto* rows = graph.ArrayIf(*root.FindMember("rows"));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->shape, ArrayShape::Jagged);
    EXPECT_EQ(rows->elementType, MemberType::OfPrimitiveArray(PrimitiveType::Int32));
    const auto* first = graph.ArrayIf(rows->items[0]);
    const auto* second = graph.ArrayIf(rows->items[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(IntOf(&first->items[1]), 41);
    EXPECT_EQ(IntOf(&second->items[0]), 50);
}

TEST(ReaderArrays, SinglePrimitiveBinaryArrayReadsLikeArraySinglePrimitive) {
    auto viaBinary = ByteBuilder().Header(1).Record(RT::BinaryArray).I32(1).U8(0).I32(1).I32(2).U8(0).U8(7);
    viaBinary.Le(std::int16_t{3}).Le(std::int16_t{-4}).End();
    auto viaSingle = ByteBuilder().Header(1).Record(RT::ArraySinglePrimitive).I32(1).I32(2).U8(7);
    viaSingle.Le(std::int16_t{3}).Le(std::int16_t{-4}).End();
    auto a = Read(viaBinary.Bytes());
    auto b = Read(viaSingle.Bytes());
    const auto& x = *a.ArrayIf(a.Root());
    const auto& y = *b.ArrayIf(b.Root());
    EXPECT_EQ(x.elementType, MemberType::OfPrimitive(PrimitiveType::Int16));
    EXPECT_EQ(x.elementType, y.elementType);
    EXPECT_EQ(x.shape, y.shape);
    ASSERT_EQ(x.items.size(), 2u);
    EXPECT_EQ(*PrimitiveIf<std::int16_t>(x.items[1]), -4);
    EXPECT_EQ(*PrimitiveIf<std::int16_t>(y.items[1]), -4);
}

struct PrimitiveCase {
    PrimitiveType type;
    ByteBuilder bytes;
    PrimitiveValue expected;
};

TEST(ReaderPrimitives, EveryPrimitiveKindReadsAsMemberArrayItemAndTypedValue) {
    const std::vector<PrimitiveCase> cases = {
        {PrimitiveType::Boolean, ByteBuilder().U8(1), true},
        {PrimitiveType::Byte, ByteBuilder().U8(0xFE), std::uint8_t{0xFE}},
        {PrimitiveType::Char, ByteBuilder().U8('z'), char32_t{'z'}},
        {PrimitiveType::Char, ByteBuilder().Raw({0xE2, 0x82, 0xAC}), char32_t{0x20AC}},
        {PrimitiveType::Decimal, ByteBuilder().Str("79228162514264337593543950335"),
         Decimal{"79228162514264337593543950335"}},
        {PrimitiveType::Double, ByteBuilder().Le(-0.0), -0.0},
        {PrimitiveType::Int16, ByteBuilder().Le(std::int16_t{-32768}), std::int16_t{-32768}},
        {PrimitiveType::Int32, ByteBuilder().I32(Huge), std::int32_t{Huge}},
        {PrimitiveType::Int64, ByteBuilder().Le(std::int64_t{-1}), std::int64_t{-1}},
        {PrimitiveType::SByte, ByteBuilder().U8(0x80), std::int8_t{-128}},
        {PrimitiveType::Single, ByteBuilder().Le(3.25f), 3.25f},
        {PrimitiveType::TimeSpan, ByteBuilder().Le(std::int64_t{864'000'000'000}), TimeSpan{864'000'000'000}},
        {PrimitiveType::DateTime, ByteBuilder().Le(std::uint64_t{0x88DF60DB81B31000}),
         DateTime{0x88DF60DB81B31000}},
        {PrimitiveType::UInt16, ByteBuilder().Le(std::uint16_t{0xFFFF}), std::uint16_t{0xFFFF}},
        {PrimitiveType::UInt32, ByteBuilder().Le(std::uint32_t{0x80000000}), std::uint32_t{0x80000000}},
        {PrimitiveType::UInt64, ByteBuilder().Le(std::uint64_t{~0ull}), std::uint64_t{~0ull}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(DescribePrimitive(c.expected));
        auto code = static_cast<std::uint8_t>(c.type);
        ByteBuilder b;
        b.Header(1)
            .Record(RT::SystemClassWithMembersAndTypes)
            .I32(1)
            .Str("R")
            .I32(3)
            .Str("raw")
            .Str("boxed")
            .Str("list");
        b.Raw({0, 2, 7}).U8(code).U8(code);
        b.Append(c.bytes.Bytes())
            .Record(RT::MemberPrimitiveTyped)
            .U8(code)
            .Append(c.bytes.Bytes())
            .Reference(2);
        b.Record(RT::ArraySinglePrimitive)
            .I32(2)
            .I32(2)
            .U8(code)
            .Append(c.bytes.Bytes())
            .Append(c.bytes.Bytes());
        b.End();
        const auto graph = Read(b.Bytes());
        const auto& root = *graph.ClassIf(graph.Root());
        EXPECT_EQ(root.Info(0).type, MemberType::OfPrimitive(c.type));
        EXPECT_EQ(root.Info(2).type, MemberType::OfPrimitiveArray(c.type));
        for (const auto* value : {root.FindMember("raw"), root.FindMember("boxed"),
                                  &graph.ArrayIf(*root.FindMember("list"))->items[1]}) {
            const auto* primitive = std::get_if<PrimitiveValue>(value);
            ASSERT_NE(primitive, nullptr);
            EXPECT_TRUE(SameBits(*primitive, c.expected)) << DescribePrimitive(*primitive);
        }
    }
}

struct ErrorCase {
    std::string name;
    ByteBuilder bytes;
    std::string reason;
    std::optional<std::size_t> offset = std::nullopt;
};

ByteBuilder Top() {
    return ByteBuilder().Header(1);
}

std::vector<ErrorCase> ErrorCases() {
    std::vector<ErrorCase> cases;
    auto add = [&](std::string name, ByteBuilder bytes, std::string reason,
                   std::optional<std::size_t> offset = {}) {
        cases.push_back({std::move(name), std::move(bytes), std::move(reason), offset});
    };
    add("empty stream", ByteBuilder(), "the stream is empty", 0);
    add("no header first", ByteBuilder().String(1, "x").End(),
        "starts with a BinaryObjectString record, not a header", 0);
    add("version 2.0", ByteBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).End(), "format version 2.0", 9);
    add("unknown record type", Top().U8(0x30), "unknown record type 48 cannot stand at the top level", 17);
    add("member reference at the top level", Top().Reference(1).End(),
        "a MemberReference record cannot stand", 17);
    add("remoting call record", Top().U8(21), "a MethodCall record cannot stand at the top level", 17);
    add("second header", Top().Header(1), "a SerializedStreamHeader record cannot stand", 17);
    add("reference that is never defined",
        Top().Record(RT::ArraySingleObject).I32(1).I32(1).Reference(9).End(),
        "referenced object id 9 is never defined", 26);
    add("root that is never defined", ByteBuilder().Header(5).String(1, "x").End(),
        "root object id 5 is never defined", 1);
    add("duplicate object id", Top().String(1, "a").String(1, "b").End(), "object id 1 is defined twice", 24);
    add("duplicate library id", Top().Library(2, "A").Library(2, "B"), "library id 2 is defined twice");
    add("empty library name", Top().Library(2, ""), "library 2 has an empty name");
    add("ClassWithId of an unknown metadata id", Top().Record(RT::ClassWithId).I32(1).I32(7).End(),
        "metadata id 7 names no earlier class record", 22);
    add("ClassWithId whose metadata is a string",
        Top().String(2, "s").Record(RT::ClassWithId).I32(1).I32(2).End(),
        "metadata id 2 names no earlier class record");
    add("ClassWithId of metadata that comes later",
        Top()
            .Record(RT::ClassWithId)
            .I32(1)
            .I32(2)
            .Record(RT::SystemClassWithMembers)
            .I32(2)
            .Str("C")
            .I32(0)
            .End(),
        "metadata id 2 names no earlier class record");
    add("class of an unknown library", Top().Record(RT::ClassWithMembers).I32(1).Str("C").I32(0).I32(3).End(),
        "library id 3 has no earlier BinaryLibrary record", 28);
    add("member type of an unknown library",
        Top()
            .Record(RT::SystemClassWithMembersAndTypes)
            .I32(1)
            .Str("C")
            .I32(1)
            .Str("m")
            .U8(4)
            .Str("D")
            .I32(3),
        "library id 3 has no earlier BinaryLibrary record");
    add("bytes after MessageEnd", Top().String(1, "x").End().U8(0), "1 bytes follow MessageEnd");
    add("no MessageEnd", Top().String(1, "x"), "truncated: record type needs 1 bytes, 0 left");
    add("string length of 2^31-1",
        Top().Record(RT::BinaryObjectString).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}),
        "truncated: string needs 2147483647 bytes");
    add("string length of more than 31 bits",
        Top().Record(RT::BinaryObjectString).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x08}),
        "does not fit in 31 bits", 22);
    add("string that is not UTF-8", Top().String(1, "\xED\xA0\x80").End(), "string is not valid UTF-8");
    add("member count of 2^31-1", Top().Record(RT::SystemClassWithMembers).I32(1).Str("C").I32(Huge),
        "member names and types of 2147483647 needs at least");
    add("negative member count", Top().Record(RT::SystemClassWithMembers).I32(1).Str("C").I32(-1),
        "member count is negative");
    add("primitive array length of 2^31-1", Top().Record(RT::ArraySinglePrimitive).I32(1).I32(Huge).U8(8),
        "array items of 2147483647 needs at least 8589934588 bytes");
    add("object array length of 2^31-1 without items",
        Top().Record(RT::ArraySingleObject).I32(1).I32(Huge).End(),
        "a MessageEnd record cannot be a member or item value");
    add("negative array length", Top().Record(RT::ArraySingleString).I32(1).I32(-5),
        "array length is negative");
    add("rank of 2^31-1", Top().Record(RT::BinaryArray).I32(1).U8(2).I32(Huge),
        "rank 2147483647 does not fit");
    add("rank 0", Top().Record(RT::BinaryArray).I32(1).U8(2).I32(0), "rank 0 does not fit");
    add("single shape of rank 2", Top().Record(RT::BinaryArray).I32(1).U8(0).I32(2),
        "rank 2 does not fit array shape 0");
    add("dimensions multiplying past 2^31",
        Top().Record(RT::BinaryArray).I32(1).U8(2).I32(2).I32(65536).I32(65536).U8(2),
        "more items than the format allows");
    add("unknown array shape", Top().Record(RT::BinaryArray).I32(1).U8(6), "unknown array shape 6");
    add("null run past the end of the array",
        Top().Record(RT::ArraySingleObject).I32(1).I32(3).Record(RT::ObjectNullMultiple256).U8(4),
        "null run of 4 passes the end of the array", 26);
    add("null run as a member value",
        Top()
            .Record(RT::SystemClassWithMembers)
            .I32(1)
            .Str("C")
            .I32(1)
            .Str("m")
            .Record(RT::ObjectNullMultiple256)
            .U8(2),
        "ObjectNullMultiple256 record outside an array");
    add("null run of zero",
        Top().Record(RT::ArraySingleObject).I32(1).I32(3).Record(RT::ObjectNullMultiple256).U8(0),
        "null run of 0 items");
    add("negative null run",
        Top().Record(RT::ArraySingleObject).I32(1).I32(3).Record(RT::ObjectNullMultiple).I32(-1),
        "null run of -1 items");
    add("null run of 2^31-1 in an array of 2^31-1",
        Top().Record(RT::ArraySingleObject).I32(1).I32(Huge).Record(RT::ObjectNullMultiple).I32(Huge).End(),
        "null runs fill more than 1048576 array items");
    add("Boolean byte 2", Top().Record(RT::ArraySinglePrimitive).I32(1).I32(1).U8(1).U8(2).End(),
        "Boolean byte is 2", 27);
    add("typed value of primitive type String",
        Top().Record(RT::ArraySingleObject).I32(1).I32(1).Record(RT::MemberPrimitiveTyped).U8(18),
        "primitive type 18 cannot be a value's type");
    add("primitive type 4", Top().Record(RT::ArraySinglePrimitive).I32(1).I32(0).U8(4).End(),
        "primitive type 4 cannot");
    add("unknown binary type",
        Top().Record(RT::SystemClassWithMembersAndTypes).I32(1).Str("C").I32(1).Str("m").U8(8),
        "unknown binary type 8");
    add("overlong Char", Top().Record(RT::ArraySinglePrimitive).I32(1).I32(1).U8(3).Raw({0xC0, 0x80}).End(),
        "Char is not a valid UTF-8 character");
    ByteBuilder deep = Top();
    for (int i = 0; i < 65; ++i) {
        deep.Record(RT::SystemClassWithMembers).I32(i + 1).Str("N").I32(1).Str("c");
    }
    deep.Record(RT::ObjectNull).End();
    add("65 nested records", deep, "records nest deeper than 64");
    return cases;
}

TEST(ReaderErrors, MalformedStreamsGiveAFormatErrorAtTheOffendingByteWithoutLargeAllocations) {
    for (const auto& c : ErrorCases()) {
        SCOPED_TRACE(c.name);
        std::optional<FormatError> caught;
        std::size_t largest = 0;
        std::size_t peak = 0;
        {
            AllocationProbe probe;
            try {
                Read(c.bytes.Bytes());
            } catch (const FormatError& error) {
                caught = error;
            }
            largest = probe.Largest();
            peak = probe.PeakGrowth();
        }
        ASSERT_TRUE(caught) << "read without error";
        EXPECT_THAT(caught->Reason(), HasSubstr(c.reason));
        if (c.offset) {
            EXPECT_EQ(caught->Offset(), *c.offset);
        }
        EXPECT_THAT(caught->what(), HasSubstr("at byte " + std::to_string(caught->Offset())));
        EXPECT_LT(largest, 64u * 1024u) << "largest allocation";
        EXPECT_LT(peak, 1024u * 1024u) << "peak heap growth";
    }
}

TEST(ReaderLimits, DepthAndNullRunBoundsAreTheOnesInTheOptions) {
    auto nested = [](int levels) {
        ByteBuilder b = Top();
        for (int i = 0; i < levels; ++i) {
            b.Record(RT::SystemClassWithMembers).I32(i + 1).Str("N").I32(1).Str("c");
        }
        return b.Record(RT::ObjectNull).End();
    };
    EXPECT_NO_THROW(Read(nested(64).Bytes()));
    EXPECT_NO_THROW(Read(nested(10).Bytes(), {10, 16}));
    EXPECT_THROW(Read(nested(11).Bytes(), {10, 16}), FormatError);

    auto nulls = Top().Record(RT::ArraySingleObject).I32(1).I32(9).Record(RT::ObjectNullMultiple256).U8(5);
    nulls.Record(RT::ObjectNull).Record(RT::ObjectNullMultiple256).U8(3).End();
    EXPECT_NO_THROW(Read(nulls.Bytes(), {64, 8}));
    EXPECT_THROW(Read(nulls.Bytes(), {64, 7}), FormatError);
}

} // namespace
