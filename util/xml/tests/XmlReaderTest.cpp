/*
 * Runs documents held in strings through the query reader and checks status, message and recorded
 * values. The usual path is rootWith to collect query items, query to read them, then access by
 * index, where an item's index is its place among the root's children. Results are views into the
 * document, so its string has to outlive any look at the values. Later tests cover refused
 * documents, early ends through limits and stop paths, and reads continued through a context. The
 * last two put files on disk that no document may pull in.
 */
#include "util/xml/XmlReader.h"

#include "util/xml/testsupport/HostileXml.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using kelo::util::xml::createXmlReaderContext;
using kelo::util::xml::readXmlQuery;
using kelo::util::xml::readXmlRawValue;
using kelo::util::xml::readXmlValue;
using kelo::util::xml::XmlNamespaceMap;
using kelo::util::xml::XmlQueryItem;
using kelo::util::xml::XmlReaderContext;
using kelo::util::xml::XmlResultSet;
using kelo::util::xml::XmlResultSetStatus;

// readXmlQuery takes the stop path and the context before the expected encoding; this helper puts
// the encoding first because more tests need it. The result refers to the bytes of document, so a
// caller that reads values must pass a named string, not a temporary.
XmlResultSet query(const std::string& document, const XmlQueryItem& root,
                   const std::string& expectedEncoding = "", const std::string& stopPath = "",
                   XmlReaderContext* context = nullptr) {
    return readXmlQuery(document.data(), document.size(), root, stopPath, context, expectedEncoding);
}

// The order of the children fixes the index used on the result set: the first item answers as 0,
// the second as 1.
XmlQueryItem rootWith(std::initializer_list<XmlQueryItem> children) {
    XmlQueryItem root;
    for (const XmlQueryItem& child : children) root.appendChild(child);
    return root;
}

std::string rangeText(const XmlResultSet& set, int index, std::size_t value = 0) {
    const char* start = nullptr;
    std::size_t length = 0;
    if (!set.getElementRange(index, value, start, length)) return "<none>";
    return std::string(start, length);
}

// The two constructors build different things. XmlQueryItem("a/b") is a root "/" with "a/b" as its
// child, while XmlQueryItem("/r/row", -1) is the row item itself, which rootOf then wraps in a
// root.
TEST(XmlQueryItem, BuildsRootsAndChildren) {
    const XmlQueryItem root;
    EXPECT_EQ("/", root.getPath());
    EXPECT_EQ(-1, root.getMaxMatches());
    EXPECT_TRUE(root.getChildren().empty());

    const XmlQueryItem single("a/b");
    ASSERT_EQ(1u, single.getChildren().size());
    EXPECT_EQ("/", single.getPath());
    EXPECT_EQ("a/b", single.getChildren()[0].getPath());
    EXPECT_EQ(-1, single.getChildren()[0].getMaxMatches());

    XmlQueryItem row("/r/row", -1);
    EXPECT_EQ(0, row.appendChild(XmlQueryItem("c", 2)));
    EXPECT_EQ(1, row.addChild(XmlQueryItem("d", 1)));
    const XmlQueryItem wrapped = XmlQueryItem::rootOf(row);
    ASSERT_EQ(1u, wrapped.getChildren().size());
    EXPECT_EQ(2u, wrapped.getChildren()[0].getChildren().size());
    EXPECT_EQ(2, wrapped.getChildren()[0].getChildren()[0].getMaxMatches());

    XmlQueryItem copy = row;
    copy.appendChild(XmlQueryItem("e", 1));
    EXPECT_EQ(2u, row.getChildren().size());
    EXPECT_EQ(3u, copy.getChildren().size());
}

TEST(XmlReader, LimitRestrictsRecordedValues) {
    const std::string doc = "<a><b>x</b><b>y</b></a>";
    const XmlResultSet one = query(doc, rootWith({XmlQueryItem("/a[1]/b", 1)}));
    EXPECT_EQ(XmlResultSetStatus::Ok, one.getStatus());
    EXPECT_EQ(std::vector<std::string>{"x"}, one.getValues(0));

    const XmlResultSet all = query(doc, rootWith({XmlQueryItem("/a[1]/b", -1)}));
    EXPECT_EQ("x", all.getValue(0));
    EXPECT_EQ((std::vector<std::string>{"x", "y"}), all.getValues(0));
    EXPECT_EQ(2u, all.getValueCount("/a[1]/b"));
    EXPECT_EQ("/a[1]/b", all.getName(0));
}

