// The in-game display: the layout by hand and scheme, the clock, the ball-on and group icons, the spin
// panel with its fade, and the side panel's slide.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/vocabulary/texts.h"
#include "engine/core/registry.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/fade_panel.h"
#include "game/screens/side_panel_slider.h"
#include "tests/game/views_fixture.h"

namespace feltline::viewtest {

// The test controller answers the icon timers by name like the game's own.
ENG_REGISTER_TYPE(ViewsController, GameController) {}

namespace {

using eng::Rect;
using eng::RectTransform;
using eng::Vector2;

// The pointers stay null until Build runs. Tests call Build themselves rather than getting it from
// SetUp, so that a test can first change what Build reads, such as spinHolderActiveAtFirst.
struct HudTest : EngineFixture {
    ViewsController* g = nullptr;
    RectTransform* canvasRoot = nullptr;
    RectTransform* hudRoot = nullptr;
    RectTransform* cornerA = nullptr;
    RectTransform* cornerB = nullptr;
    RectTransform* cornerC = nullptr;
    RectTransform* spinRect = nullptr;
    FadePanel* spin = nullptr;
    eng::GameObject* spinHolder = nullptr;
    std::array<SidePanelSlider*, 2> sidePanels{};
    eng::GameObject* powerControls = nullptr;
    eng::GameObject* strokeControls = nullptr;
    eng::GameObject* aimControls = nullptr;
    eng::Image* icon = nullptr;
    // IconShown tells the sprites apart by address alone, so they need no content. The controller
    // holds pointers into this array, so it has to stay in place while a test runs. The tests
    // expect indexes up to 17.
    std::array<eng::Sprite, kBallIconCount> sprites;
    // Build reads this once, so it has to be set before the call; changing it afterwards has no
    // effect on the scene already made.
    bool spinHolderActiveAtFirst = true;

    // An element under `parent` with the given placement; its y parts are ones the layout must keep.
    static RectTransform& Element(eng::Scene& s, const char* name, RectTransform& parent, Vector2 anchorMin,
                                  Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
        eng::GameObject& go = s.CreateObjectWith<RectTransform>(name, &parent);
        RectTransform& r = *eng::RectOf(go);
        r.setAnchorMin(anchorMin);
        r.setAnchorMax(anchorMax);
        r.setPivot(pivot);
        r.setAnchoredPosition(position);
        r.setSizeDelta(size);
        return r;
    }

    // baseX and target are static and outlive each test, so a slide left over from one test would
    // leak into the next. The zero base also lets the side panel test see that a panel's start-up
    // wrote its own value.
    void SetUp() override {
        EngineFixture::SetUp();
        SidePanelSlider::baseX = 0.f;
        SidePanelSlider::target = 1.f;
    }

