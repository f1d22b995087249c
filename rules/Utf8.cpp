#include "rules/Utf8.h"

#include "util/Utf8.h"

#include <limits>
#include <sstream>

namespace tarvekrules_35_0 {

std::uint16_t utf8NaechstesZeichen(std::string::size_type& position, const std::string& text) {
    if (position >= text.size()) {
        position = std::string::npos;
        return UTF8_FEHLER;
    }
    const unsigned char c = static_cast<unsigned char>(text[position]);
    if (c < 0x80) {
        ++position;
        return c;
    }
    std::string::size_type folgebytes;
    std::uint16_t wert;
    if ((c & 0xE0) == 0xC0) {
        folgebytes = 1;
        wert = c & 0x3F;
    } else if ((c & 0xF0) == 0xE0) {
        folgebytes = 2;
        wert = c & 0x0F;
    } else {
        // A continuation byte, or the lead byte of four and more bytes.
        return UTF8_FEHLER;
    }
    if (position + folgebytes >= text.size()) {
        return UTF8_FEHLER;
    }
    for (std::string::size_type i = 1; i <= folgebytes; ++i) {
        const unsigned char folge = static_cast<unsigned char>(text[position + i]);
        if ((folge & 0xC0) != 0x80) {
            return UTF8_FEHLER;
        }
        wert = static_cast<std::uint16_t>(wert * 64 + (folge & 0x3F));
    }
    position += folgebytes + 1;
    return wert;
}

std::uint32_t utf8Length(const std::string& text) {
    std::uint32_t anzahl = 0;
    std::string::size_type position = 0;
    while (position < text.size()) {
        // An ASCII byte is one character: no decoding (nearly every value is ASCII).
        if (static_cast<unsigned char>(text[position]) < 0x80) {
            ++position;
            ++anzahl;
            continue;
        }
        if (utf8NaechstesZeichen(position, text) == UTF8_FEHLER) {
            return static_cast<std::uint32_t>(text.size());
        }
        ++anzahl;
    }
    return anzahl;
}

std::string utf8Substring(const std::string& text, std::uint32_t start, std::uint32_t count) {
    const std::uint32_t ende = count > std::numeric_limits<std::uint32_t>::max() - start
                                   ? std::numeric_limits<std::uint32_t>::max()
                                   : start + count;
    std::ostringstream ausgabe;
    std::uint32_t index = 0;
    std::string::size_type position = 0;
    while (position < text.size() && index < ende) {
        const std::string::size_type vorher = position;
        std::uint16_t zeichen = utf8NaechstesZeichen(position, text);
        if (position == vorher) {
            // A malformed byte is one character of its own, so the scan
            // always moves on.
            zeichen = UTF8_FEHLER;
            position = vorher + 1;
        }
        if (index >= start) {
            utf8SchreibeZeichen(ausgabe, zeichen);
        }
        ++index;
    }
    return ausgabe.str();
}

void utf8SchreibeZeichen(std::ostream& stream, std::uint16_t codePoint) {
    kelo::util::writeUtf8(stream, codePoint);
}

}  // namespace tarvekrules_35_0