// The empty <row/> must give a result too, because rows are matched to elements by position.
// Leaving it out would move the third row from index 2 to index 1.
TEST(XmlReader, RowItemsGiveOneRowPerMatchedElement) {
    const std::string doc = "<r><row><c>1</c></row><row/><row><c>3</c><c>4</c></row></r>";
    XmlQueryItem row("/r/row", -1);
    row.appendChild(XmlQueryItem("c", -1));
    const XmlResultSet set = query(doc, rootWith({row}));
    ASSERT_FALSE(set.hasError());
    const std::vector<XmlResultSet> rows = set.getResults(0);
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ((std::vector<std::string>{"1"}), rows[0].getValues("c"));
    EXPECT_FALSE(rows[1].hasValue(0));
    EXPECT_EQ("", rows[1].getValue(0));
    EXPECT_EQ((std::vector<std::string>{"3", "4"}), rows[2].getValues("c"));
    EXPECT_EQ("1", set.getResult(0).getValue("c"));
    EXPECT_EQ("<row><c>3</c><c>4</c></row>", rangeText(set, 0, 2));
}

TEST(XmlReader, SeveralRowItemsWithColumnsOfTheSameName) {
    const std::string doc =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<KeloBearbeiteVorgang xmlns=\"http://example.org/KeloXML/1.0/KeloBearbeiteVorgang\">"
        "<FehlerRegelpruefung><Nutzdatenticket>-</Nutzdatenticket><Text>a &amp; b</Text></FehlerRegelpruefung>"
        "<Hinweis><Text>h1</Text><FachlicheHinweisId>7</FachlicheHinweisId></Hinweis>"
        "<FehlerRegelpruefung><RegelName>R2</RegelName></FehlerRegelpruefung>"
        "</KeloBearbeiteVorgang>";
    XmlQueryItem errors("/KeloBearbeiteVorgang[1]/FehlerRegelpruefung", -1);
    XmlQueryItem hints("/KeloBearbeiteVorgang[1]/Hinweis", -1);
    // Both row items get the same columns in the same order: Nutzdatenticket is 0, RegelName 1 and
    // Text 2. The extra column for hints is appended afterwards and becomes 3. A column without a
    // match keeps its index and answers with an empty string.
    for (const char* column : {"Nutzdatenticket", "RegelName", "Text"}) {
        errors.appendChild(XmlQueryItem(column, -1));
        hints.appendChild(XmlQueryItem(column, -1));
    }
    hints.appendChild(XmlQueryItem("FachlicheHinweisId", -1));
    const XmlResultSet set = query(doc, rootWith({errors, hints}), "UTF-8");
    ASSERT_FALSE(set.hasError()) << set.getMessage();
    EXPECT_TRUE(set.hasDeclaredEncoding());
    const auto errorRows = set.getResults(0);
    ASSERT_EQ(2u, errorRows.size());
    EXPECT_EQ("-", errorRows[0].getValue(0));
    EXPECT_EQ("a & b", errorRows[0].getValue(2));
    EXPECT_EQ("", errorRows[0].getValue(1));
    EXPECT_EQ("R2", errorRows[1].getValue(1));
    const auto hintRows = set.getResults(1);
    ASSERT_EQ(1u, hintRows.size());
    EXPECT_EQ("h1", hintRows[0].getValue("Text"));
    EXPECT_EQ("7", hintRows[0].getValue(3));
}

