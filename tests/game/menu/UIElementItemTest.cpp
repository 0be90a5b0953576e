#include "game/menu/UIElementItem.hpp"

#include "MenuFixture.hpp"
#include "engine/media/Animator.hpp"
#include "engine/render/MeshRenderer.hpp"

#include <fmt/format.h>

using namespace Engine;
using namespace MenuTests;
using Tessivar::MainMenu::TSDrag;
using Tessivar::MainMenu::UIElementItem;

namespace {

using Journal = std::vector<std::string>;

constexpr Vector2 CardCentre{0, -600}; // the card's body on the canvas, world (0, -6)

class UIElementItemTest : public MenuFixture {
protected:
    /// The fixture's subscriptions, held for the whole test.
    std::vector<Engine::Connection> connections;
    UIElementItemTest() {
        world.LoadScene("Cards");
        card = &Get<UIElementItem>("Canvas/Card");
        body = &Find("Canvas/Card/Body");
        label = &Get<TextLabel>("Canvas/Card/Body/Level");
        Listen(*card);
    }

    /// Writes the card's events into the journal as "target true", "merge Fire", "click Ice".
    void Listen(UIElementItem& item) {
        connections.push_back(item.OnTarget +=
                              [this](bool inside) { journal.push_back(fmt::format("target {}", inside)); });
        connections.push_back(item.OnMerge +=
                              [this](EElementType type) { journal.push_back("merge " + Name(type)); });
        connections.push_back(item.OnClick +=
                              [this](EElementType type) { journal.push_back("click " + Name(type)); });
    }
    static std::string Name(EElementType type) {
        switch (type) {
        case EElementType::Fire:
            return "Fire";
        case EElementType::Water:
            return "Water";
        case EElementType::Ice:
            return "Ice";
        default:
            return std::to_string(static_cast<int>(type));
        }
    }

    /// Presses at `from`, moves through `path` a frame each (canvas points), and releases at the last.
    void Drag(Vector2 from, const std::vector<Vector2>& path) {
        input.PointerDown(ToScreen(from));
        Frame();
        for (Vector2 at : path) {
            input.PointerMove(ToScreen(at));
            Frame();
        }
        input.PointerUp(ToScreen(path.empty() ? from : path.back()));
        Frame();
    }
    /// The body's local position: x and y as the pointer put them (within float noise), z exactly.
    void ExpectBodyAt(Vector3 local) const {
        const Vector3 at = body->transform.LocalPosition();
        EXPECT_NEAR(at.x, local.x, 1e-3);
        EXPECT_NEAR(at.y, local.y, 1e-3);
        EXPECT_EQ(at.z, local.z);
    }
    /// Where the body is in the world, on the hero area's plane.
    Vector2 BodyWorld() const {
        const Vector3 at = body->transform.Position();
        return {at.x, at.y};
    }

