#include "engine/nrbf/Reader.hpp"

#include "engine/nrbf/ByteReader.hpp"
#include "engine/nrbf/Errors.hpp"
#include "engine/nrbf/PrimitiveCodec.hpp"
#include "engine/portability/MemoryResource.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <fmt/format.h>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace Engine::Nrbf {

namespace {

constexpr std::int32_t MaxRank = 32;
// Member values or array items sized before their records are read: enough for the objects of a save,
// little enough that records nested to the maximum depth cost next to nothing.
constexpr std::size_t ValuesReservedAhead = 16;

std::string Describe(std::uint8_t code) {
    auto name = RecordTypeName(code);
    return name.empty() ? fmt::format("unknown record type {}", code) : fmt::format("a {} record", name);
}

// Records that define an object (and so may stand at the top level or be nested as a value).
bool DefinesObject(RecordType type) {
    switch (type) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
        return true;
    default:
        return false;
    }
}

bool IsOneDimensional(ArrayShape shape) {
    return shape == ArrayShape::Single || shape == ArrayShape::SingleOffset || shape == ArrayShape::Jagged ||
           shape == ArrayShape::JaggedOffset;
}

// A reference whose target is looked up once the whole stream is read (it may come later).
struct Fixup {
    ObjectRef holder;
    std::size_t slot;
    std::int32_t id;
    std::size_t offset;
};

// What one record in a member or item position gave: a value, a reference to resolve, or a null run.
struct Slot {
    Value value;
    std::optional<std::int32_t> reference;
    std::size_t nullRun = 0;
    std::size_t offset = 0;
};

enum class NullRuns : std::uint8_t { Allowed, Refused };

class StreamReader {
public:
    StreamReader(std::span<const std::uint8_t> bytes, const ReadOptions& options_)
        : in(bytes), options(options_) {
        fixups.reserve(ValuesReservedAhead);
    }

    Graph Run() {
        if (in.Remaining() == 0) {
            in.Fail("the stream is empty");
        }
        if (auto code = in.U8("record type");
            code != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            ByteReader::FailAt(0, fmt::format("the stream starts with {}, not a header", Describe(code)));
        }
        auto rootId = in.I32("root id");
        in.I32("header id");
        auto versionOffset = in.Offset();
        auto major = in.I32("major version");
        auto minor = in.I32("minor version");
        if (major != 1 || minor != 0) {
            ByteReader::FailAt(versionOffset, fmt::format("format version {}.{} is not 1.0", major, minor));
        }
        for (;;) {
            auto offset = in.Offset();
            auto code = in.U8("record type");
            auto type = static_cast<RecordType>(code);
            if (type == RecordType::MessageEnd) {
                break;
            }
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
            } else if (DefinesObject(type)) {
                ReadObject(type, offset, Placement::Referenced, 1);
            } else {
                ByteReader::FailAt(offset, fmt::format("{} cannot stand at the top level", Describe(code)));
            }
        }
        if (in.Remaining() != 0) {
            in.Fail(fmt::format("{} bytes follow MessageEnd", in.Remaining()));
        }
        Resolve(rootId);
        return std::move(graph);
    }

