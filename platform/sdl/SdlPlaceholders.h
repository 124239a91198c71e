// How a picture without a file is drawn, by its name: the widget keeps its place, size and colour, and
// the placeholder says what the picture is (a daub mark with the cell's number, a ball in its letter's
// colour, a chest's or a power-up's short name...). One table of kinds, first match wins; a name no
// kind knows is drawn as a box with its words.
#pragma once

#include <optional>
#include <string>

#include "platform/types.h"

namespace engine {

enum class PlaceholderShape { Box, Disc };

enum class PlaceholderLabel {
    None,      // the widget's own texts say it (a ball's letter and number)
    Fixed,     // the kind's text
    Name,      // the picture name's words ("single_daub_powerup_icon" -> "SINGLE DAUB")
    CellText,  // a mark over a cell repeats the cell's text, which the mark hides (the daubed number)
};

struct PlaceholderStyle {
    const char* kind = "picture";  // the table's name for it, for tests and --list-assets readers
    PlaceholderShape shape = PlaceholderShape::Box;
    std::optional<Color> fill;  // replaces white; the widget's colour still tints it
    PlaceholderLabel label = PlaceholderLabel::Name;
    std::string text;          // the label, when it does not come from the cell
    float labelHeight = 0.3f;  // of the shape's height
};

PlaceholderStyle PlaceholderFor(const std::string& picture);

// The words of a picture name that say what it is, upper case: "chest_wooden" -> "WOODEN CHEST".
std::string PictureShortName(const std::string& picture);

}  // namespace engine
