/*
 * Pins down how an internal identifier is compared, copied and changed. Equality and order rest on
 * the name, the third constructor argument and the index list, taken in that sequence with the
 * name's length ahead of its bytes. A semantic index can itself hold an identifier, so copies have
 * to reach through that nesting. Index lists have two storage forms, and the tests run each
 * operation over lists from both to show that callers cannot tell them apart.
 */
#include "rules/RtInternalIdentifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace tarvekrules_35_0;

namespace {

TEST(RtInternalIdentifierTest, SemanticIndexAndTextTakeNoPartInEqualityOrOrder)
{
    RtInternalIdentifier plain("3000901", {1, 1}, -2);
    RtInternalIdentifier tagged("3000901", {1, 1}, -2, "kategorie", SemanticIndex(std::string("A")));
    EXPECT_TRUE(plain == tagged);
    // Neither side is less, which agrees with the equality above: a std::set or std::map keyed by
    // these identifiers would take the two as one key.
    EXPECT_FALSE(plain < tagged);
    EXPECT_FALSE(tagged < plain);
}

// A pair with the expected answer in both directions. Both flags false means that the two are
// equivalent in the order.
struct OrderCase {
    RtInternalIdentifier a;
    RtInternalIdentifier b;
    bool aLess;
    bool bLess;
};

TEST(RtInternalIdentifierTest, OrdersByNameLengthFirst)
{
    // The third row shows that the third argument outranks the indices: -2 against 1 decides,
    // although index 9 is greater than 1. The fourth shows that a list sorts before a longer one
    // that starts with it.
    const OrderCase cases[] = {
        // Shorter name first: "9" before "10" (unlike the external order).
        {RtInternalIdentifier("9", {1, 1}, -2), RtInternalIdentifier("10", {1, 1}, -2), true, false},
        {RtInternalIdentifier("AB", {1, 1}, -2), RtInternalIdentifier("AC", {1, 1}, -2), true, false},
        {RtInternalIdentifier("A", {9}, -2), RtInternalIdentifier("A", {1}, 1), true, false},
        {RtInternalIdentifier("A", {1, 2}, -2), RtInternalIdentifier("A", {1, 2, 1}, -2), true, false},
        {RtInternalIdentifier("A", {1, 2}, -2), RtInternalIdentifier("A", {1, 2}, -2), false, false},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.a.getName() + " vs " + c.b.getName());
        EXPECT_EQ(c.aLess, c.a < c.b);
        EXPECT_EQ(c.bLess, c.b < c.a);
    }
    EXPECT_FALSE(RtInternalIdentifier("A", {1, 2}, -2) == RtInternalIdentifier("A", {1, 2, 1}, -2));
}

// Names of one length order byte by byte as unsigned bytes, whatever the length (the
// comparison reads whole words): a difference in the first, a middle or the last byte, in
// the part where the last word overlaps the one before, and in a byte above 0x7f.
TEST(RtInternalIdentifierTest, NamesOfOneLengthOrderByteByByte)
{
    // Lengths 1 to 20 cover names shorter than a machine word, names that fill words exactly and
    // names with a remainder.
    for (std::size_t laenge = 1; laenge <= 20; ++laenge) {
        const std::string basis(laenge, 'k');
        for (std::size_t stelle = 0; stelle < laenge; ++stelle) {
            // Against 'k' (0x6b), 'a' (0x61) is smaller and 'z' (0x7a) greater. '\xe4' is greater
            // only as an unsigned byte; as a signed char it would be -28 and sort first.
            for (const char anders : {'a', 'z', '\xe4'}) {
                std::string name = basis;
                name[stelle] = anders;
                SCOPED_TRACE(std::to_string(laenge) + " bytes, changed at " + std::to_string(stelle));
                const RtInternalIdentifier a(basis, {1}, -2);
                const RtInternalIdentifier b(name, {1}, -2);
                // std::string::compare also orders chars as unsigned bytes, so it serves as the
                // reference. The replacement is never 'k', so the names always differ and the
                // reverse comparison must give the opposite answer.
                const bool erwartet = basis.compare(name) < 0;
                EXPECT_EQ(erwartet, a < b);
                EXPECT_EQ(!erwartet, b < a);
                EXPECT_FALSE(a == b);
                EXPECT_TRUE(b == RtInternalIdentifier(name, {1}, -2));
                EXPECT_FALSE(b < RtInternalIdentifier(name, {1}, -2));
            }
        }
    }
}

