#pragma once

#include "engine/reflect/Codec.hpp"
#include "game/utils/collections/EntryList.hpp"

namespace Engine::Reflect {

/// Entry lists in authored data: a list of entries, grown as appends grow it; copies are deep.
template <class T> struct Codec<Tessivar::Utils::EntryList<T>> {
    static void Load(Tessivar::Utils::EntryList<T>& out, const nlohmann::json& j, LoadContext& c) {
        if (!j.is_array())
            c.Fail("expected a list, found " + JsonKind(j));
        out = {};
        for (std::size_t i = 0; i < j.size(); ++i) {
            PathScope scope(c, std::to_string(i));
            auto entry = std::make_shared<T>();
            Codec<T>::Load(*entry, j[i], c);
            out.Add(std::move(entry));
        }
    }
    static void Copy(const Tessivar::Utils::EntryList<T>& s, Tessivar::Utils::EntryList<T>& t,
                     CopyContext& c) {
        std::vector<std::shared_ptr<T>> entries;
        for (const auto& entry : s) {
            auto copy = std::make_shared<T>();
            Codec<T>::Copy(*entry, *copy, c);
            entries.push_back(std::move(copy));
        }
        t = Tessivar::Utils::EntryList<T>::Restore(std::move(entries), s.Capacity(), s.Version());
    }
};

} // namespace Engine::Reflect
