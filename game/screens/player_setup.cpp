// The choices made before a match: game type, player mode, match length and the computer's strength;
// each player's control scheme, hand, name, avatar and cue. Each sets its field and the widget that shows
// it; nothing starts until a rack is set up or the display is laid out for the player.
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "game/match/game_controller.h"
#include "game/match/scene_lookup.h"
#include "game/table/transform_util.h"

namespace feltline {

void GameController::SelectGameType(int type) {
    gameType = static_cast<GameType>(type);
    // The games played alone each have a title of their own; the two-sided set-up says which of its
    // games it sets up.
    const int solo = type - CodeIndex(GameType::Timed);
    if (IsSoloGame(gameType) && solo < static_cast<int>(std::size(texts::kGameTypeTitles)))
        gameTypeLabel->text = std::string(texts::kGameTypeTitles[solo]);
    else if (type >= 0 && !IsSoloGame(gameType) && matchTypeLabel)
        matchTypeLabel->text =
            std::string(texts::captions::kGameTypeNames[type]) + std::string(texts::captions::kMatchTitleSuffix);
}

std::string GameController::ComputerName(const std::string& name) {
    return name.find(texts::kComputerMarker) == std::string::npos ? name + std::string(texts::kComputerSuffix) : name;
}

// The second player's card for two players and one player, the computer's card against the computer.
// The computer plays as the second player, so its card shows that player's avatar and the name the
// banners and results will give it.
void GameController::SelectPlayerMode(int mode) {
    playerMode = static_cast<PlayerMode>(mode);
    modeObjectA->SetActive(playerMode != PlayerMode::Computer);
    modeObjectB->SetActive(playerMode == PlayerMode::Computer);
    if (playerMode == PlayerMode::Computer) {
        computerAvatarImage->sprite = avatarSprites[avatarIndex[1]];
        computerNameText->text = ComputerName(playerNames[1]);
    }
}

void GameController::SetMatchLength(int optionIndex) {
    frameOptionIndex = optionIndex;
    MoveMarkerUnder(*frameOptionMarker, names::Numbered(names::kFrameOptionPrefix, optionIndex));
}

void GameController::SetDifficulty(int strength) {
    difficulty = strength;
    MoveMarkerUnder(*difficultyMarker, names::Numbered(names::kDifficultyPrefix, strength));
}

void GameController::ShowControlScheme(int player) {
    const int scheme = static_cast<int>(controlScheme[player]);
    controlSchemeIcons[player]->sprite = controlSchemePictures[scheme];
    controlSchemeNames[player]->text = controlSchemeLabels[scheme];
}

// A left-handed player's scheme picture is mirrored; the text names the hand.
void GameController::ShowHandedness(int player) {
    const int hand = static_cast<int>(handedness[player]);
    TransformUtil::SetScaleX(controlSchemeIcons[player]->transform(), hand == 1 ? -1.f : 1.f);
    handednessTexts[player]->text = std::string(texts::kHandednessNames[hand]) + std::string(texts::kHandednessSuffix);
}

void GameController::CycleControlScheme(int player) {
    const int next = static_cast<int>(controlScheme[player]) + 1;
    controlScheme[player] = static_cast<ControlScheme>(next >= static_cast<int>(controlSchemeLabels.size()) ? 0 : next);
    ShowControlScheme(player);
}

void GameController::ToggleHandedness(int player) {
    handedness[player] = handedness[player] != Handedness::Right ? Handedness::Right : Handedness::Left;
    ShowHandedness(player);
}

void GameController::EditPlayer(int player) {
    editedPlayer = player;
    SavePlayerNames();  // what was typed so far, with the avatars and cues
    avatarScreenTitle->text =
        std::string(texts::kAvatarTitleLead) + playerNames[player] + std::string(texts::kChooserTitleClosing);
    GoToScreen(screenNames[names::kAvatarScreen]);
}

void GameController::ChooseAvatar(int avatar) {
    if (avatar < 0 || avatar >= kAvatarCount) {
        eng::Log::Warning("set-up: no avatar ", avatar);
        return;
    }
    const int e = editedPlayer;
    // Two sides may not share a picture, except the "no avatar" one.
    if (avatar != kNoAvatar && playerMode != PlayerMode::OnePlayer && avatar == avatarIndex[1 - e]) {
        ShowMessageDialog(std::string(texts::kAvatarTakenMessage), "");
        return;
    }
    // The name follows the avatar while it is still the built-in one (or empty); a typed name stays.
    const bool follows = playerNames[e].empty() || playerNames[e] == defaultNames[avatarIndex[e]];
    if (follows) playerNames[e] = defaultNames[avatar];
    avatarIndex[e] = avatar;
    eng::Sprite* picture = avatarSprites[avatar];
    if (playerMode == PlayerMode::OnePlayer) {
        if (follows) {
            singleNameField->setText(playerNames[e]);
            nameFields[0]->setText(playerNames[e]);
        }
        singleAvatarImage->sprite = picture;
        avatarImages[0]->sprite = picture;
        GoToScreen(screenNames[names::kSoloSetupScreen]);
    } else {
        if (follows) {
            nameFields[e]->setText(playerNames[e]);
            if (e == 0) singleNameField->setText(playerNames[e]);
        }
        avatarImages[e]->sprite = picture;
        if (e == 0) singleAvatarImage->sprite = picture;
        GoToScreen(screenNames[names::kMatchSetupScreen]);
    }
    PlayChoiceSound();
}

void GameController::OpenCueChooser(int player) {
    cueChooserPlayer = player;
    cueScreenTitle->text =
        std::string(texts::kCueTitleLead) + playerNames[player] + std::string(texts::kChooserTitleClosing);
    GoToScreen(screenNames[names::kCueChooserScreen]);
    // The marker keeps its place in the slot's corner, drawn over the slot.
    cueChoiceMarker->SetParent(cueChoiceSlots[cueChoice[player]].get(), false);
}

void GameController::OpenCueChooserForCurrent() { OpenCueChooser(currentPlayer); }

void GameController::ChooseCue(int cue) {
    if (cue < 0 || cue >= kCueCount) {
        eng::Log::Warning("set-up: no cue ", cue);
        return;
    }
    cueChoice[cueChooserPlayer] = cue;
    SaveCueChoices();
    PlayChoiceSound();
    // From the pause menu the chooser was for the player at the table.
    const int back = paused                                ? names::kPauseScreen
                     : playerMode == PlayerMode::OnePlayer ? names::kSoloSetupScreen
                                                           : names::kMatchSetupScreen;
    GoToScreen(screenNames[back]);
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("SelectGameType", &GameController::SelectGameType);
    type.Method("SelectPlayerMode", &GameController::SelectPlayerMode);
    type.Method("SetMatchLength", &GameController::SetMatchLength);
    type.Method("SetDifficulty", &GameController::SetDifficulty);
    type.Method("CycleControlScheme", &GameController::CycleControlScheme);
    type.Method("ToggleHandedness", &GameController::ToggleHandedness);
    type.Method("EditPlayer", &GameController::EditPlayer);
    type.Method("ChooseAvatar", &GameController::ChooseAvatar);
    type.Method("OpenCueChooser", &GameController::OpenCueChooser);
    type.Method("OpenCueChooserForCurrent", &GameController::OpenCueChooserForCurrent);
    type.Method("ChooseCue", &GameController::ChooseCue);
}

}  // namespace feltline
