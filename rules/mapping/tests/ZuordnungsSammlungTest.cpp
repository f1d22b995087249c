/*
 * Checks how proposals collected per group are merged into sums, dropped when they carry nothing,
 * and handed over in order. Each test fills a collection through vorschlag, runs the merge for the
 * named source fields and compares the flattened result of inhalt, or the handed-over list, with
 * the expectation. The target fields in the fixture decide how a sum is written and whether it is
 * accepted. The last test calls the summing function directly, without a collection.
 */
#include "rules/mapping/ZuordnungsSammlung.h"

#include "ZuordnungFakes.h"

#include <gtest/gtest.h>

namespace zuordnung_test {
namespace {

// The group number becomes the first index of the source field, so it should match the group
// passed to hinzufuegen. Each pair in ziele becomes a target unit of its own with a single field.
ZuordnungPtr vorschlag(const std::string& quelle, int gruppe, std::vector<std::pair<std::string, std::string>> ziele) {
    Zieleinheit einheiten;
    for (const auto& z : ziele) {
        einheiten.push_back({{id(z.first, {1, 1})}, z.second});
    }
    return ZuordnungPtr(new MetaZuordnung({id(quelle, {gruppe, 1})}, einheiten, true, gruppe));
}

// Per group: (source field, target field, value) of each proposal with one target unit.
std::map<std::int32_t, std::vector<std::string>> inhalt(const ZuordnungsSammlung& s) {
    std::map<std::int32_t, std::vector<std::string>> ergebnis;
    for (const auto& g : s.getGruppen()) {
        // The lookup creates the entry even when a group has no proposals, so an emptied group
        // left in the collection would show up as an extra key and fail the comparison.
        std::vector<std::string>& zeilen = ergebnis[g.first];
        for (const ZuordnungPtr& z : g.second) {
            std::string zeile;
            for (const IIdentifier* q : z->getQuelleinheit()) {
                zeile += q->getName() + "[" + std::to_string(q->getIndices()[0]) + "]";
            }
            for (const auto& einheit : z->getZieleinheit()) {
                zeile += " " + einheit.first.front()->getName() + "=" + einheit.second;
            }
            zeilen.push_back(zeile);
        }
    }
    return ergebnis;
}

class ZuordnungsSammlungTest : public ::testing::Test {
protected:
    ZuordnungsSammlungTest() {
        // Two decimals and a comma make the sum of 3 and 4 appear as 7,00.
        zielArt.neu(feld("t1", "GeldBetragMitCent", ',', 2, 2));
        zielArt.neu(feld("t2", "GeldBetragMitCent", ',', 2, 2));
    }
    FakeDatenart zielArt;
};

// For t1 the sum is 3 + 4 = 7,00 and for t2 it is 5 + 6 = 11,00, both placed in group 1, and group
// 2 vanishes. The proposal of r keeps its unformatted 1, because r is not named in the merge.
TEST_F(ZuordnungsSammlungTest, SummenUeberMehrereZiele) {
    ZuordnungsSammlung s(&zielArt);
    s.hinzufuegen(1, vorschlag("q", 1, {{"t1", "3"}}));
    s.hinzufuegen(1, vorschlag("q", 1, {{"t2", "5"}}));
    // The first proposal of q in group 2 belongs to another target than the one merged first.
    s.hinzufuegen(2, vorschlag("q", 2, {{"t2", "6"}}));
    s.hinzufuegen(2, vorschlag("q", 2, {{"t1", "4"}}));
    s.hinzufuegen(3, vorschlag("r", 3, {{"t1", "1"}}));
    s.fasseSummenZusammen({"q"});
    const std::map<std::int32_t, std::vector<std::string>> erwartet = {
        {1, {"q[1]q[2] t1=7,00", "q[1]q[2] t2=11,00"}}, {3, {"r[3] t1=1"}}};
    EXPECT_EQ(erwartet, inhalt(s));
    // Only the finished sum is validated, not the summands 3 and 4.
    EXPECT_EQ((std::vector<std::string>{"7,00"}), zielArt.felder["t1"].validiert);
    const ZuordnungPtr& zusammen = s.getGruppen().at(1).front();
    EXPECT_FALSE(boost::any_cast<bool>(zusammen->getWert("BenutzerEntscheidet")));
    EXPECT_EQ(1L, boost::any_cast<long>(zusammen->getWert("GruppenIDFuerNaechsteFreie")));
}

TEST_F(ZuordnungsSammlungTest, ZweiSummandenInEinerGruppeGehenBeideAuf) {
    // Both proposals of group 1 are in the sum, so neither may stay beside the merged one.
    ZuordnungsSammlung s(&zielArt);
    s.hinzufuegen(1, vorschlag("q", 1, {{"t1", "3"}}));
    s.hinzufuegen(1, vorschlag("r", 1, {{"t1", "1"}}));
    s.hinzufuegen(1, vorschlag("q", 1, {{"t1", "4"}}));
    s.hinzufuegen(2, vorschlag("q", 2, {{"t1", "5"}}));
    s.hinzufuegen(2, vorschlag("q", 2, {{"t1", "6"}}));
    // The sum is 3 + 4 + 5 + 6 = 18,00. The merged proposal names q[1] and q[2] once each,
    // although each group supplies two summands.
    s.fasseSummenZusammen({"q"});
    const std::map<std::int32_t, std::vector<std::string>> erwartet = {{1, {"q[1]q[2] t1=18,00", "r[1] t1=1"}}};
    EXPECT_EQ(erwartet, inhalt(s));
}

// Nothing is merged: the proposals of q have two target units each, and r has a single one but is
// not named. Both groups therefore keep their two proposals.
TEST_F(ZuordnungsSammlungTest, NurEinzelneZieleUndGenanntQuellen) {
    ZuordnungsSammlung s(&zielArt);
    s.hinzufuegen(1, vorschlag("q", 1, {{"t1", "3"}, {"t2", "1"}}));
    s.hinzufuegen(2, vorschlag("q", 2, {{"t1", "4"}, {"t2", "1"}}));
    s.hinzufuegen(1, vorschlag("r", 1, {{"t1", "2"}}));
    s.hinzufuegen(2, vorschlag("r", 2, {{"t1", "2"}}));
    s.fasseSummenZusammen({"q"});
    EXPECT_EQ(2u, s.getGruppen().at(1).size());
    EXPECT_EQ(2u, s.getGruppen().at(2).size());
}

TEST_F(ZuordnungsSammlungTest, LeereGruppenUndReihenfolge) {
    ZuordnungsSammlung s(&zielArt);
    s.hinzufuegen(10, vorschlag("a", 10, {{"t1", "1"}}));
    s.hinzufuegen(2, vorschlag("b", 2, {{"t1", "2"}}));
    s.hinzufuegen(3, vorschlag("c", 3, {{"t1", ""}, {"t2", "null"}}));
    // A proposal without target units must not reach the output, and neither must the one of group
    // 3.
    s.hinzufuegen(4, vorschlag("d", 4, {}));
    s.fasseSummenZusammen({});
    ZuordnungsListe out;
    s.uebergebeAlle(out);
    ASSERT_EQ(2u, out.size());
    // Groups come out in numeric order, 2 before 10, although 10 was added first.
    EXPECT_EQ("b", static_cast<const MetaZuordnung&>(*out[0]).getQuelleinheit().front()->getName());
    EXPECT_EQ("a", static_cast<const MetaZuordnung&>(*out[1]).getQuelleinheit().front()->getName());
    EXPECT_TRUE(s.getGruppen().empty());
}

TEST_F(ZuordnungsSammlungTest, AbgelehnteSummeLaesstNichtsZurueck) {
    // The fake compares the exact text, so the formatted sum has to be listed; a plain 7 would not
    // match.
    zielArt.felder["t1"].abgelehnt = {"7,00"};
    ZuordnungsSammlung s(&zielArt);
    s.hinzufuegen(1, vorschlag("q", 1, {{"t1", "3"}}));
    s.hinzufuegen(2, vorschlag("q", 2, {{"t1", "4"}}));
    EXPECT_THROW(s.fasseSummenZusammen({"q"}), std::runtime_error);
    // After the exception the collection must still be able to clear itself, whatever state the
    // merge stopped in.
    s.loescheAlle();
    EXPECT_TRUE(s.getGruppen().empty());
}

TEST(Summe, MitTrennerUndStellen) {
    const FakeFeld komma = feld("s", "GeldBetragMitCent", ',', 2, 2);
    const FakeFeld punkt = feld("s", "Zahl", '.', 0, 0);
    // 10,5 + 2,25 gives 12,75; the other two entries add nothing.
    EXPECT_EQ("12,75", summiereWerte({"10,5", "2,25", "", "null"}, komma));
    EXPECT_EQ("0,00", summiereWerte({}, komma));
    // The exact sum 3.33333 is written with four decimals, although the field itself is set to
    // none.
    EXPECT_EQ("3.3333", summiereWerte({"1.11111", "2.22222"}, punkt));
    EXPECT_EQ("-1", summiereWerte({"1", "-2"}, punkt));
}

}  // namespace
}  // namespace zuordnung_test
