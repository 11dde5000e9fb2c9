/*
 * Builds screen elements in code and ties their controls to handlers looked up by name. A Place
 * holds the geometry; Node turns it into a scene object, and the larger builders hang pictures,
 * texts and child parts on such nodes. Pictures, textures and wired calls are also written to the
 * shared ScreenContent record, which so keeps a list of what was built. A control comes back with
 * no handler attached; the caller then hands it to Click or OnValue, which go through Wire to the
 * type registry. A graphic has to exist before a control's state look can point at it, which fixes
 * the order inside the control builders.
 */
#include "content/screens/kit.h"

#include "content/screens/pictures.h"
#include "content/vocabulary/asset_names.h"
#include "content/vocabulary/names.h"
#include "content/vocabulary/texts.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "game/match/game_controller.h"
#include "game/screens/field_value_label.h"
#include "game/screens/setting_toggle.h"
#include "game/screens/transition_follower.h"

namespace feltline::content {

using eng::GameObject;
using eng::RectTransform;

// Anchors and pivot share one fraction, so the position is the offset between matching points of
// parent and element. At(1, 0.5, {-8, 0}, {104, 52}) puts the right edge 8 units inside the
// parent's right edge, centred vertically.
Place At(float ax, float ay, Vector2 position, Vector2 size) { return {{ax, ay}, {ax, ay}, {ax, ay}, position, size}; }

// With stretched anchors the size is a difference from the parent's size, hence negative for
// margins, and the position shifts the centre by half the difference of opposite margins. Fill(8,
// 0, 128, 0) in a parent 600 wide gives a size of -136 and a position of -60: 464 wide, from 8 to
// 472, which leaves 128 on the right.
Place Fill(float left, float bottom, float right, float top) {
    return {{0.f, 0.f},
            {1.f, 1.f},
            {0.5f, 0.5f},
            {(left - right) * 0.5f, (bottom - top) * 0.5f},
            {-(left + right), -(bottom + top)}};
}

// The pivot lies on the top edge, so a positive inset moves the band down. A width of 0 means no
// difference from the parent's width.
Place TopBand(float height, float inset) { return {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -inset}, {0.f, height}}; }

Place BottomBand(float height, float inset) {
    return {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, inset}, {0.f, height}};
}

// Keeps references, so the scene, the controller and the record must outlive the kit.
Kit::Kit(eng::Scene& scene, GameController& controller, ScreenContent& record)
    : scene_(scene), controller_(controller), record_(record) {}

// The object is created with a RectTransform, which is why the result of RectOf is dereferenced
// without a check.
GameObject& Kit::Node(std::string name, eng::Transform& parent, const Place& place) {
    GameObject& go = scene_.CreateObjectWith<RectTransform>(std::move(name), &parent);
    RectTransform& rt = *eng::RectOf(go);
    rt.SetAnchors(place.anchorMin, place.anchorMax);
    rt.setPivot(place.pivot);
    rt.setSizeDelta(place.size);
    rt.setAnchoredPosition(place.position);
    return go;
}

// The record keeps a plain pointer to the image beside its own copy of the name, so an entry is
// usable for as long as the component lives.
eng::Image& Kit::Picture(GameObject& go, std::string_view sprite, Color tint) {
    auto& image = go.AddComponent<eng::Image>();
    image.color = tint;
    image.sprite = LoadPicture(sprite);
    record_.pictures.push_back({&image, std::string(sprite)});
    return image;
}

// With no sprite there is nothing to load, so unlike Picture this leaves no entry in the record.
eng::Image& Kit::Tint(GameObject& go, Color color) {
    auto& image = go.AddComponent<eng::Image>();
    image.color = color;
    return image;
}

eng::Text& Kit::Label(GameObject& go, std::string_view text, int size, Color color, eng::TextAnchor alignment) {
    auto& label = go.AddComponent<eng::Text>();
    label.text = std::string(text);
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    // Texts never take touches: a tap on a caption belongs to the control under it.
    label.raycastTarget = false;
    return label;
}

eng::Text& Kit::TextNode(std::string name, eng::Transform& parent, const Place& place, std::string_view text, int size,
                         Color color, eng::TextAnchor alignment) {
    return Label(Node(std::move(name), parent, place), text, size, color, alignment);
}

GameObject& Kit::Panel(std::string name, eng::Transform& parent, const Place& place, Color tint) {
    GameObject& go = Node(std::move(name), parent, place);
    Picture(go, assets::kPanelSprite, tint);
    return go;
}

