/*
 * Checks the operators that rules call on RuntimeController: presence, numbers, texts, dates,
 * sections and error handling. Each test puts its code into the run as the rule callback, so the
 * operators work on data that has gone through a real check. Lists of templates are evaluated both
 * directly and in a form worked out beforehand for a state, and both must agree. Template texts
 * read name, sub-area, then the positions, with a hyphen for a range: z1@1@1@2@1-4 is z1 in
 * sub-area 1, copy 1, occurrence 2, rows 1 to 4.
 */
#include "EngineTestHilfen.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>
#include <boost/lexical_cast.hpp>

#include <stdexcept>
#include <string>

namespace synthetisch {
namespace {

// The data of every operator test: in /A form copy 1 sub-area 1, Z occurrence 1 holds rows 1
// and 3 of z1, occurrence 2 row 1; a1 is present; in /B b5 = "5,00", b1 rows 1 and 2, and b4
// is formally wrong (so it cannot be resolved).
struct Operatoren : ::testing::Test {
    // Holds the data, the rule callback and the findings of one test. GoogleTest builds a new
    // fixture for each test, so values added by one test do not reach the next.
    Lauf lauf;
    void SetUp() override {
        lauf.setze("usbNr", {1, 1}, 1, "1");
        lauf.setze("a1", {1, 1}, 1, "1,50");
        lauf.setze("z1", {1, 1, 1}, 1, "10");
        lauf.setze("z1", {1, 1, 3}, 1, "20");
        lauf.setze("z1", {1, 2, 1}, 1, "5");
        // Only copy 1 of /B receives data. Templates such as b2@-2@2@1 point into copy 2 and serve
        // as the absent field in the tests below.
        lauf.setze("b5", {1, 1}, -2, "5,00");
        lauf.setze("b1", {1, 1}, -2, "12345");
        lauf.setze("b1", {1, 2}, -2, "2018-05");
        lauf.setze("b2", {1, 1}, -2, "05.03.2018");
        lauf.setze("b3", {1, 1}, -2, "01.02.2018-28.02.2018");
        lauf.setze("b4", {1, 1}, -2, "Q");
    }
    // Runs f under the controller of a full run.
    template <class F>
    void mit(F f) {
        // f may capture locals by reference, as the run is over before mit returns. The check on
        // voll makes a test fail if the callback's run did not happen exactly once; otherwise
        // expectations inside f could be skipped unnoticed.
        lauf.regeln.regeln = f;
        lauf.checkAll();
        ASSERT_EQ(1, lauf.regeln.voll);
    }
    // Default-constructed: the templates used with it write out all their positions and need
    // nothing from a state.
    const IterationState s;
};

// The list worked out for a state, as the generated rules hold their lists.
VorlagenImZustand imZustand(const TemplateListe& vorlagen, const IterationState& zustand) {
    VorlagenImZustand liste;
    // Keeps the order of the templates. The state given here may differ from the one the operator
    // is later called with, and the tests use that on purpose.
    for (const RtIdentifierTemplate& vorlage : vorlagen) {
        liste.emplace_back(vorlage, zustand);
    }
    return liste;
}

// The expected answers have three values: 2 where the condition does not hold or cannot be
// decided, 0 where it holds through present values, 1 where it holds through absent ones. Thus
// einer is 0 as soon as one field is filled, and leer is 1 as soon as one is empty.
struct PraesenzFall {
    const char* beschreibung;
    std::vector<const char*> vorlagen;
    BedingungsErgebnis alle, keiner, einer, leer, mehrere, teilweise;
};

// Found by GoogleTest through argument-dependent lookup; a failing case is then shown by its
// description instead of its raw bytes.
void PrintTo(const PraesenzFall& f, std::ostream* out) { *out << f.beschreibung; }

class Praesenz : public Operatoren, public ::testing::WithParamInterface<PraesenzFall> {};

TEST_P(Praesenz, DreiwertigeErgebnisse) {
    const PraesenzFall& fall = GetParam();
    mit([&](RuntimeController& c) {
        TemplateListe l;
        for (const char* text : fall.vorlagen) {
            l.push_back(vorlage(text));
        }
        // -1 is none of the three answers, so the check after the call proves that the out
        // parameter was written. The result must come back both ways.
        BedingungsErgebnis aus = -1;
        EXPECT_EQ(fall.alle, c.alleGefuellt(aus, s, l));
        EXPECT_EQ(fall.alle, aus);
        EXPECT_EQ(fall.keiner, c.keinerGefuellt(s, l));
        EXPECT_EQ(fall.einer, c.einerGefuellt(s, l));
        EXPECT_EQ(fall.leer, c.einerLeer(s, l));
        EXPECT_EQ(fall.mehrere, c.mehrereGefuellt(s, l));
        EXPECT_EQ(fall.teilweise, c.teilweiseGefuellt(s, l));
        // Worked out for the state (identifiers taken as they are) or for another one (built
        // anew): the same answers.
        const IterationState anderer({-2, 1, 1}, "");
        // The second list was worked out for a state other than s, so its entries cannot simply be
        // reused. The operators have to notice this and still give the answers for s.
        for (const VorlagenImZustand& liste : {imZustand(l, s), imZustand(l, anderer)}) {
            BedingungsErgebnis e = -1;
            EXPECT_EQ(fall.alle, c.alleGefuellt(e, s, liste));
            EXPECT_EQ(fall.alle, e);
            EXPECT_EQ(fall.keiner, c.keinerGefuellt(e, s, liste));
            EXPECT_EQ(fall.einer, c.einerGefuellt(e, s, liste));
            EXPECT_EQ(fall.leer, c.einerLeer(e, s, liste));
            EXPECT_EQ(fall.mehrere, c.mehrereGefuellt(e, s, liste));
            EXPECT_EQ(fall.teilweise, c.teilweiseGefuellt(e, s, liste));
            EXPECT_EQ(fall.teilweise, e);
        }
    });
}

// The range b1@-2@1@1-3 covers rows 1 and 2, which are filled, and row 3, which is not: einer and
// mehrere give 0, leer and teilweise 1, alle and keiner 2. In the three-deep case 2 occurrences
// times 3 rows make 6 fields, 3 of them filled. The empty list satisfies both alle (0) and keiner
// (1).
INSTANTIATE_TEST_SUITE_P(
    Listen, Praesenz,
    ::testing::Values(PraesenzFall{"empty list", {}, 0, 1, 2, 2, 2, 2},
                      PraesenzFall{"present and absent", {"b5@-2@1@1", "b2@-2@2@1"}, 2, 2, 0, 1, 2, 1},
                      PraesenzFall{"unresolvable and present", {"b5@-2@1@1", "b4@-2@1@1"}, 2, 2, 0, 2, 2, 2},
                      PraesenzFall{"rows present and absent", {"b1@-2@1@1-3"}, 2, 2, 0, 1, 0, 1},
                      PraesenzFall{"one row of an occurrence", {"z1@1@1@2@1-4"}, 2, 2, 0, 1, 2, 1},
                      PraesenzFall{"an occurrence without data", {"z1@1@1@3@1-4"}, 2, 1, 2, 1, 2, 2},
                      PraesenzFall{"three deep", {"z1@1@1@1-2@1-3"}, 2, 2, 0, 1, 0, 1}));

// The number of a field is read from the stored text directly; it is the number of the
// field's text operand, flags included, for present, absent and unresolvable fields.
TEST_F(Operatoren, FeldwertAlsZahlWieAusDemText) {
    mit([&](RuntimeController& c) {
        for (const char* text : {"b5@-2@1@1", "b1@-2@1@1", "a1@1@1@1", "z1@1@1@1@3", "b2@-2@2@1", "b4@-2@1@1"}) {
            SCOPED_TRACE(text);
            // All positions are written out here, as createIdentifier accepts no template that
            // stands for several fields.
            const RtInternalIdentifier id = createIdentifier(s, vorlage(text));
            const QVTRationalNumber direkt = c.feldwertAlsZahl(id);
            const QVTRationalNumber ueberText(c.feldwertAlsString(id));
            // wertAlsZahl is called with s both times; only the state the template was prepared
            // for changes, and that must not show in the number.
            for (const IterationState& fuer : {s, IterationState({-2, 1, 1}, "")}) {
                const QVTRationalNumber vorab = c.wertAlsZahl(s, VorlageImZustand(vorlage(text), fuer));
                EXPECT_EQ(direkt.toString(4, 0), vorab.toString(4, 0));
                EXPECT_EQ(direkt.isInvalid(), vorab.isInvalid());
                EXPECT_EQ(direkt.isUnboundedAbove(), vorab.isUnboundedAbove());
            }
            // Value and flags are compared separately: two numbers can have the same value and
            // still differ in being invalid or open to one side.
            EXPECT_EQ(ueberText.toString(4, 0), direkt.toString(4, 0));
            EXPECT_EQ(ueberText.isInvalid(), direkt.isInvalid());
            EXPECT_EQ(ueberText.isUnboundedAbove(), direkt.isUnboundedAbove());
            EXPECT_EQ(ueberText.isUnboundedBelow(), direkt.isUnboundedBelow());
        }
    });
}

// The run state's one-lookup answer agrees with its single questions: present, absent,
// formally wrong and unknown fields, strict and not, and occurrences named by a key value
// (which take the general questions' path).
TEST_F(Operatoren, FeldStatusMitWertWieDieEinzelnenFragen) {
    // Gives the occurrences of Z a key: 1 is X and 2 is Y. No occurrence has the key Q used below,
    // which covers the search that finds nothing.
    lauf.setze("schl", {1, 1, 1}, 1, "X");
    lauf.setze("schl", {1, 2, 1}, 1, "Y");
    mit([&](RuntimeController& c) {
        const ValidierungsZustand& zustand = *c.getZustand();
        std::vector<RtInternalIdentifier> ids;
        for (const char* text : {"b5@-2@1@1", "b1@-2@1@2", "b1@-2@1@3", "a1@1@1@1", "z1@1@1@1@3", "z1@1@1@2@1",
                                 "b4@-2@1@1", "b2@-2@2@1"}) {
            ids.push_back(createIdentifier(s, vorlage(text)));
        }
        // A name without any data, to check that the combined question treats it as the single
        // ones do.
        ids.emplace_back("nirgends", std::vector<int>{1, 1}, -2);
        for (const char* schluessel : {"Y", "X", "Q"}) {
            // The occurrence position holds a marker instead of a number, and the semantic index
            // supplies the key to search for. With Y this points to row 1 of occurrence 2.
            ids.emplace_back("z1", std::vector<int>{1, INDEX_NACH_WERT, 1}, 1, std::string(), SemanticIndex(schluessel));
        }
        for (const RtInternalIdentifier& id : ids) {
            for (const bool mitContainern : {false, true}) {
                SCOPED_TRACE(id.getName() + (mitContainern ? " mit Containern" : ""));
                // Starts as null so that the check below shows the call sets it for every status,
                // including 2.
                const std::string* wert = nullptr;
                const int status = zustand.feldStatusMitWert(id, mitContainern, wert);
                // Resolvability is asked first, since a field that cannot be resolved is 2
                // whatever hatWert says. After that 0 means present and 1 absent.
                const int einzeln = !zustand.istAufloesbar(id, mitContainern) ? 2 : zustand.hatWert(id) ? 0 : 1;
                EXPECT_EQ(einzeln, status);
                ASSERT_NE(nullptr, wert);
                // An unresolvable field yields an empty text, not the wrong input: for b4 the "Q"
                // must not come through.
                EXPECT_EQ(einzeln == 2 ? std::string() : zustand.getKonvertierterWert(id), *wert);
            }
        }
    });
}

TEST_F(Operatoren, SummeMaxMinUeberVorhandeneUndFehlendeFelder) {
    mit([&](RuntimeController& c) {
        // b5 contributes 5. The absent b2 could hold any amount, so the sum keeps the value 5 but
        // is open in both directions.
        const QVTRationalNumber summe = c.summe(s, liste({"b5@-2@1@1", "b2@-2@2@1"}));
        EXPECT_TRUE(summe == QVTRationalNumber("5"));
        EXPECT_TRUE(summe.isUnboundedAbove());
        EXPECT_TRUE(summe.isUnboundedBelow());
        // A missing value can only raise a maximum, so just the upper side is open; for the
        // minimum below it is just the lower side.
        const QVTRationalNumber max = c.maxWert(s, liste({"b5@-2@1@1", "b2@-2@2@1"}));
        EXPECT_TRUE(max.isUnboundedAbove());
        EXPECT_FALSE(max.isUnboundedBelow());
        const QVTRationalNumber min = c.minWert(s, liste({"b5@-2@1@1", "b2@-2@2@1"}));
        EXPECT_FALSE(min.isUnboundedAbove());
        EXPECT_TRUE(min.isUnboundedBelow());
        // One formally wrong field makes the sum invalid, which differs from being open.
        EXPECT_TRUE(c.summe(s, liste({"b4@-2@1@1"})).isInvalid());
        // Adds 10 and 20 from occurrence 1 and 5 from occurrence 2; the missing rows add nothing.
        const QVTRationalNumber zeilen = c.summe(s, liste({"z1@1@1@1-2@1-4"}));
        EXPECT_TRUE(zeilen == QVTRationalNumber("35"));
        // The left side has the value 5 here and in the next line. The open sum gives 1 because a
        // value is missing, the plain field gives 0. With the sides swapped the comparison does
        // not hold and gives 2.
        EXPECT_EQ(1, RuntimeController::vergleiche(0, summe, QVTRationalNumber("3")));
        EXPECT_EQ(0, RuntimeController::vergleiche(0, c.wertAlsZahl(s, vorlage("b5@-2@1@1")), QVTRationalNumber("3")));
        EXPECT_EQ(2, RuntimeController::vergleiche(0, QVTRationalNumber("3"), c.wertAlsZahl(s, vorlage("b5@-2@1@1"))));
    });
}

// z1 in sub-area usb, copy 1, occurrence and row as given; -1 takes the context's value.
RtIdentifierTemplate z1(int usb, int vorkommen, int zeileVon, int zeileBis) {
    // The positions are added in the order copy, occurrence, rows, the same as in the template
    // texts. The copy is fixed at 1.
    return IdentifierTemplateBuilder()
        .setId("z1")
        .setFlag(true)
        .setRange(usb)
        .addPositionRange(1)
        .addPositionRange(vorkommen)
        .addPositionRange(zeileVon, zeileBis)
        .build();
}

// Single identifiers, also with positions from the context, add up as their written-out forms
// do, alone and next to a range.
TEST_F(Operatoren, SummeEinzelnerIdentifierAusDemKontext) {
    mit([&](RuntimeController& c) {
        // Stands for sub-area 1, copy 1, occurrence 1, row 3, where z1 is 20.
        const IterationState zeile3({1, 1, 1, 3}, "");
        const int k = INDEX_AUS_KONTEXT;
        struct Fall {
            const char* beschreibung;
            TemplateListe vorlagen;
            const char* erwartet;
            bool offen;
        };
        // Row from the context: 20 of row 3 plus 5 of occurrence 2 is 25, with nothing missing.
        // Next to a range: 20 plus 10 and 20 from rows 1 to 4 is 50, so row 3 counts twice, and
        // the missing rows 2 and 4 leave the sum open. Absent: occurrence 2 has no row 3, so the
        // sum is 0 and open.
        const std::vector<Fall> faelle = {
            {"written out", {z1(1, 1, 3, 3)}, "20", false},
            {"from the context", {z1(k, k, k, k)}, "20", false},
            {"row from the context", {z1(1, 1, k, k), z1(1, 2, 1, 1)}, "25", false},
            {"next to a range", {z1(k, k, k, k), z1(1, 1, 1, 4)}, "50", true},
            {"absent", {z1(k, 2, k, k)}, "0", true},
        };
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.beschreibung);
            const QVTRationalNumber summe = c.summe(zeile3, fall.vorlagen);
            EXPECT_FALSE(summe.isInvalid());
            EXPECT_TRUE(summe == QVTRationalNumber(fall.erwartet));
            EXPECT_EQ(fall.offen, summe.isUnboundedAbove());
            // Worked out for the row's state, or for another state: the same sum.
            for (const IterationState& fuer : {zeile3, IterationState({1, 1, 1, 1}, "")}) {
                // A list prepared for row 1 is evaluated for row 3. The state of the call decides,
                // otherwise the first row's 10 would be added instead of 20.
                const QVTRationalNumber vorab = c.summe(zeile3, imZustand(fall.vorlagen, fuer));
                EXPECT_EQ(summe.toString(4, 0), vorab.toString(4, 0));
                EXPECT_EQ(summe.isInvalid(), vorab.isInvalid());
                EXPECT_EQ(summe.isUnboundedAbove(), vorab.isUnboundedAbove());
                EXPECT_EQ(summe.isUnboundedBelow(), vorab.isUnboundedBelow());
            }
        }
        // A context position beyond the state is left as written, like a written -1.
        const IterationState kurz({1}, "");
        // The state has one entry, so the sub-area can be taken from it as 1 but the row cannot.
        // Both templates therefore have to end up the same.
        const QVTRationalNumber ausserhalb = c.summe(kurz, {z1(k, 1, k, k)});
        const QVTRationalNumber geschrieben = c.summe(kurz, {z1(1, 1, -1, -1)});
        EXPECT_EQ(geschrieben.isInvalid(), ausserhalb.isInvalid());
        EXPECT_EQ(geschrieben.isUnboundedAbove(), ausserhalb.isUnboundedAbove());
    });
}

