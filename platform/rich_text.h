// Links inside a rich text (<link="id">words</link>) and the link under a point of the screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace engine {

class Text;

struct TextLink {
    std::string id;
    int index = 0;  // the link's place in the text, from 0
    int begin = 0;  // its characters in the plain text: [begin, end)
    int end = 0;
};

std::vector<TextLink> ParseTextLinks(const std::string& richText);
// The link under a point (screen units) of the text as it is laid out and measured; none outside the
// links.
std::optional<TextLink> FindLinkAt(const Text& text, Vec2 point);

}  // namespace engine
