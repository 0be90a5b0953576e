#include "app/frame/WorldPainter.hpp"

#include "action/health/Health.hpp"
#include "app/frame/ColorMath.hpp"
#include "app/frame/HitMarks.hpp"
#include "app/frame/PixelFlip.hpp"
#include "app/frame/RendererColor.hpp"
#include "app/frame/ScreenShake.hpp"
#include "engine/core/World.hpp"
#include "engine/media/Animator.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <variant>
#include <vector>

namespace Frame {

namespace {

/// At one depth, what lies under what.
enum class Depth { Collider, Renderer, Effect };

struct Drawable {
    float depth = 0;
    Depth layer = Depth::Collider;
    std::size_t order = 0;
    std::vector<Item> parts;
};

Frame::Point operator+(Frame::Point a, Frame::Point b) {
    return {a.x + b.x, a.y + b.y};
}
Frame::Point operator-(Frame::Point a, Frame::Point b) {
    return {a.x - b.x, a.y - b.y};
}
Frame::Point operator*(Frame::Point a, float k) {
    return {a.x * k, a.y * k};
}
float Length(Frame::Point a) {
    return std::hypot(a.x, a.y);
}

Item WorldItem(decltype(Item::shape) shape, std::optional<Box> clip = std::nullopt) {
    return {Layer::World, clip, std::move(shape)};
}

/// `item` moved by `by`, clip and all.
void Shift(Item& item, Frame::Point by) {
    if (item.clip) {
        item.clip->x += by.x;
        item.clip->y += by.y;
    }
    std::visit(
        [&](auto& shape) {
            using Shape = std::decay_t<decltype(shape)>;
            if constexpr (std::is_same_v<Shape, Polygon>) {
                for (Frame::Point& p : shape.points)
                    p = p + by;
            } else if constexpr (std::is_same_v<Shape, Disc>) {
                shape.center = shape.center + by;
            } else if constexpr (std::is_same_v<Shape, Image>) {
                for (Frame::Point& p : shape.corners)
                    p = p + by;
                for (Frame::Point& p : shape.shown)
                    p = p + by;
            } else {
                shape.box.x += by.x;
                shape.box.y += by.y;
            }
        },
        item.shape);
}

/// The shapes of `drawing` with the drawing's x along `ax` and its y along `ay` from `center`, in pixels.
void AddShapes(std::vector<Item>& parts, const Drawing& drawing, Frame::Point center, Frame::Point ax,
               Frame::Point ay, Engine::Color tint, std::optional<Box> clip = std::nullopt) {
    for (const DrawingShape& shape : drawing) {
        const Engine::Color color = Multiply(shape.color, tint);
        if (!(color.a > 0) || shape.outline.size() < 3)
            continue;
        std::vector<Frame::Point> points;
        points.reserve(shape.outline.size());
        for (Engine::Vector2 p : shape.outline)
            points.push_back(center + ax * p.x + ay * p.y);
        parts.push_back(WorldItem(Polygon{std::move(points), color, std::nullopt}, clip));
    }
}

/// `art` on a footprint with centre `center` and half axes `ax` and `ay` (the drawing's x and y), in pixels.
void AddArt(std::vector<Item>& parts, const WorldArt& art, Frame::Point center, Frame::Point ax,
            Frame::Point ay, Engine::Color tint = {1, 1, 1, 1}) {
    const float lx = Length(ax), ly = Length(ay);
    if (!(lx > 0) || !(ly > 0))
        return;
    switch (art.fit) {
    case ArtFit::Square: {
        const float half = std::min(lx, ly);
        AddShapes(parts, art.drawing, center, {half, 0}, {0, -half}, tint);
        return;
    }
    case ArtFit::Stretch:
        AddShapes(parts, art.drawing, center, ax, ay, tint);
        return;
    case ArtFit::Tile: {
        const bool alongX = lx >= ly;
        const Frame::Point along = alongX ? ax * (1 / lx) : ay * (1 / ly);
        const float length = alongX ? lx : ly, side = alongX ? ly : lx;
        const Frame::Point corners[] = {center - ax - ay, center + ax - ay, center + ax + ay,
                                        center - ax + ay};
        Box clip{corners[0].x, corners[0].y, 0, 0};
        float right = clip.x, bottom = clip.y;
        for (const Frame::Point& c : corners) {
            clip.x = std::min(clip.x, c.x);
            clip.y = std::min(clip.y, c.y);
            right = std::max(right, c.x);
            bottom = std::max(bottom, c.y);
        }
        clip.width = right - clip.x;
        clip.height = bottom - clip.y;
        const int tiles = std::max(1, static_cast<int>(std::ceil(length / side - 1e-3f)));
        for (int i = 0; i < tiles; ++i) {
            const Frame::Point middle = center + along * (-length + side * static_cast<float>(2 * i + 1));
            AddShapes(parts, art.drawing, middle, alongX ? along * side : ax, alongX ? ay : along * side,
                      tint, clip);
        }
        return;
    }
    }
}

class Projector {
public:
    Projector(const Engine::Camera& viewer, Engine::Vector2 pixels) : camera(viewer), size(pixels) {}

