// The rule set's validator: lazy set-up, the test-case record at debug level, error logging
// with the exception passed on, and the run mode's date as the rules' today.

#include "ruleset_50_2018/tests/RegelTestHilfen.h"

#include "ruleset_50_2018/Meta_kelo_50_2018.h"

#include "rules/RtExternalIdentifier.h"
#include "rules/engine/IApplikationsBed.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kelo_50_2018_test {
namespace {

using namespace tarvekrules_35_0;
using kelo_50_2018::TRValidator_kelo_50_2018;

// Number of failures still to come. The metadata source is passed as a plain function without
// arguments, so its state has to live outside it; a test sets the count before its first call.
int fehlversuche = 0;

// A metadata source that fails as often as asked before it answers.
const kelo_50_2018::Meta_kelo_50_2018* scheiterndeMetaQuelle() {
    if (fehlversuche > 0) {
        // Counted down before the throw, so that with a count of 1 the first call fails and the
        // second one answers.
        --fehlversuche;
        throw std::runtime_error("Metadaten nicht verfuegbar");
    }
    return kelo_50_2018::Meta_kelo_50_2018::instance();
}

TEST(TRValidator, EigenschaftenOhneInitialisierung) {
    TRValidator_kelo_50_2018 v;
    EXPECT_EQ("50", boost::any_cast<std::string>(v.getProperty("Datenart")));
    EXPECT_EQ("2018", boost::any_cast<std::string>(v.getProperty("VZ")));
    EXPECT_THROW(v.getProperty("datenart"), std::runtime_error);
    // Must be asked before getMeta(), which itself triggers the set-up; reading properties, even
    // an unknown one, does not.
    EXPECT_FALSE(v.istInitialisiert());
    EXPECT_EQ(kelo_50_2018::Meta_kelo_50_2018::instance(), v.getMeta());
    EXPECT_TRUE(v.istInitialisiert());
}

// A failed set-up must not leave the validator marked as ready: the next call has to ask the
// metadata source again and then run the rules as usual.
TEST(TRValidator, GescheiterteInitialisierungWirdBeimNaechstenAufrufWiederholt) {
    TRValidator_kelo_50_2018 v(&scheiterndeMetaQuelle);
    fehlversuche = 1;
    Erklaerung erklaerung;
    RecordingErgebnis ergebnis;
    RecordingLogger logger;
    EXPECT_THROW(v.checkAll(&erklaerung.daten(), ApplikationsBedingungen(), &ergebnis, modus(0), &logger),
                 std::runtime_error);
    EXPECT_FALSE(v.istInitialisiert());
    v.checkAll(&erklaerung.daten(), ApplikationsBedingungen(), &ergebnis, modus(0), &logger);
    EXPECT_TRUE(v.istInitialisiert());
    EXPECT_FALSE(befundeVon(ergebnis.findings, "USt_30070").empty());
}

// The metadata is one shared instance that outlives any validator. If the destructor released it,
// the name lookup and the later run through another validator would work on a dead object.
TEST(TRValidator, ZerstoerterValidatorLaesstDieMetadatenStehen) {
    {
        TRValidator_kelo_50_2018 v;
        Erklaerung erklaerung;
        RecordingErgebnis ergebnis;
        RecordingLogger logger;
        v.checkAll(&erklaerung.daten(), ApplikationsBedingungen(), &ergebnis, modus(0), &logger);
    }
    EXPECT_EQ("kelo_50_2018_35.0.1", kelo_50_2018::Meta_kelo_50_2018::instance()->getName());
    Erklaerung erklaerung;
    EXPECT_EQ(1u, befundeVon(pruefeAlles(erklaerung, 0), "USt_30070").size());
}

TEST(TRValidator, DebugStufeSchreibtEinenTestfallJeAufrufUndReichtBefundeDurch) {
    Erklaerung erklaerung{{"3011101", "5,00"}};
    RecordingErgebnis direkt;
    RecordingLogger stumm;
    // Reference run without debug output; the findings of the second run are measured against it.
    validator().checkAll(&erklaerung.daten(), ApplikationsBedingungen(), &direkt, modus(2), &stumm);

    RecordingErgebnis ergebnis;
    RecordingLogger logger;
    logger.debugOn = true;
    validator().checkAll(&erklaerung.daten(), ApplikationsBedingungen(), &ergebnis, modus(2), &logger);
    // Equal sizes are a precondition of the loop below, which indexes both lists with the same i.
    ASSERT_EQ(direkt.findings.size(), ergebnis.findings.size());
    for (std::size_t i = 0; i < direkt.findings.size(); ++i) {
        EXPECT_EQ(direkt.findings[i].regelName, ergebnis.findings[i].regelName);
        EXPECT_EQ(direkt.findings[i].text, ergebnis.findings[i].text);
    }
    int testfaelle = 0;
    for (const auto& zeile : logger.lines) {
        // 22 is the length of the prefix "Validierungsergebnis (". A shorter line simply compares
        // unequal, so no length check is needed.
        if (zeile.level == "debug" && zeile.text.compare(0, 22, "Validierungsergebnis (") == 0) {
            ++testfaelle;
            EXPECT_NE(std::string::npos, zeile.text.find("checkAll")) << zeile.text;
        }
    }
    EXPECT_EQ(1, testfaelle);
    int ohneDebug = 0;
    for (const auto& zeile : stumm.lines) {
        // The comparison adds 1 for each matching line, whatever its level.
        ohneDebug += zeile.text.compare(0, 22, "Validierungsergebnis (") == 0;
    }
    EXPECT_EQ(0, ohneDebug);
}

TEST(TRValidator, TeilpruefungSchreibtIhrenTestfallAlsCheck) {
    Erklaerung erklaerung{{"3105602", "100"}};
    RtExternalIdentifier geaendert(pfadVon("3105602"), std::vector<int>{1, 1}, -2);
    IdentifierSet auswahl;
    // The set receives the address of geaendert, which therefore has to stay alive until check()
    // has returned.
    auswahl.insert(&geaendert);
    RecordingErgebnis ergebnis;
    RecordingLogger logger;
    logger.debugOn = true;
    validator().check(&erklaerung.daten(), auswahl, ApplikationsBedingungen(), &ergebnis, modus(2), &logger);
    EXPECT_EQ(1u, befundeVon(ergebnis.findings, "USt_30807").size());
    int testfaelle = 0;
    for (const auto& zeile : logger.lines) {
        if (zeile.text.compare(0, 22, "Validierungsergebnis (") == 0) {
            ++testfaelle;
            // A partial check must not be recorded as checkAll, or the two kinds of test case
            // could not be told apart in the log.
            EXPECT_EQ(std::string::npos, zeile.text.find("checkAll")) << zeile.text;
        }
    }
    EXPECT_EQ(1, testfaelle);
}

TEST(TRValidator, FehlerDesLaufsWerdenProtokolliertUndWeitergereicht) {
    Erklaerung erklaerung;
    RecordingErgebnis ergebnis;
    RecordingLogger logger;
    logger.errorOn = true;
    // Mode 7 is a rule kind the validator does not support, which makes the run itself fail
    // instead of producing a finding.
    EXPECT_THROW(validator().checkAll(&erklaerung.daten(), ApplikationsBedingungen(), &ergebnis, modus(7), &logger),
                 std::runtime_error);
    // Even with nothing selected, check() refuses the unsupported mode.
    IdentifierSet keine;
    EXPECT_THROW(validator().check(&erklaerung.daten(), keine, ApplikationsBedingungen(), &ergebnis, modus(7), &logger),
                 std::runtime_error);
    std::vector<std::string> fehlerzeilen;
    for (const auto& zeile : logger.lines) {
        if (zeile.level == "error") {
            fehlerzeilen.push_back(zeile.text);
        }
    }
    // Comparing the complete list also fixes the number and order: one error line per failed call,
    // each naming the method that was called.
    EXPECT_EQ(std::vector<std::string>(
                  {"Unerwarteter Fehler in Validator_kelo_50_2018::checkAll(): Regelart 7 wird nicht unterstuetzt.",
                   "Unerwarteter Fehler in Validator_kelo_50_2018::check(): Regelart 7 wird nicht unterstuetzt."}),
              fehlerzeilen);

    // This logger does not switch errors on: the exception must still get through, but no error
    // line may be written.
    RecordingLogger still;
    EXPECT_THROW(validator().checkAll(&erklaerung.daten(), ApplikationsBedingungen(), &ergebnis, modus(7), &still),
                 std::runtime_error);
    for (const auto& zeile : still.lines) {
        EXPECT_NE("error", zeile.level);
    }
}

TEST(TRValidator, HeuteIstDasDatumDesLaufmodus) {
    Erklaerung erklaerung{{"3000901", "Muster GmbH"}};
    // The last day of 2018 still gives the finding and the first day of 2019 no longer does, so
    // the date handed in decides, not the clock.
    EXPECT_EQ(1u, befundeVon(pruefeAlles(erklaerung, 1, boost::gregorian::date(2018, 12, 31)), "USt_30089").size());
    EXPECT_TRUE(befundeVon(pruefeAlles(erklaerung, 1, boost::gregorian::date(2019, 1, 1)), "USt_30089").empty());
    // The default mode takes today's local date, which lies after 2018.
    RecordingErgebnis ergebnis;
    RecordingLogger logger;
    ValidierungsModus standard;
    // Only the rule kind is set, the same 1 as in the dated runs; the date is left at its default.
    standard.setRegelart(1);
    validator().checkAll(&erklaerung.daten(), ApplikationsBedingungen(), &ergebnis, standard, &logger);
    EXPECT_TRUE(befundeVon(ergebnis.findings, "USt_30089").empty());
}

// One validator serves concurrent calls: the first ones race to set it up, all see the same
// findings as a call on their own.
TEST(TRValidator, GleichzeitigeAufrufeLiefernDieselbenBefunde) {
    // A validator of its own, not yet set up, so that the threads really meet during the set-up.
    TRValidator_kelo_50_2018 v;
    // Each call builds its own declaration, result and logger; v is the only object the threads
    // share.
    auto lauf = [&v]() {
        Erklaerung erklaerung{{"3003303", "1000"}, {"3003304", "191,01"}, {"AbsName", "Muster GmbH"}};
        RecordingErgebnis ergebnis;
        RecordingLogger logger;
        v.checkAll(&erklaerung.daten(), ApplikationsBedingungen(), &ergebnis, modus(2), &logger);
        std::vector<std::string> regeln;
        for (const auto& b : ergebnis.findings) {
            regeln.push_back(b.regelName + " " + b.text);
        }
        return regeln;
    };
    // Sized before the threads start and not resized afterwards, because each thread writes
    // through a reference to its own element.
    std::vector<std::vector<std::string>> ergebnisse(4);
    std::vector<std::thread> threads;
    for (auto& e : ergebnisse) {
        threads.emplace_back([&e, &lauf]() {
            // The first round may fall into the set-up, the later ones find it finished; only the
            // last result is kept.
            for (int i = 0; i < 3; ++i) {
                e = lauf();
            }
        });
    }
    for (auto& t : threads) {
        // Joining comes before the results are read, and destroying a thread that is still
        // joinable would terminate the program.
        t.join();
    }
    const auto einzeln = lauf();
    // Without this check, four empty results would pass as equal to an empty reference.
    EXPECT_FALSE(einzeln.empty());
    for (const auto& e : ergebnisse) {
        EXPECT_EQ(einzeln, e);
    }
}

}  // namespace
}  // namespace kelo_50_2018_test
