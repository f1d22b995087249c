#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "comp/keloqvt2/ProcessingResult.h"
#include "comp/keloqvt2/ResultCode.h"
#include "comp/keloqvt2/ResultXml.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeLookup.h"
#include "host/fakes/FakeRequest.h"
#include "ust/UStDataProcessingService.h"
#include "ust/UStKonstanten.h"

namespace kelo {
namespace ust {
namespace {

using kelo::host::FakeHostData;
using kelo::host::FakeServiceContext;

std::string lies(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class UStDataProcessingServiceTest : public ::testing::Test {
protected:
    UStDataProcessingServiceTest()
        : service_(getRuleSetValidator(), druckvorlageDaten(), druckvorlageLaenge(), &DRUCKVORLAGE_UST,
                   new FakeServiceContext()),
          anfrage_(lies(KELO_EXAMPLES_DIR "/ohne_befund.xml")) {
        anfrage_.control.datenart = "USt";
        anfrage_.control.fehlerGewuenscht = true;
        anfrage_.control.hinweisGewuenscht = true;
    }

    kelo::host::FakeHost host_;
    kelo::host::FakeHostLookup lookup_;
    kelo::host::FakeMessageCatalogue katalog_;
    UStDataProcessingService service_;
    FakeHostData anfrage_;
};

TEST_F(UStDataProcessingServiceTest, EarlierEntriesComeFirstInTheNewDocument) {
    ASSERT_EQ(0, service_.readTds(&anfrage_, 0));
    kelo::qvt2::ProcessingResult frueher;
    frueher.addError({"T1", "3000901", "1", "1", "", "", "r1", "5", "erster"});
    frueher.addError({"T1", "3000902", "1", "1", "", "", "r2", "6", "zweiter"});
    std::string ergebnis = kelo::qvt2::writeResultXml(nullptr, &anfrage_.control, &frueher);

    EXPECT_EQ(0, service_.process(&anfrage_, &lookup_, &katalog_, ergebnis));
    const kelo::qvt2::ProcessingResult neu = kelo::qvt2::readResultXml(ergebnis);
    ASSERT_LE(2u, neu.getErrorCount());
    EXPECT_EQ("erster", neu.getError(0).Text);
    EXPECT_EQ("zweiter", neu.getError(1).Text);
    EXPECT_EQ(std::string::npos, ergebnis.find("<Erfolg"));
}

TEST_F(UStDataProcessingServiceTest, AnEmptyResultTextReceivesTheSuccessDocument) {
    ASSERT_EQ(0, service_.readTds(&anfrage_, 0));
    std::string ergebnis;
    EXPECT_EQ(0, service_.process(&anfrage_, &lookup_, &katalog_, ergebnis));
    EXPECT_NE(std::string::npos, ergebnis.find("<Erfolg"));
}

TEST_F(UStDataProcessingServiceTest, AnUnreadableEarlierResultIsAHardCodeAndLeavesTheTextAlone) {
    ASSERT_EQ(0, service_.readTds(&anfrage_, 0));
    std::string ergebnis = "<KeloBearbeiteVorgang><nicht geschlossen";
    const std::string vorher = ergebnis;
    EXPECT_EQ(kelo::qvt2::RESULT_UNEXPECTED_ERROR, service_.process(&anfrage_, &lookup_, &katalog_, ergebnis));
    EXPECT_EQ(vorher, ergebnis);
    EXPECT_TRUE(host_.logger.contains("Unerwarteter Fehler in UStDataProcessingService::process"));
}

TEST_F(UStDataProcessingServiceTest, PrintIsNotAvailableYet) {
    EXPECT_EQ(kelo::qvt2::RESULT_INTERNAL_ERROR, service_.print(&anfrage_, &lookup_, nullptr));
    EXPECT_TRUE(host_.logger.contains("Keine Nutzdaten vorhanden"));
    ASSERT_EQ(0, service_.readTds(&anfrage_, 0));
    EXPECT_EQ(kelo::qvt2::RESULT_INTERNAL_ERROR, service_.print(&anfrage_, &lookup_, nullptr));
}

TEST_F(UStDataProcessingServiceTest, WritesTheDeclarationWithoutItsVorsatzForm) {
    ASSERT_EQ(0, service_.readTds(&anfrage_, 0));
    ASSERT_EQ(0, service_.writeNds(&anfrage_, 0, 0));
    EXPECT_EQ(1, anfrage_.setNdsXmlCalls);
    EXPECT_NE(std::string::npos, anfrage_.ndsXml.find("<Vordruck"));
    EXPECT_EQ(std::string::npos, anfrage_.ndsXml.find("name=\"Vorsatzdat\""));
}

}  // namespace
}  // namespace ust
}  // namespace kelo