// Goes into the same record list as the sprites. It lets touches through, so a texture laid over a
// control does not block it.
eng::RawImage& Kit::TextureNode(std::string name, eng::Transform& parent, const Place& place, std::string_view texture,
                                eng::Rect uv) {
    GameObject& go = Node(std::move(name), parent, place);
    auto& image = go.AddComponent<eng::RawImage>();
    image.texture = LoadTexture(texture);
    image.uvRect = uv;
    image.raycastTarget = false;
    record_.pictures.push_back({&image, std::string(texture)});
    return image;
}

namespace {

struct ButtonColours {
    Color face, text;
};

// Plain breaks out to the return after the switch, which also serves as the fallback for a value
// outside the enum. There is no default label, so a compiler that warns about unhandled
// enumerators can point out a newly added look.
ButtonColours ColoursOf(ButtonLook look) {
    switch (look) {
        case ButtonLook::Main:
            return {look::kBrass, look::kInk};
        case ButtonLook::Quiet:
            return {look::kFeltDeep, look::kCream};
        case ButtonLook::Danger:
            return {look::kWarning, look::kCream};
        case ButtonLook::Plain:
            break;
    }
    return {look::kWood, look::kCream};
}

}  // namespace

// Sets the tints and the graphic they act on, but leaves the graphic's own colour alone. The glass
// flag changes the hover and pressed tints; the disabled tint is common to both.
void Kit::StateLook(eng::Selectable& control, eng::Graphic* shown, bool glass) {
    control.targetGraphic = shown;
    control.colors.normal = Color::white();
    control.colors.highlighted = glass ? look::kGlassHoverTint : look::kHoverTint;
    control.colors.pressed = glass ? look::kGlassPressedTint : look::kPressedTint;
    control.colors.disabled = look::kDisabledTint;
}

// Expects the object's graphic to be there already: without one the button gets a null target
// graphic and the ordinary tints.
eng::Button& Kit::MakeButton(GameObject& go) {
    auto& button = go.AddComponent<eng::Button>();
    eng::Graphic* face = go.GetComponent<eng::Graphic>();
    // Glass is recognised by exact equality with the palette colour, so a face with even a
    // slightly different alpha gets the ordinary tints. The null test comes first because the
    // colour is read through the pointer.
    StateLook(button, face, face && face->color == look::kGlass);
    return button;
}

eng::Button& Kit::ButtonNode(std::string name, eng::Transform& parent, const Place& place, std::string_view caption,
                             ButtonLook look, int textSize) {
    const ButtonColours colours = ColoursOf(look);
    // The name is copied, not moved, because the caption's name is built from it below.
    GameObject& go = Node(name, parent, place);
    Picture(go, assets::kButtonSprite, colours.face);
    auto& button = MakeButton(go);
    // An empty caption makes no text child, which lets a caller add a caption under a node name of
    // its own, as the result screens and the dialog do.
    if (!caption.empty())
        TextNode(name + "Caption", go.transform(), Fill(12.f, 4.f, 12.f, 4.f), caption, textSize, colours.text);
    return button;
}

// The face is tinted kGlass before MakeButton runs, and that is what selects the glass tints for
// this button.
eng::Button& Kit::IconButton(std::string name, eng::Transform& parent, const Place& place, std::string_view glyph,
                             std::string_view caption) {
    GameObject& go = Node(name, parent, place);
    Picture(go, assets::kPanelSprite, look::kGlass);
    auto& button = MakeButton(go);
    if (caption.empty()) {
        TextNode(name + "Glyph", go.transform(), Fill(), glyph, look::kIconGlyphSize);
        return button;
    }
    // Takes the size as a real height, so a captioned icon button needs a place with point
    // anchors, such as one from At. With a height of 100 the glyph gets the part from 30 to 100
    // and the caption the strip from 4 to 32.
    const float h = place.size.y;
    TextNode(name + "Glyph", go.transform(), Fill(0.f, h * 0.3f, 0.f, 0.f), glyph, look::kIconGlyphSize);
    TextNode(name + "Caption", go.transform(), Fill(0.f, 4.f, 0.f, h * 0.68f), caption, look::kSmallSize - 4,
             look::kCreamDim);
    return button;
}

