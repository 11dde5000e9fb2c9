// The choices made before a match: game type, player mode, match length and the computer's strength.
// Each sets its field and the widget that shows it; nothing starts until a rack is set up.
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/registry.h"
#include "engine/ui/graphic.h"
#include "game/match/game_controller.h"
#include "game/match/scene_lookup.h"

namespace feltline {

void GameController::SelectGameType(int type) {
    gameType = static_cast<GameType>(type);
    // The games played alone each have a title of their own.
    const int solo = type - CodeIndex(GameType::Timed);
    if (IsSoloGame(gameType) && solo < static_cast<int>(std::size(texts::kGameTypeTitles)))
        gameTypeLabel->text = std::string(texts::kGameTypeTitles[solo]);
}

// The second player's card for two players and one player, the computer's card against the computer.
void GameController::SelectPlayerMode(int mode) {
    playerMode = static_cast<PlayerMode>(mode);
    modeObjectA->SetActive(playerMode != PlayerMode::Computer);
    modeObjectB->SetActive(playerMode == PlayerMode::Computer);
}

void GameController::SetMatchLength(int optionIndex) {
    frameOptionIndex = optionIndex;
    MoveMarkerUnder(*frameOptionMarker, names::Numbered(names::kFrameOptionPrefix, optionIndex));
}

void GameController::SetDifficulty(int strength) {
    difficulty = strength;
    MoveMarkerUnder(*difficultyMarker, names::Numbered(names::kDifficultyPrefix, strength));
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("SelectGameType", &GameController::SelectGameType);
    type.Method("SelectPlayerMode", &GameController::SelectPlayerMode);
    type.Method("SetMatchLength", &GameController::SetMatchLength);
    type.Method("SetDifficulty", &GameController::SetDifficulty);
}

}  // namespace feltline