// The value of an element is what stands between its tags, child markup included, and the element
// range adds the tags. getValueRange gives references as written; getValue decodes them, so
// "&lt;&#65;" comes out as "<A".
TEST(XmlReader, ValuesAreRawViewsIntoTheInput) {
    const std::string doc = "<r><a>x<b/>y</a><e x=\"1\"/><t>&lt;&#65;</t></r>";
    const XmlResultSet set = query(doc, rootWith({XmlQueryItem("/r/a", -1), XmlQueryItem("r/e", -1),
                                                  XmlQueryItem("r/e/@x", -1), XmlQueryItem("r/t", -1)}));
    ASSERT_FALSE(set.hasError()) << set.getMessage();
    EXPECT_EQ("x<b/>y", set.getValue(0));
    EXPECT_EQ("<a>x<b/>y</a>", rangeText(set, 0));
    EXPECT_TRUE(set.hasValue(1));
    EXPECT_EQ("", set.getValue(1));
    EXPECT_EQ("<e x=\"1\"/>", rangeText(set, 1));
    EXPECT_EQ("1", set.getValue(2));
    const char* start = nullptr;
    std::size_t length = 99;
    // An attribute match has no element text: the call still succeeds, with length 0 and the start
    // of the document. Starting length at 99 shows that the 0 was written by the call.
    ASSERT_TRUE(set.getElementRange(2, 0, start, length));
    EXPECT_EQ(doc.data(), start);
    EXPECT_EQ(0u, length);
    ASSERT_TRUE(set.getValueRange(3, start, length));
    EXPECT_EQ("&lt;&#65;", std::string(start, length));
    EXPECT_GE(start, doc.data());
    EXPECT_LE(start + length, doc.data() + doc.size());
    EXPECT_EQ("<A", set.getValue(3));
}

// The first tag has tabs and line breaks between attributes, blanks around an equals sign and both
// kinds of quote. The other kind of quote is plain text inside a value, so it's and say "hi" must
// not end early.
TEST(XmlReader, AttributeValuesFoundInRawStartTag) {
    const std::string doc =
        "<r>"
        "<e\ta='1'\n\tb=\"two\"\r\nc = \"it's\" d='say \"hi\"' e=\"&amp;&quot;\"/>"
        "<e b=\"\" a=\"x\"></e>"
        "</r>";
    const XmlResultSet set = query(doc, rootWith({XmlQueryItem("r/e/@a", -1), XmlQueryItem("r/e/@b", -1),
                                                  XmlQueryItem("r/e/@c", -1), XmlQueryItem("r/e/@d", -1),
                                                  XmlQueryItem("r/e/@e", -1), XmlQueryItem("r/e[2]/@a", -1)}));
    ASSERT_FALSE(set.hasError()) << set.getMessage();
    EXPECT_EQ((std::vector<std::string>{"1", "x"}), set.getValues(0));
    // An attribute written as b="" is a match with an empty value, so it takes its place in the
    // list and there are two entries.
    EXPECT_EQ((std::vector<std::string>{"two", ""}), set.getValues(1));
    EXPECT_EQ("it's", set.getValue(2));
    EXPECT_EQ("say \"hi\"", set.getValue(3));
    EXPECT_EQ("&\"", set.getValue(4));
    EXPECT_EQ((std::vector<std::string>{"x"}), set.getValues(5));
}

TEST(XmlReader, PositionsAndAnyDepth) {
    const std::string doc = "<a><b>1</b><x><b>n</b><c>deep</c></x><b>2</b><c>top</c></a>";
    // Positions count elements of the same name under one parent, so the b inside x is passed over
    // and a/b[2] is "2". Position 0 matches nothing and -1 works like no position. A double slash
    // reaches any depth, direct children included, and the values come in document order: a//b
    // gives 1, n, 2.
    const XmlResultSet set = query(doc, rootWith({XmlQueryItem("a/b[2]", -1), XmlQueryItem("a/b[0]", -1),
                                                  XmlQueryItem("a/b[-1]", -1), XmlQueryItem("//c", -1),
                                                  XmlQueryItem("a//b", -1)}));
    ASSERT_FALSE(set.hasError()) << set.getMessage();
    EXPECT_EQ((std::vector<std::string>{"2"}), set.getValues(0));
    EXPECT_FALSE(set.hasValue(1));
    EXPECT_EQ((std::vector<std::string>{"1", "2"}), set.getValues(2));
    EXPECT_EQ((std::vector<std::string>{"deep", "top"}), set.getValues(3));
    EXPECT_EQ((std::vector<std::string>{"1", "n", "2"}), set.getValues(4));
}

