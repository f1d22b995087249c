/*
 * Covers the helpers that search index lists, derive parent identifiers, and match or adapt
 * identifier patterns. A 0 in a pattern stands for any value, both in the indices and in the usb.
 * Matching answers yes or no, whereas adapting also builds a new identifier in which those open
 * parts are taken from the concrete one.
 */
#include "rules/IdentifierFunctions.h"

#include "rules/RtExternalIdentifier.h"

#include <gtest/gtest.h>

using namespace tarvekrules_35_0;

namespace {

TEST(IdentifierFunctionsTest, IndexOfFindsFirstOccurrence)
{
    // Positions count from zero, the first of two hits wins, and -1 means not found, also for an
    // empty list.
    EXPECT_EQ(1, indexOf({-2, -6, -6}, -6));
    EXPECT_EQ(-1, indexOf({-2, 1}, -6));
    EXPECT_EQ(-1, indexOf({}, 0));
}

TEST(IdentifierFunctionsTest, ParentPathAndParentIdentifier)
{
    // The path is cut at its last slash, so a single segment leaves nothing.
    EXPECT_EQ("/Vorsatzdat", parentPath("/Vorsatzdat/Vorsatzdaten"));
    EXPECT_EQ("", parentPath("/Vorsatzdat"));
    // A field id without "/" has no parent path.
    EXPECT_EQ("", parentPath("3000901"));

    // Going up drops the last path segment together with the last index and keeps the usb: {1, 3}
    // becomes {1}.
    boost::optional<RtInternalIdentifier> parent =
        parentIdentifier(RtInternalIdentifier("/Vorsatzdat/Vorsatzdaten", {1, 3}, 5));
    ASSERT_TRUE(parent);
    EXPECT_EQ("/Vorsatzdat", parent->getName());
    EXPECT_EQ((std::vector<int>{1}), parent->getIndices());
    EXPECT_EQ(5, parent->getUsb());

    EXPECT_FALSE(parentIdentifier(RtInternalIdentifier("3000901", {1, 1}, -2)));
    EXPECT_FALSE(parentIdentifier(RtInternalIdentifier("/Vorsatzdat", {1}, -2)));
}

struct MatchCase {
    RtInternalIdentifier concrete;
    bool matches;
};

TEST(IdentifierFunctionsTest, MatchesIdentifierTreatsZeroAsAny)
{
    // The first index and the usb are open, the second index must be 2. The number of indices has
    // to agree as well, so {1, 2, 1} fails.
    RtInternalIdentifier pattern("3000901", {0, 2}, 0);
    const MatchCase cases[] = {
        {RtInternalIdentifier("3000901", {7, 2}, 3), true},
        {RtInternalIdentifier("3000901", {1, 2}, -2), true},
        {RtInternalIdentifier("3000901", {1, 3}, -2), false},
        {RtInternalIdentifier("3000901", {1, 2, 1}, -2), false},
        {RtInternalIdentifier("3000902", {1, 2}, -2), false},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(c.matches, matchesIdentifier(pattern, c.concrete));
        // The external identifier overload must give the same answers.
        RtExternalIdentifier p(pattern.getName(), pattern.getIndices(), pattern.getUsb());
        RtExternalIdentifier k(c.concrete.getName(), c.concrete.getIndices(), c.concrete.getUsb());
        EXPECT_EQ(c.matches, matchesIdentifier(p, k));
    }
    EXPECT_FALSE(matchesIdentifier(RtInternalIdentifier("A", {1}, 2), RtInternalIdentifier("A", {1}, 3)));
}

TEST(IdentifierFunctionsTest, MatchesForFieldAcceptsOneAsZeroOnlyForSingleOccurrences)
{
    struct Case {
        std::vector<int> pattern;
        std::vector<int> concrete;
        std::vector<int> maxIndices;
        bool matches;
    };
    // A concrete 0 passes for a pattern 1 where the maximum at that position is 1. With a maximum
    // of 3 or 5, or no maxima at all, it fails, and a pattern 2 is not matched by 0 either. A
    // pattern 0 still takes any value, even 4 above the maximum 3.
    const Case cases[] = {
        {{1, 1}, {0, 1}, {1, 5}, true},
        {{1, 1}, {0, 1}, {3, 5}, false},
        {{1, 1}, {1, 0}, {1, 5}, false},
        {{0, 1}, {4, 1}, {3, 5}, true},
        {{2, 1}, {0, 1}, {1, 5}, false},
        {{1, 1}, {0, 1}, {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.matches, matchesIdentifierForField(RtInternalIdentifier("F", c.pattern, -2),
                                                       RtInternalIdentifier("F", c.concrete, -2), c.maxIndices));
    }
}

TEST(IdentifierFunctionsTest, AdaptIdentifierFillsAnyPartsFromConcrete)
{
    RtInternalIdentifier pattern("F", {0, 1}, 0, "t", SemanticIndex(std::string("K")));

    // The open index becomes 2 and the open usb 3. The surplus concrete index 5 is dropped, while
    // text and semantic index stay those of the pattern.
    boost::optional<RtInternalIdentifier> adapted = adaptIdentifier(pattern, RtInternalIdentifier("F", {2, 1, 5}, 3));
    ASSERT_TRUE(adapted);
    EXPECT_EQ((std::vector<int>{2, 1}), adapted->getIndices());
    EXPECT_EQ(3, adapted->getUsb());
    EXPECT_EQ("t", adapted->getText());
    EXPECT_EQ("K", adapted->getSemanticIndex().getText());

    // Refused in turn: 4 contradicts the fixed 1, the concrete list is too short, and the usb
    // values differ.
    EXPECT_FALSE(adaptIdentifier(pattern, RtInternalIdentifier("F", {2, 4}, 3)));
    EXPECT_FALSE(adaptIdentifier(pattern, RtInternalIdentifier("F", {2}, 3)));
    EXPECT_FALSE(adaptIdentifier(RtInternalIdentifier("F", {1}, 2), RtInternalIdentifier("F", {1}, 3)));

    // Nothing to take: the pattern itself, with a concrete 0 keeping the pattern's value.
    RtInternalIdentifier fixed("F", {4, 1}, 2);
    boost::optional<RtInternalIdentifier> same = adaptIdentifier(fixed, RtInternalIdentifier("F", {0, 1}, 0));
    ASSERT_TRUE(same);
    EXPECT_EQ((std::vector<int>{4, 1}), same->getIndices());
    EXPECT_EQ(2, same->getUsb());
}

} // namespace