TEST_F(Operatoren, WerteTexteUndTeilstrings) {
    mit([&](RuntimeController& c) {
        // No value and not resolvable are kept apart: the field of copy 2 is merely absent, while
        // b4 has an input that is formally wrong.
        EXPECT_TRUE(c.wertAlsString(s, vorlage("b2@-2@2@1")).isNoValue());
        EXPECT_TRUE(c.wertAlsString(s, vorlage("b4@-2@1@1")).isNotResolvable());
        // Comparing an absent text gives 2 even against an empty one; absence does not count as
        // equal to "".
        EXPECT_EQ(2, RuntimeController::vergleicheText(3, c.wertAlsString(s, vorlage("b2@-2@2@1")), ""));
        EXPECT_EQ(2, RuntimeController::vergleicheText(1, c.wertAlsString(s, vorlage("b2@-2@2@1")), "x"));
        // The targets start in a special state, so a correct result shows that the call replaced
        // it.
        QVTString teil(QVTString::NO_VALUE);
        c.teilString(teil, createIdentifier(s, vorlage("b1@-2@1@1")), 0, 2);
        EXPECT_EQ("12", teil.getText());
        QVTRationalNumber jahr(QVTRationalNumber::UNKNOWN);
        // From "2018-05" the positions 0 to 4 give "2018", which is then read as a number.
        c.teilStringAlsZahl(jahr, createIdentifier(s, vorlage("b1@-2@1@2")), 0, 4);
        EXPECT_TRUE(jahr == QVTRationalNumber("2018"));
        // "12345" has five characters. Asking for more than there are yields an empty text, not
        // the shorter remainder.
        EXPECT_EQ("", c.teilString(s, vorlage("b1@-2@1@1"), 0, 9).getText());
        // A range over two rows cannot become a single identifier and is refused instead of using
        // its first row.
        EXPECT_THROW(createIdentifier(s, vorlage("b1@-2@1@1-2")), std::invalid_argument);
    });
}