TEST(XmlReader, NamespacesOfTheMatchedStartTag) {
    const std::string doc =
        "<p:r xmlns:p=\"urn:p\"><p:e xmlns=\"urn:d\" a=\"1\" xmlns:q=\"urn:q\" q:b=\"2\">v</p:e><e>w</e></p:r>";
    const XmlResultSet set = query(doc, rootWith({XmlQueryItem("r/e", -1), XmlQueryItem("r/e/@b", -1),
                                                  XmlQueryItem("r", -1)}));
    ASSERT_FALSE(set.hasError()) << set.getMessage();
    EXPECT_EQ((std::vector<std::string>{"v", "w"}), set.getValues(0));
    const auto namespaces = set.getNamespaces(0);
    ASSERT_EQ(2u, namespaces.size());
    // The map holds the declarations written on the matched start tag itself, with "" as the key
    // of the default namespace. The prefix p declared on r is not handed down, so the second e has
    // an empty map.
    EXPECT_EQ((XmlNamespaceMap{{"", "urn:d"}, {"q", "urn:q"}}), namespaces[0]);
    EXPECT_TRUE(namespaces[1].empty());
    EXPECT_EQ("2", set.getValue(1));
    ASSERT_EQ(1u, set.getNamespaces(1).size());
    EXPECT_EQ((XmlNamespaceMap{{"", "urn:d"}, {"q", "urn:q"}}), set.getNamespaces(1)[0]);
    EXPECT_EQ((XmlNamespaceMap{{"p", "urn:p"}}), set.getNamespaces(2).at(0));
}

// Names are compared without regard to case, so utf-8 passes for UTF-8. A missing declaration
// counts as agreement, and an empty expected name turns the check off. hasDeclaredEncoding tells
// whether the document named an encoding, even if it was the wrong one; a refused document gives
// no values.
TEST(XmlReader, ChecksDeclaredEncoding) {
    const XmlQueryItem root("a");
    const struct {
        const char* doc;
        const char* expected;
        XmlResultSetStatus status;
        bool declared;
        const char* message;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>1</a>", "UTF-8", XmlResultSetStatus::WrongEncoding,
         true, "Falsches Encoding der XML-Daten: \"ISO-8859-1\". Erwartetes Encoding ist \"UTF-8\""},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?><a>1</a>", "UTF-8", XmlResultSetStatus::Ok, true, ""},
        {"<?xml version=\"1.0\"?><a>1</a>", "UTF-8", XmlResultSetStatus::Ok, false, ""},
        {"<a>1</a>", "UTF-8", XmlResultSetStatus::Ok, false, ""},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>1</a>", "", XmlResultSetStatus::Ok, true, ""},
    };
    for (const auto& c : cases) {
        const std::string doc = c.doc;  // the result set reads from it
        const XmlResultSet set = query(doc, root, c.expected);
        EXPECT_EQ(c.status, set.getStatus()) << c.doc;
        EXPECT_EQ(c.declared, set.hasDeclaredEncoding()) << c.doc;
        EXPECT_EQ(c.message, set.getMessage()) << c.doc;
        if (c.status == XmlResultSetStatus::Ok) {
            EXPECT_EQ("1", set.getValue(0)) << c.doc;
        } else {
            EXPECT_FALSE(set.hasValue(0));
        }
    }
}

TEST(XmlReader, ForcedEncodingDecidesHowBytesAreRead) {
    // Latin-1 bytes are read as declared; forced to UTF-8 they are malformed.
    const std::string doc = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe4</a>";
    const XmlResultSet declared = query(doc, XmlQueryItem("a"));
    EXPECT_EQ(XmlResultSetStatus::Ok, declared.getStatus()) << declared.getMessage();
    EXPECT_EQ("\xe4", declared.getValue(0));  // raw bytes, not converted
    // Only hasError is asked, so it does not matter here whether the differing declaration or the
    // byte 0xE4 ends the read.
    EXPECT_TRUE(query(doc, XmlQueryItem("a"), "UTF-8").hasError());
}

