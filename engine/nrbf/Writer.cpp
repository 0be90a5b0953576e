#include "engine/nrbf/Writer.hpp"

#include "engine/nrbf/ByteWriter.hpp"
#include "engine/nrbf/Errors.hpp"
#include "engine/nrbf/PrimitiveCodec.hpp"
#include "engine/nrbf/RecordType.hpp"
#include "engine/nrbf/Utf8.hpp"

#include <deque>
#include <fmt/format.h>
#include <limits>
#include <unordered_map>

namespace Engine::Nrbf {

namespace {

constexpr std::size_t MaxRank = 32;

class StreamWriter {
public:
    explicit StreamWriter(const Graph& graph_)
        : graph(graph_), ids(graph_.Size(), 0), inProgress(graph_.Size(), false) {}

    std::vector<std::uint8_t> Run() {
        const auto* root = RefIf(graph.Root());
        if (!root) {
            throw ModelError("The root of a written graph must be an object");
        }
        const auto& object = graph.At(*root);
        if (const auto* cls = std::get_if<ClassValue>(&object);
            cls && cls->GetPlacement() == Placement::InPlace) {
            throw ModelError("The root of a written graph cannot be an in-place instance");
        }
        Record(RecordType::SerializedStreamHeader);
        out.I32(1);
        out.I32(-1);
        out.I32(1);
        out.I32(0);
        ids[root->index] = NextId();
        queue.push_back(*root);
        while (!queue.empty()) {
            auto ref = queue.front();
            queue.pop_front();
            std::visit(
                [&](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, ClassValue>) {
                        WriteClass(value, ids[ref.index], 1);
                    } else if constexpr (std::is_same_v<T, ArrayValue>) {
                        WriteArray(value, ids[ref.index], ref, 1);
                    } else {
                        WriteString(value, ids[ref.index]);
                    }
                },
                graph.At(ref));
        }
        Record(RecordType::MessageEnd);
        return out.Take();
    }

private:
    std::int32_t NextId() {
        if (lastId == std::numeric_limits<std::int32_t>::max()) {
            throw ModelError("Graph needs more object ids than the format has");
        }
        return ++lastId;
    }

    void Record(RecordType type) { out.U8(static_cast<std::uint8_t>(type)); }

    void Text(std::string_view text, std::string_view what) {
        if (!IsValidUtf8(text)) {
            throw ModelError(fmt::format("{} is not valid UTF-8", what));
        }
        out.String(text);
    }

    void WriteString(const std::string& text, std::int32_t id) {
        Record(RecordType::BinaryObjectString);
        out.I32(id);
        Text(text, "A string value");
    }

    std::int32_t LibraryId(const LibraryName& library) {
        if (auto found = libraries.find(library.Name()); found != libraries.end()) {
            return found->second;
        }
        auto id = NextId();
        Record(RecordType::BinaryLibrary);
        out.I32(id);
        Text(library.Name(), "A library name");
        libraries.emplace(library.Name(), id);
        return id;
    }

    // Libraries must precede the first record that names them, so a class record writes them first.
    void EnsureLibraries(const MemberType& type, std::string_view where) {
        if (type.kind == BinaryType::Class) {
            if (type.library.IsSystem()) {
                throw ModelError(
                    fmt::format("{}: a Class type needs a library (SystemClass has none)", where));
            }
            LibraryId(type.library);
        }
    }

    void WriteTypeInfo(const MemberType& type) {
        if (static_cast<std::uint8_t>(type.kind) > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            throw ModelError("A member type has an unknown kind");
        }
        bool primitive = type.kind == BinaryType::Primitive || type.kind == BinaryType::PrimitiveArray;
        if (primitive && !PrimitiveTypeFromByte(static_cast<std::uint8_t>(type.primitive))) {
            throw ModelError("A member type has an unknown primitive kind");
        }
        switch (type.kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            out.U8(static_cast<std::uint8_t>(type.primitive));
            break;
        case BinaryType::SystemClass:
            Text(type.className, "A class name");
            break;
        case BinaryType::Class:
            Text(type.className, "A class name");
            out.I32(libraries.at(type.library.Name()));
            break;
        default:
            break;
        }
    }

    std::optional<std::int32_t> FindMetadata(const ClassLayout& layout) const {
        auto found = metadata.find(layout.name);
        if (found != metadata.end()) {
            for (const auto& [known, id] : found->second) {
                if (known == &layout || *known == layout) {
                    return id;
                }
            }
        }
        return std::nullopt;
    }

