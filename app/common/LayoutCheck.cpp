#include "app/common/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/frame.h"
#include "platform/ui.h"

namespace {

using engine::Rect;

constexpr float kSlack = 3;             // canvas units an edge may stray before a player sees it
constexpr float kOpaque = 0.5f;         // a picture at least this opaque hides what lies below it
constexpr float kBackdropShare = 0.9f;  // of the canvas: a picture this large is a screen or a dimmer
constexpr float kBackdropAlpha = 0.3f;
constexpr float kDimmerAlpha = 0.9f;  // a band less opaque than this dims; a more opaque one is a panel

constexpr float kLeastContrast = 3;  // luminance ratio of a text to its panel below which it is hard to read

const Rect kCanvas{{0, 0}, engine::Engine::kReferenceResolution};

// A colour's luminance as the eye weighs it, from 0 (black) to 1 (white).
float RelativeLuminance(engine::Color c) {
    auto linear = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

Rect Intersect(const Rect& a, const Rect& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

float Area(const Rect& r) { return std::max(0.0f, r.max.x - r.min.x) * std::max(0.0f, r.max.y - r.min.y); }

// More than a hairline in both directions.
bool Meets(const Rect& a, const Rect& b) {
    const Rect i = Intersect(a, b);
    return i.max.x - i.min.x > kSlack && i.max.y - i.min.y > kSlack;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

// `a` is `d` or one of its ancestors.
bool IsAncestor(const engine::ScreenObject* a, const engine::ScreenObject* d) {
    for (; d; d = d->parent())
        if (d == a) return true;
    return false;
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.min.x == b.min.x && a.min.y == b.min.y && a.max.x == b.max.x && a.max.y == b.max.y;
}

const engine::ScreenObject* CommonAncestor(const engine::ScreenObject* a, const engine::ScreenObject* b) {
    for (; a; a = a->parent())
        if (IsAncestor(a, b)) return a;
    return nullptr;
}

// A row pinned in a scroll view over its content (the player's own row at the list's end): the content
// scrolls under it. Two items of the same list that overlap are still a fault.
bool Pinned(const UiItem& lower, const UiItem& upper) {
    return !Contains(lower.clip, kCanvas) && SameRect(lower.clip, upper.clip) &&
           CommonAncestor(lower.object, upper.object) != lower.object->parent();
}

std::string RectText(const Rect& r) {
    const float height = kCanvas.max.y;
    return "[" + std::to_string(std::lround(r.min.x)) + ", " + std::to_string(std::lround(height - r.max.y)) + ", " +
           std::to_string(std::lround(r.max.x - r.min.x)) + ", " + std::to_string(std::lround(r.max.y - r.min.y)) + "]";
}

std::string Name(const UiItem& item, const Rect& drawn) {
    std::string label = item.label.size() > 40 ? item.label.substr(0, 37) + "..." : item.label;
    std::replace(label.begin(), label.end(), '\n', ' ');
    return (item.path.empty() ? item.object->Path() : item.path) + " \"" + label + "\" " + RectText(drawn);
}

struct Drawn {
    const UiItem* item;
    Rect rect;  // where it shows: its drawn rectangle inside its masks
};

}  // namespace

Rect InkRect(const UiItem& text, const engine::TextLayout* measure) {
    const auto* t = text.object->GetComponent<engine::Text>();
    if (!t) return text.rect;
    // Laid out in the text's own units, drawn at its objects' scale.
    const engine::Vec2 box = t->BoxSize();
    const engine::Vec2 scale{box.x > 0 ? text.rect.Size().x / box.x : 1, box.y > 0 ? text.rect.Size().y / box.y : 1};
    const engine::Vec2 laid =
        measure ? measure->Measure(t->PlainText(), t->fontSize, box.x) : t->LayoutSize(t->fontSize);
    const engine::Vec2 size{laid.x * scale.x, laid.y * scale.y};
    // A line's height holds leading above the capitals and room below the baseline that few letters
    // use; what a player sees as the text is the part between.
    const float trim = std::min(0.15f * t->fontSize * scale.y, 0.25f * size.y);
    const Rect& r = text.rect;
    float x = r.min.x, y = r.min.y;
    switch (t->alignment) {
        case engine::TextAnchor::UpperLeft:
        case engine::TextAnchor::MiddleLeft:
        case engine::TextAnchor::LowerLeft: x = r.min.x; break;
        case engine::TextAnchor::UpperCenter:
        case engine::TextAnchor::MiddleCenter:
        case engine::TextAnchor::LowerCenter: x = r.Center().x - size.x * 0.5f; break;
        default: x = r.max.x - size.x; break;
    }
    switch (t->alignment) {
        case engine::TextAnchor::UpperLeft:
        case engine::TextAnchor::UpperCenter:
        case engine::TextAnchor::UpperRight: y = r.max.y - size.y; break;
        case engine::TextAnchor::MiddleLeft:
        case engine::TextAnchor::MiddleCenter:
        case engine::TextAnchor::MiddleRight: y = r.Center().y - size.y * 0.5f; break;
        default: y = r.min.y; break;
    }
    return {{x, y + trim}, {x + size.x, y + size.y - trim}};
}

std::vector<std::string> CheckLayout(const UiSnapshot& snapshot, const engine::TextLayout* measure) {
    std::vector<const UiItem*> backdrops;
    std::unordered_map<const engine::ScreenObject*, const UiItem*> pictureOf;
    for (const UiItem& p : snapshot.pictures) {
        pictureOf.emplace(p.object, &p);
        // A dimmer may come in see-through bands around what a tutorial lights, each across the canvas.
        const Rect seen = Intersect(Intersect(p.rect, p.clip), kCanvas);
        const engine::Vec2 span = seen.Size();
        const bool whole = Area(seen) >= kBackdropShare * Area(kCanvas);
        const bool band = p.alpha < kDimmerAlpha &&
                          (span.x >= kBackdropShare * kCanvas.max.x || span.y >= kBackdropShare * kCanvas.max.y);
        if (p.alpha >= kBackdropAlpha && Area(seen) > 0 && (whole || band)) backdrops.push_back(&p);
    }
    auto inPlay = [&](const UiItem& item) {
        const Rect r = Intersect(item.rect, item.clip);
        return std::none_of(backdrops.begin(), backdrops.end(), [&](const UiItem* b) {
            return b->Above(item) && b->rect.Contains(r.Center()) && !IsAncestor(b->object, item.object);
        });
    };
    // An opaque picture drawn between the two that covers where they meet keeps them apart; the upper
    // item's own picture does not (it is the upper item).
    auto apart = [&](const UiItem& lower, const UiItem& upper, const Rect& where) {
        for (const UiItem& p : snapshot.pictures)
            if (p.alpha >= kOpaque && p.Above(lower) && !p.Above(upper) && p.object != upper.object &&
                !IsAncestor(p.object, lower.object) && Contains(Intersect(p.rect, p.clip), where))
                return true;
        return false;
    };

    std::vector<Drawn> texts, controls;
    for (const UiItem& t : snapshot.texts) {
        if (!inPlay(t)) continue;
        // A mask cuts what it scrolls; the canvas's edge cuts nothing a player should have seen.
        const Rect ink = InkRect(t, measure);
        const bool masked = !Contains(t.clip, kCanvas);
        const Rect drawn = masked ? Intersect(ink, t.clip) : ink;
        if (Area(Intersect(drawn, t.clip)) > 0) texts.push_back({&t, drawn});
    }
    for (const UiItem& b : snapshot.buttons) {
        // An invisible hit area is no control a player sees.
        if (!inPlay(b) || (!pictureOf.count(b.object) && b.label.empty())) continue;
        const Rect drawn = Intersect(b.rect, b.clip);
        if (Area(drawn) > 0) controls.push_back({&b, drawn});
    }

    std::unordered_set<const engine::ScreenObject*> isControl;
    for (const UiItem& b : snapshot.buttons) isControl.insert(b.object);

    std::vector<std::string> faults;
    for (const Drawn& t : texts) {
        if (!Inside(t.rect, kCanvas)) faults.push_back("text outside the canvas: " + Name(*t.item, t.rect));
        for (const engine::ScreenObject* o = t.item->object->parent(); o; o = o->parent()) {
            auto it = pictureOf.find(o);
            if (it == pictureOf.end()) continue;
            // A caption beside its button (a countdown under it) belongs to the panel the button is on.
            if (isControl.count(o) && !Meets(t.rect, it->second->rect)) continue;
            if (!Inside(t.rect, it->second->rect))
                faults.push_back("text outside its panel: " + Name(*t.item, t.rect) + " leaves " +
                                 Name(*it->second, it->second->rect));
            break;
        }
    }
    auto ordered = [](const Drawn& a, const Drawn& b) {
        return a.item->Above(*b.item) ? std::pair<const Drawn*, const Drawn*>{&b, &a}
                                      : std::pair<const Drawn*, const Drawn*>{&a, &b};
    };
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (!Meets(texts[i].rect, texts[j].rect)) continue;
            const auto [lower, upper] = ordered(texts[i], texts[j]);
            if (apart(*lower->item, *upper->item, Intersect(lower->rect, upper->rect))) continue;
            faults.push_back("text over text: " + Name(*upper->item, upper->rect) + " over " +
                             Name(*lower->item, lower->rect));
        }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Drawn& a = controls[i];
            const Drawn& b = controls[j];
            if (IsAncestor(a.item->object, b.item->object) || IsAncestor(b.item->object, a.item->object)) continue;
            if (!Meets(a.rect, b.rect)) continue;
            const auto [lower, upper] = ordered(a, b);
            if (Pinned(*lower->item, *upper->item)) continue;
            if (apart(*lower->item, *upper->item, Intersect(lower->rect, upper->rect))) continue;
            faults.push_back("control over control: " + Name(*upper->item, upper->rect) + " over " +
                             Name(*lower->item, lower->rect));
        }
    // A panel drawn over part of a control from elsewhere on the screen (a board over the cards) leaves it
    // half seen; a mark that sits with the control in its holder (a daub on its cell) is part of it, and a
    // control wholly under a panel is out of sight (a popup over the screen it opened on).
    for (const UiItem& p : snapshot.pictures) {
        if ((!p.interactable && p.alpha < kOpaque) || isControl.count(p.object) || !inPlay(p)) continue;
        const Rect surface = Intersect(p.rect, p.clip);
        for (const Drawn& c : controls) {
            const engine::ScreenObject* holder = c.item->object->parent();
            if (!p.Above(*c.item) || IsAncestor(c.item->object, p.object) || (holder && IsAncestor(holder, p.object)))
                continue;
            if (!Meets(surface, c.rect) || Contains(surface, c.rect) || Pinned(*c.item, p) ||
                apart(*c.item, p, Intersect(surface, c.rect)))
                continue;
            faults.push_back("picture over a control: " + Name(p, surface) + " over " + Name(*c.item, c.rect));
        }
    }
    // A see-through picture that takes the taps of a control it lies over leaves the control in sight
    // but dead; one across the screen (a tutorial's dimmer, a tap catcher) means to.
    std::unordered_map<std::string, const UiItem*> pictureAt;
    for (const UiItem& p : snapshot.pictures) pictureAt.emplace(p.object->Path(), &p);
    for (const Drawn& c : controls) {
        if (c.item->coveredBy.empty()) continue;
        auto it = pictureAt.find(c.item->coveredBy);
        if (it == pictureAt.end() || isControl.count(it->second->object) || it->second->alpha >= kOpaque) continue;
        const UiItem& p = *it->second;
        const engine::Vec2 span = Intersect(Intersect(p.rect, p.clip), kCanvas).Size();
        if (span.x >= kBackdropShare * kCanvas.max.x || span.y >= kBackdropShare * kCanvas.max.y) continue;
        faults.push_back("picture takes a control's taps: " + Name(p, Intersect(p.rect, p.clip)) + " over " +
                         Name(*c.item, c.rect));
    }
    for (const Drawn& t : texts)
        for (const Drawn& c : controls) {
            // A text wholly on a control reads as its label, whoever holds it.
            if (!pictureOf.count(c.item->object) || IsAncestor(c.item->object, t.item->object)) continue;
            if (!Meets(t.rect, c.rect) || Inside(t.rect, c.rect)) continue;
            const auto [lower, upper] = ordered(t, c);
            if (apart(*lower->item, *upper->item, Intersect(lower->rect, upper->rect))) continue;
            faults.push_back((upper == &t ? "text over a control: " : "control over a text: ") +
                             Name(*upper->item, upper->rect) + " over " + Name(*lower->item, lower->rect));
        }
    return faults;
}

std::vector<std::string> CheckContrast(const UiSnapshot& snapshot) {
    std::vector<std::string> faults;
    for (const UiItem& t : snapshot.texts) {
        const auto* text = t.object->GetComponent<engine::Text>();
        // A text fading, or coloured by its own tags, is not judged.
        if (!text || t.alpha < 0.99f || text->text.find("<color") != std::string::npos) continue;
        // A mid grey is a text greyed out on purpose (a player not in the running).
        const engine::Color ink = text->color;
        if (std::max({ink.r, ink.g, ink.b}) - std::min({ink.r, ink.g, ink.b}) < 0.06f && ink.r > 0.3f && ink.r < 0.75f)
            continue;
        const Rect drawn = Intersect(t.rect, t.clip);
        if (Area(drawn) <= 0) continue;
        const engine::Vec2 at = drawn.Center();
        // The pictures below the text at its middle, top first, down to the first opaque one.
        std::vector<const UiItem*> below;
        for (const UiItem& p : snapshot.pictures)
            if (t.Above(p) && Intersect(p.rect, p.clip).Contains(at)) below.push_back(&p);
        std::sort(below.begin(), below.end(), [](const UiItem* a, const UiItem* b) { return a->Above(*b); });
        std::vector<std::pair<engine::Color, float>> layers;  // colour and alpha, top first
        bool plain = true, opaque = false;
        for (const UiItem* p : below) {
            const auto* image = p->object->GetComponent<engine::Image>();
            // A pictured panel's drawn colour is the picture's, not known here.
            if (!image || !image->sprite.empty()) {
                plain = false;
                break;
            }
            layers.push_back({image->color, p->alpha});
            if (p->alpha >= 0.99f) {
                opaque = true;
                break;
            }
        }
        if (!plain || !opaque) continue;
        engine::Color fill = layers.back().first;
        for (auto it = layers.rbegin() + 1; it != layers.rend(); ++it) {
            const auto& [c, a] = *it;
            fill = {c.r * a + fill.r * (1 - a), c.g * a + fill.g * (1 - a), c.b * a + fill.b * (1 - a), 1};
        }
        const float front = RelativeLuminance(ink), back = RelativeLuminance(fill);
        if ((std::max(front, back) + 0.05f) / (std::min(front, back) + 0.05f) < kLeastContrast)
            faults.push_back("text hard to read on its panel: " + Name(t, drawn) + " on " +
                             Name(*below[layers.size() - 1], Intersect(below[layers.size() - 1]->rect, kCanvas)));
    }
    return faults;
}