TEST_F(Operatoren, ContainerUndDaten) {
    mit([&](RuntimeController& c) {
        BedingungsErgebnis e = -1;
        // Existence gives 0 or 2 and absence gives 1 or 2, so the two are not plain opposites. For
        // copy 2 of B containerExistiert gives 2 and containerFehlt 1; for copy 1 it is 0 and 2.
        EXPECT_EQ(0, c.containerExistiert(e, "B", 0, 0));
        EXPECT_EQ(0, c.containerExistiertImpl("B", 1, -2, IterationState(), RtIdentifierTemplate()));
        EXPECT_EQ(2, c.containerExistiertImpl("B", 2, -2, IterationState(), RtIdentifierTemplate()));
        EXPECT_EQ(0, c.containerExistiert("A", 1, 0));
        EXPECT_EQ(2, c.containerExistiert("A", 1, 2));
        // An unknown section name is answered like an absent section and does not throw.
        EXPECT_EQ(2, c.containerExistiert("gibtsnicht", 0, 0));
        EXPECT_EQ(1, c.containerFehlt("B", 2, -2, IterationState(), RtIdentifierTemplate()));
        EXPECT_EQ(2, c.containerFehlt("B", 1, -2, IterationState(), RtIdentifierTemplate()));

        // b3 holds 01.02.2018-28.02.2018: Von takes the first date, Bis the second.
        const QVTDate bis = c.wertAlsDatumBis(s, vorlage("b3@-2@1@1"));
        EXPECT_EQ(boost::gregorian::date(2018, 2, 28), bis.getDatum());
        const QVTDate von = c.wertAlsDatumVon(s, vorlage("b3@-2@1@1"));
        EXPECT_EQ(boost::gregorian::date(2018, 2, 1), von.getDatum());
        EXPECT_TRUE(c.wertAlsDatumBis(s, vorlage("b2@-2@2@1")).isNoValue());
        // An empty text gives a date object without a date, so callers have to test for it before
        // calculating.
        EXPECT_TRUE(c.datumAusText("", "dd.MM.").getDatum().is_not_a_date());
        EXPECT_EQ(boost::gregorian::date(2018, 12, 31), c.datumAusText("31.12.", "dd.MM.").getDatum());
        // 5 March lies after 28 February; operator 0 holds when the left side is the greater one,
        // as with the numbers above.
        EXPECT_EQ(0, RuntimeController::vergleicheDatum(0, c.wertAlsDatumVon(s, vorlage("b2@-2@1@1")), bis));
    });
}