    void WriteClass(const ClassValue& value, std::int32_t id, unsigned depth) {
        if (depth > DefaultMaxDepth) {
            throw ModelError(fmt::format("In-place instances nest deeper than {}", DefaultMaxDepth));
        }
        const auto& layout = value.Layout();
        if (auto metadataId = FindMetadata(layout)) {
            Record(RecordType::ClassWithId);
            out.I32(id);
            out.I32(*metadataId);
        } else {
            WriteClassRecord(layout, id);
        }
        for (std::size_t i = 0; i < value.MemberCount(); ++i) {
            WriteSlot(layout.members[i].type, value.ValueAt(i), depth,
                      [&] { return fmt::format("Member {} of {}", layout.members[i].name, layout.name); });
        }
    }

    void WriteClassRecord(const ClassLayout& layout, std::int32_t id) {
        auto system = layout.library.IsSystem();
        std::int32_t libraryId = system ? 0 : LibraryId(layout.library);
        for (const auto& member : layout.members) {
            EnsureLibraries(member.type, fmt::format("Member {} of {}", member.name, layout.name));
        }
        if (layout.members.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw ModelError(fmt::format("{} has more members than the format allows", layout.name));
        }
        Record(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        out.I32(id);
        Text(layout.name, "A class name");
        out.I32(static_cast<std::int32_t>(layout.members.size()));
        for (const auto& member : layout.members) {
            Text(member.name, "A member name");
        }
        for (const auto& member : layout.members) {
            out.U8(static_cast<std::uint8_t>(member.type.kind));
        }
        for (const auto& member : layout.members) {
            WriteTypeInfo(member.type);
        }
        if (!system) {
            out.I32(libraryId);
        }
        metadata[layout.name].emplace_back(&layout, id);
    }

    template <class Where>
    void WriteSlot(const MemberType& type, const Value& value, unsigned depth, const Where& where) {
        if (type.kind != BinaryType::Primitive) {
            WriteValueRecord(value, depth);
            return;
        }
        const auto* primitive = std::get_if<PrimitiveValue>(&value);
        if (!primitive || PrimitiveTypeOf(*primitive) != type.primitive) {
            throw ModelError(fmt::format("{} is declared {} but holds {}", where(),
                                         PrimitiveTypeName(type.primitive),
                                         primitive ? DescribePrimitive(*primitive) : "no primitive"));
        }
        WritePrimitive(out, *primitive);
    }

    void WriteValueRecord(const Value& value, unsigned depth) {
        if (IsNull(value)) {
            Record(RecordType::ObjectNull);
            return;
        }
        if (const auto* primitive = std::get_if<PrimitiveValue>(&value)) {
            Record(RecordType::MemberPrimitiveTyped);
            out.U8(static_cast<std::uint8_t>(PrimitiveTypeOf(*primitive)));
            WritePrimitive(out, *primitive);
            return;
        }
        auto ref = std::get<ObjectRef>(value);
        const auto& object = graph.At(ref);
        if (const auto* text = std::get_if<std::string>(&object); text && ids[ref.index] == 0) {
            ids[ref.index] = NextId();
            // Inline would nest one level deeper than a reader accepts; a top-level record does not.
            if (depth < DefaultMaxDepth) {
                WriteString(*text, ids[ref.index]);
                return;
            }
            queue.push_back(ref);
        }
        if (const auto* cls = std::get_if<ClassValue>(&object);
            cls && cls->GetPlacement() == Placement::InPlace) {
            if (inProgress[ref.index]) {
                throw ModelError(
                    fmt::format("In-place instance {} ({}) contains itself", ref.index, cls->Name()));
            }
            inProgress[ref.index] = true;
            WriteClass(*cls, -NextId(), depth + 1);
            inProgress[ref.index] = false;
            return;
        }
        if (ids[ref.index] == 0) {
            ids[ref.index] = NextId();
            queue.push_back(ref);
        }
        Record(RecordType::MemberReference);
        out.I32(ids[ref.index]);
    }

    static std::int32_t CheckedLength(std::size_t length, std::string_view what) {
        if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw ModelError(fmt::format("{} is longer than the format allows", what));
        }
        return static_cast<std::int32_t>(length);
    }

