#include "engine/physics/TriggerPairs.hpp"

#include "engine/physics/Collider.hpp"

#include <algorithm>
#include <iterator>

namespace Engine {

namespace {
uint64_t Packed(ObjectId id) {
    return (uint64_t{id.index} << 32) | id.generation;
}
} // namespace

std::size_t TriggerPairs::KeyHash::operator()(const Key& key) const noexcept {
    return std::hash<uint64_t>{}(key.low * 0x9E3779B97F4A7C15u ^ key.high);
}

TriggerPairs::Key TriggerPairs::KeyOf(const Collider& a, const Collider& b) {
    uint64_t x = Packed(a.Id()), y = Packed(b.Id());
    return x < y ? Key{x, y} : Key{y, x};
}

std::vector<TriggerPairs::Report> TriggerPairs::Ended(std::vector<std::pair<uint64_t, Report>> reports) {
    std::sort(reports.begin(), reports.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Report> out;
    out.reserve(reports.size());
    for (auto& r : reports)
        out.push_back(std::move(r.second));
    return out;
}

std::vector<TriggerPairs::Report>
TriggerPairs::Update(const std::vector<std::pair<Collider*, Collider*>>& overlapping) {
    ++step;
    std::vector<Report> enters, stays;
    for (const auto& [first, second] : overlapping) {
        Key key = KeyOf(*first, *second);
        auto [it, added] = pairs.try_emplace(key);
        Pair& pair = it->second;
        if (added) {
            Index(key.low, key);
            Index(key.high, key);
            pair.first = first;
            pair.second = second;
            pair.since = made++;
            enters.push_back({TriggerPhase::Enter, key, pair.first, pair.second});
        } else if (pair.seen == step) {
            continue; // listed twice
        }
        pair.seen = step;
        stays.push_back({TriggerPhase::Stay, key, pair.first, pair.second});
    }
    std::vector<std::pair<uint64_t, Report>> ended;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.seen != step) {
            Pair& p = it->second;
            ended.emplace_back(p.since,
                               Report{TriggerPhase::Exit, it->first, p.first, p.second, std::move(p.heard)});
            it = Erase(it);
        } else {
            ++it;
        }
    }
    std::vector<Report> reports = Ended(std::move(ended));
    reports.reserve(reports.size() + enters.size() + stays.size());
    reports.insert(reports.end(), std::make_move_iterator(enters.begin()),
                   std::make_move_iterator(enters.end()));
    reports.insert(reports.end(), std::make_move_iterator(stays.begin()),
                   std::make_move_iterator(stays.end()));
    return reports;
}

std::vector<TriggerPairs::Report> TriggerPairs::Remove(const Collider& collider) {
    const uint64_t id = Packed(collider.Id());
    const auto indexed = byCollider.find(id);
    if (indexed == byCollider.end())
        return {};
    // A copy: each erase below takes its key out of the index.
    const std::vector<Key> keys(indexed->second.begin(), indexed->second.end());
    std::vector<std::pair<uint64_t, Report>> ended;
    ended.reserve(keys.size());
    for (const Key& key : keys) {
        auto it = pairs.find(key);
        Pair& p = it->second;
        ended.emplace_back(p.since, Report{TriggerPhase::Exit, key, p.first, p.second, std::move(p.heard)});
        Erase(it);
    }
    return Ended(std::move(ended));
}

TriggerPairs::PairMap::iterator TriggerPairs::Erase(PairMap::iterator it) {
    Unindex(it->first.low, it->first);
    Unindex(it->first.high, it->first);
    return pairs.erase(it);
}

void TriggerPairs::Index(uint64_t collider, const Key& key) {
    byCollider[collider].push_back(key);
}

void TriggerPairs::Unindex(uint64_t collider, const Key& key) {
    auto it = byCollider.find(collider);
    auto& keys = it->second;
    *std::find(keys.begin(), keys.end(), key) = keys.back();
    keys.pop_back();
    if (keys.empty())
        byCollider.erase(it);
}

bool TriggerPairs::NoteHeard(const Key& key, ObjectId component) {
    auto it = pairs.find(key);
    if (it == pairs.end())
        return false;
    auto& heard = it->second.heard;
    if (std::find(heard.begin(), heard.end(), component) == heard.end())
        heard.push_back(component);
    return true;
}

} // namespace Engine
