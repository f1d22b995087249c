#include "util/xml/XmlStreamWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "util/StringUtil.h"
#include "util/Utf8.h"

namespace kelo {
namespace util {
namespace xml {

namespace {

const char* const kNoOpenElement =
    "Fehler beim schreiben eines Elementendes: Es gibt kein offenes Element.";
const char* const kNoPendingTag =
    "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist";
const char* const kNamespaceNotFound = "Namensraum nicht gefunden";
const std::string NO_PREFIX;

// Replacement of one byte, or nullptr when it is written as it is.
const char* textEscape(char c) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        default: return nullptr;
    }
}

// TAB, LF and CR become references too: a parser normalises them to blanks
// in attribute values, so only references read back unchanged.
const char* attributeEscape(char c) {
    switch (c) {
        case '"': return "&quot;";
        case '\t': return "&#9;";
        case '\n': return "&#10;";
        case '\r': return "&#13;";
        default: return textEscape(c);
    }
}

[[noreturn]] void refuseCharacter(std::size_t position) {
    throw XmlStreamWriterException("Ungueltiges Zeichen in XML-Daten an Byte-Position " + std::to_string(position));
}

// Length of the well-formed UTF-8 sequence of an XML character at text[i] (lead byte from
// 0x80 up), or 0: no stray continuation byte, overlong form, surrogate, code point above
// U+10FFFF, U+FFFE or U+FFFF.
std::size_t utf8SequenceLength(const unsigned char* text, std::size_t i, std::size_t length) {
    const unsigned char lead = text[i];
    std::size_t n = 0;
    std::uint32_t codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (length - i < n) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((text[i + k] & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (text[i + k] & 0x3F);
    }
    static const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[n] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF) ||
        codePoint == 0xFFFE || codePoint == 0xFFFF) {
        return 0;
    }
    return n;
}

// What a byte of text or of an attribute value asks for; one table lookup per byte keeps
// the scan of long message texts cheap.
enum ByteClass : unsigned char { PLAIN, ESCAPED, REFUSED, MULTI_BYTE };

struct ByteClasses {
    unsigned char of[256];
};

constexpr ByteClasses byteClasses(bool attribute) {
    ByteClasses classes{};
    for (int c = 0; c < 256; ++c) {
        ByteClass k = PLAIN;
        if (c == '&' || c == '<' || c == '>' || (attribute && (c == '"' || c == '\t' || c == '\n' || c == '\r'))) {
            k = ESCAPED;
        } else if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            k = REFUSED;
        } else if (c >= 0x80) {
            k = MULTI_BYTE;
        }
        classes.of[c] = k;
    }
    return classes;
}

constexpr ByteClasses TEXT_CLASSES = byteClasses(false);
constexpr ByteClasses ATTRIBUTE_CLASSES = byteClasses(true);

// The bytes looked at together: a mask of those among sixteen that need a look of their own
// (bit k for byte k), with SSE2 (every x86-64 has it) in a few instructions: a signed compare
// below 0x20 catches the control characters and the bytes from 0x80 up at once. TAB, LF and
// CR are in the mask for text too; the byte path lets them through.
constexpr std::size_t BLOCK = 16;

unsigned specialMask(const unsigned char* bytes, bool attribute) {
#ifdef __SSE2__
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    __m128i special = _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)),
                                   _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('&')),
                                                _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('<')),
                                                             _mm_cmpeq_epi8(v, _mm_set1_epi8('>')))));
    if (attribute) special = _mm_or_si128(special, _mm_cmpeq_epi8(v, _mm_set1_epi8('"')));
    return static_cast<unsigned>(_mm_movemask_epi8(special));
#else
    const ByteClasses& classes = attribute ? ATTRIBUTE_CLASSES : TEXT_CLASSES;
    unsigned mask = 0;
    for (std::size_t k = 0; k < BLOCK; ++k) {
        if (classes.of[bytes[k]] != PLAIN) mask |= 1u << k;
    }
    return mask;
#endif
}

