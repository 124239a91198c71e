/*
 * Gives the screen components their behaviour: measuring text, switching controls, scrolling,
 * laying out children and routing touches. A touch enters at EventSystem::Dispatch, which raycasts
 * for the topmost graphic, climbs from it to the nearest active handler and remembers that pair of
 * finger and handler in presses_ until the finger lifts. Handlers such as Button and ScrollRect
 * then change their state and tell their listeners. Scrolling and layout share one conversion:
 * world rectangles come from the engine, while positions are written in the parent's units, so
 * sizes and distances are divided by the scales above the object.
 */
#include "platform/ui.h"
#include "platform/frame.h"
#include "platform/services.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Copies the text in one pass, skipping the tags it knows. "<b>Hi</b>" becomes "Hi", while an
// unknown tag such as "<foo>" and a '<' with no '>' after it stay as plain characters.
std::string StripRichText(const std::string& text) {
    static const char* kTags[] = {"b", "i", "u", "s", "color", "size", "material", "quad", "sprite", "link"};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                if (!tag.empty() && tag[0] == '/') tag.erase(0, 1);
                // The name ends at '=' or a space, so "color=red" is looked up as "color". The
                // slash was dropped before, which lets one list serve opening and closing tags.
                std::string tagName = tag.substr(0, tag.find_first_of("= "));
                // A line break tag reads as the break itself.
                if (tagName == "br" && tag == "br") {
                    out += '\n';
                    i = close;
                    continue;
                }
                bool known =
                    std::any_of(std::begin(kTags), std::end(kTags), [&](const char* t) { return tagName == t; });
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        // Escaped angle brackets read as themselves and never open a tag.
        if (text.compare(i, 4, "&lt;") == 0 || text.compare(i, 4, "&gt;") == 0) {
            // The result goes straight to the output and is not scanned again, so "&lt;b&gt;"
            // shows as "<b>". Adding 3 here and 1 in the loop steps over the four characters.
            out.push_back(text[i + 1] == 'l' ? '<' : '>');
            i += 3;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

std::string Text::PlainText() const { return richText ? StripRichText(text) : text; }

Vec2 MeasureFixedWidth(const std::string& plainText, float fontSize, float wrapWidth) {
    const float charWidth = fontSize * 0.5f;
    const float lineHeight = fontSize * 1.2f;
    if (plainText.empty() || charWidth <= 0) return {0, 0};
    // The small addend keeps a quotient that rounding left just under a whole number from losing a
    // character. At least one character per line keeps the division in endLine valid, and without
    // a wrap width the count is too large to matter.
    const int perLine =
        wrapWidth > 0 ? std::max(1, static_cast<int>(std::floor(wrapWidth / charWidth + 1e-4f))) : 1 << 30;
    int lines = 0, widest = 0, column = 0;
    auto endLine = [&] {
        // Rounds up to whole wrapped lines. An empty line still takes one, so "a\n\nb" is three
        // lines high.
        lines += column == 0 ? 1 : (column + perLine - 1) / perLine;
        widest = std::max(widest, std::min(column, perLine));
        column = 0;
    };
    for (std::size_t i = 0; i < plainText.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(plainText[i]);
        if (c == '\n') {
            endLine();
            continue;
        }
        if ((c & 0xC0) != 0x80) ++column;  // a character, not the tail of one
    }
    // The last line has no newline to close it; text that ends in a newline gets one more empty
    // line here.
    endLine();
    return {static_cast<float>(widest) * charWidth, static_cast<float>(lines) * lineHeight};
}

// The box in the text's own units, the ones fontSize is measured in: the world size divided by
// every scale from the object up to its root. A box 300 wide in the world under a total scale of
// 1.5 is 200 wide here. Without an engine the plain sizeDelta has to do, and without an object the
// size is zero.
Vec2 Text::BoxSize() const {
    const Engine* e = Engine::TryCurrent();
    if (!e || !objectPtr()) return objectPtr() ? object().rect.sizeDelta : Vec2{};
    Vec2 scale{1, 1};
    for (const ScreenObject* o = objectPtr(); o; o = o->parent()) scale = scale * o->rect.localScale;
    const Vec2 world = e->WorldRect(object()).Size();
    // The absolute value keeps a mirrored object's size positive, and an axis scaled to zero
    // yields zero instead of a division by zero.
    return {scale.x != 0 ? world.x / std::abs(scale.x) : 0, scale.y != 0 ? world.y / std::abs(scale.y) : 0};
}

Vec2 Text::LayoutSize(float size) const {
    const float wrap = BoxSize().x;
    const std::string plain = PlainText();
    // An installed TextLayout takes precedence; the fixed-width estimate stands in where none is.
    if (const TextLayout* layout = Services::Get<TextLayout>()) return layout->Measure(plain, size, wrap);
    return MeasureFixedWidth(plain, size, wrap);
}

bool Text::Overflows(float size) const {
    const Vec2 box = BoxSize();
    const Vec2 used = LayoutSize(size);
    // Absorbs rounding from the scale divisions in BoxSize, so text that fits exactly does not
    // count as overflowing.
    constexpr float kSlack = 1e-3f;
    return used.y > box.y + kSlack || used.x > box.x + kSlack;
}

// Needs its own flag, an active and enabled component, and the consent of each CanvasGroup on the
// way up.
bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    for (const ScreenObject* o = objectPtr(); o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>()) {
            if (!g->interactable) return false;
            // Tested after the group's own flag: such a group still has its say, but shields the
            // control from the groups above it.
            if (g->ignoreParentGroups) break;
        }
    return true;
}

void Button::OnPointerClick(const Touch&) {
    if (IsInteractable()) onClick.Invoke();
}

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    // Stored before the listeners run, so they read the new state, and a listener that sets the
    // same value again returns at the check above instead of looping.
    isOn_ = on;
    onValueChanged.Invoke(on);
}

