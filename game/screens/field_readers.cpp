// The components that show a field of another component, found by its type's and the field's names.
#include <optional>

#include "content/vocabulary/names.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "game/screens/field_value_label.h"
#include "game/screens/setting_toggle.h"

namespace feltline {

namespace {

// The component named `componentName` on `source`, or nothing.
const eng::Component* SourceComponent(const eng::GameObject* source, const std::string& componentName) {
    return source ? source->GetComponent(componentName) : nullptr;
}

// Logs, once per reader, that its field cannot be read, and why.
void ReportUnreadable(bool& reported, const eng::Component& reader, const eng::GameObject* source,
                      const std::string& componentName, const std::string& fieldName) {
    if (reported) return;
    // The flag is the reader's own member and nothing here clears it, so a later failure for
    // another reason stays silent too.
    reported = true;
    const std::string& who = reader.gameObject().name();
    // Tested from the outermost cause inwards: the second branch uses source->name(), which needs
    // the null case ruled out first. The last branch means the component was found but the read
    // gave no value.
    if (!source) eng::Log::Warning(who, ": no object to read '", fieldName, "' from");
    else if (!SourceComponent(source, componentName))
        eng::Log::Warning(who, ": '", source->name(), "' has no ", componentName);
    else eng::Log::Warning(who, ": ", componentName, " shows no field '", fieldName, "'");
}

}  // namespace

void FieldValueLabel::OnEnable() { Refresh(); }
void FieldValueLabel::Update() { Refresh(); }

void FieldValueLabel::Refresh() {
    auto* label = GetComponent<eng::Text>();
    if (!label) return;
    std::optional<std::string> value;
    // The component is looked up afresh on each refresh, so no pointer to it is kept between
    // frames.
    if (const eng::Component* c = SourceComponent(sourceObject, componentName))
        value = eng::TypeRegistry::ReadFieldText(*c, fieldName);
    if (!value) ReportUnreadable(reported_, *this, sourceObject, componentName, fieldName);
    // A failed read blanks the label instead of leaving the last figure standing.
    std::string text = value.value_or(std::string());
    // Runs every frame, so the text is assigned only when it differs.
    if (label->text != text) label->text = std::move(text);
}

void SettingToggle::Awake() {
    if (eng::Transform* child = transform().Find(names::kToggleOffLook))
        childBehaviour = child->GetComponent<eng::Behaviour>();
    // Hooked up here, ahead of OnEnable, so that the change setIsOn makes there already reaches
    // OnValueChanged.
    if (auto* toggle = GetComponent<eng::Toggle>())
        toggle->onValueChanged.AddListener([this](bool on) { OnValueChanged(on); });
}

void SettingToggle::OnEnable() {
    auto* toggle = GetComponent<eng::Toggle>();
    if (!toggle) return;
    std::optional<bool> on;
    if (const eng::Component* c = SourceComponent(sourceObject, componentName))
        on = eng::TypeRegistry::ReadFieldBool(*c, fieldName);
    // With no value to read, the toggle keeps the state it had.
    if (!on) {
        ReportUnreadable(reported_, *this, sourceObject, componentName, fieldName);
        return;
    }
    // Raises the toggle's listeners only when the state really changes.
    toggle->setIsOn(*on);
}

void SettingToggle::OnValueChanged(bool on) { ApplyValue(on); }

void SettingToggle::ApplyValue(bool on) {
    // Inverted, because the child is the look of the off state: on = true disables it, on = false
    // enables it.
    if (childBehaviour) childBehaviour->setEnabled(!on);
}

ENG_REGISTER_TYPE(FieldValueLabel, eng::Behaviour) {}

ENG_REGISTER_TYPE(SettingToggle, eng::Behaviour) {
    type.Method("OnValueChanged", &SettingToggle::OnValueChanged);
    type.Method("ApplyValue", &SettingToggle::ApplyValue);
}

}  // namespace feltline
