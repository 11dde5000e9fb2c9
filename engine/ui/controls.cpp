/*
 * Implements the pointer and keyboard behaviour of the standard controls. Pointer handlers and
 * setters meet in one path for each control: the new state is stored, the visuals follow, and then
 * listeners are told, with Notify limiting listeners that change the value again. The input field
 * keeps its full text, caret, selection anchor and scroll position as character indices; edits
 * change those, and Show derives from them what the text component, labels and marks display.
 * Selection, focus and hover come from the event system.
 */
#include "engine/ui/controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace eng {

ENG_REGISTER_TYPE(Selectable, eng::Behaviour) {}
ENG_REGISTER_TYPE(Button, eng::Selectable) {}
ENG_REGISTER_TYPE(Toggle, eng::Selectable) {}
ENG_REGISTER_TYPE(Slider, eng::Selectable) {}
ENG_REGISTER_TYPE(InputField, eng::Selectable) {}
ENG_REGISTER_TYPE(EventTrigger, eng::Behaviour) {}

namespace {
// Takes the characters from `from` up to but not including `to`, cut to the list's bounds; an
// empty or reversed range gives an empty string. Working on code points keeps a multi-byte
// character whole.
std::string Slice(const std::vector<char32_t>& cps, int from, int to) {
    std::string out;
    for (int i = std::max(from, 0); i < to && i < static_cast<int>(cps.size()); ++i) AppendUtf8(out, cps[i]);
    return out;
}

// Reads 0 without an engine, so a field can be shown before one exists.
float RealNow() { return Engine::exists() ? Time::realtimeSinceStartup() : 0.f; }

// Built on first use, so it is ready for whichever control is constructed first.
std::vector<Selectable*>& AllSelectables() {
    static std::vector<Selectable*> all;
    return all;
}
}  // namespace

// Normal leaves the switch and shares the final return with values outside the enum.
Color ColorBlock::Of(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted:
            return highlighted;
        case SelectionState::Pressed:
            return pressed;
        case SelectionState::Disabled:
            return disabled;
        case SelectionState::Normal:
            break;
    }
    return normal;
}

// The list holds disabled and inactive controls as well; it follows construction and destruction,
// not enabling.
Selectable::Selectable() { AllSelectables().push_back(this); }
Selectable::~Selectable() { std::erase(AllSelectables(), this); }
const std::vector<Selectable*>& Selectable::all() { return AllSelectables(); }

SelectionState Selectable::currentSelectionState() const {
    // Disabled wins over hover and press: the event system is not asked about a control that can't
    // be used.
    if (!IsInteractable()) return SelectionState::Disabled;
    const EventSystem* es = EventSystem::current();
    return es ? es->StateOf(gameObject()) : SelectionState::Normal;
}

bool Selectable::IsInteractable() const {
    return interactable && enabled() && gameObject().activeInHierarchy() && GroupState::Of(gameObject()).interactable;
}

// Caps the recursion of a listener that sets the value it was told about. `depth` is the control's
// own counter, so nested setter calls find it already raised. At the limit the new value is
// already stored and shown; just the event is dropped. A setter that finds no change does not get
// here, so a listener that settles on one value ends by itself.
void Selectable::Notify(int& depth, const std::function<void()>& raise) {
    if (depth >= kMaxNestedChanges) {
        Log::Error(name(), ": value-changed listeners keep changing the value; stopped after ", kMaxNestedChanges,
                   " nested changes");
        return;
    }
    ++depth;
    raise();
    --depth;
}

void Button::OnPointerClick(const PointerEventData&) { onClick.Invoke(this); }

// State and check mark are updated before the event, so a listener reads the new state; setting
// the present value raises nothing.
void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    if (graphic) graphic->setEnabled(on);
    Notify(depth_, [&] { onValueChanged.Invoke(this, on); });
}

void Toggle::OnPointerClick(const PointerEventData&) { setIsOn(!isOn_); }

// Slider

float Slider::Constrain(float v) const {
    v = Mathf::Clamp(v, min_, max_);
    return wholeNumbers_ ? std::round(v) : v;
}

// Going through setValue brings the value into the new range and tells listeners if that changed
// it: with the value at 2, a new minimum of 5 makes it 5.
void Slider::setMinValue(float v) {
    min_ = v;
    setValue(value_);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    setValue(value_);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    setValue(value_);
}