// From i on, the position of the next byte that is written as a reference, or length when
// there is none. A document with a control character other than TAB, LF and CR, or (for
// UTF-8 output) with an ill-formed sequence, could not be read back, so such text is refused
// on the way (XmlStreamWriterException with the character's position).
std::size_t nextEscape(const unsigned char* bytes, std::size_t i, std::size_t length, bool attribute, bool utf8) {
    const ByteClasses& classes = attribute ? ATTRIBUTE_CLASSES : TEXT_CLASSES;
    while (i < length) {
        // Sixteen bytes from i; the last bytes of a long text are taken as its last block,
        // without the bytes before i, which were looked at already; a short rest is copied
        // into a block of its own.
        unsigned mask;
        std::size_t end;
        if (length - i >= BLOCK) {
            mask = specialMask(bytes + i, attribute);
            end = i + BLOCK;
        } else if (length >= BLOCK) {
            mask = specialMask(bytes + length - BLOCK, attribute) >> (i - (length - BLOCK));
            end = length;
        } else {
            unsigned char block[BLOCK] = {};
            std::memcpy(block, bytes + i, length - i);
            mask = specialMask(block, attribute) & ((1u << (length - i)) - 1);
            end = length;
        }
        if (mask == 0) {
            i = end;
            continue;
        }
        // The first byte that needs a look of its own.
        i += static_cast<std::size_t>(__builtin_ctz(mask));
        const unsigned char k = classes.of[bytes[i]];
        if (k == PLAIN) {
            ++i;
        } else if (k == MULTI_BYTE) {
            const std::size_t n = utf8 ? utf8SequenceLength(bytes, i, length) : 1;
            if (n == 0) refuseCharacter(i);
            i += n;
        } else if (k == REFUSED) {
            refuseCharacter(i);
        } else {
            return i;
        }
    }
    return length;
}

// Appends text escaped for an element's text or an attribute value; runs without
// anything to escape are appended in one piece. Refused text (see nextEscape) is taken back.
void appendEscaped(std::string& out, const char* text, std::size_t length, bool attribute, bool utf8) {
    const char* (*escape)(char) = attribute ? attributeEscape : textEscape;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    const std::size_t before = out.size();
    std::size_t start = 0;
    try {
        for (std::size_t i = nextEscape(bytes, 0, length, attribute, utf8); i < length;
             i = nextEscape(bytes, i, length, attribute, utf8)) {
            out.append(text + start, i - start);
            out.append(escape(text[i]));
            start = ++i;
        }
    } catch (const XmlStreamWriterException&) {
        out.resize(before);
        throw;
    }
    out.append(text + start, length - start);
}

bool namesUtf8(const std::string& encoding) {
    const std::string name = kelo::util::toLowerUtf8(encoding);
    return name == "utf-8" || name == "utf8";
}

std::string qualify(const std::string& prefix, const std::string& localName) {
    return prefix.empty() ? localName : prefix + ":" + localName;
}

}  // namespace

XmlStreamWriterException::XmlStreamWriterException(const std::string& message)
    : std::runtime_error(message) {}

XmlStreamWriterException::~XmlStreamWriterException() = default;

XmlStreamWriter::XmlStreamWriter(std::string& output, const std::string& encoding, bool indent)
    : encoding_(encoding), output_(output), indent_(indent), utf8_(namesUtf8(encoding)) {}

void XmlStreamWriter::setDefaultNamespace(const std::string& uri) { defaultNamespace_ = uri; }

void XmlStreamWriter::setDefaultNamespaceDeclared(bool declared) {
    defaultNamespaceDeclared_ = declared;
}

void XmlStreamWriter::setPrefix(const std::string& prefix, const std::string& uri) {
    prefixes_[uri] = prefix;
}

std::string XmlStreamWriter::getPrefix(const std::string& uri) const { return prefixOf(uri); }

const std::string& XmlStreamWriter::prefixOf(const std::string& uri) const {
    if (uri == defaultNamespace_) return NO_PREFIX;
    const auto it = prefixes_.find(uri);
    if (it == prefixes_.end() || it->second.empty()) {
        throw XmlStreamWriterException(kNamespaceNotFound);
    }
    return it->second;
}

