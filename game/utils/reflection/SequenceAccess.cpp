#include "game/utils/reflection/SequenceAccess.hpp"

#include "engine/system/DateTime.hpp"

#include <cstdint>
#include <unordered_map>

namespace Tessivar::Utils {

namespace {

using Table = std::unordered_map<std::type_index, SequenceAccess>;

template <class... Element> void AddVectorsOf() {
    (RegisterSequenceType<std::vector<Element>>(), ...);
}

Table& Sequences() {
    static Table table;
    return table;
}

void FillKnownSequences() {
    AddVectorsOf<bool, std::int8_t, std::int16_t, std::int32_t, std::int64_t, std::uint8_t, std::uint16_t,
                 std::uint32_t, std::uint64_t, float, double, std::string, Engine::DateTime>();
    RegisterSequenceType<std::string>();
}

/// The table with the standard sequences added on first use; they go in through the plain table, which is
/// why registering one of them earlier by hand makes no difference.
Table& KnownSequences() {
    static const bool filled = (FillKnownSequences(), true);
    (void)filled;
    return Sequences();
}

} // namespace

namespace Detail {

void AddSequenceAccess(std::type_index type, SequenceAccess access) {
    Sequences().insert_or_assign(type, std::move(access));
}

} // namespace Detail

const SequenceAccess* FindSequenceAccess(std::type_index type) {
    const Table& table = KnownSequences();
    const auto found = table.find(type);
    return found == table.end() ? nullptr : &found->second;
}

} // namespace Tessivar::Utils
