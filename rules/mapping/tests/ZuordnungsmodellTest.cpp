/*
 * Exercises the mapping model: comparison conditions, target definitions read from a static table,
 * rules matched against field names, and a proposal whose parts are fetched by key. The first
 * three tests work on plain values. The last hands heap-allocated identifiers to MetaZuordnung and
 * watches, through a counter those identifiers share by reference, that they are destroyed
 * together with it.
 */
#include "rules/mapping/Zuordnungsmodell.h"

#include "ZuordnungFakes.h"

#include <gtest/gtest.h>

namespace zuordnung_test {
namespace {

TEST(IfCondition, Vergleiche) {
    // Operands are compared as numbers, with comma or dot as the decimal separator: "0,00" equals
    // "0", and 1.4 is below 1,5. Text that is no number counts as 0, so "abc" equals "0".
    // Operators 6 and 9 hold here without a comparison.
    const struct {
        std::int32_t op;
        const char* konstante;
        const char* kandidat;
        bool erfuellt;
    } faelle[] = {{6, "", "", true},         {IfCondition::GLEICH, "0", "0,00", true},
                  {IfCondition::GLEICH, "0", "abc", true}, {IfCondition::GROESSER, "100", "150", true},
                  {IfCondition::GROESSER, "100", "100", false}, {IfCondition::GROESSER_GLEICH, "100", "100", true},
                  {IfCondition::KLEINER, "1,5", "1.4", true},   {IfCondition::KLEINER_GLEICH, "-2", "-1", false},
                  {IfCondition::UNGLEICH, "3", "3,0", false},   {9, "1", "2", true}};
    for (const auto& f : faelle) {
        EXPECT_EQ(f.erfuellt, IfCondition(f.op, f.konstante).isErfuellt(f.kandidat)) << f.op << " " << f.kandidat;
    }
    EXPECT_EQ(6, IfCondition().getOperator());
    EXPECT_TRUE(IfCondition().isErfuellt(""));
}

TEST(ZielDefinition, AusStatischerTabelle) {
    ZielEintrag tabelle[3] = {ziel("A", {1, 1}), ziel("B", {1, 1}), ziel("C", {1, 1})};
    // Entries with gueltig unset are dropped, so three rows leave two. A null table gives an empty
    // list.
    tabelle[2].gueltig = false;
    EXPECT_EQ(2u, ZielDefinition(tabelle, true).zielEintraege.size());
    EXPECT_TRUE(ZielDefinition(tabelle, true).benutzerEntscheidet);
    tabelle[0].gueltig = false;
    EXPECT_TRUE(ZielDefinition(tabelle, false).zielEintraege.empty());
    EXPECT_TRUE(ZielDefinition(nullptr, false).zielEintraege.empty());
}

TEST(ZuordnungsRegel, AnwendbarAufFeldnamen) {
    ZuordnungsRegel regel;
    // One matching name in one source unit is enough: "C" applies although its unit also lists
    // "B".
    regel.quellEinheiten = {{id("A", {1, 1})}, {id("B", {1, 1}), id("C", {1, 1})}};
    EXPECT_TRUE(regel.istAnwendbar({"B"}));
    EXPECT_TRUE(regel.istAnwendbar({"X", "C"}));
    EXPECT_FALSE(regel.istAnwendbar({"X"}));
    EXPECT_FALSE(regel.istAnwendbar({}));
}

// Counts the identifiers alive, to see that a proposal deletes what it holds.
class GezaehlterIdentifier : public RtExternalIdentifier {
public:
    // The counter must outlive the identifiers, since it is held by reference.
    explicit GezaehlterIdentifier(int& lebend) : RtExternalIdentifier("X", {1, 1}, -2), lebend_(lebend) { ++lebend_; }
    ~GezaehlterIdentifier() override { --lebend_; }

private:
    int& lebend_;
};

TEST(MetaZuordnung, SchluesselUndBesitz) {
    int lebend = 0;
    {
        // One source identifier plus one and two in the targets make four. The inner block ends
        // the proposal's life before the counter is read again.
        const MetaZuordnung z({new GezaehlterIdentifier(lebend)},
                              {{{new GezaehlterIdentifier(lebend)}, "1"},
                               {{new GezaehlterIdentifier(lebend), new GezaehlterIdentifier(lebend)}, "2"}},
                              true, 7L);
        EXPECT_EQ(4, lebend);
        EXPECT_EQ((std::set<std::string>{"Quelleinheit", "Zieleinheit", "BenutzerEntscheidet",
                                         "GruppenIDFuerNaechsteFreie"}),
                  z.getSchluessel());
        EXPECT_TRUE(boost::any_cast<bool>(z.getWert("BenutzerEntscheidet")));
        // any_cast needs the exact stored type, hence 7L and long.
        EXPECT_EQ(7L, boost::any_cast<long>(z.getWert("GruppenIDFuerNaechsteFreie")));
        EXPECT_EQ(1u, boost::any_cast<const Quelleinheit&>(z.getWert("Quelleinheit")).size());
        EXPECT_EQ("2", boost::any_cast<const Zieleinheit&>(z.getWert("Zieleinheit"))[1].second);
        EXPECT_THROW(z.getWert("Name"), SchluesselNichtDefiniertException);
    }
    EXPECT_EQ(0, lebend);
}

}  // namespace
}  // namespace zuordnung_test
