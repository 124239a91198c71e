/*
 * Walks the live object tree once, depth first, and turns what is drawn into plain lists of texts,
 * buttons and pictures. Sorting order, fading and mask clipping are inherited on the way down, so
 * whether an object is seen depends on its ancestors as well as on itself. Two later passes work
 * on the finished lists: one asks the touch raycast what covers each button, the other gives
 * buttons their labels. The result is then printed as one JSON line; a separate search finds
 * objects by path without regard to visibility.
 */
#include "app/common/UiSnapshot.h"

#include <algorithm>
#include <cmath>

#include "core/PopupRegistry.h"
#include "core/widgets/CardScale.h"
#include "core/widgets/GameCanvasScaler.h"
#include "core/widgets/ObjectPosition.h"
#include "core/widgets/SafeAreaUIFixer.h"
#include "platform/formats.h"
#include "platform/frame.h"
#include "platform/json.h"
#include "platform/screens.h"
#include "platform/ui.h"

namespace {

constexpr float kSeen = 0.01f;  // alpha below this is not seen

// State inherited from the ancestors. It is passed by value, so what one object changes reaches
// its descendants but not its siblings.
struct Visit {
    float alpha = 1;
    bool blocked = false;  // a fading group lets touches through
    int order = 0;
    bool anyCanvas = false;
    engine::Rect clip{{0, 0}, engine::Engine::kReferenceResolution};
};

// Rectangles that do not meet give a max below the min, e.g. x 0..10 and 20..30 give 20..10.
// Cutting such a result again keeps it inverted, so HasArea still rejects it.
engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

bool HasArea(const engine::Rect& r) { return r.max.x > r.min.x && r.max.y > r.min.y; }

using engine::formats::Trim;

// Null means the component is not a control. A class added here must also be a Selectable, because
// TakeUiSnapshot uses that cast without a check.
const char* KindOf(const engine::Component& c) {
    if (dynamic_cast<const engine::Button*>(&c)) return "button";
    if (dynamic_cast<const engine::Toggle*>(&c)) return "toggle";
    if (dynamic_cast<const engine::InputField*>(&c)) return "input";
    return nullptr;
}

// Flips y up to y down: on a canvas 1920 high, y 100..300 becomes top 1620, height 200. Sizes are
// rounded from the exact difference, not from the rounded edges.
engine::Json RectJson(const engine::Rect& r) {
    const float height = engine::Engine::kReferenceResolution.y;
    return engine::Json::array({std::lround(r.min.x), std::lround(height - r.max.y), std::lround(r.max.x - r.min.x),
                                std::lround(r.max.y - r.min.y)});
}

// What the screen fitting made of one object, when it carries any.
void AddFitting(const engine::ScreenObject& o, const engine::Rect& rect, nlohmann::ordered_json& fitted) {
    if (auto* fixer = o.GetComponent<SafeAreaUIFixer>())
        fitted.push_back({{"path", o.Path()},
                          {"fitting", "SafeAreaUIFixer"},
                          {"rect", RectJson(rect)},
                          {"margins",
                           {{"top", std::lround(fixer->TopMargin())},
                            {"bottom", std::lround(fixer->BottomMargin())},
                            {"left", std::lround(fixer->LeftMargin())},
                            {"right", std::lround(fixer->RightMargin())}}},
                          {"notch", fixer->HasNotch()}});
    // The checks are independent, so an object with several of these components gets one entry for
    // each.
    if (auto* scaler = o.GetComponent<GameCanvasScaler>())
        fitted.push_back(
            {{"path", o.Path()},
             {"fitting", "GameCanvasScaler"},
             {"reference", {std::lround(scaler->referenceResolution.x), std::lround(scaler->referenceResolution.y)}}});
    if (o.GetComponent<CardScale>())
        fitted.push_back({{"path", o.Path()}, {"fitting", "CardScale"}, {"rect", RectJson(rect)}});
    if (o.GetComponent<ObjectPosition>())
        fitted.push_back({{"path", o.Path()}, {"fitting", "ObjectPosition"}, {"rect", RectJson(rect)}});
}

}  // namespace