TEST(RtInternalIdentifierTest, CopiesNestedSemanticIndexDeeply)
{
    RtInternalIdentifier key("3100101", {1, 1}, -2, "", SemanticIndex(std::string("DE")));
    RtInternalIdentifier outer("3100201", {-4, 1}, -2, "t", SemanticIndex(key));
    RtInternalIdentifier copy(outer);
    std::unique_ptr<RtInternalIdentifier> clone(outer.clone());
    RtInternalIdentifier assigned("x", {}, 0);
    assigned = outer;
    // Overwriting the source after copying exposes a copy that still points into it: the checks
    // below would then no longer find the old nested identifier.
    outer = RtInternalIdentifier("other", {}, 0);

    for (const RtInternalIdentifier* id : {&copy, clone.get(), &assigned}) {
        ASSERT_TRUE(id->getSemanticIndex().isIdentifier());
        const RtInternalIdentifier* inner = id->getSemanticIndex().getIdentifier();
        ASSERT_NE(nullptr, inner);
        EXPECT_EQ("3100101", inner->getName());
        EXPECT_TRUE(inner->getSemanticIndex().isText());
        EXPECT_EQ("DE", inner->getSemanticIndex().getText());
        EXPECT_EQ("t", id->getText());
    }
    // Different addresses show that each copy holds a nested identifier of its own.
    EXPECT_NE(copy.getSemanticIndex().getIdentifier(), clone->getSemanticIndex().getIdentifier());
}

TEST(RtInternalIdentifierTest, WithIndexReplacesOnePositionAndDropsSemanticIndex)
{
    RtInternalIdentifier id("3000901", {-4, 2}, 3, "t", SemanticIndex(std::string("A")));
    // withIndex returns a new identifier. The checks on id further down still find -4 in the first
    // position, so the source stays unchanged.
    RtInternalIdentifier changed = id.withIndex(0, 7);
    EXPECT_EQ((std::vector<int>{7, 2}), changed.getIndices());
    EXPECT_EQ(3, changed.getUsb());
    EXPECT_TRUE(changed.getSemanticIndex().isEmpty());
    // The vector form puts the third constructor argument first and the indices after it: 3, then
    // -4 and 2.
    EXPECT_EQ((std::vector<int>{3, -4, 2}), id.getIdentifierVector());
    EXPECT_EQ(2, id.getLastIndex());
}

