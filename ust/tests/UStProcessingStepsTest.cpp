/*
 * Checks the step tree for the declaration, first its shape and then its behaviour with a fake
 * validator. A run goes through the checks on the whole request, then the loop over the data
 * blocks, then the steps that set the recipient or control data. Within a block, checks come
 * first, then the rules, then the enrichment. The steps share the request and the result, so a
 * step sees what earlier ones wrote: the order characteristic needs the Telenummer, and a
 * declaration already enriched is refused. Rule errors let the run continue, while a hard code
 * ends it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "comp/keloqvt2/Anreicherungen.h"
#include "comp/keloqvt2/BlockChecks.h"
#include "comp/keloqvt2/DokumentChecks.h"
#include "comp/keloqvt2/ErklaerungssteuerReader.h"
#include "comp/keloqvt2/QvtValidator.h"
#include "comp/keloqvt2/ResultCode.h"
#include "comp/keloqvt2/VorsatzChecks.h"
#include "comp/keloqvt2/tests/FakeValidator.h"
#include "comp/keloqvt2/tests/PipelineFixture.h"
#include "ust/UStProcessingSteps.h"

namespace {

using namespace kelo::qvt2;
using kelo::host::FakeHostData;
using kelo::qvt2::test::FakeValidator;
using kelo::ust::UStProcessingSteps;

// A clean declaration of a known tax office's entrepreneur, in TDS form.
std::string declaration(const std::string& ordNrArt, const std::string& felder = "") {
    // Name and postcode are the two fields the order characteristic draws on; here they give MLLR
    // and 45. The argument felder adds further Feld elements behind them.
    return "<Tarvek xmlns=\"http://www.example.org/tarvek\" version=\"11\"><DatenTeil><Nutzdatenblock>"
           "<NutzdatenHeader version=\"11\"><NutzdatenTicket>4711</NutzdatenTicket>"
           "<Empfaenger id=\"F\">9101</Empfaenger></NutzdatenHeader><Nutzdaten>"
           "<Jahressteuererklaerung version=\"2\"><Vorsatz unterfallart=\"50\" ordNrArt=\"" +
           ordNrArt +
           "\" vorgang=\"01\"><StNr>9101012345678</StNr><Zeitraum>2018</Zeitraum>"
           "<Erstelldatum>20190117</Erstelldatum><Erstellzeit>101500</Erstellzeit><Copyright>(C) Muster</Copyright>"
           "<Rueckuebermittlung bescheid=\"nein\"/></Vorsatz>"
           "<Feld nr=\"3000901\" lfdNr=\"1\" index=\"1\" wert=\"Müller GmbH\"/>"
           "<Feld nr=\"3001201\" lfdNr=\"1\" index=\"1\" wert=\"12345 Musterstadt\"/>" +
           felder + "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock></DatenTeil></Tarvek>";
}

class UStProcessingStepsTest : public test::PipelineFixture {
protected:
    // Reads the declaration into the request, as the service does first.
    QVTErklDaten& read(const std::string& xml) {
        request.xml = xml;
        EXPECT_EQ(0, ErklaerungssteuerReader(nullptr).readTds(&request, validator.getMeta()));
        // Refers to the block inside the request, not to a copy, so a test sees what the steps
        // later write into it.
        return *dynamic_cast<QVTErklDaten*>(getNutzdatenListe(&request)->at(0));
    }
    int run(const std::string& datenart) {
        // Builds a new tree for each call; what carries over between two runs is the request and
        // the result.
        return UStProcessingSteps(&validator, datenart).process(&request, &environment, &result);
    }
    std::string feld(const char* key, const QVTDaten& block) {
        // Turns the short key into the full path by the metadata, since values are stored under
        // their path.
        return block.getValue(QVTIdentifier(getPfadName(key, *validator.getMeta())));
    }

    FakeValidator validator;
};

TEST_F(UStProcessingStepsTest, TreeOfTheTwoDataKinds) {
    struct Case {
        const char* datenart;
        std::size_t children;
    } cases[] = {{"USt", 5}, {"UStDueWRX", 6}, {"Sonstwas", 5}};
    for (const Case& c : cases) {
        UStProcessingSteps root(&validator, c.datenart);
        const ProcessingSteps& steps = root.getSteps();
        EXPECT_EQ(std::string(c.datenart) + "-Verarbeitung", steps.getName());
        ASSERT_EQ(c.children, steps.size());
        // Applied to the dereferenced pointer, typeid gives the actual class of the step and not
        // that of the base.
        EXPECT_EQ(typeid(NoSammeldatenAllowed), typeid(*steps.child(0)));
        EXPECT_EQ(typeid(CheckNutzdatenTickets), typeid(*steps.child(1)));
        EXPECT_EQ(typeid(CheckPrintWriteAccess), typeid(*steps.child(2)));
        auto* loop = dynamic_cast<LoopNutzdaten*>(steps.child(3));
        ASSERT_NE(nullptr, loop);
        const NutzdatenProcessingSteps& block = loop->getSteps();
        ASSERT_EQ(8u, block.size());
        // The order matters: the special Vorsatz checks at 3 and the test for inserted fields at 4
        // stand before the rules at 6, and the enrichment at 7 comes after them. The adapter
        // appears twice because it wraps both inner step lists.
        const std::type_info* expected[] = {&typeid(CheckAuthentification),
                                            &typeid(CheckVorsatz),
                                            &typeid(CheckNotParsableUntersachbereiche),
                                            &typeid(ErklProcessingStepAdapter),
                                            &typeid(CheckEingefuegtKennzeichen),
                                            &typeid(AnreichernContent),
                                            &typeid(QvtValidator),
                                            &typeid(ErklProcessingStepAdapter)};
        for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(*expected[i], typeid(*block.child(i))) << i;
        // Cast to a reference, so a wrong type throws and fails the test instead of giving a null
        // pointer.
        auto& vorsatz = dynamic_cast<ErklProcessingStepAdapter&>(*block.child(3)).getSteps();
        EXPECT_EQ("Spezielle Vorsatz-Checks für die USt", vorsatz.getName());
        ASSERT_EQ(1u, vorsatz.size());
        EXPECT_EQ(typeid(CheckErklEmpfaenger), typeid(*vorsatz.child(0)));
        auto& anreicherungen = dynamic_cast<ErklProcessingStepAdapter&>(*block.child(7)).getSteps();
        EXPECT_EQ("Anreicherungen für die USt", anreicherungen.getName());
        ASSERT_EQ(3u, anreicherungen.size());
        // The Telenummer comes before the order characteristic, which ends with it.
        EXPECT_EQ(typeid(AnreichernTeleNummer), typeid(*anreicherungen.child(0)));
        EXPECT_EQ(typeid(AnreichernOrdnungsbegriff), typeid(*anreicherungen.child(1)));
        EXPECT_EQ(typeid(AnreichernESt1A), typeid(*anreicherungen.child(2)));
        // Covers what follows the loop: with five children just index 4, which sets the recipient;
        // with six, indices 4 and 5, both of which set control data.
        for (std::size_t i = 4; i < c.children; ++i) {
            EXPECT_EQ(c.children == 6 ? typeid(AnreichernControlData) : typeid(AnreichernEmpfaenger),
                      typeid(*steps.child(i)));
        }
        // The count includes nested steps: the validator sits inside the loop and is found once,
        // the adapter twice. The root does not count itself.
        EXPECT_EQ(1, root.isStep(typeid(QvtValidator).name()));
        EXPECT_EQ(2, root.isStep(typeid(ErklProcessingStepAdapter).name()));
        EXPECT_EQ(0, root.isStep(typeid(UStProcessingSteps).name()));
    }
}

TEST_F(UStProcessingStepsTest, CleanDeclarationRunsEveryStepInOrder) {
    QVTErklDaten& e = read(declaration("S"));
    std::string gesehen;
    // The callback runs in the middle of the pipeline, the one place where the state between the
    // checks and the enrichment can be seen.
    validator.onCheck = [&](FakeValidator::Run& r) {
        // The rules see the recipient's copy, and no Telenummer yet.
        gesehen = r.daten->getValue(QVTIdentifier(getPfadName("Bundesfinanzamtsnummer", *validator.getMeta())));
        EXPECT_EQ("", e.getTeleNummer());
    };
    EXPECT_EQ(RESULT_OK, run("USt"));
    EXPECT_EQ("9101", gesehen);
    EXPECT_EQ(3u, result.getTelenummer().size());
    // The Telenummer goes to two places, the result and a field of the declaration, and both must
    // agree.
    EXPECT_EQ(result.getTelenummer(), feld("0100070", e));
    EXPECT_EQ("2", feld("0100076", e));
    // This declaration comes with a tax number (ordNrArt S), so no order characteristic is made.
    EXPECT_EQ("", result.getOrdnungsbegriff());
    EXPECT_EQ("BY", request.control.empfaengerId);
    EXPECT_EQ("L", request.control.empfaengerTyp);
    EXPECT_EQ(0u, result.getErrorCount());
}

TEST_F(UStProcessingStepsTest, NewRegistrationGetsItsOrderCharacteristic) {
    QVTErklDaten& e = read(declaration("O"));
    EXPECT_EQ(RESULT_OK, run("UStDueWRX"));
    const std::string begriff = result.getOrdnungsbegriff();
    // 13 characters: 4 recipient, 4 name key, 2 postcode digits, 3 Telenummer. The length is
    // asserted first because substr(10) below relies on it.
    ASSERT_EQ(13u, begriff.size());
    EXPECT_EQ("9101MLLR45", begriff.substr(0, 10));
    EXPECT_EQ(result.getTelenummer(), begriff.substr(10));
    // The new characteristic takes the place of the number 9101012345678 that was read in.
    EXPECT_EQ(begriff, e.getStNr());
    // The same tax office leads to BY under the data kind USt; here the control data steps after
    // the loop set OP.
    EXPECT_EQ("OP", request.control.empfaengerId);
    EXPECT_EQ("L", request.control.empfaengerTyp);
}

TEST_F(UStProcessingStepsTest, ASecondRunOverTheEnrichedDeclarationIsRefused) {
    read(declaration("S"));
    EXPECT_EQ(RESULT_OK, run("USt"));
    // Just the result is replaced. The declaration keeps the fields inserted by the first run, and
    // these cause the refusal.
    result = ProcessingResult();
    EXPECT_EQ(RESULT_INSERTED_FIELDS, run("USt"));
    // Still 1 after two runs: the check for inserted fields stopped the second one before the
    // rules.
    EXPECT_EQ(1, validator.checkAllCalls);
}

TEST_F(UStProcessingStepsTest, RuleErrorsOfChecksAndRulesMerge) {
    read(declaration("S"));
    // Without an authentication field in the declaration, this gives error 10442 from the check at
    // the start of the block.
    request.control.authentifiziert = true;
    const tarvekrules_35_0::IdentifierSet none;
    const QVTIdentifier feld("/USt2A/Allgemeine_Angaben/3000901");
    validator.onCheck = [&](FakeValidator::Run& r) {
        r.ergebnis->addHinweis("H", "9", feld, "Hinweis", 1, none, none, none);
    };
    // The error of the check outweighs the hint of the rules in the code, yet both entries are
    // kept and the Telenummer is still assigned.
    EXPECT_EQ(RESULT_RULE_ERRORS, run("USt"));
    EXPECT_EQ(std::vector<std::string>({"10442"}), errorIds());
    EXPECT_EQ(1u, result.getHintCount());
    EXPECT_EQ(3u, result.getTelenummer().size());
}

TEST_F(UStProcessingStepsTest, HardCodeBeforeTheLoopRunsNoBlockStep) {
    read(declaration("S"));
    request.control.druckGewuenscht = true;
    // The folder does not exist, so the file cannot be created; the process id keeps the name from
    // matching a folder of another run.
    request.control.pdfDateiname = ::testing::TempDir() + "fehlt-" + std::to_string(::getpid()) + "/x.pdf";
    EXPECT_EQ(RESULT_PDF_NOT_WRITABLE, run("USt"));
    // The write check stands before the loop, so neither the rules nor the Telenummer are reached.
    // The empty setter list below shows that the steps after the loop were left out too.
    EXPECT_EQ(0, validator.checkAllCalls);
    EXPECT_EQ("", result.getTelenummer());
    EXPECT_TRUE(request.control.setterCalls.empty());
}

}  // namespace
