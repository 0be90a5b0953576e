#include "fuzz/support/TextSample.hpp"

#include "engine/reflect/Describe.hpp"
#include "engine/system/DateTimeCodec.hpp"
#include "game/data/DataTypes.hpp"
#include "game/utils/collections/EntryListCodec.hpp"
#include "game/utils/text/TextTypes.hpp"

#include <bit>
#include <cstring>
#include <mutex>

namespace Fuzz {

namespace {

template <class F> bool SameBits(F a, F b) {
    return std::memcmp(&a, &b, sizeof(F)) == 0;
}

bool SameVector(const Engine::Vector3& a, const Engine::Vector3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

bool SamePiece(const Piece& a, const Piece& b) {
    return a.label == b.label && a.weight == b.weight;
}

bool SamePointer(const std::shared_ptr<Piece>& a, const std::shared_ptr<Piece>& b) {
    return (!a && !b) || (a && b && SamePiece(*a, *b));
}

} // namespace

void RegisterTextSample() {
    static std::once_flag once;
    std::call_once(once, [] {
        using namespace Engine::Reflect;
        Tessivar::RegisterDataTypes();
        RegisterEnum<Tone>("Fuzz.Tone");
        RegisterClass<Piece>("Fuzz.Piece");
        RegisterClass<TextSample>("Fuzz.TextSample");
        Tessivar::Utils::RegisterTextType<TextSample>();
    });
}

std::string SampleDifference(const TextSample& a, const TextSample& b) {
    if (a.name != b.name || a.number != b.number || a.big != b.big || a.small != b.small ||
        a.flag != b.flag || a.tone != b.tone)
        return "a plain member differs";
    if (!SameBits(a.ratio, b.ratio) || !SameBits(a.precise, b.precise))
        return "a floating-point member differs";
    if (a.when.ToBinary() != b.when.ToBinary())
        return "the date-time differs";
    if (!SameVector(a.where, b.where) || !SameBits(a.facing.x, b.facing.x) ||
        !SameBits(a.facing.y, b.facing.y) || !SameBits(a.facing.z, b.facing.z) ||
        !SameBits(a.facing.w, b.facing.w) || !SameBits(a.tint.r, b.tint.r) || !SameBits(a.tint.g, b.tint.g) ||
        !SameBits(a.tint.b, b.tint.b) || !SameBits(a.tint.a, b.tint.a))
        return "an engine value differs";
    if (a.numbers != b.numbers || a.words != b.words)
        return "a list of values differs";
    if (a.pieces.size() != b.pieces.size())
        return "the list of pieces differs in length";
    for (std::size_t i = 0; i < a.pieces.size(); ++i)
        if (!SamePiece(a.pieces[i], b.pieces[i]))
            return "piece " + std::to_string(i) + " differs";
    if (a.entries.Size() != b.entries.Size())
        return "the entry list differs in length";
    for (std::size_t i = 0; i < a.entries.Size(); ++i)
        if (!SamePointer(a.entries[i], b.entries[i]))
            return "entry " + std::to_string(i) + " differs";
    return {};
}

TextSample FullSample() {
    TextSample s;
    s.name = "Ada <the> \"Brave\" & co";
    s.number = -17;
    s.big = 9'000'000'000'123;
    s.small = 200;
    s.ratio = 3.25f;
    s.precise = 0.1 + 0.2;
    s.flag = true;
    s.tone = Tone::High;
    s.when = Engine::DateTime(638'000'000'001'234'567, Engine::DateTimeKind::Utc);
    s.where = {1.5f, -2, 3};
    s.facing = {0, 0.7071f, 0, 0.7071f};
    s.tint = {0.25f, 0.5f, 0.75f, 0.125f};
    s.numbers = {3, -1, 4};
    s.words = {"first", "", "third one"};
    s.pieces = {{"gold", 1}, {"silver", 2}};
    s.entries.Add(std::make_shared<Piece>(Piece{"entry", 7}));
    s.entries.Add(nullptr);
    return s;
}

} // namespace Fuzz
