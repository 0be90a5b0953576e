#pragma once

#include <cstdint>
#include <deque>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace Tessivar::Utils::Testing {

/// A random source whose answers the test chooses, recording what it was asked for. An integer draw
/// answers min + the next scripted offset, so a test can name the drawn value whatever range it is
/// asked in; float draws answer the next scripted value as it is.
struct ScriptedRandomSource {
    std::deque<int> intOffsets;
    std::deque<float> floatRanges;
    std::deque<float> values;

    std::vector<std::pair<std::int64_t, std::int64_t>> intCalls;
    std::vector<std::pair<float, float>> floatCalls;
    int valueCalls = 0;

    int Range(int min, int maxExclusive) {
        intCalls.emplace_back(min, maxExclusive);
        if (intOffsets.empty()) {
            ADD_FAILURE() << "unscripted integer draw";
            return min;
        }
        int offset = intOffsets.front();
        intOffsets.pop_front();
        return static_cast<int>(static_cast<std::int64_t>(min) + offset);
    }
    float Range(float min, float max) {
        floatCalls.emplace_back(min, max);
        if (floatRanges.empty()) {
            ADD_FAILURE() << "unscripted float draw";
            return min;
        }
        float value = floatRanges.front();
        floatRanges.pop_front();
        return value;
    }
    float Value() {
        ++valueCalls;
        if (values.empty()) {
            ADD_FAILURE() << "unscripted value draw";
            return 0.0f;
        }
        float value = values.front();
        values.pop_front();
        return value;
    }
};

} // namespace Tessivar::Utils::Testing
