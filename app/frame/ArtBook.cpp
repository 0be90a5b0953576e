/*
 * Turns the art book's JSON into drawings keyed by name. Read walks the sections of the document
 * and hands each list of shapes to ReadShapes, which leaves outlines and colours to DrawingReader.
 * One context is passed through all of it, and the nested path scopes tell it where the reading
 * stands, so a failure deep in a shape names its place. Every section may be left out and then
 * stays empty.
 */
#include "app/frame/ArtBook.hpp"

#include "app/frame/DrawingReader.hpp"
#include "engine/content/ContentFile.hpp"
#include "engine/content/PlainDataFile.hpp"

#include <nlohmann/json.hpp>

namespace Frame {

namespace {

// Keeps the shapes in file order, which is also their painting order, the first at the bottom.
Drawing ReadShapes(const nlohmann::json& shapes, Engine::PlainDataFile& context) {
    if (!shapes.is_array() || shapes.empty())
        context.Fail("a drawing needs one shape or more");
    Drawing drawing;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        Engine::Reflect::PathScope shape(context, std::to_string(i));
        std::vector<Engine::Vector2> outline = DrawingReader::Outline(shapes[i], context);
        // Opened only after the outline is read, so that outline errors are not reported under the
        // colour. A missing colour becomes null, which the colour reader refuses.
        Engine::Reflect::PathScope color(context, "color");
        drawing.push_back({std::move(outline),
                           DrawingReader::Color(shapes[i].value("color", nlohmann::json()), context, true)});
    }
    return drawing;
}

ArtFit ReadFit(const nlohmann::json& node, Engine::PlainDataFile& context) {
    const std::string fit = node.value("fit", std::string("square"));
    if (fit == "square")
        return ArtFit::Square;
    if (fit == "stretch")
        return ArtFit::Stretch;
    if (fit == "tile")
        return ArtFit::Tile;
    // Reached only by an unknown word; the scope adds the key to the error's path. Fail does not
    // return, so no value follows.
    Engine::Reflect::PathScope scope(context, "fit");
    context.Fail("expected \"square\", \"stretch\" or \"tile\", not \"" + fit + "\"");
}

} // namespace

ArtBook ArtBook::Read(const std::filesystem::path& contentRoot) {
    const std::string label(FileName);
    Engine::PlainDataFile context(label, contentRoot);
    const std::filesystem::path path = contentRoot / FileName;
    if (!std::filesystem::exists(path))
        context.Fail("the art book is missing");
    const nlohmann::json document = Engine::ContentFile::Parse(path, label);
    if (!document.is_object())
        context.Fail("expected {\"sprites\": {...}, \"world\": {...}, \"debugOnly\": [...]}");
    ArtBook book;
    // Both sections have the same form, so one loop fills the two maps through pointers to them.
    for (const auto& [key, into] : {std::pair{"sprites", &book.sprites}, std::pair{"panels", &book.panels}}) {
        const auto found = document.find(key);
        if (found == document.end())
            continue;
        Engine::Reflect::PathScope scope(context, key);
        if (!found->is_object())
            context.Fail("expected {sprite name: [shape, ...], ...}");
        for (const auto& [name, shapes] : found->items()) {
            Engine::Reflect::PathScope item(context, name);
            (*into)[name] = ReadShapes(shapes, context);
        }
    }
    if (const auto world = document.find("world"); world != document.end()) {
        Engine::Reflect::PathScope scope(context, "world");
        if (!world->is_object())
            context.Fail("expected {material name: {\"fit\", \"shapes\"}, ...}");
        for (const auto& [name, node] : world->items()) {
            Engine::Reflect::PathScope item(context, name);
            if (!node.is_object())
                context.Fail("expected {\"fit\"?: ..., \"shapes\": [...]}");
            const ArtFit fit = ReadFit(node, context);
            // Opened after the fit is read, which belongs beside the shapes in the path and not
            // below them.
            Engine::Reflect::PathScope shapes(context, "shapes");
            book.world[name] = {ReadShapes(node.value("shapes", nlohmann::json()), context), fit};
        }
    }
    if (const auto debug = document.find("debugOnly"); debug != document.end()) {
        Engine::Reflect::PathScope scope(context, "debugOnly");
        if (!debug->is_array())
            context.Fail("expected [material name, ...]");
        for (const auto& name : *debug) {
            if (!name.is_string())
                context.Fail("expected material names");
            book.debugOnly.insert(name.get<std::string>());
        }
    }
    return book;
}

} // namespace Frame
