#include "engine/media/SoundRecipe.hpp"

#include "engine/reflect/Contexts.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace Engine {

namespace {

float NumberAt(const nlohmann::json& node, const char* key, float fallback, Reflect::LoadContext& context) {
    const auto it = node.find(key);
    if (it == node.end())
        return fallback;
    Reflect::PathScope scope(context, key);
    if (!it->is_number())
        context.Fail("expected a number");
    const float value = it->get<float>();
    if (!std::isfinite(value) || value < 0)
        context.Fail("expected a number of 0 or more");
    return value;
}

Wave WaveAt(const nlohmann::json& node, Reflect::LoadContext& context) {
    const auto it = node.find("wave");
    if (it == node.end())
        return Wave::Sine;
    Reflect::PathScope scope(context, "wave");
    Wave wave = Wave::Sine;
    if (!it->is_string() || !boost::describe::enum_from_string(it->get<std::string>().c_str(), wave))
        context.Fail("expected one of Sine, Triangle, Square, Saw, Noise");
    return wave;
}

void OnlyKeys(const nlohmann::json& node, const std::set<std::string>& keys, Reflect::LoadContext& context) {
    if (!node.is_object())
        context.Fail("expected an object");
    for (const auto& [key, value] : node.items())
        if (!keys.contains(key)) {
            Reflect::PathScope scope(context, key);
            context.Fail("unknown key '" + key + "'");
        }
}

/// The shape every tone of a melody shares.
Tone Shape(const nlohmann::json& node, Reflect::LoadContext& context) {
    Tone tone;
    tone.wave = WaveAt(node, context);
    tone.attack = NumberAt(node, "attack", tone.attack, context);
    tone.decay = NumberAt(node, "decay", tone.decay, context);
    tone.release = NumberAt(node, "release", tone.release, context);
    tone.volume = NumberAt(node, "volume", tone.volume, context);
    return tone;
}

/// Hertz of a note name such as C4, F#3 or Bb5 (A4 is 440); none for anything else.
std::optional<float> PitchOf(const std::string& name, int octaveShift) {
    static constexpr int Steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return std::nullopt;
    int semitone = Steps[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
        return std::nullopt;
    const int midi = 12 * (name[i] - '0' + 1 + octaveShift) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12);
}

void ReadMelody(const nlohmann::json& node, Reflect::LoadContext& context, std::vector<Tone>& tones) {
    OnlyKeys(node, {"start", "beat", "notes", "octave", "wave", "attack", "decay", "release", "volume"},
             context);
    const Tone shape = Shape(node, context);
    const float start = NumberAt(node, "start", 0, context);
    const float beat = NumberAt(node, "beat", 0, context);
    if (!(beat > 0)) {
        Reflect::PathScope scope(context, "beat");
        context.Fail("a melody needs a beat of more than 0 seconds");
    }
    int octave = 0;
    if (const auto it = node.find("octave"); it != node.end()) {
        Reflect::PathScope scope(context, "octave");
        if (!it->is_number_integer())
            context.Fail("expected a whole number of octaves");
        octave = it->get<int>();
    }
    const auto notes = node.find("notes");
    Reflect::PathScope scope(context, "notes");
    if (notes == node.end() || !notes->is_string())
        context.Fail("a melody needs its notes as text");
    std::istringstream steps(notes->get<std::string>());
    Tone* held = nullptr;
    int step = 0;
    for (std::string token; steps >> token; ++step) {
        if (token == "-") {
            if (!held)
                context.Fail("step " + std::to_string(step + 1) + ": '-' holds no note");
            held->length += beat;
            continue;
        }
        held = nullptr;
        if (token == ".")
            continue;
        const std::optional<float> pitch = PitchOf(token, octave);
        if (!pitch)
            context.Fail("step " + std::to_string(step + 1) + ": '" + token +
                         "' is no note name (such as C4, F#3 or Bb5), '-' or '.'");
        Tone tone = shape;
        tone.start = start + beat * static_cast<float>(step);
        tone.length = beat;
        tone.from = tone.to = *pitch;
        tones.push_back(tone);
        held = &tones.back();
    }
}

} // namespace

SoundRecipe ReadSoundRecipe(const nlohmann::json& node, Reflect::LoadContext& context) {
    OnlyKeys(node, {"length", "tones", "melodies"}, context);
    SoundRecipe recipe;
    if (const auto tones = node.find("tones"); tones != node.end()) {
        Reflect::PathScope scope(context, "tones");
        if (!tones->is_array())
            context.Fail("expected a list of tones");
        for (std::size_t i = 0; i < tones->size(); ++i) {
            Reflect::PathScope item(context, std::to_string(i));
            const nlohmann::json& t = (*tones)[i];
            OnlyKeys(t, {"start", "length", "wave", "from", "to", "attack", "decay", "release", "volume"},
                     context);
            Tone tone = Shape(t, context);
            tone.start = NumberAt(t, "start", 0, context);
            tone.length = NumberAt(t, "length", 0, context);
            tone.from = NumberAt(t, "from", tone.from, context);
            tone.to = NumberAt(t, "to", tone.from, context);
            if (!(tone.length > 0) || !(tone.from > 0) || !(tone.to > 0))
                context.Fail("a tone needs a length and pitches above 0");
            recipe.tones.push_back(tone);
        }
    }
    // Melodies append to the list while a step may still extend its last tone, so each gets its own list.
    if (const auto melodies = node.find("melodies"); melodies != node.end()) {
        Reflect::PathScope scope(context, "melodies");
        if (!melodies->is_array())
            context.Fail("expected a list of melodies");
        for (std::size_t i = 0; i < melodies->size(); ++i) {
            Reflect::PathScope item(context, std::to_string(i));
            std::vector<Tone> melody;
            ReadMelody((*melodies)[i], context, melody);
            recipe.tones.insert(recipe.tones.end(), melody.begin(), melody.end());
        }
    }
    for (const Tone& tone : recipe.tones)
        recipe.length = std::max(recipe.length, tone.start + tone.length);
    if (node.contains("length"))
        recipe.length = NumberAt(node, "length", 0, context);
    if (!(recipe.length > 0))
        context.Fail("a sound needs at least one tone");
    return recipe;
}

} // namespace Engine
