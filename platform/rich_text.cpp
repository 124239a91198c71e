/*
 * Maps a point on the screen to the link drawn there. ParseTextLinks turns the tagged text into
 * ranges of plain-text character indexes; FindLinkAt breaks the plain text into lines, turns the
 * point into a line and column, and looks the resulting index up in those ranges. Both must count
 * characters alike, or links would answer beside their words.
 */
#include "platform/rich_text.h"

#include <cmath>
#include <utility>

#include "platform/frame.h"
#include "platform/ui.h"

namespace engine {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the two bytes of "é"
// make one character.
bool IsCharacterStart(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

// In `Hi <link="a">you</link>` the link gets begin 3 and end 6. A link that is never closed is not
// returned, and a "<" with no ">" after it counts as a character.
std::vector<TextLink> ParseTextLinks(const std::string& richText) {
    std::vector<TextLink> links;
    int characters = 0;
    std::optional<TextLink> open;
    for (std::size_t i = 0; i < richText.size(); ++i) {
        if (richText[i] == '<') {
            const std::size_t close = richText.find('>', i);
            if (close != std::string::npos) {
                const std::string tag = richText.substr(i + 1, close - i - 1);
                if (tag.rfind("link=", 0) == 0) {
                    std::string id = tag.substr(5);
                    if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
                        id = id.substr(1, id.size() - 2);
                    // Only one link is open at a time, so a second opening tag replaces an
                    // unfinished one and index still matches the final place in `links`.
                    open = TextLink{id, static_cast<int>(links.size()), characters, characters};
                    i = close;
                    continue;
                }
                if (tag == "/link") {
                    if (open) {
                        open->end = characters;
                        links.push_back(*open);
                        open.reset();
                    }
                    i = close;
                    continue;
                }
                // Any other tag the text hides is no character either.
                const std::string stripped = StripRichText(richText.substr(i, close - i + 1));
                // A tag that StripRichText keeps falls through, and its characters are counted one
                // by one.
                if (stripped.empty()) {
                    i = close;
                    continue;
                }
            }
        }
        if (IsCharacterStart(richText[i])) ++characters;
    }
    return links;
}

std::optional<TextLink> FindLinkAt(const Text& text, Vec2 point) {
    const Engine* e = Engine::TryCurrent();
    if (!e || !text.objectPtr()) return std::nullopt;
    const std::vector<TextLink> links = ParseTextLinks(text.text);
    if (links.empty()) return std::nullopt;
    const Rect rect = e->WorldRect(text.object());
    const Vec2 box = text.BoxSize();
    if (box.x <= 0 || box.y <= 0) return std::nullopt;
    const float scale = rect.Size().x / box.x;
    // The same lines as the fixed-width measure: a character is half the font size wide.
    const float charWidth = text.fontSize * 0.5f;
    const float lineHeight = text.fontSize * 1.2f;
    // The small addition keeps a quotient such as 9.99999 from flooring to 9. A box narrower than
    // one character still takes one per line.
    const int perLine = std::max(1, static_cast<int>(std::floor(box.x / charWidth + 1e-4f)));
    std::vector<std::pair<int, int>> lines;  // first character, count
    const std::string plain = text.PlainText();
    // `index` counts newlines too, though no line includes them: "ab\ncd" gives (0, 2) and (3, 2).
    // With perLine 3, "abcde" gives (0, 3) and (3, 2).
    int index = 0, first = 0, count = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (!IsCharacterStart(plain[i])) continue;
        if (plain[i] == '\n') {
            lines.emplace_back(first, count);
            first = index + 1;
            count = 0;
        } else if (count == perLine) {
            lines.emplace_back(first, count);
            first = index;
            count = 1;
        } else {
            ++count;
        }
        ++index;
    }
    lines.emplace_back(first, count);

    // The alignment value is read as row * 3 + column, so 4 gives 0.5 both ways, the centre.
    const int anchor = static_cast<int>(text.alignment);
    const float horizontal = 0.5f * static_cast<float>(anchor % 3);
    const float vertical = 0.5f * static_cast<float>(anchor / 3);
    const float x = (point.x - rect.min.x) / scale;
    const float fromTop =
        (rect.max.y - point.y) / scale - (box.y - lineHeight * static_cast<float>(lines.size())) * vertical;
    if (fromTop < 0) return std::nullopt;
    const auto line = static_cast<std::size_t>(fromTop / lineHeight);
    if (line >= lines.size()) return std::nullopt;
    const auto [lineFirst, lineCount] = lines[line];
    // Each line is aligned by its own length: 10 characters 5 wide, centred in a box of 100, start
    // at 25.
    const float left = x - (box.x - charWidth * static_cast<float>(lineCount)) * horizontal;
    if (left < 0) return std::nullopt;
    const int column = static_cast<int>(left / charWidth);
    if (column >= lineCount) return std::nullopt;
    const int character = lineFirst + column;
    for (const TextLink& link : links)
        if (character >= link.begin && character < link.end) return link;
    return std::nullopt;
}

}  // namespace engine
