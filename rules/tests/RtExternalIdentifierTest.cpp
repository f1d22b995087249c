/*
 * Checks that identifiers made of a name, a usb number and a list of indices behave as values.
 * They are ordered by name, then usb, then indices, and that order also decides which entries of
 * an identifier set count as duplicates.
 */
#include "rules/RtExternalIdentifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace tarvekrules_35_0;

namespace {

struct OrderCase {
    RtExternalIdentifier a;
    RtExternalIdentifier b;
    bool aLess;
    bool bLess;
    bool equal;
};

// The second row shows that usb outranks the indices: -2 sorts before 3 although {5, 5} is larger
// than {1, 1}.
TEST(RtExternalIdentifierTest, OrdersByNameBytesThenUsbThenIndices)
{
    const OrderCase cases[] = {
        // Plain string order: "10" before "9".
        {RtExternalIdentifier("10", {1, 1}, -2), RtExternalIdentifier("9", {1, 1}, -2), true, false, false},
        {RtExternalIdentifier("A", {5, 5}, -2), RtExternalIdentifier("A", {1, 1}, 3), true, false, false},
        {RtExternalIdentifier("A", {1, 2}, -2), RtExternalIdentifier("A", {1, 3}, -2), true, false, false},
        // A prefix is smaller but not equal.
        {RtExternalIdentifier("A", {1, 2}, -2), RtExternalIdentifier("A", {1, 2, 1}, -2), true, false, false},
        {RtExternalIdentifier("A", {1, 2}, -2), RtExternalIdentifier("A", {1, 2}, -2), false, false, true},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.a.getName() + " vs " + c.b.getName());
        EXPECT_EQ(c.aLess, c.a < c.b);
        EXPECT_EQ(c.bLess, c.b < c.a);
        EXPECT_EQ(c.equal, c.a == c.b);
    }
}

TEST(RtExternalIdentifierTest, CopiesAnyIdentifierAndClonesDeeply)
{
    RtExternalIdentifier original("3000901", {1, 2}, 4);
    // Going through the interface type selects the constructor that accepts an IIdentifier, not
    // the ordinary copy constructor.
    const IIdentifier& asInterface = original;
    RtExternalIdentifier copy(asInterface);
    EXPECT_EQ(original, copy);

    // The caller owns the clone. The original is changed afterwards, so index storage shared
    // between the two would show up.
    std::unique_ptr<IIdentifier> clone(original.clone());
    original.setIndices({7});
    original.setUsb(-2);
    EXPECT_EQ("3000901", clone->getName());
    EXPECT_EQ((std::vector<int>{1, 2}), clone->getIndices());
    EXPECT_EQ(4, clone->getUsb());
}

TEST(RtExternalIdentifierTest, IdentifierSetHoldsEachOccurrenceOnceInValueOrder)
{
    RtExternalIdentifier a("B", {1, 1}, -2);
    RtExternalIdentifier sameAsA("B", {1, 1}, -2);
    RtExternalIdentifier b("A", {2, 1}, -2);
    // The set is given addresses of local objects. They are declared before it and so outlive it.
    IdentifierSet set;
    set.insert(&a);
    set.insert(&sameAsA);
    set.insert(&b);
    ASSERT_EQ(2u, set.size());
    EXPECT_EQ("A", (*set.begin())->getName());
}

} // namespace
