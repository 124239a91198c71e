// Draws the widget tree every frame: canvas sorting order first, then hierarchy order; images as their
// picture, or as their colour with rounded corners (a named picture without a file is drawn as a
// placeholder that says what it is, see SdlPlaceholders.h); fill amounts; texts; fading-group alpha, scale, rotation
// and masks. The reference canvas is scaled to fit the output with letterboxing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/CanvasViewport.h"
#include "platform/ui.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlTextRenderer;
class SdlSpriteCache;

struct SdlRendererOptions {
    std::string spritesFolder;  // PNG pictures by name; empty: placeholders everywhere
    std::string regularFont;    // empty: DejaVu Sans
    std::string boldFont;
    Color background{0.09f, 0.11f, 0.15f, 1};  // the canvas; the letterbox bars are black
};

class SdlRenderer {
  public:
    SdlRenderer(SDL_Renderer* renderer, SdlRendererOptions options = {});
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output and draws every visible widget of the engine's loaded screens.
    void Render(const Engine& engine);
    // Renders and presents in the engine's draw phase.
    void Install(Engine& engine);
    static void Uninstall(Engine& engine) { engine.drawHook = nullptr; }

    // The canvas placement for the current output size.
    CanvasViewport Viewport() const;
    bool HasFont() const;
    // The pictures drawn by name; pictures loaded at run time are registered here.
    SdlSpriteCache& sprites() { return *sprites_; }
    int lastDrawCount() const { return lastDrawCount_; }

  private:
    struct Item;
    void Collect(const Engine& engine, std::vector<Item>& items) const;
    void DrawImage(const Item& item, const Image& image);
    void DrawText(const Item& item, const Text& text);
    void DrawTextBlock(const Item& item, const Rect& r, const std::string& content, bool rich, float fontSize,
                       Color base, float alpha, TextAnchor alignment, bool bold = false, float characterSpacing = 0);
    // A named picture without a file, drawn as its kind in the placeholder table says.
    void DrawPlaceholder(const Item& item, const Image& image, const Rect& r, float radius, Color color);
    // A text drawn over the picture being drawn says what it is (a button's label, a panel's name).
    bool TextDrawnOver(const Rect& r) const;
    void DrawPolygon(const Item& item, const std::vector<Vec2>& polygon, Color color, SDL_Texture* texture,
                     const Rect& uvRect, bool fan = true);
    void SetClip(const Item& item);
    // Fast paths for what nothing rotates: rectangles and pictures as blits, rounded corners as small fans.
    void FillRounded(const Item& item, const Rect& r, float radius, Color color);
    void Blit(const Item& item, SDL_Texture* texture, const Rect& r, Color color);

    SDL_Renderer* renderer_;
    SdlRendererOptions options_;
    std::unique_ptr<SdlTextRenderer> text_;
    std::unique_ptr<SdlSpriteCache> sprites_;
    CanvasViewport viewport_;
    int lastDrawCount_ = 0;
    // The frame's drawing list while it is drawn, and the place of the item being drawn.
    const std::vector<Item>* frameItems_ = nullptr;
    std::size_t drawing_ = 0;
    bool clipSet_ = false;
    int clip_[4] = {0, 0, 0, 0};
};

}  // namespace engine
