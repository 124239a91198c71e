/*
 * Draws the engine's tree of screen objects through SDL, one frame at a time. Collect flattens the
 * tree into items that carry their inherited alpha, clip, rotation and scale; Render sorts these
 * by canvas order and draws each image or text. An image ends as a texture copy, a rounded fill, a
 * polygon or a placeholder, and a text as a textured quad. Shapes stay in canvas units, y up,
 * until the viewport turns them into pixels, y down. The drawing methods share viewport_, the
 * cached clip and frameItems_, so Render must set these up before any of them runs.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/device.h"
#include "platform/frame.h"
#include "platform/sdl/SdlPlaceholders.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextRenderer.h"
#include "platform/services.h"

namespace engine {

namespace {

// What a notch or rounded corners take of the screen, as the device reports its safe area, is drawn
// black over the frame, as the phone's own glass would hide it.
void CoverOutsideSafeArea(SDL_Renderer* renderer, int outputWidth, int outputHeight) {
    const Device* device = Services::Get<Device>();
    // Without a device, or with sizes that would divide by zero or leave no screen, nothing is
    // covered.
    if (!device || device->ScreenWidth() <= 0 || device->ScreenHeight() <= 0) return;
    const ScreenRect safe = device->SafeArea();
    if (safe.width <= 0 || safe.height <= 0) return;
    // Device pixels to this output's (a picture may be drawn at another size than the window).
    const float kx = static_cast<float>(outputWidth) / static_cast<float>(device->ScreenWidth());
    const float ky = static_cast<float>(outputHeight) / static_cast<float>(device->ScreenHeight());
    const int left = static_cast<int>(std::lround(safe.x * kx));
    const int right = static_cast<int>(std::lround((safe.x + safe.width) * kx));
    // The safe area's y runs up from the bottom of the screen and the output's runs down, so the
    // edges are flipped. On a screen 2000 high with a safe area at y 100 and 1800 high, top is 100
    // and bottom is 1900 before rounding, at a scale of 1.
    const int top = static_cast<int>(std::lround((device->ScreenHeight() - safe.y - safe.height) * ky));
    const int bottom = static_cast<int>(std::lround((device->ScreenHeight() - safe.y) * ky));
    // The top and bottom bands take the full width and the side bands only the height between
    // them. All four share the same rounded edges, so they meet without gaps.
    const SDL_Rect bands[] = {{0, 0, outputWidth, top},
                              {0, bottom, outputWidth, outputHeight - bottom},
                              {0, top, left, bottom - top},
                              {right, top, outputWidth - right, bottom - top}};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0) SDL_RenderFillRect(renderer, &band);
}

constexpr float kPi = 3.14159265358979f;
constexpr float kCornerRadius = 16;  // canvas units
// Each quarter circle is drawn as six steps of 15 degrees.
constexpr int kCornerSegments = 6;

// A 2D affine map: rotations of the objects and their ancestors, each about its own pivot.
struct Affine {
    // Starts as the identity. x becomes a*x + b*y + tx, and y becomes c*x + d*y + ty.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // this ∘ o: o first.
    Affine Then(const Affine& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
                c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    // Exact comparison works because the map keeps its initial values until a rotation is
    // composed. A turn that only nearly cancels out counts as rotated and takes the polygon path.
    bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    // Turns counterclockwise with y up. The offset is chosen so that p maps to itself: for p =
    // (10, 0) and 90 degrees it is (10, -10), which brings the turned point (0, 10) back to (10,
    // 0).
    static Affine RotationAbout(Vec2 p, float degrees) {
        float r = degrees * kPi / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        Affine m{cs, -sn, sn, cs, 0, 0};
        m.tx = p.x - (cs * p.x - sn * p.y);
        m.ty = p.y - (sn * p.x + cs * p.y);
        return m;
    }
};

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    // Rectangles that do not meet give a zero size, which Render takes as nothing to draw.
    if (!SDL_IntersectRect(&a, &b, &out)) out = {0, 0, 0, 0};
    return out;
}

// Rounds outwards, so pixels that the rectangle covers only in part stay inside the clip: 10.3 to
// 19.6 becomes 10 to 20. The top left pixel comes from min x and max y because the two y axes run
// opposite ways.
SDL_Rect PixelRect(const CanvasViewport& vp, const Rect& r) {
    Vec2 topLeft = vp.ToPixels({r.min.x, r.max.y});
    Vec2 bottomRight = vp.ToPixels({r.max.x, r.min.y});
    int x0 = static_cast<int>(std::floor(topLeft.x)), y0 = static_cast<int>(std::floor(topLeft.y));
    int x1 = static_cast<int>(std::ceil(bottomRight.x)), y1 = static_cast<int>(std::ceil(bottomRight.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Goes counterclockwise from the bottom right corner and gives segments + 1 points per corner, 28
// for six segments. The count depends on the segments and not on the radius, so two outlines with
// the same segments pair up point by point, as the rings in DrawPolygon need.
std::vector<Vec2> RoundedRect(const Rect& r, float radius, int segments) {
    std::vector<Vec2> pts;
    if (segments <= 0) {
        return {{r.min.x, r.min.y}, {r.max.x, r.min.y}, {r.max.x, r.max.y}, {r.min.x, r.max.y}};
    }
    const Vec2 centres[4] = {{r.max.x - radius, r.min.y + radius},
                             {r.max.x - radius, r.max.y - radius},
                             {r.min.x + radius, r.max.y - radius},
                             {r.min.x + radius, r.min.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = -90.0f + 90.0f * corner;
        for (int s = 0; s <= segments; ++s) {
            float ang = (start + 90.0f * s / segments) * kPi / 180.0f;
            pts.push_back({centres[corner].x + radius * std::cos(ang), centres[corner].y + radius * std::sin(ang)});
        }
    }
    return pts;
}

// Keeps the part of a convex polygon where `side(p) <= 0`; `side` is linear.
template <class F>
std::vector<Vec2> ClipHalfPlane(const std::vector<Vec2>& poly, F side) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float fa = side(a), fb = side(b);
        // A point exactly on the line is kept here, and the strict tests below do not add it again
        // as a crossing.
        if (fa <= 0) out.push_back(a);
        if ((fa < 0 && fb > 0) || (fa > 0 && fb < 0)) {
            // The share of the edge at which the linear side() reaches zero: -3 at a and 1 at b
            // give 0.75.
            float t = fa / (fa - fb);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

// Follows a ray from c and stops at the nearest of the sides it heads for. From the corner (0, 0)
// of a 100 by 50 rectangle at 45 degrees, the top side is nearer than the right one, so the result
// is (50, 50). Sides almost parallel to the ray are skipped to avoid dividing by nearly zero. c
// must lie in the rectangle or on its edge.
Vec2 BoundaryPoint(const Rect& r, Vec2 c, float degrees) {
    float ang = degrees * kPi / 180.0f;
    Vec2 dir{std::cos(ang), std::sin(ang)};
    float t = 1e9f;
    if (dir.x > 1e-6f) t = std::min(t, (r.max.x - c.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, (r.min.x - c.x) / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (r.max.y - c.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, (r.min.y - c.y) / dir.y);
    t = std::max(0.0f, t);
    return c + dir * t;
}

// A pie of the rectangle: the centre first, then the boundary from `start` over `sweep` degrees (negative:
// clockwise), through every corner in between.
std::vector<Vec2> Pie(const Rect& r, Vec2 centre, float start, float sweep) {
    std::vector<std::pair<float, float>> angles;  // (distance along the sweep, angle)
    angles.push_back({0, start});
    const Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    float extent = std::fabs(sweep);
    for (Vec2 k : corners) {
        Vec2 v = k - centre;
        // The centre can itself be a corner, as it is for Radial90, and then has no direction to
        // it.
        if (v.Length() < 1e-4f) continue;
        float ak = std::atan2(v.y, v.x) * 180.0f / kPi;
        float d = sweep < 0 ? start - ak : ak - start;
        // Brings the distance into 0 to 360 also when it is negative, where a single fmod keeps
        // the sign: -450 becomes -90, then 270.
        d = std::fmod(std::fmod(d, 360.0f) + 360.0f, 360.0f);
        // Corners exactly at either end are left out, because the two ends are added on their own.
        if (d > 0 && d < extent) angles.push_back({d, sweep < 0 ? start - d : start + d});
    }
    angles.push_back({extent, start + sweep});
    // The corners were added in a fixed order; sorting by distance along the sweep puts the points
    // in the order of the boundary.
    std::sort(angles.begin(), angles.end());
    std::vector<Vec2> pts{centre};
    for (auto& [d, a] : angles) pts.push_back(BoundaryPoint(r, centre, a));
    return pts;
}

}  // namespace

// One graphic with all it inherits already worked out, so it can be drawn apart from its place in
// the tree. The pointers do not own anything and must stay valid for the frame. rect is in canvas
// units before rotation, while clip is in output pixels.
struct SdlRenderer::Item {
    const ScreenObject* object = nullptr;
    const Graphic* graphic = nullptr;
    int order = 0;
    int index = 0;
    float alpha = 1;
    SDL_Rect clip{};
    Affine transform;
    Vec2 scale{1, 1};
    Rect rect;
};

// The text renderer and the sprite cache read the member options_, as the parameter has been moved
// from. The class must therefore declare options_ before both of them.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlRendererOptions options)
    : renderer_(renderer),
      options_(std::move(options)),
      text_(std::make_unique<SdlTextRenderer>(renderer, options_.regularFont, options_.boldFont)),
      sprites_(std::make_unique<SdlSpriteCache>(renderer, options_.spritesFolder)) {}

SdlRenderer::~SdlRenderer() = default;

bool SdlRenderer::HasFont() const { return text_->HasFont(); }

// Takes the size from the renderer's output, which on a high-density screen can differ from the
// window's. Render asks again each frame, so a resize takes effect with the next one.
CanvasViewport SdlRenderer::Viewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return CanvasViewport::Fit(w, h);
}

void SdlRenderer::Install(Engine& engine) {
    // The hook keeps this renderer and the engine by reference, so both must outlive it.
    // Presenting happens here and not in Render, so a caller of Render alone still has the
    // finished frame unpresented.
    engine.drawHook = [this, &engine] {
        Render(engine);
        SDL_RenderPresent(renderer_);
    };
}

namespace {

// What a parent hands down. It is passed by value, so a change made for one object reaches its
// children but not its siblings.
struct VisitState {
    float alpha = 1;
    SDL_Rect clip{};
    Affine transform;
    Vec2 scale{1, 1};
    int order = 0;
    bool anyCanvas = false;
};

}  // namespace

void SdlRenderer::Collect(const Engine& engine, std::vector<Item>& items) const {
    // Counts the visited objects, parents before their children, and so gives the draw order
    // within a canvas order. Graphics of one object share an index.
    int index = 0;
    const CanvasViewport vp = viewport_;
    // A lambda cannot name itself, so it receives itself as a parameter in order to recurse.
    auto visit = [&](auto& self, const ScreenObject* o, VisitState st, bool isRoot) -> void {
        // Leaving here drops the whole subtree, not just this object.
        if (!o->activeSelf() || o->IsDestroyPending()) return;
        Rect rect = engine.WorldRect(*o);
        // Sorting: the nearest canvas that overrides sorting (or sits on a root) decides; else the topmost.
        if (auto* canvas = o->GetComponent<Canvas>()) {
            if (isRoot || canvas->overrideSorting || !st.anyCanvas) st.order = canvas->sortingOrder;
            st.anyCanvas = true;
        }
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A disabled group changes nothing.
        if (auto* group = o->GetComponent<CanvasGroup>(); group && group->enabled()) st.alpha *= group->alpha;
        if (o->rect.rotation != 0) {
            Vec2 pivot = rect.min + rect.Size() * o->rect.pivot;
            // The object's own turn is applied first and its ancestors' after it. The pivot is
            // taken on the unrotated rectangle, as the ancestors' part of the map moves it along
            // with the rest.
            st.transform = st.transform.Then(Affine::RotationAbout(pivot, o->rect.rotation));
        }
        // A mirrored object has a negative scale; only its size matters here, as the scale sets
        // the resolution of texts.
        st.scale = st.scale * Vec2{std::fabs(o->rect.localScale.x), std::fabs(o->rect.localScale.y)};
        const Mask* mask = o->GetComponent<Mask>();
        // A disabled mask neither hides its object's graphics nor clips its children.
        if (mask && !mask->enabled()) mask = nullptr;
        for (auto& c : o->components()) {
            auto* g = dynamic_cast<const Graphic*>(c.get());
            if (!g || !g->enabled()) continue;
            if (mask && !mask->showMaskGraphic) continue;
            Item item;
            item.object = o;
            item.graphic = g;
            item.order = st.order;
            item.index = index;
            item.alpha = st.alpha;
            item.clip = st.clip;
            item.transform = st.transform;
            item.scale = st.scale;
            item.rect = rect;
            items.push_back(item);
        }
        ++index;
        // Narrowed only after the object's own graphics are collected, so a mask clips its
        // children and not itself. Nested masks can only make the clip smaller.
        if (mask) st.clip = Intersect(st.clip, PixelRect(vp, rect));
        for (auto& child : o->children()) self(self, child.get(), st, false);
    };
    VisitState start;
    start.clip = PixelRect(vp, {{0, 0}, Engine::kReferenceResolution});
    // The canvas may round to a little more than the output, so the clip is held within it.
    start.clip = Intersect(start.clip, {0, 0, vp.outputWidth, vp.outputHeight});
    for (ScreenObject* root : engine.Roots()) visit(visit, root, start, true);
}

void SdlRenderer::Render(const Engine& engine) {
    viewport_ = Viewport();
    // A clip still set in SDL would cut the background fill below. clipSet_ is reset with it, so
    // SetClip does not trust a rectangle SDL no longer holds.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clears the whole output to black, which stays visible as bars wherever the canvas does not
    // reach.
    SDL_RenderClear(renderer_);
    SDL_Color bg = ToSdl(options_.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_Rect canvas = PixelRect(viewport_, {{0, 0}, Engine::kReferenceResolution});
    SDL_RenderFillRect(renderer_, &canvas);
    // Blending starts only after the background, which overwrites what was there.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    std::vector<Item> items;
    Collect(engine, items);
    // Canvas order first, then tree order. The sort must be stable, since several graphics of one
    // object compare equal and have to keep the order of their components.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });
    int drawn = 0;
    // Lets TextDrawnOver look at the items above the current one. It points at a local list, so it
    // is cleared again before that list goes away.
    frameItems_ = &items;
    for (drawing_ = 0; drawing_ < items.size(); ++drawing_) {
        const Item& item = items[drawing_];
        if (item.clip.w <= 0 || item.clip.h <= 0) continue;
        if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
            DrawImage(item, *image);
            ++drawn;
        } else if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
            DrawText(item, *text);
            ++drawn;
        }
    }
    frameItems_ = nullptr;
    // Counts the items passed to DrawImage or DrawText, including those that turn out to be
    // invisible there.
    lastDrawCount_ = drawn;
    // The last item's clip would cut the safe-area bands, which have to reach the edges of the
    // output.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
    CoverOutsideSafeArea(renderer_, viewport_.outputWidth, viewport_.outputHeight);
    text_->EndFrame();
}

// Skips the SDL call when the clip has not changed since the last item. Code that sets SDL's clip
// directly must also reset clipSet_, or this test compares with an outdated rectangle.
void SdlRenderer::SetClip(const Item& item) {
    const SDL_Rect& c = item.clip;
    if (clipSet_ && clip_[0] == c.x && clip_[1] == c.y && clip_[2] == c.w && clip_[3] == c.h) return;
    SDL_RenderSetClipRect(renderer_, &c);
    clip_[0] = c.x;
    clip_[1] = c.y;
    clip_[2] = c.w;
    clip_[3] = c.h;
    clipSet_ = true;
}

// Draws either a fan around the first point or a ring. A fan needs a convex polygon, or a first
// point from which the whole outline can be seen, as Pie puts its centre first. uvRect is the
// rectangle that the whole texture covers.
void SdlRenderer::DrawPolygon(const Item& item, const std::vector<Vec2>& polygon, Color color, SDL_Texture* texture,
                              const Rect& uvRect, bool fan) {
    if (polygon.size() < 3) return;
    SetClip(item);
    if (texture) {
        // The colour rides on the vertices; a blit's modulation must not stay on the texture.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_Color col = ToSdl(color);
    Vec2 uvSize = uvRect.Size();
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(polygon.size());
    for (Vec2 p : polygon) {
        Vec2 px = viewport_.ToPixels(item.transform.Apply(p));
        SDL_Vertex v;
        v.position = {px.x, px.y};
        v.color = col;
        // Taken from the point before the transform, so the picture turns with its shape. The
        // vertical coordinate is flipped because textures run down from the top: a point on the
        // top edge gets 0. A rectangle without size gives 0 instead of a division by zero.
        v.tex_coord = {uvSize.x != 0 ? (p.x - uvRect.min.x) / uvSize.x : 0,
                       uvSize.y != 0 ? 1 - (p.y - uvRect.min.y) / uvSize.y : 0};
        vertices.push_back(v);
    }
    std::vector<int> indices;
    if (fan) {
        for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
            indices.push_back(0);
            indices.push_back(static_cast<int>(i));
            indices.push_back(static_cast<int>(i + 1));
        }
    } else {
        // A ring: the first half of the points is the outer edge, the second the inner one.
        int n = static_cast<int>(polygon.size() / 2);
        for (int i = 0; i < n; ++i) {
            // The last pair wraps to the first and closes the ring. Each step is a quad of two
            // triangles between the outer points i, j and the inner points n + i, n + j, so both
            // halves need the same number of points in the same order.
            int j = (i + 1) % n;
            indices.insert(indices.end(), {i, j, n + j, i, n + j, n + i});
        }
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Keeps the fractions, unlike PixelRect, so drawn shapes are not widened to whole pixels as clips
// are.
static SDL_FRect PixelRectF(const CanvasViewport& vp, const Rect& r) {
    Vec2 a = vp.ToPixels({r.min.x, r.max.y}), b = vp.ToPixels({r.max.x, r.min.y});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

void SdlRenderer::FillRounded(const Item& item, const Rect& r, float radius, Color color) {
    // SDL's rectangle fills cannot turn, so a rotated item goes through the polygon path.
    if (!item.transform.IsIdentity()) {
        DrawPolygon(item, RoundedRect(r, radius, radius > 0 ? kCornerSegments : 0), color, nullptr, r);
        return;
    }
    SetClip(item);
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (radius <= 0) {
        SDL_FRect f = PixelRectF(viewport_, r);
        SDL_RenderFillRectF(renderer_, &f);
        return;
    }
    // Three bands that do not overlap, and a quarter-disc fan in each corner. The bands meet on whole
    // pixels: on a scaled screen their edges fall between pixels, and each rounded alone leaves a seam.
    const Vec2 outerA = viewport_.ToPixels({r.min.x, r.max.y}), outerB = viewport_.ToPixels({r.max.x, r.min.y});
    const Vec2 innerA = viewport_.ToPixels({r.min.x + radius, r.max.y - radius});
    const Vec2 innerB = viewport_.ToPixels({r.max.x - radius, r.min.y + radius});
    // The four columns and four rows that the bands and corners share. Each edge is rounded once
    // and then reused, so neighbours meet exactly.
    const float xs[4] = {std::round(outerA.x), std::round(innerA.x), std::round(innerB.x), std::round(outerB.x)};
    const float ys[4] = {std::round(outerA.y), std::round(innerA.y), std::round(innerB.y), std::round(outerB.y)};
    const SDL_FRect bands[3] = {
        {xs[1], ys[0], xs[2] - xs[1], ys[3] - ys[0]},
        {xs[0], ys[1], xs[1] - xs[0], ys[2] - ys[1]},
        {xs[2], ys[1], xs[3] - xs[2], ys[2] - ys[1]},
    };
    SDL_RenderFillRectsF(renderer_, bands, 3);
    // The corners on the same whole pixels, in the window's pixels (y down): bottom right, top right,
    // top left, bottom left, as the canvas's angles run.
    const Vec2 centres[4] = {{xs[2], ys[2]}, {xs[2], ys[1]}, {xs[1], ys[1]}, {xs[1], ys[2]}};
    // Rounding can make the sides differ by a pixel, say 3 on the left and 4 on the right, so each
    // corner has its own radius per axis and still ends on the edges of its bands.
    const Vec2 radii[4] = {{xs[3] - xs[2], ys[3] - ys[2]},
                           {xs[3] - xs[2], ys[1] - ys[0]},
                           {xs[1] - xs[0], ys[1] - ys[0]},
                           {xs[1] - xs[0], ys[3] - ys[2]}};
    for (int corner = 0; corner < 4; ++corner) {
        std::vector<SDL_Vertex> fan;
        fan.push_back({{centres[corner].x, centres[corner].y}, c, {0, 0}});
        // Angles run counterclockwise as on the canvas, and the sine is subtracted below because
        // pixels run downwards: corner 0 goes from the bottom edge round to the right edge.
        const float start = -90.0f + 90.0f * static_cast<float>(corner);
        for (int s = 0; s <= kCornerSegments; ++s) {
            const float ang = (start + 90.0f * static_cast<float>(s) / kCornerSegments) * kPi / 180.0f;
            fan.push_back({{centres[corner].x + radii[corner].x * std::cos(ang),
                            centres[corner].y - radii[corner].y * std::sin(ang)},
                           c,
                           {0, 0}});
        }
        std::vector<int> indices;
        for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
        SDL_RenderGeometry(renderer_, nullptr, fan.data(), static_cast<int>(fan.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
}

// Ignores the item's transform, so call it only when that is the identity. A texture keeps its
// modulation between draws, which is why both values are set every time.
void SdlRenderer::Blit(const Item& item, SDL_Texture* texture, const Rect& r, Color color) {
    SetClip(item);
    SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_FRect dst = PixelRectF(viewport_, r);
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

void SdlRenderer::DrawImage(const Item& item, const Image& image) {
    Color color = image.color;
    color.a *= item.alpha;
    // An alpha of 0.002 is about half a step out of 255, too little to see.
    if (color.a <= 0.002f) return;
    Rect r = item.rect;
    Vec2 size = r.Size();
    if (size.x <= 0 || size.y <= 0) return;
    float fill = Clamp01(image.fillAmount);
    if (fill <= 0) return;

    SDL_Texture* texture = image.sprite.empty() ? nullptr : sprites_->Get(image.sprite);
    if (texture && image.preserveAspect) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        if (tw > 0 && th > 0) {
            // The smaller ratio makes the whole picture fit: a 50 by 50 texture in a 200 by 100
            // rectangle gets scale 2 and is centred at 100 by 100.
            float s = std::min(size.x / tw, size.y / th);
            Vec2 fitted{tw * s, th * s};
            Vec2 c = r.Center();
            r = {c - fitted * 0.5f, c + fitted * 0.5f};
            size = fitted;
        }
    }
    // Textures keep square corners. Other shapes get the full radius or a quarter of their shorter
    // side, whichever is less: 40 by 100 gives 10. A radius under one pixel is dropped on the next
    // line.
    float radius = texture ? 0 : std::min(kCornerRadius, 0.25f * std::min(size.x, size.y));
    if (radius * viewport_.scale < 1) radius = 0;
    int segments = radius > 0 ? kCornerSegments : 0;

    std::vector<Vec2> shape;
    bool radial = image.fillMethod == FillMethod::Radial90 || image.fillMethod == FillMethod::Radial180 ||
                  image.fillMethod == FillMethod::Radial360;
    if (fill < 1 && radial) {
        // All three fills run clockwise: a quarter from straight up around the bottom left corner,
        // a half from the left around the middle of the bottom edge, a full turn from straight
        // down around the centre. A full-turn fill of 0.25 covers the lower left quarter.
        switch (image.fillMethod) {
            case FillMethod::Radial90: shape = Pie(r, r.min, 90, -90 * fill); break;
            case FillMethod::Radial180: shape = Pie(r, {r.Center().x, r.min.y}, 180, -180 * fill); break;
            default: shape = Pie(r, r.Center(), -90, -360 * fill); break;
        }
    } else {
        shape = RoundedRect(r, radius, segments);
        if (fill < 1 && image.fillMethod == FillMethod::Horizontal) {
            // Keeps the left part: a rectangle from 100 to 300 with a fill of 0.25 is cut at 150.
            // The vertical fill keeps the bottom part in the same way.
            float edge = r.min.x + size.x * fill;
            shape = ClipHalfPlane(shape, [edge](Vec2 p) { return p.x - edge; });
        } else if (fill < 1 && image.fillMethod == FillMethod::Vertical) {
            float edge = r.min.y + size.y * fill;
            shape = ClipHalfPlane(shape, [edge](Vec2 p) { return p.y - edge; });
        }
    }

    // An image that names no sprite is meant as a plain coloured shape; only a named sprite
    // without a texture needs a placeholder.
    bool placeholder = !texture && !image.sprite.empty();
    // Two output pixels, expressed in canvas units.
    float outline = 2.0f / viewport_.scale;
    bool plain = fill >= 1 && item.transform.IsIdentity();
    // A partly filled image, or one too small to hold an edge on both sides, is drawn as its bare
    // shape even when its texture is missing.
    if (!placeholder || fill < 1 || size.x <= 3 * outline || size.y <= 3 * outline) {
        // The rectangle paths serve only full, unrotated images. The polygon gets the full r as
        // its texture frame, so a partial fill shows part of the picture and does not squeeze all
        // of it in.
        if (plain && texture) Blit(item, texture, r, color);
        else if (plain) FillRounded(item, r, radius, color);
        else DrawPolygon(item, shape, color, texture, r);
        return;
    }
    DrawPlaceholder(item, image, r, radius, color);
}

namespace {

float Luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// An edge that shows on light and dark fills.
Color EdgeFor(Color c) {
    // A light colour is darkened to 45 percent and a dark one is moved halfway to white: a channel
    // of 0.2 becomes 0.6. The alpha stays, so the edge fades with the fill.
    return Luminance(c) > 0.5f ? Color{c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, c.a}
                               : Color{c.r * 0.5f + 0.5f, c.g * 0.5f + 0.5f, c.b * 0.5f + 0.5f, c.a};
}

// The number of points is the same for any radius, so two circles can serve as the two halves of a
// ring. The first point is not repeated at the end, because the ring closes itself.
std::vector<Vec2> Circle(Vec2 centre, float radius) {
    constexpr int kSegments = 32;
    std::vector<Vec2> pts;
    for (int i = 0; i < kSegments; ++i) {
        float ang = 2 * kPi * i / kSegments;
        pts.push_back({centre.x + radius * std::cos(ang), centre.y + radius * std::sin(ang)});
    }
    return pts;
}

// The text a mark over a cell hides: the first text among the cell's own children, shown or not.
std::string CellText(const ScreenObject& mark) {
    const ScreenObject* cell = mark.parent();
    if (!cell) return {};
    for (const auto& child : cell->children()) {
        // The mark is a child of the same cell, so it has to skip itself. Only direct children are
        // searched.
        if (child.get() == &mark) continue;
        if (const Text* text = child->GetComponent<Text>(); text && !text->text.empty()) return text->PlainText();
    }
    return {};
}

}  // namespace

// Draws the fill, then the edge, then the label if there is one. color already holds the widget's
// tint and the inherited alpha, and the style's fill is multiplied by it, so a white widget shows
// the style's colour unchanged.
void SdlRenderer::DrawPlaceholder(const Item& item, const Image& image, const Rect& r, float radius, Color color) {
    const PlaceholderStyle style = PlaceholderFor(image.sprite);
    Color fill = color;
    if (style.fill)
        fill = {style.fill->r * color.r, style.fill->g * color.g, style.fill->b * color.b, style.fill->a * color.a};
    const float outline = 2.0f / viewport_.scale;
    Rect shapeRect = r;
    if (style.shape == PlaceholderShape::Disc) {
        // The disc takes the shorter side as its diameter and sits in the middle: 60 across in a
        // 100 by 60 rectangle.
        const float d = std::min(r.Size().x, r.Size().y);
        const Vec2 c = r.Center();
        shapeRect = {c - Vec2{d, d} * 0.5f, c + Vec2{d, d} * 0.5f};
        const float radiusOut = d * 0.5f, radiusIn = std::max(0.0f, radiusOut - outline);
        // The fill stops where the ring begins, so a see-through mark does not get darker where
        // the two would overlap.
        DrawPolygon(item, Circle(c, radiusIn), fill, nullptr, shapeRect);
        std::vector<Vec2> ring = Circle(c, radiusOut);
        std::vector<Vec2> inner = Circle(c, radiusIn);
        ring.insert(ring.end(), inner.begin(), inner.end());
        DrawPolygon(item, ring, EdgeFor(fill), nullptr, shapeRect, false);
    } else {
        Rect inner{r.min + Vec2{outline, outline}, r.max - Vec2{outline, outline}};
        std::vector<Vec2> outer = RoundedRect(r, radius, kCornerSegments);
        // The radius shrinks by the edge's width to keep the edge even round the corners. The
        // segments stay the same even at radius 0, because the ring needs as many inner points as
        // outer ones.
        std::vector<Vec2> innerShape = RoundedRect(inner, std::max(0.0f, radius - outline), kCornerSegments);
        FillRounded(item, inner, std::max(0.0f, radius - outline), fill);
        std::vector<Vec2> ring = outer;
        ring.insert(ring.end(), innerShape.begin(), innerShape.end());
        DrawPolygon(item, ring, EdgeFor(fill), nullptr, r, false);
    }

    std::string label;
    switch (style.label) {
        case PlaceholderLabel::None: return;
        case PlaceholderLabel::CellText: label = CellText(*item.object); break;
        // What a placeholder says gives way to the real texts drawn on it (a trophy's place).
        default:
            if (TextDrawnOver(shapeRect)) return;
            label = style.text;
            break;
    }
    if (label.empty()) return;
    // On the part of the shape the canvas shows (the clouds reach past its edge).
    const Rect canvas{{0, 0}, Engine::kReferenceResolution};
    // Both the size and the place of the label come from this visible part, so a shape reaching
    // past the canvas has its label centred on what can be seen.
    const Rect shown{{std::max(shapeRect.min.x, canvas.min.x), std::max(shapeRect.min.y, canvas.min.y)},
                     {std::min(shapeRect.max.x, canvas.max.x), std::min(shapeRect.max.y, canvas.max.y)}};
    if (shown.max.x <= shown.min.x || shown.max.y <= shown.min.y) return;
    // As large as the shape allows: the label's height share, narrowed for long words.
    const Vec2 size = shown.Size();
    std::size_t longest = 0, run = 0;
    for (char ch : label) {
        // Finds the longest word and not the whole length, as a label of several words can break
        // at its spaces.
        run = ch == ' ' ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    float fontSize = size.y * style.labelHeight;
    // Reckons a letter as 0.62 of the font size wide and leaves a tenth of the width free.
    // "LOCKED" in a 100 by 100 box at a height share of 0.3 would be 30 high, but 90 / (0.62 * 6)
    // brings it down to about 24.
    if (longest > 0) fontSize = std::min(fontSize, size.x * 0.9f / (0.62f * static_cast<float>(longest)));
    if (fontSize * viewport_.scale < 6) return;  // too small to read: the shape and colour say enough
    // Dark ink on light fills and white on dark ones. The label takes its alpha from the widget
    // and not from the style's fill, so it stays readable on a see-through backdrop.
    const Color ink = Luminance(fill) > 0.55f ? Color{0.08f, 0.08f, 0.12f, 1} : Color{1, 1, 1, 1};
    DrawTextBlock(item, shown, label, false, fontSize, ink, color.a, TextAnchor::MiddleCenter);
}

// Only later items count, since the list is in drawing order and those come out on top. A text
// counts when it is not empty, can be seen and has its centre inside r. With no frame being drawn,
// the answer is false.
bool SdlRenderer::TextDrawnOver(const Rect& r) const {
    if (!frameItems_) return false;
    for (std::size_t i = drawing_ + 1; i < frameItems_->size(); ++i) {
        const Item& above = (*frameItems_)[i];
        const auto* text = dynamic_cast<const Text*>(above.graphic);
        if (text && !text->text.empty() && text->color.a * above.alpha > 0.01f && r.Contains(above.rect.Center()))
            return true;
    }
    return false;
}

void SdlRenderer::DrawText(const Item& item, const Text& text) {
    float alpha = text.color.a * item.alpha;
    if (alpha <= 0.002f || text.text.empty()) return;
    DrawTextBlock(item, item.rect, text.text, text.richText, text.fontSize, text.color, alpha, text.alignment,
                  text.bold, text.characterSpacing);
}

// The text is rendered at output resolution, measured back into canvas units, placed by its
// alignment and then drawn as one textured quad.
void SdlRenderer::DrawTextBlock(const Item& item, const Rect& r, const std::string& content, bool rich, float fontSize,
                                Color base, float alpha, TextAnchor alignment, bool bold, float characterSpacing) {
    // The object's vertical scale goes into the rendering, so an enlarged text gets sharper glyphs
    // and not a stretched texture.
    float pixelsPerUnit = viewport_.scale * item.scale.y;
    int wrap = static_cast<int>(std::lround(r.Size().x * viewport_.scale));
    SdlTextRenderer::Block block =
        text_->Render(content, rich, fontSize, pixelsPerUnit, base, wrap, alignment, bold, characterSpacing);
    if (!block.texture) return;
    Vec2 size{block.width / viewport_.scale, block.height / viewport_.scale};
    float x = r.min.x, y = r.min.y;
    // The first switch settles left, centre or right and the second top, middle or bottom. The
    // default cases take the right-hand and the lower anchors.
    switch (alignment) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft: x = r.min.x; break;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: x = r.Center().x - size.x * 0.5f; break;
        default: x = r.max.x - size.x; break;
    }
    switch (alignment) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: y = r.max.y - size.y; break;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: y = r.Center().y - size.y * 0.5f; break;
        default: y = r.min.y; break;
    }
    // Whole pixels keep the glyphs sharp when nothing rotates.
    Vec2 topLeftPx = viewport_.ToPixels({x, y + size.y});
    Vec2 snapped{std::round(topLeftPx.x), std::round(topLeftPx.y)};
    // Moves the quad by the rounding error of its top left corner, turned back into canvas units
    // with y flipped. At scale 2 a corner at pixel (10.4, 20.7) snaps to (10, 21), which is a
    // shift of (-0.2, -0.15).
    Vec2 shift = Vec2{snapped.x - topLeftPx.x, -(snapped.y - topLeftPx.y)} * (1.0f / viewport_.scale);
    Rect quad{{x + shift.x, y + shift.y}, {x + shift.x + size.x, y + shift.y + size.y}};
    if (item.transform.IsIdentity()) {
        // Tinted white because the text's colour already went into the rendering; only the alpha
        // is added here.
        Blit(item, block.texture, quad, {1, 1, 1, alpha});
        return;
    }
    // A rotated text goes counterclockwise round the quad, with the quad itself as the texture
    // frame, so the whole texture is shown.
    std::vector<Vec2> corners{quad.min, {quad.max.x, quad.min.y}, quad.max, {quad.min.x, quad.max.y}};
    DrawPolygon(item, corners, {1, 1, 1, alpha}, block.texture, quad);
}

}  // namespace engine