TEST(XmlReader, ParserErrorOutsideTheDocumentIsAnXmlError) {
    const std::string doc = "<a>1</a>";
    // The parser does not know the forced encoding, so it fails without a position in the
    // document. That gives XmlError and a message with a code, where the messages of ParseError
    // carry line and column.
    const XmlResultSet set = query(doc, XmlQueryItem("a"), "KEINE-KODIERUNG");
    EXPECT_EQ(XmlResultSetStatus::XmlError, set.getStatus());
    const std::string message = set.getMessage();
    EXPECT_EQ(0u, message.find("Fehler beim Einlesen der XML-Daten. Code: ")) << message;
    EXPECT_NE(std::string::npos, message.find(" Nachricht: \"")) << message;
    EXPECT_NE(std::string::npos, message.find("KEINE-KODIERUNG")) << message;
    EXPECT_FALSE(set.hasValue(0));
}

TEST(XmlReader, BrokenDocumentKeepsValuesBeforeTheError) {
    const std::string doc = "<a>\n<b>1</b>\n<b>2</b>\n<b>3</c>\n</a>";
    const XmlResultSet set = query(doc, rootWith({XmlQueryItem("a/b", -1)}));
    EXPECT_EQ(XmlResultSetStatus::ParseError, set.getStatus());
    EXPECT_EQ(0u, set.getMessage().find("Fehler beim Einlesen der XML-Daten in Zeile 4 Spalte ")) << set.getMessage();
    EXPECT_NE(std::string::npos, set.getMessage().find(". Nachricht: \"")) << set.getMessage();
    EXPECT_EQ('"', set.getMessage().back());
    // An element's value is recorded at its end tag. The third b is closed by </c>, so 3 is
    // missing, while 1 and 2 stay readable after the error.
    EXPECT_EQ((std::vector<std::string>{"1", "2"}), set.getValues(0));
}

TEST(XmlReader, CutOffDocumentIsAParseError) {
    const std::string doc = "<a><b>1</b><b>2";
    const XmlResultSet set = query(doc, rootWith({XmlQueryItem("a/b", -1)}));
    EXPECT_EQ(XmlResultSetStatus::ParseError, set.getStatus());
    EXPECT_EQ(0u, set.getMessage().find("Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte ")) << set.getMessage();
    EXPECT_EQ((std::vector<std::string>{"1"}), set.getValues(0));
}

// Entity bombs, deep nesting and an element with more attributes than the parser's memory
// budget holds end at once with the parse error of any malformed document.
TEST(XmlReader, HostileDocumentsEndWithTheParseError) {
    namespace hostile = kelo::util::xml::test;
    const std::string bomb = hostile::entityBombDoctype();
    // The nesting cases and the next test hold the limit from both sides. The enclosing <a> counts
    // as a level, so nested(kMaxElementDepth) is one too many, while nested(kMaxElementDepth - 1)
    // is still read.
    const struct {
        const char* name;
        std::string doc;
    } cases[] = {
        {"entity bomb in text", bomb + "<a><b>" + hostile::entityBombReference() + "</b></a>"},
        {"entity bomb in attribute", bomb + "<a><b c=\"" + hostile::entityBombReference() + "\"/></a>"},
        {"200000 levels", "<a>" + hostile::nested(200000) + "</a>"},
        {"one level too deep", "<a>" + hostile::nested(kelo::util::xml::kMaxElementDepth) + "</a>"},
        {"100000 attributes", "<a><b" + hostile::manyAttributes(100000) + "/></a>"},
    };
    for (const auto& c : cases) {
        const XmlResultSet set = query(c.doc, rootWith({XmlQueryItem("a/b", -1), XmlQueryItem("a/b/@c", -1)}));
        EXPECT_EQ(XmlResultSetStatus::ParseError, set.getStatus()) << c.name;
        EXPECT_EQ(0u, set.getMessage().find("Fehler beim Einlesen der XML-Daten in Zeile ")) << set.getMessage();
        EXPECT_FALSE(set.hasValue(0)) << c.name;
        EXPECT_FALSE(set.hasValue(1)) << c.name;
    }
}

