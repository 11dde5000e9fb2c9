#include "engine/ui/control_report.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "engine/core/log.h"
#include "tests/engine/ui/ui_fixture.h"

namespace uitest {
namespace {

using Lines = std::vector<std::string>;
constexpr int kSettle = ControlReport::kSettleFrames;

// Two buttons and a plain panel that can cover the first; the canvas is 1136x640 at scale 1.
struct Report : UiFixture {
    ControlReport report{engine};
    GameObject *play = nullptr, *quit = nullptr, *cover = nullptr;
    Lines lines;
    Lines clicks;
    int sink = -1;

    void SetUp() override {
        UiFixture::SetUp();
        sink = Log::AddSink([this](LogLevel, const std::string& m) {
            if (m.rfind("control: ", 0) == 0 || m.rfind("pointer: ", 0) == 0) lines.push_back(m);
        });
        Build([&](Scene& s, RectTransform& root) {
            play = &Panel(s, "Play", root, {100.f, -50.f}, {200.f, 80.f});
            quit = &Panel(s, "Quit", root, {-300.f, 200.f}, {120.f, 60.f});
            cover = &Panel(s, "Cover", root, {100.f, -50.f}, {300.f, 300.f});
            cover->SetActive(false);
            for (GameObject* go : {play, quit})
                go->AddComponent<Button>().onClick.AddListener([this, go] { clicks.push_back(go->name()); });
        });
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        UiFixture::TearDown();
    }
    // The lines logged while running `frames` frames.
    Lines After(int frames) {
        lines.clear();
        Frames(frames);
        return lines;
    }
};

TEST_F(Report, SaysWhereAClickReachesEachControlOnceItHasSettled) {
    EXPECT_EQ(After(kSettle - 1), Lines{});
    // Window pixels: y runs down from the top, so Play, 50 below the centre, is at 320 + 50.
    const Lines reported = After(1);
    ASSERT_EQ(reported, (Lines{"control: Play at 668 370 size 200 80", "control: Quit at 268 120 size 120 60"}));
    EXPECT_EQ(After(30), Lines{}) << "a control at rest is reported once";

    // A click at each reported place, back in screen pixels, reaches that control.
    for (const std::string& line : reported) {
        std::istringstream in(line);
        std::string prefix, name, at;
        float x = 0.f, y = 0.f;
        in >> prefix >> name >> at >> x >> y;
        clicks.clear();
        Tap({x, 640.f - y});
        EXPECT_EQ(clicks, Lines{name}) << line;
    }
}

TEST_F(Report, AMovingControlIsGoneUntilItStopsAgain) {
    Frames(kSettle);
    RectTransform& rect = *RectOf(*play);
    lines.clear();
    for (int i = 1; i <= 20; ++i) {
        rect.setAnchoredPosition({100.f + 3.f * static_cast<float>(i), -50.f});
        Frame();
    }
    EXPECT_EQ(lines, Lines{"control: Play gone"}) << "gone at its first move, then quiet while it slides";
    // The frame it arrived counts as its first still one.
    EXPECT_EQ(After(kSettle - 2), Lines{});
    EXPECT_EQ(After(1), Lines{"control: Play at 728 370 size 200 80"});
    // A pixel of creep is no move, and the creep does not add up unnoticed.
    rect.setAnchoredPosition({161.f, -50.f});
    EXPECT_EQ(After(kSettle + 2), Lines{});
    rect.setAnchoredPosition({161.f, -49.f});
    EXPECT_EQ(After(kSettle + 2), Lines{});
    rect.setAnchoredPosition({162.f, -49.f});
    EXPECT_EQ(After(kSettle), (Lines{"control: Play gone", "control: Play at 730 369 size 200 80"}));
}

TEST_F(Report, GoneAtTheFirstFrameAClickWouldNotReachIt) {
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    const Case cases[] = {
        {"covered by a panel", [&] { cover->SetActive(true); }, [&] { cover->SetActive(false); }},
        {"inactive", [&] { play->SetActive(false); }, [&] { play->SetActive(true); }},
        {"not interactable", [&] { play->GetComponent<Button>()->interactable = false; },
         [&] { play->GetComponent<Button>()->interactable = true; }},
        {"under a group that is not interactable", [&] { play->AddComponent<CanvasGroup>().interactable = false; },
         [&] { play->GetComponent<CanvasGroup>()->interactable = true; }},
        {"its centre off the screen",
         [&] {
             RectOf(*play)->setAnchoredPosition({700.f, -50.f});
         },
         [&] {
             RectOf(*play)->setAnchoredPosition({100.f, -50.f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frames(kSettle);
        c.change();
        EXPECT_EQ(After(1), Lines{"control: Play gone"});
        EXPECT_EQ(After(10), Lines{});
        c.undo();
        EXPECT_EQ(After(kSettle), Lines{"control: Play at 668 370 size 200 80"});
    }
}

// What the frames saw of a drag, in window pixels: moves within one frame merge into the last.
TEST_F(Report, TellsWhatEachFrameSawOfThePressedPointer) {
    Frames(kSettle);
    lines.clear();
    script.Frame().TouchDown(0, {100.f, 600.f});
    script.Frame().TouchMove(0, {100.f, 580.f}).TouchMove(0, {100.f, 560.f});
    script.Frame();
    script.Frame().TouchMove(0, {100.f, 561.f});
    script.Frame().TouchUp(0, {100.f, 561.f});
    Frames(6);
    EXPECT_EQ(lines,
              (Lines{"pointer: down at 100 40", "pointer: at 100 80", "pointer: at 100 79", "pointer: up at 100 79"}));
}

TEST_F(Report, PointsOfTheProgramFollowTheSameRulesAndGoWithTheirScene) {
    std::optional<Vector2> spot;
    int asked = 0;
    bool fail = false;
    report.Track(*handler, "Spot", [&]() -> std::optional<Vector2> {
        ++asked;
        if (fail) throw std::runtime_error("no camera");
        return spot;
    });
    Frames(kSettle);
    spot = Vector2{500.f, 100.f};
    EXPECT_EQ(After(kSettle - 1), Lines{});
    EXPECT_EQ(After(1), Lines{"control: Spot at 500 540 size 0 0"});
    spot.reset();
    EXPECT_EQ(After(1), Lines{"control: Spot gone"});
    spot = Vector2{-5.f, 100.f};
    EXPECT_EQ(After(kSettle + 1), Lines{}) << "off the screen";

    // A point whose owner fails is logged as a failure and counts as withdrawn; the frame goes on.
    spot = Vector2{500.f, 100.f};
    Frames(kSettle);
    fail = true;
    EXPECT_EQ(After(1), Lines{"control: Spot gone"});
    fail = false;
    Frames(kSettle);

    // The owner's scene goes: its point and controls are gone and never asked again.
    lines.clear();
    engine.LoadScene("next", [](Scene& s) { s.CreateObject("Empty"); });
    Frame();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (Lines{"control: Play gone", "control: Quit gone", "control: Spot gone"}));
    asked = 0;
    EXPECT_EQ(After(5), Lines{});
    EXPECT_EQ(asked, 0);
}

}  // namespace
}  // namespace uitest
