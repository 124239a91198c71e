#include "platform/files.h"

namespace engine {

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    // ".." inside a name is harmless without separators, but such names are never legitimate here.
    return name.find("..") == std::string_view::npos;
}

}  // namespace engine
