/*
 * Checks how index ranges are parsed and how given source identifiers are turned into target
 * identifiers. A field reference with -1 at a position takes that index from the iteration state.
 * The range derives the bounds of the iteration from the given identifiers and then yields the
 * targets of the combinations whose sources are present.
 */
#include "rules/IndexRange.h"

#include "rules/RtExternalIdentifier.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

using namespace tarvekrules_35_0;

namespace {

TEST(IndexRangeTest, ParseRangeText)
{
    // Empty text gives the range 0 to 0, and a single number serves as both bounds.
    EXPECT_EQ(IndexBereich(0, 0), parseRangeText(""));
    EXPECT_EQ(IndexBereich(1, 99), parseRangeText("1-99"));
    EXPECT_EQ(IndexBereich(4, 4), parseRangeText("4"));
    EXPECT_THROW(parseRangeText("a-b"), boost::bad_lexical_cast);
}

TEST(IndexRangeTest, FieldReferenceTakesIterationValuesAndCallersUsb)
{
    FieldReference fromIteration("Q", {-1, 2}, -1);
    RtInternalIdentifier a = fromIteration.toIdentifier({5}, 3);
    EXPECT_EQ((std::vector<int>{5, 2}), a.getIndices());
    EXPECT_EQ(3, a.getUsb());
    // The reference holds -1 as its Usb and so takes the caller's value, but a caller's 0 becomes
    // -2. The fixed 7 below also ends up as -2, not as the caller's 3.
    EXPECT_EQ(-2, fromIteration.toIdentifier({5}, 0).getUsb());
    // A position the state lacks keeps -1.
    EXPECT_EQ((std::vector<int>{-1, 2}), fromIteration.toIdentifier({}, 3).getIndices());
    EXPECT_EQ(-2, FieldReference("Q", {1}, 7).toIdentifier({}, 3).getUsb());
}

TEST(IndexRangeTest, CollectsTargetsForEveryRowWhoseSourcesAreGiven)
{
    // Rows 1..3 of source Q map to target Z; the first index must lie in 1..5.
    IndexRange range = makeIndexRange(2, {FieldReference("Q", {-1, 1}, -2)}, {FieldReference("Z", {-1, 1}, -2)},
                                      "1-5", "1-1");
    // Position 0 is the one that holds -1 in the references, so it alone is iterated.
    EXPECT_EQ((std::set<std::size_t>{0}), range.getPositions());
    EXPECT_EQ(2, range.getCount());

    RtExternalIdentifier q1("Q", {1, 1}, -2), q3("Q", {3, 1}, -2), q9("Q", {9, 1}, -2);
    std::vector<const IIdentifier*> given = {&q1, &q3, &q9};
    IndexIteration iteration = range.createIteration(given);
    // q9 lies outside the first-index range and does not widen the iteration.
    EXPECT_EQ((std::vector<int>{1}), iteration.getLowerBounds());
    EXPECT_EQ((std::vector<int>{3}), iteration.getUpperBounds());

    // The iteration runs over 1, 2 and 3, but no Q with first index 2 was given, so Z {2, 1} must
    // not appear.
    std::set<RtInternalIdentifier> targets = range.collectTargets(given, -2, MaxIndicesLookup());
    std::set<RtInternalIdentifier> expected = {RtInternalIdentifier("Z", {1, 1}, -2), RtInternalIdentifier("Z", {3, 1}, -2)};
    EXPECT_EQ(expected, targets);
}

TEST(IndexRangeTest, SingleOccurrenceFieldsMatchAsZeroThroughTheLookup)
{
    IndexRange range = makeIndexRange(1, {FieldReference("Q", {1}, -2)}, {FieldReference("Z", {1}, -2)}, "", "");
    RtExternalIdentifier q0("Q", {0}, -2);
    std::vector<const IIdentifier*> given = {&q0};
    // Without a lookup the given index 0 does not match the reference's fixed 1. Once the lookup
    // reports a maximum of 1 for the field, 0 matches, and the target still carries index 1.
    EXPECT_TRUE(range.collectTargets(given, -2, MaxIndicesLookup()).empty());
    MaxIndicesLookup single = [](const std::string&) { return std::vector<int>{1}; };
    EXPECT_EQ((std::set<RtInternalIdentifier>{RtInternalIdentifier("Z", {1}, -2)}),
              range.collectTargets(given, -2, single));
}

TEST(IndexRangeTest, PositionThatNoGivenIdentifierFillsYieldsNothing)
{
    IndexRange range = makeIndexRange(1, {FieldReference("Q", {-1}, -2)}, {FieldReference("Z", {-1}, -2)}, "1-9", "1-9");
    EXPECT_EQ(0, range.createIteration({}).getCombinationCount());
    EXPECT_TRUE(range.collectTargets({}, -2, MaxIndicesLookup()).empty());
}

} // namespace
