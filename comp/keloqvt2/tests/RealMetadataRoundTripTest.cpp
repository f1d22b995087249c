// Reading and writing declarations against the rule set's real metadata, so
// that the value types the metadata stores and the frame reads agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comp/keloqvt2/ErklSteuerWriter.h"
#include "comp/keloqvt2/ErklaerungssteuerReader.h"
#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/QVTNutzdatenListe.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeRequest.h"
#include "ruleset_50_2018/Meta_kelo_50_2018.h"

namespace {

using kelo::host::FakeHost;
using kelo::host::FakeHostData;
using kelo::qvt2::ErklSteuerWriter;
using kelo::qvt2::ErklaerungssteuerReader;
using kelo::qvt2::QVTErklDaten;
using kelo::qvt2::QVTNutzdatenListe;

const std::string bekannteFelder =
    "<Feld nr=\"3000901\" lfdNr=\"1\" index=\"1\" wert=\"Muster &amp; Co&#10;zweite Zeile\"/>"
    "<Feld nr=\"3001401\" lfdNr=\"1\" index=\"1\" wert=\"01.01.2018-31.12.2018\"/>"
    "<Usb nr=\"2\"><Feld nr=\"3002202\" lfdNr=\"1\" index=\"1\" wert=\"im Bereich\"/></Usb>";
const std::string fremdesFeld = "<Feld nr=\"9999999\" lfdNr=\"1\" index=\"1\" wert=\"fremd\"/>";

std::string tds(const std::string& felder) {
    return "<Tarvek xmlns=\"http://www.example.org/tarvek\" version=\"11\"><TransferHeader version=\"11\"/>"
           "<DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"11\"><NutzdatenTicket>1</NutzdatenTicket>"
           "<Empfaenger id=\"F\">9198</Empfaenger></NutzdatenHeader><Nutzdaten>"
           "<Jahressteuererklaerung version=\"1\"><Vorsatz><StNr>9198012345678</StNr><Zeitraum>2018</Zeitraum>"
           "<Erstelldatum>20190117</Erstelldatum><Erstellzeit>101500</Erstellzeit><AbsName>A &amp; B</AbsName>"
           "</Vorsatz>" +
           felder + "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock></DatenTeil></Tarvek>";
}

// name, indices and sub-area of every non-empty value, with the value. (The
// writer writes every header element, so absent header values read back empty.)
std::vector<std::string> eintraege(const QVTErklDaten& block) {
    std::vector<std::string> result;
    for (auto it = block.begin(); it != block.end(); ++it) {
        if (it->second.empty()) continue;
        std::string text = it->first.getName();
        for (int index : it->first.getIndices()) text += " " + std::to_string(index);
        text += " usb " + std::to_string(it->first.getUsb()) + " = " + it->second;
        result.push_back(text);
    }
    return result;
}

QVTErklDaten* einzigerBlock(FakeHostData& request) {
    auto* liste = dynamic_cast<QVTNutzdatenListe*>(request.getNutzdaten());
    if (liste == nullptr || liste->size() != 1) return nullptr;
    return dynamic_cast<QVTErklDaten*>(liste->at(0));
}

TEST(RealMetadataRoundTripTest, FieldNumbersResolveToTheirPathsAndSurviveAWrite) {
    FakeHost host;
    const tarvekrules_35_0::IMetaDatenartVZApp* meta = kelo_50_2018::Meta_kelo_50_2018::instance();

    FakeHostData request(tds(bekannteFelder + fremdesFeld));
    ASSERT_EQ(ErklaerungssteuerReader(nullptr).readTds(&request, meta), 0);
    QVTErklDaten* block = einzigerBlock(request);
    ASSERT_NE(block, nullptr);
    const std::vector<std::string> felder = eintraege(*block);
    EXPECT_NE(std::find(felder.begin(), felder.end(),
                        "/USt2A/Allgemeine_Angaben/3000901 1 1 usb -2 = Muster & Co\nzweite Zeile"),
              felder.end());
    EXPECT_NE(std::find(felder.begin(), felder.end(),
                        "/USt2A/Allgemeine_Angaben/3001401 1 1 usb -2 = 01.01.2018-31.12.2018"),
              felder.end());
    EXPECT_NE(std::find(felder.begin(), felder.end(), "/USt2A/Allgemeine_Angaben/3002202 1 1 usb 2 = im Bereich"),
              felder.end());
    // A number the metadata does not know is kept under the bare number.
    EXPECT_NE(std::find(felder.begin(), felder.end(), "9999999 1 1 usb -2 = fremd"), felder.end());
    EXPECT_EQ(block->getAbsName(), "A & B");

    // The unknown field has no metadata, so only known fields can be written back.
    FakeHostData bekannt(tds(bekannteFelder));
    ASSERT_EQ(ErklaerungssteuerReader(nullptr).readTds(&bekannt, meta), 0);
    // The header fields go into the Vorsatz only, as the service asks.
    ASSERT_EQ(ErklSteuerWriter::write(nullptr, &bekannt, meta, {{"Vorsatzdat", ""}}), 0);

    FakeHostData zurueck(bekannt.ndsXml);
    ErklaerungssteuerReader nds(nullptr);
    ASSERT_EQ(nds.readNds(&zurueck, meta), 0) << nds.getFehlerText() << "\n" << bekannt.ndsXml;
    QVTErklDaten* wieder = einzigerBlock(zurueck);
    ASSERT_NE(wieder, nullptr);
    EXPECT_EQ(eintraege(*wieder), eintraege(*einzigerBlock(bekannt))) << bekannt.ndsXml;
}

}  // namespace
