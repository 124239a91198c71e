// Widgets as components. Each sits on a screen object, whose RectTransform is its rectangle; alpha and
// visibility live on the graphics and fading groups. Headless they are data that tests read and tap; a
// renderer draws the same tree.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/object.h"

namespace engine {

// Listeners of a widget event, called in the order they were added.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener l) {
        listeners_.push_back({next_, std::move(l)});
        return next_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke(Args... args) {
        auto copy = listeners_;  // a listener may add or remove listeners
        for (auto& [id, l] : copy) l(args...);
    }
    std::size_t Count() const { return listeners_.size(); }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};

// Receives pointer events from the event system (phase 2).
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const Touch&) {}
    virtual void OnPointerUp(const Touch&) {}
    virtual void OnPointerClick(const Touch&) {}
    virtual void OnDrag(const Touch&) {}
    // A drag that starts on a child handler that does not drag (a button) goes to the nearest handler
    // above it that does, and the press then no longer counts as a click.
    virtual bool HandlesDrag() const { return false; }
    // A press that moves becomes a drag: begin once before its first step, end when it lifts. Drag
    // begin, steps and end reach every handler on the object that takes the drag, in component order.
    virtual void OnBeginDrag(const Touch&) {}
    virtual void OnEndDrag(const Touch&) {}
};

class Graphic : public Behaviour {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
  public:
    std::string sprite;  // picture name; empty draws the colour
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool preserveAspect = false;
    // Touches on pixels less opaque than this miss the image (0: the whole rectangle takes them). A
    // renderer that knows the picture's pixels applies it; headless it is data.
    float alphaHitTestMinimumThreshold = 0;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    // A font by name; empty is the renderer's default font.
    std::string font;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    // The whole text in the bold face (<b> still bolds parts of a regular text).
    bool bold = false;
    // Extra space after each character, in hundredths of the font size (-8 sets them closer).
    float characterSpacing = 0;
    // The text without the simple rich-text tags (<b>, <i>, <color=...>, <size=...>).
    std::string PlainText() const;
    // The size the text takes laid out at `size`, wrapped at its rectangle's width.
    Vec2 LayoutSize(float size) const;
    // Laid out at `size`, the text is taller or wider than its rectangle.
    bool Overflows(float size) const;
    bool Overflows() const { return Overflows(fontSize); }
    // Its rectangle's size in its own units.
    Vec2 BoxSize() const;
};
// The text without its tags; "&lt;" and "&gt;" read as "<" and ">" (names placed in rich text escape them).
std::string StripRichText(const std::string& text);

// Measures laid-out text. A renderer with fonts installs one; without it every character is half the
// font size wide and a line is 1.2 font sizes high.
class TextLayout {
  public:
    virtual ~TextLayout() = default;
    virtual Vec2 Measure(const std::string& plainText, float fontSize, float wrapWidth) const = 0;
};
Vec2 MeasureFixedWidth(const std::string& plainText, float fontSize, float wrapWidth);

// Fading group: alpha multiplies every graphic below; raycasts can be blocked for the whole group.
class CanvasGroup : public Behaviour {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // The groups above this one no longer switch its widgets off.
    bool ignoreParentGroups = false;
};

// Marks a sorting root that takes touches of its own (a raised layer over an overlay).
class TouchReceiver : public Behaviour {};

// Sorting root: later (higher) orders draw on top and take touches first.
class Canvas : public Behaviour {
  public:
    int sortingOrder = 0;
    bool overrideSorting = false;
};

class Mask : public Behaviour {
  public:
    bool showMaskGraphic = true;
};

class Selectable : public Behaviour, public PointerHandler {
  public:
    bool interactable = true;
    bool IsInteractable() const;
};

class Button : public Selectable {
  public:
    UiEvent<> onClick;
    void OnPointerClick(const Touch&) override;
};

class Toggle : public Selectable {
  public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // notifies the listeners when the value changes
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    UiEvent<bool> onValueChanged;
    void OnPointerClick(const Touch&) override { SetIsOn(!isOn_); }

  private:
    bool isOn_ = false;
};

