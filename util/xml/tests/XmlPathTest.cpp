/*
 * Checks the three operations on XML paths: reading a text into steps, matching a pattern against
 * a concrete path, and writing steps back as text. Patterns in the matching tests go through the
 * parser first, so an error there shows up in them too. A position of -1 means that none was
 * given, and an any-depth step has an empty name.
 */
#include "util/xml/XmlPath.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include <string>
#include <vector>

namespace {

using kelo::util::xml::matchXmlPath;
using kelo::util::xml::parseXmlPath;
using kelo::util::xml::XmlPathMatch;
using kelo::util::xml::XmlPathStep;
using kelo::util::xml::XmlPathStepKind;
using kelo::util::xml::xmlPathToString;

const XmlPathStepKind E = XmlPathStepKind::Element;
const XmlPathStepKind A = XmlPathStepKind::Attribute;
const XmlPathStepKind D = XmlPathStepKind::AnyDepth;

// Steps written as "name", "name[n]", "@name" and "" (any depth).
std::string describe(const std::vector<XmlPathStep>& steps) {
    // Turns steps into one text, so that a failed comparison prints names, positions and kinds.
    std::string text;
    for (const XmlPathStep& s : steps) {
        text += "{" + s.name + "," + std::to_string(s.position) + "," +
                std::to_string(static_cast<int>(s.kind)) + "}";
    }
    return text;
}

std::vector<XmlPathStep> steps(std::initializer_list<XmlPathStep> list) { return list; }

TEST(XmlPath, ParsesPathTexts) {
    const struct {
        const char* text;
        std::vector<XmlPathStep> expected;
    } cases[] = {
        {"/", {}},
        {"", {}},
        {"/KeloBearbeiteVorgang[1]/FehlerRegelpruefung",
         steps({{"KeloBearbeiteVorgang", 1, E}, {"FehlerRegelpruefung", -1, E}})},
        {"Text", steps({{"Text", -1, E}})},
        {"@id", steps({{"id", -1, A}})},
        {"a//b", steps({{"a", -1, E}, {"", -1, D}, {"b", -1, E}})},
        {"//c", steps({{"", -1, D}, {"c", -1, E}})},
        {"/a/", steps({{"a", -1, E}})},
        {"a/b]1[", steps({{"a", -1, E}, {"b]1[", -1, E}})},
        {"b[2]x", steps({{"b", 2, E}})},
        {"r/@x", steps({{"r", -1, E}, {"x", -1, A}})},
    };
    // One leading slash and a trailing one add no step, while a double slash adds an any-depth
    // step. Brackets count only in the right order: b]1[ stays a name as it is, whereas b[2]x
    // gives b at position 2 and drops the x.
    for (const auto& c : cases) {
        EXPECT_EQ(describe(c.expected), describe(parseXmlPath(c.text))) << c.text;
    }
}

TEST(XmlPath, PositionThatIsNoNumberRaisesConversionError) {
    EXPECT_THROW(parseXmlPath("a/b[x]"), boost::bad_lexical_cast);
    // Empty brackets are not taken as a missing position; the empty text is converted like any
    // other and fails.
    EXPECT_THROW(parseXmlPath("b[]"), boost::bad_lexical_cast);
}

TEST(XmlPath, MatchesPatternsAgainstPaths) {
    const auto path = [](std::initializer_list<XmlPathStep> s) { return std::vector<XmlPathStep>(s); };
    // A concrete path carries the real position of each element, here the second b, so b[2]
    // matches and b[1] does not.
    const auto abc = path({{"a", 1, E}, {"b", 2, E}, {"c", 1, E}});
    const struct {
        const char* pattern;
        std::vector<XmlPathStep> path;
        XmlPathMatch expected;
    } cases[] = {
        {"/a/b/c", abc, XmlPathMatch::Full},
        {"/a/b", abc, XmlPathMatch::Below},
        {"/a/b/c/d", abc, XmlPathMatch::None},
        {"/a/x/c", abc, XmlPathMatch::None},
        {"/a[1]/b[2]/c", abc, XmlPathMatch::Full},
        {"/a/b[1]/c", abc, XmlPathMatch::None},
        {"/a/b[0]/c", abc, XmlPathMatch::None},
        {"/a/b[-1]/c", abc, XmlPathMatch::Full},
        {"//c", abc, XmlPathMatch::Full},
        {"//b", abc, XmlPathMatch::Below},
        {"a//c", abc, XmlPathMatch::Full},
        {"a//c", path({{"a", 1, E}, {"c", 1, E}}), XmlPathMatch::Full},
        {"a//c", path({{"a", 1, E}, {"x", 1, E}, {"y", 1, E}, {"c", 1, E}}), XmlPathMatch::Full},
        {"a//c", path({{"c", 1, E}}), XmlPathMatch::None},
        {"a//", path({{"a", 1, E}}), XmlPathMatch::None},
        {"a//", path({{"a", 1, E}, {"b", 1, E}}), XmlPathMatch::Full},
        {"//", path({}), XmlPathMatch::None},
        {"/", path({}), XmlPathMatch::Full},
        {"/", abc, XmlPathMatch::Below},
        {"a/@x", path({{"a", 1, E}, {"x", -1, A}}), XmlPathMatch::Full},
        {"a/x", path({{"a", 1, E}, {"x", -1, A}}), XmlPathMatch::None},
        {"a/@x", path({{"a", 1, E}, {"x", 1, E}}), XmlPathMatch::None},
        {"//@x", path({{"a", 1, E}, {"b", 1, E}, {"x", -1, A}}), XmlPathMatch::Full},
        {"//a//b//c//d", path({{"a", 1, E}, {"b", 1, E}, {"c", 1, E}}), XmlPathMatch::None},
    };
    // Full means that the pattern uses up the whole path, Below that it matches a front part of
    // it: /a/b against a, b, c is Below. An any-depth step between two names may stand for no
    // element, so a//c matches a, c; at the end of a pattern it needs at least one, so a// does
    // not match a alone. The kinds must agree as well: a/x does not match an attribute x.
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, matchXmlPath(parseXmlPath(c.pattern), c.path))
            << c.pattern << " against " << describe(c.path);
    }
}

