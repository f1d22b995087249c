/*
 * Compares the writer's exact output with what a sequence of calls should give. Many cases rest on
 * one trait: a start tag stays open until a later call settles how it ends, so attributes must
 * follow their tag directly and a trailing empty element needs writeEndDocument. After tags and
 * escapes come namespaces, misuse and refused values, where the text left behind by the exception
 * counts as well. One test reads the output back with Xerces, and the last two run many generated
 * inputs against expected or equivalent output.
 */
#include "util/xml/XmlStreamWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/XMLString.hpp>

namespace {

using kelo::util::xml::XmlStreamWriter;
using kelo::util::xml::XmlStreamWriterException;

// One table row: the calls to make and the full text they must leave behind, including a tag that
// is still open.
struct WriterCase {
    const char* name;
    bool indent;
    std::function<void(XmlStreamWriter&)> write;
    std::string expected;
};

// Returns the text as it stands after the calls and closes nothing itself. A case that ends with
// writeEmptyElement("a") therefore expects "<a", and one that wants "<a/>" has to call
// writeEndDocument.
std::string written(bool indent, const std::function<void(XmlStreamWriter&)>& write) {
    std::string out;
    XmlStreamWriter writer(out, "UTF-8", indent);
    write(writer);
    return out;
}

// Text and attribute values are escaped differently. Quotes, tabs and line breaks stay as they are
// in text, but become references in attributes; the apostrophe is left alone in both. In CDATA,
// "]]>" is split over two sections, because it would otherwise end the section early.
TEST(XmlStreamWriter, WritesTagsTextAndEscapes) {
    const std::vector<WriterCase> cases = {
        {"start and end", false, [](XmlStreamWriter& w) { w.writeStartElement("a"); w.writeEndElement(); },
         "<a></a>"},
        {"empty element", false, [](XmlStreamWriter& w) { w.writeEmptyElement("a"); w.writeEndDocument(); }, "<a/>"},
        {"attribute", false,
         [](XmlStreamWriter& w) { w.writeStartElement("a"); w.writeAttribute("x", "1"); w.writeEndElement(); },
         "<a x=\"1\"></a>"},
        {"attribute on empty element", false,
         [](XmlStreamWriter& w) { w.writeEmptyElement("a"); w.writeAttribute("x", "1"); w.writeEndDocument(); },
         "<a x=\"1\"/>"},
        {"empty text element", false, [](XmlStreamWriter& w) { w.writeTextElement("a", ""); w.writeEndDocument(); }, "<a/>"},
        {"text element", false, [](XmlStreamWriter& w) { w.writeTextElement("a", "x&y"); }, "<a>x&amp;y</a>"},
        {"optional text element, empty", false, [](XmlStreamWriter& w) { w.writeOptionalTextElement("a", ""); },
         ""},
        {"optional text element", false, [](XmlStreamWriter& w) { w.writeOptionalTextElement("a", "1"); },
         "<a>1</a>"},
        {"attribute escaping", false,
         [](XmlStreamWriter& w) { w.writeEmptyElement("a"); w.writeAttribute("v", "\"<&'>"); w.writeEndDocument(); },
         "<a v=\"&quot;&lt;&amp;'&gt;\"/>"},
        {"attribute line breaks and tabs", false,
         [](XmlStreamWriter& w) { w.writeEmptyElement("a"); w.writeAttribute("v", "1\t2\n3\r4"); w.writeEndDocument(); },
         "<a v=\"1&#9;2&#10;3&#13;4\"/>"},
        {"character data escaping", false,
         [](XmlStreamWriter& w) { w.writeStartElement("a"); w.writeCharacters("\"<&'>\t\n"); w.writeEndElement(); },
         "<a>\"&lt;&amp;'&gt;\t\n</a>"},
        {"UTF-8 passes unchanged", false,
         [](XmlStreamWriter& w) { w.writeTextElement("a", "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac"); },
         "<a>Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac</a>"},
        {"characters by pointer and length", false,
         [](XmlStreamWriter& w) { w.writeStartElement("a"); w.writeCharacters("x<yz", 3); w.writeEndElement(); },
         "<a>x&lt;y</a>"},
        {"end document closes everything", false,
         [](XmlStreamWriter& w) { w.writeStartElement("a"); w.writeStartElement("b"); w.writeEmptyElement("c");
                                  // The empty element c is never on the stack of open elements, so
                                  // this finishes its tag and then writes end tags for b and a.
                                  w.writeEndDocument(); },
         "<a><b><c/></b></a>"},
        {"declaration", false, [](XmlStreamWriter& w) { w.writeStartDocument(); w.writeEmptyElement("a"); },
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a"},
        {"declaration with version", false, [](XmlStreamWriter& w) { w.writeStartDocument("1.1"); },
         "<?xml version=\"1.1\" encoding=\"UTF-8\"?>"},
        {"cdata split", false, [](XmlStreamWriter& w) { w.writeCData("a]]>b"); }, "<![CDATA[a]]]]><![CDATA[>b]]>"},
        {"comment", false, [](XmlStreamWriter& w) { w.writeComment("a-->b--c"); }, "<!--a--&gt;b--c-->"},
        {"processing instruction", false, [](XmlStreamWriter& w) { w.writeProcessingInstruction("p", "x?>y"); },
         "<?p x?&gt;y?>"},
        {"processing instruction without data", false,
         [](XmlStreamWriter& w) { w.writeProcessingInstruction("p"); }, "<?p?>"},
        {"doctype and raw", false,
         [](XmlStreamWriter& w) { w.writeDTD("a"); w.writeStartElement("a"); w.writeRaw("<b>&</b>"); w.writeEndElement(); },
         "<!DOCTYPE a><a><b>&</b></a>"},
        {"indent", true,
         [](XmlStreamWriter& w) { w.writeStartElement("a"); w.writeStartElement("b"); w.writeCharacters("x");
                                  // Indenting uses CR LF and one tab per level. The end tag of b
                                  // follows its text directly, while that of a gets its own line
                                  // because a contains elements.
                                  w.writeEndElement(); w.writeEmptyElement("c"); w.writeEndElement(); },
         "<a>\r\n\t<b>x</b>\r\n\t<c/>\r\n</a>"},
        {"indent with declaration and nesting", true,
         [](XmlStreamWriter& w) { w.writeStartDocument(); w.writeStartElement("a"); w.writeStartElement("b");
                                  w.writeTextElement("c", ""); w.writeEndDocument(); },
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>\r\n\t<b>\r\n\t\t<c/>\r\n\t</b>\r\n</a>"},
        {"indent keeps childless element on one line", true,
         [](XmlStreamWriter& w) { w.writeStartElement("a"); w.writeEndElement(); w.writeStartElement("b");
                                  // A comment does not count as a child element, so b stays on one
                                  // line. The line break before b comes from the element a written
                                  // earlier at the same level.
                                  w.writeComment("c"); w.writeEndElement(); },
         "<a></a>\r\n<b><!--c--></b>"},
    };
    for (const WriterCase& c : cases) {
        EXPECT_EQ(c.expected, written(c.indent, c.write)) << c.name;
    }

    // Names longer than the writer's buffer for a tag, and nesting deeper than its piece of tabs.
    const std::string lang(200, 'n');
    EXPECT_EQ("<r>\r\n\t<" + lang + ">x</" + lang + ">\r\n\t<p:" + lang + ">y</p:" + lang + ">\r\n\t<" + lang +
                  "/>\r\n</r>",
              written(true, [&lang](XmlStreamWriter& w) {
                  w.writeStartElement("r");
                  w.writeTextElement(lang, "x");
                  w.setPrefix("p", "urn:p");
                  w.writeTextElementNS("urn:p", lang, "y");
                  w.writeEmptyElement(lang);
                  w.writeEndDocument();
              }));
    // The expected text is built for 20 levels. The start tags after the first are indented by 1
    // to 19 tabs, the innermost element is closed on its own line, and the remaining 19 end tags
    // go back from 18 tabs to none.
    const int tiefe = 20;
    std::string tief = "<e>";
    for (int d = 1; d < tiefe; ++d) tief += "\r\n" + std::string(d, '\t') + "<e>";
    tief += "</e>";
    for (int d = tiefe - 2; d >= 0; --d) tief += "\r\n" + std::string(d, '\t') + "</e>";
    EXPECT_EQ(tief, written(true, [](XmlStreamWriter& w) {
                  for (int d = 0; d < tiefe; ++d) w.writeStartElement("e");
                  w.writeEndDocument();
              }));
}

TEST(XmlStreamWriter, WithoutIndentAddsNoWhitespace) {
    const std::string out = written(false, [](XmlStreamWriter& w) {
        w.writeStartDocument();
        w.writeStartElement("a");
        w.writeStartElement("b");
        w.writeEmptyElement("c");
        w.writeTextElement("d", "1");
        w.writeProcessingInstruction("p", "q");
        w.writeEndDocument();
    });
    EXPECT_EQ(std::string::npos, out.find_first_of("\r\n\t"));
}

TEST(XmlStreamWriter, Namespaces) {
    const std::vector<WriterCase> cases = {
        {"default namespace on first tag only", false,
         [](XmlStreamWriter& w) { w.setDefaultNamespace("u"); w.writeStartElement("root");
                                  // The namespace u is the default, so x gets no prefix, and the
                                  // declaration is not repeated because root already carries it.
                                  w.writeStartElementNS("u", "x"); w.writeEndDocument(); },
         "<root xmlns=\"u\"><x></x></root>"},
        {"default namespace on empty root", false,
         [](XmlStreamWriter& w) { w.setDefaultNamespace("u&v"); w.writeEmptyElement("root"); w.writeEndDocument(); },
         "<root xmlns=\"u&amp;v\"/>"},
        {"declaration suppressed", false,
         [](XmlStreamWriter& w) { w.setDefaultNamespace("u"); w.setDefaultNamespaceDeclared(true);
                                  w.writeEmptyElement("root"); },
         "<root"},
        {"set after first tag", false,
         [](XmlStreamWriter& w) { w.writeStartElement("root"); w.setDefaultNamespace("u");
                                  w.writeEmptyElementNS("u", "x"); w.writeEndDocument(); },
         "<root><x/></root>"},
        {"bound prefix", false,
         [](XmlStreamWriter& w) { w.setPrefix("p", "v"); w.writeStartElementNS("v", "x");
                                  // setPrefix binds p for later names but writes nothing; the
                                  // xmlns:p in the output comes from writeNamespace.
                                  w.writeAttributeNS("v", "a", "1"); w.writeNamespace("p", "v");
                                  w.writeTextElementNS("v", "t", "z"); w.writeOptionalTextElementNS("v", "o", "");
                                  w.writeEndDocument(); },
         "<p:x p:a=\"1\" xmlns:p=\"v\"><p:t>z</p:t></p:x>"},
        {"rebinding a uri replaces its prefix", false,
         [](XmlStreamWriter& w) { w.setPrefix("p", "v"); w.setPrefix("q", "v"); w.writeEmptyElementNS("v", "x"); },
         "<q:x"},
        {"explicit prefix forms", false,
         [](XmlStreamWriter& w) { w.writeStartElementNS("p", "x", "unused"); w.writeAttributeNS("p", "unused", "a", "1");
                                  // The explicit prefix forms differ in argument order:
                                  // writeStartElementNS takes prefix, name, URI, while
                                  // writeEmptyElementNS and writeAttributeNS take prefix, URI,
                                  // name. All are strings, so a mix-up compiles and shows only in
                                  // the output. The URI is not looked up.
                                  w.writeEmptyElementNS("", "unused", "e"); w.writeDefaultNamespace("d");
                                  w.writeEndDocument(); },
         "<p:x p:a=\"1\"><e xmlns=\"d\"/></p:x>"},
        {"explicit empty prefix writes no colon", false,
         [](XmlStreamWriter& w) { w.writeStartElementNS("", "x", "u"); w.writeAttributeNS("", "u", "a", "1");
                                  w.writeEndDocument(); },
         "<x a=\"1\"></x>"},
    };
    for (const WriterCase& c : cases) {
        EXPECT_EQ(c.expected, written(c.indent, c.write)) << c.name;
    }
}

// The writer throws at the offending call and leaves earlier output in place. A pending tag may be
// finished first: writeEndElement after an empty element leaves "<a/>", and an unbound element
// namespace leaves the root tag closed with ">". An unbound attribute namespace leaves "<a" open.
TEST(XmlStreamWriter, ReportsMisuseAndKeepsOutput) {
    const struct {
        const char* name;
        std::function<void(XmlStreamWriter&)> write;
        std::string message;
        std::string outputBefore;
    } cases[] = {
        {"attribute after characters",
         [](XmlStreamWriter& w) { w.writeStartElement("a"); w.writeCharacters("x"); w.writeAttribute("y", "1"); },
         "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist", "<a>x"},
        {"attribute before any tag", [](XmlStreamWriter& w) { w.writeAttribute("y", "1"); },
         "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist", ""},
        {"namespace declaration without tag", [](XmlStreamWriter& w) { w.writeNamespace("p", "u"); },
         "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist", ""},
        {"default namespace declaration without tag", [](XmlStreamWriter& w) { w.writeDefaultNamespace("u"); },
         "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist", ""},
        {"end without open element", [](XmlStreamWriter& w) { w.writeEmptyElement("a"); w.writeEndElement(); },
         "Fehler beim schreiben eines Elementendes: Es gibt kein offenes Element.", "<a/>"},
        {"unbound namespace",
         [](XmlStreamWriter& w) { w.setDefaultNamespace("u"); w.writeStartElement("root"); w.writeStartElementNS("v", "x"); },
         "Namensraum nicht gefunden", "<root xmlns=\"u\">"},
        {"namespace bound to empty prefix", [](XmlStreamWriter& w) { w.setPrefix("", "v"); w.writeEmptyElementNS("v", "x"); },
         "Namensraum nicht gefunden", ""},
        {"unbound attribute namespace", [](XmlStreamWriter& w) { w.writeEmptyElement("a"); w.writeAttributeNS("v", "x", "1"); },
         "Namensraum nicht gefunden", "<a"},
    };
    for (const auto& c : cases) {
        std::string out;
        XmlStreamWriter writer(out, "UTF-8", false);
        try {
            c.write(writer);
            ADD_FAILURE() << "no exception: " << c.name;
        } catch (const XmlStreamWriterException& e) {
            EXPECT_EQ(c.message, e.what()) << c.name;
        }
        EXPECT_EQ(c.outputBefore, out) << c.name;
    }
}

TEST(XmlStreamWriter, AppendsToCallersText) {
    std::string out = "prefix";
    XmlStreamWriter writer(out, "UTF-8", true);
    writer.writeEmptyElement("a");
    writer.writeEndDocument();
    // The first tag gets no line break even with indenting on and text already in the string.
    EXPECT_EQ("prefix<a/>", out);
}

// Collects the attribute values of every element as the parser reports them.
class AttributeCollector : public xercesc::DefaultHandler {
public:
    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                      const xercesc::Attributes& attributes) override {
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
            // transcode allocates the string, so it has to be copied and released here. It
            // converts to the local code page, which loses nothing for the ASCII values used
            // below.
            char* value = xercesc::XMLString::transcode(attributes.getValue(i));
            values.emplace_back(value);
            xercesc::XMLString::release(&value);
        }
    }
    // Throwing makes an ill-formed document end the parse and fail the test, instead of leaving a
    // short list of values.
    void fatalError(const xercesc::SAXParseException& e) override { throw e; }
    std::vector<std::string> values;
};

// A parser turns a raw tab or line break in an attribute value into a space, but keeps one that
// comes from a character reference. The values survive the round trip because the writer emits
// references such as &#9; and &#10;. The root has no attributes, so the collected list matches
// values one to one.
TEST(XmlStreamWriter, AttributeValuesReadBackUnchanged) {
    const std::vector<std::string> values = {"a\tb", "line1\nline2", "cr\r\nlf", " lead  trail ",
                                             "\"q\" & 'a' <x>", ""};
    std::string out;
    XmlStreamWriter writer(out, "UTF-8", true);
    writer.writeStartElement("root");
    for (const std::string& value : values) {
        writer.writeEmptyElement("e");
        writer.writeAttribute("v", value);
    }
    writer.writeEndDocument();

    std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    AttributeCollector collector;
    reader->setContentHandler(&collector);
    reader->setErrorHandler(&collector);
    // The source reads straight from out, so the string must stay unchanged until parse returns.
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(out.data()), out.size(), "written");
    reader->parse(source);
    EXPECT_EQ(values, collector.values);
}

