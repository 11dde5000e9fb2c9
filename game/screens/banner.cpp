#include "game/match/game_controller.h"
#include "game/screens/message_banner.h"

namespace feltline {

void GameController::ShowBanner(const std::string& text, float seconds) {
    MessageBanner::message = messagePrefix + text;
    MessageBanner::seconds = seconds;
    messageBanner->Show();
    messagePrefix.clear();
}

}  // namespace feltline
