#include "rules/RtInternalIdentifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace tarvekrules_35_0;

namespace {

TEST(RtInternalIdentifierTest, SemanticIndexAndTextTakeNoPartInEqualityOrOrder)
{
    RtInternalIdentifier plain("3000901", {1, 1}, -2);
    RtInternalIdentifier tagged("3000901", {1, 1}, -2, "kategorie", SemanticIndex(std::string("A")));
    EXPECT_TRUE(plain == tagged);
    EXPECT_FALSE(plain < tagged);
    EXPECT_FALSE(tagged < plain);
}

struct OrderCase {
    RtInternalIdentifier a;
    RtInternalIdentifier b;
    bool aLess;
    bool bLess;
};

TEST(RtInternalIdentifierTest, OrdersByNameLengthFirst)
{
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
    for (std::size_t laenge = 1; laenge <= 20; ++laenge) {
        const std::string basis(laenge, 'k');
        for (std::size_t stelle = 0; stelle < laenge; ++stelle) {
            for (const char anders : {'a', 'z', '\xe4'}) {
                std::string name = basis;
                name[stelle] = anders;
                SCOPED_TRACE(std::to_string(laenge) + " bytes, changed at " + std::to_string(stelle));
                const RtInternalIdentifier a(basis, {1}, -2);
                const RtInternalIdentifier b(name, {1}, -2);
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
    EXPECT_NE(copy.getSemanticIndex().getIdentifier(), clone->getSemanticIndex().getIdentifier());
}

TEST(RtInternalIdentifierTest, WithIndexReplacesOnePositionAndDropsSemanticIndex)
{
    RtInternalIdentifier id("3000901", {-4, 2}, 3, "t", SemanticIndex(std::string("A")));
    RtInternalIdentifier changed = id.withIndex(0, 7);
    EXPECT_EQ((std::vector<int>{7, 2}), changed.getIndices());
    EXPECT_EQ(3, changed.getUsb());
    EXPECT_TRUE(changed.getSemanticIndex().isEmpty());
    EXPECT_EQ((std::vector<int>{3, -4, 2}), id.getIdentifierVector());
    EXPECT_EQ(2, id.getLastIndex());
}

TEST(SemanticIndexTest, OrdersByTagThenContent)
{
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
