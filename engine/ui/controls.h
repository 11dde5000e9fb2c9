// Canvas controls: buttons, toggles, sliders, input fields, and pointer events for any control.
//
// A value set from code raises value-changed only when the value really changes, and then it does, just
// as a change by the player would. A listener that sets its own control again runs once more with the
// new value and stops there, because setting an unchanged value raises nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/control_event.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class Graphic;
class Text;

struct PointerEventData {
    int pointerId = 0;      // the touch's finger id; -1 for the mouse
    Vector2 position;       // screen pixels
    Vector2 delta;          // movement since the last frame
    Vector2 pressPosition;  // where the pointer went down
};

enum class PointerEventType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

// What a control looks like to the pointer: pressed while a pointer that went down on it is over it,
// highlighted while the mouse hovers it, disabled while it is not interactable.
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// The tints of a control's graphics in each state, multiplied into the graphics' own colours (a value
// above 1 brightens).
struct ColorBlock {
    Color normal = Color::white();
    Color highlighted = Color(1.12f, 1.12f, 1.12f, 1.f);
    Color pressed = Color(0.72f, 0.72f, 0.72f, 1.f);
    Color disabled = Color(0.7f, 0.7f, 0.7f, 0.5f);
    Color Of(SelectionState state) const;
};

// The base of every control: whether it reacts, and what it does with pointer events and focus.
class Selectable : public Behaviour {
public:
    // A value-changed listener that keeps changing its own control is cut off at this depth.
    static constexpr int kMaxNestedChanges = 8;

    bool interactable = true;
    // The graphic the canvas tints by the control's state (a button's face, a slider's handle); none:
    // the control keeps one look.
    Graphic* targetGraphic = nullptr;
    ColorBlock colors;

    Selectable();
    ~Selectable() override;
    static const std::vector<Selectable*>& all();

    // Its own flag, its object active and itself enabled, and every canvas group above interactable.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    // Graphics the state tints besides the target graphic (a toggle's check mark).
    virtual Graphic* secondTintedGraphic() const { return nullptr; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // Whether the control takes drags, and whether its drag starts at the first movement rather than
    // after the event system's drag threshold.
    virtual bool HandlesDrag() const { return false; }
    virtual bool DragsAtOnce() const { return false; }

protected:
    // Runs a value-changed notification unless changes are already nested too deep (then logs).
    void Notify(int& depth, const std::function<void()>& raise);
};

class Button : public Selectable {
public:
    ControlEvent<> onClick{"onClick"};
    void OnPointerClick(const PointerEventData&) override;
};

class Toggle : public Selectable {
public:
    ControlEvent<bool> onValueChanged{"onValueChanged"};
    Graphic* graphic = nullptr;  // the check mark, enabled while the toggle is on

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes.
    void setIsOn(bool on);
    void OnPointerClick(const PointerEventData&) override;
    Graphic* secondTintedGraphic() const override { return graphic; }

private:
    bool isOn_ = false;
    int depth_ = 0;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    ControlEvent<float> onValueChanged{"onValueChanged"};
    RectTransform* fillRect = nullptr;    // stretched from the start to the value
    RectTransform* handleRect = nullptr;  // placed at the value; its parent is the area the handle slides in
    SliderDirection direction = SliderDirection::LeftToRight;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or rounding keeps the value inside it (raising value-changed if it moves).
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);

    float value() const { return value_; }
    // Clamped to [min, max] and rounded for whole numbers; raises onValueChanged when the value changes.
    void setValue(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool HandlesDrag() const override { return true; }
    bool DragsAtOnce() const override { return true; }

    // Places the fill and the handle for the current value.
    void UpdateVisuals();
    void OnEnable() override { UpdateVisuals(); }

private:
    float Constrain(float v) const;
    RectTransform* SlideArea() const;
    bool Horizontal() const;
    bool Reversed() const;
    void SetFromPointer(Vector2 screen);

    float value_ = 0.f, min_ = 0.f, max_ = 1.f;
    bool wholeNumbers_ = false;
    Vector2 grabOffset_;  // where the handle was grabbed, from its centre, in slide-area units
    int depth_ = 0;
};

// A one-line text field. It takes the focus when pressed, with the caret where it was pressed; while
// focused it takes the frame's typed text with its editing commands (Input::kText...), the Left, Right,
// Home, End and Delete keys and Ctrl+A (select all: what is typed next replaces it); losing the focus or
// Enter raise onEndEdit with the text. At the character limit further typing is refused and the text
// kept. A text wider than its box shows the part around the caret (the text component holds that part).
class InputField : public Selectable {
public:
    static constexpr float kCaretBlinkSeconds = 0.53f;  // shown, then hidden, this long each (real time)

    ControlEvent<std::string> onEndEdit{"onEndEdit"};
    Text* textComponent = nullptr;  // shows the text
    int characterLimit = 0;         // characters; 0 for no limit
    // Optional parts of its look, all placed or switched by the field:
    Graphic* placeholder = nullptr;          // shown while the text is empty
    Graphic* focusFrame = nullptr;           // shown while the field has the focus
    RectTransform* caret = nullptr;          // a thin bar at the caret, blinking while focused
    RectTransform* selectionRect = nullptr;  // behind the selected text
    Text* countLabel = nullptr;              // "characters/limit" while focused

    const std::string& text() const { return text_; }
    // One line of text: control characters and line breaks are dropped (typed or set), then the text is
    // cut to the character limit; the caret moves to the end.
    void setText(std::string text);
    int caretPosition() const { return caret_; }  // in characters
    bool isFocused() const { return focused_; }
    bool hasSelection() const { return anchor_ >= 0 && anchor_ != caret_; }

    // The first character shown: above 0 while the text is scrolled to keep the caret in the box.
    int firstVisible() const { return scroll_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Start() override { Show(); }
    void Update() override;
    // Applies this frame's typing; the event system calls it while the field has the focus.
    void ProcessTyping();

private:
    void Show();
    // Places the caret and the selection over the text (caret and selection are children of the text).
    void PlaceMarks();
    // The text's box (its rect less padding) and where a line of `width` starts in it, for the alignment.
    float BoxWidth() const;
    float LineStart(float width) const;
    // Moves the first shown character so that the caret is in the box and the box is as full as it can be.
    void Scroll();
    std::string text_;
    int caret_ = 0;
    int scroll_ = 0;
    int anchor_ = -1;  // the other end of the selection, -1 for none
    bool focused_ = false;
    float blinkStart_ = 0.f;  // real time of the last edit or caret move
};

// Pointer events of a control for handlers set in the scene (press and release of a power control).
class EventTrigger : public Behaviour {
public:
    ControlEvent<> onPointerDown{"onPointerDown"}, onPointerUp{"onPointerUp"}, onPointerClick{"onPointerClick"},
        onBeginDrag{"onBeginDrag"}, onDrag{"onDrag"}, onEndDrag{"onEndDrag"};

    ControlEvent<>& Get(PointerEventType type);
    bool HandlesDrag() const { return !onBeginDrag.empty() || !onDrag.empty() || !onEndDrag.empty(); }
};

}  // namespace eng