// Builds a groove with the fill inside it, and beside it a slide area holding the handle. The
// slider gets the fill and handle rectangles and moves them as its value changes.
eng::Slider& Kit::SliderNode(std::string name, eng::Transform& parent, const Place& place, float thickness,
                             eng::SliderDirection direction, float minValue, float maxValue, float value) {
    const bool horizontal =
        direction == eng::SliderDirection::LeftToRight || direction == eng::SliderDirection::RightToLeft;
    const float handle = thickness;         // a round handle as thick as the control
    const float track = thickness * 0.36f;  // the groove it runs in
    GameObject& go = Node(name, parent, place);
    // The whole control takes touches, not just the thin track.
    Tint(go, look::kInvisible);
    auto& slider = go.AddComponent<eng::Slider>();
    slider.direction = direction;

    // For a thickness of 50 and a length of 400, the groove is 18 thick and 350 long, from 25 to
    // 375. The handle's centre runs over the same span, so its edge just reaches 0 and 400.
    const float half = handle * 0.5f;
    // The groove runs between the handle's two end positions, so the fill ends under the handle.
    const Place trackPlace = horizontal ? Place{{0.f, 0.5f}, {1.f, 0.5f}, {0.5f, 0.5f}, {}, {-handle, track}}
                                        : Place{{0.5f, 0.f}, {0.5f, 1.f}, {0.5f, 0.5f}, {}, {track, -handle}};
    GameObject& groove = Node(name + "Track", go.transform(), trackPlace);
    Picture(groove, assets::kSliderTrackSprite, Color(look::kCream.r, look::kCream.g, look::kCream.b, 0.3f));
    GameObject& fill = Node(name + "Fill", groove.transform(), Fill());
    Picture(fill, assets::kSliderFillSprite, look::kBrass);
    slider.fillRect = eng::RectOf(fill);

    // Same span as the groove along the slide, but the full thickness across it, which leaves room
    // for the handle.
    const Place areaPlace = horizontal ? Fill(half, 0.f, half, 0.f) : Fill(0.f, half, 0.f, half);
    GameObject& area = Node(name + "HandleArea", go.transform(), areaPlace);
    // A round handle of its own size, centred across the slide area however wide the control is.
    const Place handlePlace = horizontal ? Place{{0.f, 0.5f}, {0.f, 0.5f}, {0.5f, 0.5f}, {}, {handle, handle}}
                                         : Place{{0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.5f}, {}, {handle, handle}};
    GameObject& knob = Node(name + "Handle", area.transform(), handlePlace);
    // The state tints go to the handle, because the slider's own image is the invisible touch
    // area.
    StateLook(slider, &Picture(knob, assets::kSliderHandleSprite));
    slider.handleRect = eng::RectOf(knob);

    // Range and value before any listener is added, so building calls nothing.
    slider.setMinValue(minValue);
    // The value comes last, once both ends of its range are in place. UpdateVisuals follows when
    // the fill and handle rectangles are known, so the parts stand at the starting value.
    slider.setMaxValue(maxValue);
    slider.setValue(value);
    slider.UpdateVisuals();
    return slider;
}

eng::Toggle& Kit::SettingRow(std::string name, eng::Transform& parent, const Place& place, std::string_view caption,
                             std::string_view fieldName, bool initiallyOn) {
    constexpr float kSwitchWidth = 104.f, kSwitchHeight = 52.f;
    GameObject& go = Node(name, parent, place);
    // The whole row is the touch area.
    Tint(go, look::kInvisible);
    // The right margin is 104 + 24 = 128. The switch covers 8 to 112 from the right edge, so 16
    // units stay free between it and the caption.
    TextNode(name + "Caption", go.transform(), Fill(8.f, 0.f, kSwitchWidth + 24.f, 0.f), caption, look::kBodySize,
             look::kCream, eng::TextAnchor::MiddleLeft);
    const Place switchPlace = At(1.f, 0.5f, {-8.f, 0.f}, {kSwitchWidth, kSwitchHeight});
    // This child has one fixed name whatever the row is called, so a search for it by name has to
    // start from its own row.
    GameObject& off = Node(std::string(names::kToggleOffLook), go.transform(), switchPlace);
    eng::Image& offLook = Picture(off, assets::kToggleOffSprite);
    GameObject& on = Node(name + "OnLook", go.transform(), switchPlace);
    eng::Image& onLook = Picture(on, assets::kToggleOnSprite);

    auto& toggle = go.AddComponent<eng::Toggle>();
    toggle.graphic = &onLook;
    StateLook(toggle, &offLook);
    toggle.setIsOn(initiallyOn);
    // The two looks share one place, so exactly one of them may be enabled; both lines have to
    // follow the same flag.
    onLook.setEnabled(initiallyOn);
    offLook.setEnabled(!initiallyOn);

    // The setting reaches its flag through the object, a component name and a field name. These
    // are strings, so renaming the controller's field is not caught at compile time.
    auto& setting = go.AddComponent<SettingToggle>();
    setting.sourceObject = &controller_.gameObject();
    setting.componentName = std::string(names::kControllerType);
    setting.fieldName = std::string(fieldName);
    return toggle;
}

