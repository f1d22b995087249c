/*
 * Checks the operators that rules call on the RuntimeController: comparing rows, counting filled
 * fields, occurrences and sub-areas, finding gaps in form copies and calculating with dates. The
 * fixtures store their values in SetUp; a test then hands a callback to the rule set and starts a
 * run, which calls it with the controller. Full-run tests mostly assert inside the callback, the
 * others copy results out and assert afterwards. Numbers and dates carry flags for open or invalid
 * inputs beside their value, so the tests check both.
 */
#include "EngineTestHilfen.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace synthetisch {
namespace {

// The templates used with this state name each position themselves, so they need no context value.
const IterationState KEIN_ZUSTAND;

// Runs a test's operator calls under the controller of a full run.
struct VollerLauf : ::testing::Test {
    Lauf lauf;
    // The callback has to be stored before checkAll() calls it. The final assertion matters
    // because a run that withheld its rules would leave the expectations in f unevaluated; it also
    // shows that the rules run despite the formally wrong values of the fixtures.
    template <class F>
    void mit(F f) {
        lauf.regeln.regeln = f;
        lauf.checkAll();
        ASSERT_EQ(1, lauf.regeln.voll);
    }
};

// Rows of /A/K/Z in form copy 1, sub-area 1. Occurrence 1: rows 1 and 2 hold (10, "a"), rows
// 3 and 4 hold z1 7 and no z2. Occurrence 2: row 1 holds (10, "a"), row 2 z1 7 and a formally
// wrong z2 (so the row cannot be resolved).
struct Zeilen : VollerLauf {
    void SetUp() override {
        lauf.setze("usbNr", {1, 1}, 1, "1");
        lauf.setze("schl", {1, 1, 1}, 1, "X");
        lauf.setze("schl", {1, 2, 1}, 1, "Y");
        // Indexed by occurrence - 1 and row - 1; nullptr stores nothing, which differs from
        // storing an empty text. The leading blank in " falsch" is the formal error.
        const char* z1[2][4] = {{"10", "10", "7", "7"}, {"10", "7", nullptr, nullptr}};
        const char* z2[2][4] = {{"a", "a", nullptr, nullptr}, {"a", " falsch", nullptr, nullptr}};
        for (int vorkommen = 1; vorkommen <= 2; ++vorkommen) {
            for (int zeile = 1; zeile <= 4; ++zeile) {
                if (const char* wert = z1[vorkommen - 1][zeile - 1]) {
                    lauf.setze("z1", {1, vorkommen, zeile}, 1, wert);
                }
                if (const char* wert = z2[vorkommen - 1][zeile - 1]) {
                    lauf.setze("z2", {1, vorkommen, zeile}, 1, wert);
                }
            }
        }
    }
    // Each "e" takes its position from the state passed along: with {1, 1, 1, 3} both templates
    // mean sub-area 1, form copy 1, occurrence 1, row 3.
    const TemplateListe zeilenFelder = liste({"z1@e@e@e@e", "z2@e@e@e@e"});
};

TEST_F(Zeilen, IterationLaeuftUeberDieGespeichertenGroessten) {
    mit([&](RuntimeController& c) {
        // The positions are sub-area, form copy, occurrence and row. From position 2 on they run
        // from 1 to the largest stored value: 2 occurrences, although the container allows 3, and
        // 4 rows. The last argument becomes the filter level.
        const IndexIteration zeilen = c.zeilenIteration({1, 1, 1, 1}, 2, 3);
        EXPECT_EQ(std::vector<int>({1, 1, 1, 1}), zeilen.getLowerBounds());
        EXPECT_EQ(std::vector<int>({1, 1, 2, 4}), zeilen.getUpperBounds());
        EXPECT_EQ(3, zeilen.getFilterLevel());
        EXPECT_EQ(c.getZustand()->getDataFilter(), zeilen.getFilter());
        // The largest row over every stored value, whichever occurrence holds it.
        EXPECT_EQ(4, c.getZustand()->getGroessteZeile());
        // From the last position on only the rows run; earlier positions keep the values.
        const IndexIteration nurZeilen = c.zeilenIteration({1, 1, 2, 3}, 3, -1);
        EXPECT_EQ(std::vector<int>({1, 1, 2, 1}), nurZeilen.getLowerBounds());
        // Occurrence 2 stores rows 1 and 2 only, yet the bound is 4, the largest row of the whole
        // run.
        EXPECT_EQ(std::vector<int>({1, 1, 2, 4}), nurZeilen.getUpperBounds());
    });
}

TEST_F(Zeilen, DoppelteZeilenEinesVorkommens) {
    mit([&](RuntimeController& c) {
        // These three stand for what a rule keeps between its calls: the first call compares the
        // rows and fills both sets, later calls just look up their own row.
        ZeilenSchluessel exakt, teilweise;
        bool erledigt = false;
        EXPECT_EQ(0, c.zeileDoppelt(IterationState({1, 1, 1, 1}, ""), zeilenFelder, 3, exakt, teilweise, erledigt, -1));
        EXPECT_TRUE(erledigt);
        // Rows 1 and 2 agree in both fields. Rows 3 and 4 agree in z1 and both lack z2, so they go
        // to the second set, and a row found there gives 1 instead of 0.
        EXPECT_EQ(ZeilenSchluessel({IndexListe({1, 1, 1, 1}), IndexListe({1, 1, 1, 2})}), exakt);
        EXPECT_EQ(ZeilenSchluessel({IndexListe({1, 1, 1, 3}), IndexListe({1, 1, 1, 4})}), teilweise);
        EXPECT_EQ(1, c.zeileDoppelt(IterationState({1, 1, 1, 4}, ""), zeilenFelder, 3, exakt, teilweise, erledigt, -1));
        // Once done, the rule's sets are only read.
        ZeilenSchluessel leer1, leer2;
        // Row 1 is a duplicate, but with erledigt set and empty sets nothing is compared again, so
        // the result is 2.
        EXPECT_EQ(2, c.zeileDoppelt(IterationState({1, 1, 1, 1}, ""), zeilenFelder, 3, leer1, leer2, erledigt, -1));
        EXPECT_TRUE(leer1.empty());
    });
}

TEST_F(Zeilen, DoppelteZeilenUeberVorkommenHinweg) {
    mit([&](RuntimeController& c) {
        ZeilenSchluessel exakt, teilweise;
        // Level 2 instead of 3 lets the occurrence vary too, so row 1 of occurrence 2 joins the
        // two equal rows of occurrence 1.
        c.sammleDoppelteZeilen(IterationState({1, 1, 1, 1}, ""), zeilenFelder, 2, exakt, teilweise, -1);
        EXPECT_EQ(ZeilenSchluessel({IndexListe({1, 1, 1, 1}), IndexListe({1, 1, 1, 2}), IndexListe({1, 1, 2, 1})}),
                  exakt);
        // Row 2 of occurrence 2 has an unresolvable field: it takes part in no comparison.
        EXPECT_EQ(ZeilenSchluessel({IndexListe({1, 1, 1, 3}), IndexListe({1, 1, 1, 4})}), teilweise);
    });
}

TEST_F(Zeilen, ZeilenwerteNachFormatDerFelder) {
    mit([&](RuntimeController& c) {
        const ZeilenWerte voll = c.zeilenWerte(IterationState({1, 1, 1, 1}, ""), zeilenFelder);
        // Values are sorted by the format of their field: z1 goes to the numbers, z2 to the texts.
        // The second part of each pair tells whether the field is present.
        ASSERT_EQ(1u, voll.zahlen.size());
        ASSERT_EQ(1u, voll.texte.size());
        EXPECT_TRUE(voll.zahlen[0].second);
        EXPECT_TRUE(voll.zahlen[0].first == QVTRationalNumber("10"));
        EXPECT_EQ(std::make_pair(std::string("a"), true), voll.texte[0]);
        const ZeilenWerte halb = c.zeilenWerte(IterationState({1, 1, 1, 3}, ""), zeilenFelder);
        // An absent field keeps its place with the flag false, so that the columns of two rows
        // still line up.
        EXPECT_EQ(std::make_pair(std::string(), false), halb.texte.at(0));
        // One unresolvable field empties the whole row, although z1 holds 7 there. A row without
        // any stored value, as in occurrence 3, comes out just as empty.
        EXPECT_TRUE(c.zeilenWerte(IterationState({1, 1, 2, 2}, ""), zeilenFelder).istLeer());
        EXPECT_TRUE(c.zeilenWerte(IterationState({1, 1, 3, 1}, ""), zeilenFelder).istLeer());
    });
}

// A row from texts; nullptr marks an absent field.
ZeilenWerte textZeile(std::initializer_list<const char*> texte) {
    ZeilenWerte zeile;
    for (const char* text : texte) {
        // The flag, not the text, marks absence; an empty text alone could also be a value.
        zeile.texte.emplace_back(text == nullptr ? "" : text, text != nullptr);
    }
    return zeile;
}

TEST(VergleicheZeilen, VierFaelleUndLeereZeilen) {
    struct Fall {
        ZeilenWerte a, b;
        BedingungsErgebnis ergebnis;
    };
    // 0 means equal with all fields present, 1 equal with some field absent on both sides.
    // Anything else gives 2: different values, a field absent on one side only, no field present
    // at all, or an empty row. "1,5" and "1,50" differ as texts, whereas the same values as
    // numbers are equal further down.
    const Fall faelle[] = {
        {textZeile({"a", nullptr}), textZeile({"a", nullptr}), 1},
        {textZeile({"a", "b"}), textZeile({"a", "b"}), 0},
        {textZeile({"a", nullptr}), textZeile({"a", "b"}), 2},
        {textZeile({"a", "b"}), textZeile({"a", nullptr}), 2},
        {textZeile({nullptr, nullptr}), textZeile({nullptr, nullptr}), 2},
        {textZeile({"a", "b"}), textZeile({"a", "c"}), 2},
        {ZeilenWerte(), textZeile({"a"}), 2},
        {textZeile({"a"}), ZeilenWerte(), 2},
        {textZeile({"1,5"}), textZeile({"1,50"}), 2},
    };
    for (const Fall& fall : faelle) {
        // The pointer difference prints the index of the failing case.
        EXPECT_EQ(fall.ergebnis, RuntimeController::vergleicheZeilen(fall.a, fall.b))
            << &fall - faelle;
    }
    // Numbers compare by value.
    ZeilenWerte a, b;
    a.zahlen.emplace_back(QVTRationalNumber("1,5"), true);
    b.zahlen.emplace_back(QVTRationalNumber("1,50"), true);
    EXPECT_EQ(0, RuntimeController::vergleicheZeilen(a, b));
    b.zahlen.emplace_back(QVTRationalNumber::UNKNOWN, false);
    // Rows with different numbers of columns do not match, even if the extra column is absent.
    EXPECT_EQ(2, RuntimeController::vergleicheZeilen(a, b));
}

TEST_F(Zeilen, AnzahlGefuelltImVollenLauf) {
    mit([&](RuntimeController& c) {
        // All four rows of z1 are filled, so the count is exact and has no open side.
        const QVTRationalNumber alle = c.anzahlGefuellt(KEIN_ZUSTAND, liste({"z1@1@1@1@1-4"}));
        EXPECT_TRUE(alle == QVTRationalNumber("4"));
        EXPECT_FALSE(alle.isUnboundedAbove() || alle.isUnboundedBelow() || alle.isInvalid());
        const QVTRationalNumber halb = c.anzahlGefuellt(KEIN_ZUSTAND, liste({"z1@1@1@1@1-4", "z2@1@1@1@1-4"}));
        // Four values of z1 and two of z2 make 6. The two absent z2 could still raise the count
        // but not lower it, so it is open above only.
        EXPECT_TRUE(halb == QVTRationalNumber("6"));
        EXPECT_TRUE(halb.isUnboundedAbove());
        EXPECT_FALSE(halb.isUnboundedBelow());
        const QVTRationalNumber einzeln = c.anzahlGefuellt(KEIN_ZUSTAND, liste({"b5@-2@1@1"}));
        EXPECT_TRUE(einzeln == QVTRationalNumber("0"));
        EXPECT_TRUE(einzeln.isUnboundedAbove());
        // Row 2 of this range holds the formally wrong z2. It can be counted neither as filled nor
        // as absent, so the whole count is invalid.
        EXPECT_TRUE(c.anzahlGefuellt(KEIN_ZUSTAND, liste({"z2@1@1@2@1-2"})).isInvalid());
        // Without templates nothing can be missing: the 0 is exact, unlike the 0 for the absent
        // b5.
        const QVTRationalNumber keine = c.anzahlGefuellt(KEIN_ZUSTAND, TemplateListe());
        EXPECT_TRUE(keine == QVTRationalNumber("0"));
        EXPECT_FALSE(keine.isUnboundedAbove());
    });
}

TEST_F(Zeilen, ZaehlerImTeillauf) {
    // The results outlive the callback and are checked after the run. They start as unknown.
    QVTRationalNumber usbBereich(QVTRationalNumber::UNKNOWN), nichtGewaehlt(QVTRationalNumber::UNKNOWN),
        gewaehlt(QVTRationalNumber::UNKNOWN), vorkommen(QVTRationalNumber::UNKNOWN), usb(QVTRationalNumber::UNKNOWN);
    lauf.regeln.regeln = [&](RuntimeController& c) {
        // The run covers sub-area 1 of three.
        usbBereich = c.anzahlGefuellt(KEIN_ZUSTAND, liste({"z1@1-3@1@1@1"}));
        nichtGewaehlt = c.anzahlGefuellt(KEIN_ZUSTAND, liste({"b1@-2@1@1-3"}));
        gewaehlt = c.anzahlGefuellt(KEIN_ZUSTAND, liste({"z1@1@1@1@1"}));
        vorkommen = c.anzahlVorkommen("A", 1);
        usb = c.anzahlUsb();
    };
    lauf.check({RtExternalIdentifier("z1", {1, 1, 1}, 1)});
    ASSERT_EQ(1, lauf.regeln.teil);
    // A count is valid only if the selection covers all it asks for. The range 1-3 reaches
    // sub-areas outside the run and b1 is not selected, while row 1 of z1 is exactly what was
    // selected.
    EXPECT_TRUE(usbBereich.isInvalid());
    EXPECT_TRUE(nichtGewaehlt.isInvalid());
    EXPECT_FALSE(gewaehlt.isInvalid());
    EXPECT_TRUE(gewaehlt == QVTRationalNumber("1"));
    // Occurrences and sub-areas cannot be counted from a selection, so both counters are invalid
    // in a partial run.
    EXPECT_TRUE(vorkommen.isInvalid());
    EXPECT_TRUE(usb.isInvalid());
}

TEST_F(Zeilen, VorkommenUndUsbZaehlenNachOben) {
    mit([&](RuntimeController& c) {
        // The form may be named with or without the leading slash.
        for (const char* name : {"A", "/A"}) {
            const QVTRationalNumber n = c.anzahlVorkommen(name, 1);
            EXPECT_TRUE(n == QVTRationalNumber("1")) << name;
            EXPECT_TRUE(n.isUnboundedAbove());
        }
        EXPECT_TRUE(c.anzahlVorkommen("A", 2) == QVTRationalNumber("0"));
        const QVTRationalNumber usb = c.anzahlUsb();
        // The stored data prove one sub-area at least; more may exist without values, so the
        // number is open above.
        EXPECT_TRUE(usb == QVTRationalNumber("1"));
        EXPECT_TRUE(usb.isUnboundedAbove());
    });
}

// The form copies per sub-area, recorded value by value in data order: the forms alternate
// (a1 of /A, b1 and b5 of /B, then usbNr of /A again), sub-areas and copies change within one
// field, and a sub-area recurs after another one.
TEST(ContainerVorkommen, JeUsbDieVorkommendenFormularNummern) {
    Lauf lauf(true, CONTAINER_OHNE_USB_INDEXFELD);
    lauf.setze("a1", {2, 1}, 1, "1,00");
    lauf.setze("a1", {1, 1}, 2, "1,00");
    lauf.setze("a1", {2, 1}, 2, "1,00");
    lauf.setze("a1", {1, 1}, 3, "1,00");
    lauf.setze("b1", {1, 1}, -2, "x");
    // The 2 is a row, not a form copy, so /B still has copy 1 only.
    lauf.setze("b1", {1, 2}, -2, "y");
    lauf.setze("b5", {1, 1}, -2, "1,00");
    lauf.setze("usbNr", {1, 1}, 1, "1");
    lauf.setze("usbNr", {2, 1}, 3, "3");
    typedef std::map<int, std::set<int>> Vorkommen;
    Vorkommen a, b;
    // Starts as true, so that the final check fails if the callback did not run.
    bool c = true;
    lauf.regeln.regeln = [&](RuntimeController& ctx) {
        const ValidierungsZustand& zustand = *ctx.getZustand();
        // Copied, because the comparison takes place after the run, while the pointer leads into
        // the state of that run.
        if (const Vorkommen* v = zustand.getContainerVorkommen("A")) a = *v;
        if (const Vorkommen* v = zustand.getContainerVorkommen("B")) b = *v;
        // C lies inside /B and is not a form of its own, so no occurrences are kept for it.
        c = zustand.getContainerVorkommen("C") != nullptr;
    };
    lauf.checkAll();
    // Copy 2 of sub-area 3 comes from usbNr alone; values of different fields add to the same set.
    EXPECT_EQ(Vorkommen({{1, {1, 2}}, {2, {1, 2}}, {3, {1, 2}}}), a);
    EXPECT_EQ(Vorkommen({{-2, {1}}}), b);
    EXPECT_FALSE(c);
}

// Sub-areas counted globally: form copy 2 of sub-area 1 holds data, form copy 1 does not.
TEST(ContainerHatLuecken, NummerierungDerVorkommen) {
    Lauf lauf(true, CONTAINER_OHNE_USB_INDEXFELD);
    lauf.setze("a1", {2, 1}, 1, "1,00");
    lauf.setze("a1", {1, 1}, 2, "1,00");
    lauf.setze("a1", {2, 1}, 2, "1,00");
    lauf.setze("b5", {1, 1}, -2, "1,00");
    std::vector<BedingungsErgebnis> voll, teil;
    // The same five questions are put to a full and a partial run, so the results differ only by
    // the kind of run.
    const auto pruefe = [](RuntimeController& c, std::vector<BedingungsErgebnis>& ergebnisse) {
        ergebnisse = {c.containerHatLuecken("A", 1), c.containerHatLuecken("/A", 2), c.containerHatLuecken("A", 3),
                      c.containerHatLuecken("B", -2), c.containerHatLuecken("gibtsnicht", 1)};
    };
    lauf.regeln.regeln = [&](RuntimeController& c) { pruefe(c, voll); };
    lauf.checkAll();
    // Only sub-area 1 gives 1: it has copy 2 without copy 1. Sub-area 2 has both copies, sub-area
    // 3 and the unknown name have no data, and /B has its single copy; these give 2.
    EXPECT_EQ(std::vector<BedingungsErgebnis>({1, 2, 2, 2, 2}), voll);
    lauf.regeln.regeln = [&](RuntimeController& c) { pruefe(c, teil); };
    lauf.check({RtExternalIdentifier("a1", {2, 1}, 1)});
    // The gap in sub-area 1 is still in the data, but a partial run does not report it, since copy
    // 1 might merely not be selected.
    EXPECT_EQ(std::vector<BedingungsErgebnis>({2, 2, 2, 2, 2}), teil);
}

// b2 holds 05.03.2018, b3 the range 01.02.2018-28.02.2018, b4 is formally wrong.
struct Daten : VollerLauf {
    void SetUp() override {
        lauf.setze("b2", {1, 1}, -2, "05.03.2018");
        lauf.setze("b3", {1, 1}, -2, "01.02.2018-28.02.2018");
        lauf.setze("b4", {1, 1}, -2, "Q");
    }
};

// Expects an exact number: the right value with any flag set fails as well.
void erwarteZahl(const QVTRationalNumber& zahl, const char* wert) {
    EXPECT_TRUE(zahl == QVTRationalNumber(wert)) << wert;
    EXPECT_FALSE(zahl.isInvalid() || zahl.isUnboundedAbove() || zahl.isUnboundedBelow()) << wert;
}

TEST_F(Daten, TeileUndDifferenzen) {
    mit([&](RuntimeController& c) {
        const QVTDate datum = c.wertAlsDatumVon(KEIN_ZUSTAND, vorlage("b2@-2@1@1"));
        // For a range field this variant gives the start, here 01.02.2018.
        const QVTDate von = c.wertAlsDatumVon(KEIN_ZUSTAND, vorlage("b3@-2@1@1"));
        // Row 2 of b2 is not stored, which gives a missing date; b4 gives an unresolvable one. The
        // two are treated differently below.
        const QVTDate fehlt = c.wertAlsDatumVon(KEIN_ZUSTAND, vorlage("b2@-2@1@2"));
        const QVTDate falsch = c.wertAlsDatumVon(KEIN_ZUSTAND, vorlage("b4@-2@1@1"));
        erwarteZahl(c.jahr(datum), "2018");
        // The second argument picks the part: 2 is the month, counted from 1, and 5 the day; in
        // differences 1 is the year.
        erwarteZahl(c.datumsTeil(datum, 2), "3");
        erwarteZahl(c.datumsTeil(datum, 5), "5");
        // From 01.02. to 01.03.2018 are 28 days, and 4 more lead to 05.03.; swapping the dates
        // turns the sign.
        erwarteZahl(c.datumsDifferenz(von, datum, 5), "32");
        erwarteZahl(c.datumsDifferenz(datum, von, 5), "-32");
        erwarteZahl(c.datumsDifferenz(von, datum, 2), "1");
        erwarteZahl(c.datumsDifferenz(von, datum, 1), "0");
        erwarteZahl(c.datumsTeil(c.datumAusText("", "dd.MM."), 2), "0");
        const QVTRationalNumber offen = c.datumsDifferenz(von, fehlt, 5);
        // With one date missing the difference could be anything, so it is open on both sides.
        EXPECT_TRUE(offen.isUnboundedAbove() && offen.isUnboundedBelow());
        // An unresolvable date outweighs a missing one: the result is invalid, not open.
        EXPECT_TRUE(c.datumsDifferenz(falsch, fehlt, 2).isInvalid());
        EXPECT_TRUE(c.datumsTeil(falsch, 5).isInvalid());
    });
}

TEST_F(Daten, GesetztLeerUndAusZahlen) {
    mit([&](RuntimeController& c) {
        const QVTDate leererText = c.datumAusText("", "dd.MM.");
        const QVTDate fehlt = c.wertAlsDatumBis(KEIN_ZUSTAND, vorlage("b2@-2@1@2"));
        const QVTDate tag = c.wertAlsDatumBis(KEIN_ZUSTAND, vorlage("b2@-2@1@1"));
        const QVTDate falsch = c.wertAlsDatumBis(KEIN_ZUSTAND, vorlage("b4@-2@1@1"));
        // Only a date made from an empty text counts as empty. A missing field gives 1, while a
        // real and an unresolvable date both give 2.
        EXPECT_EQ(0, c.datumLeer(leererText));
        EXPECT_EQ(1, c.datumLeer(fehlt));
        EXPECT_EQ(2, c.datumLeer(tag));
        EXPECT_EQ(2, c.datumLeer(falsch));
        EXPECT_EQ(0, c.datumGesetzt(tag));
        EXPECT_EQ(2, c.datumGesetzt(leererText));
        EXPECT_EQ(2, c.datumGesetzt(fehlt));
        // The day number is that of a real date; the flag alone is enough to make it count as not
        // set.
        EXPECT_EQ(2, c.datumGesetzt(QVTDate(tag.getDatum(), true, false)));

        // The day number comes from the first argument and the flags from the numbers it was
        // calculated from: a known 5 adds none, an unknown one marks the date as without value, an
        // invalid one as not resolvable.
        const QVTDate ohneFlags = c.datumAusZahlen(tag.getTag(), {QVTRationalNumber("5")});
        EXPECT_EQ(tag.getDatum(), ohneFlags.getDatum());
        EXPECT_FALSE(ohneFlags.isNoValue() || ohneFlags.isNotResolvable());
        const QVTDate offen = c.datumAusZahlen(tag.getTag(), {QVTRationalNumber("5"), QVTRationalNumber::UNKNOWN});
        EXPECT_TRUE(offen.isNoValue());
        EXPECT_FALSE(offen.isNotResolvable());
        // An invalid 0 beside a valid 0 still counts.
        const QVTDate ungueltig =
            c.datumAusZahlen(tag.getTag(), {QVTRationalNumber("0"), QVTRationalNumber::INVALID});
        EXPECT_TRUE(ungueltig.isNotResolvable());
        // Through the unknown number this date is treated like a missing field, whatever its day
        // number.
        EXPECT_EQ(1, c.datumLeer(c.datumAusZahlen(-2, {QVTRationalNumber::UNKNOWN})));

        const QVTDate meta = c.getMetaDatum();
        EXPECT_EQ(c.getMetaData()->getDatumErgaenzung(), meta.getDatum());
        EXPECT_FALSE(meta.isNoValue() || meta.isNotResolvable());
    });
}

}  // namespace
}  // namespace synthetisch
