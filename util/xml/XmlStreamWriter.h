#ifndef KELO_UTIL_XML_XMLSTREAMWRITER_H
#define KELO_UTIL_XML_XMLSTREAMWRITER_H

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelo {
namespace util {
namespace xml {

// Misuse of an XmlStreamWriter (no open element, no pending tag, unknown
// namespace).
class XmlStreamWriterException : public std::runtime_error {
public:
    explicit XmlStreamWriterException(const std::string& message);
    ~XmlStreamWriterException() override;
};

// Writes XML as a stream of calls, appending to a string that belongs to the
// caller. It keeps only what well-formed output needs: the open elements, the
// tag still open for attributes, one default namespace and prefix bindings.
// Names are neither checked nor escaped; text is written in the encoding the
// caller's strings have. Text and attribute values come from the host and from
// enrichments too, so a value that would make the document ill-formed (a
// control character other than TAB, LF and CR; for UTF-8 output an ill-formed
// sequence) is refused with XmlStreamWriterException. The writer must not
// outlive the output string. One writer per thread.
class XmlStreamWriter {
public:
    XmlStreamWriter(std::string& output, const std::string& encoding, bool indent);

    XmlStreamWriter(const XmlStreamWriter&) = delete;
    XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;

    void setDefaultNamespace(const std::string& uri);
    // true suppresses the automatic xmlns attribute of the first element tag.
    void setDefaultNamespaceDeclared(bool declared);
    void setPrefix(const std::string& prefix, const std::string& uri);
    std::string getPrefix(const std::string& uri) const;
    void writeDefaultNamespace(const std::string& uri);
    void writeNamespace(const std::string& prefix, const std::string& uri);

    void writeStartDocument();
    void writeStartDocument(const std::string& version);
    void writeEndDocument();

    void writeStartElement(const std::string& name);
    void writeStartElementNS(const std::string& uri, const std::string& localName);
    void writeStartElementNS(const std::string& prefix, const std::string& localName,
                             const std::string& uri);
    void writeEmptyElement(const std::string& name);
    void writeEmptyElementNS(const std::string& uri, const std::string& localName);
    void writeEmptyElementNS(const std::string& prefix, const std::string& uri,
                             const std::string& localName);
    void writeEndElement();

    void writeTextElement(const std::string& name, const std::string& text);
    void writeTextElementNS(const std::string& uri, const std::string& localName,
                            const std::string& text);
    void writeOptionalTextElement(const std::string& name, const std::string& text);
    void writeOptionalTextElementNS(const std::string& uri, const std::string& localName,
                                    const std::string& text);

    void writeAttribute(const std::string& name, const std::string& value);
    void writeAttributeNS(const std::string& uri, const std::string& localName,
                          const std::string& value);
    void writeAttributeNS(const std::string& prefix, const std::string& uri,
                          const std::string& localName, const std::string& value);

    void writeCharacters(const std::string& text);
    void writeCharacters(const char* text, std::size_t length);
    void writeCData(const std::string& text);
    void writeComment(const std::string& text);
    void writeProcessingInstruction(const std::string& target);
    void writeProcessingInstruction(const std::string& target, const std::string& data);
    void writeDTD(const std::string& text);
    void writeRaw(const std::string& text);
    void writeRaw(const char* text, std::size_t length);

private:
    enum class PendingTag { None, Empty, Start };

    void closePendingTag();
    void declareDefaultNamespace();
    void lineBreakBeforeTag();
    // CR LF and a tab per open element.
    void lineBreak();
    // The prefix (none when empty) and local name make the element's name.
    void openTag(const std::string& prefix, const std::string& localName, bool empty);
    // getPrefix without a copy.
    const std::string& prefixOf(const std::string& uri) const;
    void appendAttribute(const std::string& name, const std::string& value);
    // Enters the element among the open ones.
    void enterElement(const std::string& prefix, const std::string& localName);
    // With lineBreakFirst a line break and the indentation of the open elements; then "<"
    // (end: "</"), prefix:localName or localName alone for an empty prefix, and with close
    // the ">".
    void appendTag(bool lineBreakFirst, bool end, const std::string& prefix, const std::string& localName,
                   bool close);
    void append(const char* text, std::size_t length);
    // writeTextElementNS in one piece for text that is written as it is (no reference, nothing
    // refused) once the default namespace is declared; false, with nothing written, otherwise.
    bool writeTextElementAsIs(bool lineBreakFirst, const std::string& prefix, const std::string& localName,
                              const std::string& text);

    std::string encoding_;
    std::string& output_;
    // Names of the open elements: the first openDepth_ slots.
    std::vector<std::string> openElements_;
    std::size_t openDepth_ = 0;
    std::map<std::string, std::string> prefixes_;
    std::string defaultNamespace_;
    bool defaultNamespaceDeclared_ = false;
    PendingTag pendingTag_ = PendingTag::None;
    bool indent_;
    bool anythingWritten_ = false;
    bool elementClosedLast_ = false;
    bool utf8_;
};

}  // namespace xml
}  // namespace util
}  // namespace kelo

#endif