engine::ScreenObject* CoveringObject(engine::Engine& engine, const engine::ScreenObject& target, engine::Vec2 point) {
    engine::Graphic* hit = engine.events().Raycast(point);
    engine::ScreenObject* top = hit ? hit->objectPtr() : nullptr;
    if (!top) return nullptr;
    // Walks up from the hit: meeting the target means that the target itself or something inside
    // it takes the tap.
    for (const engine::ScreenObject* o = top; o; o = o->parent())
        if (o == &target) return nullptr;
    // Walks up from the target: a hit on one of its ancestors is the background it sits on, not a
    // cover.
    for (const engine::ScreenObject* o = target.parent(); o; o = o->parent())
        if (o == top) return nullptr;
    return top;
}

UiSnapshot TakeUiSnapshot(engine::Engine& engine, const PopupRegistry* popups, bool hitTest) {
    UiSnapshot snap;
    snap.screen = engine.screens().ActiveScreenName();
    if (popups)
        for (engine::Behaviour* p : popups->Open()) snap.popups.push_back(p->object().name);

    // Counts active objects in visiting order, parents before children, including those that turn
    // out not to be seen.
    int index = 0;
    auto visit = [&](auto& self, engine::ScreenObject* o, Visit st, bool isRoot) -> void {
        // Returning here leaves out the whole subtree, not just this object.
        if (!o->activeSelf() || o->IsDestroyPending()) return;
        const engine::Rect rect = engine.WorldRect(*o);
        // The same sorting and fading rules as drawing and touches.
        if (auto* canvas = o->GetComponent<engine::Canvas>()) {
            // A nested canvas keeps the inherited order unless it overrides sorting: under a root
            // canvas of order 5, one of order 9 counts as 5, or as 9 with the override. The first
            // canvas on a path sets the order even below the root.
            if (isRoot || canvas->overrideSorting || !st.anyCanvas) st.order = canvas->sortingOrder;
            st.anyCanvas = true;
        }
        if (auto* group = o->GetComponent<engine::CanvasGroup>(); group && group->enabled()) {
            // Nested groups multiply, so 0.5 inside 0.5 gives 0.25. Once blocked is set, no group
            // further down clears it.
            st.alpha *= group->alpha;
            if (!group->blocksRaycasts) st.blocked = true;
        }
        const int at = index++;
        AddFitting(*o, rect, snap.fitted);
        const engine::Rect seen = Intersect(rect, st.clip);
        // Failing this test skips only the object's own entries. Its children are still visited,
        // as they may reach outside its rectangle.
        if (st.alpha >= kSeen && HasArea(seen)) {
            // The centre of the clipped part, not of the whole: a rectangle at x 0..200 clipped to
            // 0..100 is tapped at x 50.
            const engine::Vec2 tapPoint = seen.Center();
            snap.shown[o] = {{st.order, at}, tapPoint};
            for (auto& c : o->components()) {
                if (auto* text = dynamic_cast<const engine::Text*>(c.get())) {
                    std::string plain = Trim(text->PlainText());
                    // The text's own alpha counts too: 0.1 under groups at 0.05 gives 0.005, which
                    // is not seen.
                    if (!text->enabled() || plain.empty() || text->color.a * st.alpha < kSeen) continue;
                    // Filled by position, so these values must follow the order of UiItem's
                    // fields; the empty braces stand for coveredBy.
                    snap.texts.push_back({o,
                                          o->Path(),
                                          std::move(plain),
                                          "text",
                                          false,
                                          rect,
                                          st.order,
                                          at,
                                          tapPoint,
                                          {},
                                          st.clip,
                                          text->color.a * st.alpha,
                                          text->bold,
                                          text->characterSpacing});
                } else if (auto* image = dynamic_cast<const engine::Image*>(c.get())) {
                    auto* mask = o->GetComponent<engine::Mask>();
                    // A mask that hides its graphic still clips its children, but its image is not
                    // listed as a picture.
                    const bool hidden = mask && mask->enabled() && !mask->showMaskGraphic;
                    if (!hidden && image->enabled() && image->color.a * st.alpha >= kSeen && image->fillAmount > 0)
                        snap.pictures.push_back({o,
                                                 {},
                                                 image->sprite,
                                                 "picture",
                                                 image->raycastTarget,
                                                 rect,
                                                 st.order,
                                                 at,
                                                 tapPoint,
                                                 {},
                                                 st.clip,
                                                 image->color.a * st.alpha});
                } else if (const char* kind = KindOf(*c)) {
                    auto* selectable = dynamic_cast<const engine::Selectable*>(c.get());
                    UiItem button{o,      o->Path(), {}, kind,     selectable->IsInteractable() && !st.blocked,
                                  rect,   st.order,  at, tapPoint, {},
                                  st.clip};
                    // Only a starting label: a visible text below the field replaces it in the
                    // last pass.
                    if (auto* field = dynamic_cast<const engine::InputField*>(c.get())) button.label = field->text();
                    snap.buttons.push_back(std::move(button));
                }
            }
        }
        // Set after the object's own entries, so a mask clips its children and not itself. Taking
        // the already clipped part makes nested masks only ever narrow the area.
        if (auto* mask = o->GetComponent<engine::Mask>(); mask && mask->enabled()) st.clip = seen;
        for (auto& child : o->children()) self(self, child.get(), st, false);
    };
    for (engine::ScreenObject* root : engine.Roots()) visit(visit, root, Visit{}, true);

    // Runs after the walk, and only for buttons that could otherwise be tapped, so one that is
    // already disabled never gets a coveredBy.
    if (hitTest)
        for (UiItem& button : snap.buttons)
            if (button.interactable)
                if (const engine::ScreenObject* top = CoveringObject(engine, *button.object, button.tapPoint)) {
                    button.coveredBy = top->Path();
                    button.interactable = false;
                }

    // A button's label is the first visible text drawn on it.
    for (UiItem& button : snap.buttons) {
        // The closing slash keeps "Menu/Play" from matching a text under "Menu/PlayAll". It also
        // means that a text on the button object itself does not count.
        const std::string prefix = button.path + "/";
        for (const UiItem& text : snap.texts)
            if (text.path.compare(0, prefix.size(), prefix) == 0) {
                // Texts were stored in visiting order, so the first match is the earliest in the
                // hierarchy.
                button.label = text.label;
                break;
            }
    }
    return snap;
}