void Slider::setValue(float v) {
    // NaN is unequal even to itself, so the test for an unchanged value below could not stop it.
    if (std::isnan(v)) {
        Log::Error(name(), ": a slider value must be a number; keeping ", value_);
        return;
    }
    float c = Constrain(v);
    if (c == value_) {
        // An unchanged value may still sit at another place on the track after a change of range.
        UpdateVisuals();
        return;
    }
    // Stored and drawn before the event, so that a listener's nested setValue compares with the
    // current value. Each nested round passes its own `c`.
    value_ = c;
    UpdateVisuals();
    Notify(depth_, [&] { onValueChanged.Invoke(this, c); });
}

// A range of zero length has no position to compute and reads as 0.
float Slider::normalizedValue() const { return min_ == max_ ? 0.f : Mathf::InverseLerp(min_, max_, value_); }

void Slider::setNormalizedValue(float t) { setValue(Mathf::Lerp(min_, max_, t)); }

bool Slider::Horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

// Moves anchors along the slide axis alone and keeps those across it. At t 0.25 the fill spans 0
// to 0.25 and the handle sits at 0.25; reversed, the fill spans 0.75 to 1 and the handle sits at
// 0.75.
void Slider::UpdateVisuals() {
    float t = normalizedValue();
    auto along = [&](Vector2 v, float a) { return Horizontal() ? Vector2(a, v.y) : Vector2(v.x, a); };
    if (fillRect) {
        float lo = Reversed() ? 1.f - t : 0.f, hi = Reversed() ? 1.f : t;
        fillRect->SetAnchors(along(fillRect->anchorMin(), lo), along(fillRect->anchorMax(), hi));
    }
    if (handleRect) {
        float at = Reversed() ? 1.f - t : t;
        handleRect->SetAnchors(along(handleRect->anchorMin(), at), along(handleRect->anchorMax(), at));
    }
}

// The handle's and fill's anchors are fractions of their parent, so measuring the pointer in that
// parent makes the pointer's fraction and the anchor's the same. The slider's own rect is the last
// resort.
RectTransform* Slider::SlideArea() const {
    if (handleRect && handleRect->parentRect()) return handleRect->parentRect();
    if (fillRect && fillRect->parentRect()) return fillRect->parentRect();
    return RectOf(gameObject());
}

