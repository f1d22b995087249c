/*
 * Checks that replacing element content by path rewrites only the matched content and copies the
 * rest of the document unchanged. The tests run small literal documents through either the
 * one-call transformXmlValue or readXml with a set of registered transformations, then compare the
 * whole output string. With readXml, one pass also answers a query and records where each
 * replacement landed in the output, so the ranges are read after the call.
 */
#include "util/xml/XmlTransformations.h"

#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/xml/XmlReader.h"

namespace {

using kelo::util::xml::ITransformationFunction;
using kelo::util::xml::readXml;
using kelo::util::xml::transformXmlValue;
using kelo::util::xml::XmlQueryItem;
using kelo::util::xml::XmlRange;
using kelo::util::xml::XmlResultSet;
using kelo::util::xml::XmlTransformations;

// Cuts each range out of the output, so a test can compare texts instead of offsets. substr throws
// if a start lies past the end, but silently shortens a length that runs over it.
std::vector<std::string> rangeTexts(const std::string& output, const std::vector<XmlRange>& ranges) {
    std::vector<std::string> texts;
    for (const XmlRange& r : ranges) texts.push_back(output.substr(r.start, r.length));
    return texts;
}

TEST(TransformXmlValue, ReplacesContentAtPath) {
    // The rows pin the edge cases: an empty text leaves <c/> as it is but turns <b>1</b> into
    // <b></b>; a filled <c /> keeps its blank as <c >; the text goes in as raw markup, unescaped;
    // a/c also matches the prefixed p:c.
    const struct {
        const char* input;
        const char* path;
        const char* text;
        const char* expected;
    } cases[] = {
        {"<a><b>1</b><c/><b>2</b></a>", "/a/b", "x", "<a><b>x</b><c/><b>x</b></a>"},
        {"<a><b>1</b><c/><b>2</b></a>", "/a/c", "x", "<a><b>1</b><c>x</c><b>2</b></a>"},
        {"<a><b>1</b><c/><b>2</b></a>", "/a/c", "", "<a><b>1</b><c/><b>2</b></a>"},
        {"<a><b>1</b><c /><b>2</b></a>", "a/c", "x", "<a><b>1</b><c >x</c><b>2</b></a>"},
        {"<a><c></c></a>", "/a/c", "x", "<a><c>x</c></a>"},
        {"<a><b>1</b></a>", "/a/z", "x", "<a><b>1</b></a>"},
        {"<a><b>1</b></a>", "/a/b", "<i>&</i>", "<a><b><i>&</i></b></a>"},
        {"<a><b>1</b></a>", "/a/b", "", "<a><b></b></a>"},
        {"<a><b k=\"v\"><d>old</d></b>tail</a>", "/a/b", "new", "<a><b k=\"v\">new</b>tail</a>"},
        {"<?xml version=\"1.0\"?>\n<p:a xmlns:p=\"u\"><p:c/></p:a>\n", "a/c", "x",
         "<?xml version=\"1.0\"?>\n<p:a xmlns:p=\"u\"><p:c>x</p:c></p:a>\n"},
        {"<a><b>1</b><b>2</b></a>", "a/b[2]", "x", "<a><b>1</b><b>x</b></a>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, transformXmlValue(c.input, c.path, c.text)) << c.input << " " << c.path;
    }
}

TEST(TransformXmlValue, BrokenDocumentRaises) {
    try {
        transformXmlValue(std::string("<a><b>1</b>"), "/a/b", "x");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        // Position 0 makes this a prefix check, so the parser's own wording after the line number
        // may vary.
        EXPECT_EQ(0u, std::string(e.what()).find(
                          "Fehler beim Transformieren der XML-Daten (XPath: /a/b): Fehler beim Einlesen der XML-Daten in Zeile 1"))
            << e.what();
    }
}

TEST(XmlTransformations, RecordsWhereReplacementsLanded) {
    const std::string input = "<a><b>1</b><c/><b>2</b><c></c></a>";
    XmlTransformations transformations;
    EXPECT_EQ(0u, transformations.addStatic("/a/b", "xy"));
    EXPECT_EQ(1u, transformations.addStatic("/a/c", "z"));
    std::string output;
    const XmlResultSet result = readXml(input.data(), input.size(), XmlQueryItem("/a/b"), transformations,
                                        output, "", nullptr, "");
    // Stops the test here, since the checks below rely on a completed pass.
    ASSERT_FALSE(result.hasError()) << result.getMessage();
    EXPECT_EQ("<a><b>xy</b><c>z</c><b>xy</b><c>z</c></a>", output);
    EXPECT_EQ((std::vector<std::string>{"xy", "xy"}), rangeTexts(output, transformations.getRanges(0)));
    EXPECT_EQ((std::vector<std::string>{"z", "z"}), rangeTexts(output, transformations.getRanges("/a/c")));
    // The replacement follows <a> and <b>, three characters each, hence offset 6.
    EXPECT_EQ(6u, transformations.getRanges(0)[0].start);
    // Only indexes 0 and 1 were handed out; an unknown index or path yields an empty list.
    EXPECT_TRUE(transformations.getRanges(2).empty());
    EXPECT_TRUE(transformations.getRanges("/a/x").empty());
    // The query is answered from the same pass, from the original input.
    EXPECT_EQ((std::vector<std::string>{"1", "2"}), result.getValues(0));
}

// Upper-cases the old content; owned by the caller.
class UpperCase : public ITransformationFunction {
public:
    std::string apply(const std::string& current) override {
        seen.push_back(current);
        std::string result = current;
        // toupper is undefined for negative values, which a plain char may hold, hence the cast.
        // Tags inside the content are upper-cased too.
        for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return result;
    }
    std::vector<std::string> seen;
};

TEST(XmlTransformations, CallerFunctionSeesOldContent) {
    const std::string input = "<a><b>eins</b><b>zw<i>ei</i></b><b/></a>";
    UpperCase upper;
    XmlTransformations transformations;
    transformations.add("a/b", &upper);
    std::string output;
    readXml(input.data(), input.size(), XmlQueryItem(), transformations, &output, "", nullptr, "");
    EXPECT_EQ("<a><b>EINS</b><b>ZW<I>EI</I></b><b/></a>", output);
    // Nested markup arrives as source text, and <b/> arrives as an empty string.
    EXPECT_EQ((std::vector<std::string>{"eins", "zw<i>ei</i>", ""}), upper.seen);
    // The empty element counts as well, although its empty result left <b/> unchanged.
    EXPECT_EQ(3u, transformations.getRanges(0).size());
}

TEST(XmlTransformations, NoOutputLeavesDocumentUncopied) {
    const std::string input = "<a><b>1</b></a>";
    UpperCase upper;
    XmlTransformations transformations;
    transformations.add("a/b", &upper);
    readXml(input.data(), input.size(), XmlQueryItem(), transformations, nullptr, "", nullptr, "");
    // With a null output the function is not even called, and no range is recorded.
    EXPECT_TRUE(upper.seen.empty());
    EXPECT_TRUE(transformations.getRanges(0).empty());
}

}  // namespace
