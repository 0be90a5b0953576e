#include "engine/physics/PhysicsWorld.hpp"

#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/ShapeRaycast.hpp"

#include <algorithm>
#include <boost/container/small_vector.hpp>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <limits>

namespace Engine {

namespace {
/// `ancestor` is `object` or one of its parents.
bool IsSelfOrAncestor(const GameObject* ancestor, const GameObject* object) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (o == ancestor)
            return true;
    return false;
}

// The grid keeps solid colliders in groups 0 to 31 and triggers in 32 to 63, each group one layer.
static_assert(2 * LayerCount <= SpatialGrid::GroupCount);

// Bit for bit, so that a pose read again that compares equal leaves the grid exactly as it would be.
template <class T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameShape(const PlanarShape& a, const PlanarShape& b) {
    return a.index() == b.index() &&
           std::visit([&](const auto& x) { return SameBits(x, std::get<std::decay_t<decltype(x)>>(b)); }, a);
}

int GroupOf(int layer, bool trigger) {
    return layer + (trigger ? LayerCount : 0);
}

SpatialGrid::GroupMask GroupsOf(LayerMask mask, TriggerHits triggers) {
    const SpatialGrid::GroupMask solids = mask.bits;
    return triggers == TriggerHits::Include ? solids | (solids << LayerCount) : solids;
}
} // namespace

PhysicsWorld::PhysicsWorld(World& w) : world(w) {
    layerMatrix.fill(LayerMask::All().bits);
    world.AddSystem(FramePhase::BeforeUpdate, *this);
}

PhysicsWorld::~PhysicsWorld() {
    for (Proxy& p : proxies)
        if (p.collider)
            p.collider->proxy = Collider::NoProxy;
    world.RemoveSystem(*this);
}

// --- membership -------------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    if (collider.proxy != Collider::NoProxy)
        return;
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(proxies.size());
        proxies.emplace_back();
    }
    Proxy& p = proxies[slot];
    p.collider = &collider;
    p.object = &collider.Owner();
    p.order = nextOrder++;
    collider.proxy = slot;
    ReadPose(slot);
    if (!IsLayer(p.layer))
        Log::Warning(
            fmt::format("The collider on '{}' is on layer {}, outside 0 to {}; no layer mask selects it",
                        p.object->name, p.layer, LayerCount - 1));
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.proxy == Collider::NoProxy)
        return;
    uint32_t slot = collider.proxy;
    grid.Remove(slot);
    ++gridVersion;
    proxies[slot] = Proxy{};
    freeSlots.push_back(slot);
    collider.proxy = Collider::NoProxy;

    // The collider is still in memory here (it is being disabled), so the other side can be handed it.
    GameObject& own = collider.Owner();
    const bool ownSideHears = own.ActiveInHierarchy() && !own.IsDestroyPending();
    CallDepthGuard depth(world);
    for (const auto& report : pairs.Remove(collider)) {
        for (PairSide side : {PairSide::First, PairSide::Second}) {
            const bool first = side == PairSide::First;
            Collider* self = (first ? report.first : report.second).Get();
            Collider* other = (first ? report.second : report.first).Get();
            if (!self || !other || (self == &collider && !ownSideHears))
                continue;
            Notify(self->Owner(), report, *other);
        }
    }
}

