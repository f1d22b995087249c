/*
 * Checks the decoding of XML text and the answers of a result set built by hand, without a parser.
 * The decoder either returns the whole decoded text, returns an empty string for a malformed
 * reference, or throws for a character it does not permit. The accessors answer bad indexes and
 * unknown names with empty results and pass the decoder's exception on.
 */
#include "util/xml/XmlResultSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kelo::util::xml::decodeXmlText;
using kelo::util::xml::XmlResultEntry;
using kelo::util::xml::XmlResultSet;
using kelo::util::xml::XmlResultSetStatus;

// One malformed reference empties the whole result: "a&nbsp;b" gives "", not "ab". Entity names
// match in any case, but the x of a hexadecimal reference must be small. Characters come out as
// UTF-8, so &#xE4; becomes the bytes C3 A4.
TEST(DecodeXmlText, DecodesPredefinedAndCharacterReferences) {
    const struct {
        const char* raw;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        {"&AMP;&Lt;&gT;&QUOT;&Apos;", "&<>\"'"},
        {"a&amp;b&lt;c", "a&b<c"},
        {"&#65;&#x41;", "AA"},
        {"&#xe4;&#XE4;", ""},
        {"&#xE4;&#252;&#x20AC;", "\xc3\xa4\xc3\xbc\xe2\x82\xac"},
        {"&#X41;", ""},
        {"a&nbsp;b", ""},
        {"a&", ""},
        {"&am;", ""},
        {"&amp", ""},
        {"&ap;", ""},
        {"&#65", ""},
        {"&#6A;", ""},
        {"x &lt y", ""},
        {"Gr\xc3\xbc\xc3\x9f" "e", "Gr\xc3\xbc\xc3\x9f" "e"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, decodeXmlText(c.raw)) << c.raw;
    }
}

// These references have the right form but name a character that is not permitted, and the message
// gives its number in decimal. 65601 is 65536 + 65 and must not pass as "A". 4294967297 is 2 to
// the power of 32 plus 1 and is reported as 1, so the number wraps at 32 bits. A reference without
// digits counts as 0.
TEST(DecodeXmlText, CharacterOutsidePermittedSetRaises) {
    const struct {
        const char* raw;
        const char* number;
    } cases[] = {
        {"&#10;", "10"},
        {"&#9;", "9"},
        {"&#13;", "13"},
        {"&#;", "0"},
        {"&#x;", "0"},
        {"&#65601;", "65601"},
        {"&#xFFFF;", "65535"},
        {"&#x101;", "257"},
        {"&#169;", "169"},
        {"&#4294967297;", "1"},
    };
    for (const auto& c : cases) {
        try {
            decodeXmlText(c.raw);
            ADD_FAILURE() << "no exception for " << c.raw;
        } catch (const XmlResultSet::ParseException& e) {
            EXPECT_EQ(std::string("Fehler beim Aufloesen einer XML-Entitaet: Zeichen #") + c.number +
                          " nicht zulaessig bei ",
                      e.what());
            EXPECT_EQ("", e.xpath);
        }
    }
}

// The values are views, so the strings behind them must outlive the entry and any set built from
// it. Values, element ranges and namespaces are parallel lists and need the same length.
XmlResultEntry entryNamed(const std::string& name, const std::vector<std::string_view>& values) {
    XmlResultEntry entry;
    entry.name = std::make_shared<const std::string>(name);
    entry.values = values;
    entry.elementRanges = values;
    entry.namespaces.resize(values.size());
    return entry;
}

TEST(XmlResultSet, DefaultIsEmptyAndOk) {
    const XmlResultSet set;
    EXPECT_EQ(XmlResultSetStatus::Ok, set.getStatus());
    EXPECT_FALSE(set.hasError());
    EXPECT_EQ("", set.getMessage());
    EXPECT_FALSE(set.hasDeclaredEncoding());
    EXPECT_FALSE(set.hasValue(0));
}

TEST(XmlResultSet, OutOfRangeAndUnknownNamesGiveEmptyAnswers) {
    const std::string input = "value";
    XmlResultEntry unnamed;  // never received a value
    const XmlResultSet set({entryNamed("a", {std::string_view(input)}), unnamed}, true);
    EXPECT_EQ(-1, set.indexOf("b"));
    EXPECT_EQ(-1, set.indexOf(""));
    EXPECT_EQ(0, set.indexOf("a"));
    // -1 lies before the entries, 1 is the entry without a name or values, and 2 is past the end.
    // The three must answer alike, and the NoResults set still passes on whether an encoding was
    // declared.
    for (int index : {-1, 1, 2}) {
        EXPECT_FALSE(set.hasValue(index));
        EXPECT_EQ(0u, set.getValueCount(index));
        EXPECT_EQ("", set.getValue(index));
        EXPECT_TRUE(set.getValues(index).empty());
        EXPECT_TRUE(set.getValueRanges(index).empty());
        EXPECT_EQ("", set.getName(index));
        const char* start = nullptr;
        std::size_t length = 0;
        EXPECT_FALSE(set.getValueRange(index, start, length));
        EXPECT_FALSE(set.getElementRange(index, 0, start, length));
        EXPECT_TRUE(set.getResults(index).empty());
        const XmlResultSet sub = set.getResult(index);
        EXPECT_EQ(XmlResultSetStatus::NoResults, sub.getStatus());
        EXPECT_EQ("No results", sub.getMessage());
        EXPECT_TRUE(sub.hasDeclaredEncoding());
    }
    EXPECT_FALSE(set.hasValue("b"));
    EXPECT_EQ("", set.getValue("b"));
    EXPECT_EQ(XmlResultSetStatus::NoResults, set.getResult("a").getStatus());  // no rows
    const char* start = nullptr;
    std::size_t length = 0;
    EXPECT_FALSE(set.getElementRange(0, 1, start, length));
    ASSERT_TRUE(set.getElementRange("a", 0, start, length));
    EXPECT_EQ(input.data(), start);
    EXPECT_EQ(input.size(), length);
}

// Access by name puts that name into the exception; access by index leaves xpath empty although
// the entry has a name.
TEST(XmlResultSet, ParseExceptionCarriesNameWhenReadByName) {
    const std::string input = "a&#10;b";
    const XmlResultSet set({entryNamed("/x/y", {std::string_view(input)})}, false);
    try {
        set.getValue("/x/y");
        ADD_FAILURE() << "no exception";
    } catch (const XmlResultSet::ParseException& e) {
        EXPECT_EQ("/x/y", e.xpath);
    }
    try {
        set.getValue(0);
        ADD_FAILURE() << "no exception";
    } catch (const XmlResultSet::ParseException& e) {
        EXPECT_EQ("", e.xpath);
    }
    EXPECT_THROW(set.getValues(0), XmlResultSet::ParseException);
}

TEST(XmlResultSet, ErrorFormKeepsStatusAndMessage) {
    const XmlResultSet set(XmlResultSetStatus::XmlError, "kaputt", true);
    EXPECT_TRUE(set.hasError());
    EXPECT_EQ(XmlResultSetStatus::XmlError, set.getStatus());
    EXPECT_EQ("kaputt", set.getMessage());
    EXPECT_TRUE(set.hasDeclaredEncoding());
    EXPECT_FALSE(set.hasValue(0));
}

}  // namespace
