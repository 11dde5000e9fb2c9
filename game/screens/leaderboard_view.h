// The game service's own view as the desktop shows it: a panel over everything listing the best value of
// each leaderboard, shown while the service says its view is open. The service closes it (the back key,
// or the panel's own close button).
#pragma once

#include <array>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace eng {
class Text;
}

namespace feltline {

class LeaderboardView : public eng::Behaviour {
public:
    static constexpr int kBoards = 5;

    // Set in the scene.
    std::array<std::string, kBoards> boardIds;
    std::array<eng::Ref<eng::Text>, kBoards> valueTexts;
    int durationBoard = -1;   // the board whose value is seconds, shown as a time
    std::string noValueText;  // for a board with nothing reported yet
    eng::Ref<eng::GameObject> panel;

    // Follows the service: shows the panel, filled, when its view opens, and hides it when it closes.
    void Update() override;
    void Refresh();
    void Close();
};

}  // namespace feltline
