// The dialog screen's content: a message with one OK button or two labelled buttons, fed through the
// static fields and filled each time the dialog screen is switched on.
#pragma once

#include <array>
#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace eng {
class Text;
class LayoutElement;
}  // namespace eng

namespace feltline {

class MessageDialog : public eng::Behaviour {
public:
    static std::string message;
    static std::string cancelAction;   // controller method behind the cancel / OK button and the back key
    static std::string confirmAction;  // controller method behind the confirm button
    static int mode;                   // 1 two labelled buttons, 0 one OK button
    static std::array<std::string, 2> buttonLabels;
    // The usual pair of labels of a question: the cancel button's, then the confirm button's.
    static std::array<std::string, 2> StandardLabels();

    eng::Ref<eng::Text> text;
    eng::Ref<eng::LayoutElement> layout;
    eng::Ref<eng::Text> firstCaption;
    eng::Ref<eng::Text> secondCaption;
    eng::Ref<eng::GameObject> firstButton;
    eng::Ref<eng::GameObject> secondButton;
    eng::Ref<eng::GameObject> okButton;

    // Takes its references while the whole dialog is still active, before the registry hides it.
    void Start() override;
    // Each time the dialog screen is switched on: the buttons of the mode, their captions, the text.
    void OnEnable() override;
    void FillText();

private:
    eng::Routine FillTextRoutine();
};

}  // namespace feltline