// Builds the frame, placeholder, text, selection, caret and count, and gives the input field a
// pointer to each. The placeholder caption is fixed, so this suits fields that ask for a name.
eng::InputField& Kit::FieldNode(std::string name, eng::Transform& parent, const Place& place, std::string_view text,
                                int characterLimit) {
    constexpr float kInset = 16.f, kFrameThickness = 4.f;
    constexpr int kTextSize = look::kBodySize - 2;
    GameObject& go = Node(name, parent, place);
    eng::Image& face = Picture(go, assets::kPanelSprite, look::kCream);
    auto& field = go.AddComponent<eng::InputField>();
    StateLook(field, &face);
    // The focus shows as a brass bar along the field's foot, under the text.
    GameObject& frame = Node(name + "Focus", go.transform(), BottomBand(kFrameThickness, 6.f));
    field.focusFrame = &Tint(frame, look::kBrass);
    field.focusFrame->raycastTarget = false;
    // Placeholder and typed text share this place and size, so they start at the same spot.
    const Place textPlace = Fill(kInset, 4.f, kInset, 4.f);
    eng::Text& placeholder =
        TextNode(name + "Placeholder", go.transform(), textPlace, texts::captions::kNamePlaceholder, kTextSize,
                 Color(look::kInk.r, look::kInk.g, look::kInk.b, 0.45f), eng::TextAnchor::MiddleLeft);
    placeholder.wrap = false;
    field.placeholder = &placeholder;
    field.textComponent =
        &TextNode(name + "Text", go.transform(), textPlace, "", kTextSize, look::kInk, eng::TextAnchor::MiddleLeft);
    field.textComponent->wrap = false;
    // Selection and caret are children of the text, so their positions are measured from its left
    // end. The mark starts with no width, and its left pivot makes it grow to the right.
    const Place markPlace{{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {}, {0.f, kTextSize * 1.2f}};
    eng::Image& selection =
        Tint(Node(name + "Selection", field.textComponent->transform(), markPlace), look::kSelection);
    selection.raycastTarget = false;
    field.selectionRect = selection.rectTransform();
    Place caretPlace = markPlace;
    // A centred pivot puts the 2-unit caret astride its position, one unit to either side.
    caretPlace.pivot = {0.5f, 0.5f};
    caretPlace.size.x = 2.f;
    eng::Image& caret = Tint(Node(name + "Caret", field.textComponent->transform(), caretPlace), look::kCaret);
    caret.raycastTarget = false;
    field.caret = caret.rectTransform();
    // The count stands just above the field's right end, where it does not crowd the name.
    const Place countPlace{{1.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}, {0.f, 2.f}, {80.f, 26.f}};
    field.countLabel = &TextNode(name + "Count", go.transform(), countPlace, "", look::kSmallSize - 2, look::kCreamDim,
                                 eng::TextAnchor::LowerRight);
    // The limit and the text parts are set before the text, so setText already finds them in
    // place.
    field.characterLimit = characterLimit;
    field.setText(std::string(text));
    return field;
}

// The text starts empty; FieldValueLabel on the same object holds the names it needs to find the
// value.
eng::Text& Kit::FieldLabel(std::string name, eng::Transform& parent, const Place& place, std::string_view fieldName,
                           int size, Color color, eng::TextAnchor alignment) {
    eng::Text& text = TextNode(std::move(name), parent, place, "", size, color, alignment);
    auto& label = text.gameObject().AddComponent<FieldValueLabel>();
    label.sourceObject = &controller_.gameObject();
    label.componentName = std::string(names::kControllerType);
    label.fieldName = std::string(fieldName);
    return text;
}

// ---- wiring

bool IsHandlerNotBuiltYet(std::string_view type, std::string_view method) {
    // Compares in place without joining the strings. The length test comes first: it keeps the
    // index of the dot inside the entry and stops the type and method parts from overlapping.
    for (std::string_view entry : kHandlersNotBuiltYet)
        if (entry.size() == type.size() + 1 + method.size() && entry.starts_with(type) && entry[type.size()] == '.' &&
            entry.ends_with(method))
            return true;
    return false;
}

// Fills a SceneCall, attaches the handler if the target's registered type has it, and records the
// call whatever the outcome. As a template defined in this source file, it is reached from
// elsewhere through Click, OnValue and OnPointer.
template <class T>
void Kit::Wire(eng::ControlEvent<T>& event, const GameObject& control, eng::Component& target,
               std::string_view typeName, std::string_view method, eng::MethodArg argument, bool dynamic) {
    SceneCall call;
    call.control = &control;
    call.event = event.name();
    call.target = &target;
    call.targetType = std::string(typeName);
    call.method = std::string(method);
    call.argument = argument;
    call.dynamic = dynamic;
    // The index of the argument's alternative is cast straight to ArgKind, so the two orders must
    // stay in step. A dynamic call passes the event's own value, so its kind comes from T instead.
    if constexpr (std::is_void_v<T>) call.kind = static_cast<eng::ArgKind>(argument.index());
    else call.kind = dynamic ? eng::ArgKindOf<T>() : static_cast<eng::ArgKind>(argument.index());

    // The type comes from the target object itself; typeName serves the record, the not-built list
    // and the log, so it has to name the same type. An unregistered type gives null and is handled
    // like a missing method.
    const eng::TypeInfo* type = eng::TypeRegistry::Of(target);
    if (type && type->FindMethod(method)) {
        // The event checks the method and its argument against the registry and refuses a mismatch.
        if constexpr (std::is_void_v<T>) {
            event.AddPersistentCall(target, call.method, argument);
        } else {
            if (dynamic) event.AddPersistentDynamicCall(target, call.method);
            else event.AddPersistentCall(target, call.method, argument);
        }
        call.attached = true;
    } else if (!IsHandlerNotBuiltYet(call.targetType, call.method)) {
        eng::Log::Error("scene: ", control.name(), " ", call.event, " calls ", call.targetType, ".", call.method,
                        ", which the game does not register: the control will do nothing");
    }
    // Moved from last, because the branches above still read its fields.
    record_.calls.push_back(std::move(call));
}

void Kit::Click(eng::Button& button, std::string_view method, eng::MethodArg argument) {
    Wire(button.onClick, button.gameObject(), controller_, names::kControllerType, method, std::move(argument), false);
}

void Kit::Click(eng::Button& button, eng::Component& target, std::string_view typeName, std::string_view method) {
    Wire(button.onClick, button.gameObject(), target, typeName, method, {}, false);
}

// Dynamic: the handler receives the slider's new value, and the empty argument is not used.
void Kit::OnValue(eng::Slider& slider, std::string_view method) {
    Wire(slider.onValueChanged, slider.gameObject(), controller_, names::kControllerType, method, {}, true);
}

void Kit::OnValue(eng::Toggle& toggle, std::string_view method) {
    Wire(toggle.onValueChanged, toggle.gameObject(), controller_, names::kControllerType, method, {}, true);
}

// Reuses the control's EventTrigger, so several pointer events, such as down and up, can be wired
// on one object by repeated calls.
void Kit::OnPointer(GameObject& control, eng::PointerEventType type, std::string_view method) {
    auto* trigger = control.GetComponent<eng::EventTrigger>();
    if (!trigger) trigger = &control.AddComponent<eng::EventTrigger>();
    Wire(trigger->Get(type), control, controller_, names::kControllerType, method, {}, false);
}

// The flags are copied, so changing the Follow afterwards has no effect. Fading gets a
// CanvasGroup, and one already on the object is kept.
TransitionFollower& Kit::Follows(GameObject& go, const Follow& flags) {
    if (flags.fade && !go.GetComponent<eng::CanvasGroup>()) go.AddComponent<eng::CanvasGroup>();
    auto& follower = go.AddComponent<TransitionFollower>();
    follower.moveX = flags.moveX;
    follower.moveY = flags.moveY;
    follower.scaleX = flags.scaleX;
    follower.scaleY = flags.scaleY;
    follower.moveXBySlide = flags.moveXBySlide;
    follower.fade = flags.fade;
    return follower;
}

}  // namespace feltline::content
