#include "engine/physics/TriggerPairs.hpp"

#include "engine/physics/Collider.hpp"

#include <algorithm>

namespace Engine {

namespace {
uint64_t Packed(ObjectId id) {
    return (uint64_t{id.index} << 32) | id.generation;
}
} // namespace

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
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<Report> reports = Ended(std::move(ended));
    reports.reserve(reports.size() + enters.size() + stays.size());
    reports.insert(reports.end(), enters.begin(), enters.end());
    reports.insert(reports.end(), stays.begin(), stays.end());
    return reports;
}

std::vector<TriggerPairs::Report> TriggerPairs::Remove(const Collider& collider) {
    const ObjectId id = collider.Id();
    std::vector<std::pair<uint64_t, Report>> ended;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.first.Id() == id || it->second.second.Id() == id) {
            Pair& p = it->second;
            ended.emplace_back(p.since,
                               Report{TriggerPhase::Exit, it->first, p.first, p.second, std::move(p.heard)});
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    return Ended(std::move(ended));
}

void TriggerPairs::NoteHeard(const Key& key, ObjectId component) {
    auto it = pairs.find(key);
    if (it == pairs.end())
        return;
    auto& heard = it->second.heard;
    if (std::find(heard.begin(), heard.end(), component) == heard.end())
        heard.push_back(component);
}

} // namespace Engine