class InputField : public Selectable {
  public:
    std::string text() const { return text_; }
    void SetText(const std::string& t);  // as typing: notifies onValueChanged
    void SetTextWithoutNotify(const std::string& t) { text_ = t; }
    void EndEdit() {
        focused_ = false;
        onEndEdit.Invoke(text_);
    }
    // Focus brings up the keyboard; the edit's end takes it away.
    void ActivateInputField() { focused_ = true; }
    bool isFocused() const { return focused_; }
    int characterLimit = 0;  // characters (code points), 0: none
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

  private:
    std::string text_;
    bool focused_ = false;
};

// A scroll view: dragging moves its content inside the viewport. The normalized position follows the
// content however it moves (a drag, a tween, a direct placement) and each change is reported once a frame;
// 0 is the content's left (bottom) end at the viewport's left (bottom) edge, 1 its other end.
class ScrollRect : public Behaviour, public PointerHandler {
  public:
    ScreenObject* content = nullptr;
    ScreenObject* viewport = nullptr;  // none: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    Vec2 normalizedPosition{0, 1};
    // How the content comes back when dragged past an end, how fast a fling slows down, and how far a
    // wheel notch moves it; a renderer's drag model reads them, headless they are data.
    float elasticity = 0.1f;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    bool dragging = false;
    UiEvent<Vec2> onValueChanged;

    // Moves the content to the position (each axis clamped to 0..1) and reports the change.
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition.x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition.y}); }
    // The viewport's rectangle in canvas units.
    Rect ViewportRect() const;
    // Reads the position from where the content stands now and reports a change.
    void Refresh();

    // Ends the drag in progress: the content stays where it is until the next press.
    void StopMovement();

    void Update(float) override { Refresh(); }
    void OnPointerDown(const Touch& t) override;
    void OnDrag(const Touch& t) override;
    void OnPointerUp(const Touch&) override { dragging = false; }
    bool HandlesDrag() const override { return true; }

  private:
    Vec2 MeasuredPosition() const;
    Vec2 lastTouch_{};
    bool stopped_ = false;
};

// Brings every layout group below the object up to date at once, children first.
void RebuildLayouts(ScreenObject& root);

// Places the active children in a row, a column or a grid every frame.
class LayoutGroup : public Behaviour {
  public:
    enum class Kind { Horizontal, Vertical, Grid } kind = Kind::Vertical;
    // A row or column from its start (left, top) or centred in the group, however many children it has.
    enum class Align { Start, Centre } align = Align::Start;
    float spacing = 0;
    Vec2 cellSize{100, 100};  // grid only
    int columns = 1;          // grid only
    float padding = 0;
    void Update(float dt) override;
    void Arrange();
};

// Routes touches to the topmost widget under them: canvas sorting order first, then drawing order.
class EventSystem {
  public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}
    void Dispatch(const Touch& touch);
    // The topmost raycast target under a point (nullptr when none).
    Graphic* Raycast(Vec2 position) const;
    // Every raycast target, topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 position) const;

  private:
    Engine& engine_;
    struct Press {
        int fingerId;
        Weak<Behaviour> target;
        Weak<Behaviour> dragTarget;  // the handler that takes the press's drags
        Vec2 start;
        bool dragged = false;          // moved far enough to be a drag, no longer a click
        Weak<Behaviour> dragReceiver;  // the handler whose object got the drag's begin
    };
    // How far a press may move before it is a drag rather than a tap, in canvas units.
    static constexpr float kDragThreshold = 10;
    std::vector<Press> presses_;
};

// Small builders used by screen builders: an object with a widget and a rectangle in one call.
// Shows or hides an object, or the object of a widget or behaviour; a missing one is left alone.
inline void Show(ScreenObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
inline void Show(Component* c, bool shown) {
    if (c) c->object().SetActive(shown);
}

ScreenObject* MakeObject(ScreenObject* parent, const std::string& name, Vec2 position, Vec2 size);
Image* MakeImage(ScreenObject* parent, const std::string& name, Vec2 position, Vec2 size, Color color = Color::White(),
                 const std::string& sprite = {});
Text* MakeText(ScreenObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
               float fontSize = 36);
// A hidden image over its parent that lets touches through (marks, highlights, daub overlays).
Image* MakeOverlayImage(ScreenObject* parent, const std::string& name, Vec2 size);
Button* MakeButton(ScreenObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& label,
                   Color color = Color::White());

}  // namespace engine