    /// The frame point of a world point, and its depth in front of the camera.
    Frame::Point Point(Engine::Vector3 world, float* depth = nullptr) const {
        const Engine::Vector3 screen = camera.WorldToScreenPoint(world, size);
        if (depth)
            *depth = screen.z;
        return PixelFlip{size.y}({screen.x, screen.y});
    }
    /// Pixels per world unit across the view at a world point.
    float Scale(Engine::Vector3 world) const {
        const Frame::Point a = Point(world);
        const Frame::Point b = Point(world + camera.Owner().transform.Right());
        return std::hypot(b.x - a.x, b.y - a.y);
    }

private:
    const Engine::Camera& camera;
    Engine::Vector2 size;
};

/// How far an effect is through its duration, from 0 to 1.
float Progress(const Engine::ParticleSystem& particles) {
    return particles.duration > 0 ? Engine::Clamp01(particles.Time() / particles.duration) : 1.0f;
}

/// The world height of the top of a collider whose centre is `centre` and half height `half`.
float TopOf(const Engine::Collider& collider, float half) {
    const Engine::Transform& transform = collider.Owner().transform;
    return transform.TransformPoint(collider.center).y + std::fabs(half);
}

class Collector {
public:
    Collector(const Projector& projector, const PaintOptions& paintOptions)
        : project(projector), options(paintOptions) {}

    /// The art a renderer's object wears, by its material and, first, its animator's state.
    static const WorldArt* ArtOf(const Engine::Renderer& renderer,
                                 const std::map<std::string, WorldArt, std::less<>>& art) {
        const Engine::MaterialRef& material = renderer.SharedMaterial();
        if (!material || art.empty())
            return nullptr;
        if (const auto* animator = renderer.Owner().GetComponent<Engine::Animator>())
            if (const auto it = art.find(material->name + "/" + animator->CurrentState()); it != art.end())
                return &it->second;
        const auto it = art.find(material->name);
        return it == art.end() ? nullptr : &it->second;
    }

    void Box(const Engine::BoxCollider& box) {
        const Engine::PlanarShape footprint = box.WorldShape();
        const auto* shape = std::get_if<Engine::OrientedBox>(&footprint);
        if (!shape)
            return;
        const float top = TopOf(box, box.size.y * box.Owner().transform.LossyScale().y * 0.5f);
        const Engine::Color fill = box.isTrigger ? WorldColors::Trigger : WorldColors::Solid;
        Drawable d = Start(Depth::Collider);
        const Engine::Vector2 ax = shape->axisX * shape->halfSize.x;
        const Engine::Vector2 az = shape->axisZ * shape->halfSize.y;
        const Engine::Vector2 corners[] = {shape->center - ax - az, shape->center + ax - az,
                                           shape->center + ax + az, shape->center - ax + az};
        std::vector<Frame::Point> points;
        for (Engine::Vector2 c : corners)
            points.push_back(project.Point({c.x, top, c.y}));
        d.parts.push_back(WorldItem(Polygon{std::move(points), fill, Darker(fill, 0.6f)}));
        project.Point({shape->center.x, top, shape->center.y}, &d.depth);
        Add(std::move(d));
    }

