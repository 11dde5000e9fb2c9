// The dialog screen's two ways in (a question with two labelled buttons, a notice with one OK button), its
// two handlers, and the four questions the menus ask before something cannot be undone.
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/match/game_controller.h"
#include "game/screens/message_dialog.h"

namespace feltline {

namespace {
// The questions' confirm methods, called by name from the dialog.
constexpr const char* kResetStatistics = "ResetStatistics";
constexpr const char* kRestartMatch = "RestartMatch";
constexpr const char* kQuitMatch = "QuitMatch";
constexpr const char* kResetAllData = "ResetAllData";

// A dialog opened while the dialog is on show keeps the screen the first one was opened from: every close
// then still leads back there, and not to the dialog itself.
void OpenDialogScreen(GameController& g) {
    const std::string& dialog = g.screenNames[names::kDialogScreen];
    const std::string backTo = g.currentScreen == dialog ? g.previousScreen : std::string();
    g.GoToScreen(dialog);
    if (!backTo.empty()) g.previousScreen = backTo;
}
}  // namespace

void GameController::ShowConfirmDialog(const std::string& text, const std::string& cancelAction,
                                       const std::string& confirmAction, const std::array<std::string, 2>& labels) {
    MessageDialog::message = text;
    MessageDialog::cancelAction = cancelAction;
    MessageDialog::confirmAction = confirmAction;
    MessageDialog::buttonLabels[0] = labels[0];
    MessageDialog::buttonLabels[1] = labels[1];
    MessageDialog::mode = 1;
    OpenDialogScreen(*this);
}

// The confirm action and the labels stay as they were: a notice shows neither button that uses them.
void GameController::ShowMessageDialog(const std::string& text, const std::string& action) {
    MessageDialog::message = text;
    MessageDialog::cancelAction = action;
    MessageDialog::mode = 0;
    OpenDialogScreen(*this);
}

// The named method runs at the next timer pass, after the move back has begun; a method that opens a
// screen of its own replaces that move.
void GameController::OnDialogCancel() {
    if (!MessageDialog::cancelAction.empty()) Invoke(MessageDialog::cancelAction, 0.f);
    GoBack();
}

void GameController::OnDialogConfirm() {
    if (!MessageDialog::confirmAction.empty()) Invoke(MessageDialog::confirmAction, 0.f);
    GoBack();
}

void GameController::AskConfirmationA() {
    ShowConfirmDialog(std::string(texts::kResetStatisticsQuestion), "", kResetStatistics,
                      MessageDialog::StandardLabels());
}

void GameController::AskConfirmationB() {
    ShowConfirmDialog(std::string(texts::kRestartQuestion), "", kRestartMatch, MessageDialog::StandardLabels());
}

void GameController::AskConfirmationC() {
    ShowConfirmDialog(std::string(texts::kQuitMatchQuestion), "", kQuitMatch, MessageDialog::StandardLabels());
}

void GameController::AskConfirmationD() {
    ShowConfirmDialog(std::string(texts::kResetAllQuestion), "", kResetAllData, MessageDialog::StandardLabels());
}

ENG_REGISTER_TYPE(GameController, eng::Behaviour) {
    type.Method("OnDialogCancel", &GameController::OnDialogCancel);
    type.Method("OnDialogConfirm", &GameController::OnDialogConfirm);
    type.Method("AskConfirmationA", &GameController::AskConfirmationA);
    type.Method("AskConfirmationB", &GameController::AskConfirmationB);
    type.Method("AskConfirmationC", &GameController::AskConfirmationC);
    type.Method("AskConfirmationD", &GameController::AskConfirmationD);
}

}  // namespace feltline
