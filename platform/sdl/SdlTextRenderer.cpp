/*
 * Turns strings, plain or with rich text tags, into textures ready to draw. Render looks the
 * request up in a cache; on a miss Layout parses the tags into spans, cuts them into pieces,
 * arranges these in lines and paints them on one surface that becomes the texture. Fonts are
 * opened on demand and shared between layouts. EndFrame has to run between frames: it advances the
 * frame count that ages the cached textures and drops those no longer drawn, along with the fonts
 * when too many are open.
 */
#include "platform/sdl/SdlTextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/log.h"

namespace engine {

namespace {

constexpr const char* kRegularFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};
constexpr const char* kBoldFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
};

// Textures not drawn for this many frames are dropped.
constexpr std::uint64_t kKeepFrames = 30;
// Checked only in EndFrame, so a single frame may open more fonts than this.
constexpr std::size_t kMaxFonts = 48;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Unquote(std::string v) {
    // Only a matching pair is removed. The size check keeps a lone quote from counting as both
    // ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

bool UsableFile(const std::string& path) {
    // The error code overload reports an unreadable path as not usable instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string FirstUsable(const std::string& wanted, const char* const* candidates, std::size_t count) {
    if (UsableFile(wanted)) return wanted;
    for (std::size_t i = 0; i < count; ++i)
        if (UsableFile(candidates[i])) return candidates[i];
    return {};
}

}  // namespace

