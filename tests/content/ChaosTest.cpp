#include "app/headless/PlayOptions.hpp"
#include "app/headless/RunHeadless.hpp"
#include "engine/system/Folders.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path Content = fs::path(ELEMENTS_SOURCE_DIR) / "content";

/// One authored reference of a shipped scene: where it sits, and how to name it.
struct Reference {
    std::string scene;
    std::string object; // the names from the scene's root, joined by '/'
    std::string component;
    std::string field;     // the component's field that holds it, and the entry or member in it
    json::json_pointer at; // the value to take out
    friend void PrintTo(const Reference& r, std::ostream* out) {
        *out << r.scene << " " << r.object << " " << r.component << "." << r.field;
    }
    std::string Name() const { // a test name: letters, digits and underscores
        std::string name =
            scene + "_" + object + "_" + component.substr(component.rfind('.') + 1) + "_" + field;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    }
};

json Read(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

bool IsReference(const json& value) {
    return value.is_object() && value.size() == 1 &&
           (value.contains("ref") || value.contains("template") || value.contains("asset"));
}

/// Every reference inside the value of one field: the field itself, or the entries and members holding one.
void ReferencesIn(const json& value, const json::json_pointer& at, Reference base,
                  std::vector<Reference>& out) {
    if (IsReference(value)) {
        base.field = at.to_string().substr(base.at.to_string().size() + 1);
        base.at = at;
        out.push_back(base);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            ReferencesIn(value[i], at / i, base, out);
    } else if (value.is_object()) {
        for (const auto& [key, member] : value.items())
            ReferencesIn(member, at / key, base, out);
    }
}

void ReferencesOf(const std::string& scene, const json& node, const json::json_pointer& at,
                  const std::string& path, std::vector<Reference>& out) {
    const std::string name =
        path.empty() ? node.value("name", std::string()) : path + "/" + node.value("name", "");
    if (node.contains("components"))
        for (std::size_t c = 0; c < node["components"].size(); ++c) {
            const json& component = node["components"][c];
            for (const auto& [key, value] : component.items())
                if (key != "type" && key != "id")
                    ReferencesIn(
                        value, at / "components" / c / key,
                        Reference{scene, name, component.value("type", ""), "", at / "components" / c}, out);
        }
    if (node.contains("children"))
        for (std::size_t i = 0; i < node["children"].size(); ++i)
            ReferencesOf(scene, node["children"][i], at / "children" / i, name, out);
}

std::vector<Reference> SceneReferences() {
    std::vector<Reference> all;
    for (const std::string scene : {"Main", "Dungeon1"}) {
        const json document = Read(Content / "scenes" / (scene + ".json"));
        for (std::size_t i = 0; i < document["objects"].size(); ++i)
            ReferencesOf(scene, document["objects"][i], json::json_pointer("/objects") / i, "", all);
    }
    return all;
}

class ChaosTest : public ::testing::TestWithParam<Reference> {};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// The shipped content without one of the references authored in the menu scene or the first dungeon,
/// played by the bot for one round trip: the round trip is played, or the run stops with one error line
/// that names the scene, the object and the field, then the driver's line saying why it stopped; never
/// by running on to the frame bound, and no error is said twice.
TEST_P(ChaosTest, WithoutOneReferenceTheRoundTripEndsOrOneLineNamesWhatIsMissing) {
    const Reference& reference = GetParam();
    const Engine::ScopedDataFolder data;
    const fs::path copy = data.Path() / "content";
    fs::copy(Content, copy, fs::copy_options::recursive);
    json scene = Read(Content / "scenes" / (reference.scene + ".json"));
    json& parent = scene[reference.at.parent_pointer()];
    if (parent.is_array())
        parent.erase(std::stoul(reference.at.back()));
    else
        parent.erase(reference.at.back());
    std::ofstream(copy / "scenes" / (reference.scene + ".json")) << scene.dump(2);

    Headless::PlayOptions options;
    options.seed = 1;
    options.contentRoot = copy;
    // A round trip takes about 40 s of game time; the bot calls itself stuck after 60 s without a move.
    options.roundTripLimit = 150;
    options.maxFrames = 60 * 180;
    std::ostringstream out, err;
    const int code = Headless::RunHeadless(options, out, err);
    const std::string log = out.str();
    EXPECT_EQ(log.find("stopped after"), std::string::npos) << "the run went on to the frame bound:\n" << log;

    std::vector<std::string> errors = Lines(err.str());
    // The object by its name, or by its path of names from the scene's root (as the content loader does).
    const std::string object = reference.object.substr(reference.object.rfind('/') + 1);
    const std::string field = reference.field.substr(0, reference.field.find('/'));
    auto names = [&](const std::string& line) {
        return line.find(reference.scene) != std::string::npos &&
               (line.find("'" + object + "'") != std::string::npos ||
                line.find("'" + reference.object + "'") != std::string::npos) &&
               line.find(field) != std::string::npos;
    };
    std::vector<std::string> distinct = errors;
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end()) << "an error said twice:\n"
                                                                             << err.str();
    if (code == 0) {
        EXPECT_NE(log.find("\nplayed 1 round trip: "), std::string::npos) << log;
        EXPECT_TRUE(errors.empty() || std::any_of(errors.begin(), errors.end(), names)) << err.str();
        return;
    }
    EXPECT_EQ(code, 1) << err.str();
    ASSERT_FALSE(errors.empty());
    // The driver's own line last; before it, at most the one engine error that names the reference.
    EXPECT_EQ(errors.back().rfind("elements play:", 0), 0u) << err.str();
    ASSERT_LE(errors.size(), 2u) << err.str();
    EXPECT_TRUE(names(errors.front())) << err.str();
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, ChaosTest, ::testing::ValuesIn(SceneReferences()),
                         [](const ::testing::TestParamInfo<Reference>& param) { return param.param.Name(); });

} // namespace