    // The lengths to write, one per dimension, after checking that the shape and items agree.
    std::vector<std::int32_t> CheckShape(const ArrayValue& array, ObjectRef ref) const {
        auto where = fmt::format("Array {}", ref.index);
        if (static_cast<std::uint8_t>(array.shape) >
            static_cast<std::uint8_t>(ArrayShape::RectangularOffset)) {
            throw ModelError(fmt::format("{} has an unknown shape", where));
        }
        std::vector<std::int32_t> lengths;
        if (array.IsRectangular()) {
            if (array.lengths.empty() || array.lengths.size() > MaxRank) {
                throw ModelError(fmt::format("{} needs 1 to {} lengths", where, MaxRank));
            }
            std::uint64_t product = 1;
            for (auto length : array.lengths) {
                if (length < 0) {
                    throw ModelError(fmt::format("{} has a negative length", where));
                }
                product *= static_cast<std::uint64_t>(length);
                if (product > array.items.size()) {
                    break;
                }
            }
            if (product != array.items.size()) {
                throw ModelError(
                    fmt::format("{}: lengths do not multiply to its {} items", where, array.items.size()));
            }
            lengths = array.lengths;
        } else {
            if (!array.lengths.empty()) {
                throw ModelError(fmt::format("{}: only rectangular shapes take lengths", where));
            }
            lengths.push_back(CheckedLength(array.items.size(), where));
        }
        if (array.HasLowerBounds() ? array.lowerBounds.size() != lengths.size()
                                   : !array.lowerBounds.empty()) {
            throw ModelError(fmt::format("{}: lower bounds do not match its shape", where));
        }
        return lengths;
    }

    void WriteArray(const ArrayValue& array, std::int32_t id, ObjectRef ref, unsigned depth) {
        auto lengths = CheckShape(array, ref);
        const auto& element = array.elementType;
        auto kind = element.kind;
        bool single = array.shape == ArrayShape::Single;
        if (single && kind == BinaryType::Primitive) {
            Record(RecordType::ArraySinglePrimitive);
            out.I32(id);
            out.I32(lengths[0]);
            out.U8(static_cast<std::uint8_t>(element.primitive));
        } else if (single && (kind == BinaryType::String || kind == BinaryType::Object)) {
            Record(kind == BinaryType::String ? RecordType::ArraySingleString
                                              : RecordType::ArraySingleObject);
            out.I32(id);
            out.I32(lengths[0]);
        } else {
            EnsureLibraries(element, fmt::format("Array {}", ref.index));
            Record(RecordType::BinaryArray);
            out.I32(id);
            out.U8(static_cast<std::uint8_t>(array.shape));
            out.I32(static_cast<std::int32_t>(lengths.size()));
            for (auto length : lengths) {
                out.I32(length);
            }
            for (auto bound : array.lowerBounds) {
                out.I32(bound);
            }
            out.U8(static_cast<std::uint8_t>(kind));
            WriteTypeInfo(element);
        }
        WriteItems(array, ref, depth);
    }

    void WriteItems(const ArrayValue& array, ObjectRef ref, unsigned depth) {
        const auto& items = array.items;
        if (array.elementType.kind == BinaryType::Primitive) {
            for (std::size_t i = 0; i < items.size(); ++i) {
                WriteSlot(array.elementType, items[i], depth,
                          [&] { return fmt::format("Item {} of array {}", i, ref.index); });
            }
            return;
        }
        for (std::size_t i = 0; i < items.size();) {
            if (!IsNull(items[i])) {
                WriteValueRecord(items[i], depth);
                ++i;
                continue;
            }
            std::size_t run = 1;
            while (i + run < items.size() && IsNull(items[i + run])) {
                ++run;
            }
            WriteNullRun(run);
            i += run;
        }
    }

    void WriteNullRun(std::size_t run) {
        if (run == 1) {
            Record(RecordType::ObjectNull);
        } else if (run <= 255) {
            Record(RecordType::ObjectNullMultiple256);
            out.U8(static_cast<std::uint8_t>(run));
        } else {
            Record(RecordType::ObjectNullMultiple);
            out.I32(static_cast<std::int32_t>(run));
        }
    }

    const Graph& graph;
    ByteWriter out;
    std::int32_t lastId = 0;
    // Id of each referenced object or string once it has one; 0 before.
    std::vector<std::int32_t> ids;
    // In-place instances being written, to catch one that contains itself.
    std::vector<bool> inProgress;
    std::deque<ObjectRef> queue;
    std::unordered_map<std::string, std::int32_t> libraries;
    std::unordered_map<std::string, std::vector<std::pair<const ClassLayout*, std::int32_t>>> metadata;
};

} // namespace

std::vector<std::uint8_t> Write(const Graph& graph) {
    return StreamWriter(graph).Run();
}

} // namespace Engine::Nrbf
