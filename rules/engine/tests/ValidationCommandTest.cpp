/*
 * Drives whole validation runs and checks what the formal check reports, whether the rules run and
 * which selection reaches them. checkAll() starts a full run, check() a partial one for a list of
 * changed identifiers. Mode and values are set before the run; the counters, error ids and
 * selection are read after it, while operators are called from the rule callback during it. The
 * last tests cover the partial vector copy and the XML form of the mode.
 */
#include "EngineTestHilfen.h"

#include "rules/engine/TemplateIteration.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace synthetisch {
namespace {

// One mode with the outcome expected of it. formalerFehler stores b1 as an empty text, which the
// formal check objects to.
struct ModusFall {
    int pruefungsart;
    int regelart;
    bool formalerFehler;
    bool regelnLaufen;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ModusFall; failing parameters are then printed as text.
void PrintTo(const ModusFall& f, std::ostream* out) {
    *out << "pruefungsart " << f.pruefungsart << " regelart " << f.regelart << (f.formalerFehler ? " error" : "");
}

class Pruefungsart : public ::testing::TestWithParam<ModusFall> {};

TEST_P(Pruefungsart, EntscheidetObDieRegelnLaufen) {
    const ModusFall& fall = GetParam();
    Lauf lauf;
    lauf.modus.setPruefungsart(fall.pruefungsart);
    lauf.modus.setRegelart(fall.regelart);
    lauf.setze("b1", {1, 1}, -2, fall.formalerFehler ? "" : "x");
    lauf.checkAll();
    EXPECT_EQ(fall.regelnLaufen ? 1 : 0, lauf.regeln.voll);
    // Withheld rules are not prepared either, so both counters have to agree.
    EXPECT_EQ(fall.regelnLaufen ? 1 : 0, lauf.regeln.vorbereitet);
}

// In these cases kind 0 stops after the formal check even without an error, kind 1 runs the rules
// unless a formal error occurred, and kind 2 runs them in spite of one, as does the value 7, which
// has no name in the XML form.
INSTANTIATE_TEST_SUITE_P(
    Modi, Pruefungsart,
    ::testing::Values(ModusFall{0, 2, false, false}, ModusFall{1, 2, false, true}, ModusFall{1, 2, true, false},
                      // Hints only: the sink hears of no formal error, the rules are withheld all the same.
                      ModusFall{1, 1, true, false}, ModusFall{2, 2, true, true}, ModusFall{7, 2, true, true}));

TEST(Pruefungsart, NurFormalOhneInfoSchreibtKeineZeile) {
    Lauf lauf;
    lauf.modus.setPruefungsart(0);
    lauf.checkAll();
    EXPECT_TRUE(lauf.logger.lines.empty());
    lauf.logger.infoOn = true;
    lauf.checkAll();
    ASSERT_FALSE(lauf.logger.lines.empty());
    EXPECT_EQ("Ende der Plausibilitaetspruefung, da nur formale Pruefung.", lauf.logger.lines.back().text);
}

// A partial run: the data hold one error in each of b1 row 2 and b5; the selection decides
// which of them the formal check visits and what reaches the rule set.
struct TeilLauf : ::testing::Test {
    Lauf lauf;
    void SetUp() override {
        lauf.setze("b1", {1, 1}, -2, "x");
        lauf.setze("b1", {1, 2}, -2, " y");
        lauf.setze("b5", {1, 1}, -2, "");
        lauf.setze("a1", {1, 1}, 2, "1,50");
    }
};

TEST_F(TeilLauf, AuswahlMitIndexNullPrueftAlleZeilenDesFeldes) {
    // Row 0 stands for all rows of b1, so the leading blank in row 2 is found, while the empty b5
    // lies outside the selection. The rule set gets the identifier with its 0 unexpanded.
    lauf.check({RtExternalIdentifier("b1", {1, 0}, -2)});
    EXPECT_EQ(std::vector<std::string>{"fuehrendesBlank"}, lauf.fehlerIds());
    ASSERT_EQ(1u, lauf.regeln.geaendert.size());
    EXPECT_EQ(std::vector<int>({1, 0}), lauf.regeln.geaendert.at("b1").getIndices());
    EXPECT_EQ(1, lauf.regeln.teil);
    EXPECT_EQ(0, lauf.regeln.vorbereitet);
}

TEST_F(TeilLauf, LeereAuswahlPrueftJedenWert) {
    // An empty list restricts nothing in the formal check, so both errors appear, and the rule set
    // gets an empty selection.
    lauf.check({});
    EXPECT_EQ((std::vector<std::string>{"fuehrendesBlank", "feldLeer"}), lauf.fehlerIds());
    EXPECT_TRUE(lauf.regeln.geaendert.empty());
}

TEST_F(TeilLauf, UnbekannterNameTraegtNichtsBei) {
    lauf.check({RtExternalIdentifier("gibtsnicht", {1, 1}, -2), RtExternalIdentifier("b5", {1, 1}, -2)});
    EXPECT_EQ(std::vector<std::string>{"feldLeer"}, lauf.fehlerIds());
    ASSERT_EQ(1u, lauf.regeln.geaendert.size());
    EXPECT_EQ(1u, lauf.regeln.geaendert.count("b5"));
}

TEST_F(TeilLauf, ContainerWirdZuSeinenFeldernMitZeileNull) {
    // The container expands to b1 to b5, including b2 to b4, which hold no value; each keeps form
    // copy 1 and gets row 0.
    lauf.check({RtExternalIdentifier("/B/C", {1}, 0)});
    EXPECT_EQ((std::vector<std::string>{"fuehrendesBlank", "feldLeer"}), lauf.fehlerIds());
    EXPECT_EQ(5u, lauf.regeln.geaendert.size());
    EXPECT_EQ(std::vector<int>({1, 0}), lauf.regeln.geaendert.at("b3").getIndices());
}

TEST_F(TeilLauf, MehrereVorkommenEinesFeldesWerdenZusammengefasst) {
    // Rows 1 and 3 merge into row 0, which covers more than was asked for. The second identifier
    // names the same field by its path, and the result is filed under the short name.
    lauf.check({RtExternalIdentifier("b1", {1, 1}, -2), RtExternalIdentifier("/B/C/b1", {1, 3}, -2)});
    ASSERT_EQ(1u, lauf.regeln.geaendert.size());
    EXPECT_EQ(std::vector<int>({1, 0}), lauf.regeln.geaendert.at("b1").getIndices());
}

TEST_F(TeilLauf, NurAusgewaehlteVorkommenSindAufloesbar) {
    // The start value -1 is no expected result, so a callback that did not run would be noticed.
    BedingungsErgebnis a1 = -1, b1 = -1;
    lauf.regeln.regeln = [&](RuntimeController& c) {
        const IterationState s;
        c.einerGefuellt(b1, s, liste({"b1@-2@1@1"}));
        c.einerGefuellt(a1, s, liste({"a1@1@1@1"}));
    };
    lauf.check({RtExternalIdentifier("b1", {1, 1}, -2)});
    EXPECT_EQ(0, b1);
    // a1 is not part of the selection, so the operator cannot confirm it and gives 2.
    EXPECT_EQ(2, a1);
}

TEST(Teilvektor, GrenzenUndAuffuellen) {
    std::vector<int> out;
    // The range is half-open. A start equal to the size is still allowed and gives nothing; from 1
    // to 5 yields four elements, 6 and 7 from the source and two zeros as filling. A start beyond
    // the size throws.
    kopiereTeilvektor({5, 6, 7}, 3, 5, out);
    EXPECT_TRUE(out.empty());
    kopiereTeilvektor({5, 6, 7}, 1, 5, out);
    EXPECT_EQ(std::vector<int>({6, 7, 0, 0}), out);
    try {
        kopiereTeilvektor({5, 6, 7}, 4, 5, out);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ("Value for params i_from (4), i_to (5) and the size of input vector i_source (3) are "
                     "incompatible.",
                     e.what());
    }
    EXPECT_EQ(std::vector<int>({6}), teilvektor({5, 6, 7}, 1, 2));
}

TEST(ValidierungsModus, ModusXml) {
    ValidierungsModus modus;
    // A fixed date keeps the expected text independent of the day on which the test runs.
    modus.setAktuellesDatumFuerTest(boost::gregorian::date(2018, 3, 5));
    std::ostringstream out;
    schreibeModusXml(modus, out);
    EXPECT_EQ("<Modus pruefungsart=\"gesamtPruefung\" regelart=\"ALLE\" aktuellesDatumFuerTest=\"05.03.2018\"/>",
              out.str());
    // A kind without a name is written as an empty attribute, not left out.
    modus.setPruefungsart(7);
    modus.setRegelart(1);
    std::ostringstream out2;
    schreibeModusXml(modus, out2);
    EXPECT_EQ("<Modus pruefungsart=\"\" regelart=\"HINWEIS\" aktuellesDatumFuerTest=\"05.03.2018\"/>", out2.str());
}

}  // namespace
}  // namespace synthetisch
