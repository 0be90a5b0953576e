#include "engine/media/SoundBank.hpp"

#include "engine/content/ContentFile.hpp"
#include "engine/content/PlainDataFile.hpp"
#include "engine/media/Synthesizer.hpp"
#include "engine/portability/Threads.hpp"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace Engine {

SoundBank::~SoundBank() {
    // The futures' destructors then wait only for the workers' next look at the flag.
    closing = true;
}

const std::vector<float>* SoundBank::Samples(std::string_view clip) {
    ReadFileOnce();
    const auto it = sounds.find(clip);
    if (it == sounds.end())
        return nullptr;
    Entry& entry = it->second;
    if (!entry.made) {
        entry.samples = entry.making.valid() ? entry.making.get() : Synthesize(entry.recipe);
        entry.made = true;
    }
    return &entry.samples;
}

const std::vector<float>* SoundBank::SamplesWhenMade(std::string_view clip) {
    ReadFileOnce();
    const auto it = sounds.find(clip);
    if (it == sounds.end())
        return nullptr;
    Entry& entry = it->second;
    if (entry.made)
        return &entry.samples;
    // Without threads (a page built without them) it is made now, as before.
    if (!ThreadsAvailable)
        return Samples(clip);
    if (!entry.making.valid()) {
        try {
            entry.making = std::async(std::launch::async, [recipe = entry.recipe, stop = &closing] {
                return Synthesize(recipe, stop);
            });
        } catch (const std::system_error&) {
            return Samples(clip); // no thread to be had: made now, as before
        }
    }
    if (entry.making.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return nullptr;
    return Samples(clip);
}

const SoundRecipe* SoundBank::Recipe(std::string_view clip) {
    ReadFileOnce();
    const auto it = sounds.find(clip);
    return it == sounds.end() ? nullptr : &it->second.recipe;
}

std::vector<std::string> SoundBank::Names() {
    ReadFileOnce();
    std::vector<std::string> names;
    for (const auto& [name, entry] : sounds)
        names.push_back(name);
    return names;
}

void SoundBank::ReadFileOnce() {
    if (fileRead)
        return;
    const std::filesystem::path path = world.ContentRoot() / FileName;
    if (world.ContentRoot().empty() || !std::filesystem::exists(path)) {
        fileRead = true;
        return;
    }
    const std::string label(FileName);
    const nlohmann::json document = ContentFile::Parse(path, label);
    PlainDataFile context(label, world.ContentRoot());
    if (!document.is_object() || document.size() != 1 || !document.contains("sounds") ||
        !document["sounds"].is_object())
        context.Fail("expected {\"sounds\": {name: sound, ...}}");
    Reflect::PathScope scope(context, "sounds");
    // Everything is read before anything is kept, so a broken file reports the same error at every use.
    std::map<std::string, Entry, std::less<>> read;
    for (const auto& [name, node] : document["sounds"].items()) {
        Reflect::PathScope item(context, name);
        read[name].recipe = ReadSoundRecipe(node, context);
    }
    sounds = std::move(read);
    fileRead = true;
}

} // namespace Engine