void XmlStreamWriter::writeDefaultNamespace(const std::string& uri) {
    appendAttribute("xmlns", uri);
}

void XmlStreamWriter::writeNamespace(const std::string& prefix, const std::string& uri) {
    appendAttribute("xmlns:" + prefix, uri);
}

void XmlStreamWriter::writeStartDocument() { writeStartDocument("1.0"); }

void XmlStreamWriter::writeStartDocument(const std::string& version) {
    writeProcessingInstruction("xml", "version=\"" + version + "\" encoding=\"" + encoding_ + "\"");
}

void XmlStreamWriter::writeEndDocument() {
    closePendingTag();
    while (openDepth_ > 0) writeEndElement();
}

void XmlStreamWriter::writeStartElement(const std::string& name) { openTag(NO_PREFIX, name, false); }

void XmlStreamWriter::writeStartElementNS(const std::string& uri, const std::string& localName) {
    closePendingTag();
    openTag(prefixOf(uri), localName, false);
}

void XmlStreamWriter::writeStartElementNS(const std::string& prefix, const std::string& localName,
                                          const std::string& /*uri*/) {
    openTag(prefix, localName, false);
}

void XmlStreamWriter::writeEmptyElement(const std::string& name) { openTag(NO_PREFIX, name, true); }

void XmlStreamWriter::writeEmptyElementNS(const std::string& uri, const std::string& localName) {
    closePendingTag();
    openTag(prefixOf(uri), localName, true);
}

void XmlStreamWriter::writeEmptyElementNS(const std::string& prefix, const std::string& /*uri*/,
                                          const std::string& localName) {
    openTag(prefix, localName, true);
}

void XmlStreamWriter::writeEndElement() {
    closePendingTag();
    if (openDepth_ == 0) throw XmlStreamWriterException(kNoOpenElement);
    --openDepth_;
    const std::string& name = openElements_[openDepth_];
    appendTag(indent_ && elementClosedLast_, true, NO_PREFIX, name, true);
    elementClosedLast_ = true;
}

void XmlStreamWriter::writeTextElement(const std::string& name, const std::string& text) {
    if (text.empty()) {
        writeEmptyElement(name);
        return;
    }
    writeStartElement(name);
    writeCharacters(text);
    writeEndElement();
}

void XmlStreamWriter::writeTextElementNS(const std::string& uri, const std::string& localName,
                                         const std::string& text) {
    if (text.empty()) {
        writeEmptyElementNS(uri, localName);
        return;
    }
    // What start element, characters and end element write, without entering the element
    // among the open ones: result documents are mostly such elements.
    closePendingTag();
    const std::string& prefix = prefixOf(uri);
    const bool lineBreakFirst = indent_ && anythingWritten_;
    if (defaultNamespaceDeclared_ && writeTextElementAsIs(lineBreakFirst, prefix, localName, text)) return;
    if (defaultNamespaceDeclared_) {
        appendTag(lineBreakFirst, false, prefix, localName, true);
    } else {
        appendTag(lineBreakFirst, false, prefix, localName, false);
        pendingTag_ = PendingTag::Start;
        declareDefaultNamespace();
        pendingTag_ = PendingTag::None;
        append(">", 1);
    }
    try {
        appendEscaped(output_, text.data(), text.size(), false, utf8_);
    } catch (const XmlStreamWriterException&) {
        // Refused text leaves the element open, as writing it step by step would.
        enterElement(prefix, localName);
        elementClosedLast_ = false;
        throw;
    }
    appendTag(false, true, prefix, localName, true);
    elementClosedLast_ = true;
}

