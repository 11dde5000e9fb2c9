/*
 * Polls the service each frame and acts only when its open state differs from the panel's. Opening
 * fills the texts once, before the panel appears; closing goes through the service, and the poll
 * then hides the panel.
 */
#include "game/screens/leaderboard_view.h"

#include <algorithm>
#include <climits>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/platform/social.h"
#include "engine/ui/graphic.h"
#include "game/match/game_controller.h"

namespace feltline {

void LeaderboardView::Update() {
    const bool open = eng::Social::isViewOpen();
    if (panel->activeSelf() == open) return;
    if (open) Refresh();
    panel->SetActive(open);
    eng::Log::Info("game service: leaderboard view ", open ? "shown" : "closed");
}

void LeaderboardView::Refresh() {
    const std::vector<eng::LeaderboardBest> bests = eng::Social::Leaderboards();
    for (int i = 0; i < kBoards; ++i) {
        // Stays for a board with no entry in bests; of two entries with one id, the later wins.
        std::string text = noValueText;
        for (const eng::LeaderboardBest& best : bests) {
            if (best.id != boardIds[i]) continue;
            // Clamped before narrowing to int: -5 gives 0, 3000000000 gives INT_MAX.
            text = i == durationBoard
                       ? GameController::FormatDuration(static_cast<int>(std::clamp<int64_t>(best.value, 0, INT_MAX)))
                       : std::to_string(best.value);
        }
        valueTexts[i]->text = text;
    }
}

// The panel follows in this frame's update.
void LeaderboardView::Close() { eng::Social::HandleBackKey(); }

ENG_REGISTER_TYPE(LeaderboardView, eng::Behaviour) { type.Method("Close", &LeaderboardView::Close); }

}  // namespace feltline