// Index lists inside the shared ranges (one value from -6 to 99; two with the first from -6
// to 9; three with the first from -6 to 9 and the second 1) are shared, the others owned:
// both kinds must behave alike in every operation.
TEST(RtInternalIdentifierTest, SharedAndOwnIndexListsBehaveAlike)
{
    // The values sit on both sides of the range limits: -6 and 99 are inside, -7 and 100 outside,
    // and {-2, 2, 1} is outside because its second value is not 1.
    const std::vector<std::vector<int>> listen = {
        {}, {-6}, {99}, {-7}, {100}, {1, 1}, {-6, -6}, {9, 99}, {10, 1}, {1, 100}, {1, -7},
        {1, 1, 1}, {-2, 1, 1}, {9, 1, 99}, {-6, 1, -6}, {-2, 2, 1}, {10, 1, 1}, {1, 1, 100}, {2, 3, 4, 5, 6},
    };
    for (const std::vector<int>& a : listen) {
        SCOPED_TRACE(::testing::PrintToString(a));
        // The same list goes in as a const vector, as a temporary and as pointer plus length. For
        // the empty list the pointer may be null, with a length of 0.
        const RtInternalIdentifier allgemein("3000901", a, 2);
        const RtInternalIdentifier verschoben("3000901", std::vector<int>(a), 2);
        const RtInternalIdentifier feld =
            RtInternalIdentifier::ausIndexfeld("3000901", a.data(), a.size(), 2, "t", SemanticIndex());
        for (const RtInternalIdentifier* id : {&allgemein, &verschoben, &feld}) {
            EXPECT_EQ(a, id->getIndices());
            EXPECT_TRUE(*id == allgemein);
            EXPECT_FALSE(*id < allgemein);
        }
        EXPECT_EQ("t", feld.getText());

        RtInternalIdentifier kopie(allgemein);
        RtInternalIdentifier genommen(std::move(kopie));
        EXPECT_EQ(a, genommen.getIndices());
        // A moved-from identifier may be empty or still hold its old list; nothing may rely on
        // which.
        EXPECT_TRUE(kopie.getIndices().empty() || kopie.getIndices() == a);
        // Pairing each list with each other one takes the target through all changes between
        // shared and owned storage, by copy, by move and by setIndices.
        for (const std::vector<int>& b : listen) {
            RtInternalIdentifier ziel("x", b, 0);
            ziel = allgemein;
            EXPECT_EQ(a, ziel.getIndices());
            RtInternalIdentifier quelle("x", b, 0);
            ziel = std::move(quelle);
            EXPECT_EQ(b, ziel.getIndices());
            ziel.setIndices(a);
            EXPECT_EQ(a, ziel.getIndices());
            // A copy keeps its own list: changing the original leaves it as it was.
            RtInternalIdentifier vorher(ziel);
            ziel.setIndices(b);
            EXPECT_EQ(a, vorher.getIndices());
            EXPECT_EQ(b, ziel.getIndices());
            // Handing an identifier its own indices must not lose them, so the old list may not be
            // dropped before the new one is taken.
            ziel.setIndices(ziel.getIndices());
            EXPECT_EQ(b, ziel.getIndices());

            const RtInternalIdentifier andere("3000901", b, 2);
            // Name and third argument are equal here, so the index lists alone decide.
            const bool kleiner = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
            EXPECT_EQ(kleiner, allgemein < andere);
            EXPECT_EQ(a == b, allgemein == andere);
        }
        // The loop runs one past the end on purpose: at that position withIndex leaves the list as
        // it is. For the empty list this is the only position tried.
        for (std::size_t stelle = 0; stelle <= a.size(); ++stelle) {
            std::vector<int> erwartet = a;
            if (stelle < a.size()) {
                erwartet[stelle] = 7;
            }
            EXPECT_EQ(erwartet, allgemein.withIndex(stelle, 7).getIndices());
        }
    }
}

TEST(SemanticIndexTest, OrdersByTagThenContent)
{
    // The kind ranks before the content: empty, then identifier, then text. That is why identifier
    // "B" sorts before text "A".
    SemanticIndex none;
    SemanticIndex idA{RtInternalIdentifier("A", {1}, -2)};
    SemanticIndex idB{RtInternalIdentifier("B", {1}, -2)};
    SemanticIndex textA{std::string("A")};
    SemanticIndex textB{std::string("B")};
    EXPECT_TRUE(none < idA);
    EXPECT_TRUE(idA < idB);
    EXPECT_FALSE(idB < idA);
    EXPECT_TRUE(idB < textA);
    EXPECT_TRUE(textA < textB);
    EXPECT_FALSE(textA < textA);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(idA.isIdentifier());
    EXPECT_TRUE(textA.isText());
    EXPECT_EQ(nullptr, textA.getIdentifier());
}

} // namespace
