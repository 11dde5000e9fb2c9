/*
 * Fills the dialog from static fields, so message, mode and labels must be set before the screen
 * is switched on. Start looks the widgets up once; each later activation picks the buttons for the
 * mode, then starts a coroutine that sets the text and, after the frame's layout, fits the height
 * to it.
 */
#include "game/screens/message_dialog.h"

#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace feltline {

std::string MessageDialog::message;
std::string MessageDialog::cancelAction;
std::string MessageDialog::confirmAction;
int MessageDialog::mode = 0;
std::array<std::string, 2> MessageDialog::buttonLabels = MessageDialog::StandardLabels();

std::array<std::string, 2> MessageDialog::StandardLabels() {
    return {std::string(texts::kDialogLabels[0]), std::string(texts::kDialogLabels[1])};
}

namespace {
// Null both when no object has the name and when the object has no T.
template <class T>
T* ComponentOf(std::string_view name) {
    eng::GameObject* go = eng::GameObject::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void MessageDialog::Start() {
    text = GetComponent<eng::Text>();
    layout = GetComponent<eng::LayoutElement>();
    firstCaption = ComponentOf<eng::Text>(names::kDialogFirstCaption);
    secondCaption = ComponentOf<eng::Text>(names::kDialogSecondCaption);
    firstButton = eng::GameObject::Find(names::kDialogFirstButton);
    secondButton = eng::GameObject::Find(names::kDialogSecondButton);
    // OnEnable tests this reference to learn whether these lookups have run, so it is taken last.
    okButton = eng::GameObject::Find(names::kDialogOkButton);
}

void MessageDialog::OnEnable() {
    // The scene's own first activation comes before Start has found the buttons: nothing to fill yet.
    if (!okButton) return;
    // A mode other than 1, say 2, also gives the single OK button.
    const bool twoButtons = mode == 1;
    firstButton->SetActive(twoButtons);
    secondButton->SetActive(twoButtons);
    okButton->SetActive(!twoButtons);
    if (twoButtons) {
        firstCaption->text = buttonLabels[0];
        secondCaption->text = buttonLabels[1];
    }
    FillText();
}

void MessageDialog::FillText() { StartCoroutine(FillTextRoutine()); }

// The text's height is known only once the frame has laid it out.
eng::Routine MessageDialog::FillTextRoutine() {
    // Set before the wait, so the height read afterwards is this message's.
    text->text = message;
    co_yield eng::WaitForEndOfFrame{};
    layout->preferredHeight = text->preferredHeight();
}

ENG_REGISTER_TYPE(MessageDialog, eng::Behaviour) { type.ExecutionOrder(0); }

}  // namespace feltline
