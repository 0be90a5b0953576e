#include "MainSceneFixture.hpp"
#include "engine/core/Random.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "game/menu/TSDrag.hpp"

#include <map>

using namespace Engine;
using namespace MenuTests;
using Tessivar::MainMenu::TSDrag;

namespace {

/// Fire, Ice, Air, Water and Lava owned, one card each but two of Fire. With the fixtures' recipes the
/// partners are: Fire - Ice (Water); Ice - Fire (Water), Air (Lava); Air - Water (Ice), Ice (Lava); Water -
/// Air (Ice); Lava - nobody.
class LaboratoryTest : public MainSceneFixture {
protected:
    void OpenWithFiveElements() {
        Own(EElementType::Fire, 0, 2);
        Own(EElementType::Ice, 0, 1);
        Own(EElementType::Air, 0, 1);
        Own(EElementType::Water, 0, 1);
        Own(EElementType::Lava, 0, 1);
        Open();
        Tap(LaboratoryButton);
        ASSERT_TRUE(Menu().IsLaboratory());
    }
    UIElementItem& Slot(const char* name) {
        return Get<UIElementItem>(std::string("Canvas/Laboratory/") + name);
    }
    bool SlotShown(const char* name) { return Shown(std::string("Canvas/Laboratory/") + name); }
    /// The scale of the model a slot card shows.
    float ModelScale(UIElementItem& slot) { return slot.CurrentItem()->transform.LocalScale().x; }
    std::map<EElementType, int> Counts(const PlayerProfile& profile) {
        std::map<EElementType, int> counts;
        for (const auto& entry : profile.elements)
            counts[entry->type] = entry->count;
        return counts;
    }
    static bool Draggable(UIElementItem& card) {
        const auto* drag = card.Owner().FindChild("Body")->GetComponent<TSDrag>();
        return drag->Horizontal() && drag->Vertical();
    }
    static bool Locked(UIElementItem& card) {
        const auto* drag = card.Owner().FindChild("Body")->GetComponent<TSDrag>();
        return !drag->Horizontal() && !drag->Vertical();
    }
};

TEST_F(LaboratoryTest, OpeningSwapsTheLobbyForTheLaboratoryAndLocksTheCardsAndClosingSwapsBack) {
    OpenWithFiveElements();
    struct Place {
        const char* path;
        bool inLaboratory;
    } places[] = {
        {"Canvas/Laboratory", true},     {"LaboratoryRoom", true}, {"Lobby", false}, {"Hero", false},
        {"Canvas/CreationPanel", false},
    };
    for (const Place& p : places)
        EXPECT_EQ(Shown(p.path), p.inLaboratory) << p.path;
    for (UIElementItem* card : Cards()) {
        EXPECT_TRUE(Locked(*card));
        EXPECT_TRUE(card->Available());
    }
    Tap(LaboratoryCloseButton);
    EXPECT_FALSE(Menu().IsLaboratory());
    for (const Place& p : places)
        EXPECT_EQ(Shown(p.path), !p.inLaboratory) << p.path;
    for (UIElementItem* card : Cards())
        EXPECT_TRUE(Draggable(*card));
}

TEST_F(LaboratoryTest, AfterTheFirstChoiceOnlyItsPartnersStayAvailableAndTheChoiceFillsTheLeftSlot) {
    OpenWithFiveElements();
    ASSERT_EQ(CardElements(), (std::vector{EElementType::Fire, EElementType::Ice, EElementType::Air,
                                           EElementType::Water, EElementType::Lava}));
    struct Case {
        EElementType first;
        std::vector<bool> available; // Fire, Ice, Air, Water, Lava
    } cases[] = {
        {EElementType::Fire, {false, true, false, false, false}},
        {EElementType::Ice, {true, false, true, false, false}},
        {EElementType::Air, {false, true, false, true, false}},
        {EElementType::Water, {false, false, true, false, false}},
        {EElementType::Lava, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        Tap(CardAt(c.first));
        EXPECT_TRUE(SlotShown("LeftSlot"));
        EXPECT_EQ(Slot("LeftSlot").Element(), c.first);
        EXPECT_FALSE(SlotShown("RightSlot"));
        EXPECT_EQ(CardsAvailable(), c.available) << static_cast<int>(c.first);
        EXPECT_FALSE(Shown("Canvas/UpgradePanel")) << "a tap in the laboratory opens no panel";
        Tap(RevertButton);
    }
    EXPECT_EQ(Saved(), nullptr);
}

TEST_F(LaboratoryTest, AGreyedCardCannotBeChosen) {
    OpenWithFiveElements();
    Tap(CardAt(EElementType::Fire));
    Tap(CardAt(EElementType::Lava));
    EXPECT_FALSE(SlotShown("RightSlot"));
    EXPECT_TRUE(InputOn()) << "no experiment started";
}

TEST_F(LaboratoryTest, TheRevertEmptiesBothSlotsAndMakesEveryCardAvailableWithoutLeavingTheLaboratory) {
    OpenWithFiveElements();
    Tap(CardAt(EElementType::Ice));
    Tap(RevertButton);
    EXPECT_FALSE(SlotShown("LeftSlot"));
    EXPECT_FALSE(SlotShown("RightSlot"));
    EXPECT_EQ(CardsAvailable(), std::vector<bool>(5, true));
    EXPECT_TRUE(Menu().IsLaboratory());
    EXPECT_TRUE(Shown("Canvas/Laboratory"));
    EXPECT_EQ(Counts(Profile()), (std::map<EElementType, int>{{EElementType::Fire, 2},
                                                              {EElementType::Ice, 1},
                                                              {EElementType::Air, 1},
                                                              {EElementType::Water, 1},
                                                              {EElementType::Lava, 1}}));
}

TEST_F(LaboratoryTest, ClosingWithOneIngredientEmptiesTheSlotConsumesNothingAndRebuildsDraggableCards) {
    OpenWithFiveElements();
    Tap(CardAt(EElementType::Fire));
    const std::vector<UIElementItem*> before = Cards();
    Tap(LaboratoryCloseButton);
    EXPECT_FALSE(Find("Canvas/Laboratory/LeftSlot").ActiveSelf());
    EXPECT_EQ(Profile().GetElement(EElementType::Fire)->count, 2);
    EXPECT_EQ(CardsAvailable(), std::vector<bool>(5, true));
    for (UIElementItem* card : Cards()) {
        EXPECT_TRUE(Draggable(*card));
        EXPECT_EQ(std::count(before.begin(), before.end(), card), 0) << "rebuilt";
    }
    // Reopened, the first tap is a first choice again.
    Tap(LaboratoryButton);
    Tap(CardAt(EElementType::Ice));
    EXPECT_TRUE(SlotShown("LeftSlot"));
    EXPECT_EQ(Slot("LeftSlot").Element(), EElementType::Ice);
    EXPECT_FALSE(SlotShown("RightSlot"));
    EXPECT_EQ(Saved(), nullptr);
}

TEST_F(LaboratoryTest, ClosingWhileAnExperimentRunsAsOnlyADirectCallCanHidesBothSlots) {
    OpenWithFiveElements();
    Menu().UpgradeElement(EElementType::Fire);
    Menu().UpgradeElement(EElementType::Ice);
    ASSERT_TRUE(SlotShown("RightSlot"));
    Menu().CloseLaboratory();
    EXPECT_FALSE(Find("Canvas/Laboratory/LeftSlot").ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Laboratory/RightSlot").ActiveSelf());
    Run(5.2f);
    EXPECT_TRUE(InputOn()) << "the experiment still ends";
}

TEST_F(LaboratoryTest, TheExperimentFollowsItsTimetableAndTradesOneCardOfEachIngredientForTheResult) {
    OpenWithFiveElements();
    Tap(CardAt(EElementType::Fire));
    Tap(CardAt(EElementType::Ice));
    const double mark = Now();
    UIElementItem& left = Slot("LeftSlot");
    UIElementItem& right = Slot("RightSlot");
    UIElementItem& result = Slot("Result");
    EXPECT_EQ(right.Element(), EElementType::Ice);
    const std::map<EElementType, int> counts = Counts(Profile());

    struct Check {
        double at;
        bool input, light, leftShown, rightShown, prevEffect, labEffects, resultShown, traded;
    };
    const Check checks[] = {
        {0.00, false, true, true, true, false, false, false, false},
        {0.45, false, true, true, true, false, false, false, false},
        {0.55, false, true, true, true, false, false, false, false},
        {0.95, false, true, true, true, false, false, false, false},
        {1.02, false, true, true, true, true, false, false, false},
        {1.15, false, true, false, true, true, false, false, false},
        {1.35, false, true, false, false, true, false, false, false},
        {1.75, false, true, false, false, true, false, false, false},
        {1.85, false, true, false, false, false, true, false, false},
        {3.55, false, true, false, false, false, true, false, false},
        {3.62, false, true, false, false, false, true, true, true},
        {5.05, false, true, false, false, false, true, true, true},
        {5.15, true, false, false, false, false, false, false, true},
    };
    // The models' scales, frame by frame: when each first moved, its largest, and where it ended.
    struct Scale {
        UIElementItem* slot;
        float initial = 0;
        float largest = 0;
        double firstChange = -1;
    } scales[] = {{&left}, {&right}, {&result}};
    // Where the ingredients' models are at their last sight, and where they began.
    const Engine::Vector3 meeting = result.Owner().transform.Position();
    const Engine::Vector3 leftStart = left.CurrentItem()->transform.Position();
    const Engine::Vector3 rightStart = right.CurrentItem()->transform.Position();
    Engine::Vector3 leftLast = leftStart, rightLast = rightStart;
    scales[0].initial = ModelScale(left);
    scales[1].initial = ModelScale(right);
    scales[2].initial = 1; // Water's model: its renderer sits on a child of scale 1
    const auto sample = [&] {
        if (left.Owner().ActiveSelf() && ModelScale(left) > 0)
            leftLast = left.CurrentItem()->transform.Position();
        if (right.Owner().ActiveSelf() && ModelScale(right) > 0)
            rightLast = right.CurrentItem()->transform.Position();
        for (Scale& watched : scales) {
            if (!watched.slot->Owner().ActiveSelf())
                continue;
            const float now = ModelScale(*watched.slot);
            watched.largest = std::max(watched.largest, now);
            if (watched.firstChange < 0 && now != watched.initial)
                watched.firstChange = Now() - mark;
        }
    };
    for (const Check& c : checks) {
        while (Now() - mark < c.at - 1e-9) {
            Frame();
            sample();
        }
        EXPECT_EQ(InputOn(), c.input) << c.at;
        EXPECT_EQ(Shown("Effects/LabLight"), c.light) << c.at;
        EXPECT_EQ(SlotShown("LeftSlot"), c.leftShown) << c.at;
        EXPECT_EQ(SlotShown("RightSlot"), c.rightShown) << c.at;
        EXPECT_EQ(Shown("Effects/PrevExperiment"), c.prevEffect) << c.at;
        EXPECT_EQ(Shown("Effects/LabSmoke") && Shown("Effects/LabSparks"), c.labEffects) << c.at;
        EXPECT_EQ(SlotShown("Result"), c.resultShown) << c.at;
        EXPECT_EQ(Counts(Profile()) != counts, c.traded) << c.at;
        EXPECT_EQ(Saved() != nullptr, c.traded) << c.at;
    }
    EXPECT_EQ(scales[0].initial, 40.0f);
    EXPECT_NEAR(scales[0].largest, 48.0f, 1e-3) << "the ingredients grow by a fifth";
    EXPECT_NEAR(scales[1].largest, 48.0f, 1e-3);
    EXPECT_NEAR(scales[0].firstChange, 0.5, Step + 1e-6) << "from 0.5 s on";
    EXPECT_NEAR(scales[1].firstChange, 0.5, Step + 1e-6);
    EXPECT_NEAR(scales[2].largest, 2.5f, 1e-3) << "the result grows to two and a half times its size";
    for (const Scale& watched : scales)
        EXPECT_EQ(ModelScale(*watched.slot), watched.initial) << "each model is given its size back";
    EXPECT_LT(Engine::Vector3::Distance(leftLast, meeting),
              0.3f * Engine::Vector3::Distance(leftStart, meeting))
        << "the ingredients fly together where the result appears";
    EXPECT_LT(Engine::Vector3::Distance(rightLast, meeting),
              0.3f * Engine::Vector3::Distance(rightStart, meeting));
    EXPECT_EQ(left.CurrentItem()->transform.Position(), leftStart) << "and are given their place back";
    EXPECT_EQ(right.CurrentItem()->transform.Position(), rightStart);
    const Engine::Color water{0.1f, 0.35f, 0.95f, 1};
    for (const char* effect : {"Effects/PrevExperiment", "Effects/LabSmoke", "Effects/LabSparks"})
        EXPECT_EQ(Find(effect).GetComponent<Engine::ParticleSystem>()->color, water)
            << effect << " shows in the colour of the Water it makes";
    EXPECT_EQ(result.Element(), EElementType::Water);
    EXPECT_EQ(Get<AudioSource>("ExperimentSound").PlayCount(), 1);

    const std::map<EElementType, int> traded = {{EElementType::Fire, 1},
                                                {EElementType::Ice, 0},
                                                {EElementType::Air, 1},
                                                {EElementType::Water, 2},
                                                {EElementType::Lava, 1}};
    EXPECT_EQ(Counts(Profile()), traded);
    ASSERT_NE(Saved(), nullptr);
    EXPECT_EQ(Counts(*Saved()), traded);
    // The last Ice card was used: its card is gone; the rest are rebuilt, available and, the laboratory
    // being open still, locked for dragging.
    EXPECT_EQ(CardElements(),
              (std::vector{EElementType::Fire, EElementType::Air, EElementType::Water, EElementType::Lava}));
    for (UIElementItem* card : Cards()) {
        EXPECT_TRUE(card->Available());
        EXPECT_TRUE(Locked(*card));
    }
    EXPECT_TRUE(Menu().IsLaboratory());
}

TEST_F(LaboratoryTest, AFailedSaveIsLoggedAndTheExperimentStillEndsWithInputOn) {
    std::filesystem::create_directories(Tessivar::Common::DependencyContainer::SaveFilePath());
    OpenWithFiveElements();
    Tap(CardAt(EElementType::Fire));
    Tap(CardAt(EElementType::Ice));
    Run(5.2f);
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(Shown("Effects/LabLight"));
    EXPECT_EQ(Profile().GetElement(EElementType::Water)->count, 2) << "the trade stands in the profile";
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("The profile could not be saved: ", 0), 0u) << errors[0];
    log.Clear();
}

TEST_F(LaboratoryTest, ARecipeMatchesWithItsIngredientsChosenInEitherOrder) {
    OpenWithFiveElements();
    Tap(CardAt(EElementType::Ice));
    Tap(CardAt(EElementType::Fire));
    Run(5.2f);
    EXPECT_EQ(Slot("Result").Element(), EElementType::Water);
    EXPECT_EQ(Profile().GetElement(EElementType::Water)->count, 2);
    EXPECT_EQ(Profile().GetElement(EElementType::Fire)->count, 1);
    EXPECT_EQ(Profile().GetElement(EElementType::Ice)->count, 0);
}

TEST_F(LaboratoryTest, AnExperimentWithoutAResultRecoversAsASuccessfulOneEndsAndTouchesNothing) {
    // Stone's recipe lists Stone itself: Stone is a partner of Fire, but the pair makes nothing.
    using Row = Tessivar::Configs::ConfigElements::Element;
    std::vector<Row> rows = {Row({.type = EElementType::Fire, .startedCount = 1}),
                             Row({.type = EElementType::Stone,
                                  .obtainingType = EElementObtainingType::Craft,
                                  .receipts = {Recipe({EElementType::Stone, EElementType::Fire})}})};
    container->Config = std::make_shared<const ConfigData>(
        ConfigData({.elements = ConfigElements(std::move(rows)), .dungeons = MenuConfig().Dungeons()}));
    Own(EElementType::Fire, 0, 1);
    Own(EElementType::Stone, 0, 1);
    Open();
    Tap(LaboratoryButton);
    Tap(CardAt(EElementType::Fire));
    ASSERT_EQ(CardsAvailable(), (std::vector{false, true}));
    Tap(CardAt(EElementType::Stone));
    const double mark = Now();
    const std::vector<UIElementItem*> before = Cards();
    RunUntil(mark, 3.65);
    EXPECT_FALSE(SlotShown("Result"));
    EXPECT_FALSE(InputOn());
    RunUntil(mark, 5.15);
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(Shown("Effects/LabLight"));
    EXPECT_FALSE(Shown("Effects/LabSmoke"));
    EXPECT_FALSE(SlotShown("LeftSlot"));
    EXPECT_FALSE(SlotShown("RightSlot"));
    EXPECT_FALSE(SlotShown("Result"));
    EXPECT_EQ(CardElements(), (std::vector{EElementType::Fire, EElementType::Stone}));
    EXPECT_EQ(CardsAvailable(), (std::vector{true, true}));
    EXPECT_NE(Cards()[0], before[0]) << "rebuilt";
    EXPECT_EQ(Profile().GetElement(EElementType::Fire)->count, 1);
    EXPECT_EQ(Profile().GetElement(EElementType::Stone)->count, 1);
    EXPECT_EQ(Saved(), nullptr);
    // The laboratory works on: a new first choice.
    Tap(CardAt(EElementType::Stone));
    EXPECT_TRUE(SlotShown("LeftSlot"));
    EXPECT_FALSE(SlotShown("RightSlot"));
}

class HelpGiftTest : public LaboratoryTest {
protected:
    HelpGiftTest() { Random::Shared().Seed(7); }
    int Total() {
        int total = 0;
        for (const auto& entry : Profile().elements)
            total += entry->count;
        return total;
    }
};

TEST_F(HelpGiftTest, HelpComesAtMostEveryFiveMinutesAndTheNewCardAppearsWhenTheGiftsShowEnds) {
    Own(EElementType::Air, 0, 1);
    const DateTime last = clock.Now();
    Profile().helpTime = last;
    Open();
    struct Press {
        TimeSpan sinceLast;
        bool granted;
    } presses[] = {
        {TimeSpan::FromMinutes(4), false},
        {TimeSpan::FromSeconds(299), false},
        {TimeSpan::FromMinutes(5), true},
        {TimeSpan::FromMinutes(5) + TimeSpan::FromSeconds(10), false}, // 10 s after that gift
        {TimeSpan::FromMinutes(10) + TimeSpan::FromSeconds(1), true},
    };
    DateTime lastGift = last;
    for (const Press& p : presses) {
        clock.Set(last + p.sinceLast);
        const int before = Total();
        Tap(HelpButton);
        const double mark = Now();
        EXPECT_EQ(Total(), before + (p.granted ? 1 : 0)) << p.sinceLast.TotalSeconds();
        EXPECT_EQ(Shown("Canvas/HelpResult"), p.granted) << p.sinceLast.TotalSeconds();
        if (p.granted)
            lastGift = clock.Now();
        EXPECT_EQ(Profile().helpTime, lastGift);
        if (!p.granted)
            continue;
        EXPECT_EQ(Text("Canvas/Timer/TimeToHelp"), "05:00") << "the timer starts again";
        const EElementType gift = Get<UIElementItem>("Canvas/HelpResult").Element();
        EXPECT_TRUE(gift == EElementType::Fire || gift == EElementType::Ice);
        const std::size_t cards = Cards().size();
        EXPECT_FALSE(InputOn()) << "the gift's show holds input off";
        RunUntil(mark, 0.55);
        EXPECT_TRUE(Shown("Canvas/HelpResult"));
        EXPECT_EQ(Cards().size(), cards);
        RunUntil(mark, 0.65);
        EXPECT_FALSE(Shown("Canvas/HelpResult"));
        EXPECT_TRUE(InputOn()) << "and gives it back when it ends";
        std::vector<EElementType> owned;
        for (const auto& entry : Profile().elements)
            owned.push_back(entry->type);
        EXPECT_EQ(CardElements(), owned) << "rebuilt with the gift";
    }
    EXPECT_EQ(Saved(), nullptr) << "the gift waits for the next save";
}

TEST_F(HelpGiftTest, TheGiftsModelPopsToTwoAndAHalfTimesItsSizeAndBack) {
    Own(EElementType::Air, 0, 1);
    Profile().helpTime = clock.Now() - TimeSpan::FromMinutes(5);
    Open();
    Tap(HelpButton);
    const double mark = Now();
    UIElementItem& gift = Get<UIElementItem>("Canvas/HelpResult");
    float largest = ModelScale(gift);
    EXPECT_LT(largest, 40.0f) << "it starts from nothing";
    while (Now() - mark < 0.65) {
        Frame();
        largest = std::max(largest, ModelScale(gift));
    }
    EXPECT_NEAR(largest, 2.5f * 40.0f, 1e-3);
    EXPECT_EQ(ModelScale(gift), 40.0f) << "given its size back";
}

TEST_F(HelpGiftTest, ANewProfileGetsHelpFiveMinutesAfterItWasMade) {
    container->PlayerProfile = newProfile;
    newProfile->tutorial = 3;
    clock.Set(newProfile->helpTime + TimeSpan::FromMinutes(5) - TimeSpan::FromTicks(1));
    Open();
    const int before = Total();
    Tap(HelpButton);
    EXPECT_EQ(Total(), before);
    clock.Set(newProfile->helpTime + TimeSpan::FromMinutes(5));
    Tap(HelpButton);
    EXPECT_EQ(Total(), before + 1);
}

TEST_F(HelpGiftTest, WithNoBaseElementHelpOnlyRestartsTheTimer) {
    using Row = Tessivar::Configs::ConfigElements::Element;
    container->Config = std::make_shared<const ConfigData>(
        ConfigData({.elements = ConfigElements({Row({.type = EElementType::Air})}),
                    .dungeons = MenuConfig().Dungeons()}));
    Own(EElementType::Air, 0, 1);
    Profile().helpTime = clock.Now() - TimeSpan::FromMinutes(6);
    Open();
    Tap(HelpButton);
    EXPECT_EQ(Profile().helpTime, clock.Now());
    EXPECT_EQ(Total(), 1);
    EXPECT_FALSE(Shown("Canvas/HelpResult"));
}

TEST_F(HelpGiftTest, CardsRebuiltByAGiftWhileTheLaboratoryIsOpenStayLockedForDragging) {
    Own(EElementType::Air, 0, 1);
    Profile().helpTime = clock.Now() - TimeSpan::FromMinutes(5);
    Open();
    Tap(LaboratoryButton);
    Tap(HelpButton);
    Run(0.7f);
    ASSERT_EQ(Cards().size(), 2u);
    for (UIElementItem* card : Cards())
        EXPECT_TRUE(Locked(*card));
}

} // namespace