void Slider::SetFromPointer(Vector2 screen) {
    RectTransform* area = SlideArea();
    Vector2 local;
    if (!area || !area->ScreenToLocal(screen, local)) return;
    // The offset is in the area's local units, as OnPointerDown measured it, so it comes off
    // before the fraction is taken.
    local -= grabOffset_;
    Rect r = area->rect();
    float length = Horizontal() ? r.width : r.height;
    // Written this way round, the test turns away a NaN length as well as zero and negative ones.
    if (!(length > 0.f)) return;
    // The rect's origin need not be 0: with x at -50 and a width of 100, a local x of 0 gives 0.5.
    // A reversed slider then takes 1 - t, undoing the flip in UpdateVisuals.
    float t = Horizontal() ? (local.x - r.x) / length : (local.y - r.y) / length;
    t = Mathf::Clamp01(t);
    setNormalizedValue(Reversed() ? 1.f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    // Clears the offset of an earlier grab, which would otherwise shift a jump to the pressed
    // spot.
    grabOffset_ = Vector2();
    RectTransform* area = SlideArea();
    // Grabbing the handle keeps it under the finger where it was taken; anywhere else it jumps there.
    if (handleRect && area && handleRect->ContainsScreenPoint(e.position)) {
        // With the handle's centre at 20 and the press at 23 the offset is 3, so a drag to 33 puts
        // the centre at 30. The press itself changes no value.
        Vector2 p, centre;
        if (area->ScreenToLocal(e.position, p) && area->ScreenToLocal(handleRect->screenRect().center(), centre))
            grabOffset_ = p - centre;
        return;
    }
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

// InputField

void InputField::setText(std::string text) {
    // The field holds one line: line breaks and other control characters are not taken.
    text = Strings::OneLine(text);
    // The limit counts characters, not bytes, and zero or less means none. A longer text is cut at
    // the end.
    if (characterLimit > 0) {
        std::vector<char32_t> cps = DecodeUtf8(text);
        if (static_cast<int>(cps.size()) > characterLimit) {
            text.clear();
            for (int i = 0; i < characterLimit; ++i) AppendUtf8(text, cps[i]);
        }
    }
    text_ = std::move(text);
    // The caret goes behind the last character and -1 marks that there is no selection. Setting
    // the text from code raises no event.
    caret_ = static_cast<int>(DecodeUtf8(text_).size());
    anchor_ = -1;
    Show();
}

// Gives 0 when there is no text component or rect, which Scroll and Show take as having no box to
// fit to.
float InputField::BoxWidth() const {
    const RectTransform* rt = textComponent ? textComponent->rectTransform() : nullptr;
    return rt ? Text::Inset(rt->rect(), textComponent->padding).width : 0.f;
}

// The x at which a line of this width begins, from the left edge of the text's rect. With padding
// 5, a box 100 wide and a line of 40, that is 5 for left, 35 for centred and 65 for right
// alignment. Needs a text component; callers check for one.
float InputField::LineStart(float width) const {
    const float pad = textComponent->padding.x, room = BoxWidth() - width;
    switch (textComponent->alignment) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return pad + room * 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return pad + room;
        default:
            return pad;
    }
}

// Picks scroll_, the index of the first visible character, moving the view no more than the caret
// requires.
void InputField::Scroll() {
    const std::vector<char32_t> cps = DecodeUtf8(text_);
    const int n = static_cast<int>(cps.size());
    const float box = BoxWidth();
    // Unfocused, or with no box to measure, the text shows from its start.
    if (!focused_ || !textComponent || !(box > 0.f)) {
        scroll_ = 0;
        return;
    }
    const auto width = [&](int from, int to) { return textComponent->WidthOf(Slice(cps, from, to)); };
    // The text may have become shorter than the old scroll position.
    scroll_ = std::clamp(scroll_, 0, std::max(n, 0));
    // With characters 10 wide and a box of 50, a caret at 8 moves the scroll from 0 to 3. Cutting
    // the text to 6 characters with the caret at its end then brings it back to 1, where the
    // remaining 50 just fit.
    if (caret_ < scroll_) scroll_ = caret_;
    while (scroll_ < caret_ && width(scroll_, caret_) > box) ++scroll_;
    // After a deletion near the end, bring back on the left what now fits.
    while (scroll_ > 0 && width(scroll_ - 1, n) <= box) --scroll_;
}

// Brings the visible parts in line with the field's state; call it after changing text, caret,
// selection or focus. Scroll comes first because the shown slice starts at scroll_, and PlaceMarks
// last because it measures that slice.
void InputField::Show() {
    Scroll();
    if (textComponent) {
        const std::vector<char32_t> cps = DecodeUtf8(text_);
        const float box = BoxWidth();
        int end = static_cast<int>(cps.size());
        if (box > 0.f)
            while (end > scroll_ && textComponent->WidthOf(Slice(cps, scroll_, end)) > box) --end;
        // The component gets just the visible part; the whole text stays in text_.
        textComponent->text = Slice(cps, scroll_, end);
    }
    if (placeholder) placeholder->setEnabled(text_.empty());
    if (focusFrame) focusFrame->setEnabled(focused_);
    if (countLabel) {
        countLabel->setEnabled(focused_ && characterLimit > 0);
        countLabel->text = std::to_string(DecodeUtf8(text_).size()) + "/" + std::to_string(characterLimit);
    }
    PlaceMarks();
}

// Shows, hides and positions the caret and the selection bar. It runs from Show and again from
// Update while focused, since blinking needs no other change.
void InputField::PlaceMarks() {
    // The caret is visible in the first half of a period of two kCaretBlinkSeconds counted from
    // blinkStart_, so resetting blinkStart_ shows it at once.
    const bool showCaret = focused_ && !hasSelection() &&
                           std::fmod(RealNow() - blinkStart_, 2.f * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    if (caret) caret->gameObject().SetActive(showCaret);
    if (selectionRect) selectionRect->gameObject().SetActive(focused_ && hasSelection());
    // Comes after the SetActive calls, so losing focus hides both marks before this returns.
    if (!textComponent || !(focused_ && (caret || selectionRect))) return;
    // The text component holds the shown part, from the first visible character on.
    const std::vector<char32_t> cps = DecodeUtf8(text_);
    const int shown = static_cast<int>(DecodeUtf8(textComponent->text).size());
    const float start = LineStart(textComponent->WidthOf(textComponent->text));
    // The clamp keeps marks within the visible part: with scroll_ 3 and 5 characters shown, a
    // selection from 1 to 9 is drawn from 3 to 8.
    const auto xAt = [&](int index) {
        return start + textComponent->WidthOf(Slice(cps, scroll_, std::clamp(index, scroll_, scroll_ + shown)));
    };
    if (caret && showCaret) {
        // xAt counts from the left, so the mark is pinned to its parent's left edge; its vertical
        // placement is kept.
        caret->SetAnchors({0.f, caret->anchorMin().y}, {0.f, caret->anchorMax().y});
        caret->setAnchoredPosition({xAt(caret_), caret->anchoredPosition().y});
    }
    if (selectionRect && hasSelection()) {
        const float a = xAt(std::min(anchor_, caret_)), b = xAt(std::max(anchor_, caret_));
        selectionRect->SetAnchors({0.f, selectionRect->anchorMin().y}, {0.f, selectionRect->anchorMax().y});
        // With the pivot on the left and both x anchors equal, the bar starts at `a` and its size
        // delta is its width.
        selectionRect->setPivot({0.f, selectionRect->pivot().y});
        selectionRect->setAnchoredPosition({a, selectionRect->anchoredPosition().y});
        selectionRect->setSizeDelta({b - a, selectionRect->sizeDelta().y});
    }
}

// The caret goes to the character boundary nearest the press (the focus, taken just before, put it at
// the end).
void InputField::OnPointerDown(const PointerEventData& e) {
    const RectTransform* rt = textComponent ? textComponent->rectTransform() : nullptr;
    Vector2 local;
    // Needs the focus to be set before the press is delivered; an unfocused field ignores it.
    if (!focused_ || !rt || !rt->ScreenToLocal(e.position, local)) return;
    const std::vector<char32_t> cps = DecodeUtf8(text_);
    const int shown = static_cast<int>(DecodeUtf8(textComponent->text).size());
    // Measured from where the line begins, the same origin as the widths below.
    const float x = local.x - rt->rect().x - LineStart(textComponent->WidthOf(textComponent->text));
    // Tries the boundaries of the visible characters. With characters 10 wide and x at 17, the
    // distances are 17, 7 and 3, so the caret lands after the second. A tie keeps the boundary on
    // the left.
    int best = scroll_;
    for (int i = scroll_ + 1; i <= scroll_ + shown; ++i)
        if (std::fabs(textComponent->WidthOf(Slice(cps, scroll_, i)) - x) <
            std::fabs(textComponent->WidthOf(Slice(cps, scroll_, best)) - x))
            best = i;
    caret_ = best;
    anchor_ = -1;
    blinkStart_ = RealNow();
    Show();
}

// The marks alone are refreshed: the text does not change between edits, and Show would measure it
// again for nothing.
void InputField::Update() {
    if (focused_) PlaceMarks();
}

void InputField::OnSelect() {
    focused_ = true;
    caret_ = static_cast<int>(DecodeUtf8(text_).size());
    anchor_ = -1;
    blinkStart_ = RealNow();
    Input::SetTextEntry(true);
    Show();
}

void InputField::OnDeselect() {
    // Lets a second call pass without effect, so onEndEdit is raised once for a period of focus.
    // The focus is already off when its listeners run.
    if (!focused_) return;
    focused_ = false;
    anchor_ = -1;
    Input::SetTextEntry(false);
    Show();
    onEndEdit.Invoke(this, text_);
}

// Applies a frame's typing to a decoded copy, `cps`, while moving caret_ and anchor_ directly. The
// text is written back and shown once at the end, however many keys came in.
void InputField::ProcessTyping() {
    if (!focused_) return;
    std::vector<char32_t> cps = DecodeUtf8(text_);
    // Brings the indices back within the present text before they are used to erase or insert.
    caret_ = std::clamp(caret_, 0, static_cast<int>(cps.size()));
    if (anchor_ > static_cast<int>(cps.size())) anchor_ = -1;
    const int caretBefore = caret_, anchorBefore = anchor_;
    bool changed = false, ended = false;
    // Typing over a selection replaces it; a deletion takes just the selection.
    const auto eraseSelection = [&] {
        // The result tells the delete keys whether a selection was taken; if not, they remove a
        // single character.
        if (!hasSelection()) {
            anchor_ = -1;
            return false;
        }
        // The anchor may lie on either side of the caret: with anchor 5 and caret 2, characters 2
        // to 4 go and the caret stays at 2.
        const int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
        cps.erase(cps.begin() + a, cps.begin() + b);
        caret_ = a;
        anchor_ = -1;
        changed = true;
        return true;
    };
    const auto move = [&](int to) {
        anchor_ = -1;
        caret_ = std::clamp(to, 0, static_cast<int>(cps.size()));
    };
    // One typed character or editing command; the first press of a key comes the same way as its repeats.
    const auto apply = [&](char32_t c) {
        if (c == static_cast<char32_t>(Input::kTextBackspace)) {
            if (!eraseSelection() && caret_ > 0) {
                // Steps back first, then erases there: a caret at 3 removes character 2 and ends
                // at 2.
                cps.erase(cps.begin() + --caret_);
                changed = true;
            }
        } else if (c == static_cast<char32_t>(Input::kTextLeft)) {
            // With a selection, an arrow goes to that end of it instead of taking a step. The
            // target is worked out before `move` drops the anchor.
            move(hasSelection() ? std::min(anchor_, caret_) : caret_ - 1);
        } else if (c == static_cast<char32_t>(Input::kTextRight)) {
            move(hasSelection() ? std::max(anchor_, caret_) : caret_ + 1);
        } else if (c == static_cast<char32_t>(Input::kTextDeleteForward)) {
            if (!eraseSelection() && caret_ < static_cast<int>(cps.size())) {
                cps.erase(cps.begin() + caret_);
                changed = true;
            }
        } else if (c == static_cast<char32_t>(Input::kTextSelectAll)) {
            if (!cps.empty()) {
                anchor_ = 0;
                caret_ = static_cast<int>(cps.size());
            }
        } else if (Strings::IsLineCharacter(c)) {
            // Erasing before the limit test lets a full field accept a key over a selection: with
            // a limit of 5 and 2 of 5 characters selected, 3 remain and the new one makes 4.
            eraseSelection();
            // At the limit the key is refused: nothing typed so far is cut.
            if (characterLimit <= 0 || static_cast<int>(cps.size()) < characterLimit) {
                cps.insert(cps.begin() + caret_++, c);
                changed = true;
            }
        }
    };
    for (char32_t c : DecodeUtf8(Input::inputString())) {
        // Enter ends the edit and drops the typed characters behind it in this frame; those before
        // it are kept.
        if (c == U'\n' || c == U'\r') {
            ended = true;
            break;
        }
        apply(c);
    }
    // These presses are applied after the frame's typed characters, whichever came first.
    if (Input::GetKeyDown(KeyCode::LeftArrow)) apply(static_cast<char32_t>(Input::kTextLeft));
    if (Input::GetKeyDown(KeyCode::RightArrow)) apply(static_cast<char32_t>(Input::kTextRight));
    if (Input::GetKeyDown(KeyCode::Home)) move(0);
    if (Input::GetKeyDown(KeyCode::End)) move(static_cast<int>(cps.size()));
    if (Input::GetKeyDown(KeyCode::Delete)) apply(static_cast<char32_t>(Input::kTextDeleteForward));
    // Written back before the edit can end below, so that onEndEdit passes the final text.
    if (changed) {
        text_.clear();
        for (char32_t c : cps) AppendUtf8(text_, c);
    }
    if (changed || caret_ != caretBefore || anchor_ != anchorBefore) {
        blinkStart_ = RealNow();  // the caret shows at once where it went
        Show();
    }
    if (ended) {
        // When the event system has this field selected, the selection is dropped there so that
        // the two agree; otherwise the field ends its edit itself.
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
            es->SetSelectedGameObject(nullptr);
        else OnDeselect();
    }
}

// Returns the event itself, so a caller can add listeners to it or invoke it. The return after the
// switch serves values outside the enum.
ControlEvent<>& EventTrigger::Get(PointerEventType type) {
    switch (type) {
        case PointerEventType::PointerDown:
            return onPointerDown;
        case PointerEventType::PointerUp:
            return onPointerUp;
        case PointerEventType::PointerClick:
            return onPointerClick;
        case PointerEventType::BeginDrag:
            return onBeginDrag;
        case PointerEventType::Drag:
            return onDrag;
        case PointerEventType::EndDrag:
            return onEndDrag;
    }
    return onPointerDown;
}

}  // namespace eng