void InputField::SetText(const std::string& t) {
    std::string v = t;
    if (characterLimit > 0) {
        // Cut after the limit's last character, never inside one: continuation bytes are 10xxxxxx.
        int characters = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if ((static_cast<unsigned char>(v[i]) & 0xC0) == 0x80) continue;
            // Reaching the first byte of one character too many marks the cut. With a limit of 3,
            // "héllo" is cut at byte 4, because the é takes two bytes, and leaves "hél".
            if (++characters > characterLimit) {
                v.resize(i);
                break;
            }
        }
    }
    // Compared after the cut, so typing past a full field changes nothing and tells nobody.
    if (v == text_) return;
    text_ = v;
    onValueChanged.Invoke(text_);
}

namespace {

// The product of the scales of an object's parents: canvas units per local unit of its position.
Vec2 ParentScale(const ScreenObject& o) {
    Vec2 s{1, 1};
    for (const ScreenObject* p = o.parent(); p; p = p->parent()) s = s * p->rect.localScale;
    return s;
}

}  // namespace

// Without a separate viewport the scroll view's own rectangle is the window. A current engine is
// required, which is why the callers ask TryCurrent first.
Rect ScrollRect::ViewportRect() const {
    const ScreenObject& view = viewport ? *viewport : object();
    return Engine::Current().WorldRect(view);
}

// Derives the position from where the content really lies: 0 when the lower or left edges meet, 1
// when the opposite ones do. Content 300 high in a view 100 high has a slack of 200; with its
// bottom 50 below the view's the result is 0.25. An axis that does not scroll keeps its stored
// value, and content no larger than the view gives 0.
Vec2 ScrollRect::MeasuredPosition() const {
    if (!content || !Engine::TryCurrent()) return normalizedPosition;
    const Rect view = ViewportRect();
    const Rect c = Engine::Current().WorldRect(*content);
    Vec2 p = normalizedPosition;
    const float slackX = c.Size().x - view.Size().x;
    const float slackY = c.Size().y - view.Size().y;
    if (horizontal) p.x = slackX > 0 ? (view.min.x - c.min.x) / slackX : 0;
    if (vertical) p.y = slackY > 0 ? (view.min.y - c.min.y) / slackY : 0;
    return p;
}

void ScrollRect::Refresh() {
    const Vec2 p = MeasuredPosition();
    if (p == normalizedPosition) return;
    // Stored before the call, so a listener that reads normalizedPosition or calls Refresh again
    // sees the new value.
    normalizedPosition = p;
    onValueChanged.Invoke(p);
}