    /// A sphere collider; a solid one is a body wearing `look` (its first renderer), if any, multiplied
    /// by `tint`.
    void Sphere(const Engine::SphereCollider& sphere, const Engine::Renderer* look, Engine::Color tint) {
        const Engine::PlanarShape footprint = sphere.WorldShape();
        const auto* shape = std::get_if<Engine::Circle>(&footprint);
        if (!shape)
            return;
        Drawable d = Start(Depth::Collider);
        const Engine::Vector3 top{shape->center.x, TopOf(sphere, shape->radius), shape->center.y};
        const Frame::Point center = project.Point(top, &d.depth);
        const float radius = shape->radius * project.Scale(top);
        if (const WorldArt* art = look && !sphere.isTrigger ? ArtOf(*look, options.bodyArt) : nullptr) {
            AddArt(d.parts, *art, center, {radius, 0}, {0, -radius}, tint);
        } else {
            const std::optional<Engine::Color> color = look ? BaseColorOf(*look) : std::nullopt;
            d.parts.push_back(
                WorldItem(Disc{center, radius,
                               sphere.isTrigger ? WorldColors::Trigger
                                                : Multiply(color.value_or(WorldColors::Body), tint)}));
        }
        Add(std::move(d));
    }

    /// The look of a one-shot effect, `progress` of the way through it: it spreads from a third of its
    /// size to all of it over the first third, and fades.
    void EffectLook(const Engine::Renderer& renderer, float progress) {
        Mesh(renderer, Depth::Effect, std::min(1.0f, 0.3f + 2 * progress), 1 - 0.7f * progress);
    }

