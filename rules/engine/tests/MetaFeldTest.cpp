/*
 * Tests what a single metadata field answers, taking the fields from a registry built on the
 * shared test tables. Some answers come straight from the field's record, others from its format,
 * its containers or its data kind, and the lengths also depend on a DarstellungsInformation passed
 * as a parameter. Most queries use string keys that give a boost::any; the lookup of SbKz pairs
 * has methods of its own that take indices and the value of an index field. One test reads a
 * derived value from several threads to show that they share one stored result.
 */
#include "rules/engine/MetaFeld.h"

#include "MetaTestTabellen.h"

#include "rules/DarstellungsInformation.h"
#include "rules/IMetaContainer.h"
#include "rules/MetaEntity.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tarvekrules_35_0 {
namespace {

using testtabellen::TestRegistry;

// Gives a reference so that tests can chain calls. An unknown name throws instead of leading to a
// null dereference, and the test then fails with the name in the message.
const IMetaFeld& feld(const MetaDatenartVZApp& registry, const std::string& name) {
    const IMetaFeld* f = boost::any_cast<const IMetaFeld*>(registry.getWertParams("MetaFeld", {name}));
    if (f == nullptr) {
        throw std::logic_error("kein Feld " + name);
    }
    return *f;
}

// The registry's own object, for the operations outside the interface.
const MetaFeld& registryFeld(const MetaDatenartVZApp& registry, const std::string& uniqueName) {
    const MetaFeld* f = registry.getMetaDataValidierung()->registryFeld(uniqueName);
    if (f == nullptr) {
        throw std::logic_error("kein Feld " + uniqueName);
    }
    return *f;
}

// Works only for keys stored as std::string. "DezimalTrenner", for instance, is a char and needs
// its own cast.
std::string text(const IMetaFeld& f, const char* key) {
    return boost::any_cast<std::string>(f.getWert(key));
}

class MetaFeldTest : public ::testing::Test {
protected:
    TestRegistry test;
    // Refers into test, which therefore has to be declared before it.
    const MetaDatenartVZApp& registry = *test.registry;
};

TEST_F(MetaFeldTest, EigenschaftenAusDemSatz) {
    const IMetaFeld& f = feld(registry, "1000002");
    EXPECT_EQ("1000002", f.getName());
    EXPECT_EQ("1000002", text(f, "UniqueName"));
    EXPECT_EQ("/F/B/1000002", text(f, "PfadName"));
    EXPECT_EQ(3, boost::any_cast<int>(f.getWert("MaxZeile")));
    EXPECT_EQ(3, boost::any_cast<int>(f.getWert("Validierung")));
    // A known key without a value gives an empty any, whereas the unknown key "name" at the end of
    // this test throws.
    EXPECT_TRUE(f.getWert("InterneNr").empty());
    EXPECT_TRUE(f.getWert("EnumerationFreitextBezeichnung").empty());
    EXPECT_EQ("C", text(f, "FormatKennzeichen"));
    EXPECT_EQ("Drucktext", text(f, "DruckText"));
    EXPECT_EQ("Oberflaeche", text(f, "OberflaechenText"));
    EXPECT_EQ("1", text(f, "VordruckZeilennummer"));
    EXPECT_TRUE(boost::any_cast<bool>(f.getWert("EncodingUTF8")));
    // The data kind's separator, a char.
    EXPECT_EQ(',', boost::any_cast<char>(f.getWert("DezimalTrenner")));
    // Lists index positions whose repetitions share one entry. Position 2 of this field is such a
    // case, which SbKzUeberEinIndexfeld relies on; a field without any gives an empty any.
    EXPECT_EQ(std::vector<int>({2}), boost::any_cast<std::vector<int>>(f.getWert("SbKzRepetition1")));
    EXPECT_TRUE(feld(registry, "1000001").getWert("SbKzRepetition1").empty());

    const IMetaFeld& datum = feld(registry, "2000001");
    EXPECT_TRUE(boost::any_cast<bool>(datum.getWert("ExplicitlyMandatory")));
    EXPECT_TRUE(boost::any_cast<bool>(datum.getWert("TransientField")));
    EXPECT_TRUE(boost::any_cast<bool>(datum.getWert("ErsteSeiteFeld")));
    EXPECT_FALSE(boost::any_cast<bool>(datum.getWert("GlobalesFeld")));
    EXPECT_THROW(f.getWert("name"), SchluesselNichtDefiniertException);
}

TEST_F(MetaFeldTest, PflichtfeldIstWahrWennDieZeilenlisteNullEnthaelt) {
    // The two keys are independent of each other: 2000004 is required on the form but not in
    // general.
    const struct {
        const char* feld;
        bool pflicht;
        bool vordruck;
    } faelle[] = {{"1000001", true, true}, {"1000002", true, true}, {"2000004", false, true}, {"usbNr", false, false}};
    for (const auto& fall : faelle) {
        const IMetaFeld& f = feld(registry, fall.feld);
        EXPECT_EQ(fall.pflicht, boost::any_cast<bool>(f.getWert("Pflichtfeld"))) << fall.feld;
        EXPECT_EQ(fall.vordruck, boost::any_cast<bool>(f.getWert("VordruckPflichtfeld"))) << fall.feld;
    }
    // The underlying rows. Because 0 is among {5, 0}, "Pflichtfeld" answers true for this field.
    EXPECT_EQ(IMetaFeld::PflichtZeilen({5u, 0u}), registryFeld(registry, "1000002").getPflichtZeilen("Pflichtfeld"));
}

TEST_F(MetaFeldTest, FormatschluesselKommenVomFormat) {
    const IMetaFeld& zahl = feld(registry, "3000001");
    EXPECT_EQ(5, boost::any_cast<int>(zahl.getWert("Vorkommastellen")));
    EXPECT_FALSE(zahl.getWert("Feldtyp").empty());
    // Not one of the 47 keys, but answered by the format.
    EXPECT_NO_THROW(zahl.getWert("Zusatzpruefung"));
    // The field passes these keys on to its format, so the answers differ with the kind of format
    // behind it.
    EXPECT_EQ("X", text(feld(registry, "2000003"), "WertWahr"));
    EXPECT_EQ("Enumeration", text(feld(registry, "schluessel"), "Feldtyp"));
}

TEST_F(MetaFeldTest, LaengenVonTextfeldernAusDenFeldlaengenDesFormats) {
    const IMetaFeld& f = feld(registry, "2000004");  // S3: MinLaenge -1, FeldMinLaenge 1, 60
    // The plain minimum of the format is -1, so the 1 shows that the field lengths are used.
    EXPECT_EQ(1, boost::any_cast<int>(f.getWert("MinLaenge")));
    EXPECT_EQ(60, boost::any_cast<int>(f.getWert("MaxLaenge")));
    // With one parameter a text field answers its plain length.
    EXPECT_EQ(60, boost::any_cast<int>(f.getWertParams("MaxLaenge", {DarstellungsInformation()})));
    EXPECT_THROW(f.getWertParams("MaxLaenge", {1, 2}), std::runtime_error);
}

TEST(MetaFeld, LaengenEinerAufzaehlungZaehlenZeichenOderBytes) {
    for (const bool utf8 : {true, false}) {
        // The encoding belongs to the data kind, so each variant needs a registry of its own.
        DatenartDeskriptor d = testtabellen::deskriptor();
        d.encodingUtf8 = utf8;
        TestRegistry test(d);
        const IMetaFeld& f = feld(*test.registry, "schluessel");
        // Among the values is "\xC3\x84", one character in UTF-8 but two bytes. The minimum is
        // therefore 1 when characters are counted and 2 when bytes are. The maximum of 3 comes
        // from "BBB" and is the same either way.
        EXPECT_EQ(utf8 ? 1 : 2, boost::any_cast<int>(f.getWert("MinLaenge"))) << utf8;
        EXPECT_EQ(3, boost::any_cast<int>(f.getWert("MaxLaenge"))) << utf8;
        EXPECT_TRUE(boost::any_cast<IMetaFeld::EnumerationKategorien>(f.getWert("EnumerationCategoryValues")).empty());
    }
}

TEST_F(MetaFeldTest, AnzeigelaengenHaengenVonDerDarstellungAb) {
    DarstellungsInformation datum;
    datum.setDisplayInformation("DatumTrenner", "", "/");
    datum.setDisplayInformation("DatumBereichTrenner", "", "-");
    datum.setDisplayInformation("DatumReihenfolge", "", "TMJ");
    datum.setDisplayInformation("DatumNullenOptional", "", "j");
    DarstellungsInformation jaNein;
    jaNein.setDisplayInformation("WertWahr", "", "Ja");
    // The display replaces single parts of the format and the lengths follow. With "J" and "Nein"
    // the range is 1 to 4; setting "Ja" lifts the minimum to 2. With optional zeros a date can
    // shrink from dd/MM/yyyy, 10 characters, to d/M/yyyy, 8 characters.
    const struct {
        const char* feld;
        const char* key;
        DarstellungsInformation darstellung;
        int laenge;
    } faelle[] = {
        {"1000003", "MaxLaenge", DarstellungsInformation(), 4},  // "J" and "Nein" of the format
        {"1000003", "MinLaenge", DarstellungsInformation(), 1},
        {"1000003", "MinLaenge", jaNein, 2},                     // "Ja" and "Nein"
        {"2000003", "MaxLaenge", jaNein, 2},
        {"2000001", "MaxLaenge", datum, 10},  // d/M/yyyy, widened dd/MM/yyyy
        {"2000001", "MinLaenge", datum, 8},
        {"2000001", "MaxLaenge", DarstellungsInformation(), 10},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(fall.laenge, boost::any_cast<int>(feld(registry, fall.feld).getWertParams(fall.key, {fall.darstellung})))
            << fall.feld << " " << fall.key;
    }
    try {
        feld(registry, "2000001").getWertParams("MaxLaenge", {1});
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Falscher Datentyp fuer Parameter (erwartet: DarstellungsInformation).", e.what());
    }
    try {
        // Both parameters also have the wrong type, yet the message is about their number: the
        // count is checked first.
        feld(registry, "2000004").getWertParams("MaxLaenge", {1, 2});
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf hoechstens 1 sein", e.what());
    }
    // Without a parameter the plain value, whatever the type.
    EXPECT_EQ(feld(registry, "2000002").getWert("MaxLaenge").type(),
              feld(registry, "2000002").getWertParams("MaxLaenge", {}).type());
}

TEST_F(MetaFeldTest, MaxIndicesFolgenDenContainern) {
    EXPECT_EQ(std::vector<int>({1, 1}), boost::any_cast<std::vector<int>>(feld(registry, "1000001").getWert("MaxIndices")));
    // The container "/F/B" contributes {1, 4} and the field adds its own MaxZeile of 3.
    EXPECT_EQ(std::vector<int>({1, 4, 3}),
              boost::any_cast<std::vector<int>>(feld(registry, "1000002").getWert("MaxIndices")));
    const IMetaContainer* top = registryFeld(registry, "1000002").getTopContainer();
    ASSERT_NE(nullptr, top);
    EXPECT_EQ("F", top->getName());
}

TEST_F(MetaFeldTest, SbKzEinesEinzelfelds) {
    const IMetaFeld& f = feld(registry, "1000001");
    // The pair holds two codes for the same place, and getSbKzWert gives the second of them.
    EXPECT_EQ(IMetaFeld::SbKzPaar("11", "101"), f.getSbKzEintrag({1, 1}, ""));
    EXPECT_EQ("101", f.getSbKzWert({1, 1}, ""));
    EXPECT_EQ(1u, boost::any_cast<IMetaFeld::SbKzTabelle>(f.getWert("SbKz")).size());
    // Indices start at 1 and must match "MaxIndices", here {1, 1}, in number and range. The rows
    // try one too many, a 0, a value above the maximum and one too few. Each gives an empty pair
    // instead of an exception.
    const std::vector<int> ungueltig[] = {{1, 1, 1}, {0, 1}, {1, 2}, {1}};
    for (const std::vector<int>& indices : ungueltig) {
        EXPECT_EQ(IMetaFeld::SbKzPaar(), f.getSbKzEintrag(indices, "")) << indices.size();
    }
    // Without an index field a value is not expected.
    EXPECT_EQ(IMetaFeld::SbKzPaar(), f.getSbKzEintrag({1, 1}, "BBB"));
    EXPECT_EQ(IMetaFeld::SbKzPaar(), feld(registry, "usbNr").getSbKzEintrag({1, 1}, ""));
}

TEST_F(MetaFeldTest, SbKzUeberEinIndexfeld) {
    const IMetaFeld& f = feld(registry, "1000002");
    // The field whose value is needed as the second argument of the lookup. Fields that need none
    // answer a typed null pointer.
    EXPECT_EQ(&feld(registry, "schluessel"),
              boost::any_cast<const IMetaFeld*>(f.getWert("IndexFieldRequired4SbKzQuery")));
    EXPECT_EQ(nullptr, boost::any_cast<const IMetaFeld*>(feld(registry, "usbNr").getWert("IndexFieldRequired4SbKzQuery")));
    // The place of the value in the index field's enumeration replaces the index at position 1, so
    // the 3 in {1, 3, 1} does not show up in "B21". The original index must still be in range: 5
    // exceeds the maximum of 4 and gives an empty string. So do an empty value and "X", which is
    // not in the enumeration.
    const struct {
        std::vector<int> indices;
        const char* wert;
        const char* kennzahl;
    } faelle[] = {
        {{1, 3, 1}, "BBB", "B21"},  // position 1 becomes 2, the place of "BBB"
        {{1, 4, 3}, "CC", "B31"},   // position 2 is repeated: it reads as 1
        {{1, 4, 1}, "\xC3\x84", ""},
        {{1, 3, 1}, "", ""},
        {{1, 3, 1}, "X", ""},
        {{1, 5, 1}, "BBB", ""},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(fall.kennzahl, f.getSbKzWert(fall.indices, fall.wert)) << fall.wert;
    }
    EXPECT_EQ("12", f.getSbKzEintrag({1, 3, 1}, "BBB").first);
}

TEST_F(MetaFeldTest, AbgeleiteteWerteEntstehenEinmalAuchBeiGleichzeitigemZugriff) {
    const IMetaFeld& f = feld(registry, "schluessel");
    // Sized before the threads start, so each one writes only its own element and the vector does
    // not reallocate meanwhile.
    std::vector<const boost::any*> antworten(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < antworten.size(); ++i) {
        // i is captured by copy because the loop goes on changing it. Storing the address works
        // because getWert answers a reference to an any the field keeps.
        threads.emplace_back([&f, &antworten, i] { antworten[i] = &f.getWert("MaxLaenge"); });
    }
    // All threads must have ended before the addresses are read, otherwise reading and writing
    // would race.
    for (std::thread& t : threads) {
        t.join();
    }
    for (const boost::any* antwort : antworten) {
        // Equal addresses, not just equal values, show that the threads got the same stored any.
        EXPECT_EQ(antworten.front(), antwort);
        EXPECT_EQ(3, boost::any_cast<int>(*antwort));
    }
}

TEST_F(MetaFeldTest, WertZuordnungIstLeer) {
    // A field without a mapping answers an empty table, not an empty any, so the cast succeeds.
    const boost::any zuordnung = feld(registry, "1000001").getWertParams("WertZuordnung", {std::string("1")});
    EXPECT_TRUE(boost::any_cast<IMetaFeld::WertZuordnungTabelle>(zuordnung).empty());
    // Any other key answers the plain value; the parameters are not read.
    EXPECT_EQ("/F/A/1000001", boost::any_cast<std::string>(feld(registry, "1000001").getWertParams("PfadName", {1, 2, 3})));
}

}  // namespace
}  // namespace tarvekrules_35_0