void PhysicsWorld::ReadPose(uint32_t slot) {
    Proxy& p = proxies[slot];
    const uint64_t poseStamp = p.object->transform.ChainStamp();
    const Vector3 center = p.collider->center;
    const Vector3 measures = p.collider->Measures();
    const int layer = p.collider->Layer();
    const bool trigger = p.collider->isTrigger;
    const bool sameLayer = p.read && layer == p.layer && trigger == p.trigger;
    // Nothing the footprint is made from was written since the last reading: it would read the same.
    if (sameLayer && poseStamp == p.poseStamp && SameBits(center, p.center) && SameBits(measures, p.measures))
        return;
    p.poseStamp = poseStamp;
    p.center = center;
    p.measures = measures;
    const PlanarShape shape = p.collider->WorldShape();
    const Vector2 origin = Planar(p.object->transform.Position());
    // Most colliders stand still between steps: the grid keeps them as they are, and kept query results
    // stay valid.
    if (sameLayer && SameBits(origin, p.origin) && SameShape(shape, p.shape))
        return;
    p.shape = shape;
    p.origin = origin;
    p.layer = layer;
    p.trigger = trigger;
    p.read = true;
    p.bounds = BoundsOf(p.shape).Including(p.origin);
    ++gridVersion;
    // A collider on no valid layer is in no mask, so no query or trigger could select it.
    if (IsLayer(p.layer))
        grid.Place(slot, p.bounds, GroupOf(p.layer, p.trigger));
    else
        grid.Remove(slot);
}

void PhysicsWorld::SyncTransforms() {
    for (uint32_t slot = 0; slot < proxies.size(); ++slot)
        if (proxies[slot].collider)
            ReadPose(slot);
    grid.RecomputeExtent();
}

void PhysicsWorld::Refresh(const Collider& collider) {
    if (collider.proxy != Collider::NoProxy)
        ReadPose(collider.proxy);
}

void PhysicsWorld::SetCellSize(float size) {
    SpatialGrid rebuilt(size);
    grid = std::move(rebuilt);
    ++gridVersion;
    for (Proxy& p : proxies)
        p.read = false;
    SyncTransforms();
}

// --- layers -----------------------------------------------------------------------------------------

void PhysicsWorld::SetLayerCollision(int a, int b, LayerCollision collision) {
    if (!IsLayer(a) || !IsLayer(b))
        return;
    auto set = [&](int row, int column) {
        LayerMask m{layerMatrix[row]};
        layerMatrix[row] = (collision == LayerCollision::Collide ? m.With(column) : m.Without(column)).bits;
    };
    set(a, b);
    set(b, a);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return CollidingLayers(a).Contains(b);
}

LayerMask PhysicsWorld::CollidingLayers(int layer) const {
    return IsLayer(layer) ? LayerMask{layerMatrix[layer]} : LayerMask::None();
}

// --- trigger step -----------------------------------------------------------------------------------

void PhysicsWorld::Step(const TimeState& time) {
    SyncTransforms();
    if (!(time.deltaTime > 0))
        return;
    // Each pair with the enabling orders of its two colliders, by which the reports go out.
    struct Found {
        uint64_t firstOrder, secondOrder;
        uint32_t first, second;
    };
    std::vector<Found> found;
    for (uint32_t slot = 0; slot < proxies.size(); ++slot) {
        const Proxy& t = proxies[slot];
        if (!t.collider || !t.trigger)
            continue;
        // Only the layers it collides with: the matrix is symmetric, so a pair of triggers is found by both.
        const LayerMask meets = CollidingLayers(t.layer);
        if (meets == LayerMask::None())
            continue;
        for (SpatialGrid::Id id : Candidates(BoundsOf(t.shape), GroupsOf(meets, TriggerHits::Include))) {
            const Proxy& o = proxies[id];
            if (id == slot)
                continue;
            if (o.trigger && o.order < t.order)
                continue; // two triggers pair once, under the earlier one
            if (!Overlaps(t.shape, o.shape))
                continue;
            // One body: a child's colliders move with their parent and never pair with it.
            if (IsSelfOrAncestor(t.object, o.object) || IsSelfOrAncestor(o.object, t.object))
                continue;
            found.push_back({t.order, o.order, slot, id});
        }
    }
    // Orders are unique, so no two pairs compare equal and the order is the same however they were found.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::pair(a.firstOrder, a.secondOrder) < std::pair(b.firstOrder, b.secondOrder);
    });
    std::vector<std::pair<Collider*, Collider*>> overlapping;
    overlapping.reserve(found.size());
    for (const Found& pair : found)
        overlapping.emplace_back(proxies[pair.first].collider, proxies[pair.second].collider);

    CallDepthGuard depth(world);
    for (const auto& report : pairs.Update(overlapping))
        Deliver(report);
}

