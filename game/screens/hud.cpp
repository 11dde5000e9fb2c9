// The in-game display: its layout for the current player's hand and control scheme, the clock text, the
// message panel, the ball-on and group icons, the spin panel's button and the order game's ball labels.
#include <cmath>
#include <string>

#include "content/vocabulary/texts.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/match/game_controller.h"
#include "game/screens/fade_panel.h"
#include "game/screens/side_panel_slider.h"

namespace feltline {

namespace {
using eng::RectTransform;
using eng::Vector2;

// The side panel's shown x for a right-handed player, canvas units; mirrored for the left hand.
constexpr float kSidePanelX = -130.f;
constexpr float kSidePanelXFourThree = -70.f;  // the display is scaled down by half on 4:3 screens
constexpr float kCornerBX = 100.f;

constexpr int kSecondsPerMinute = 60;
constexpr int kLeadingZeroBelow = 10;

// Icon slots: 0-14 the balls 1-15, then the solids, the stripes and the eight.
constexpr int kBall8Icon = 7;
constexpr int kSolidsIcon = 15;
constexpr int kStripesIcon = 16;
constexpr int kEightBallIcon = 17;
constexpr int kLastBallIcon = 14;
constexpr float kGroupIconPeriod = 2.f;  // seconds: solids for one, stripes for the next

// Only the x parts change; each y stays as the scene placed it.
void SetAnchorsX(RectTransform& r, float x) {
    r.setAnchorMin({x, r.anchorMin().y});
    r.setAnchorMax({x, r.anchorMax().y});
}
void SetPivotX(RectTransform& r, float x) { r.setPivot({x, r.pivot().y}); }
void SetAnchoredX(RectTransform& r, float x) { r.setAnchoredPosition({x, r.anchoredPosition().y}); }
void AnchorAndPivotX(RectTransform& r, float anchorX, float pivotX) {
    SetAnchorsX(r, anchorX);
    SetPivotX(r, pivotX);
}
}  // namespace

void GameController::LayoutHudForHand() {
    ApplyControlScheme();
    const bool right = handedness[currentPlayer] == Handedness::Right;
    AnchorAndPivotX(*hudRoot, right ? 1.f : 0.f, right ? 0.f : 1.f);
    const float sideX = isFourThreeScreen ? kSidePanelXFourThree : kSidePanelX;
    SidePanelSlider::baseX = right ? sideX : -sideX;
    AnchorAndPivotX(*hudCornerB, right ? 0.f : 1.f, right ? 1.f : 0.f);
    SetAnchoredX(*hudCornerB, right ? kCornerBX : -kCornerBX);
    AnchorAndPivotX(*hudCornerC, right ? 1.f : 0.f, right ? 1.f : 0.f);
    // The spin button has the bottom corner of the hand side, and the ball in hand's Done button while
    // the spin button is away; the order game's label switches take the other corner.
    if (RectTransform* done = ballInHandPanel ? eng::RectOf(*ballInHandPanel) : nullptr)
        AnchorAndPivotX(*done, right ? 1.f : 0.f, right ? 1.f : 0.f);
    if (numberSwitches) AnchorAndPivotX(*numberSwitches, right ? 0.f : 1.f, right ? 0.f : 1.f);
    AnchorAndPivotX(*hudCornerA, right ? 1.f : 0.f, right ? 1.f : 0.f);
    SetAnchorsX(*spinPanelRect, right ? 0.f : 1.f);
    spinPanel->mode = right ? FadePanel::kRightHandMode : FadePanel::kLeftHandMode;

    switch (static_cast<int>(controlScheme[currentPlayer])) {
        case static_cast<int>(ControlScheme::PowerSlider):
            powerSliderControls->SetActive(true);
            strokeSliderControls->SetActive(false);
            break;
        case static_cast<int>(ControlScheme::StrokeSlider):
            powerSliderControls->SetActive(false);
            strokeSliderControls->SetActive(true);
            break;
        case static_cast<int>(ControlScheme::Drag):
            powerSliderControls->SetActive(false);
            strokeSliderControls->SetActive(false);
            break;
        default:
            break;  // an unknown scheme leaves both as they are
    }
}

std::string GameController::FormatClock(int seconds) {
    const int rest = seconds % kSecondsPerMinute;
    std::string out = std::to_string(seconds / kSecondsPerMinute);
    out += texts::kClockSeparator;
    if (rest < kLeadingZeroBelow) out += texts::kClockLeadingZero;
    return out + std::to_string(rest);
}

void GameController::ShowMessagePanel(const std::string& text) {
    messagePanel->SetActive(true);
    messageText->text = text;
}

void GameController::HideMessagePanel() { messagePanel->SetActive(false); }

void GameController::CycleBallOnIcon() {
    if (!groupsDecided) {
        // An open table: every ball but the eight in turn, whether it is still on the table or not.
        ++ballOnIconIndex;
        if (ballOnIconIndex == kBall8Icon) ballOnIconIndex = kBall8Icon + 1;
        if (ballOnIconIndex > kLastBallIcon) ballOnIconIndex = 0;
    } else {
        const int g = static_cast<int>(playerGroup[currentPlayer]);
        if (groupPocketed[g] == kGroupSize) {
            ballOnIconIndex = kBall8Icon;
        } else {
            // Step through the shooter's balls still on the table; from outside the group, start at its first.
            const int first = g == 0 ? 0 : kBall8Icon + 1;
            const int last = first + kGroupSize - 1;
            auto next = [&](int i) { return first <= i && i < last ? i + 1 : first; };
            const int firstCandidate = next(ballOnIconIndex);
            int candidate = firstCandidate;
            int chosen = firstCandidate;
            for (int k = 0; k < kGroupSize; ++k, candidate = next(candidate)) {
                if (balls[candidate]->activeSelf()) {
                    chosen = candidate;
                    break;
                }
            }
            ballOnIconIndex = chosen;
        }
    }
    ballOnIcon->sprite = ballIcons[ballOnIconIndex];
}

void GameController::ShowGroupIcon() {
    int icon;
    if (groupsDecided) {
        const int g = static_cast<int>(playerGroup[currentPlayer]);
        icon = groupPocketed[g] == kGroupSize ? kEightBallIcon : (g == 1 ? kStripesIcon : kSolidsIcon);
    } else {
        icon = kSolidsIcon + static_cast<int>(std::fmod(eng::Time::timeSinceLevelLoad(), kGroupIconPeriod));
    }
    ballOnIcon->sprite = ballIcons[icon];
}

void GameController::ToggleSpinPanel() {
    const bool wasOpen = spinMode;
    spinMode = !wasOpen;
    if (wasOpen) {
        spinPanel->Hide();
        if (aimControlsShown) aimControlsPrimary->SetActive(true);
        SetAimingActive(true);
    } else {
        spinPanel->Show();
        aimControlsPrimary->SetActive(false);
        SetAimingActive(false);
    }
}

void GameController::ShowBallLabels() {
    ballLabelsOn = true;
    ballLabelsObject->SetActive(true);
}

void GameController::HideBallLabels() {
    ballLabelsOn = false;
    ballLabelsObject->SetActive(false);
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("CycleBallOnIcon", &GameController::CycleBallOnIcon);
    type.Method("ShowGroupIcon", &GameController::ShowGroupIcon);
    type.Method("ToggleSpinPanel", &GameController::ToggleSpinPanel);
    type.Method("ShowBallLabels", &GameController::ShowBallLabels);
    type.Method("HideBallLabels", &GameController::HideBallLabels);
}

}  // namespace feltline
