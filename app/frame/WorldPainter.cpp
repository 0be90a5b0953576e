#include "app/frame/WorldPainter.hpp"

#include "app/frame/ColorMath.hpp"
#include "app/frame/PixelFlip.hpp"
#include "app/frame/RendererColor.hpp"
#include "engine/core/World.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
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
    std::vector<Point> polygon; // filled as a fan; empty for a disc
    Point discCenter{};
    float discRadius = 0;
    Engine::Color fill;
    bool outlined = true;
};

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

/// The world height of the top of a collider whose centre is `centre` and half height `half`.
float TopOf(const Engine::Collider& collider, float half) {
    const Engine::Transform& transform = collider.Owner().transform;
    return transform.TransformPoint(collider.center).y + std::fabs(half);
}

class Collector {
public:
    Collector(const Projector& projector) : project(projector) {}

    void Box(const Engine::BoxCollider& box) {
        const Engine::PlanarShape footprint = box.WorldShape();
        const auto* shape = std::get_if<Engine::OrientedBox>(&footprint);
        if (!shape)
            return;
        const float top = TopOf(box, box.size.y * box.Owner().transform.LossyScale().y * 0.5f);
        Drawable d = Start(Depth::Collider, box.isTrigger ? WorldColors::Trigger : WorldColors::Solid);
        const Engine::Vector2 ax = shape->axisX * shape->halfSize.x;
        const Engine::Vector2 az = shape->axisZ * shape->halfSize.y;
        const Engine::Vector2 corners[] = {shape->center - ax - az, shape->center + ax - az,
                                           shape->center + ax + az, shape->center - ax + az};
        for (Engine::Vector2 c : corners)
            d.polygon.push_back(project.Point({c.x, top, c.y}));
        project.Point({shape->center.x, top, shape->center.y}, &d.depth);
        Add(std::move(d));
    }

    void Sphere(const Engine::SphereCollider& sphere, std::optional<Engine::Color> look) {
        const Engine::PlanarShape footprint = sphere.WorldShape();
        const auto* shape = std::get_if<Engine::Circle>(&footprint);
        if (!shape)
            return;
        Engine::Color color = sphere.isTrigger ? WorldColors::Trigger : look.value_or(WorldColors::Body);
        Drawable d = Start(Depth::Collider, color);
        const Engine::Vector3 top{shape->center.x, TopOf(sphere, shape->radius), shape->center.y};
        d.discCenter = project.Point(top, &d.depth);
        d.discRadius = shape->radius * project.Scale(top);
        Add(std::move(d));
    }

    void Mesh(const Engine::Renderer& renderer) {
        const Engine::Bounds bounds = renderer.WorldBounds();
        const Engine::Vector3 low = bounds.Min(), high = bounds.Max();
        Drawable d = Start(Depth::Renderer, BaseColorOf(renderer).value_or(WorldColors::Unlit));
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
        d.polygon = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
        project.Point({bounds.center.x, high.y, bounds.center.z}, &d.depth);
        Add(std::move(d));
    }

    void Burst(const Engine::ParticleSystem& particles, std::optional<Engine::Color> look) {
        const float progress =
            particles.duration > 0 ? Engine::Clamp01(particles.Time() / particles.duration) : 1.0f;
        const Engine::Color color =
            Faded(look.value_or(ColorOfName(particles.Owner().name)), 1 - 0.7f * progress);
        const Engine::Vector3 center = particles.Owner().transform.Position();
        const float ringRadius = 0.3f + 1.2f * progress;
        const float dotRadius = std::max(2.0f, 0.15f * project.Scale(center));
        constexpr int Dots = 10;
        for (int i = 0; i < Dots; ++i) {
            const float angle = 2 * Engine::Pi * static_cast<float>(i) / Dots;
            Drawable d = Start(Depth::Effect, color);
            d.outlined = false;
            d.discCenter = project.Point(
                center + Engine::Vector3{ringRadius * std::cos(angle), 0, ringRadius * std::sin(angle)},
                &d.depth);
            d.discRadius = dotRadius;
            Add(std::move(d));
        }
    }

    std::vector<Drawable>& Items() { return items; }

private:
    Drawable Start(Depth layer, Engine::Color fill) {
        Drawable d;
        d.layer = layer;
        d.fill = fill;
        d.order = items.size();
        return d;
    }
    void Add(Drawable d) {
        if (d.depth >= 0) // behind the camera: not seen
            items.push_back(std::move(d));
    }

    const Projector& project;
    std::vector<Drawable> items;
};

Item ItemOf(Drawable& d) {
    if (d.polygon.empty())
        return {Layer::World, std::nullopt, Disc{d.discCenter, d.discRadius, d.fill}};
    std::optional<Engine::Color> outline;
    if (d.outlined)
        outline = Darker(d.fill, 0.6f);
    return {Layer::World, std::nullopt, Polygon{std::move(d.polygon), d.fill, outline}};
}

} // namespace

void PaintWorld(FrameDescription& frame, Engine::World& world, Engine::Vector2 size, DebugShapes debug) {
    const Engine::Camera* camera = Engine::Camera::Main(world);
    if (!camera || !(size.x > 0) || !(size.y > 0))
        return;
    const Projector projector(*camera, size);
    Collector collect(projector);

    // Bodies first, so that the renderers they wear are known before the walk reaches them.
    std::unordered_set<const Engine::Renderer*> worn;
    world.ForEachObject(Engine::Include::ActiveOnly, [&](Engine::GameObject& object) {
        for (const Engine::SphereCollider* sphere : object.GetComponents<Engine::SphereCollider>()) {
            if (!sphere->IsActiveAndEnabled() || (sphere->isTrigger && debug == DebugShapes::Hidden))
                continue;
            std::optional<Engine::Color> look;
            if (!sphere->isTrigger)
                for (const Engine::Renderer* r : object.GetComponentsInChildren<Engine::Renderer>())
                    if (r->Enabled() && worn.insert(r).second && !look)
                        look = BaseColorOf(*r);
            collect.Sphere(*sphere, look);
        }
        return true;
    });
    world.ForEachObject(Engine::Include::ActiveOnly, [&](Engine::GameObject& object) {
        for (const Engine::BoxCollider* box : object.GetComponents<Engine::BoxCollider>())
            if (box->IsActiveAndEnabled() && (!box->isTrigger || debug == DebugShapes::Shown))
                collect.Box(*box);
        // A model inside a canvas (a card's element) is part of the UI and drawn with it; only objects with
        // renderers pay for the walk up to the canvas.
        const std::vector<Engine::Renderer*> renderers = object.GetComponents<Engine::Renderer>();
        if (!renderers.empty() && !Engine::Canvas::RootOf(object))
            for (const Engine::Renderer* r : renderers)
                if (r->IsActiveAndEnabled() && !worn.contains(r))
                    collect.Mesh(*r);
        for (const Engine::ParticleSystem* particles : object.GetComponents<Engine::ParticleSystem>())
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
        frame.items.push_back(ItemOf(d));
}

} // namespace Frame