TEST(XmlReader, NestingUpToTheLimitIsRead) {
    namespace hostile = kelo::util::xml::test;
    const std::string deepest = hostile::nested(kelo::util::xml::kMaxElementDepth - 1, "1");
    // The document is a temporary that is gone after this statement, so the checks below may use
    // status and message but not values.
    const XmlResultSet deep = query("<a>" + deepest + "</a>", rootWith({XmlQueryItem("//x", 1)}));
    EXPECT_EQ(XmlResultSetStatus::Ok, deep.getStatus()) << deep.getMessage();
}

// A DTD ends the read where it starts, with the parse error and its position, however small
// the document and however much its DTD would make of it; so does an invalid UTF-8 byte, at
// the byte.
TEST(XmlReader, DocumentTypeDeclarationAndInvalidUtf8AreParseErrors) {
    namespace hostile = kelo::util::xml::test;
    const struct {
        std::string doc;
        const char* message;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY e \"wert\">]><a><b>&e;</b></a>",
         "Zeile 2 Spalte 13. Nachricht: \"document type declaration (DOCTYPE) not allowed\""},
        {hostile::largeEntityDoctype("a", 2 << 20) + "<a><b>" + hostile::largeEntityReferences(99) + "</b></a>",
         "Zeile 1 Spalte 13. Nachricht: \"document type declaration (DOCTYPE) not allowed\""},
        {hostile::attributeDefaultDoctype("a", "b", 512 << 10) + "<a>" + hostile::repeated("<b/>", 1000) + "</a>",
         "Zeile 1 Spalte 13. Nachricht: \"document type declaration (DOCTYPE) not allowed\""},
        {"<a>\n<b>M\xFCnchen</b></a>",
         "Zeile 2 Spalte 5. Nachricht: \"exceeded byte limit at byte 0xFC in a 6-byte sequence\""},
    };
    for (const auto& c : cases) {
        const XmlResultSet set = query(c.doc, rootWith({XmlQueryItem("a/b", -1), XmlQueryItem("a/b/@d", -1)}), "UTF-8");
        EXPECT_EQ(XmlResultSetStatus::ParseError, set.getStatus()) << c.message;
        EXPECT_EQ("Fehler beim Einlesen der XML-Daten in " + std::string(c.message), set.getMessage());
        EXPECT_FALSE(set.hasValue(0)) << c.message;
        EXPECT_FALSE(set.hasValue(1)) << c.message;
    }
}

TEST(XmlReader, StopsAsSoonAsEveryLimitIsReached) {
    // The damage after the matches is never parsed when every item has a limit.
    const std::string doc = "<a><b>1</b><c x=\"y\"/><b>2</b><broken></a>";
    // Both limits are met once c has been read. The read ends there with Ok, before it gets to
    // <broken>, which has no end tag.
    const XmlResultSet limited = query(doc, rootWith({XmlQueryItem("a/b", 1), XmlQueryItem("a/c/@x", 1)}));
    EXPECT_EQ(XmlResultSetStatus::Ok, limited.getStatus()) << limited.getMessage();
    EXPECT_EQ("1", limited.getValue(0));
    EXPECT_EQ("y", limited.getValue(1));

    // One item without a limit is enough to make the read go on to the mismatched </a>. The limit
    // on a/b still holds, so 2 is not added.
    const XmlResultSet unlimited = query(doc, rootWith({XmlQueryItem("a/b", 1), XmlQueryItem("a/c/@x", -1)}));
    EXPECT_EQ(XmlResultSetStatus::ParseError, unlimited.getStatus());
    EXPECT_EQ("1", unlimited.getValue(0));
    EXPECT_EQ("y", unlimited.getValue(1));
}