// The inverse of MeasuredPosition: finds where the content's lower left corner must lie for p and
// moves the content by the difference. Unlike a drag, which may carry the value past either end,
// this clamps p to 0..1.
void ScrollRect::SetNormalizedPosition(Vec2 p) {
    p = {Clamp01(p.x), Clamp01(p.y)};
    if (content && Engine::TryCurrent()) {
        const Rect view = ViewportRect();
        const Rect c = Engine::Current().WorldRect(*content);
        const Vec2 scale = ParentScale(*content);
        if (horizontal && scale.x != 0) {
            const float targetMin = view.min.x - p.x * (c.Size().x - view.Size().x);
            // The difference is in world units but anchoredPosition is in the parent's, hence the
            // division: a world distance of 30 under a parent scale of 2 moves it by 15.
            content->rect.anchoredPosition.x += (targetMin - c.min.x) / scale.x;
        }
        if (vertical && scale.y != 0) {
            const float targetMin = view.min.y - p.y * (c.Size().y - view.Size().y);
            content->rect.anchoredPosition.y += (targetMin - c.min.y) / scale.y;
        }
    }
    if (p == normalizedPosition) return;
    normalizedPosition = p;
    onValueChanged.Invoke(p);
}

void ScrollRect::StopMovement() {
    dragging = false;
    // OnDrag ignores the finger that is still down until the next OnPointerDown clears this.
    stopped_ = true;
}

void ScrollRect::OnPointerDown(const Touch& t) {
    // The first drag measures its delta from here, so the press has to arrive before any drag.
    lastTouch_ = t.position;
    stopped_ = false;
}

void ScrollRect::OnDrag(const Touch& t) {
    if (!IsActiveAndEnabled() || !content || stopped_) return;
    dragging = true;
    const Vec2 delta = t.position - lastTouch_;
    // Moves on with each event, so the deltas add up to the finger's whole path rather than
    // counting the start of it again.
    lastTouch_ = t.position;
    const Vec2 scale = ParentScale(*content);
    if (horizontal && scale.x != 0) content->rect.anchoredPosition.x += delta.x / scale.x;
    if (vertical && scale.y != 0) content->rect.anchoredPosition.y += delta.y / scale.y;
    Refresh();
}

// Works depth first, so inner groups are arranged before the group around them. Inactive objects
// are not skipped.
void RebuildLayouts(ScreenObject& root) {
    for (auto& c : root.children()) RebuildLayouts(*c);
    if (auto* group = root.GetComponent<LayoutGroup>()) group->Arrange();
}

// Arranging again on each update picks up children that were added, hidden or resized, and
// overwrites positions set on them by hand.
void LayoutGroup::Update(float) { Arrange(); }

// Places the children one after another along the cursor, or by index in a grid. Children that are
// inactive or about to be destroyed take no place and leave no gap. Anchors and pivots are
// overwritten too, since the positions below count from the edge they set.
void LayoutGroup::Arrange() {
    ScreenObject& o = object();
    float cursor = padding;
    // Centring replaces the padding as the start of the cursor. Three children of 50 with spacing
    // 10 extend over 170, so in a room of 200 the first starts at 15.
    if (align == Align::Centre && kind != Kind::Grid) {
        const bool row = kind == Kind::Horizontal;
        float extent = 0;
        int placed = 0;
        for (auto& c : o.children()) {
            // Must skip the same children as the placing loop below, or the measured extent would
            // not match the row that is laid out.
            if (!c->activeSelf() || c->IsDestroyPending()) continue;
            extent += row ? c->rect.sizeDelta.x * c->rect.localScale.x : c->rect.sizeDelta.y * c->rect.localScale.y;
            ++placed;
        }
        if (placed > 1) extent += spacing * static_cast<float>(placed - 1);
        // The group's own size in the frame its children are placed in, stretched or not.
        const Vec2 scale = ParentScale(o) * o.rect.localScale;
        const Vec2 size = Engine::Current().WorldRect(o).Size();
        const float room = row ? (scale.x != 0 ? size.x / scale.x : 0) : (scale.y != 0 ? size.y / scale.y : 0);
        // Negative when the children need more than the room, which lets them stick out equally on
        // both sides.
        cursor = (room - extent) / 2;
    }
    int index = 0;
    for (auto& c : o.children()) {
        if (!c->activeSelf() || c->IsDestroyPending()) continue;
        RectTransform& r = c->rect;
        switch (kind) {
            case Kind::Horizontal:
                r.anchorMin = r.anchorMax = {0, 0.5f};
                r.pivot = {0, 0.5f};
                r.anchoredPosition = {cursor, 0};
                // Advances by the scaled size. With the pivot on the left edge, a scaled child
                // grows away from its predecessor and not into it.
                cursor += r.sizeDelta.x * r.localScale.x + spacing;
                break;
            case Kind::Vertical:
                r.anchorMin = r.anchorMax = {0.5f, 1};
                r.pivot = {0.5f, 1};
                // y points up, so moving down from the top edge takes a negative offset.
                r.anchoredPosition = {0, -cursor};
                cursor += r.sizeDelta.y * r.localScale.y + spacing;
                break;
            case Kind::Grid: {
                // At least one column, as the index is divided by this below.
                int cols = std::max(1, columns);
                r.anchorMin = r.anchorMax = {0, 1};
                r.pivot = {0, 1};
                r.sizeDelta = cellSize;
                // With 3 columns, cells of 100 by 50, spacing 10 and padding 5, index 4 falls in
                // column 1 of row 1 and lands at {115, -65}.
                r.anchoredPosition = {padding + (index % cols) * (cellSize.x + spacing),
                                      -(padding + (index / cols) * (cellSize.y + spacing))};
                break;
            }
        }
        ++index;
    }
}

