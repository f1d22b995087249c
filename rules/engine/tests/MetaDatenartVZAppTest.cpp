/*
 * Checks the metadata registry MetaDatenartVZApp against the small tables behind TestRegistry.
 * Queries go through getWert(key) or getWertParams(key, parameters), and the boost::any that comes
 * back is cast to the exact type stored under the key. The tests tell three outcomes apart: an
 * exception for an unknown key or wrong parameters, an empty any for a known key without a value,
 * and a typed null pointer for an object that is not found. Tests that need another configuration
 * change a DatenartDeskriptor first and build their own registry from it. The last tests cover
 * ownership of readers and tables the constructor refuses.
 */
#include "rules/engine/MetaDatenartVZApp.h"

#include "MetaTestTabellen.h"

#include "rules/IDaten.h"
#include "rules/IErgebnis.h"
#include "rules/ILogger.h"
#include "rules/IMetaContainer.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/IMetaFeld.h"
#include "rules/IMetaRegel.h"
#include "rules/MetaEntity.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvekrules_35_0 {
namespace {

using testtabellen::TestRegistry;

// The same set type goes in as the parameter of "PflichtFelder" and comes back as its answer, so
// the any_cast on either side has to name exactly this type.
typedef MetaDatenartVZApp::PflichtFeldMenge Menge;

// Looks a field up by key and hands on a null pointer for an unknown name, so callers can compare
// against nullptr. The name is a std::string, which is the type the any must hold; tests that call
// getWertParams directly wrap their literals for the same reason.
const IMetaFeld* feld(const MetaDatenartVZApp& r, const std::string& name, const char* key = "MetaFeld") {
    return boost::any_cast<const IMetaFeld*>(r.getWertParams(key, {name}));
}

const IMetaContainer* container(const MetaDatenartVZApp& r, const std::string& pfad) {
    return boost::any_cast<const IMetaContainer*>(r.getWertParams("MetaContainer", {pfad}));
}

// Turns the outcome of a call into text. A call that does not throw yields "keine Ausnahme", so a
// missing exception shows up as an ordinary string mismatch with the expected message.
std::string meldung(const std::function<void()>& aufruf) {
    try {
        aufruf();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "keine Ausnahme";
}

class MetaDatenartVZAppTest : public ::testing::Test {
protected:
    TestRegistry test;
    // Bound to the object inside test, so test has to stay declared first: members are initialised
    // in the order of their declaration.
    const MetaDatenartVZApp& registry = *test.registry;
};

TEST_F(MetaDatenartVZAppTest, EigenschaftenMitIhrenTypen) {
    // The name joins a prefix, the Datenart, the VZ and a version. NameOhneVeranlagungszeitraum
    // shows the variant in which the AppVersion takes the place of the VZ.
    EXPECT_EQ("test_99_2017_1.2.3", registry.getName());
    EXPECT_EQ("99", boost::any_cast<std::string>(registry.getWert("Datenart")));
    EXPECT_EQ("2017", boost::any_cast<std::string>(registry.getWert("VZ")));
    // A data kind based on the VZ knows the key "AppVersion" but has no value for it: the any is
    // empty and nothing is thrown.
    EXPECT_TRUE(registry.getWert("AppVersion").empty());
    EXPECT_EQ(boost::gregorian::date(2016, 1, 1),
              boost::any_cast<boost::gregorian::date>(registry.getWert("VZFuerDatumsErgaenzung")));
    EXPECT_EQ(',', boost::any_cast<char>(registry.getWert("Dezimaltrenner")));
    // any_cast does not convert numbers. The value is stored as long, so a cast to int would throw
    // bad_any_cast although 7 would fit.
    EXPECT_EQ(7L, boost::any_cast<long>(registry.getWert("MaxAnzahlUSB")));
    EXPECT_EQ(std::set<std::string>({"AB1", "AB2"}),
              boost::any_cast<std::set<std::string>>(registry.getWert("ApplikationsBedingungen")));
    EXPECT_TRUE(boost::any_cast<bool>(registry.getWert("IndexFields")));
    EXPECT_EQ("servlet", boost::any_cast<std::string>(registry.getWert("TRServletname")));
    // Binds a reference into the answered any instead of copying the map, so it is valid only as
    // long as that any lives.
    const SortInfo& sortierung = boost::any_cast<const SortInfo&>(registry.getWert("SortInfo"));
    // The two ASSERTs end the test before at() or operator[] could reach an entry that is not
    // there.
    ASSERT_EQ(1u, sortierung.count("/F/B"));
    ASSERT_EQ(2u, sortierung.at("/F/B").size());
    EXPECT_EQ("1000002", sortierung.at("/F/B")[0].feldName);
    EXPECT_EQ(1, sortierung.at("/F/B")[0].absteigend);
    EXPECT_EQ(0, sortierung.at("/F/B")[1].absteigend);
    const IMetaContainer::ContainerListe oben =
        boost::any_cast<IMetaContainer::ContainerListe>(registry.getWert("ContainerListe"));
    ASSERT_EQ(2u, oben.size());
    EXPECT_EQ("F", oben[0]->getName());
    // Before setXMLReader is called the key holds a null pointer of type IXMLReader*, not an empty
    // any, so the cast succeeds.
    EXPECT_EQ(nullptr, boost::any_cast<IXMLReader*>(registry.getWert("XMLReader")));
    // Without parameters there is no set of given fields to work from, and the answer is an empty
    // any. The real query goes through getWertParams.
    EXPECT_TRUE(registry.getWert("PflichtFelder").empty());
    EXPECT_FALSE(registry.istErweitert());
}

TEST_F(MetaDatenartVZAppTest, UnbekannteSchluesselUndSchluesselMitParameter) {
    EXPECT_EQ("Unbekannter Schluessel 'MaxUSB' beim Zugriff auf die Metadatenschnittstelle.",
              meldung([this] { registry.getWert("MaxUSB"); }));
    // Keys are compared with their case: "Datenart" exists, "datenart" does not.
    EXPECT_THROW(registry.getWertParams("datenart", {}), SchluesselNichtDefiniertException);
    // The message names the internal constant, which can differ from the key itself:
    // "MetaFeldEindeutig" is reported as KEY_MetaFeldUnique. That is why the table carries both
    // spellings.
    const struct {
        const char* key;
        const char* name;
    } faelle[] = {{"MetaContainer", "KEY_MetaContainer"}, {"MetaRegel", "KEY_MetaRegel"},
                  {"MetaFeld", "KEY_MetaFeld"},           {"MetaFeldEindeutig", "KEY_MetaFeldUnique"},
                  {"SortedData", "KEY_SortedData"}};
    for (const auto& fall : faelle) {
        EXPECT_EQ(std::string("Fuer den Schluessel '") + fall.name +
                      "' muss ein Parameter angegeben werden. Dies erfolgt mit getWertParams().",
                  meldung([&] { registry.getWert(fall.key); }));
    }
    // "SortedData" is left out here because it reports wrong parameters with texts of its own, see
    // SortierungPrueftIhreParameter.
    for (const char* key : {"MetaFeld", "MetaFeldEindeutig", "MetaContainer", "MetaRegel"}) {
        EXPECT_EQ("Anzahl der Parameter muss 1 sein", meldung([&] { registry.getWertParams(key, {}); })) << key;
        EXPECT_EQ("Anzahl der Parameter muss 1 sein",
                  meldung([&] { registry.getWertParams(key, {std::string("a"), std::string("b")}); }))
            << key;
        // One parameter satisfies the count check, so the int gets as far as the cast to the
        // expected type and fails there.
        EXPECT_THROW(registry.getWertParams(key, {42}), boost::bad_any_cast) << key;
    }
}

TEST_F(MetaDatenartVZAppTest, SchluesselmengeNachDenZuordnungsflags) {
    // The key set depends on the role of the data kind. From the 33 basic keys a mapping target
    // gains 3 (36) and a source gains 5 (38). "ZielDatenart" belongs to both roles,
    // "ZuordnungBenoetigteZielFelder" only to the source. A new key in the registry changes these
    // numbers.
    const struct {
        bool ziel;
        bool quelle;
        std::size_t anzahl;
        bool hatZielDatenart;
        bool hatBenoetigteZielFelder;
    } faelle[] = {{false, false, 33, false, false}, {true, false, 36, true, false}, {false, true, 38, true, true}};
    for (const auto& fall : faelle) {
        // A fresh descriptor for each case keeps the flags of one row from leaking into the next.
        // They are set before TestRegistry is built from it.
        DatenartDeskriptor d = testtabellen::deskriptor();
        d.zuordnungsziel = fall.ziel;
        d.quelldatenart = fall.quelle;
        TestRegistry t(d);
        const std::set<std::string>& schluessel = t.registry->getSchluessel();
        EXPECT_EQ(fall.anzahl, schluessel.size());
        EXPECT_EQ(fall.hatZielDatenart, schluessel.count("ZielDatenart") == 1);
        EXPECT_EQ(fall.hatBenoetigteZielFelder, schluessel.count("ZuordnungBenoetigteZielFelder") == 1);
    }
}

TEST_F(MetaDatenartVZAppTest, NameOhneVeranlagungszeitraum) {
    DatenartDeskriptor d = testtabellen::deskriptor();
    d.vzBasiert = false;
    d.appVersion = "4.5";
    d.vz = 0;
    TestRegistry t(d);
    EXPECT_EQ("test_99_4.5_1.2.3", t.registry->getName());
    // The mirror image of the fixture's data kind: here "VZ" is the known key with an empty value
    // and "AppVersion" is filled.
    EXPECT_TRUE(t.registry->getWert("VZ").empty());
    EXPECT_EQ("4.5", boost::any_cast<std::string>(t.registry->getWert("AppVersion")));
}

TEST_F(MetaDatenartVZAppTest, FelderNachPfadNameNummerUndEindeutigemNamen) {
    const IMetaFeld* f = feld(registry, "1000002");
    ASSERT_NE(nullptr, f);
    // The comparison is between pointers: path, plain name, unique name and internal number must
    // lead to the same object, not merely to equal ones.
    EXPECT_EQ(f, feld(registry, "/F/B/1000002"));
    EXPECT_EQ(f, feld(registry, "1000002", "MetaFeldEindeutig"));
    EXPECT_EQ(f, registry.getFeldNachInternerNummer(3));
    EXPECT_EQ(nullptr, registry.getFeldNachInternerNummer(10));
    // The typed query answers what the keyed one does.
    EXPECT_EQ(f, registry.getMetaFeld("1000002"));
    EXPECT_EQ(f, registry.getMetaFeld("/F/B/1000002"));
    // Covers an empty name, an unknown name, an unknown field in an existing container, and
    // "/F/B", which is the path of a container and not of a field. Each gives null, not an
    // exception.
    const char* unbekannt[] = {"", "4711", "/F/A/4711", "/F/B"};
    for (const char* name : unbekannt) {
        EXPECT_EQ(nullptr, feld(registry, name)) << name;
        EXPECT_EQ(nullptr, registry.getMetaFeld(name)) << name;
        EXPECT_EQ(nullptr, feld(registry, name, "MetaFeldEindeutig")) << name;
    }
    // Accepts a plain name or a path and answers the outermost container without its slash. An
    // unknown field gives an empty string.
    EXPECT_EQ("F", registry.getTopContainerName(RtInternalIdentifier("1000002", {1, 1, 1}, -2)));
    EXPECT_EQ("G", registry.getTopContainerName(RtInternalIdentifier("/G/A/2000001", {1, 1}, -2)));
    EXPECT_EQ("", registry.getTopContainerName(RtInternalIdentifier("4711", {1, 1}, -2)));
    EXPECT_NE(nullptr, registry.getFormatDefinition("1000002"));
    EXPECT_EQ(nullptr, registry.getFormatDefinition("4711"));
}

TEST_F(MetaDatenartVZAppTest, ContainerWerdenVerdrahtet) {
    const IMetaContainer* f = container(registry, "/F");
    const IMetaContainer* fb = container(registry, "/F/B");
    ASSERT_NE(nullptr, f);
    ASSERT_NE(nullptr, fb);
    // Containers are found by their full path only; unlike fields they have no lookup by plain
    // name.
    EXPECT_EQ(nullptr, container(registry, "F"));
    EXPECT_EQ(std::vector<int>({1}), boost::any_cast<std::vector<int>>(f->getWert("MaxIndices")));
    EXPECT_EQ(std::vector<int>({1, 0}),
              boost::any_cast<std::vector<int>>(container(registry, "/F/A")->getWert("MaxIndices")));
    // A container's list starts with that of its parent and adds its own maximum: {1} of "/F"
    // becomes {1, 4} for "/F/B".
    EXPECT_EQ(std::vector<int>({1, 4}), boost::any_cast<std::vector<int>>(fb->getWert("MaxIndices")));
    EXPECT_EQ(2u, boost::any_cast<IMetaContainer::ContainerListe>(f->getWert("ContainerListe")).size());
    EXPECT_EQ(2u, boost::any_cast<IMetaContainer::FeldListe>(fb->getWert("FelderListe")).size());
    EXPECT_EQ(feld(registry, "usbNr"), boost::any_cast<const IMetaFeld*>(f->getWert("USBIndexFeld")));
    EXPECT_EQ(nullptr, boost::any_cast<const IMetaFeld*>(container(registry, "/G")->getWert("USBIndexFeld")));
    // "IndexFields" holds a pointer to the list, while "FelderListe" and "RegelListe" hold the
    // list itself, hence the extra dereference.
    const IMetaContainer::FeldListe& indexFelder =
        *boost::any_cast<const IMetaContainer::FeldListe*>(container(registry, "/F/A")->getWert("IndexFields"));
    ASSERT_EQ(1u, indexFelder.size());
    EXPECT_EQ(feld(registry, "schluessel"), indexFelder[0]);
    EXPECT_EQ(1u, boost::any_cast<IMetaContainer::RegelListe>(container(registry, "/F/A")->getWert("RegelListe")).size());
}

TEST_F(MetaDatenartVZAppTest, RegelnNachNameUndPfad) {
    const IMetaRegel* regel = boost::any_cast<const IMetaRegel*>(registry.getWertParams("MetaRegel", {std::string("R_1")}));
    ASSERT_NE(nullptr, regel);
    // A rule, like a field, is reachable by name and by path, and both have to give the same
    // object.
    EXPECT_EQ(regel, boost::any_cast<const IMetaRegel*>(registry.getWertParams("MetaRegel", {std::string("/F/A/R_1")})));
    EXPECT_EQ(nullptr, boost::any_cast<const IMetaRegel*>(registry.getWertParams("MetaRegel", {std::string("R_2")})));
}

TEST_F(MetaDatenartVZAppTest, PflichtFelderNachFormularErsterZeileUndUnterbereich) {
    // The first index of the given fields is carried into the answer. With common index 1 the
    // required row 0 becomes 1, so 1000002 yields {1, 0, 0}, while its required row 5 does not
    // apply and drops out. Sub-area 3 wins over -2, which does not count as a second one. Fields
    // from two forms fall back to the globally required fields with their rows unchanged; 2000004
    // is missing there because it is required only within its own form.
    const struct {
        const char* name;
        Menge gegeben;
        Menge erwartet;
    } faelle[] = {
        {"ein Formular, erster Index 0",
         {RtExternalIdentifier("1000001", {0, 0}, -2)},
         {RtExternalIdentifier("1000001", {0, 0}, -2), RtExternalIdentifier("1000002", {5, 0, 0}, -2),
          RtExternalIdentifier("1000002", {0, 0, 0}, -2)}},
        {"ein Formular, gemeinsamer erster Index 1, Unterbereich 3",
         {RtExternalIdentifier("/F/A/1000001", {1, 1}, 3), RtExternalIdentifier("1000003", {1, 2, 1}, -2)},
         {RtExternalIdentifier("1000001", {1, 0}, 3), RtExternalIdentifier("1000002", {1, 0, 0}, 3)}},
        {"anderes Formular",
         {RtExternalIdentifier("2000001", {1, 1}, -2)},
         {RtExternalIdentifier("2000004", {1, 0}, -2)}},
        {"zwei Formulare: die global verpflichtenden Felder",
         {RtExternalIdentifier("1000001", {1, 1}, -2), RtExternalIdentifier("2000001", {1, 1}, -2)},
         {RtExternalIdentifier("1000001", {0, 0}, -2), RtExternalIdentifier("1000002", {5, 0, 0}, -2),
          RtExternalIdentifier("1000002", {0, 0, 0}, -2)}},
    };
    for (const auto& fall : faelle) {
        const boost::any ergebnis = registry.getWertParams("PflichtFelder", {fall.gegeben});
        // Stops before the cast, since casting an empty any would throw and hide which case
        // failed.
        ASSERT_FALSE(ergebnis.empty()) << fall.name;
        EXPECT_EQ(fall.erwartet, boost::any_cast<Menge>(ergebnis)) << fall.name;
    }
    // Two sub-areas, or nothing given: no answer.
    EXPECT_TRUE(registry
                    .getWertParams("PflichtFelder", {Menge{RtExternalIdentifier("1000001", {1, 1}, 1),
                                                           RtExternalIdentifier("1000002", {1, 1, 1}, 2)}})
                    .empty());
    // An empty set names no form, so there is nothing to derive required fields from.
    EXPECT_TRUE(registry.getWertParams("PflichtFelder", {Menge()}).empty());
    // A field the registry does not know is an error that names the field; it is not skipped.
    EXPECT_EQ("Feld <4711> in Regelmenge nicht definiert",
              meldung([this] { registry.getWertParams("PflichtFelder", {Menge{RtExternalIdentifier("4711", {1, 1}, -2)}}); }));
    EXPECT_THROW(registry.getWertParams("PflichtFelder", {42}), boost::bad_any_cast);
}

TEST_F(MetaDatenartVZAppTest, SortierungPrueftIhreParameter) {
    // Null pointers are enough because these checks look at the type held by each any, not at what
    // the pointer refers to.
    IDaten* daten = nullptr;
    IErgebnis* ergebnis = nullptr;
    ILogger* logger = nullptr;
    const struct {
        std::vector<boost::any> parameter;
        const char* text;
    } faelle[] = {
        {{daten},
         "To sort data, at least 2 parameters have to be specified (IDaten *, IErgebnis *). Additionally an optional "
         "Logger can be specified."},
        {{1, ergebnis}, "The first parameter for sorting must be the data to sort (IDaten*)."},
        {{daten, daten}, "The second parameter for sorting must be an IErgebnis* taking possible errors."},
        {{daten, ergebnis, 3}, "The third parameter for sorting must be a logger (ILogger*)."},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(fall.text, meldung([&] { registry.getWertParams("SortedData", fall.parameter); }));
    }
    // Number and types are right here, and the call still ends in a runtime_error. Only the
    // exception type is checked, not its text.
    EXPECT_THROW(registry.getWertParams("SortedData", {daten, ergebnis, logger}), std::runtime_error);
}

TEST_F(MetaDatenartVZAppTest, ZuordnungNurFuerQuelldatenarten) {
    // The registry of the fixture does not act as a source data kind, so these keys are refused by
    // name. The empty parameter list plays no part in the message.
    for (const char* key : {"ZuordnungEinfuelldaten", "ZuordnungBenoetigteZielFelder"}) {
        EXPECT_EQ(std::string("Der Schluessel '") + key +
                      "' darf nur fuer Quelldatenarten und nur auf den Quelldatenartmetadaten aufgerufen werden.",
                  meldung([&] { registry.getWertParams(key, {}); }));
    }
    EXPECT_EQ("Der Schluessel 'ZuordnungReferenzierteQuellfelder' darf nur fuer Quelldatenarten und nur auf den "
              "Quelldatenartmetadaten aufgerufen werden.",
              meldung([this] { registry.getWert("ZuordnungReferenzierteQuellfelder"); }));
    // The direct method does not share that restriction: without a mapping it answers an empty
    // table.
    EXPECT_TRUE(boost::any_cast<MetaDatenartVZApp::WertZuordnungTabelle>(registry.getWertZuordnung("/F/A/1000001", "1"))
                    .empty());
}

// Counts its destructions, to show what the registry owns.
struct ZaehlenderLeser : IXMLReader {
    explicit ZaehlenderLeser(int& z) : zaehler(z) {}
    ~ZaehlenderLeser() override { ++zaehler; }
    // Refers to the counter of the test, which therefore has to outlive the reader.
    int& zaehler;
};

TEST(MetaDatenartVZApp, GesetzteLeserGehoerenDerRegistry) {
    // Declared outside the inner block because the registry deletes its reader at the end of that
    // block and the destructor still writes to this counter.
    int geloescht = 0;
    {
        TestRegistry t;
        t.registry->setXMLReader(new ZaehlenderLeser(geloescht));
        t.registry->setXMLReader(new ZaehlenderLeser(geloescht));
        // Setting the second reader has deleted the first one. The second follows with the
        // registry, which makes 2 after the block.
        EXPECT_EQ(1, geloescht);
        t.registry->setAdditivPflichtfeld({});
        EXPECT_TRUE(boost::any_cast<MetaDatenartVZApp::AdditivPflichtfeldListe>(t.registry->getWert("AdditivPflichtfeld"))
                        .empty());
    }
    EXPECT_EQ(2, geloescht);
}

TEST(MetaDatenartVZApp, FehlerhafteTabellenWerfen) {
    // A container table ends with a row whose path is null. Here "/F/A" has no row for its parent
    // "/F".
    const ContainerSatz ohneEltern[] = {{"/F/A", 0, "", -1, ""}, {nullptr, -1, nullptr, -1, nullptr}};
    const DatenartDeskriptor d = testtabellen::deskriptor();
    // Fields and rules come as lists of tables closed by a null pointer, so a list holding only
    // that pointer means there are none.
    const FeldSatz* keineFelder[] = {nullptr};
    const RegelSatz* keineRegeln[] = {nullptr};
    EXPECT_THROW(MetaDatenartVZApp(&d, keineFelder, keineRegeln, ohneEltern), std::runtime_error);
    const FeldSatz* felder[] = {testtabellen::felder(), nullptr};
    const ContainerSatz nurF[] = {{"/F", 1, "", -1, ""}, {nullptr, -1, nullptr, -1, nullptr}};
    // The container table is valid by itself, but the fields also lie in containers such as
    // "/F/A", which it does not contain.
    EXPECT_THROW(MetaDatenartVZApp(&d, felder, keineRegeln, nurF), std::runtime_error);
}

}  // namespace
}  // namespace tarvekrules_35_0