TEST(XmlReader, StopPathAndContextContinueTheDocument) {
    const std::string doc =
        "<list><item id=\"1\">a</item><item id=\"2\">b</item><item id=\"3\">c</item>"
        "<item id=\"4\">d</item></list>";
    const XmlQueryItem root = rootWith({XmlQueryItem("list/item", -1), XmlQueryItem("list/item/@id", -1),
                                        XmlQueryItem("list/item[4]", -1)});
    // The context carries the place in the document and the element counts from one call to the
    // next. The three reads therefore depend on their order and on being given the same document.
    const auto context = createXmlReaderContext();

    const XmlResultSet first = query(doc, root, "", "list/item[3]", context.get());
    EXPECT_EQ(XmlResultSetStatus::Ok, first.getStatus()) << first.getMessage();
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), first.getValues(0));
    EXPECT_EQ((std::vector<std::string>{"1", "2"}), first.getValues(1));
    EXPECT_TRUE(context->moreToParse);

    const XmlResultSet second = query(doc, root, "", "", context.get());
    EXPECT_EQ(XmlResultSetStatus::Ok, second.getStatus()) << second.getMessage();
    // The first read stopped at the start tag of item 3, so its text is recorded now, at the end
    // tag. Attributes are taken at the start tag, which has gone by, and so id 3 turns up in
    // neither result.
    EXPECT_EQ((std::vector<std::string>{"c", "d"}), second.getValues(0));
    EXPECT_EQ((std::vector<std::string>{"4"}), second.getValues(1));  // attributes of item 3 were passed
    EXPECT_EQ((std::vector<std::string>{"d"}), second.getValues(2));  // positions counted on
    EXPECT_EQ("<item id=\"3\">c</item>", rangeText(second, 0, 0));
    EXPECT_FALSE(context->moreToParse);

    const XmlResultSet after = query(doc, root, "", "", context.get());
    EXPECT_EQ(XmlResultSetStatus::Ok, after.getStatus());
    EXPECT_FALSE(after.hasValue(0));
    EXPECT_FALSE(after.hasValue(1));
}

// A failed read clears moreToParse, so a loop on that flag ends. The next call answers Ok without
// values and does not repeat the error, so the caller has to look at the status of the read that
// failed.
TEST(XmlReader, AContextWhoseReadFailedReadsNothingMore) {
    const std::string doc = "<list><item>a</item><item>b</item><item>c</wrong></list>";
    const XmlQueryItem root = rootWith({XmlQueryItem("list/item", -1)});
    const auto context = createXmlReaderContext();

    const XmlResultSet first = query(doc, root, "", "", context.get());
    EXPECT_EQ(XmlResultSetStatus::ParseError, first.getStatus());
    EXPECT_FALSE(context->moreToParse);

    // Continuing would have the parser read from the input it dropped.
    const XmlResultSet after = query(doc, root, "", "", context.get());
    EXPECT_EQ(XmlResultSetStatus::Ok, after.getStatus());
    EXPECT_FALSE(after.hasValue(0));
}

// The first match is taken; the second b has to be asked for by position. A path without a match
// gives an empty string, not an exception, in both the decoded and the raw form.
TEST(XmlReader, ReadXmlValue) {
    const std::string doc = "<a><b k=\"&amp;v\">x &amp; y</b><b>second</b></a>";
    EXPECT_EQ("x & y", readXmlValue(doc, "a/b"));
    EXPECT_EQ("x &amp; y", readXmlRawValue(doc, "a/b"));
    EXPECT_EQ("&v", readXmlValue(doc, "/a/b/@k"));
    EXPECT_EQ("&amp;v", readXmlRawValue(doc.data(), doc.size(), "/a/b/@k"));
    EXPECT_EQ("second", readXmlValue(doc.data(), doc.size(), "a/b[2]"));
    EXPECT_EQ("", readXmlValue(doc, "a/c"));
    EXPECT_EQ("", readXmlRawValue(doc, "a/c"));
    // The match before the damage ends the read.
    EXPECT_EQ("1", readXmlValue("<a><b>1</b><c></a>", "a/b"));
}