std::string UiLine(const UiSnapshot& snapshot) {
    nlohmann::ordered_json j;
    j["screen"] = snapshot.screen;
    j["popups"] = snapshot.popups;
    j["texts"] = nlohmann::ordered_json::array();
    for (const UiItem& t : snapshot.texts) {
        nlohmann::ordered_json text{
            {"path", t.path}, {"text", t.label}, {"rect", RectJson(t.rect)}, {"order", t.order}};
        // The style only where it is not the plain one.
        if (t.bold) text["bold"] = true;
        if (t.characterSpacing != 0) text["spacing"] = t.characterSpacing;
        j["texts"].push_back(std::move(text));
    }
    j["buttons"] = nlohmann::ordered_json::array();
    for (const UiItem& b : snapshot.buttons) {
        nlohmann::ordered_json button{{"path", b.path},           {"label", b.label},
                                      {"kind", b.kind},           {"interactable", b.interactable},
                                      {"rect", RectJson(b.rect)}, {"order", b.order}};
        if (!b.coveredBy.empty()) button["coveredBy"] = b.coveredBy;
        j["buttons"].push_back(std::move(button));
    }
    j["pictures"] = nlohmann::ordered_json::array();
    // The images that show a named picture; their paths only here, where a reader needs them.
    for (const UiItem& p : snapshot.pictures)
        if (!p.label.empty() && p.object)
            j["pictures"].push_back(nlohmann::ordered_json{{"path", p.object->Path()}, {"picture", p.label}});
    // Without a recording the key is left out; a recording in which nothing happened prints an
    // empty list.
    if (snapshot.sounds) j["sounds"] = *snapshot.sounds;
    if (snapshot.haptics) j["haptics"] = *snapshot.haptics;
    j["fitted"] = snapshot.fitted;
    // Indent -1 keeps the JSON on one line. The replace handler swaps invalid UTF-8 for a
    // replacement character, where the default handler would throw.
    return "ui: " + j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::vector<engine::ScreenObject*> FindByPath(const engine::Engine& engine, const std::string& pattern) {
    std::vector<std::string> steps;
    for (std::size_t start = 0;;) {
        const auto slash = pattern.find('/', start);
        steps.push_back(pattern.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::vector<engine::ScreenObject*> found;
    auto visit = [&](auto& self, engine::ScreenObject* o, std::size_t depth) -> void {
        if (o->IsDestroyPending() || (steps[depth] != "*" && steps[depth] != o->name)) return;
        // The last step ends the descent, which keeps depth within steps; a match's own children
        // are not searched.
        if (depth + 1 == steps.size()) {
            found.push_back(o);
            return;
        }
        for (auto& child : o->children()) self(self, child.get(), depth + 1);
    };
    for (engine::ScreenObject* root : engine.Roots()) visit(visit, root, 0);
    return found;
}