SDL_Color ToSdl(Color c) {
    // Values outside 0 to 1 are clamped before scaling, as they would wrap in a byte. 0.5 becomes
    // 127.5 and rounds to 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Accepts # with 3, 4, 6 or 8 hex digits, or one of the names below in exactly that lower case
// spelling. On failure out is left untouched.
bool ParseRichColor(const std::string& raw, Color& out) {
    std::string v = Unquote(raw);
    if (!v.empty() && v[0] == '#') {
        std::string h = v.substr(1);
        // All digits are checked first, because the two helpers below would compute with the -1 of
        // a bad digit.
        for (char c : h)
            if (HexDigit(c) < 0) return false;
        auto pair = [&](std::size_t i) { return (HexDigit(h[i]) * 16 + HexDigit(h[i + 1])) / 255.0f; };
        // Times 17 is the same as doubling the digit: 8 gives 136, which is 0x88, and F gives 255.
        auto single = [&](std::size_t i) { return HexDigit(h[i]) * 17 / 255.0f; };
        if (h.size() == 6 || h.size() == 8) {
            out = {pair(0), pair(2), pair(4), h.size() == 8 ? pair(6) : 1.0f};
            return true;
        }
        if (h.size() == 3 || h.size() == 4) {
            out = {single(0), single(1), single(2), h.size() == 4 ? single(3) : 1.0f};
            return true;
        }
        return false;
    }
    static const std::pair<const char*, Color> kNames[] = {
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (auto& [name, color] : kNames)
        if (v == name) {
            out = color;
            return true;
        }
    return false;
}

// Nested tags are tracked by counters for bold and italic and by stacks for colour and size. Text
// gathers in current until a tag changes the style, so "a<b>c</b>" gives a plain "a" and a bold
// "c". Empty spans are not produced.
std::vector<RichSpan> ParseRichText(const std::string& text, float baseSize) {
    std::vector<RichSpan> spans;
    int bold = 0, italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::string current;
    // Stores the gathered text with the style in force, so it must run before a tag changes the
    // counters or stacks. A size of 0 tells Layout to use the text's own font size.
    auto flush = [&] {
        if (current.empty()) return;
        RichSpan s;
        s.text = std::move(current);
        s.bold = bold > 0;
        s.italic = italic > 0;
        s.hasColor = !colors.empty();
        if (s.hasColor) s.color = colors.back();
        s.size = sizes.empty() ? 0 : sizes.back();
        spans.push_back(std::move(s));
        current.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool closing = !tag.empty() && tag[0] == '/';
                if (closing) tag.erase(0, 1);
                // The name ends at the first equals sign or space: "color=#FFD54F" splits into
                // "color" and "#FFD54F".
                std::string name = tag.substr(0, tag.find_first_of("= "));
                std::string value;
                if (auto eq = tag.find('='); eq != std::string::npos) value = tag.substr(eq + 1);
                bool handled = true;
                if (name == "b") {
                    flush();
                    // The lower bound of 0 makes a stray closing tag harmless; a negative count
                    // would swallow the next opening tag.
                    bold = std::max(0, bold + (closing ? -1 : 1));
                } else if (name == "i") {
                    flush();
                    italic = std::max(0, italic + (closing ? -1 : 1));
                } else if (name == "color") {
                    flush();
                    Color c;
                    if (closing) {
                        if (!colors.empty()) colors.pop_back();
                    } else if (ParseRichColor(value, c)) {
                        colors.push_back(c);
                    } else {
                        // An unreadable colour still pushes an entry, so that its closing tag
                        // removes this one and not the colour of an enclosing tag.
                        colors.push_back(colors.empty() ? Color::White() : colors.back());
                    }
                } else if (name == "size") {
                    flush();
                    if (closing) {
                        if (!sizes.empty()) sizes.pop_back();
                    } else {
                        std::string v = Unquote(value);
                        // Percentages refer to the enclosing size: at base 40, 50% gives 20, and
                        // another 50% inside it gives 10. Zero, negative or unreadable sizes push
                        // the enclosing size, which keeps opening and closing tags paired.
                        float base = sizes.empty() ? baseSize : sizes.back();
                        float size = base;
                        if (!v.empty() && v.back() == '%') size = base * std::strtof(v.c_str(), nullptr) / 100.0f;
                        else if (!v.empty()) size = std::strtof(v.c_str(), nullptr);
                        sizes.push_back(size > 0 ? size : base);
                    }
                } else if (name == "br" && !closing) {
                    current.push_back('\n');
                } else if (name == "u" || name == "s" || name == "material" || name == "quad" || name == "sprite") {
                    // Known tags without a drawing of their own here: dropped as the plain text drops them.
                } else {
                    // An unknown tag is kept as text: its "<" is added below and scanning goes on
                    // with the next character. The same happens to a "<" with no ">" after it.
                    handled = false;
                }
                if (handled) {
                    i = close;
                    continue;
                }
            }
        }
        current.push_back(text[i]);
    }
    flush();
    return spans;
}

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer, std::string regularFont, std::string boldFont)
    : renderer_(renderer) {
    // SDL_ttf counts its starts, so every renderer starts and stops it once.
    if (TTF_Init() != 0) {
        Log::Warning(std::string("text: SDL_ttf did not start (") + TTF_GetError() + "); texts are not drawn");
        return;
    }
    ttfStarted_ = true;
    regularPath_ = FirstUsable(regularFont, kRegularFonts, std::size(kRegularFonts));
    boldPath_ = FirstUsable(boldFont, kBoldFonts, std::size(kBoldFonts));
    // If only a bold font was found it serves for regular text too, so an empty regular path means
    // there is no font at all.
    if (regularPath_.empty()) regularPath_ = boldPath_;
    if (regularPath_.empty()) Log::Warning("text: no font found (install fonts-dejavu-core); texts are not drawn");
}

