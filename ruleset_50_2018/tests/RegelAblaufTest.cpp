// The rule inventory, the run lists of the three rule kinds and the partial-validation tables,
// observed through the controller's per-rule timing lines (trace level) of real runs.

#include "ruleset_50_2018/tests/RegelTestHilfen.h"

#include "ruleset_50_2018/Regeltabelle_kelo_50_2018.h"
#include "ruleset_50_2018/tables/Regeltabelle.h"

#include "rules/RtExternalIdentifier.h"
#include "rules/engine/IApplikationsBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelo_50_2018_test {
namespace {

using namespace tarvekrules_35_0;
using kelo_50_2018::ANZAHL_REGELN_kelo_50_2018;
using kelo_50_2018::REGELN_kelo_50_2018;

// The rule table as the generator reads it.
const kelo_tabellen::Regeltabelle& regeltabelle() {
    // KELO_REGELTABELLE is read once, on the first call. Later calls return the same object, so
    // the references and iterators that tests take into it stay valid for the whole run.
    static const kelo_tabellen::Regeltabelle t = kelo_tabellen::liesRegeltabelle(KELO_REGELTABELLE);
    return t;
}

// The rules of the table's run lists, block after block ("Fehler Wurzel": kind and block).
std::vector<std::string> verkettet(std::initializer_list<std::string> bloecke) {
    std::vector<std::string> alle;
    for (const std::string& b : bloecke) {
        const auto& ablaeufe = regeltabelle().ablaeufe;
        const auto ablauf = std::find_if(ablaeufe.begin(), ablaeufe.end(),
                                         [&](const kelo_tabellen::Ablauf& a) { return a.art + " " + a.block == b; });
        // An unknown block name throws instead of adding nothing, so a misspelt entry cannot
        // quietly shorten the expected list. Kind and block are joined by one space, as in "Fehler
        // USt2A".
        if (ablauf == ablaeufe.end()) {
            throw std::invalid_argument("kein Ablauf " + b);
        }
        alle.insert(alle.end(), ablauf->regeln.begin(), ablauf->regeln.end());
    }
    return alle;
}

// A declaration that holds occurrence 1 of all three containers.
Erklaerung alleContainer() {
    return Erklaerung{{"3000901", "Muster GmbH"}, {"3200901", "Bank"}, {"AbsName", "Muster GmbH"}};
}

// Runs the full validation and returns the rule names in the order they ran. The declaration comes
// by value because daten() is not const and several callers pass temporaries. Tracing has to be on
// before the run, since the names are picked from the trace lines; the findings in ergebnis are
// ignored.
std::vector<std::string> laufAlles(Erklaerung erklaerung, int regelart) {
    RecordingErgebnis ergebnis;
    RecordingLogger logger;
    logger.traceOn = true;
    validator().checkAll(&erklaerung.daten(), ApplikationsBedingungen(), &ergebnis, modus(regelart), &logger);
    return gelaufeneRegeln(logger);
}

// Runs a partial validation for one changed field. The declaration starts with all three
// containers, so a missing container cannot be the reason for an empty result. The value is "1"
// whatever the field's format, because the callers look at which rules ran and not at what they
// reported.
std::vector<std::string> laufTeil(const std::string& feldId, int regelart, int zeile = 1) {
    Erklaerung erklaerung = alleContainer();
    erklaerung.setze(feldId, "1", zeile);
    // Path, indices and sub-area have to match what setze() has just stored: {zeile, 1} and its
    // default -2. Otherwise the changed identifier would point at an occurrence without a value.
    RtExternalIdentifier geaendert(pfadVon(feldId), std::vector<int>{zeile, 1}, -2);
    IdentifierSet auswahl;
    // The selection takes the address, so geaendert has to live until check() has returned.
    auswahl.insert(&geaendert);
    RecordingErgebnis ergebnis;
    RecordingLogger logger;
    logger.traceOn = true;
    validator().check(&erklaerung.daten(), auswahl, ApplikationsBedingungen(), &ergebnis, modus(regelart), &logger);
    return gelaufeneRegeln(logger);
}

TEST(RegelInventar, HundertEinundsechzigRegelnMitNamePfadUndNummer) {
    ASSERT_EQ(161u, ANZAHL_REGELN_kelo_50_2018);
    std::set<std::string> namen, hinweise;
    for (std::size_t i = 0; i < ANZAHL_REGELN_kelo_50_2018; ++i) {
        const auto& r = REGELN_kelo_50_2018[i];
        // The id doubles as the index: entry i must carry id i, so an entry cannot be inserted or
        // moved without renumbering those behind it.
        EXPECT_EQ(i, static_cast<std::size_t>(r.id)) << r.name;
        EXPECT_TRUE(namen.insert(r.name).second) << r.name;
        const std::string pfad = r.pfad;
        EXPECT_EQ("/" + std::string(r.name), pfad.substr(pfad.rfind('/'))) << r.name;
        // Names with this prefix carry their number in the five characters from position 4:
        // "USt_30610_UN" gives "30610", without the suffix. A name such as
        // Vorsatzdaten_Zeitraum_VZ has no number to compare.
        if (std::string(r.name).compare(0, 4, "USt_") == 0) {
            EXPECT_EQ(std::string(r.name).substr(4, 5), r.nummer) << r.name;
        }
        if (r.art == REGELART_HINWEIS) {
            hinweise.insert(r.name);
        } else {
            EXPECT_EQ(REGELART_FEHLER, r.art) << r.name;
        }
    }
    EXPECT_EQ((std::set<std::string>{"USt_30089", "USt_30676", "USt_30807", "USt_30916", "USt_30925", "USt_30926",
                                     "USt_30927", "USt_30928", "USt_30929", "USt_30930"}),
              hinweise);
}

// Row i of the table must equal entry i of the array, so order counts as well as content. The
// sizes are asserted first because the loop indexes the array by the table's length.
TEST(RegelInventar, EintraegeStimmenByteGenauMitDerTabelleUeberein) {
    const auto& regeln = regeltabelle().regeln;
    ASSERT_EQ(regeln.size(), ANZAHL_REGELN_kelo_50_2018);
    for (std::size_t i = 0; i < regeln.size(); ++i) {
        const auto& eintrag = REGELN_kelo_50_2018[i];
        const kelo_tabellen::Regel& r = regeln[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.name, eintrag.name);
        EXPECT_EQ(r.art == "Hinweis" ? REGELART_HINWEIS : REGELART_FEHLER, eintrag.art);
        EXPECT_EQ(r.nummer, eintrag.nummer);
        EXPECT_EQ(r.pfad, eintrag.pfad);
        EXPECT_EQ(r.feld, eintrag.feld);
        EXPECT_EQ(r.meldung, eintrag.meldung);
    }
    // Texts whose quoting or punctuation a transcription gets wrong most easily.
    EXPECT_STREQ("Das Vorauszahlungssoll ist in jedem Fall auszuf\xC3\xBCllen. Wurden keine Vorauszahlungen "
                 "geleistet, ist der Wert \"0,00\" einzutragen.",
                 regel("USt_30915").meldung);
    EXPECT_NE(std::string::npos, std::string(regel("USt_30540").meldung).find("eingetragen. Das zu"));
    EXPECT_STREQ(regel("USt_30710").meldung, regel("USt_30715").meldung);
    EXPECT_STREQ("Der Absendername muss im Feld $AbsName@-2@1@1$ angegeben werden.",
                 regel("Vorsatzdaten_AbsName_Pflichtfeld_kelo").meldung);
}

TEST(RegelAblauf, FehlerregelnLaufenInDerReihenfolgeDerTabelle) {
    const auto gelaufen = laufAlles(alleContainer(), 0);
    EXPECT_EQ(verkettet({"Fehler Wurzel", "Fehler USt2A", "Fehler UN", "Fehler Vorsatzdat"}), gelaufen);
    // These names are written out so that a change made to table and run list alike still fails
    // here.
    EXPECT_EQ(std::vector<std::string>({"USt_30087", "USt_30675", "USt_30088", "USt_30760"}),
              std::vector<std::string>(gelaufen.begin(), gelaufen.begin() + 4));
}

TEST(RegelAblauf, HinweisregelnLaufenAlleinUndGenauZehn) {
    const auto gelaufen = laufAlles(alleContainer(), 1);
    EXPECT_EQ(std::vector<std::string>({"USt_30089", "USt_30676", "USt_30916", "USt_30807", "USt_30925",
                                        "USt_30926", "USt_30927", "USt_30928", "USt_30929", "USt_30930"}),
              gelaufen);
}

TEST(RegelAblauf, AlleRegelnJeBlockErstHinweiseDannFehler) {
    const auto gelaufen = laufAlles(alleContainer(), 2);
    ASSERT_EQ(ANZAHL_REGELN_kelo_50_2018, gelaufen.size());
    EXPECT_EQ(verkettet({"Hinweis Wurzel", "Fehler Wurzel", "Hinweis USt2A", "Fehler USt2A", "Fehler UN",
                         "Fehler Vorsatzdat"}),
              gelaufen);
    // The positions follow from the block sizes. One root hint at 0 and the root errors from 1 to
    // 19 put the first USt2A hint at 20; nine hints there put the first USt2A error at 29. The
    // last of the 161 rules stands at 160.
    EXPECT_EQ("USt_30089", gelaufen[0]);
    EXPECT_EQ("USt_30087", gelaufen[1]);
    EXPECT_EQ("USt_30676", gelaufen[20]);
    EXPECT_EQ("USt_30081", gelaufen[29]);
    EXPECT_EQ("USt_30610_UN", gelaufen[146]);
    EXPECT_EQ("Vorsatzdaten_ordNrArt_NeuaufnahmeStNr", gelaufen[160]);
    // Together with the size check above, this shows that no rule ran twice and none was left out.
    EXPECT_EQ(ANZAHL_REGELN_kelo_50_2018, std::set<std::string>(gelaufen.begin(), gelaufen.end()).size());
}

TEST(RegelAblauf, FehlenderContainerLaesstNurSeinenBlockAus) {
    const auto gelaufen = laufAlles(Erklaerung{{"AbsName", "Muster GmbH"}}, 0);
    EXPECT_EQ(verkettet({"Fehler Wurzel", "Fehler Vorsatzdat"}), gelaufen);
    EXPECT_EQ(verkettet({"Fehler Wurzel"}), laufAlles(Erklaerung(), 0));
}

TEST(RegelAblauf, ContainerNurMitAnderemVorkommenLaesstSeinenBlockAus) {
    Erklaerung erklaerung{{"AbsName", "Muster GmbH"}};
    // The indices (1, 2) are set directly, because setze() can vary only the first index. The
    // container then holds a value, but not at (1, 1), and its block is skipped as if it were
    // empty.
    erklaerung.daten().values[RtExternalIdentifier(pfadVon("3000901"), std::vector<int>{1, 2}, -2)] = "Muster";
    EXPECT_EQ(verkettet({"Fehler Wurzel", "Fehler Vorsatzdat"}), laufAlles(erklaerung, 0));
}

// The kinds 0, 1 and 2 are accepted; 3 is the first value above them and -1 the first below. The
// message must name the rejected number, and the empty trace shows that the check comes before the
// first rule.
TEST(RegelAblauf, UnbekannteRegelartWirdAbgewiesenOhneDassEineRegelLaeuft) {
    for (const int regelart : {3, -1, 7}) {
        Erklaerung erklaerung = alleContainer();
        RecordingErgebnis ergebnis;
        RecordingLogger logger;
        logger.traceOn = true;
        try {
            validator().checkAll(&erklaerung.daten(), ApplikationsBedingungen(), &ergebnis, modus(regelart),
                                 &logger);
            ADD_FAILURE() << "keine Ausnahme fuer Regelart " << regelart;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ("Regelart " + std::to_string(regelart) + " wird nicht unterstuetzt.", std::string(e.what()));
        }
        EXPECT_TRUE(gelaufeneRegeln(logger).empty());
    }
}

// An entry need not hold every rule that reads the field. USt_30700 depends on 3002301 as well,
// yet a change of 3002301 runs only USt_30449, while USt_30700 stands under 3002401. The order is
// the entry's own: USt_30760 comes before USt_30735.
TEST(Teilpruefung, EinGeaendertesFeldLaeuftGenauDieRegelnSeinesEintrags) {
    EXPECT_EQ(std::vector<std::string>({"USt_30345", "USt_30415", "USt_30804"}), laufTeil("3104201", 0));
    EXPECT_EQ(std::vector<std::string>({"USt_30449"}), laufTeil("3002301", 2));
    EXPECT_EQ(std::vector<std::string>({"USt_30700", "USt_30705", "USt_30720", "USt_30725", "USt_30730",
                                        "USt_30760", "USt_30735"}),
              laufTeil("3002401", 0));
    EXPECT_EQ(std::vector<std::string>({"Vorsatzdaten_Zeitraum_Pflichtfeld", "Vorsatzdaten_Zeitraum_VZ"}),
              laufTeil("Zeitraum", 2));
    // Both kinds: the field's error rules, then its hint rules.
    EXPECT_EQ(std::vector<std::string>({"USt_30091", "USt_30916"}), laufTeil("3005001", 2));
}

// Here USt_30676 runs before USt_30089, the reverse of a full run, where the root block comes
// first.
TEST(Teilpruefung, HinweisfeldLaeuftNurBeiHinweisenOderAllen) {
    EXPECT_EQ(std::vector<std::string>({"USt_30676", "USt_30089"}), laufTeil("3001401", 2));
    EXPECT_EQ(std::vector<std::string>({"USt_30676", "USt_30089"}), laufTeil("3001401", 1));
    EXPECT_TRUE(laufTeil("3001401", 0).empty());
}

TEST(Teilpruefung, FeldOhneEintragLaeuftNichts) {
    EXPECT_TRUE(laufTeil("3000013", 2).empty());  // internal number 7
    EXPECT_TRUE(laufTeil("3002502", 2).empty());  // signature section
}

TEST(Teilpruefung, JedeRegelLaeuftGenauEinmalUnterIhremMeldefeld) {
    for (std::size_t i = 0; i < ANZAHL_REGELN_kelo_50_2018; ++i) {
        const auto& r = REGELN_kelo_50_2018[i];
        // The rule's kind is passed straight on as the run kind, so the two number ranges have to
        // agree: 0 for errors, 1 for hints. Other rules of the same field may run too; the count
        // looks at this one alone.
        const auto gelaufen = laufTeil(r.feld, r.art);
        EXPECT_EQ(1, std::count(gelaufen.begin(), gelaufen.end(), std::string(r.name))) << r.name;
    }
}

}  // namespace
}  // namespace kelo_50_2018_test