    UIElementItem* card = nullptr;
    GameObject* body = nullptr;
    TextLabel* label = nullptr;
    Journal journal;
};

TEST_F(UIElementItemTest, InitShowsTheFirstModelOfTheElementAloneAndTheProfilesLevelPlusOne) {
    Own(EElementType::Fire, 2, 1);
    Own(EElementType::Water, 0, 4);
    struct Case {
        EElementType element;
        const char* label;
        const char* shownModel; // null: every model hidden
        const char* currentItem;
    } cases[] = {
        {EElementType::Fire, "Lv.3", "FireModel", "FireModel"},
        {EElementType::Water, "Lv.1", "WaterModel", "Mesh"}, // the renderer sits on a child of the model
        {EElementType::Ice, "Lv.1", "IceModel", "IceModel"}, // not in the profile
        {EElementType::Lava, "Lv.1", nullptr, "IceModel"},   // no model: the last one stays current
        {EElementType::Air, "Lv.1", "AirModel", nullptr},    // a model without a renderer
    };
    const char* models[] = {"FireModel", "WaterModel", "IceModel", "SpareWaterModel", "AirModel"};
    EXPECT_EQ(card->Element(), EElementType::Water) << "before any Init";
    for (const Case& c : cases) {
        card->Init(c.element);
        EXPECT_EQ(card->Element(), c.element);
        EXPECT_EQ(label->Text(), c.label) << Name(c.element);
        for (const char* model : models) {
            const bool shown = c.shownModel && std::string(model) == c.shownModel;
            EXPECT_EQ(Find(std::string("Canvas/Card/Body/") + model).ActiveSelf(), shown)
                << model << " for " << Name(c.element);
        }
        GameObject* current = card->CurrentItem();
        EXPECT_EQ(current ? current->name : std::string("none"), c.currentItem ? c.currentItem : "none")
            << Name(c.element);
    }
}

TEST_F(UIElementItemTest, ALevelChangedInTheProfileShowsAtTheNextInit) {
    Own(EElementType::Ice, 0, 1);
    card->Init(EElementType::Ice);
    EXPECT_EQ(label->Text(), "Lv.1");
    Profile().GetElement(EElementType::Ice)->level = 6;
    EXPECT_EQ(label->Text(), "Lv.1") << "the label is filled by Init only";
    card->Init(EElementType::Ice);
    EXPECT_EQ(label->Text(), "Lv.7");
}

TEST_F(UIElementItemTest, DraggingIntoTheHeroAreaAndOutRaisesOneTrueAndOneFalsePerCrossing) {
    // The hero area of the template is x in (-2, 3), y in (1, 6) in the world: canvas y in (100, 600).
    struct Case {
        const char* what;
        std::vector<Vector2> path;
        Journal expected;
    } cases[] = {
        {"in and back out", {{0, -560}, {0, 300}, {0, 350}, {0, -600}}, {"target true", "target false"}},
        {"in, out past the top, in again, out",
         {{0, -560}, {0, 300}, {0, 700}, {50, 500}, {-250, 300}},
         {"target true", "target false", "target true", "target false"}},
        {"never in", {{0, -560}, {-400, 300}, {0, 50}, {0, -600}}, {}},
    };
    Animator& hero = world.CreateObject("Hero").AddComponent<Animator>();
    const Engine::Connection heardOnTarget = card->OnTarget += [&](bool inside) {
        hero.CrossFade(inside ? "gangnam" : "idle", 0.01f);
    };
    for (const Case& c : cases) {
        journal.clear();
        Drag(CardCentre, c.path);
        EXPECT_EQ(journal, c.expected) << c.what;
        EXPECT_EQ(body->transform.LocalPosition(), Vector3{}) << c.what << ": the body is back";
        EXPECT_TRUE(body->ActiveSelf()) << c.what;
    }
    std::vector<std::string> states;
    for (const auto& change : hero.StateHistory())
        states.push_back(change.state);
    EXPECT_EQ(states, (Journal{"gangnam", "idle", "gangnam", "idle", "gangnam", "idle"}));
}

TEST_F(UIElementItemTest, WhileDraggedTheBodyIsLiftedAndTheLabelHidden) {
    card->Init(EElementType::Fire);
    input.PointerDown(ToScreen(CardCentre));
    Frame();
    input.PointerMove(ToScreen({40, -500}));
    Frame();
    ExpectBodyAt({40, 100, -UIElementItem::DragLift});
    EXPECT_FALSE(label->Owner().ActiveSelf());
    input.PointerMove(ToScreen({-60, -400}));
    Frame();
    ExpectBodyAt({-60, 200, -UIElementItem::DragLift}); // lifted once, not at every move
    input.PointerUp(ToScreen({-60, -400}));
    Frame();
    EXPECT_EQ(body->transform.LocalPosition(), Vector3{});
    EXPECT_TRUE(label->Owner().ActiveSelf());
    EXPECT_EQ(journal, Journal{}) << "released outside: nothing raised";
}

TEST_F(UIElementItemTest, AReleaseOverTheHeroHidesTheBodyAndRaisesOnMergeOnce) {
    card->Init(EElementType::Ice);
    input.PointerDown(ToScreen(CardCentre));
    Frame();
    input.PointerMove(ToScreen({0, -550}));
    Frame();
    input.PointerMove(ToScreen({100, 300}));
    Frame();
    input.PointerUp(ToScreen({100, 300}));
    Frame();
    EXPECT_EQ(journal, (Journal{"target true", "merge Ice"}));
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_EQ(body->transform.LocalPosition(), Vector3{}) << "put back before it was hidden";
    for (int i = 0; i < 10; ++i)
        Frame();
    Tap(CardCentre);
    EXPECT_EQ(journal, (Journal{"target true", "merge Ice"})) << "nothing more after the merge";
}

TEST_F(UIElementItemTest, TheHeroAreasEdgesCountAsOutside) {
    // An unscaled canvas keeps world points exact, so a body can sit exactly on an edge.
    Find("Canvas").transform.SetLocalScale(Vector3::One());
    const Vector2 rest{0, -600};
    struct Case {
        Vector2 world;
        bool inside;
    } cases[] = {
        {{3, 3}, false}, {{2.999f, 3}, true}, {{-2, 3}, false},     {{-1.999f, 3}, true},
        {{0, 1}, false}, {{0, 1.001f}, true}, {{0, 6}, false},      {{0, 5.999f}, true},
        {{3, 6}, false}, {{-2, 1}, false},    {{0.5f, 3.5f}, true}, {{3.001f, 3}, false},
    };
    card->Init(EElementType::Fire);
    card->OnStartDrag();
    for (const Case& c : cases) {
        journal.clear();
        const Vector3 lifted = body->transform.Position();
        body->transform.SetPosition({c.world.x, c.world.y, lifted.z});
        Frame();
        body->transform.SetPosition({rest.x, rest.y, lifted.z});
        Frame();
        EXPECT_EQ(journal, c.inside ? (Journal{"target true", "target false"}) : Journal{})
            << c.world.x << ", " << c.world.y;
    }
    card->OnEndDrag();
    EXPECT_EQ(BodyWorld(), rest);
    EXPECT_EQ(journal, Journal{}) << "released outside";
}

TEST(UIElementItemTargetTest, TheDefaultHeroAreaIsTheMenusRectangleWithStrictEdges) {
    const UIElementItem::Target area;
    struct Case {
        Vector2 point;
        bool inside;
    } cases[] = {
        {{0, 3}, true},     {{2.5f, 3}, false},     {{-2.5f, 3}, false},     {{0, 0}, false},
        {{0, 7.5f}, false}, {{2.49f, 7.49f}, true}, {{-2.49f, 0.01f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(area.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
}

TEST_F(UIElementItemTest, TapsReachOnClickOnlyWhenAvailableAndNotDragged) {
    struct Case {
        const char* what;
        bool available;
        bool dragging;
        bool locked;
        Journal expected;
    } cases[] = {
        {"available", true, false, false, {"click Water"}},
        {"unavailable", false, false, false, {}},
        {"during a drag", true, true, false, {}},
        {"locked for dragging", true, false, true, {"click Water"}},
        {"greyed and locked", false, false, true, {}},
    };
    card->Init(EElementType::Water);
    for (const Case& c : cases) {
        journal.clear();
        card->Available(c.available);
        card->EnableDrag(!c.locked);
        if (c.dragging)
            card->OnStartDrag();
        Tap(CardCentre);
        EXPECT_EQ(journal, c.expected) << c.what;
        if (c.dragging)
            card->OnEndDrag();
    }
}

TEST_F(UIElementItemTest, ALockedBodyStaysInPlaceWhileDraggedAndNeverReachesTheHero) {
    card->Init(EElementType::Fire);
    card->EnableDrag(false);
    input.PointerDown(ToScreen(CardCentre));
    Frame();
    input.PointerMove(ToScreen({0, 300}));
    Frame();
    EXPECT_EQ(body->transform.LocalPosition(), (Vector3{0, 0, -UIElementItem::DragLift}));
    input.PointerUp(ToScreen({0, 300}));
    Frame();
    EXPECT_EQ(journal, Journal{});
    EXPECT_TRUE(body->ActiveSelf());
    card->EnableDrag(true);
    Drag(CardCentre, {{0, -550}, {0, 300}});
    EXPECT_EQ(journal, (Journal{"target true", "merge Fire"})) << "unlocked again, it follows the finger";
}

TEST_F(UIElementItemTest, GreyingWorksOnACopyOfTheModelsOwnMaterialAndMakingAvailableRestoresIt) {
    const Color grey{120.0f / 255, 120.0f / 255, 120.0f / 255, 1};
    const Color white{1, 1, 1, 1};
    auto& fire = Get<MeshRenderer>("Canvas/Card/Body/FireModel");
    const MaterialRef authored = fire.SharedMaterial();
    card->Init(EElementType::Fire);
    struct Change {
        bool available;
        Color base;
    } changes[] = {{false, grey}, {false, grey}, {true, white}, {false, grey}};
    for (const Change& s : changes) {
        card->Available(s.available);
        EXPECT_EQ(card->Available(), s.available);
        EXPECT_EQ(fire.SharedMaterial()->GetColor(Material::BaseColor), s.base);
        EXPECT_EQ(fire.SharedMaterial()->GetColor("_EmissionColor"), (Color{0.5f, 0.1f, 0, 1}))
            << "the model's other colours stay its own";
        EXPECT_EQ(fire.SharedMaterial()->name, "FireSkin");
    }
    EXPECT_EQ(authored->GetColor(Material::BaseColor), (Color{0.9f, 0.3f, 0.1f, 1}))
        << "the authored material is never changed";

    // Whatever else changed the model's material meanwhile, a change of availability starts again from
    // the material the model had when the card was initialised.
    fire.Material()->SetColor("_EmissionColor", {0, 0, 0, 1});
    fire.Material()->SetColor("_RimColor", {1, 0, 1, 1});
    card->Available(true);
    EXPECT_EQ(fire.SharedMaterial()->GetColor("_EmissionColor"), (Color{0.5f, 0.1f, 0, 1}));
    EXPECT_FALSE(fire.SharedMaterial()->HasColor("_RimColor"));
    EXPECT_EQ(fire.SharedMaterial()->GetColor(Material::BaseColor), white);
    card->Available(false);

    // Another element's model takes the colour from then on; Fire's keeps what it had.
    card->Init(EElementType::Water);
    card->Available(true);
    auto& water = Get<MeshRenderer>("Canvas/Card/Body/WaterModel/Mesh");
    EXPECT_EQ(water.SharedMaterial()->GetColor(Material::BaseColor), white);
    EXPECT_EQ(fire.SharedMaterial()->GetColor(Material::BaseColor), grey);
}

TEST_F(UIElementItemTest, ACardThatNeverShowedAModelCanStillBeGreyedAndTapped) {
    auto& other = Get<UIElementItem>("Canvas/OtherCard");
    other.Init(EElementType::Lava);
    EXPECT_EQ(other.CurrentItem(), nullptr);
    Listen(other);
    other.Available(false);
    Tap({300, -600});
    other.Available(true);
    Tap({300, -600});
    EXPECT_EQ(journal, Journal{"click 5"});
}

TEST_F(UIElementItemTest, CopiesOfTheCardAreWiredToTheirOwnBodiesAndStartWithNoListeners) {
    // As the menu makes its cards: copies of one card under one parent.
    GameObject& canvas = Find("Canvas");
    auto& copy = world.Instantiate(*card, {.parent = &canvas});
    copy.Owner().transform.SetLocalPosition({-300, -600, 0});
    EXPECT_EQ(copy.OnClick.Count(), 0u) << "the original's listeners stay with it";
    copy.Init(EElementType::Ice);
    card->Init(EElementType::Fire);
    Journal copyJournal;
    const Engine::Connection heardOnMerge = copy.OnMerge += [&](EElementType type) {
        copyJournal.push_back("merge " + Name(type));
    };
    const Engine::Connection heardOnClick = copy.OnClick += [&](EElementType type) {
        copyJournal.push_back("click " + Name(type));
    };
    EXPECT_TRUE(copy.Owner().FindChild("Body")->FindChild("IceModel")->ActiveSelf());
    EXPECT_TRUE(Find("Canvas/Card/Body/FireModel").ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Card/Body/IceModel").ActiveSelf()) << "the copy's models are its own";
    Tap({-300, -600});
    Drag({-300, -600}, {{-300, -550}, {0, 300}});
    EXPECT_EQ(copyJournal, (Journal{"click Ice", "merge Ice"}));
    EXPECT_EQ(journal, Journal{});
    EXPECT_FALSE(copy.Owner().FindChild("Body")->ActiveSelf());
    EXPECT_TRUE(body->ActiveSelf());
}

TEST_F(UIElementItemTest, TheDragControlsClickListenersHearTapsButNotDrags) {
    auto& control = Get<TSDrag>("Canvas/Card/Body");
    int clicks = 0;
    const Engine::Connection heardOnClick = control.OnClick().AddListener([&] { ++clicks; });
    Tap(CardCentre);
    Drag(CardCentre, {{0, -500}, {0, -600}});
    Tap({300, -600}); // another card
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(journal, Journal{"click Water"}) << "the authored listener is the card's tap";
}

} // namespace
