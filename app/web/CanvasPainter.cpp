#include "app/web/CanvasPainter.hpp"

#include <emscripten.h>
#include <variant>

namespace Web {

namespace {

// clang-format would cut JavaScript's !== and => in two.
// clang-format off
// The canvas's 2D context, taken once; colours arrive as straight RGBA in [0, 1].
EM_JS(void, CanvasBegin, (float width, float height, float r, float g, float b, float a), {
    const canvas = Module.canvas;
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
    }
    const c = Module.context2d || (Module.context2d = canvas.getContext('2d'));
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.fillStyle = 'rgba(' + r * 255 + ',' + g * 255 + ',' + b * 255 + ',' + a + ')';
    c.fillRect(0, 0, width, height);
});

EM_JS(void, CanvasSave, (), { Module.context2d.save(); });
EM_JS(void, CanvasRestore, (), { Module.context2d.restore(); });

EM_JS(void, CanvasClip, (bool on, float x, float y, float width, float height), {
    const c = Module.context2d;
    c.restore();
    c.save();
    if (on) {
        c.beginPath();
        c.rect(x, y, width, height);
        c.clip();
    }
});

EM_JS(void, CanvasPolygon, (const float* points, int count, float r, float g, float b, float a, bool outlined,
                            float outlineR, float outlineG, float outlineB, float outlineA), {
    const c = Module.context2d;
    const at = points >> 2;
    c.beginPath();
    for (let i = 0; i < count; ++i)
        c.lineTo(HEAPF32[at + 2 * i], HEAPF32[at + 2 * i + 1]);
    c.closePath();
    c.fillStyle = 'rgba(' + r * 255 + ',' + g * 255 + ',' + b * 255 + ',' + a + ')';
    c.fill();
    if (outlined) {
        c.strokeStyle = 'rgba(' + outlineR * 255 + ',' + outlineG * 255 + ',' + outlineB * 255 + ',' + outlineA + ')';
        c.lineWidth = 1;
        c.stroke();
    }
});

EM_JS(void, CanvasDisc, (float x, float y, float radius, float r, float g, float b, float a), {
    const c = Module.context2d;
    c.beginPath();
    c.arc(x, y, radius, 0, 2 * Math.PI);
    c.fillStyle = 'rgba(' + r * 255 + ',' + g * 255 + ',' + b * 255 + ',' + a + ')';
    c.fill();
});

// Centred lines, shrunk evenly to fit the box and never enlarged, as the desktop's text does.
EM_JS(void, CanvasText, (const char* text, float x, float y, float width, float height, float size, float r,
                         float g, float b, float a), {
    const c = Module.context2d;
    const lines = UTF8ToString(text).split('\n');
    c.font = size + 'px "DejaVu Sans", Verdana, sans-serif';
    let widest = 0;
    for (const line of lines)
        widest = Math.max(widest, c.measureText(line).width);
    const tall = lines.length * size * 1.2;
    const scale = Math.min(1, widest > 0 ? width / widest : 1, tall > 0 ? height / tall : 1);
    const fitted = size * scale;
    c.font = fitted + 'px "DejaVu Sans", Verdana, sans-serif';
    c.textAlign = 'center';
    c.textBaseline = 'middle';
    c.fillStyle = 'rgba(' + r * 255 + ',' + g * 255 + ',' + b * 255 + ',' + a + ')';
    const lineHeight = fitted * 1.2;
    const top = y + height / 2 - (lines.length - 1) * lineHeight / 2;
    lines.forEach((line, i) => c.fillText(line, x + width / 2, top + i * lineHeight));
});

// clang-format on

void Polygon(const std::vector<Frame::Point>& points, Engine::Color fill,
             const std::optional<Engine::Color>& outline) {
    if (points.size() < 3)
        return;
    const Engine::Color line = outline.value_or(Engine::Color{});
    CanvasPolygon(&points[0].x, static_cast<int>(points.size()), fill.r, fill.g, fill.b, fill.a,
                  outline.has_value(), line.r, line.g, line.b, line.a);
}

void Draw(const Frame::Polygon& polygon) {
    Polygon(polygon.points, polygon.fill, polygon.outline);
}
void Draw(const Frame::Disc& disc) {
    CanvasDisc(disc.center.x, disc.center.y, disc.radius, disc.fill.r, disc.fill.g, disc.fill.b, disc.fill.a);
}
void Draw(const Frame::Image& image) {
    if (!image.shown.empty()) {
        Polygon(image.shown, image.swatch, std::nullopt);
        return;
    }
    const std::vector<Frame::Point> quad(std::begin(image.corners), std::end(image.corners));
    Polygon(quad, image.swatch, std::nullopt);
}
void Draw(const Frame::Text& text) {
    CanvasText(text.text.c_str(), text.box.x, text.box.y, text.box.width, text.box.height, text.pixelSize,
               text.color.r, text.color.g, text.color.b, text.color.a);
}

} // namespace

void PaintOnCanvas(const Frame::FrameDescription& frame) {
    const Engine::Color& back = frame.background;
    CanvasBegin(frame.width, frame.height, back.r, back.g, back.b, back.a);
    // One saved state holds the clip of the item being drawn; each item sets its own.
    CanvasSave();
    for (const Frame::Item& item : frame.items) {
        const Frame::Box clip = item.clip.value_or(Frame::Box{});
        CanvasClip(item.clip.has_value(), clip.x, clip.y, clip.width, clip.height);
        std::visit([](const auto& shape) { Draw(shape); }, item.shape);
    }
    CanvasRestore();
}

} // namespace Web