// ---- Event system ----

namespace {

struct Hit {
    Graphic* graphic;
    int order;
    int index;
};

// True when a CanvasGroup on the way up lets touches through, in which case the graphic is not hit
// at all. A group that ignores its parents ends the search.
bool BlockedByGroup(const ScreenObject* o) {
    for (; o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>()) {
            if (!g->blocksRaycasts) return true;
            if (g->ignoreParentGroups) break;
        }
    return false;
}

// The order of the nearest canvas that overrides sorting or, where none does, of the outermost
// canvas. A nested canvas of order 5 without the override under a root canvas of order 1 therefore
// sorts as 1; without any canvas the order is 0.
int SortingOrder(const ScreenObject* o) {
    const Canvas* found = nullptr;
    for (; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) {
            found = c;
            if (c->overrideSorting || !o->parent()) break;
        }
    return found ? found->sortingOrder : 0;
}

}  // namespace

namespace {

// Where an object comes in a depth-first walk of the roots: the root's place, then the sibling index at
// each level down. A walk visits an ancestor before its descendants, so a shorter prefix comes first.
std::vector<int> TreePlace(const ScreenObject* o, const std::vector<ScreenObject*>& roots) {
    std::vector<int> place;
    const ScreenObject* top = o;
    for (; top->parent(); top = top->parent()) place.push_back(top->SiblingIndex());
    auto it = std::find(roots.begin(), roots.end(), top);
    // A top object that is not among the roots is marked with -1, and RaycastAll drops it.
    place.push_back(it == roots.end() ? -1 : static_cast<int>(it - roots.begin()));
    std::reverse(place.begin(), place.end());
    return place;
}

int ComponentIndex(const ScreenObject& o, const Component* c) {
    const auto& list = o.components();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) return static_cast<int>(i);
    return 0;
}

}  // namespace

// Finds every graphic under the point, topmost first. The rectangle test runs first because it
// rules out most work cheaply; the climb through the ancestors and the sorting keys are spent on
// what remains.
std::vector<Graphic*> EventSystem::RaycastAll(Vec2 position) const {
    // Only the graphics on active objects are looked at; rectangles are worked out once per object in
    // this pass, ancestors shared.
    struct Candidate {
        Graphic* graphic;
        ScreenObject* object;
    };
    std::vector<Candidate> candidates;
    // Opens the pass whose rectangles both the point test and the mask test below read.
    engine_.BeginRectPass();
    engine_.ForEachActiveGraphic([&](Behaviour& b) {
        auto& g = static_cast<Graphic&>(b);
        if (!g.raycastTarget || !g.enabled()) return;
        ScreenObject& o = g.object();
        if (!engine_.WorldRectInPass(o).Contains(position)) return;
        candidates.push_back({&g, &o});
    });
    if (candidates.empty()) return {};

    const std::vector<ScreenObject*> roots = engine_.Roots();
    struct Hit {
        Graphic* graphic;
        int order;
        std::vector<int> place;
        int component;
    };
    std::vector<Hit> hits;
    for (const Candidate& c : candidates) {
        // As a walk from the roots would find it: nothing on the way up pending destruction, under no
        // disabled canvas, no mask on the way that the point falls outside, no group that lets touches
        // through.
        bool reachable = true;
        // Starts at the object itself, so its own canvas and mask count as well as those of its
        // ancestors.
        for (const ScreenObject* o = c.object; o && reachable; o = o->parent()) {
            if (o->IsDestroyPending()) reachable = false;
            else if (auto* canvas = o->GetComponent<Canvas>(); canvas && !canvas->enabled()) reachable = false;
            else if (auto* m = o->GetComponent<Mask>();
                     m && m->IsActiveAndEnabled() && !engine_.WorldRectInPass(*o).Contains(position))
                reachable = false;
        }
        if (!reachable || BlockedByGroup(c.object)) continue;
        std::vector<int> place = TreePlace(c.object, roots);
        if (place.front() < 0) continue;
        hits.push_back({c.graphic, SortingOrder(c.object), std::move(place), ComponentIndex(*c.object, c.graphic)});
    }
    // Higher sorting order first, then later in drawing order; one object's graphics in component order.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.order != b.order) return a.order > b.order;
        // Vectors compare element by element and a longer one beats its own prefix: {0, 2} comes
        // ahead of {0, 1, 5}, which comes ahead of its parent {0, 1}.
        if (a.place != b.place) return a.place > b.place;
        return a.component < b.component;
    });
    std::vector<Graphic*> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.graphic);
    return out;
}

