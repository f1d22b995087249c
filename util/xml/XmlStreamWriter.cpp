#include "util/xml/XmlStreamWriter.h"

#include <cstdint>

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

// Appends text escaped by the given table; text without anything to escape is
// appended in one piece. A document with a control character other than TAB,
// LF and CR, or (for UTF-8 output) with an ill-formed sequence, could not be
// read back, so such text is refused before anything of it is written.
void appendEscaped(std::string& out, const char* text, std::size_t length,
                   const char* (*escape)(char), bool utf8) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = bytes[i];
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') refuseCharacter(i);
        if (c >= 0x80 && utf8) {
            const std::size_t n = utf8SequenceLength(bytes, i, length);
            if (n == 0) refuseCharacter(i);
            i += n - 1;
        }
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char* replacement = escape(text[i]);
        if (replacement != nullptr) {
            out.append(text + start, i - start);
            out.append(replacement);
            start = i + 1;
        }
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

std::string XmlStreamWriter::getPrefix(const std::string& uri) const {
    if (uri == defaultNamespace_) return std::string();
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
    while (!openElements_.empty()) writeEndElement();
}

void XmlStreamWriter::writeStartElement(const std::string& name) { openTag(name, false); }

void XmlStreamWriter::writeStartElementNS(const std::string& uri, const std::string& localName) {
    closePendingTag();
    openTag(qualify(getPrefix(uri), localName), false);
}

void XmlStreamWriter::writeStartElementNS(const std::string& prefix, const std::string& localName,
                                          const std::string& /*uri*/) {
    openTag(qualify(prefix, localName), false);
}

void XmlStreamWriter::writeEmptyElement(const std::string& name) { openTag(name, true); }

void XmlStreamWriter::writeEmptyElementNS(const std::string& uri, const std::string& localName) {
    closePendingTag();
    openTag(qualify(getPrefix(uri), localName), true);
}

void XmlStreamWriter::writeEmptyElementNS(const std::string& prefix, const std::string& /*uri*/,
                                          const std::string& localName) {
    openTag(qualify(prefix, localName), true);
}

void XmlStreamWriter::writeEndElement() {
    closePendingTag();
    if (openElements_.empty()) throw XmlStreamWriterException(kNoOpenElement);
    const std::string name = openElements_.back();
    openElements_.pop_back();
    if (indent_ && elementClosedLast_) {
        append("\r\n", 2);
        output_.append(openElements_.size(), '\t');
    }
    append("</", 2);
    append(name.data(), name.size());
    append(">", 1);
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
    writeStartElementNS(uri, localName);
    writeCharacters(text);
    writeEndElement();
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
    appendAttribute(qualify(getPrefix(uri), localName), value);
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
    appendEscaped(output_, text, length, textEscape, utf8_);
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
    if (indent_ && anythingWritten_) {
        append("\r\n", 2);
        output_.append(openElements_.size(), '\t');
    }
}

void XmlStreamWriter::openTag(const std::string& qualifiedName, bool empty) {
    closePendingTag();
    lineBreakBeforeTag();
    append("<", 1);
    append(qualifiedName.data(), qualifiedName.size());
    pendingTag_ = empty ? PendingTag::Empty : PendingTag::Start;
    declareDefaultNamespace();
    elementClosedLast_ = empty;
    if (!empty) openElements_.push_back(qualifiedName);
}

void XmlStreamWriter::appendAttribute(const std::string& name, const std::string& value) {
    if (pendingTag_ == PendingTag::None) throw XmlStreamWriterException(kNoPendingTag);
    append(" ", 1);
    append(name.data(), name.size());
    append("=\"", 2);
    appendEscaped(output_, value.data(), value.size(), attributeEscape, utf8_);
    append("\"", 1);
}

void XmlStreamWriter::append(const char* text, std::size_t length) {
    output_.append(text, length);
    anythingWritten_ = true;
}

}  // namespace xml
}  // namespace util
}  // namespace kelo