    // Makes the whole display in one scene, wires it to the controller by hand, then runs one
    // frame. It may be called again within a test: each pointer is then replaced by one into the
    // newly loaded scene.
    void Build() {
        engine.LoadScene("hud", [&](eng::Scene& s) {
            g = &s.CreateObject("CueBall").AddComponent<ViewsController>();
            eng::GameObject& canvasObject = s.CreateObjectWith<RectTransform>("Canvas");
            auto& canvas = canvasObject.AddComponent<eng::Canvas>();
            canvas.referenceResolution = {1136.f, 640.f};
            canvas.matchWidthOrHeight = 1.f;
            canvasRoot = eng::RectOf(canvasObject);

            // The x anchors of 0.3 and the x pivot of 0.4 match neither hand's layout, which uses
            // 0 and 1. A layout that failed to write them would therefore show up in the checks.
            hudRoot = &Element(s, "HudRoot", *canvasRoot, {0.3f, 0.1f}, {0.3f, 0.9f}, {0.4f, 0.25f}, {0.f, 12.f},
                               {200.f, -40.f});
            cornerA =
                &Element(s, "HudCornerA", *hudRoot, {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 30.f}, {80.f, 80.f});
            cornerC =
                &Element(s, "HudCornerC", *hudRoot, {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -20.f}, {120.f, 60.f});
            cornerB = &Element(s, "HudCornerB", *canvasRoot, {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 15.f},
                               {150.f, 90.f});
            for (int i = 0; i < 2; ++i) {
                // Both panels share x -130 because the base is shared: whichever start-up writes
                // it last, the result is the same. Their y differs, 0 and 60, so that a slide
                // which disturbs y can be noticed.
                RectTransform& side = Element(s, i == 0 ? "SidePanelA" : "SidePanelB", *hudRoot, {0.5f, 0.5f},
                                              {0.5f, 0.5f}, {0.5f, 0.5f}, {-130.f, 60.f * i}, {100.f, 50.f});
                sidePanels[i] = &side.gameObject().AddComponent<SidePanelSlider>();
            }
            RectTransform& holder =
                Element(s, "SpinHolder", *canvasRoot, {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
            spinHolder = &holder.gameObject();
            spinRect =
                &Element(s, "SpinPanel", holder, {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.5f}, {0.f, 0.f}, {160.f, 160.f});
            // The fade tests read this group's alpha through spin->group, so it sits on the same
            // object as the panel.
            spinRect->gameObject().AddComponent<eng::CanvasGroup>();
            spin = &spinRect->gameObject().AddComponent<FadePanel>();
            // This comes before the frame at the end of Build, so with the flag false the panel
            // passes that first frame under an inactive holder.
            spinHolder->SetActive(spinHolderActiveAtFirst);

            powerControls = &s.CreateObject("PowerSliderControls");
            strokeControls = &s.CreateObject("StrokeSliderControls");
            aimControls = &s.CreateObject("AimControlsPrimary");
            icon = &Element(s, "BallOnIcon", *canvasRoot, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {}, {40.f, 40.f})
                        .gameObject()
                        .AddComponent<eng::Image>();

            // The controller gets its references directly, so a new element that the layout
            // touches needs a line here as well as a place in the scene above.
            g->hudRoot = hudRoot;
            g->hudCornerA = cornerA;
            g->hudCornerB = cornerB;
            g->hudCornerC = cornerC;
            g->spinPanelRect = spinRect;
            g->spinPanel = spin;
            g->powerSliderControls = powerControls;
            g->strokeSliderControls = strokeControls;
            g->aimControlsPrimary = aimControls;
            // The drag scheme's hint, which switching aiming off hides.
            g->dragHint = eng::RectOf(s.CreateObjectWith<RectTransform>("DragHint", canvasRoot));
            g->ballOnIcon = icon;
            for (int i = 0; i < kBallIconCount; ++i) g->ballIcons[i] = &sprites[i];
            // Index and ball number differ by one: balls[0] is ball 1, balls[7] is the eight and
            // balls[8] is ball 9. The icon tests below count in indexes but list potted balls by
            // number.
            for (int i = 0; i < kBallCount; ++i) g->balls[i] = &s.CreateObject(std::to_string(i + 1));
        });
        Frames(1);  // the panels' own start-ups
    }

    // Finds the index of the sprite now on the icon by comparing addresses. The result is -1 when
    // the icon shows none of the fixture's sprites, as before the first icon call.
    int IconShown() const {
        for (int i = 0; i < kBallIconCount; ++i)
            if (icon->sprite == &sprites[i]) return i;
        return -1;
    }
    // Lays out for `hand` as player 1's turn, player 0 holding the other hand.
    void LayOutFor(Handedness hand) {
        // The turn goes to player 1 and the opposite hand to player 0, so a layout that read the
        // wrong player's hand would come out mirrored and fail. A hand value that is neither left
        // nor right gives player 0 the right hand.
        GameController::currentPlayer = 1;
        g->handedness = {hand == Handedness::Right ? Handedness::Left : Handedness::Right, hand};
        g->LayoutHudForHand();
    }
};

// ------------------------------------------------------------------------------------ layout by hand

TEST_F(HudTest, LayoutByHandAndScreen) {
    Build();
    struct Case {
        Handedness hand;
        bool fourThree;
        float rootAnchor, rootPivot, baseX, cornerBAnchor, cornerBPivot, cornerBX, cornerAC, spinAnchor;
        int spinMode;
    };
    // With the root's anchor at 1 and pivot at 0, its left edge lies on the canvas's right edge.
    // The root is 200 wide, so a side panel at -130 from its middle is centred at 100 - 130 = -30,
    // which is 30 units inside the screen. The left-handed rows swap 0 and 1 and flip the sign of
    // x.
    const Case cases[] = {
        {Handedness::Right, false, 1.f, 0.f, -130.f, 0.f, 1.f, 100.f, 1.f, 0.f, 0},
        {Handedness::Right, true, 1.f, 0.f, -70.f, 0.f, 1.f, 100.f, 1.f, 0.f, 0},
        {Handedness::Left, false, 0.f, 1.f, 130.f, 1.f, 0.f, -100.f, 0.f, 1.f, 1},
        {Handedness::Left, true, 0.f, 1.f, 70.f, 1.f, 0.f, -100.f, 0.f, 1.f, 1},
        {static_cast<Handedness>(3), false, 0.f, 1.f, 130.f, 1.f, 0.f, -100.f, 0.f, 1.f, 1},  // any other hand: left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hand " << static_cast<int>(c.hand) << ", 4:3 " << c.fourThree);
        // The screen shape has to be set before the layout runs, since it selects the side panels'
        // base: 130 or 70 units from the root's middle. The cases share one scene, so each layout
        // must also overwrite what the previous one left.
        g->isFourThreeScreen = c.fourThree;
        LayOutFor(c.hand);
        EXPECT_EQ(hudRoot->anchorMin(), Vector2(c.rootAnchor, 0.1f));
        EXPECT_EQ(hudRoot->anchorMax(), Vector2(c.rootAnchor, 0.9f));
        EXPECT_EQ(hudRoot->pivot(), Vector2(c.rootPivot, 0.25f));
        EXPECT_EQ(hudRoot->anchoredPosition(), Vector2(0.f, 12.f)) << "the root's position is left alone";
        EXPECT_EQ(SidePanelSlider::baseX, c.baseX);
        EXPECT_EQ(cornerB->anchorMin(), Vector2(c.cornerBAnchor, 0.f));
        EXPECT_EQ(cornerB->anchorMax(), Vector2(c.cornerBAnchor, 0.f));
        EXPECT_EQ(cornerB->pivot(), Vector2(c.cornerBPivot, 0.f));
        EXPECT_EQ(cornerB->anchoredPosition(), Vector2(c.cornerBX, 15.f));
        // These two corners hang from the root, not the canvas. Their anchors and pivot take the
        // same x, which keeps them flush with one side of the root: its right side for a
        // right-handed player, its left side for a left-handed one.
        for (RectTransform* r : {cornerA, cornerC}) {
            EXPECT_EQ(r->anchorMin().x, c.cornerAC);
            EXPECT_EQ(r->anchorMax().x, c.cornerAC);
            EXPECT_EQ(r->pivot().x, c.cornerAC);
        }
        EXPECT_EQ(cornerA->anchorMin().y, 0.f);
        EXPECT_EQ(cornerC->pivot().y, 1.f);
        EXPECT_EQ(cornerC->anchoredPosition(), Vector2(0.f, -20.f));
        EXPECT_EQ(spinRect->anchorMin(), Vector2(c.spinAnchor, 0.f));
        EXPECT_EQ(spinRect->anchorMax(), Vector2(c.spinAnchor, 0.f));
        EXPECT_EQ(spinRect->pivot(), Vector2(0.5f, 0.5f)) << "the spin panel's pivot is the scene's";
        EXPECT_EQ(spin->mode, c.spinMode);
    }
}

// On screen, the left-handed display is the right-handed one seen in a mirror: every element the layout
// moves, the faded-in spin panel and the slid-in side panels.
TEST_F(HudTest, LeftHandedDisplayMirrorsTheRightHandedOneOnScreen) {
    Build();
    const float width = static_cast<float>(kScreenWidth);
    // Lays out for one hand, sends the side panels in and the spin panel up, then waits 120 frames
    // so that the rectangles are measured at rest. Rectangles caught in mid-slide would not
    // compare reliably.
    auto placed = [&](Handedness hand) {
        LayOutFor(hand);
        SidePanelSlider::target = 0.f;
        spin->Show();
        Frames(120);
        std::vector<Rect> rects;
        for (RectTransform* r : {hudRoot, cornerA, cornerB, cornerC, spinRect}) rects.push_back(r->screenRect());
        for (SidePanelSlider* p : sidePanels) rects.push_back(p->rect->screenRect());
        return rects;
    };
    const std::vector<Rect> right = placed(Handedness::Right);
    const std::vector<Rect> left = placed(Handedness::Left);
    // The names follow the order in which the rectangles were pushed: five elements, then the two
    // side panels. Index 4, used below, is the spin panel.
    const char* names[] = {"root", "corner A", "corner B", "corner C", "spin panel", "side panel A", "side panel B"};
    for (size_t i = 0; i < right.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // Mirroring turns a right edge into a left edge. On a screen of width W, a rectangle from
        // 20 to 180 must start at W - 180 on the other side.
        EXPECT_NEAR(left[i].x, width - right[i].xMax(), 0.05f);
        EXPECT_NEAR(left[i].y, right[i].y, 0.05f);
        EXPECT_NEAR(left[i].width, right[i].width, 0.05f);
        EXPECT_NEAR(left[i].height, right[i].height, 0.05f);
    }
    EXPECT_LT(right[4].center().x, width / 2.f) << "a right-handed player's spin panel opens on the left";
    EXPECT_GT(left[4].center().x, width / 2.f);
}

TEST_F(HudTest, ControlsOfTheCurrentPlayersScheme) {
    Build();
    struct Case {
        int scheme;
        bool shownBefore;
        bool power, stroke;
    };
    // Scheme 0 shows the power slider, 1 the stroke slider and 2 neither, whatever was shown
    // before. A value outside these, such as 7 or -1, leaves both as they were, which is why 7 is
    // tried from both starting states.
    const Case cases[] = {
        {0, false, true, false},  {0, true, true, false},   {1, false, false, true},
        {1, true, false, true},   {2, false, false, false}, {2, true, false, false},
        {7, false, false, false}, {7, true, true, true},    {-1, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scheme " << c.scheme << ", shown before " << c.shownBefore);
        powerControls->SetActive(c.shownBefore);
        strokeControls->SetActive(c.shownBefore);
        GameController::currentPlayer = 1;
        // Player 0 keeps the power slider throughout, so reading the wrong player's scheme would
        // show the power controls in the rows for schemes 1 and 2.
        g->controlScheme = {ControlScheme::PowerSlider, static_cast<ControlScheme>(c.scheme)};
        g->LayoutHudForHand();
        EXPECT_EQ(powerControls->activeSelf(), c.power);
        EXPECT_EQ(strokeControls->activeSelf(), c.stroke);
    }
}

// ------------------------------------------------------------------------------------ clock

TEST(FormatClock, MinutesSeparatorAndTwoDigitSeconds) {
    // The expected strings are built from the game's own texts, so a different separator does not
    // break the test. Seconds below ten get the leading zero and minutes never do: 65 is 1 minute
    // and 5 seconds, giving "1", separator, zero, "5".
    const std::string sep(texts::kClockSeparator), zero(texts::kClockLeadingZero);
    struct Case {
        int seconds;
        std::string text;
    };
    const Case cases[] = {{240, "4" + sep + zero + "0"},  {65, "1" + sep + zero + "5"}, {59, "0" + sep + "59"},
                          {600, "10" + sep + zero + "0"}, {0, "0" + sep + zero + "0"},  {9, "0" + sep + zero + "9"},
                          {10, "0" + sep + "10"},         {3599, "59" + sep + "59"}};
    for (const Case& c : cases) EXPECT_EQ(GameController::FormatClock(c.seconds), c.text) << c.seconds << " s";
}

// ------------------------------------------------------------------------------------ ball-on and group icons

TEST_F(HudTest, OpenTableIconRunsThroughEveryBallButTheEightOnItsTimer) {
    Build();
    g->balls[2]->SetActive(false);  // potted balls make no difference while the table is open
    g->balls[11]->SetActive(false);
    g->ballOnIconIndex = 0;
    const float rackTime = eng::Time::time();
    g->InvokeRepeating("CycleBallOnIcon", 1.f, 0.5f);
    std::vector<int> shown;
    std::vector<float> when;
    int last = IconShown();
    // The first call comes at 1 s and the sixteenth at 1 + 15 × 0.5 = 8.5 s, one for each expected
    // value. The loop has to end before the next call at 9 s, or a seventeenth value would be
    // recorded.
    for (int i = 0; i < 530; ++i) {  // the calls up to 8.5 s
        Frames(1);
        if (IconShown() != last) {
            last = IconShown();
            shown.push_back(last);
            when.push_back(eng::Time::time() - rackTime);
        }
    }
    // The index steps before it is shown, so the run starts at 1 rather than 0. It jumps from 6 to
    // 8 because 7 is the eight, and after 14, which is ball 15, it wraps to 0.
    const std::vector<int> expected{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 0, 1, 2};
    EXPECT_EQ(shown, expected);
    ASSERT_FALSE(when.empty());
    // A repeating call can run only on a frame, so it may be up to one frame off its nominal time;
    // the small extra term allows for float rounding.
    EXPECT_NEAR(when.front(), 1.f, kFrame + 1e-4f);
    for (size_t i = 1; i < when.size(); ++i) EXPECT_NEAR(when[i] - when[i - 1], 0.5f, kFrame + 1e-4f) << i;
    EXPECT_EQ(g->ballOnIconIndex, expected.back());
}

TEST_F(HudTest, DecidedGroupsIconStepsThroughTheShootersBallsOnTheTable) {
    Build();
    struct Case {
        BallGroup group;
        int from;
        std::vector<int> potted;  // ball numbers off the table
        int pocketedOfGroup;
        int expected;
    };
    // The search starts after the current index and wraps within the shooter's group. From 10 with
    // ball 12 potted, index 11 is off the table, so 12 (ball 13) is shown. Seven pocketed gives
    // index 7 by the count alone, even with the group's balls still active.
    const Case cases[] = {
        {BallGroup::Stripes, 3, {}, 0, 8},   // from a solid: ball 9
        {BallGroup::Stripes, 3, {9}, 1, 9},  // ball 9 is gone: ball 10
        {BallGroup::Stripes, 3, {9, 10}, 2, 10},
        {BallGroup::Stripes, 8, {}, 0, 9},                           // on through the stripes
        {BallGroup::Stripes, 10, {12}, 1, 12},                       // skipping a potted one
        {BallGroup::Stripes, 14, {}, 0, 8},                          // from the last, round to the first
        {BallGroup::Stripes, 3, {9, 10, 11, 12, 13, 14, 15}, 6, 8},  // none on the table: the first candidate
        {BallGroup::Solids, 10, {}, 0, 0},                           // from a stripe: ball 1
        {BallGroup::Solids, 10, {1}, 1, 1},
        {BallGroup::Solids, 7, {}, 0, 0},  // from the eight
        {BallGroup::Solids, 6, {1, 2}, 2, 2},
        {BallGroup::Solids, 4, {}, 7, 7},  // the group is cleared: the eight
        {BallGroup::Stripes, 12, {}, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << static_cast<int>(c.group) << " from " << c.from);
        // The cases share one scene, so balls switched off by the previous case are put back
        // before this one's are removed.
        for (auto& ball : g->balls) ball->SetActive(true);
        for (int n : c.potted) g->balls[n - 1]->SetActive(false);
        g->groupsDecided = true;
        GameController::currentPlayer = 1;
        const BallGroup other = c.group == BallGroup::Solids ? BallGroup::Stripes : BallGroup::Solids;
        g->playerGroup = {other, c.group};
        // Both counts are cleared first so that the previous case's count cannot linger. The
        // group's enum value then serves as the index into the pair, so the enum and this array
        // have to keep the same order.
        g->groupPocketed = {0, 0};
        g->groupPocketed[static_cast<int>(c.group)] = c.pocketedOfGroup;
        g->ballOnIconIndex = c.from;
        g->CycleBallOnIcon();
        EXPECT_EQ(g->ballOnIconIndex, c.expected);
        EXPECT_EQ(IconShown(), c.expected);
    }
}

TEST_F(HudTest, GroupIconAlternatesEachSecondWhileTheTableIsOpen) {
    Build();
    g->InvokeRepeating("ShowGroupIcon", 0.1f, 1.f);
    std::vector<int> shown;
    int last = -1;
    // Calls fall at 0.1, 1.1, 2.1, 3.1 and 4.1 s, which gives the five changes expected. Before
    // the first call the icon matches no sprite, and since last starts at -1 nothing is recorded
    // for that time.
    for (int i = 0; i < 60 * 5; ++i) {
        Frames(1);
        if (IconShown() != last) shown.push_back(last = IconShown());
    }
    EXPECT_EQ(shown, (std::vector<int>{15, 16, 15, 16, 15}));
    EXPECT_EQ(g->ballOnIconIndex, 0) << "the group icon leaves the ball-on index alone";
}

TEST_F(HudTest, GroupIconOnceDecidedShowsTheShootersGroupThenTheEight) {
    Build();
    struct Case {
        BallGroup shooter;
        std::array<int, 2> pocketed;  // by group
        int expected;
    };
    // Sprite 15 stands for the solids, 16 for the stripes and 17 for the eight. The change to 17
    // needs seven of the shooter's own group: with {2, 7} a solids shooter still sees 15, because
    // the seven belong to the opponent.
    const Case cases[] = {
        {BallGroup::Solids, {3, 0}, 15}, {BallGroup::Stripes, {0, 6}, 16}, {BallGroup::Stripes, {0, 7}, 17},
        {BallGroup::Solids, {7, 2}, 17}, {BallGroup::Solids, {2, 7}, 15},  // only the shooter's group counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shooter's group " << static_cast<int>(c.shooter));
        g->groupsDecided = true;
        GameController::currentPlayer = 0;
        g->playerGroup = {c.shooter, c.shooter == BallGroup::Solids ? BallGroup::Stripes : BallGroup::Solids};
        g->groupPocketed = c.pocketed;
        g->ShowGroupIcon();
        EXPECT_EQ(IconShown(), c.expected);
    }
}

// ------------------------------------------------------------------------------------ spin panel

TEST_F(HudTest, SpinButtonTwiceFadesThePanelInThenOutAndRestoresTheAimControlsIfAllowed) {
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        // The holder starts inactive so that the first toggle has to switch it on itself. The flag
        // is set ahead of Build, which makes a new scene on each pass of the loop.
        spinHolderActiveAtFirst = false;
        Build();
        g->aimControlsShown = allowed;
        aimControls->SetActive(allowed);
        g->isFourThreeScreen = false;
        LayOutFor(Handedness::Right);

        g->ToggleSpinPanel();
        EXPECT_TRUE(g->spinMode);
        EXPECT_TRUE(spinHolder->activeSelf());
        EXPECT_FALSE(aimControls->activeSelf());
        EXPECT_EQ(spin->group->alpha, 0.f);
        Frames(1);
        // Alpha is taken from the value before that frame's step, so it trails by one frame, while
        // the scale checked below already uses the new value.
        EXPECT_EQ(spin->group->alpha, 0.f) << "the first frame draws last frame's value";
        EXPECT_GT(spin->value, 0.f);
        EXPECT_EQ(spinRect->localScale(), eng::Vector3(spin->value, spin->value, 1.f));
        Frames(60);
        EXPECT_NEAR(spin->value, 1.f, 1e-3f);
        EXPECT_NEAR(spin->group->alpha, 1.f, 1e-2f);

        g->ToggleSpinPanel();
        EXPECT_FALSE(g->spinMode);
        EXPECT_EQ(aimControls->activeSelf(), allowed);
        // The rise is only required to come within 0.001 of 1, yet this check is exact: closing
        // has to begin from exactly 1, whatever remainder the rise left.
        EXPECT_EQ(spin->value, 1.f);
        EXPECT_EQ(spin->target, 0.f);
        Frames(1);
        EXPECT_EQ(spin->group->alpha, 1.f) << "it fades out from fully shown";
        Frames(60);
        EXPECT_FALSE(spinHolder->activeSelf()) << "the faded-out panel's holder is switched off";
    }
}

TEST_F(HudTest, FadePanelSlidesFromItsCornerByMode) {
    Build();
    struct Case {
        int mode;
        Vector2 hidden, shown;
    };
    // Mode 1 is mode 0 with x negated, matching the spin panel's anchor on the opposite edge. Mode
    // 5 stands for an unknown mode, which must leave the position where it was, so its two ends
    // are both the {7, 8} set below.
    const Case cases[] = {
        {0, {50.f, 245.f}, {290.f, 285.f}}, {1, {-50.f, 245.f}, {-290.f, 285.f}}, {5, {7.f, 8.f}, {7.f, 8.f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        spin->mode = c.mode;
        spinRect->setAnchoredPosition({7.f, 8.f});
        spin->Show();
        Frames(1);
        const float v = spin->value;
        ASSERT_GT(v, 0.f);
        // After the first case the value has already risen close to 1, so this also requires Show
        // to start the fade over instead of carrying on from where it was.
        ASSERT_LT(v, 0.5f);
        // The position follows the value linearly and uses the current frame's value, unlike
        // alpha. In mode 0 a value of 0.25 gives x = 50 + 240 × 0.25 = 110 and y = 245 + 40 × 0.25
        // = 255.
        const Vector2 expected = c.hidden + (c.shown - c.hidden) * v;
        EXPECT_NEAR(spinRect->anchoredPosition().x, expected.x, 1e-3f);
        EXPECT_NEAR(spinRect->anchoredPosition().y, expected.y, 1e-3f);
        Frames(90);
        EXPECT_NEAR(spinRect->anchoredPosition().x, c.shown.x, 0.05f);
        EXPECT_NEAR(spinRect->anchoredPosition().y, c.shown.y, 0.05f);
    }
}

TEST_F(HudTest, FadePanelHolderGoesOffOnlyBelowTwoHundredthsWhileFallingToExactlyZero) {
    Build();
    struct Case {
        float value, target, velocity;
        bool gone;
    };
    // Three conditions must hold together: the value is falling, it is under 0.02 and the target
    // is exactly 0. Each of the last three rows breaks just one of them.
    const Case cases[] = {
        {0.015f, 0.f, -0.1f, true},      // falling, below, target 0
        {0.015f, 0.f, 0.3f, false},      // below but still rising
        {0.015f, 0.001f, -0.1f, false},  // falling and below, but not toward exactly 0
        {0.5f, 0.f, -1.f, false},        // falling toward 0, not yet below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " toward " << c.target << " at " << c.velocity);
        spinHolder->SetActive(true);
        spin->value = c.value;
        spin->target = c.target;
        spin->velocity = c.velocity;
        Frames(1);
        EXPECT_EQ(!spinHolder->activeSelf(), c.gone);
        // This picks out the three rows that start at 0.015. They have to remain under 0.02 after
        // the step, or the holder could stay on because of the value and not because of the
        // condition being tried.
        if (c.value < 0.1f) {
            EXPECT_LT(spin->value, 0.02f) << "the case is below the line after its frame";
        }
    }
    // Faded out from full: the holder stays on until the value has fallen under the line.
    spinHolder->SetActive(true);
    spin->Hide();
    float before = spin->value;
    // On leaving the loop, before holds the value ahead of the last frame and spin->value the one
    // after it. Together the two checks below show that the holder went off in the very frame that
    // crossed 0.02.
    while (spinHolder->activeSelf()) {
        before = spin->value;
        Frames(1);
        // Ends the test if the holder never goes off; without it the loop would not finish.
        ASSERT_LT(eng::Time::time(), 10.f);
    }
    EXPECT_GE(before, 0.02f);
    EXPECT_LT(spin->value, 0.02f);
}

TEST_F(HudTest, SpinPanelStandsStillWhileThePauseHoldsGameTime) {
    Build();
    spin->Show();
    // Three frames leave the value partway up. If it had already settled at 1, it would stand
    // still without any pause and the check would prove nothing.
    Frames(3);
    const float v = spin->value;
    engine.setTimeScale(0.f);
    Frames(30);
    EXPECT_EQ(spin->value, v);
}

// ------------------------------------------------------------------------------------ side panel

TEST_F(HudTest, SidePanelsSlideOnRealTimeToTheSharedBase) {
    Build();
    EXPECT_EQ(SidePanelSlider::baseX, -130.f) << "a panel's start-up takes its scene x as the base";
    engine.setTimeScale(0.f);  // paused: the panels move all the same
    // Target 0 means slid in, with the panel resting at the shared base, and target 1 means slid
    // away. Both are static, so one assignment moves the two panels together.
    SidePanelSlider::target = 0.f;
    Frames(90);
    for (SidePanelSlider* p : sidePanels) EXPECT_NEAR(p->rect->anchoredPosition().x, -130.f, 0.05f);
    EXPECT_NEAR(sidePanels[1]->rect->anchoredPosition().y, 60.f, 1e-4f) << "y is kept";

    SidePanelSlider::target = 1.f;
    Frames(90);
    // With the root placed as for a right-handed player, x 13 puts the panel's centre at 100 + 13
    // = 113 units past the screen's edge. It is 100 wide, so its near edge is still 63 units
    // outside.
    for (SidePanelSlider* p : sidePanels) EXPECT_NEAR(p->rect->anchoredPosition().x, 13.f, 0.05f);

    // A left-handed layout moves every panel's base across.
    g->isFourThreeScreen = true;
    // The layout only moves the base, to 70 for a left-handed player on a 4:3 screen. The panels
    // get there in the frames that follow, still with game time stopped.
    LayOutFor(Handedness::Left);
    SidePanelSlider::target = 0.f;
    Frames(90);
    for (SidePanelSlider* p : sidePanels) EXPECT_NEAR(p->rect->anchoredPosition().x, 70.f, 0.05f);
}

}  // namespace
}  // namespace feltline::viewtest