void PhysicsWorld::Deliver(const TriggerPairs::Report& report) {
    for (PairSide side : {PairSide::First, PairSide::Second}) {
        const bool first = side == PairSide::First;
        Collider* self = (first ? report.first : report.second).Get();
        Collider* other = (first ? report.second : report.first).Get();
        if (!self || !other)
            return;
        Notify(self->Owner(), report, *other);
    }
}

void PhysicsWorld::Notify(GameObject& object, const TriggerPairs::Report& report, Collider& other) {
    Ref<Collider> otherRef(other);
    // Only the components that handle this report, or whose exit must hear the pair began: most handle
    // none, and a shot flying through a crowd makes many reports.
    const uint8_t lacking = report.phase == TriggerPhase::Enter  ? Component::LacksTriggerEnter
                            : report.phase == TriggerPhase::Stay ? Component::LacksTriggerStay
                                                                 : Component::LacksTriggerExit;
    boost::container::small_vector<Ref<Component>, 8> targets;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.ComponentAt(i);
        if (c.lacks & lacking &&
            (report.phase == TriggerPhase::Exit || c.lacks & Component::LacksTriggerExit))
            continue;
        targets.emplace_back(&object.ComponentAt(i));
    }
    static constexpr const char* StepNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    const char* step = StepNames[static_cast<int>(report.phase)];
    for (const auto& ref : targets) {
        Collider* them = otherRef.Get();
        if (!them)
            return;
        Component* c = ref.Get();
        if (!c || !c->enabledActive || c->destroyed)
            continue;
        if (report.phase == TriggerPhase::Exit) {
            if (std::find(report.heard.begin(), report.heard.end(), c->Id()) == report.heard.end())
                continue; // never heard the pair begin
        } else {
            // Noted before the call, so that a handler that ends the pair hears its exit as well.
            if (!pairs.NoteHeard(report.key, c->Id()))
                return; // an earlier handler ended the pair, and its exit has gone out
            if (c->lacks & lacking)
                continue; // it only waits for the exit
        }
        try {
            switch (report.phase) {
            case TriggerPhase::Enter:
                c->OnTriggerEnter(*them);
                break;
            case TriggerPhase::Stay:
                c->OnTriggerStay(*them);
                break;
            case TriggerPhase::Exit:
                c->OnTriggerExit(*them);
                break;
            }
        } catch (const std::exception& e) {
            Log::Error(Lifecycle::DescribeFailure(step, ref.Get(), e));
        } catch (...) {
            Log::Error(Lifecycle::DescribeFailure(step, ref.Get(), "unknown error"));
        }
    }
}

// --- queries ----------------------------------------------------------------------------------------

std::vector<SpatialGrid::Id>& PhysicsWorld::Candidates(const Bounds2& region, SpatialGrid::GroupMask groups) {
    scratch.clear();
    grid.Query(region, scratch, groups);
    return scratch;
}