// Values come from the host and enrichments too: what would make the document ill-formed is
// refused, and nothing of the value is written.
TEST(XmlStreamWriter, RefusesValuesThatWouldMakeTheDocumentIllFormed) {
    // Most of these are byte sequences that break UTF-8: C0 AF would be a two-byte slash, ED A0 80
    // is U+D800, a surrogate, and F4 90 80 80 is U+110000, one past the last code point. The
    // control characters and U+FFFE are encoded correctly but not allowed in XML. The string with
    // a NUL needs its length given, or it would end after "a".
    const struct {
        const char* name;
        std::string value;
    } refused[] = {
        {"NUL", std::string("a\0b", 3)},
        {"bell", "a\x07"},
        {"escape", "\x1b[0m"},
        {"vertical tab", "a\x0bb"},
        {"lone continuation byte", "a\x80"},
        {"truncated sequence", "\xC3"},
        {"Latin-1 byte", "Stra\xDF" "e"},
        {"overlong slash", "\xC0\xAF"},
        {"surrogate", "\xED\xA0\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"U+FFFE", "\xEF\xBF\xBE"},
    };
    for (const auto& c : refused) {
        for (bool attribute : {false, true}) {
            std::string out;
            XmlStreamWriter writer(out, "UTF-8", false);
            writer.writeStartElement("a");
            if (attribute) {
                EXPECT_THROW(writer.writeAttribute("v", c.value), XmlStreamWriterException) << c.name;
            } else {
                EXPECT_THROW(writer.writeCharacters(c.value), XmlStreamWriterException) << c.name;
                // The writer has to stay usable after the refusal above, so the second call must
                // fail for its value and not for the writer's state.
                EXPECT_THROW(writer.writeTextElement("b", c.value), XmlStreamWriterException) << c.name;
            }
            EXPECT_EQ(std::string::npos, out.find(c.value)) << c.name;
        }
    }

    const std::string accepted[] = {"tab\tlf\ncr\r", "\xC3\xA4\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x7F",
                                    "\xEF\xBF\xBD"};
    for (const std::string& value : accepted) {
        std::string out;
        XmlStreamWriter writer(out, "UTF-8", false);
        writer.writeStartElement("a");
        writer.writeAttribute("v", value);
        EXPECT_NO_THROW(writer.writeCharacters(value)) << value;
    }

    // Output in another encoding takes its single bytes; control characters stay refused.
    std::string latin;
    // The check follows the encoding named here. DF is a complete character in ISO-8859-15, while
    // in UTF-8 it starts a two-byte sequence that "e" cannot continue.
    XmlStreamWriter latinWriter(latin, "ISO-8859-15", false);
    latinWriter.writeStartElement("a");
    EXPECT_NO_THROW(latinWriter.writeCharacters("Stra\xDF" "e"));
    EXPECT_THROW(latinWriter.writeCharacters("a\x01"), XmlStreamWriterException);
}

// Texts are looked at in blocks of bytes where nothing needs escaping (short ones by words);
// what needs a look of its own is found at every position within and across those blocks,
// in long and in short texts.
TEST(XmlStreamWriter, EscapesAndRefusesAtEveryPositionOfLongTexts) {
    // The texts have 62, 15 and 7 bytes, so a piece is put into long, medium and short input, and
    // its neighbours and alignment change with each position.
    for (const std::string plain : {"Umsatzsteuer-Voranmeldung 2018 (Zeile 12), Betrag 1.234,56 EUR",
                                    "Betrag 1.234,56", "Zeile 1"}) {
        const struct {
            std::string piece;
            const char* asText;       // nullptr: refused
            const char* asAttribute;  // nullptr: refused
        } pieces[] = {
            {"&", "&amp;", "&amp;"},
            {"<", "&lt;", "&lt;"},
            {">", "&gt;", "&gt;"},
            {"\"", "\"", "&quot;"},
            {"\t", "\t", "&#9;"},
            {"\n", "\n", "&#10;"},
            {"\r", "\r", "&#13;"},
            {"\xC3\xA4", "\xC3\xA4", "\xC3\xA4"},
            {"\xE2\x82\xAC", "\xE2\x82\xAC", "\xE2\x82\xAC"},
            {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
            {std::string(1, '\0'), nullptr, nullptr},
            {"\x1F", nullptr, nullptr},
            {"\x80", nullptr, nullptr},
            {"\xC3", nullptr, nullptr},
            {"\xED\xA0\x80", nullptr, nullptr},
        };
        for (const auto& p : pieces) {
            for (std::size_t at = 0; at <= plain.size(); ++at) {
                // Bit 0 of variant repeats the piece at the end and bit 1 selects the attribute,
                // so 3 is an attribute value with the piece twice. For "&" at 3 in "Zeile 1", that
                // value is "Zei&le 1&".
                for (int variant = 0; variant < 4; ++variant) {
                    // The piece once or also at the end, in an element's text or an attribute value.
                    const bool twice = (variant & 1) != 0;
                    const bool attribute = (variant & 2) != 0;
                    const std::string value = plain.substr(0, at) + p.piece + plain.substr(at) + (twice ? p.piece : "");
                    const char* escaped = attribute ? p.asAttribute : p.asText;
                    std::string out = "<vorher/>";
                    XmlStreamWriter writer(out, "UTF-8", false);
                    writer.writeStartElement("a");
                    if (attribute) writer.writeAttribute("x", "1");
                    // The start tag is still open here. Text therefore adds ">" before the value,
                    // while an attribute continues the tag; the expectations below account for
                    // this.
                    const std::string before = out;
                    const std::string name = std::to_string(at) + " variant " + std::to_string(variant) + " byte " +
                                             std::to_string(static_cast<unsigned char>(p.piece[0]));
                    try {
                        if (attribute) {
                            writer.writeAttribute("v", value);
                        } else {
                            writer.writeCharacters(value);
                        }
                        // Getting here means the value was accepted. The assertion has to come
                        // before escaped is used, because a null pointer cannot be turned into a
                        // string.
                        ASSERT_NE(escaped, nullptr) << name;
                        const std::string expected =
                            plain.substr(0, at) + escaped + plain.substr(at) + (twice ? escaped : "");
                        EXPECT_EQ(out, attribute ? before + " v=\"" + expected + "\"" : before + ">" + expected) << name;
                    } catch (const XmlStreamWriterException& e) {
                        ASSERT_EQ(escaped, nullptr) << name;
                        // The position is the byte offset of the first offending piece within the
                        // value, also when a second one stands at the end. For a sequence of
                        // several bytes it is that of the first byte.
                        EXPECT_EQ(std::string(e.what()),
                                  "Ungueltiges Zeichen in XML-Daten an Byte-Position " + std::to_string(at))
                            << name;
                        EXPECT_EQ(out, attribute ? before + " v=\"" : before + ">") << name;
                    }
                }
            }
        }
    }
}

// A text element is written in one go; the document, and the writer's state after a refused
// text, are those of writing its start, its characters and its end one by one.
TEST(XmlStreamWriter, TextElementsMatchWritingTheirPartsOneByOne) {
    const std::string ns = "urn:kelo:test";
    // Two of the values are refused, one is empty, and two put a character that needs a look of
    // its own behind 600 plain bytes.
    const std::string values[] = {"1", "a & b <c>", "Zeile \xC3\xA4\t\"q\"", "", std::string("a\0b", 3), "\xC3",
                                  std::string(600, 'x') + "\xC3\xA4", std::string(600, 'x') + "&"};
    for (const std::string& value : values) {
        for (bool indent : {false, true}) {
            for (bool prefixed : {false, true}) {
                // Writes the same document by either route and returns whether the value was
                // refused together with the text, so both are compared at once.
                const auto document = [&](bool inOneGo) {
                    std::string out;
                    XmlStreamWriter writer(out, "UTF-8", indent);
                    // With a prefix, ns must not be the default namespace as well, or its elements
                    // would be written without p.
                    writer.setDefaultNamespace(prefixed ? "urn:other" : ns);
                    if (prefixed) writer.setPrefix("p", ns);
                    writer.writeStartElementNS(ns, "root");
                    writer.writeTextElementNS(ns, "first", "x");
                    bool refused = false;
                    try {
                        if (inOneGo) {
                            writer.writeTextElementNS(ns, "value", value);
                        } else if (value.empty()) {
                            // An empty text element is written as <value/>, so its counterpart is
                            // an empty element and not a start and an end tag.
                            writer.writeEmptyElementNS(ns, "value");
                        } else {
                            writer.writeStartElementNS(ns, "value");
                            writer.writeCharacters(value);
                            writer.writeEndElement();
                        }
                    } catch (const XmlStreamWriterException&) {
                        refused = true;
                    }
                    // After a refusal the separate calls never reach writeEndElement, so value is
                    // still open, "last" lands inside it and writeEndDocument closes it. Writing
                    // in one go must leave the writer in that same state, which is why the
                    // document is continued after the exception.
                    writer.writeTextElementNS(ns, "last", "y");
                    writer.writeEndDocument();
                    return std::make_pair(refused, out);
                };
                EXPECT_EQ(document(true), document(false)) << value << " indent " << indent << " prefix " << prefixed;
            }
        }
    }
    // The first element declares the default namespace, also when it is a text element.
    std::string out;
    XmlStreamWriter writer(out, "UTF-8", false);
    writer.setDefaultNamespace(ns);
    writer.writeTextElementNS(ns, "only", "1");
    EXPECT_EQ(out, "<only xmlns=\"urn:kelo:test\">1</only>");
}

}  // namespace
