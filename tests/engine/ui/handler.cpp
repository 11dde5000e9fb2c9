/*
 * Binds the string names that the tests give to persistent calls, such as "SetText", to Handler's
 * member functions, so both spellings must stay the same.
 */
#include "tests/engine/ui/ui_fixture.h"

namespace uitest {

ENG_REGISTER_TYPE(Handler, eng::Behaviour) {
    type.Method("Hit", &Handler::Hit);
    type.Method("Other", &Handler::Other);
    type.Method("SetInt", &Handler::SetInt);
    type.Method("SetFloat", &Handler::SetFloat);
    type.Method("SetBool", &Handler::SetBool);
    type.Method("SetText", &Handler::SetText);
    type.Method("Fail", &Handler::Fail);
    type.Method("SnapToCentre", &Handler::SnapToCentre);
}

}  // namespace uitest
