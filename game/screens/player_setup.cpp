// The choices made before a match: game type, player mode, match length and the computer's strength.
// Each sets its field and the widget that shows it; nothing starts until a rack is set up.
#include "content/names.h"
#include "content/texts.h"
#include "engine/core/registry.h"
#include "engine/ui/graphic.h"
#include "game/match/game_controller.h"
#include "game/match/scene_lookup.h"

namespace feltline {

namespace {
constexpr int kFirstSoloType = 3;  // the one-player types 3-5 each have a title of their own
}

void GameController::SelectGameType(int type) {
    gameType = type;
    if (type >= kFirstSoloType && type < kFirstSoloType + static_cast<int>(std::size(texts::kGameTypeTitles)))
        gameTypeLabel->text = std::string(texts::kGameTypeTitles[type - kFirstSoloType]);
    // The two-sided set-up says which of its games it sets up.
    else if (type >= 0 && type < kFirstSoloType && matchTypeLabel)
        matchTypeLabel->text =
            std::string(texts::captions::kGameTypeNames[type]) + std::string(texts::captions::kMatchTitleSuffix);
}

// The second player's card for two players and one player, the computer's card against the computer.
void GameController::SelectPlayerMode(int mode) {
    playerMode = mode;
    modeObjectA->SetActive(mode != 0);
    modeObjectB->SetActive(mode == 0);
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
