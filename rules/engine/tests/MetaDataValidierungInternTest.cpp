/*
 * Tests the facade through which the runtime asks for the metadata of a data kind: settings,
 * names, index bounds, sub-areas, formats and rules. A test registry built from small tables
 * supplies the facade, and most tests compare single answers with those tables. Many queries
 * accept either a unique name or a path, others only one of them, and the tests fix which. They
 * also fix how an unknown name is answered: some queries throw, others return an empty, zero or
 * null result. The last tests cover the combined check data of a field and the grouping of
 * identifiers by form.
 */
#include "rules/engine/MetaDataValidierungIntern.h"

#include "MetaTestTabellen.h"
#include "rules/engine/MetaAbfragen.h"

#include "rules/IMetaDatenartVZApp.h"
#include "rules/IMetaFeld.h"
#include "rules/IMetaRegel.h"
#include "rules/formats/FormatDefinitionZahl.h"
#include "rules/formats/KonvertierungsInformation.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvekrules_35_0 {
namespace {

using testtabellen::TestRegistry;

// Returns the message of the expected exception. Without one it returns a text that matches no
// expectation; exceptions of other types pass through and fail the test.
std::string ungueltig(const std::function<void()>& aufruf) {
    try {
        aufruf();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "keine Ausnahme";
}

class MetaDataValidierungInternTest : public ::testing::Test {
protected:
    TestRegistry test;
    // Refers into the registry, so it must stay declared after test: members are initialised in
    // the order of their declaration.
    const IMetaDataValidierung& meta = *test.registry->getMetaDataValidierung();
};

TEST_F(MetaDataValidierungInternTest, EinstellungenDerDatenart) {
    EXPECT_EQ("test", meta.getAnwendung());
    EXPECT_EQ("99", meta.getDatenart());
    EXPECT_EQ("2017", meta.getVZ());
    EXPECT_EQ("", meta.getAppVersion());
    EXPECT_EQ("3.4", meta.getVersion());
    EXPECT_TRUE(meta.istVZbasiert());
    EXPECT_TRUE(meta.istEncodingUTF8());
    EXPECT_TRUE(meta.istFeldnamenEindeutig());
    EXPECT_TRUE(meta.hatIndexFields());
    EXPECT_FALSE(meta.istQuelldatenart());
    EXPECT_EQ(',', meta.getDezimaltrenner());
    EXPECT_EQ(2017, meta.getVZJahr());
    EXPECT_EQ(boost::gregorian::date(2016, 1, 1), meta.getDatumErgaenzung());
    EXPECT_EQ(std::vector<std::string>({"usbNr"}), meta.getUsbIndexFeldNamen());
    EXPECT_EQ(1u, meta.getSortInfo().size());
    // A data kind based on the VZ gives the VZ as its version text, one without it the appVersion,
    // as the 4.5 below shows.
    EXPECT_EQ("2017", getVersionsText(meta));
    EXPECT_TRUE(hatUsbIndexFelder(meta));

    DatenartDeskriptor d = testtabellen::deskriptor();
    d.vzBasiert = false;
    d.appVersion = "4.5";
    TestRegistry ohneVZ(d);
    // Without a VZ the year falls back to 2000.
    EXPECT_EQ(2000, ohneVZ.registry->getMetaDataValidierung()->getVZJahr());
    EXPECT_EQ("4.5", getVersionsText(*ohneVZ.registry->getMetaDataValidierung()));
}

TEST_F(MetaDataValidierungInternTest, NamenVonFeldernUndContainern) {
    EXPECT_EQ("/F/B/1000002", meta.getPfadName("1000002"));
    // A path is returned unchanged, while a unique name is turned into its path.
    EXPECT_EQ("/F/B", meta.getPfadName("/F/B"));
    EXPECT_EQ("1000002", meta.getUniqueName("/F/B/1000002"));
    EXPECT_EQ("1000002", getUniqueNameKopie("1000002", meta));
    // A container has no shorter name, so its path comes back.
    EXPECT_EQ("/F/B", meta.getUniqueName("/F/B"));
    // The two directions word the failure differently: getPfadName speaks of a container,
    // getUniqueName of a field.
    EXPECT_EQ("Container <4711> in Regelmenge nicht definiert", ungueltig([this] { meta.getPfadName("4711"); }));
    EXPECT_EQ("Feld <4711> in Regelmenge nicht definiert", ungueltig([this] { meta.getUniqueName("4711"); }));
    EXPECT_TRUE(meta.istFeldDefiniert("/F/B/1000002"));
    EXPECT_TRUE(feldExistiert("1000002", meta));
    EXPECT_FALSE(meta.istFeldDefiniert("/F/B"));
    EXPECT_TRUE(meta.istFeldEindeutigDefiniert("1000002"));
    // Only the unique name counts here, although istFeldDefiniert accepts the path of the same
    // field.
    EXPECT_FALSE(meta.istFeldEindeutigDefiniert("/F/B/1000002"));
    EXPECT_TRUE(meta.istContainerDefiniert("/F"));
    EXPECT_FALSE(meta.istContainerDefiniert("F"));
}

TEST_F(MetaDataValidierungInternTest, IndexgrenzenUndNummern) {
    // The bounds of the container, 1 and 4, come first, followed by the 3 rows of the field
    // itself.
    EXPECT_EQ(std::vector<int>({1, 4, 3}), meta.getMaxIndices("/F/B/1000002"));
    EXPECT_EQ(std::vector<int>({1, 4, 3}), meta.getMaxIndicesFeld("1000002"));
    EXPECT_EQ(std::vector<int>({1, 4}), meta.getMaxIndicesContainer("/F/B"));
    EXPECT_EQ(3u, getAnzahlIndices("1000002", meta));
    // The position counts from 0, so 1 picks the 4 out of {1, 4, 3}.
    EXPECT_EQ(4, getMaxIndex("1000002", 1, meta));
    EXPECT_EQ(3, meta.getInterneFeldnummer("1000002"));
    EXPECT_EQ("Feld <4711> in Regelmenge nicht definiert", ungueltig([this] { meta.getMaxIndicesFeld("4711"); }));
    EXPECT_EQ("Feld <4711> in Regelmenge nicht definiert", ungueltig([this] { meta.getInterneFeldnummer("4711"); }));
    EXPECT_EQ("Container <4711> in Regelmenge nicht definiert",
              ungueltig([this] { meta.getMaxIndicesContainer("4711"); }));
    EXPECT_EQ(3, meta.getMaxZeile("1000002"));
    // An unknown field gives 0 here, whereas the index queries above throw.
    EXPECT_EQ(0, meta.getMaxZeile("4711"));
}

TEST_F(MetaDataValidierungInternTest, UnterbereicheNachDemOberstenContainer) {
    const struct {
        const char* name;
        // The bound is the same for 1000001 and usbNr, which lie in the same container. -2 means
        // that there are no sub-areas, and an unknown name gets it too. So does a path, since
        // getMaxUsb looks up unique names only.
        int maxUsb;
    } faelle[] = {{"1000001", 3}, {"usbNr", 3}, {"2000001", -2}, {"4711", -2}, {"/F/A/1000001", -2}};
    for (const auto& fall : faelle) {
        EXPECT_EQ(fall.maxUsb, meta.getMaxUsb(fall.name)) << fall.name;
    }
    // The free function takes a path to its unique name first.
    EXPECT_EQ(3, getMaxUsb("/F/A/1000001", meta));
}

TEST_F(MetaDataValidierungInternTest, IndexfelderUndElemente) {
    ASSERT_EQ(1u, meta.getIndexFields("/F/A").size());
    EXPECT_EQ("schluessel", meta.getIndexFields("/F/A")[0]->getName());
    EXPECT_TRUE(meta.getIndexFields("/F/B").empty());
    EXPECT_TRUE(meta.istIndexFeld("schluessel"));
    EXPECT_FALSE(meta.istIndexFeld("1000001"));
    EXPECT_FALSE(meta.istIndexFeld("/F/A"));
    // Only the level directly below is listed: the fields inside A and B do not appear under F.
    EXPECT_EQ(std::set<std::string>({"/F/A", "/F/B"}), meta.getElemente("/F"));
    EXPECT_EQ(std::set<std::string>({"usbNr", "schluessel", "1000001"}), meta.getElemente("/F/A"));
    EXPECT_EQ(std::set<std::string>({"1000002", "1000003"}), meta.getFelder("/F/B"));
    EXPECT_TRUE(meta.getUnterContainer("/F/B").empty());
    // An unknown container gives an empty set and no exception.
    EXPECT_TRUE(meta.getElemente("/X").empty());
}

TEST_F(MetaDataValidierungInternTest, RegelnUndFeldeigenschaften) {
    EXPECT_EQ(3u, meta.getReferenzierteFeldIdentifier("R_1").size());
    EXPECT_TRUE(meta.getReferenzierteFeldIdentifier("R_2").empty());
    // An unknown rule is answered like one that refers to no fields, so the result does not tell
    // them apart.
    EXPECT_TRUE(meta.getReferenzierteFeldIdentifier("R_unbekannt").empty());
    // The rule's own set, the one its metadata gives by key.
    const IMetaRegel* regel = boost::any_cast<const IMetaRegel*>(
        test.registry->getWertParams(IMetaDatenartVZApp::KEY_MetaRegel, {std::string("R_1")}));
    ASSERT_NE(nullptr, regel);
    EXPECT_EQ(boost::any_cast<const IMetaRegel::IdentifierMenge&>(
                  regel->getWert(IMetaRegel::KEY_ReferenzierteFeldIdentifierIntern)),
              meta.getReferenzierteFeldIdentifier("R_1"));
    EXPECT_TRUE(meta.istExplicitlyMandatory("2000001"));
    // The path is not resolved here, so it gives false.
    EXPECT_FALSE(meta.istExplicitlyMandatory("/F/A/1000001"));
    EXPECT_TRUE(istTransientField(*boost::any_cast<const IMetaFeld*>(
        test.registry->getWertParams("MetaFeld", {std::string("2000001")}))));
    EXPECT_NE(nullptr, meta.getFormatDefinition("1000001"));
    EXPECT_EQ(nullptr, meta.getFormatDefinition("4711"));
    EXPECT_TRUE(istZahlFormat("1000001", meta));
    EXPECT_FALSE(istZahlFormat("1000002", meta));
    // There is no format for an unknown name, and the null pointer has to end in false.
    EXPECT_FALSE(istZahlFormat("4711", meta));
}

// A number format of a derived type is not a number format for istZahlFormat.
class AbgeleiteteZahl : public FormatDefinitionZahl {
public:
    AbgeleiteteZahl() : FormatDefinitionZahl(testtabellen::FORMAT_Z1) {}
};

// Built before the facade, which keeps pointers to them.
struct AbgeleiteteDaten {
    std::vector<std::string> namen;
    boost::gregorian::date datum{2016, 1, 1};
    std::map<std::string, std::int32_t> grenzen;
    AbgeleiteteZahl format;
};

// Bases are built in the order they are listed here, whatever the initialiser list says. With the
// two swapped, the facade would receive the addresses of members that do not exist yet.
class MitAbgeleitetemFormat : private AbgeleiteteDaten, public MetaDataValidierungIntern {
public:
    explicit MitAbgeleitetemFormat(const MetaDatenartVZApp* registry)
        : MetaDataValidierungIntern(registry, ',', &namen, 2017, &datum, false, &grenzen, &grenzen) {}
    // Returns the derived format for any name, so the registry's own format no longer plays a
    // part.
    const IFormatDefinition* getFormatDefinition(const std::string&) const override { return &format; }
};

TEST_F(MetaDataValidierungInternTest, ZahlformatNurBeiGenauDemTyp) {
    const MitAbgeleitetemFormat abgeleitet(test.registry.get());
    // The registry and the field are those for which istZahlFormat gave true above; only the type
    // of the format has changed.
    EXPECT_FALSE(istZahlFormat("1000001", abgeleitet));
}

TEST_F(MetaDataValidierungInternTest, ErlaubteZeichenKommenMitDemAufbau) {
    EXPECT_TRUE(meta.getLegalChars().empty());
    // The set is handed over when the registry is built; without one, the facade reports an empty
    // set.
    const TestRegistry mitZeichen(testtabellen::deskriptor(), LegalCharSet{0x41, 0x20AC});
    EXPECT_EQ((LegalCharSet{0x41, 0x20AC}), mitZeichen.registry->getMetaDataValidierung()->getLegalChars());
}

TEST_F(MetaDataValidierungInternTest, ZusaetzlicheAntwortenFuerDieLaufzeit) {
    const MetaDataValidierungIntern& facade = *test.registry->getMetaDataValidierung();
    EXPECT_TRUE(facade.istLetzterIndexZeile("1000002"));
    EXPECT_TRUE(facade.istLetzterIndexZeile("/F/A/1000001"));
    // A container's last index is not a row, while a field gives true under its unique name and
    // under its path.
    EXPECT_FALSE(facade.istLetzterIndexZeile("/F/B"));
    EXPECT_EQ(2017, facade.getDatumEinstellungen().getDatumDarstellungsInformation().getJahrFuerErgaenzung());
    EXPECT_EQ(',', facade.getDatumEinstellungen().getDezimalTrenner());
    // 1 January 2016: 16801 days after 1 January 1970, which is day 719163.
    EXPECT_EQ(735964, facade.getTagesnummer());
}

TEST_F(MetaDataValidierungInternTest, PruefdatenEinesFeldsWieDieEinzelnenAbfragen) {
    const MetaDataValidierungIntern& facade = *test.registry->getMetaDataValidierung();
    for (const char* name : {"usbNr", "/F/A/usbNr", "schluessel", "1000001", "/F/A/1000001", "1000002",
                             "/F/B/1000002", "2000001", "2000002", "/G/A/3000001"}) {
        SCOPED_TRACE(name);
        const MetaDataValidierungIntern::FeldPruefDaten* daten = facade.feldPruefDaten(name);
        // Stops before the pointer is used, since a name that is no field gives null.
        ASSERT_NE(nullptr, daten);
        // The single queries are asked with the unique name, because getMaxUsb would answer -2 for
        // a path and the comparison would fail.
        const std::string uniqueName = meta.getUniqueName(name);
        EXPECT_EQ(uniqueName, *daten->uniqueName);
        ASSERT_NE(nullptr, daten->maxIndices);
        EXPECT_EQ(meta.getMaxIndicesFeld(uniqueName), *daten->maxIndices);
        EXPECT_EQ(meta.getMaxUsb(uniqueName), daten->maxUsb);
        // Compares the pointers: both ways have to lead to the same format object, or both to
        // none.
        EXPECT_EQ(meta.getFormatDefinition(uniqueName), daten->format);
    }
    // Under a path the sub-area bound is the unique name's, not the path's own.
    EXPECT_EQ(3, facade.feldPruefDaten("/F/A/1000001")->maxUsb);
    EXPECT_TRUE(facade.feldPruefDaten("schluessel")->enumeration);
    EXPECT_FALSE(facade.feldPruefDaten("1000001")->enumeration);
    EXPECT_FALSE(facade.feldPruefDaten("1000001")->ohneWertpruefung);
    // Two containers, an unknown name, the empty name and a path without its leading slash. None
    // is a field, so callers have to test the result for null.
    for (const char* kein : {"/F/B", "/F", "4711", "", "F/A/1000001"}) {
        EXPECT_EQ(nullptr, facade.feldPruefDaten(kein)) << kein;
        EXPECT_FALSE(meta.istFeldDefiniert(kein)) << kein;
    }
}

TEST_F(MetaDataValidierungInternTest, IdentifierGruppeFasstFormulareZusammen) {
    const struct {
        const char* name;
        std::set<RtInternalIdentifier> ids;
        // The forms the identifiers belong to. An unknown field such as 4711 adds an empty text,
        // which counts as a form of its own.
        std::set<std::string> texte;
        // The first index shared by the whole group, or 0 when they differ, as with 2 and 1 in the
        // last case.
        int ersterIndex;
        // An identifier without a sub-area does not override one that has it: -2 and 3 give 3.
        // Only a group with no sub-area at all gives -2.
        int usb;
    } faelle[] = {
        {"ein Feld", {RtInternalIdentifier("1000001", {2, 1}, -2)}, {"F"}, 2, -2},
        {"gleicher erster Index, Unterbereich des spaeteren",
         {RtInternalIdentifier("1000001", {2, 1}, -2), RtInternalIdentifier("1000002", {2, 1, 1}, 3)},
         {"F"},
         2,
         3},
        {"verschiedene erste Indizes und Formulare",
         {RtInternalIdentifier("1000001", {2, 1}, 1), RtInternalIdentifier("2000001", {1, 1}, -2),
          RtInternalIdentifier("4711", {1, 1}, -2)},
         {"F", "G", ""},
         0,
         1},
    };
    for (const auto& fall : faelle) {
        const IdentifierGruppe gruppe(fall.ids, *test.registry);
        EXPECT_EQ(fall.texte, gruppe.getTexte()) << fall.name;
        // A group is single when it has one form, even if it holds several identifiers, as in the
        // second case.
        EXPECT_EQ(fall.texte.size() == 1, gruppe.istEinzeln()) << fall.name;
        EXPECT_EQ(fall.ersterIndex, gruppe.getErsterIndex()) << fall.name;
        EXPECT_EQ(fall.usb, gruppe.getUsb()) << fall.name;
    }
}

}  // namespace
}  // namespace tarvekrules_35_0