Graphic* EventSystem::Raycast(Vec2 position) const {
    auto all = RaycastAll(position);
    return all.empty() ? nullptr : all.front();
}

namespace {

// Climbs from the graphic to the first object with an active handler, so a touch on a button's
// label reaches the button.
Behaviour* HandlerFor(Graphic* g) {
    for (ScreenObject* o = g ? g->objectPtr() : nullptr; o; o = o->parent())
        for (auto& c : o->components())
            if (dynamic_cast<PointerHandler*>(c.get()))
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->IsActiveAndEnabled()) return b;
    return nullptr;
}

// Calls `visit` for each active handler on the object of `behaviour`, in component order.
template <class F>
void ForEachHandlerOf(Behaviour* behaviour, F visit) {
    ScreenObject* o = behaviour ? behaviour->objectPtr() : nullptr;
    if (!o) return;
    // Collected before the first call, since a handler may add or remove components or destroy its
    // object while the round runs. Handles that have become empty are passed over, but a handler
    // disabled midway is still called.
    std::vector<Weak<Behaviour>> handlers;
    for (auto& c : o->components())
        if (dynamic_cast<PointerHandler*>(c.get()))
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->IsActiveAndEnabled()) handlers.emplace_back(b);
    for (auto& handle : handlers)
        if (Behaviour* b = handle.get()) visit(*dynamic_cast<PointerHandler*>(b));
}

// The search starts on the target's own object, so the pressed handler can turn out to be the drag
// handler itself.
Behaviour* DragHandlerFor(Behaviour* target) {
    for (ScreenObject* o = target ? target->objectPtr() : nullptr; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->HandlesDrag())
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->IsActiveAndEnabled()) return b;
    return nullptr;
}

}  // namespace

