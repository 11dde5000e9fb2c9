#include "engine/core/log.h"
#include "game/match/game_controller.h"
#include "game/screens/message_banner.h"

namespace feltline {

void GameController::ShowBanner(const std::string& text, float seconds) {
    MessageBanner::message = messagePrefix + text;
    MessageBanner::seconds = seconds;
    // What the players are told goes into the log too: a match can be followed from it.
    if (!MessageBanner::message.empty()) eng::Log::Info("banner: ", MessageBanner::message);
    messageBanner->Show();
    messagePrefix.clear();
}

}  // namespace feltline
