/*
 * Runs QvtValidator::process against a scripted FakeValidator and checks both what reaches the
 * rule set and what is made of its outcome. A test sets flags in request.control, installs an
 * onCheck callback that plays the rule set by adding findings or throwing, and calls run(). It
 * then looks at the returned code, the host's log and the entries in result. The modes and call
 * counters kept by the fake show which kind of check was asked for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/keloqvt2/QvtValidator.h"
#include "comp/keloqvt2/ResultCode.h"
#include "comp/keloqvt2/tests/FakeValidator.h"
#include "comp/keloqvt2/tests/PipelineFixture.h"
#include "rules/engine/ValidatorException.h"

namespace {

using namespace kelo::qvt2;
using kelo::qvt2::test::FakeValidator;
using tarvekrules_35_0::IdentifierSet;

class QvtValidatorTest : public test::PipelineFixture {
protected:
    // The QvtValidator is new for each call, but validator, request and result live as long as the
    // test, so findings of an earlier run remain unless the test resets them.
    int run() { return QvtValidator(&validator).process(&request.control, &oneBlock(), &environment, &result); }
    FakeValidator validator;
};

TEST_F(QvtValidatorTest, RuleKindFromTheRequest) {
    struct Case {
        bool hinweise;
        bool fehler;
        int regelart;
    } cases[] = {{true, true, 2}, {true, false, 1}, {false, true, 0}, {false, false, 0}};
    // Both kinds wanted gives 2, hints alone 1, errors alone 0. With neither wanted the value is 0
    // as well, and the rule set is still called.
    for (const Case& c : cases) {
        request.control.hinweisGewuenscht = c.hinweise;
        request.control.fehlerGewuenscht = c.fehler;
        EXPECT_EQ(RESULT_OK, run());
        ASSERT_EQ(1u, validator.modi.size());
        EXPECT_EQ(c.regelart, validator.modi.back().getRegelart());
        EXPECT_EQ(tarvekrules_35_0::PRUEFUNGSART_GESAMT, validator.modi.back().getPruefungsart());
        // Emptied so that the size check above holds for the next case.
        validator.modi.clear();
    }
}

TEST_F(QvtValidatorTest, TheFormalCheckReachesTheHostsTaxOffices) {
    validator.onCheck = [](FakeValidator::Run& run) {
        EXPECT_TRUE(run.modus.getDefdatenSteuernummer()->istGueltigeBundesfinanzamtsnummer(9101));
        EXPECT_FALSE(run.modus.getDefdatenSteuernummer()->istGueltigeBundesfinanzamtsnummer(9198));
    };
    EXPECT_EQ(RESULT_OK, run());
    // Shows that the callback ran; without a call its expectations would be skipped and the test
    // would still pass.
    EXPECT_EQ(1, validator.checkAllCalls);
    EXPECT_TRUE(logged(1, "Beende Validierung: Keine Fehler gefunden"));
}

TEST_F(QvtValidatorTest, FindingsGiveTheCodeAndTheLogLine) {
    const QVTIdentifier feld("/USt2A/Allgemeine_Angaben/3000901");
    const IdentifierSet none;
    // Errors outrank hints: two errors and three hints give the error code and a log line about
    // the errors, while the hints are stored all the same.
    validator.onCheck = [&](FakeValidator::Run& run) {
        run.ergebnis->addFehler("R1", "1", feld, "F1", 1, none, none, none);
        run.ergebnis->addFehler("R2", "2", feld, "F2", 1, none, none, none);
        for (int i = 0; i < 3; ++i) run.ergebnis->addHinweis("H", "9", feld, "H", 1, none, none, none);
    };
    EXPECT_EQ(RESULT_RULE_ERRORS, run());
    EXPECT_TRUE(logged(2, "Es wurden 2 Plausibilisierungsfehler gefunden"));
    EXPECT_EQ(3u, result.getHintCount());

    // The result still holds the first run's findings, yet the code is RESULT_HINTS and the log
    // says 3, not 6: both depend on this run's findings alone.
    validator.onCheck = [&](FakeValidator::Run& run) {
        for (int i = 0; i < 3; ++i) run.ergebnis->addHinweis("H", "9", feld, "H", 1, none, none, none);
    };
    EXPECT_EQ(RESULT_HINTS, run());
    EXPECT_TRUE(logged(2, "Es wurden 3 Hinweise gefunden"));
}

TEST_F(QvtValidatorTest, DroppedTestIdLeavesNoFinding) {
    request.control.testIDNummerIgnoriert = true;
    const QVTIdentifier feld("/a");
    const IdentifierSet none;
    validator.onCheck = [&](FakeValidator::Run& run) {
        // Without the flag this category 1 error would give RESULT_RULE_ERRORS; dropping it has to
        // affect the code as well as the list.
        run.ergebnis->addFehler("formalePruefung", "testIDNummer", feld, "T", 1, none, none, none);
    };
    EXPECT_EQ(RESULT_OK, run());
    EXPECT_EQ(0u, result.getErrorCount());
}

TEST_F(QvtValidatorTest, ShortFieldNamesFromTheMetadata) {
    const QVTIdentifier feld("/x/USt_30909");
    const IdentifierSet none;
    validator.onCheck = [&](FakeValidator::Run& run) {
        run.ergebnis->addFehler("R", "1", feld, "T", 1, none, none, none);
    };
    for (bool eindeutig : {true, false}) {
        // Without the reset the second pass would find two errors and stop at the size check.
        result = ProcessingResult();
        // The request has no part in this choice: the path is shortened only if the rule set
        // reports its field names as unique.
        validator.feldnamenEindeutig = eindeutig;
        run();
        ASSERT_EQ(1u, result.getErrorCount());
        EXPECT_EQ(eindeutig ? "USt_30909" : "/x/USt_30909", result.getError(0).Feldidentifikator);
    }
}

TEST_F(QvtValidatorTest, EveryFailureOfTheRuleSetBecomesAHardCode) {
    // Covers the rule set's own exception, standard exceptions from both the runtime_error and the
    // logic_error branch, and a thrown int, which carries no text and is logged with a fixed
    // wording.
    const std::vector<std::function<void()>> throwers = {
        [] { throw tarvekrules_35_0::ValidatorException("A", "V", "D", "Validator kaputt"); },
        [] { throw std::runtime_error("Laufzeitfehler"); },
        [] { throw std::out_of_range("Bereich"); },
        [] { throw 42; },
    };
    const std::vector<std::string> texts = {"Validator kaputt", "Laufzeitfehler", "Bereich", "unbekannte Ausnahme"};
    const QVTIdentifier feld("/a");
    const IdentifierSet none;
    for (std::size_t i = 0; i < throwers.size(); ++i) {
        host.logger.clear();
        result = ProcessingResult();
        validator.onCheck = [&](FakeValidator::Run& run) {
            // Added before the throw, this entry stays in the result, but the code is the hard one
            // and not RESULT_RULE_ERRORS.
            run.ergebnis->addFehler("R", "1", feld, "vorher", 1, none, none, none);
            throwers[i]();
        };
        EXPECT_EQ(RESULT_UNEXPECTED_ERROR, run());
        EXPECT_TRUE(logged(4, "Aufruf des Validators scheiterte: " + texts[i])) << texts[i];
        EXPECT_EQ(1u, result.getErrorCount());
    }
}

TEST_F(QvtValidatorTest, PartialCheckCoversTheFirstSectionsFirstPageFields) {
    // Switches from checkAll to check with a selection of fields, as the two call counters below
    // confirm.
    request.control.teilpruefung = true;
    std::vector<std::string> namen;
    validator.onCheck = [&](FakeValidator::Run& run) {
        for (const tarvekrules_35_0::IIdentifier* id : run.auswahl) {
            namen.push_back(id->getName());
            EXPECT_EQ(std::vector<int>({0, 0}), id->getIndices());
            EXPECT_EQ(KEIN_USB, id->getUsb());
        }
    };
    EXPECT_EQ(RESULT_OK, run());
    EXPECT_EQ(1, validator.checkCalls);
    EXPECT_EQ(0, validator.checkAllCalls);
    // Compared as a sequence, so a changed order or a duplicate field fails too.
    EXPECT_EQ(validator.ersteSeiteFelder(), namen);
    // Null entries in the metadata are logged at level 4 and passed over; the run still ends with
    // RESULT_OK.
    EXPECT_TRUE(logged(4, "Unerwarteter Fehler: MetaFeld in Kontext /ESt1A ist NULL."));
    EXPECT_TRUE(logged(4, "Unerwarteter Fehler: MetaContainer in Kontext /ESt1A ist NULL."));
    EXPECT_TRUE(logged(4, "Unerwarteter Fehler: MetaContainer in Kontext /ESt1A/B ist NULL."));
}

TEST_F(QvtValidatorTest, MissingContainerCollectsNothing) {
    std::vector<std::unique_ptr<QVTIdentifier>> felder;
    // An unknown context is logged and leaves the list empty; no exception reaches the caller.
    collectErsteSeiteFelder("/fehlt", *validator.getMeta(), felder);
    EXPECT_TRUE(felder.empty());
    EXPECT_TRUE(logged(4, "Unerwarteter Fehler: MetaContainer für Kontext /fehlt ist NULL."));
}

}  // namespace
