/*
 * Percent-encodes text for use in addresses, and hands an address to the registered Browser
 * service only after its scheme has been checked, so a refused address never reaches OpenUrl.
 */
#include "platform/browser.h"

#include <cctype>

#include "platform/log.h"
#include "platform/services.h"

namespace engine {

std::string EscapeUrlText(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes above 127 neither break isalnum nor index hex below zero. A space,
    // 0x20, gives %20.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool IsWebAddress(const std::string& url) {
    auto starts = [&url](const char* scheme) {
        const std::string s(scheme);
        if (url.size() <= s.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != s[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

bool OpenWebAddress(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Browser: not a web address, not opened");
        return false;
    }
    Browser* browser = Services::Get<Browser>();
    if (!browser) return false;
    browser->OpenUrl(url);
    return true;
}

}  // namespace engine