// Guards against a matcher that tries every way to place the steps. Four x steps can be spread
// over 200 elements in about 65 million ways, and with z, which occurs nowhere, all of them would
// fail. No time limit is asserted, so a slow matcher shows only in the test's duration.
TEST(XmlPath, DeepAnyDepthPatternsMatchQuickly) {
    std::vector<XmlPathStep> deep(200, XmlPathStep{"x", 1, E});
    deep.push_back(XmlPathStep{"y", 1, E});
    EXPECT_EQ(XmlPathMatch::Full, matchXmlPath(parseXmlPath("//x//x//x//x//y"), deep));
    EXPECT_EQ(XmlPathMatch::None, matchXmlPath(parseXmlPath("//x//x//x//x//z"), deep));
}

TEST(XmlPath, WritesPathTexts) {
    const struct {
        std::vector<XmlPathStep> steps;
        const char* expected;
    } cases[] = {
        {parseXmlPath("/KeloBearbeiteVorgang[1]/FehlerRegelpruefung"),
         "/KeloBearbeiteVorgang[1]/FehlerRegelpruefung"},
        {steps({{"id", -1, A}}), "/@id"},
        {steps({}), ""},
        {steps({{"a", -1, E}, {"", -1, D}, {"b", 3, E}}), "/a///b[3]"},
    };
    // Each step writes its own leading slash, so no steps give an empty text and not a single
    // slash. The any-depth step adds a slash with no name, which makes three in a row before b. A
    // position of -1 writes no brackets.
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, xmlPathToString(c.steps));
    }
}

}  // namespace