SdlTextRenderer::~SdlTextRenderer() {
    for (auto& [key, c] : cache_) SDL_DestroyTexture(c.texture);
    // Fonts have to be closed before TTF_Quit, which runs only if this object's own TTF_Init
    // succeeded.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

// The cache owns the font; the pointer is good until EndFrame empties the font cache. Sizes are
// clamped before the lookup, so everything above 512 pixels shares one entry per style.
TTF_Font* SdlTextRenderer::Font(int pixels, bool bold, bool italic) {
    pixels = std::clamp(pixels, 1, 512);
    auto key = std::make_tuple(pixels, bold, italic);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    bool boldFace = bold && !boldPath_.empty();
    TTF_Font* font = TTF_OpenFont((boldFace ? boldPath_ : regularPath_).c_str(), pixels);
    if (!font && boldFace) font = TTF_OpenFont(regularPath_.c_str(), pixels);
    if (font) {
        // Bold is synthesised only when no bold file is in use, as a bold face would otherwise be
        // thickened twice. Italic is synthesised in both cases.
        int style = (bold && !boldFace ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
        TTF_SetFontStyle(font, style);
    }
    fonts_[key] = font;  // a failed open is remembered too, so it is not retried every frame
    return font;
}

namespace {

// The smallest unit of layout: a word, a run of spaces, a line break, or one glyph of a spaced
// word. Neighbouring Word pieces form one word, even when a tag in its middle gives them different
// fonts or colours.
struct Piece {
    std::string text;
    TTF_Font* font = nullptr;
    SDL_Color color{};
    enum Kind { Word, Space, Newline } kind = Word;
    int width = 0;
    int ascent = 0;
    int lineSkip = 0;
    // Set closer than its own width: drawn over its neighbour, blended.
    bool overlaps = false;
};

// Holds indices into the piece list. A height of 0 means that nothing has set the line's metrics
// yet.
struct Line {
    std::vector<std::size_t> pieces;
    int width = 0;
    int ascent = 0;
    int height = 0;
};

}  // namespace

// Sizes are in canvas units and become pixels through pixelsPerUnit, while wrapWidth is already in
// pixels and 0 or less turns wrapping off. Returns null without setting the output sizes when
// there is no base font, nothing with a width, or no surface.
SDL_Texture* SdlTextRenderer::Layout(const std::string& text, bool rich, float fontSize, float pixelsPerUnit,
                                     Color base, int wrapWidth, int horizontal, bool bold, float characterSpacing,
                                     int& outWidth, int& outHeight) {
    std::vector<RichSpan> spans;
    if (rich) spans = ParseRichText(text, fontSize);
    else spans.push_back({text, false, false, false, {}, 0});

    TTF_Font* baseFont = Font(static_cast<int>(std::lround(fontSize * pixelsPerUnit)), false, false);
    if (!baseFont) return nullptr;

    std::vector<Piece> pieces;
    for (const RichSpan& s : spans) {
        float size = s.size > 0 ? s.size : fontSize;
        TTF_Font* font = Font(static_cast<int>(std::lround(size * pixelsPerUnit)), s.bold || bold, s.italic);
        if (!font) continue;
        // Character spacing is in hundredths of the font size: 5 at size 40 and 2 pixels per unit
        // gives 4 pixels.
        const int spacing = static_cast<int>(std::lround(characterSpacing / 100.0f * size * pixelsPerUnit));
        // The base colour's alpha is replaced by 1 and is not part of the cache key in Render, so
        // a fading text keeps one texture. The alpha of a colour tag is painted in.
        Color c = s.hasColor ? Color{s.color.r, s.color.g, s.color.b, s.color.a} : Color{base.r, base.g, base.b, 1};
        SDL_Color sc = ToSdl(c);
        std::size_t i = 0;
        while (i < s.text.size()) {
            Piece p;
            p.font = font;
            p.color = sc;
            char ch = s.text[i];
            std::size_t j = i + 1;
            if (ch == '\n') {
                p.kind = Piece::Newline;
            } else if (ch == ' ' || ch == '\t') {
                p.kind = Piece::Space;
                while (j < s.text.size() && (s.text[j] == ' ' || s.text[j] == '\t')) ++j;
            } else {
                while (j < s.text.size() && s.text[j] != ' ' && s.text[j] != '\t' && s.text[j] != '\n' &&
                       s.text[j] != '\r')
                    ++j;
            }
            if (ch == '\r') {
                i = j;
                continue;
            }
            p.text = s.text.substr(i, j - i);
            // Tabs are turned into spaces before measuring, so a tab is one space wide.
            if (p.kind == Piece::Space)
                for (char& sp : p.text) sp = ' ';
            p.ascent = TTF_FontAscent(font);
            p.lineSkip = TTF_FontLineSkip(font);
            if (p.kind == Piece::Word && spacing != 0) {
                // Spaced glyphs are placed one by one, each a piece of the same word.
                for (std::size_t g = 0; g < p.text.size();) {
                    // Bytes of the form 10xxxxxx continue a UTF-8 character and stay with its
                    // first byte, so a two-byte letter is one glyph.
                    std::size_t next = g + 1;
                    while (next < p.text.size() && (static_cast<unsigned char>(p.text[next]) & 0xC0) == 0x80) ++next;
                    Piece glyph = p;
                    glyph.text = p.text.substr(g, next - g);
                    int w = 0, h = 0;
                    TTF_SizeUTF8(font, glyph.text.c_str(), &w, &h);
                    // Strong negative spacing stops at width 0: glyphs may stack up but do not run
                    // backwards.
                    glyph.width = std::max(0, w + spacing);
                    glyph.overlaps = spacing < 0;
                    pieces.push_back(std::move(glyph));
                    g = next;
                }
                i = j;
                continue;
            }
            if (p.kind != Piece::Newline) {
                int w = 0, h = 0;
                TTF_SizeUTF8(font, p.text.c_str(), &w, &h);
                p.width = std::max(0, w + (p.kind == Piece::Space ? spacing * static_cast<int>(p.text.size()) : 0));
            }
            pieces.push_back(std::move(p));
            i = j;
        }
    }

    // Lines, breaking before a word (a run of word pieces with no space between) that would pass the width.
    std::vector<Line> lines(1);
    // Measures the whole word from its first piece, so a word split by tags or spacing moves to
    // the next line in one go.
    auto unitWidth = [&](std::size_t from) {
        int w = 0;
        for (std::size_t k = from; k < pieces.size() && pieces[k].kind == Piece::Word; ++k) w += pieces[k].width;
        return w;
    };
    auto hasWords = [&](const Line& l) {
        return std::any_of(l.pieces.begin(), l.pieces.end(),
                           [&](std::size_t k) { return pieces[k].kind == Piece::Word; });
    };
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        Piece& p = pieces[k];
        Line* line = &lines.back();
        if (p.kind == Piece::Newline) {
            // A blank line takes its height from the font of the line break itself; a line that
            // already has pieces keeps its own.
            if (line->height == 0) {
                line->height = p.lineSkip;
                line->ascent = p.ascent;
            }
            lines.emplace_back();
            continue;
        }
        bool startsUnit = p.kind == Piece::Word && (k == 0 || pieces[k - 1].kind != Piece::Word);
        // With width 100, a line of a 60 wide word and a 10 wide space breaks before a 35 wide
        // word, as 105 passes the limit. A line without words is not broken, so an overlong word
        // stays whole and may exceed the width.
        if (startsUnit && wrapWidth > 0 && hasWords(*line) && line->width + unitWidth(k) > wrapWidth) {
            // Trailing spaces do not count at a break.
            while (!line->pieces.empty() && pieces[line->pieces.back()].kind == Piece::Space) {
                line->width -= pieces[line->pieces.back()].width;
                line->pieces.pop_back();
            }
            lines.emplace_back();
            line = &lines.back();
        }
        // With wrapping on, spaces that open a line are left out, except on the first line, which
        // keeps its indent.
        if (p.kind == Piece::Space && line->pieces.empty() && lines.size() > 1 && wrapWidth > 0) continue;
        line->pieces.push_back(k);
        line->width += p.width;
        line->ascent = std::max(line->ascent, p.ascent);
        line->height = std::max(line->height, p.lineSkip);
    }
    int width = 0, height = 0;
    for (Line& l : lines) {
        // Lines that got no pieces, such as the one after a final line break, still need a height
        // and take it from the base font.
        if (l.height == 0) {
            l.height = TTF_FontLineSkip(baseFont);
            l.ascent = TTF_FontAscent(baseFont);
        }
        width = std::max(width, l.width);
        height += l.height;
    }
    // Text made only of line breaks has height but no width, and ends here without a texture.
    if (width <= 0 || height <= 0) return nullptr;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    int y = 0;
    for (const Line& l : lines) {
        // Lines are aligned within the widest line, not within wrapWidth, so placing the block in
        // its rectangle is left to the caller. In a block 200 wide, a line of 150 starts at 0, 25
        // or 50.
        int x = horizontal == 0 ? 0 : horizontal == 1 ? (width - l.width) / 2 : width - l.width;
        for (std::size_t k : l.pieces) {
            const Piece& p = pieces[k];
            if (p.kind == Piece::Word) {
                if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), p.color)) {
                    // Copied, not blended: the target is transparent and pieces do not overlap, unless
                    // they are set closer.
                    SDL_SetSurfaceBlendMode(glyphs, p.overlaps ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                    // Pieces of different sizes share a baseline: with a line ascent of 40, a
                    // piece with ascent 28 is set 12 pixels lower.
                    SDL_Rect dst{x, y + l.ascent - p.ascent, glyphs->w, glyphs->h};
                    SDL_BlitSurface(glyphs, nullptr, surface, &dst);
                    SDL_FreeSurface(glyphs);
                }
            }
            // Advances by the measured width and not the surface's, because the width includes the
            // spacing. Spaces paint nothing and only move x.
            x += p.width;
        }
        y += l.height;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    outWidth = width;
    outHeight = height;
    return texture;
}

