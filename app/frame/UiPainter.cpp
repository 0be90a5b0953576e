/*
 * Turns a world's canvases into frame items, from back to front. `Paint` first stores what the
 * whole pass shares (target height, button looks, dragged object, focused control), then sorts the
 * root canvases and walks each tree, parents before children. Graphics, models and focus rings all
 * end in `Add`, which stamps them with the clip in force at that moment. Positions start in an
 * object's local space and pass through `ToPixels`, so the painting methods depend on the height,
 * and on the clip, that the walk has set.
 */
#include "app/frame/UiPainter.hpp"

#include "app/frame/ButtonLooks.hpp"
#include "app/frame/ColorMath.hpp"
#include "app/frame/PixelFlip.hpp"
#include "app/frame/RendererColor.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MaterialLibrary.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/FocusTarget.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiFocus.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/UiSpace.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace Frame {

namespace {

// Hovered and focused buttons get the same lighter colour; what tells them apart is the ring that
// `PaintTree` adds for the focused look.
Engine::Color WithLook(Engine::Color color, ButtonLook look) {
    switch (look) {
    case ButtonLook::Hovered:
    case ButtonLook::Focused:
        return Lighter(color, 0.25f);
    case ButtonLook::Pressed:
        return Darker(color, 0.7f);
    case ButtonLook::Disabled:
        return Greyed(color);
    case ButtonLook::Normal:
        break;
    }
    return color;
}

// Needs at least one point, since the first one seeds the bounds. For a turned control the result
// is the upright box that encloses it.
Box BoxAround(std::span<const Point> points) {
    float minX = points[0].x, minY = points[0].y, maxX = minX, maxY = minY;
    for (const Point& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

/// The outline of the part of `rect` that a radial fill of `amount` keeps: a fan from the centre,
/// clockwise from the top. Between the start, the corners and the end the outline runs along straight
/// edges, so those points are all it needs.
std::vector<Engine::Vector2> RadialOutline(const Engine::Rect& rect, float amount) {
    const Engine::Vector2 center = rect.Center();
    const Engine::Vector2 half = rect.size * 0.5f;
    const float end = amount * 2 * Engine::Pi;
    // Angles measured clockwise from the top; the corners sit at these angles.
    const float corner = std::atan2(half.x, half.y);
    // In a square the corners sit at 1/8, 3/8, 5/8 and 7/8 of a turn. An amount of 0.5 passes the
    // first two, so the outline is the centre, the top middle, both right corners and the bottom
    // middle.
    std::vector<float> angles{0};
    for (float a : {corner, Engine::Pi - corner, Engine::Pi + corner, 2 * Engine::Pi - corner})
        if (a < end)
            angles.push_back(a);
    angles.push_back(end);
    std::vector<Engine::Vector2> outline{center};
    for (float a : angles) {
        const Engine::Vector2 direction{std::sin(a), std::cos(a)};
        // Distance along the direction to the vertical and the horizontal edges; the nearer one is
        // where the ray leaves the rectangle. A direction almost parallel to an edge never reaches
        // it, hence infinity: straight up, only `ty` counts.
        const float tx = std::fabs(direction.x) > 1e-6f ? half.x / std::fabs(direction.x) : INFINITY;
        const float ty = std::fabs(direction.y) > 1e-6f ? half.y / std::fabs(direction.y) : INFINITY;
        outline.push_back(center + direction * std::min(tx, ty));
    }
    return outline;
}

/// The part of `box` inside `outer` (all of it without an outer box); empty boxes have no area.
Box Cut(const std::optional<Box>& outer, const Box& box) {
    if (!outer)
        return box;
    const float left = std::max(outer->x, box.x);
    const float top = std::max(outer->y, box.y);
    const float right = std::min(outer->x + outer->width, box.x + box.width);
    const float bottom = std::min(outer->y + outer->height, box.y + box.height);
    // Boxes that do not meet would give a negative size: 0 to 10 against 20 to 30 has left 20 and
    // right 10. Clamping to 0 keeps the result empty through further cuts by nested masks.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

} // namespace

UiPainter::UiPainter(FrameDescription& target, const PaintOptions& paintOptions)
    : frame(target), options(paintOptions) {
}

void UiPainter::Paint(Engine::World& world, Engine::Vector2 size) {
    // Has to come before any painting, because `ToPixels` and `ScreenBox` flip y with it.
    height = size.y;
    looks = &world.Service<ButtonLooks>();
    const auto* input = world.FindService<Engine::UiInput>();
    dragged = input ? input->Dragged() : nullptr;
    const auto* focus = world.FindService<Engine::UiFocus>();
    // Buttons show their focus through their look; other controls (cards) get the ring here, and only while
    // they can be pressed, so that a card under a panel shows no ring through it. The pressable check walks
    // the screens, so it is made only while such a control holds the focus.
    const Engine::Component* current = focus ? focus->Current() : nullptr;
    focusedControl =
        current && !dynamic_cast<const Engine::Button*>(current) && focus->Focused() ? current : nullptr;
    clip.reset();
    // Only root canvases are gathered here; nested ones are reached by `PaintTree` as children and
    // would otherwise be painted twice.
    std::vector<Engine::Canvas*> roots;
    world.ForEachObject(Engine::Include::ActiveOnly, [&](Engine::GameObject& object) {
        if (auto* canvas = object.GetComponent<Engine::Canvas>();
            canvas && canvas->Enabled() && canvas->IsRoot())
            roots.push_back(canvas);
        return true;
    });
    // Stable, so canvases of equal order keep the order in which the world listed them and do not
    // swap places from frame to frame.
    std::stable_sort(roots.begin(), roots.end(), [](const Engine::Canvas* a, const Engine::Canvas* b) {
        return a->SortOrder() < b->SortOrder();
    });
    for (Engine::Canvas* canvas : roots)
        PaintTree(canvas->Owner());
}

// Paints the object's graphics, then its models, then its children, so that children cover their
// parent. The clip found on entry is put back before leaving, which keeps an object's masks from
// reaching its siblings.
void UiPainter::PaintTree(Engine::GameObject& object) {
    const std::optional<Box> outer = clip;
    // What is being dragged leaves the masks of its ancestors, so it stays visible outside the
    // area it was taken from. Masks on the object itself still cut its children.
    if (&object == dragged)
        clip.reset();
    if (object.GetComponent<Engine::RectTransform>()) {
        ButtonLook look = ButtonLook::Normal;
        if (const auto* button = object.GetComponent<Engine::Button>(); button && looks)
            look = looks->LookOf(*button);
        const float alpha = Engine::CanvasGroup::EffectiveAlpha(object);
        // The look is applied before the fade, so a group's alpha also fades the hovered, pressed
        // or disabled colour.
        for (const Engine::Graphic* graphic : object.GetComponents<Engine::Graphic>())
            if (graphic->Enabled() && alpha > 0)
                PaintGraphic(object, *graphic, Faded(WithLook(graphic->GetColor(), look), alpha));
        if (look == ButtonLook::Focused && alpha > 0)
            PaintFocusRing(object);
    }
    for (const Engine::Renderer* model : object.GetComponents<Engine::Renderer>())
        if (model->Enabled())
            PaintModel(object, *model);
    // Masks take effect only here, after the object's own graphics, so they cut its children and
    // not itself. Cutting the current clip, rather than replacing it, leaves the overlap of all
    // masks on the way down.
    for (const Engine::RectMask* mask : object.GetComponents<Engine::RectMask>())
        if (const auto* rect = object.GetComponent<Engine::RectTransform>(); rect && mask->Enabled())
            clip = Cut(clip, ScreenBox(rect->ScreenRect()));
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Engine::GameObject& child = object.Child(i);
        const auto* canvas = child.GetComponent<Engine::Canvas>();
        // `ActiveSelf` is enough, since the walk starts at active objects and enters only active
        // children. A disabled canvas hides everything below it.
        if (child.ActiveSelf() && (!canvas || canvas->Enabled()))
            PaintTree(child);
    }
    // Restored before the ring is painted, so that the control's own mask does not cut off a ring
    // lying outside its rectangle.
    clip = outer;
    // Over what the control holds, so that its own face does not hide the ring.
    if (focusedControl && &object == &focusedControl->Owner() &&
        Engine::CanvasGroup::EffectiveAlpha(object) > 0)
        PaintFocusedControl(object, dynamic_cast<const Engine::FocusTarget&>(*focusedControl));
}

// Adds the ring, and the control's hint on a plate when it has one. It relies on the object having
// a `RectTransform`.
void UiPainter::PaintFocusedControl(Engine::GameObject& object, const Engine::FocusTarget& target) {
    PaintFocusRing(object);
    const std::string hint = target.AlternateHint();
    if (hint.empty())
        return;
    // On a plate across the control's lower part, between its face's middle and its bottom line, so that
    // it never covers a neighbour or the screen's own hints.
    const Engine::Rect local = object.GetComponent<Engine::RectTransform>()->LocalRect();
    // In local units with y up: a control 100 wide and 200 high with its lower-left corner at 0, 0
    // gets a plate from 6 to 94 across and from 40 to 72 up.
    const Engine::Vector2 low{local.min.x + 6, local.min.y + local.size.y * 0.2f},
        high{local.Max().x - 6, local.min.y + local.size.y * 0.36f};
    const std::vector<Point> corners{ToPixels(object, low), ToPixels(object, {high.x, low.y}),
                                     ToPixels(object, high), ToPixels(object, {low.x, high.y})};
    Add(Polygon{corners, {0.08f, 0.08f, 0.1f, 0.85f}, Engine::Color{1, 0.9f, 0.3f, 1}});
    PaintText(BoxAround(corners), hint, {1, 0.9f, 0.3f, 1}, 0.6f);
}

// The upper edge is the largest y on the screen but the smallest in the frame: on a target 600
// high, a rectangle from 100 to 150 starts at y 450.
Box UiPainter::ScreenBox(const Engine::Rect& screen) const {
    return {screen.min.x, height - screen.Max().y, screen.size.x, screen.size.y};
}

void UiPainter::PaintFocusRing(Engine::GameObject& object) {
    // A little outside the control, so that it shows on any face; three lines thick, to be seen at a glance.
    const Engine::Rect local = object.GetComponent<Engine::RectTransform>()->LocalRect();
    // The distances are local units, so the ring turns and scales with the control. The fill has
    // alpha 0, which leaves only the outlines visible.
    for (const float out : {6.0f, 9.0f, 12.0f}) {
        const Engine::Vector2 grow{out, out};
        const Engine::Vector2 low = local.min - grow, high = local.Max() + grow;
        Add(Polygon{{ToPixels(object, low), ToPixels(object, {high.x, low.y}), ToPixels(object, high),
                     ToPixels(object, {low.x, high.y})},
                    {1, 1, 1, 0},
                    Engine::Color{1, 0.9f, 0.3f, 1}});
    }
}

// Draws a model as the drawing listed for its material's name, or else as a disc of the material's
// base colour. A material without a base colour counts as white.
void UiPainter::PaintModel(Engine::GameObject& object, const Engine::Renderer& model) {
    const float alpha = Engine::CanvasGroup::EffectiveAlpha(object);
    const Engine::Color color = Faded(BaseColorOf(model).value_or(Engine::Color{1, 1, 1, 1}), alpha);
    if (!(color.a > 0))
        return;
    const Engine::Vector2 center{model.localCenter.x, model.localCenter.y};
    const Engine::MaterialRef& material = model.SharedMaterial();
    if (const auto drawing =
            material ? options.modelDrawings.find(material->name) : options.modelDrawings.end();
        drawing != options.modelDrawings.end()) {
        // The library's own colour is the element's, which the drawing has already; any other colour is
        // the tint the card set on its copy.
        const Engine::MaterialRef own =
            object.GetWorld().Service<Engine::MaterialLibrary>().Find(material->name);
        // A name the library does not know counts as tinted. Untinted drawings are multiplied by
        // white, which leaves their own colours and applies only the alpha.
        const bool tinted = !own || own->GetColor(Engine::Material::BaseColor) !=
                                        material->GetColor(Engine::Material::BaseColor);
        // The model's width is used for both sides, so its height does not distort the drawing.
        const Engine::Rect square{center - Engine::Vector2{model.localSize.x, model.localSize.x} * 0.5f,
                                  {model.localSize.x, model.localSize.x}};
        PaintDrawing(object, square, drawing->second, tinted ? color : Faded({1, 1, 1, 1}, alpha));
        return;
    }
    const Point middle = ToPixels(object, center);
    // The radius is measured between two converted points, the centre and the middle of the right
    // edge, so it follows the object's scale and the canvas's mapping to the screen.
    const Point edge = ToPixels(object, center + Engine::Vector2{model.localSize.x / 2, 0});
    Add(Disc{middle, std::hypot(edge.x - middle.x, edge.y - middle.y), color});
}

// The one way into the frame for this painter. The current clip is copied into the item, so later
// changes to `clip` do not affect items already added.
void UiPainter::Add(decltype(Item::shape) shape) {
    frame.items.push_back({Layer::Ui, clip, std::move(shape)});
}

// Goes from local to world to screen points, and last flips y for the frame.
Point UiPainter::ToPixels(const Engine::GameObject& object, Engine::Vector2 local) const {
    const Engine::Vector3 world = object.transform.TransformPoint({local.x, local.y, 0});
    return PixelFlip{height}(Engine::WorldToScreen(object, world));
}

// The colour arrives with the button's look and the group's alpha already in it. Graphics other
// than images and labels draw nothing.
void UiPainter::PaintGraphic(Engine::GameObject& object, const Engine::Graphic& graphic,
                             Engine::Color color) {
    if (const auto* image = dynamic_cast<const Engine::Image*>(&graphic)) {
        PaintImage(object, *image, color);
    } else if (const auto* label = dynamic_cast<const Engine::TextLabel*>(&graphic)) {
        const Engine::Rect local = object.GetComponent<Engine::RectTransform>()->LocalRect();
        const Point corners[] = {ToPixels(object, local.min), ToPixels(object, {local.Max().x, local.min.y}),
                                 ToPixels(object, local.Max()),
                                 ToPixels(object, {local.min.x, local.Max().y})};
        PaintText(BoxAround(corners), label->Text(), color, 0.6f);
    }
}

// Tries the fitted drawings first, then the stretched panels, and falls back to a picture with a
// swatch, so a sprite listed in both maps is drawn from `drawings`.
void UiPainter::PaintImage(Engine::GameObject& object, const Engine::Image& image, Engine::Color color) {
    const Engine::Rect local = object.GetComponent<Engine::RectTransform>()->LocalRect();
    // A filled image (a bar, a countdown ring) keeps its swatch, which shows how much is kept.
    if (const auto drawing = options.drawings.find(image.Sprite());
        drawing != options.drawings.end() && image.FillMethod() == Engine::ImageFill::None) {
        PaintDrawing(object, local, drawing->second, color);
        return;
    }
    if (const auto panel = options.panels.find(image.Sprite());
        panel != options.panels.end() && image.FillMethod() == Engine::ImageFill::None) {
        PaintDrawing(object, local, panel->second, color, true);
        return;
    }
    Engine::Color fill = color;
    // An image without a sprite is a plain area in its own colour; a named one gets the listed
    // colour or one derived from its name, tinted.
    if (!image.Sprite().empty()) {
        const auto known = options.spriteColors.find(image.Sprite());
        fill = Multiply(known != options.spriteColors.end() ? known->second : ColorOfName(image.Sprite()),
                        color);
    }

    const float amount = image.FillAmount();
    // Shrinks from the minimum corner, so horizontal fills start at the left and vertical ones at
    // the bottom: an amount of 0.25 keeps 50 of a width of 200.
    Engine::Rect kept = local;
    std::vector<Engine::Vector2> outline;
    switch (image.FillMethod()) {
    case Engine::ImageFill::None:
        break;
    case Engine::ImageFill::Horizontal:
        kept.size.x *= amount;
        break;
    case Engine::ImageFill::Vertical:
        kept.size.y *= amount;
        break;
    case Engine::ImageFill::Radial:
        // A full ring leaves `outline` empty and is drawn below as the whole rectangle, corners
        // included.
        if (amount < 1)
            outline = RadialOutline(local, amount);
        break;
    }
    if ((image.FillMethod() != Engine::ImageFill::None && amount <= 0) || !(fill.a > 0))
        return;
    if (outline.empty())
        outline = {kept.min, {kept.Max().x, kept.min.y}, kept.Max(), {kept.min.x, kept.Max().y}};
    std::vector<Point> points;
    points.reserve(outline.size());
    for (Engine::Vector2 p : outline)
        points.push_back(ToPixels(object, p));
    // Taken from the whole rectangle, not from `kept`, so that a partly filled picture is cut off
    // rather than squeezed into the part that shows.
    const Point corners[] = {ToPixels(object, local.min), ToPixels(object, {local.Max().x, local.min.y}),
                             ToPixels(object, local.Max()), ToPixels(object, {local.min.x, local.Max().y})};
    if (image.Sprite().empty()) {
        Add(Polygon{std::move(points), fill, std::nullopt});
        return;
    }
    // `color` goes along as the tint for a front-end that has the picture, and `fill`, already
    // tinted, for one that has to draw the swatch.
    Add(Image{std::string(image.Sprite()),
              {corners[0], corners[1], corners[2], corners[3]},
              std::move(points),
              color,
              fill});
}

void UiPainter::PaintDrawing(Engine::GameObject& object, const Engine::Rect& local, const Drawing& drawing,
                             Engine::Color tint, bool stretched) {
    // The drawing's square over the whole rectangle, or as large as fits in its middle.
    const Engine::Vector2 center = local.Center();
    const float side = std::min(local.size.x, local.size.y) / 2;
    // Outline points are multiples of these half sizes, measured from the centre. In a 200 by 100
    // rectangle the point 1, 1 lands 50 right and 50 up when fitted, and 100 right and 50 up when
    // stretched.
    const Engine::Vector2 half = stretched ? local.size * 0.5f : Engine::Vector2{side, side};
    for (const DrawingShape& shape : drawing) {
        const Engine::Color fill = Multiply(shape.color, tint);
        // Skips shapes that cannot show: a tint without alpha hides them all, and fewer than three
        // points enclose no area.
        if (!(fill.a > 0) || shape.outline.size() < 3)
            continue;
        std::vector<Point> points;
        points.reserve(shape.outline.size());
        for (Engine::Vector2 p : shape.outline)
            points.push_back(ToPixels(object, center + Engine::Vector2{p.x * half.x, p.y * half.y}));
        Add(Polygon{std::move(points), fill, std::nullopt});
    }
}

void UiPainter::PaintText(const Box& box, std::string_view text, Engine::Color color, float heightShare) {
    if (text.empty() || box.width < 1 || box.height < 1 || !(color.a > 0))
        return;
    // The font size is a share of the box's height in whole pixels: a box 33 high with a share of
    // 0.6 gives 19.8, rounded to 20.
    Add(Text{box, std::string(text), std::round(box.height * heightShare), color});
}

} // namespace Frame
