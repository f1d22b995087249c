/*
 * Checks how index templates with ranges are limited, counted and turned into identifiers, first
 * alone and then with inner templates nested in an outer one. A nested iteration is drained by
 * calling naechster() until it returns an identifier with an empty name, its end mark.
 */
#include "EngineTestHilfen.h"

#include "rules/engine/TemplateIteration.h"

#include <gtest/gtest.h>

namespace synthetisch {
namespace {

TEST(TemplateIteration, GrenzenUndBitsaetze) {
    TemplateIteration record(vorlage("z1@1@1@2-2@1-4"), IterationState());
    // Position 0 is the sub-area, the indices follow: 1 * 1 * 1 * 4 combinations.
    EXPECT_EQ(4, record.anzahlKombinationen());
    EXPECT_FALSE(record.begrenze(2, 0)) << "a fixed position stays";
    EXPECT_TRUE(record.begrenze(3, 0));
    EXPECT_EQ(1, record.getIndexIteration().getUpperBounds()[3]) << "never below the lower bound";
    EXPECT_EQ(1, TemplateIteration(vorlage("z1"), IterationState()).anzahlKombinationen());

    boost::dynamic_bitset<> bits(3);
    EXPECT_TRUE(istGesetzt(boost::dynamic_bitset<>(), 7));
    EXPECT_FALSE(istGesetzt(bits, 0));
    // Position 2 counts as set although its bit is 0; letztesGesetzt() reads that last bit.
    EXPECT_TRUE(istGesetzt(bits, 2));
    EXPECT_FALSE(letztesGesetzt(bits));
}

TEST(TemplateIteration, KontextwertAusDemZustand) {
    const TemplateIteration record(RtInternalIdentifier("z1", {-1, 2, 3}, 1), IterationState({1, 5, 6, 7}, ""));
    // The open index -1 takes the state's value at the same position, 5; the fixed 2 and 3 stay.
    EXPECT_EQ(RtInternalIdentifier("z1", {5, 2, 3}, 1), record.ersterIdentifier());
}

TEST(NestedTemplateIteration, LeereAussenIterationEndetOhneZustand) {
    // The outer range 2-1 is empty.
    NestedTemplateIteration leer(vorlage("z1@1@2-1@1@1"), {vorlage("z1@1@1@1@1-2")}, IterationState());
    EXPECT_TRUE(leer.naechster().getName().empty());
}

TEST(NestedTemplateIteration, InnereVorlagenJeAussenkombination) {
    NestedTemplateIteration it(vorlage("z1@1@1-2"), {vorlage("z1@1@1@1@1-2")}, IterationState());
    std::vector<RtInternalIdentifier> ids;
    for (RtInternalIdentifier id = it.naechster(); !id.getName().empty(); id = it.naechster()) {
        ids.push_back(id);
    }
    ASSERT_EQ(4u, ids.size());
    EXPECT_EQ(RtInternalIdentifier("z1", {1, 1, 1}, 1), ids[0]);
    // The form copy comes from the outer combination, not from the inner template's 1.
    EXPECT_EQ(RtInternalIdentifier("z1", {2, 1, 2}, 1), ids[3]);
    NestedTemplateIteration ohneInnere(vorlage("z1@1@1-2"), {}, IterationState());
    EXPECT_TRUE(ohneInnere.naechster().getName().empty());
}

}  // namespace
}  // namespace synthetisch
