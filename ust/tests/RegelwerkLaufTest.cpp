// The rule-run step and the pipeline over the rule set's real validator.
#include <gtest/gtest.h>

#include <string>

#include "comp/keloqvt2/ErklaerungssteuerReader.h"
#include "comp/keloqvt2/QvtValidator.h"
#include "comp/keloqvt2/ResultCode.h"
#include "comp/keloqvt2/tests/PipelineFixture.h"
#include "ruleset_50_2018/TRValidator_kelo_50_2018.h"
#include "ust/UStProcessingSteps.h"

namespace {

using namespace kelo::qvt2;

// Path of the field whose absence makes rule 30070 fire in these tests; result entries name it by
// the last segment alone, 3011101.
const std::string VERBLEIBENDE_UST = "/USt2A/Berechnung_Umsatzsteuer/3011101";

class RegelwerkLaufTest : public test::PipelineFixture {
protected:
    // Calls the rule step directly, without the steps the pipeline puts around it, so a test sees
    // just what the real rule set adds to result.
    int runStep(QVTDaten& block) {
        return QvtValidator(&validator).process(&request.control, &block, &environment, &result);
    }
    // Whether an error entry carries the rule's id.
    bool hasRule(const std::string& fehlerId) const {
        // Scans everything collected so far, so a test that runs the step twice has to replace
        // result in between.
        for (std::size_t i = 0; i < result.getErrorCount(); ++i) {
            if (result.getError(i).FachlicheFehlerId == fehlerId) return true;
        }
        return false;
    }
    kelo_50_2018::TRValidator_kelo_50_2018 validator;
};

// A block without the remaining tax breaks rule 30070, and the entry must carry the block's
// ticket, the full rule path and the shortened field number.
TEST_F(RegelwerkLaufTest, ErrorRulesReportWithShortFieldNames) {
    request.control.fehlerGewuenscht = true;
    QVTErklDaten& block = oneBlock();
    EXPECT_EQ(RESULT_RULE_ERRORS, runStep(block));
    ASSERT_TRUE(hasRule("30070"));
    for (std::size_t i = 0; i < result.getErrorCount(); ++i) {
        const ResultEntry& e = result.getError(i);
        if (e.FachlicheFehlerId != "30070") continue;
        EXPECT_EQ("T1", e.Nutzdatenticket);
        EXPECT_EQ("/USt2A/Berechnung_Umsatzsteuer/USt_30070", e.RegelName);
        EXPECT_EQ("3011101", e.Feldidentifikator);
        // Position 0 means the message starts with these words; what follows them is left open.
        EXPECT_EQ(0u, e.Text.find("Die verbleibende Umsatzsteuer"));
    }
    EXPECT_TRUE(logged(2, "Plausibilisierungsfehler gefunden"));

    // The first run's 30070 entry would still be found by hasRule, so the second run starts with a
    // fresh result.
    result = ProcessingResult();
    block.setValue(QVTIdentifier(VERBLEIBENDE_UST), "5,00");
    runStep(block);
    EXPECT_FALSE(hasRule("30070"));
}

// Without the request for errors, rule 30070 stays silent although the same block breaks it. Hints
// may or may not turn up, so both codes are accepted.
TEST_F(RegelwerkLaufTest, HintRulesOnlyRunNoErrorRule) {
    request.control.hinweisGewuenscht = true;
    const int code = runStep(oneBlock());
    EXPECT_TRUE(code == RESULT_OK || code == RESULT_HINTS) << code;
    EXPECT_FALSE(hasRule("30070"));
}

TEST_F(RegelwerkLaufTest, PartialCheckRunsThrough) {
    request.control.fehlerGewuenscht = true;
    request.control.teilpruefung = true;
    EXPECT_TRUE(isContinuable(runStep(oneBlock())));
    EXPECT_FALSE(logged(4, "Aufruf des Validators scheiterte"));
}

// The declaration has a header and Vorsatz but no Feld elements, so rule 30070 fires. A rule error
// must not stop the later steps: the three-character Telenummer and the recipient id BY are set
// after the rules have run.
TEST_F(RegelwerkLaufTest, PipelineMergesRuleFindingsAndStillEnriches) {
    request.control.fehlerGewuenscht = true;
    request.xml =
        "<Tarvek xmlns=\"http://www.example.org/tarvek\" version=\"11\"><DatenTeil><Nutzdatenblock>"
        "<NutzdatenHeader version=\"11\"><NutzdatenTicket>1</NutzdatenTicket><Empfaenger id=\"F\">9101</Empfaenger>"
        "</NutzdatenHeader><Nutzdaten><Jahressteuererklaerung version=\"2\"><Vorsatz unterfallart=\"50\" "
        "ordNrArt=\"S\" vorgang=\"01\"><StNr>9101012345678</StNr><Zeitraum>2018</Zeitraum>"
        "<Erstelldatum>20190117</Erstelldatum><Erstellzeit>101500</Erstellzeit><Copyright>(C) Muster</Copyright>"
        "<Rueckuebermittlung bescheid=\"nein\"/></Vorsatz></Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>"
        "</DatenTeil></Tarvek>";
    // Reading comes first because the steps work on the blocks this call puts into the request; it
    // needs the field metadata of the same rule set that validates afterwards.
    ASSERT_EQ(0, ErklaerungssteuerReader(nullptr).readTds(&request, validator.getMeta()));
    EXPECT_EQ(RESULT_RULE_ERRORS, kelo::ust::UStProcessingSteps(&validator, "USt").process(&request, &environment, &result));
    EXPECT_TRUE(hasRule("30070"));
    EXPECT_EQ(3u, result.getTelenummer().size());
    EXPECT_EQ("BY", request.control.empfaengerId);
}

}  // namespace