std::vector<Ref<Collider>> PhysicsWorld::InOrder(std::vector<uint32_t>& slots) const {
    std::sort(slots.begin(), slots.end(),
              [&](uint32_t a, uint32_t b) { return proxies[a].order < proxies[b].order; });
    std::vector<Ref<Collider>> out;
    out.reserve(slots.size());
    for (uint32_t slot : slots)
        out.emplace_back(proxies[slot].collider);
    return out;
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                                       const OverlapOptions& options) {
    if (!(radius >= 0))
        return {};
    const Vector2 c = Planar(center);
    std::vector<uint32_t> hits;
    for (SpatialGrid::Id id :
         Candidates(Bounds2::Around(c, {radius, radius}), GroupsOf(mask, options.triggers))) {
        const Proxy& p = proxies[id];
        float distance = 0;
        if (options.measure == OverlapMeasure::Shape) {
            distance = SignedDistance(p.shape, c);
        } else {
            Vector2 d = p.origin - c;
            distance = std::sqrt(Dot(d, d));
        }
        if (options.boundary == Boundary::Exclusive ? distance < radius : distance <= radius)
            hits.push_back(id);
    }
    return InOrder(hits);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                LayerMask mask, TriggerHits triggers) {
    const Vector2 o = Planar(origin);
    Vector2 d = Planar(direction);
    const float length = std::sqrt(Dot(d, d));
    if (!(length > 0) || !std::isfinite(length) || !(maxDistance >= 0) || std::isnan(o.x) || std::isnan(o.y))
        return std::nullopt;
    d = d * (1.0f / length);
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    std::optional<ShapeHit> best;
    uint32_t bestSlot = 0;
    auto visit = [&](SpatialGrid::Id id) {
        const Proxy& p = proxies[id];
        auto hit = Engine::Raycast(p.shape, o, d, maxDistance);
        bool nearer = hit && (!best || hit->distance < best->distance ||
                              (hit->distance == best->distance && p.order < proxies[bestSlot].order));
        if (nearer) {
            best = hit;
            bestSlot = id;
        }
        return best ? best->distance : Infinity;
    };
    grid.WalkRay(o, d, maxDistance, visit, GroupsOf(mask, triggers));
    if (!best)
        return std::nullopt;
    Vector2 at = o + d * best->distance;
    return RaycastHit{proxies[bestSlot].collider, FromPlanar(at, origin.y), FromPlanar(best->normal),
                      best->distance};
}

bool PhysicsWorld::LineOfSight(Vector3 from, Vector3 to, LayerMask blockers) {
    Vector2 d = Planar(to) - Planar(from);
    float length = std::sqrt(Dot(d, d));
    if (!(length > 0))
        return true;
    auto hit = Raycast(from, to - from, length, blockers, TriggerHits::Ignore);
    return !hit || hit->distance >= length;
}

std::optional<Contact> PhysicsWorld::DeepestSolidContact(const PlanarShape& shape, LayerMask mask,
                                                         const GameObject* ignore) {
    // Asked several times per move of every character: no list of contacts, only the deepest; and one grid
    // query for all the pushes of a move, over a region a little larger than the shape, as long as the
    // shape stays inside it and the grid is unchanged.
    const Bounds2 bounds = BoundsOf(shape);
    const SpatialGrid::GroupMask groups = GroupsOf(mask, TriggerHits::Ignore);
    ContactCandidates& kept = contactCandidates;
    const bool inside = kept.region.min.x <= bounds.min.x && kept.region.min.y <= bounds.min.y &&
                        bounds.max.x <= kept.region.max.x && bounds.max.y <= kept.region.max.y;
    if (!inside || kept.version != gridVersion || kept.groups != groups) {
        const Vector2 margin = (bounds.max - bounds.min) * 0.5f;
        kept.region = {bounds.min - margin, bounds.max + margin};
        kept.groups = groups;
        kept.version = gridVersion;
        kept.ids.clear();
        grid.Query(kept.region, kept.ids, groups);
    }
    std::optional<Contact> deepest;
    uint64_t deepestOrder = 0;
    for (SpatialGrid::Id id : kept.ids) {
        const Proxy& p = proxies[id];
        if (!p.bounds.Overlaps(bounds) || (ignore && IsSelfOrAncestor(ignore, p.object)))
            continue;
        auto contact = Penetration(shape, p.shape);
        if (contact && (!deepest || contact->depth > deepest->depth ||
                        (contact->depth == deepest->depth && p.order < deepestOrder))) {
            deepest = contact;
            deepestOrder = p.order;
        }
    }
    return deepest;
}

} // namespace Engine
