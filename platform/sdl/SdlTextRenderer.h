// Texts with SDL_ttf: the simple rich-text tags (<b>, <i>, <color=...>, <size=...>), word wrapping to the
// widget's width and alignment of the lines. Laid-out texts are kept as textures while they are drawn.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/ui.h"

struct SDL_Color;
struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// A colour as SDL draws it, each channel clamped to 0..1 and rounded to a byte.
SDL_Color ToSdl(Color c);

// One stretch of text in one style.
struct RichSpan {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color;
    float size = 0;  // canvas units; 0: the widget's font size
};

// Splits rich text into styled spans; tags that are not the simple ones stay as text. `baseSize` resolves
// relative sizes (<size=150%>).
std::vector<RichSpan> ParseRichText(const std::string& text, float baseSize);
// "#RRGGBB", "#RRGGBBAA", "#RGB" or a few colour names; false when it is none of them.
bool ParseRichColor(const std::string& value, Color& out);

class SdlTextRenderer {
  public:
    // Empty paths pick DejaVu Sans; without any usable font texts are not drawn (and a warning is logged).
    explicit SdlTextRenderer(SDL_Renderer* renderer, std::string regularFont = {}, std::string boldFont = {});
    ~SdlTextRenderer();
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    bool HasFont() const { return !regularPath_.empty(); }

    struct Block {
        SDL_Texture* texture = nullptr;  // null: nothing to draw
        int width = 0;                   // pixels
        int height = 0;
    };
    // The text laid out at `pixelsPerUnit` output pixels per font unit, wrapped at `wrapWidth` pixels
    // (0: no wrapping), lines aligned as `alignment` says, in `base` colour where no tag sets one; all of
    // it bold with `bold`, and `characterSpacing` hundredths of the font size after each character.
    Block Render(const std::string& text, bool rich, float fontSize, float pixelsPerUnit, Color base, int wrapWidth,
                 TextAnchor alignment, bool bold = false, float characterSpacing = 0);

    // Drops textures not drawn for a while; called once per frame.
    void EndFrame();
    std::size_t CachedTextures() const { return cache_.size(); }

  private:
    TTF_Font* Font(int pixels, bool bold, bool italic);
    SDL_Texture* Layout(const std::string& text, bool rich, float fontSize, float pixelsPerUnit, Color base,
                        int wrapWidth, int horizontal, bool bold, float characterSpacing, int& width, int& height);

    struct Cached {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    std::string regularPath_;
    std::string boldPath_;  // empty: the regular face with the bold style
    bool ttfStarted_ = false;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Cached> cache_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