bool XmlStreamWriter::writeTextElementAsIs(bool lineBreakFirst, const std::string& prefix,
                                           const std::string& localName, const std::string& text) {
    std::size_t escape = 0;
    try {
        escape = nextEscape(reinterpret_cast<const unsigned char*>(text.data()), 0, text.size(), false, utf8_);
    } catch (const XmlStreamWriterException&) {
        return false;  // the general path refuses it, after the start tag as step by step
    }
    if (escape != text.size()) return false;
    // Tags and text in one piece where they fit a buffer.
    char buffer[512];
    const std::size_t name = (prefix.empty() ? 0 : prefix.size() + 1) + localName.size();
    const std::size_t length = (lineBreakFirst ? 2 + openDepth_ : 0) + 2 * name + 5 + text.size();
    if (length > sizeof buffer) {
        appendTag(lineBreakFirst, false, prefix, localName, true);
        append(text.data(), text.size());
        appendTag(false, true, prefix, localName, true);
        elementClosedLast_ = true;
        return true;
    }
    char* next = buffer;
    if (lineBreakFirst) {
        *next++ = '\r';
        *next++ = '\n';
        std::memset(next, '\t', openDepth_);
        next += openDepth_;
    }
    const auto qualifiedName = [&] {
        if (!prefix.empty()) {
            std::memcpy(next, prefix.data(), prefix.size());
            next += prefix.size();
            *next++ = ':';
        }
        std::memcpy(next, localName.data(), localName.size());
        next += localName.size();
    };
    *next++ = '<';
    qualifiedName();
    *next++ = '>';
    std::memcpy(next, text.data(), text.size());
    next += text.size();
    *next++ = '<';
    *next++ = '/';
    qualifiedName();
    *next++ = '>';
    append(buffer, length);
    elementClosedLast_ = true;
    return true;
}

void XmlStreamWriter::writeOptionalTextElement(const std::string& name, const std::string& text) {
    if (!text.empty()) writeTextElement(name, text);
}

void XmlStreamWriter::writeOptionalTextElementNS(const std::string& uri,
                                                 const std::string& localName,
                                                 const std::string& text) {
    if (!text.empty()) writeTextElementNS(uri, localName, text);
}

void XmlStreamWriter::writeAttribute(const std::string& name, const std::string& value) {
    appendAttribute(name, value);
}

void XmlStreamWriter::writeAttributeNS(const std::string& uri, const std::string& localName,
                                       const std::string& value) {
    appendAttribute(qualify(prefixOf(uri), localName), value);
}

void XmlStreamWriter::writeAttributeNS(const std::string& prefix, const std::string& /*uri*/,
                                       const std::string& localName, const std::string& value) {
    appendAttribute(qualify(prefix, localName), value);
}

void XmlStreamWriter::writeCharacters(const std::string& text) {
    writeCharacters(text.data(), text.size());
}

void XmlStreamWriter::writeCharacters(const char* text, std::size_t length) {
    closePendingTag();
    anythingWritten_ = true;
    appendEscaped(output_, text, length, false, utf8_);
}

void XmlStreamWriter::writeCData(const std::string& text) {
    closePendingTag();
    append("<![CDATA[", 9);
    // Every "]]>" is split into two sections so that it cannot end the first.
    std::size_t start = 0;
    for (std::size_t pos = text.find("]]>"); pos != std::string::npos;
         pos = text.find("]]>", start)) {
        output_.append(text, start, pos + 2 - start);
        append("]]><![CDATA[", 12);
        start = pos + 2;
    }
    output_.append(text, start, std::string::npos);
    append("]]>", 3);
}

void XmlStreamWriter::writeComment(const std::string& text) {
    closePendingTag();
    const std::string body = "<!--" + kelo::util::replaceAll(text, "-->", "--&gt;") + "-->";
    append(body.data(), body.size());
}

void XmlStreamWriter::writeProcessingInstruction(const std::string& target) {
    closePendingTag();
    lineBreakBeforeTag();
    const std::string body = "<?" + target + "?>";
    append(body.data(), body.size());
}

void XmlStreamWriter::writeProcessingInstruction(const std::string& target,
                                                 const std::string& data) {
    closePendingTag();
    lineBreakBeforeTag();
    const std::string body = "<?" + target + " " + kelo::util::replaceAll(data, "?>", "?&gt;") + "?>";
    append(body.data(), body.size());
}

