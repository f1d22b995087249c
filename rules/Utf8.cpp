/*
 * Steps through UTF-8 text and cuts it by character, leaving the decoding itself to kelo::util.
 */
#include "rules/Utf8.h"

#include <limits>

namespace tarvekrules_35_0 {

std::uint16_t utf8NaechstesZeichen(std::string::size_type& position, const std::string& text) {
    if (position >= text.size()) {
        position = std::string::npos;
        return UTF8_FEHLER;
    }
    std::size_t laenge = 0;
    const std::uint16_t zeichen = kelo::util::decodeUtf8(text, position, laenge);
    // A caller that loops must compare position before and after the call, because a malformed
    // sequence leaves it unmoved.
    position += laenge;
    return zeichen;
}

std::string utf8Substring(const std::string& text, std::uint32_t start, std::uint32_t count) {
    // Capped because start + count can wrap in 32 bits: start 5 with count 4294967295 would end at
    // 4 and give an empty text; capped, the scan runs to the end.
    const std::uint32_t ende = count > std::numeric_limits<std::uint32_t>::max() - start
                                   ? std::numeric_limits<std::uint32_t>::max()
                                   : start + count;
    std::string ausgabe;
    std::uint32_t index = 0;
    std::string::size_type position = 0;
    while (position < text.size() && index < ende) {
        // A malformed byte is one character of its own (U+FFFF), so the scan always moves on.
        const std::uint16_t zeichen = kelo::util::nextUtf8CodePoint(position, text);
        if (index >= start) {
            kelo::util::writeUtf8(ausgabe, zeichen);
        }
        ++index;
    }
    return ausgabe;
}

}  // namespace tarvekrules_35_0