// Failures come as std::runtime_error whose text names the path and then the cause. The second
// document is well-formed for the parser and fails when the value is decoded, which is why the raw
// form reads it below.
TEST(XmlReader, ReadXmlValueFailures) {
    const struct {
        std::string doc;
        const char* path;
        const char* messageStart;
    } cases[] = {
        {"<a><c></a><b>1</b>", "a/b", "Fehler beim Lesen der XML-Daten (XPath: a/b): Fehler beim Einlesen der XML-Daten in Zeile 1"},
        {"<a><b>1&#10;</b></a>", "a/b",
         "Fehler beim Lesen der XML-Daten (XPath: a/b): Fehler beim Aufloesen einer XML-Entitaet: Zeichen #10 nicht zulaessig bei "},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xff</a>", "a/b",
         "Fehler beim Lesen der XML-Daten (XPath: a/b): Fehler beim Einlesen der XML-Daten"},
    };
    for (const auto& c : cases) {
        try {
            readXmlValue(c.doc, c.path);
            ADD_FAILURE() << "no exception for " << c.doc;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(0u, std::string(e.what()).find(c.messageStart)) << e.what();
        }
    }
    EXPECT_EQ("1&#10;", readXmlRawValue("<a><b>1&#10;</b></a>", "a/b"));
}

TEST(XmlReader, PositionThatIsNoNumberLeavesTheRead) {
    // This error is an exception, not a status in the result set. The macro covers building the
    // item as well as reading, so either of them may throw.
    EXPECT_ANY_THROW(query("<a/>", XmlQueryItem("a[x]")));
}

// A document must not make the reader open a file: neither an external
// entity nor an external DTD is loaded.
class ExternalResources : public ::testing::Test {
protected:
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
    // then holds the name of the new directory. One file contains a b element, the other an entity
    // that expands to one, so a query for //b would find something if either were loaded.
    void SetUp() override {
        std::string pattern = testing::TempDir() + "kelo_xml_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(&pattern[0]));
        dir_ = pattern;
        write(dir_ + "/secret.xml", "<b>geheim</b>");
        write(dir_ + "/external.dtd", "<!ENTITY e \"<b>aus der DTD</b>\">");
    }
    // rmdir removes empty directories only, so the files have to go first. A file added in SetUp
    // needs its own line here.
    void TearDown() override {
        std::remove((dir_ + "/secret.xml").c_str());
        std::remove((dir_ + "/external.dtd").c_str());
        rmdir(dir_.c_str());
    }
    // The stream is a temporary and closes at the end of the statement, so the text is written out
    // before the test body runs.
    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path) << text;
    }
    std::string dir_;
};

TEST_F(ExternalResources, ExternalEntityIsNotRead) {
    const std::string doc = "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + dir_ +
                            "/secret.xml\">]><a>&x;<c>1</c></a>";
    const XmlResultSet set = query(doc, rootWith({XmlQueryItem("//b", -1), XmlQueryItem("a/c", -1)}));
    // The parser may not resolve the entity itself, so the reference is fatal.
    EXPECT_EQ(XmlResultSetStatus::ParseError, set.getStatus());
    EXPECT_FALSE(set.hasValue(0));
    EXPECT_EQ(std::string::npos, set.getMessage().find("geheim"));
}

TEST_F(ExternalResources, ExternalDtdIsNotRead) {
    const std::string doc = "<?xml version=\"1.0\"?><!DOCTYPE a SYSTEM \"file://" + dir_ +
                            "/external.dtd\"><a>&e;<c>1</c></a>";
    const XmlResultSet set = query(doc, rootWith({XmlQueryItem("//b", -1), XmlQueryItem("a/c", -1)}));
    EXPECT_EQ(XmlResultSetStatus::ParseError, set.getStatus());
    // Naming the DOCTYPE shows that the read ended at the declaration and not at the entity e
    // further on, which the document itself does not define.
    EXPECT_NE(std::string::npos, set.getMessage().find("DOCTYPE")) << set.getMessage();
    EXPECT_FALSE(set.hasValue(0));
    EXPECT_EQ(std::string::npos, set.getMessage().find("aus der DTD"));
}

}  // namespace