// The same question gives 1 in the full run of the test before. When only b5 is checked it has to
// give 2, so that a rule does not report a section as missing in a partial run. The start value -1
// shows whether the callback ran at all.
TEST_F(Operatoren, TeillaufLaesstAbwesendeAbschnitteNichtFeuern) {
    BedingungsErgebnis fehlt = -1;
    lauf.regeln.regeln = [&](RuntimeController& c) {
        fehlt = c.containerFehlt("B", 2, -2, IterationState(), RtIdentifierTemplate());
    };
    lauf.check({RtExternalIdentifier("b5", {1, 1}, -2)});
    EXPECT_EQ(2, fehlt);
}

// Exceptions of a rule that are no std::runtime_error become the rule's evaluation error.
TEST_F(Operatoren, FremdeAusnahmenWerdenZumAuswertungsfehler) {
    mit([&](RuntimeController& c) {
        const IterationState zustand({-2, 1, 1}, "");
        // Sets the rule name that the findings below are expected to carry.
        c.setzeAktuelleRegel("/B/C/R_1", 0, false);
        // The three rules throw std::invalid_argument, a failed lexical_cast and a failed
        // any_cast. None derives from std::runtime_error, and each must end as a finding without
        // stopping the rules after it.
        c.fuehreRegelAus("b5", zustand, "900", [&] { createIdentifier(zustand, vorlage("b1@-2@1@1-3")); });
        c.fuehreRegelAus("b5", zustand, "901", [] { boost::lexical_cast<int>("x"); });
        c.fuehreRegelAus("b5", zustand, "902", [] { boost::any_cast<int>(boost::any(std::string())); });
    });
    // The first finding is the formal error of b4.
    ASSERT_EQ(4u, lauf.ergebnis.findings.size());
    // Removes the finding for b4, so that index 0 is the rule with code 900. The size was asserted
    // before, so there is an element to erase.
    lauf.ergebnis.findings.erase(lauf.ergebnis.findings.begin());
    for (const RecordingErgebnis::Finding& f : lauf.ergebnis.findings) {
        // Position 0 means the text starts with this prefix. The literal is split after \xFC
        // because the following f is a hexadecimal digit and would be read as part of the escape.
        EXPECT_EQ(0u, f.text.find("Es trat ein Fehler beim Auswerten der Datenpr\xFC" "fung auf: ")) << f.text;
        EXPECT_EQ("/B/C/R_1", f.regelName);
        EXPECT_TRUE(f.fehler);
    }
    EXPECT_EQ("Es trat ein Fehler beim Auswerten der Datenpr\xFC" "fung auf: Internal error: the method must not be "
              "called for repeatable templates!",
              lauf.ergebnis.findings[0].text);
}

}  // namespace
}  // namespace synthetisch