// The returned texture belongs to the cache: the caller must not destroy it, nor keep it across
// frames, since EndFrame may drop it. Only the horizontal part of the alignment matters here.
SdlTextRenderer::Block SdlTextRenderer::Render(const std::string& text, bool rich, float fontSize, float pixelsPerUnit,
                                               Color base, int wrapWidth, TextAnchor alignment, bool bold,
                                               float characterSpacing) {
    if (!HasFont() || text.empty() || fontSize <= 0 || pixelsPerUnit <= 0) return {};
    int horizontal = 0;
    switch (alignment) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: horizontal = 1; break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: horizontal = 2; break;
        default: break;
    }
    SDL_Color c = ToSdl(base);
    std::string key = text;
    key += '\x1f';
    // Font size is in the key beside the pixel size because tags with absolute sizes scale by
    // pixelsPerUnit alone: size 20 at 2 and size 40 at 1 both give 40 pixels, but a tag of size 10
    // gives 20 or 10. Rounding to eighths lets nearly equal scales share an entry.
    key += std::to_string(rich) + ',' + std::to_string(std::lround(fontSize * pixelsPerUnit * 8)) + ',' +
           std::to_string(std::lround(fontSize * 8)) + ',' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' +
           std::to_string(c.b) + ',' + std::to_string(wrapWidth) + ',' + std::to_string(horizontal) + ',' +
           std::to_string(bold) + ',' + std::to_string(std::lround(characterSpacing * 100));
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        Cached entry;
        entry.texture = Layout(text, rich, fontSize, pixelsPerUnit, base, wrapWidth, horizontal, bold, characterSpacing,
                               entry.width, entry.height);
        // A null texture is stored as well, so a text that cannot be laid out is not tried again
        // while it keeps being asked for.
        it = cache_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return {it->second.texture, it->second.width, it->second.height};
}

void SdlTextRenderer::EndFrame() {
    ++frame_;
    if (fonts_.size() > kMaxFonts) {
        // Animated scales ask for many sizes; start over rather than grow without end. Only between
        // frames: a layout holds its fonts while it runs. Cached textures do not refer to fonts.
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
        fonts_.clear();
    }
    for (auto it = cache_.begin(); it != cache_.end();) {
        // The count was raised above, so a texture last used in frame 10 goes when the count
        // reaches 41. One that is drawn in every frame stays.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