    void Mesh(const Engine::Renderer& renderer, Depth layer = Depth::Renderer, float spread = 1,
              float alpha = 1) {
        const Engine::MaterialRef& material = renderer.SharedMaterial();
        if (material && options.debugShapes == DebugShapes::Hidden &&
            options.debugMaterials.contains(material->name))
            return;
        // A renderer of an element's material outside a body (the menu's hero, a flask) wears its look too.
        const WorldArt* art = ArtOf(renderer, options.worldArt);
        if (!art)
            art = ArtOf(renderer, options.bodyArt);
        if (art) {
            // The footprint of the renderer's own box, turning with its object.
            const Engine::Transform& transform = renderer.Owner().transform;
            const Engine::Vector3 half = renderer.localSize * (0.5f * spread);
            const Engine::Vector3 top =
                renderer.localCenter + Engine::Vector3{0, renderer.localSize.y / 2, 0};
            Drawable d = Start(layer);
            const Frame::Point center = project.Point(transform.TransformPoint(top), &d.depth);
            const Frame::Point ax =
                project.Point(transform.TransformPoint(top + Engine::Vector3{half.x, 0, 0}));
            const Frame::Point ay =
                project.Point(transform.TransformPoint(top + Engine::Vector3{0, 0, half.z}));
            AddArt(d.parts, *art, center, ax - center, ay - center, {1, 1, 1, alpha});
            Add(std::move(d));
            return;
        }
        const Engine::Bounds bounds = renderer.WorldBounds();
        const Engine::Vector3 low = bounds.Min(), high = bounds.Max();
        const Engine::Color fill = Faded(BaseColorOf(renderer).value_or(WorldColors::Unlit), alpha);
        Drawable d = Start(layer);
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (int i = 0; i < 8; ++i) {
            const Engine::Vector3 corner{(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y,
                                         (i & 4) ? high.z : low.z};
            const Frame::Point p = project.Point(corner);
            minX = i == 0 ? p.x : std::min(minX, p.x);
            minY = i == 0 ? p.y : std::min(minY, p.y);
            maxX = i == 0 ? p.x : std::max(maxX, p.x);
            maxY = i == 0 ? p.y : std::max(maxY, p.y);
        }
        d.parts.push_back(WorldItem(
            Polygon{{{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}}, fill, Darker(fill, 0.6f)}));
        project.Point({bounds.center.x, high.y, bounds.center.z}, &d.depth);
        Add(std::move(d));
    }

    void Burst(const Engine::ParticleSystem& particles, std::optional<Engine::Color> look) {
        const float progress = Progress(particles);
        // A show that chose its colour (the merge's element) flares in it as well.
        const bool flares = particles.color.a > 0 && !particles.loop;
        if (particles.color.a > 0)
            look = particles.color;
        const Engine::Color color =
            Faded(look.value_or(ColorOfName(particles.Owner().name)), 1 - 0.7f * progress);
        const Engine::Vector3 center = particles.Owner().transform.Position();
        if (flares)
            Flare(center, color, progress);
        const float ringRadius = 0.3f + 1.2f * progress;
        const float dotRadius = std::max(2.0f, 0.15f * project.Scale(center));
        constexpr int Dots = 10;
        for (int i = 0; i < Dots; ++i) {
            const float angle = 2 * Engine::Pi * static_cast<float>(i) / Dots;
            Drawable d = Start(Depth::Effect);
            const Frame::Point dot = project.Point(
                center + Engine::Vector3{ringRadius * std::cos(angle), 0, ringRadius * std::sin(angle)},
                &d.depth);
            d.parts.push_back(WorldItem(Disc{dot, dotRadius, color}));
            Add(std::move(d));
        }
    }

    /// What a one-shot effect of its own colour adds to its ring: a glow that swells and fades under it,
    /// and sparks flying out of its middle, thinning as they go.
    void Flare(Engine::Vector3 center, Engine::Color color, float progress) {
        Drawable glow = Start(Depth::Effect);
        const Frame::Point middle = project.Point(center, &glow.depth);
        const float unit = project.Scale(center);
        glow.parts.push_back(
            WorldItem(Disc{middle, (0.5f + 2.5f * progress) * unit, Faded(color, 0.35f * (1 - progress))}));
        Add(std::move(glow));
        constexpr int Sparks = 12;
        const Engine::Color light = Lighter(color, 0.55f);
        const float inner = (0.2f + 3.2f * progress) * unit;
        const float outer = inner + (0.5f + 0.5f * progress) * unit * (1 - progress);
        const float half = 0.09f * unit * (1 - 0.6f * progress);
        for (int i = 0; i < Sparks; ++i) {
            const float angle = 2 * Engine::Pi * (static_cast<float>(i) + 0.5f) / Sparks;
            const Frame::Point way{std::cos(angle), -std::sin(angle)}, side{-way.y, way.x};
            Drawable d = Start(Depth::Effect);
            project.Point(center, &d.depth);
            d.parts.push_back(
                WorldItem(Polygon{{middle + way * inner, middle + way * ((inner + outer) / 2) + side * half,
                                   middle + way * outer, middle + way * ((inner + outer) / 2) - side * half},
                                  i % 2 ? color : light,
                                  std::nullopt}));
            Add(std::move(d));
        }
    }

    std::vector<Drawable>& Items() { return items; }

private:
    Drawable Start(Depth layer) {
        Drawable d;
        d.layer = layer;
        d.order = items.size();
        return d;
    }
    void Add(Drawable d) {
        if (d.depth >= 0) // behind the camera: not seen
            items.push_back(std::move(d));
    }

    const Projector& project;
    const PaintOptions& options;
    std::vector<Drawable> items;
};

} // namespace

void PaintWorld(FrameDescription& frame, Engine::World& world, Engine::Vector2 size,
                const PaintOptions& options) {
    const Engine::Camera* camera = Engine::Camera::Main(world);
    if (!camera || !(size.x > 0) || !(size.y > 0))
        return;
    const Projector projector(*camera, size);
    Collector collect(projector, options);
    const std::size_t first = frame.items.size();
    const DebugShapes debug = options.debugShapes;

    // Bodies first, so that the renderers they wear are known before the walk reaches them.
    std::unordered_set<const Engine::Renderer*> worn;
    world.ForEachObject(Engine::Include::ActiveOnly, [&](Engine::GameObject& object) {
        for (const Engine::SphereCollider* sphere : object.GetComponents<Engine::SphereCollider>()) {
            if (!sphere->IsActiveAndEnabled() || (sphere->isTrigger && debug == DebugShapes::Hidden))
                continue;
            // A flickering health hides its model every other moment: the body then keeps its look, tinted.
            // The body wears its first renderer; the others under it (a mark, a fuse's warning) are drawn
            // on their own.
            const auto* health = object.GetComponent<TopDown::Health>();
            const bool flickering = health && health->IsFlickering();
            const Engine::Renderer* look = nullptr;
            if (!sphere->isTrigger)
                for (const Engine::Renderer* r : object.GetComponentsInChildren<Engine::Renderer>())
                    if ((r->Enabled() || flickering) && worn.insert(r).second) {
                        look = r;
                        break;
                    }
            collect.Sphere(*sphere, look,
                           !look || !flickering ? Engine::Color{1, 1, 1, 1}
                           : look->Enabled()    ? WorldColors::HitGlow
                                                : WorldColors::HitFlash);
        }
        return true;
    });
    world.ForEachObject(Engine::Include::ActiveOnly, [&](Engine::GameObject& object) {
        const std::vector<Engine::Renderer*> renderers = object.GetComponents<Engine::Renderer>();
        // A solid box whose object has a look of its own (a wall) is seen as that look; one without any
        // still shows where it blocks.
        for (const Engine::BoxCollider* box : object.GetComponents<Engine::BoxCollider>())
            if (box->IsActiveAndEnabled() &&
                (debug == DebugShapes::Shown || (!box->isTrigger && renderers.empty())))
                collect.Box(*box);
        // A model inside a canvas (a card's element) is part of the UI and drawn with it; only objects with
        // renderers pay for the walk up to the canvas.
        const std::vector<Engine::ParticleSystem*> effects = object.GetComponents<Engine::ParticleSystem>();
        // A one-shot effect's own renderer is its look, seen only while it plays (a blast).
        const auto oneShot =
            std::find_if(effects.begin(), effects.end(),
                         [](const Engine::ParticleSystem* p) { return p->IsActiveAndEnabled() && !p->loop; });
        if (!renderers.empty() && !Engine::Canvas::RootOf(object))
            for (const Engine::Renderer* r : renderers) {
                if (!r->IsActiveAndEnabled() || worn.contains(r))
                    continue;
                if (oneShot == effects.end())
                    collect.Mesh(*r);
                else if ((*oneShot)->IsPlaying())
                    collect.EffectLook(*r, Progress(**oneShot));
            }
        for (const Engine::ParticleSystem* particles : effects)
            if (particles->IsActiveAndEnabled() && particles->IsPlaying()) {
                const auto* r = object.GetComponent<Engine::Renderer>();
                collect.Burst(*particles, r ? BaseColorOf(*r) : std::nullopt);
            }
        return true;
    });

    std::vector<Drawable>& items = collect.Items();
    std::stable_sort(items.begin(), items.end(), [](const Drawable& a, const Drawable& b) {
        if (a.depth != b.depth)
            return a.depth > b.depth;
        if (a.layer != b.layer)
            return a.layer < b.layer;
        return a.order < b.order;
    });
    for (Drawable& d : items)
        for (Item& part : d.parts)
            frame.items.push_back(std::move(part));

    // Over the whole world: the last hits' numbers, rising and fading, and a puff where one died.
    auto& hits = world.Service<HitMarks>();
    hits.Look();
    for (const HitMarks::Mark& mark : hits.Marks()) {
        const float age = static_cast<float>((world.Time().time - mark.when) / HitMarks::Lifetime);
        float depth = 0;
        const Point at = projector.Point(mark.at, &depth);
        if (depth < 0)
            continue;
        const float unit = projector.Scale(mark.at);
        if (mark.death) {
            frame.items.push_back(
                WorldItem(Disc{at, (0.6f + 2.4f * age) * unit, {1, 1, 1, 0.45f * (1 - age)}}));
            continue;
        }
        const float letters = std::max(14.0f, 1.2f * unit);
        const float rise = (1 + 1.5f * age) * unit;
        const Engine::Color color =
            mark.change < 0 ? Engine::Color{1, 0.35f, 0.3f, 1 - age} : Engine::Color{0.45f, 1, 0.5f, 1 - age};
        const std::string text = (mark.change > 0 ? "+" : "") + std::to_string(mark.change);
        frame.items.push_back(WorldItem(Text{
            {at.x - 3 * letters, at.y - rise - letters, 6 * letters, 1.4f * letters}, text, letters, color}));
    }

    // A paused world holds still: its shake would freeze off its place.
    if (!options.screenShake || world.Time().timeScale == 0)
        return;
    const Point shake = ScreenShake::Offset(hits.Marks(), world.Time().time, size.x, size.y);
    if (shake.x != 0 || shake.y != 0)
        for (std::size_t i = first; i < frame.items.size(); ++i)
            Shift(frame.items[i], shake);
}

} // namespace Frame