void EventSystem::Dispatch(const Touch& touch) {
    switch (touch.phase) {
        case TouchPhase::Began: {
            // A press left over from an earlier touch of this finger would otherwise be served
            // alongside the new one.
            std::erase_if(presses_, [&](const Press& p) { return p.fingerId == touch.fingerId; });
            Behaviour* target = HandlerFor(Raycast(touch.position));
            // No press is recorded, so the later phases of this finger find nothing to serve.
            if (!target) return;
            Behaviour* drag = DragHandlerFor(target);
            presses_.push_back(
                {touch.fingerId, Weak<Behaviour>(target), Weak<Behaviour>(drag), touch.position, false, {}});
            // Down and up reach every handler on the pressed object (a button and its pressed look), the
            // click only the first.
            ForEachHandlerOf(target, [&](PointerHandler& h) { h.OnPointerDown(touch); });
            // A drag handler further up, such as a scroll view around a button, needs the press as
            // the start of its movement. On the target's own object the round above has already
            // told it.
            if (drag && drag->objectPtr() != target->objectPtr())
                dynamic_cast<PointerHandler*>(drag)->OnPointerDown(touch);
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            for (auto& p : presses_) {
                if (p.fingerId != touch.fingerId) continue;
                Behaviour* b = p.target.get();
                Behaviour* drag = p.dragTarget.get();
                Behaviour* receiver = nullptr;
                // When press and drag belong to different handlers, the finger has to travel
                // beyond the threshold before the drag begins. Otherwise the pressed handler gets
                // the drag at once and the press can still end in a click.
                if (drag && drag != b) {
                    const Vec2 d = touch.position - p.start;
                    // Compares squares to spare the root. The mark is never taken back, so
                    // returning to the start does not revive the click.
                    if (d.x * d.x + d.y * d.y > kDragThreshold * kDragThreshold) p.dragged = true;
                    if (p.dragged) receiver = drag;
                } else if (b) {
                    receiver = b;
                }
                if (!receiver) continue;
                // Set with the first drag, so OnBeginDrag comes once, before the first OnDrag, and
                // the end of the touch knows whom to send OnEndDrag.
                if (!p.dragReceiver.get()) {
                    p.dragReceiver = Weak<Behaviour>(receiver);
                    ForEachHandlerOf(receiver, [&](PointerHandler& h) { h.OnBeginDrag(touch); });
                }
                ForEachHandlerOf(receiver, [&](PointerHandler& h) { h.OnDrag(touch); });
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            // The press is copied out and erased before any handler runs, so nothing below reads
            // presses_ while a handler may be changing it.
            Weak<Behaviour> pressed, drag, dragReceiver;
            bool dragged = false;
            for (auto& p : presses_)
                if (p.fingerId == touch.fingerId) {
                    pressed = p.target;
                    drag = p.dragTarget;
                    dragged = p.dragged;
                    dragReceiver = p.dragReceiver;
                }
            std::erase_if(presses_, [&](const Press& p) { return p.fingerId == touch.fingerId; });
            // Skipped when both share an object, because the round over the pressed object's
            // handlers below delivers the same event.
            if (Behaviour* d = drag.get(); d && (!pressed.get() || d->objectPtr() != pressed.get()->objectPtr()))
                dynamic_cast<PointerHandler*>(d)->OnPointerUp(touch);
            if (Behaviour* r = dragReceiver.get())
                ForEachHandlerOf(r, [&](PointerHandler& handler) { handler.OnEndDrag(touch); });
            Behaviour* b = pressed.get();
            if (!b) return;
            auto* h = dynamic_cast<PointerHandler*>(b);
            ForEachHandlerOf(b, [&](PointerHandler& handler) { handler.OnPointerUp(touch); });
            // A click needs a finger lifted normally, no drag, and a release over the same handler
            // as the press. The target is asked for again because an OnPointerUp may have
            // destroyed it, and h with it.
            if (touch.phase == TouchPhase::Ended && !dragged && pressed.get() &&
                HandlerFor(Raycast(touch.position)) == pressed.get())
                h->OnPointerClick(touch);
            break;
        }
    }
}

// ---- Builders ----

ScreenObject* MakeObject(ScreenObject* parent, const std::string& name, Vec2 position, Vec2 size) {
    // Without a parent the object is created in the current engine, which must then exist.
    ScreenObject* o = parent ? parent->AddChild(name) : Engine::Current().CreateObject(name);
    o->rect.anchoredPosition = position;
    o->rect.sizeDelta = size;
    return o;
}

Image* MakeImage(ScreenObject* parent, const std::string& name, Vec2 position, Vec2 size, Color color,
                 const std::string& sprite) {
    auto* img = MakeObject(parent, name, position, size)->AddComponent<Image>();
    img->color = color;
    img->sprite = sprite;
    return img;
}

Text* MakeText(ScreenObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
               float fontSize) {
    auto* t = MakeObject(parent, name, position, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = Color::Black();
    return t;
}

Image* MakeOverlayImage(ScreenObject* parent, const std::string& name, Vec2 size) {
    Image* image = MakeImage(parent, name, {0, 0}, size);
    // Lets touches pass to what lies beneath once the overlay is shown; it starts out hidden.
    image->raycastTarget = false;
    image->object().SetActive(false);
    return image;
}

Button* MakeButton(ScreenObject* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& label,
                   Color color) {
    ScreenObject* o = MakeObject(parent, name, position, size);
    // The image gives the raycast something to hit; HandlerFor then finds the Button on the same
    // object.
    o->AddComponent<Image>()->color = color;
    auto* b = o->AddComponent<Button>();
    if (!label.empty()) {
        auto* t = MakeText(o, "Label", {0, 0}, size, label);
        t->object().rect.Stretch();
    }
    return b;
}

}  // namespace engine
