#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "comp/keloqvt2/DefdatenSteuernummerImpl.h"
#include "host/fakes/FakeLookup.h"
#include "host/hostdata/ReferenceData.h"
#include "rules/verifiers/SteuernummerVerifier.h"

namespace {

using kelo::host::FakeHostLookup;
using kelo::qvt2::DefdatenSteuernummerImpl;
using kelo::qvt2::digitsOnly;
using tarvekrules_35_0::KonvertierungsErgebnis;
using tarvekrules_35_0::SteuernummerVerifier;

TEST(DefdatenSteuernummerImplTest, RecordsAreReusedAndShowTheLastAnswer) {
    FakeHostLookup lookup;
    DefdatenSteuernummerImpl defdaten(&lookup);
    const auto* bayern = defdaten.getFormatierung(91);
    const int stellenBayern = bayern->getStellenFinanzamt();
    const auto* berlin = defdaten.getFormatierung(11);
    EXPECT_EQ(bayern, berlin);
    EXPECT_EQ(lookup.formatierungen.at(11).stellenFinanzamt, berlin->getStellenFinanzamt());
    EXPECT_EQ(lookup.formatierungen.at(11).trenner1, berlin->getTrenner1());
    EXPECT_EQ(lookup.formatierungen.at(91).stellenFinanzamt, stellenBayern);

    const auto* verfahren = defdaten.getPruefziffernverfahren(51, 5101, 0);
    EXPECT_EQ("11er-Verfahren-NRW", verfahren->getName());
    EXPECT_EQ(lookup.verfahren.at(51).faktoren, verfahren->getFaktoren());
    EXPECT_EQ(lookup.verfahren.at(51).summanden, verfahren->getSummanden());

    EXPECT_EQ(lookup.negativmuster[91], defdaten.getNegativmuster(91));
    EXPECT_TRUE(defdaten.getNegativmuster(28).empty());
}

TEST(DefdatenSteuernummerImplTest, AnswersOfTheLookupPassUnchanged) {
    FakeHostLookup lookup;
    DefdatenSteuernummerImpl defdaten(&lookup);
    EXPECT_TRUE(defdaten.istGueltigeBundesfinanzamtsnummer(9101));
    EXPECT_FALSE(defdaten.istGueltigeBundesfinanzamtsnummer(9198));
    EXPECT_EQ("BY", defdaten.getLandZuFinanzamt(91));
    lookup.laenderkuerzel = {"DE"};
    EXPECT_TRUE(defdaten.istGueltigesLaenderkuerzel("DE"));
    EXPECT_FALSE(defdaten.istGueltigesLaenderkuerzel("XX"));
}

TEST(DefdatenSteuernummerImplTest, UnknownTaxOfficeGivesEmptyAddressNotThePreviousOne) {
    FakeHostLookup lookup;
    lookup.finanzaemter[9101] = {"Finanzamt Eins", "Zusatz", "Amtsweg 1", "90001", "Einsstadt"};
    DefdatenSteuernummerImpl defdaten(&lookup);
    const auto* adresse = defdaten.getFinanzamtAdresse(9101);
    EXPECT_EQ("Amtsweg 1", adresse->getStrasse());
    EXPECT_EQ("90001", adresse->getPlz());
    EXPECT_EQ("Einsstadt", adresse->getOrt());
    EXPECT_EQ("Finanzamt Eins", adresse->getName());

    EXPECT_EQ(adresse, defdaten.getFinanzamtAdresse(9198));
    EXPECT_EQ("", adresse->getStrasse());
    EXPECT_EQ("", adresse->getPlz());
    EXPECT_EQ("", adresse->getOrt());
    EXPECT_EQ("", adresse->getName());
}

TEST(DefdatenSteuernummerImplTest, DigitsOnly) {
    EXPECT_EQ("9181512345", digitsOnly("918/151 2345"));
    EXPECT_EQ("12", digitsOnly("1\xc3\xa4" "2"));
    EXPECT_EQ("", digitsOnly("abc"));
    EXPECT_EQ("", digitsOnly(""));
}

// The bundled host data against the tax-number verifier: for each Land prefix a
// number whose check digit was computed by hand under the Land's procedure, its
// display form, and the same number with the next check digit.
struct BundledTaxNumber {
    int bundesland;
    const char* intern;
    const char* falschePruefziffer;
    const char* oberflaeche;
};

const BundledTaxNumber kBundledTaxNumbers[] = {
    {10, "1010012345675", "1010012345676", "010/123/45675@10"},
    {11, "1101012345673", "1101012345674", "01/123/45673@11"},
    {21, "2101012345673", "2101012345674", "01 123 45673@21"},
    {22, "2201012345673", "2201012345674", "01/123/45673@22"},
    {23, "2301012345673", "2301012345674", "01/123/45673@23"},
    {24, "2401012345673", "2401012345674", "01 123 45673@24"},
    {26, "2601012345670", "2601012345671", "001 123 45670@26"},
    {27, "2701012345673", "2701012345674", "01/123/45673@27"},
    {28, "2801012345670", "2801012345671", "01123/45670@28"},
    {30, "3001012345676", "3001012345677", "001/123/45676@30"},
    {31, "3101012345676", "3101012345677", "101/123/45676@31"},
    {32, "3201012345676", "3201012345677", "201/123/45676@32"},
    {40, "4001012345676", "4001012345677", "001/123/45676@40"},
    {41, "4101012345676", "4101012345677", "101/123/45676@41"},
    {51, "5101012345678", "5101012345679", "101/1234/5678@51"},
    {52, "5201012345686", "5201012345687", "201/1234/5686@52"},
    {53, "5301012345671", "5301012345672", "301/1234/5671@53"},
    {91, "9101012345677", "9101012345678", "101/123/45677@91"},
    {92, "9201012345672", "9201012345673", "201/123/45672@92"},
    {93, "9301012345678", "9301012345679", "301/123/45678@93"}
};

TEST(DefdatenSteuernummerImplTest, BundledDataChecksAndConvertsATaxNumberOfEachLand) {
    const std::unique_ptr<kelo::host::ReferenceTables> data = kelo::host::loadBundledReferenceData();
    DefdatenSteuernummerImpl defdaten(data.get());
    const SteuernummerVerifier& verifier = SteuernummerVerifier::getInstanz();
    std::set<int> laender;
    for (const BundledTaxNumber& c : kBundledTaxNumbers) {
        SCOPED_TRACE(c.intern);
        laender.insert(c.bundesland);
        EXPECT_EQ(verifier.pruefe(c.intern, &defdaten), 0u);
        EXPECT_EQ(verifier.pruefe(c.falschePruefziffer, &defdaten), 1005u);

        const KonvertierungsErgebnis oberflaeche = verifier.konvertiereNachOberflaeche(c.intern, &defdaten);
        EXPECT_EQ(oberflaeche.wert, c.oberflaeche);
        EXPECT_EQ(oberflaeche.meldung, "");
        const KonvertierungsErgebnis intern = verifier.konvertiereNachIntern(oberflaeche.wert, &defdaten);
        EXPECT_EQ(intern.wert, c.intern);
        EXPECT_EQ(intern.meldung, "");

        // The host's own display form, used in print, is the same without the Land suffix.
        std::string formatiert;
        ASSERT_EQ(data->formatSteuernummer(c.intern, formatiert), 0);
        EXPECT_EQ(formatiert + "@" + std::to_string(c.bundesland), c.oberflaeche);
    }
    std::set<int> gebuendelt;
    for (const auto& land : data->laender) {
        gebuendelt.insert(land.first);
    }
    EXPECT_EQ(laender, gebuendelt);
}

}  // namespace