private:
    void ReadLibrary() {
        auto offset = in.Offset();
        auto id = in.I32("library id");
        auto name = in.String("library name");
        if (name.empty()) {
            ByteReader::FailAt(offset, fmt::format("library {} has an empty name", id));
        }
        if (!libraries.emplace(id, LibraryName(std::move(name))).second) {
            ByteReader::FailAt(offset, fmt::format("library id {} is defined twice", id));
        }
    }

    LibraryName ReadLibraryId() {
        auto offset = in.Offset();
        auto id = in.I32("library id");
        auto found = libraries.find(id);
        if (found == libraries.end()) {
            ByteReader::FailAt(offset, fmt::format("library id {} has no earlier BinaryLibrary record", id));
        }
        return found->second;
    }

    void Register(std::int32_t id, ObjectRef ref, std::size_t offset) {
        if (!objects.emplace(id, ref).second) {
            ByteReader::FailAt(offset, fmt::format("object id {} is defined twice", id));
        }
    }

    BinaryType ReadBinaryType() {
        auto offset = in.Offset();
        auto code = in.U8("binary type");
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            ByteReader::FailAt(offset, fmt::format("unknown binary type {}", code));
        }
        return static_cast<BinaryType>(code);
    }

    PrimitiveType ReadPrimitiveType() {
        auto offset = in.Offset();
        auto code = in.U8("primitive type");
        auto type = PrimitiveTypeFromByte(code);
        if (!type) {
            ByteReader::FailAt(offset, fmt::format("primitive type {} cannot be a value's type", code));
        }
        return *type;
    }

    MemberType ReadTypeInfo(BinaryType kind) {
        switch (kind) {
        case BinaryType::Primitive:
            return MemberType::OfPrimitive(ReadPrimitiveType());
        case BinaryType::PrimitiveArray:
            return MemberType::OfPrimitiveArray(ReadPrimitiveType());
        case BinaryType::SystemClass:
            return MemberType::OfSystemClass(in.String("class name"));
        case BinaryType::Class: {
            auto name = in.String("class name");
            return MemberType::OfClass(std::move(name), ReadLibraryId());
        }
        case BinaryType::String:
            return MemberType::OfString();
        case BinaryType::ObjectArray:
            return MemberType::OfObjectArray();
        case BinaryType::StringArray:
            return MemberType::OfStringArray();
        case BinaryType::Object:
            break;
        }
        return MemberType::OfObject();
    }

    ObjectRef ReadObject(RecordType type, std::size_t offset, Placement placement, unsigned depth) {
        if (depth > options.maxDepth) {
            ByteReader::FailAt(offset, fmt::format("records nest deeper than {}", options.maxDepth));
        }
        switch (type) {
        case RecordType::ClassWithId:
            return ReadClassWithId(offset, placement, depth);
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return ReadClass(type, offset, placement, depth);
        case RecordType::BinaryObjectString: {
            auto id = in.I32("object id");
            auto ref = graph.AddString(in.String("string"));
            Register(id, ref, offset);
            return ref;
        }
        case RecordType::BinaryArray:
            return ReadBinaryArray(offset, depth);
        default:
            return ReadSingleArray(type, offset, depth);
        }
    }

    ObjectRef ReadClassWithId(std::size_t offset, Placement placement, unsigned depth) {
        auto id = in.I32("object id");
        auto metadataOffset = in.Offset();
        auto metadataId = in.I32("metadata id");
        auto found = layouts.find(metadataId);
        if (found == layouts.end()) {
            ByteReader::FailAt(metadataOffset,
                               fmt::format("metadata id {} names no earlier class record", metadataId));
        }
        return ReadInstance(id, offset, found->second, placement, depth);
    }

    ObjectRef ReadClass(RecordType type, std::size_t offset, Placement placement, unsigned depth) {
        bool system =
            type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
        bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                     type == RecordType::ClassWithMembersAndTypes;
        auto id = in.I32("object id");
        auto layout = std::make_shared<ClassLayout>();
        layout->name = in.String("class name");
        auto count = static_cast<std::size_t>(in.Count("member count"));
        in.RequireItems(count, typed ? 2 : 1, "member names and types");
        layout->members.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            layout->members.push_back({in.String("member name"), MemberType::OfObject()});
        }
        if (typed) {
            // All kinds come before all additional type information.
            for (auto& member : layout->members) {
                member.type.kind = ReadBinaryType();
            }
            for (auto& member : layout->members) {
                member.type = ReadTypeInfo(member.type.kind);
            }
        }
        if (!system) {
            layout->library = ReadLibraryId();
        }
        return ReadInstance(id, offset, std::move(layout), placement, depth);
    }

    ObjectRef ReadInstance(std::int32_t id, std::size_t offset, std::shared_ptr<ClassLayout> layout,
                           Placement placement, unsigned depth) {
        // The instance takes its place in the graph only once its values are read, and they are
        // allocated as their bytes arrive: a ClassWithId costs nine bytes whatever its member count, and
        // nested ones would otherwise all allocate before any byte of their values is known to exist.
        auto ref = graph.AddString({});
        Register(id, ref, offset);
        layouts.emplace(id, layout);
        std::vector<Value> values;
        // Reserved only up to a small bound: the member count is not yet backed by value bytes.
        values.reserve(std::min(layout->members.size(), ValuesReservedAhead));
        for (const auto& member : layout->members) {
            if (member.type.kind == BinaryType::Primitive) {
                values.emplace_back(ReadPrimitive(in, member.type.primitive));
                continue;
            }
            auto slot = ReadSlot(NullRuns::Refused, depth);
            if (slot.reference) {
                fixups.push_back({ref, values.size(), *slot.reference, slot.offset});
            }
            values.push_back(std::move(slot.value));
        }
        graph.At(ref) = ClassValue(std::move(layout), std::move(values), placement);
        return ref;
    }

    Slot ReadSlot(NullRuns nullRuns, unsigned depth) {
        for (;;) {
            auto offset = in.Offset();
            auto code = in.U8("value record type");
            auto type = static_cast<RecordType>(code);
            switch (type) {
            case RecordType::BinaryLibrary:
                ReadLibrary();
                continue;
            case RecordType::MemberReference:
                return {Null{}, in.I32("referenced id"), 0, offset};
            case RecordType::ObjectNull:
                return {Null{}, std::nullopt, 0, offset};
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (nullRuns == NullRuns::Refused) {
                    ByteReader::FailAt(offset, fmt::format("{} outside an array", Describe(code)));
                }
                std::int64_t run =
                    type == RecordType::ObjectNullMultiple256 ? in.U8("null count") : in.I32("null count");
                if (run <= 0) {
                    ByteReader::FailAt(offset, fmt::format("null run of {} items", run));
                }
                return {Null{}, std::nullopt, static_cast<std::size_t>(run), offset};
            }
            case RecordType::MemberPrimitiveTyped: {
                auto primitiveType = ReadPrimitiveType();
                return {ReadPrimitive(in, primitiveType), std::nullopt, 0, offset};
            }
            default:
                if (!DefinesObject(type)) {
                    ByteReader::FailAt(offset,
                                       fmt::format("{} cannot be a member or item value", Describe(code)));
                }
                return {ReadObject(type, offset, Placement::InPlace, depth + 1), std::nullopt, 0, offset};
            }
        }
    }

    ObjectRef ReadBinaryArray(std::size_t offset, unsigned depth) {
        auto id = in.I32("object id");
        auto shapeOffset = in.Offset();
        auto shapeCode = in.U8("array shape");
        if (shapeCode > static_cast<std::uint8_t>(ArrayShape::RectangularOffset)) {
            ByteReader::FailAt(shapeOffset, fmt::format("unknown array shape {}", shapeCode));
        }
        auto shape = static_cast<ArrayShape>(shapeCode);
        auto rankOffset = in.Offset();
        auto rank = in.I32("array rank");
        if (rank < 1 || rank > MaxRank || (IsOneDimensional(shape) && rank != 1)) {
            ByteReader::FailAt(rankOffset,
                               fmt::format("rank {} does not fit array shape {}", rank, shapeCode));
        }
        ArrayValue array;
        array.shape = shape;
        auto dimensions = static_cast<std::size_t>(rank);
        in.RequireItems(dimensions, 4, "array lengths");
        std::uint64_t total = 1;
        for (std::size_t i = 0; i < dimensions; ++i) {
            auto length = in.Count("array length");
            total *= static_cast<std::uint64_t>(length);
            if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                ByteReader::FailAt(rankOffset, "array has more items than the format allows");
            }
            if (array.IsRectangular()) {
                array.lengths.push_back(length);
            }
        }
        if (array.HasLowerBounds()) {
            in.RequireItems(dimensions, 4, "array lower bounds");
            for (std::size_t i = 0; i < dimensions; ++i) {
                array.lowerBounds.push_back(in.I32("array lower bound"));
            }
        }
        array.elementType = ReadTypeInfo(ReadBinaryType());
        auto ref = graph.Add(std::move(array));
        Register(id, ref, offset);
        ReadItems(ref, static_cast<std::size_t>(total), depth);
        return ref;
    }

    ObjectRef ReadSingleArray(RecordType type, std::size_t offset, unsigned depth) {
        auto id = in.I32("object id");
        auto length = static_cast<std::size_t>(in.Count("array length"));
        ArrayValue array;
        if (type == RecordType::ArraySinglePrimitive) {
            array.elementType = MemberType::OfPrimitive(ReadPrimitiveType());
        } else if (type == RecordType::ArraySingleString) {
            array.elementType = MemberType::OfString();
        } else {
            array.elementType = MemberType::OfObject();
        }
        auto ref = graph.Add(std::move(array));
        Register(id, ref, offset);
        ReadItems(ref, length, depth);
        return ref;
    }

    void ReadItems(ObjectRef ref, std::size_t total, unsigned depth) {
        auto& array = graph.Array(ref);
        auto& items = array.items;
        if (array.elementType.kind == BinaryType::Primitive) {
            auto type = array.elementType.primitive;
            in.RequireItems(total, MinimumWireSize(type), "array items");
            items.reserve(total);
            for (std::size_t i = 0; i < total; ++i) {
                items.emplace_back(ReadPrimitive(in, type));
            }
            return;
        }
        // Reserved only up to a small bound: arrays nested in items would each reserve against the same
        // remaining bytes. Items grow as their records arrive; null runs have their own budget.
        items.reserve(std::min(total, ValuesReservedAhead));
        while (items.size() < total) {
            auto slot = ReadSlot(NullRuns::Allowed, depth);
            if (slot.nullRun > 0) {
                if (slot.nullRun > total - items.size()) {
                    ByteReader::FailAt(
                        slot.offset, fmt::format("null run of {} passes the end of the array", slot.nullRun));
                }
                if (slot.nullRun > options.maxNullRunItems - nullRunItems) {
                    ByteReader::FailAt(slot.offset, fmt::format("null runs fill more than {} array items",
                                                                options.maxNullRunItems));
                }
                nullRunItems += slot.nullRun;
                items.resize(items.size() + slot.nullRun);
            } else if (slot.reference) {
                fixups.push_back({ref, items.size(), *slot.reference, slot.offset});
                items.emplace_back(Null{});
            } else {
                items.push_back(std::move(slot.value));
            }
        }
    }

    ObjectRef Lookup(std::int32_t id, std::size_t offset, std::string_view what) {
        auto found = objects.find(id);
        if (found == objects.end()) {
            ByteReader::FailAt(offset, fmt::format("{} {} is never defined", what, id));
        }
        // Whatever is referred to has an identity of its own, so it is not an in-place value.
        if (auto* value = graph.ClassIf(found->second)) {
            value->SetPlacement(Placement::Referenced);
        }
        return found->second;
    }

    void Resolve(std::int32_t rootId) {
        for (const auto& fixup : fixups) {
            auto target = Lookup(fixup.id, fixup.offset, "referenced object id");
            auto& holder = graph.At(fixup.holder);
            if (auto* value = std::get_if<ClassValue>(&holder)) {
                value->ValueAt(fixup.slot) = target;
            } else {
                std::get<ArrayValue>(holder).items[fixup.slot] = target;
            }
        }
        graph.SetRoot(Lookup(rootId, 1, "root object id"));
    }

    ByteReader in;
    const ReadOptions& options;
    Graph graph;
    // The bookkeeping below lives for one read and only grows: it takes its memory from one arena, which
    // starts here and holds all of it for a save, rather than from the heap node by node.
    std::array<std::byte, 4096> arenaStart;
    Pmr::MonotonicBuffer arena{arenaStart.data(), arenaStart.size()};
    // Ordered maps: ids come from the stream, and a hash of them could be made to collide.
    Pmr::map<std::int32_t, LibraryName> libraries{&arena};
    Pmr::map<std::int32_t, ObjectRef> objects{&arena};
    // Layout of every class instance by id, for ClassWithId records.
    Pmr::map<std::int32_t, std::shared_ptr<ClassLayout>> layouts{&arena};
    Pmr::vector<Fixup> fixups{&arena};
    std::size_t nullRunItems = 0;
};

} // namespace

Graph Read(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
    return StreamReader(bytes, options).Run();
}

} // namespace Engine::Nrbf