void XmlStreamWriter::writeDTD(const std::string& text) {
    closePendingTag();
    const std::string body = "<!DOCTYPE " + text + ">";
    append(body.data(), body.size());
}

void XmlStreamWriter::writeRaw(const std::string& text) { writeRaw(text.data(), text.size()); }

void XmlStreamWriter::writeRaw(const char* text, std::size_t length) {
    closePendingTag();
    append(text, length);
}

void XmlStreamWriter::closePendingTag() {
    if (pendingTag_ == PendingTag::Empty) {
        append("/>", 2);
    } else if (pendingTag_ == PendingTag::Start) {
        append(">", 1);
    }
    pendingTag_ = PendingTag::None;
}

void XmlStreamWriter::declareDefaultNamespace() {
    if (!defaultNamespaceDeclared_ && !defaultNamespace_.empty()) {
        appendAttribute("xmlns", defaultNamespace_);
    }
    defaultNamespaceDeclared_ = true;
}

void XmlStreamWriter::lineBreakBeforeTag() {
    if (indent_ && anythingWritten_) lineBreak();
}

void XmlStreamWriter::lineBreak() {
    append("\r\n", 2);
    output_.append(openDepth_, '\t');
}

void XmlStreamWriter::openTag(const std::string& prefix, const std::string& localName, bool empty) {
    closePendingTag();
    appendTag(indent_ && anythingWritten_, false, prefix, localName, false);
    if (!empty) enterElement(prefix, localName);
    pendingTag_ = empty ? PendingTag::Empty : PendingTag::Start;
    declareDefaultNamespace();
    elementClosedLast_ = empty;
}

void XmlStreamWriter::enterElement(const std::string& prefix, const std::string& localName) {
    // The slots of closed elements are reused, so that a name fits without an allocation
    // once a document has been that deep.
    if (openDepth_ == openElements_.size()) openElements_.emplace_back();
    std::string& slot = openElements_[openDepth_];
    if (prefix.empty()) {
        slot.assign(localName);
    } else {
        slot.assign(prefix).append(1, ':').append(localName);
    }
    ++openDepth_;
}

void XmlStreamWriter::appendTag(bool lineBreakFirst, bool end, const std::string& prefix,
                                const std::string& localName, bool close) {
    // Usual depths and names fit a small buffer, so that line break, indentation and tag go
    // to the output in one piece.
    char buffer[160];
    const std::size_t indentation = lineBreakFirst ? 2 + openDepth_ : 0;
    const std::size_t length = indentation + (end ? 2 : 1) + (prefix.empty() ? 0 : prefix.size() + 1) +
                               localName.size() + (close ? 1 : 0);
    if (length > sizeof buffer) {
        if (lineBreakFirst) lineBreak();
        append(end ? "</" : "<", end ? 2 : 1);
        if (!prefix.empty()) {
            append(prefix.data(), prefix.size());
            append(":", 1);
        }
        append(localName.data(), localName.size());
        if (close) append(">", 1);
        return;
    }
    char* next = buffer;
    if (lineBreakFirst) {
        *next++ = '\r';
        *next++ = '\n';
        std::memset(next, '\t', openDepth_);
        next += openDepth_;
    }
    *next++ = '<';
    if (end) *next++ = '/';
    if (!prefix.empty()) {
        std::memcpy(next, prefix.data(), prefix.size());
        next += prefix.size();
        *next++ = ':';
    }
    std::memcpy(next, localName.data(), localName.size());
    next += localName.size();
    if (close) *next++ = '>';
    append(buffer, length);
}

void XmlStreamWriter::appendAttribute(const std::string& name, const std::string& value) {
    if (pendingTag_ == PendingTag::None) throw XmlStreamWriterException(kNoPendingTag);
    append(" ", 1);
    append(name.data(), name.size());
    append("=\"", 2);
    appendEscaped(output_, value.data(), value.size(), true, utf8_);
    append("\"", 1);
}

void XmlStreamWriter::append(const char* text, std::size_t length) {
    output_.append(text, length);
    anythingWritten_ = true;
}

}  // namespace xml
}  // namespace util
}  // namespace kelo
