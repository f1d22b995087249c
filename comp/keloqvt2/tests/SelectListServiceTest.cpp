/*
 * Runs SelectListService against metadata built by hand and compares its result code, XML output
 * and log lines. A test adds fields to containers through Meta::feldIn; the service gets that
 * metadata from Validator::getMeta when liste is called. Fields and containers are linked by plain
 * pointers, so they must exist until that call has returned. An empty field name asks for the
 * lists of all fields, any other name for the list of that field.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <boost/any.hpp>

#include "comp/keloqvt2/ResultCode.h"
#include "comp/keloqvt2/SelectListService.h"
#include "comp/keloqvt2/tests/FakeMetaDaten.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeRequest.h"
#include "rules/IMetaContainer.h"
#include "rules/IMetaFeld.h"

namespace kelo {
namespace qvt2 {
namespace {

using tarvekrules_35_0::IMetaContainer;
using tarvekrules_35_0::IMetaDatenartVZApp;
using tarvekrules_35_0::IMetaFeld;

// Entities whose values are a plain map that the test fills as it goes; a
// key without value answers empty.
template <typename Base>
class Werte : public Base {
public:
    test::Werte werte;

    // Stays empty even when werte is filled, so code that walks the keys finds nothing; values are
    // reached by asking for a known key.
    const std::set<std::string>& getSchluessel() const override {
        static const std::set<std::string> keys;
        return keys;
    }
    const std::string& getName() const override {
        static const std::string name("Werte");
        return name;
    }
    const boost::any& getWert(const std::string& key) const override { return test::lookUp(werte, key); }
};

using Feld = test::WerteMetaFeld;

class Container : public Werte<IMetaContainer> {};

// The root of the metadata: holds the container list in its map, answers lookups by field name and
// owns the fields.
class Meta : public Werte<IMetaDatenartVZApp> {
public:
    // Finds a field by the name in the first parameter. The loop has no break, so of two fields
    // with the same name the one added last is returned. Without a match, or for another key, the
    // result is a null pointer inside a filled boost::any, not an empty one.
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const override {
        const IMetaFeld* feld = nullptr;
        if (key == KEY_MetaFeld) {
            for (const auto& f : felder) {
                // any_cast throws when the value is no std::string, so a lookup by name needs
                // every field added so far to have one.
                if (boost::any_cast<std::string>(f->getWert(IMetaFeld::KEY_Name)) ==
                    boost::any_cast<std::string>(parameter.at(0))) {
                    feld = f.get();
                }
            }
        }
        return feld;
    }

    // A field of the container; an empty name gives a field without "Name"
    // and "PfadName", an empty type one without "Feldtyp".
    Feld* feldIn(Container& container, const std::string& name, const boost::any& typ,
                 const std::vector<std::string>& werte = {}) {
        // The value list is stored even when it has no elements, so such a field still counts as
        // having a list. The parameter hides the map of the same name in the base class.
        test::Werte eintraege{{IMetaFeld::KEY_EnumerationWerte, werte}};
        if (!name.empty()) {
            eintraege[IMetaFeld::KEY_Name] = name;
            eintraege[IMetaFeld::KEY_PfadName] = "/F/" + name;
        }
        if (!typ.empty()) {
            eintraege[IMetaFeld::KEY_Feldtyp] = typ;
        }
        felder.push_back(std::make_shared<Feld>(eintraege));
        Feld* feld = felder.back().get();
        auto& liste = container.werte[IMetaContainer::KEY_FelderListe];
        // The cast to a reference below throws on an empty any, so the first field of a container
        // has to put an empty list there.
        if (liste.empty()) {
            liste = IMetaContainer::FeldListe();
        }
        boost::any_cast<IMetaContainer::FeldListe&>(liste).push_back(feld);
        return feld;
    }

    // Replaces the list of top containers; nested ones go into the map of their parent container.
    void setzeContainer(const std::vector<Container*>& liste) {
        werte[KEY_ContainerListe] = IMetaContainer::ContainerListe(liste.begin(), liste.end());
    }

    // Owns the fields, while the containers keep the bare addresses. Holding each through a
    // pointer keeps its address valid when this vector grows.
    std::vector<std::shared_ptr<Feld>> felder;
};

// Only hands out the metadata, which it does not own; both check methods do nothing.
class Validator : public tarvekrules_35_0::ITRValidator {
public:
    explicit Validator(Meta* meta) : meta_(meta) {}
    void checkAll(tarvekrules_35_0::IDaten*, const tarvekrules_35_0::ApplikationsBedingungen&,
                  tarvekrules_35_0::IErgebnis*, const tarvekrules_35_0::ValidierungsModus&,
                  tarvekrules_35_0::ILogger*) override {}
    void check(tarvekrules_35_0::IDaten*, const tarvekrules_35_0::IdentifierSet&,
               const tarvekrules_35_0::ApplikationsBedingungen&, tarvekrules_35_0::IErgebnis*,
               const tarvekrules_35_0::ValidierungsModus&, tarvekrules_35_0::ILogger*) override {}
    const IMetaDatenartVZApp* getMeta() override { return meta_; }
    boost::any getProperty(const std::string&) override { return boost::any(); }

private:
    Meta* meta_;
};

// Fields of this type are expected in the output; those of the next one are left out.
const std::string OFFEN = "NichtAbgeschlosseneEnumeration";
const std::string GESCHLOSSEN = "Enumeration";

class SelectListServiceTest : public ::testing::Test {
protected:
    SelectListServiceTest() : validator_(&meta_), service_(&validator_, new kelo::host::FakeServiceContext()) {
        meta_.setzeContainer({&form_});
    }

    int liste(const std::string& feld, std::string& out) { return service_.getSelectList(feld, out); }

    // The order of the members matters: host and metadata are built before the validator and the
    // service that use them, and are destroyed after them.
    kelo::host::FakeHost host_;
    Meta meta_;
    Container form_;
    Validator validator_;
    SelectListService service_;
};

// Byte order puts B (0x42) before a (0x61) and b (0x62), although b was added first and sits in
// the outer container. Field a has no values and still gets its element, and the empty value of b
// becomes an empty ListenElement.
TEST_F(SelectListServiceTest, AllFieldsListsOpenEnumerationsInByteOrderOfTheirKey) {
    Container unter;
    form_.werte[IMetaContainer::KEY_ContainerListe] = IMetaContainer::ContainerListe{&unter};
    meta_.feldIn(form_, "b", OFFEN, {"x", ""});
    meta_.feldIn(form_, "geschlossen", GESCHLOSSEN, {"nein"});
    meta_.feldIn(unter, "B", OFFEN, {"eins"});
    meta_.feldIn(unter, "a", OFFEN, {});
    // Same key as the first: the first list met stays.
    meta_.feldIn(unter, "b", OFFEN, {"spaeter"});

    std::string out;
    ASSERT_EQ(RESULT_OK, liste("", out));
    const std::string erwartet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<KeloGetAuswahlListen xmlns=\"http://www.kelo.example/KeloXML/1.0/KeloGetAuswahlListen\">\r\n"
        "\t<AuswahlListe>\r\n\t\t<Feldkennung>B</Feldkennung>\r\n\t\t<ListenElement>eins</ListenElement>\r\n"
        "\t</AuswahlListe>\r\n"
        "\t<AuswahlListe>\r\n\t\t<Feldkennung>a</Feldkennung>\r\n\t</AuswahlListe>\r\n"
        "\t<AuswahlListe>\r\n\t\t<Feldkennung>b</Feldkennung>\r\n\t\t<ListenElement>x</ListenElement>\r\n"
        "\t\t<ListenElement/>\r\n\t</AuswahlListe>\r\n"
        "</KeloGetAuswahlListen>";
    // Compares just the beginning, so whatever follows the closing tag does not matter here.
    EXPECT_EQ(erwartet, out.substr(0, erwartet.size())) << out;
}

// With the flag set to false the key is the path name, which feldIn forms as "/F/" plus the name.
TEST_F(SelectListServiceTest, NonUniqueFieldNamesUsePathNames) {
    meta_.werte[IMetaDatenartVZApp::KEY_Feldnamen_Eindeutig] = false;
    meta_.feldIn(form_, "a", OFFEN, {"1"});
    std::string out;
    ASSERT_EQ(RESULT_OK, liste("", out));
    EXPECT_NE(std::string::npos, out.find("<Feldkennung>/F/a</Feldkennung>")) << out;
}

TEST_F(SelectListServiceTest, OneFieldGivesItsListOrNoneWithTheirCodes) {
    meta_.feldIn(form_, "offen", OFFEN, {"1"});
    meta_.feldIn(form_, "zu", GESCHLOSSEN, {"1"});
    std::string out;
    EXPECT_EQ(RESULT_OK, liste("offen", out));
    EXPECT_NE(std::string::npos, out.find("<Feldkennung>offen</Feldkennung>"));

    std::string keine;
    // A closed enumeration and an unknown field share one code and leave the output untouched; the
    // log line tells them apart.
    EXPECT_EQ(RESULT_NO_SELECT_LIST_INFO, liste("zu", keine));
    EXPECT_EQ("", keine);
    EXPECT_TRUE(host_.logger.contains("Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden."));

    EXPECT_EQ(RESULT_NO_SELECT_LIST_INFO, liste("unbekannt", keine));
    EXPECT_TRUE(host_.logger.contains("Keine Informationen zu Feld unbekannt gefunden."));
    EXPECT_EQ("", keine);
}

// Whether a list was found must not be judged by the output being empty, since the caller may pass
// in a filled string.
TEST_F(SelectListServiceTest, NoListIsReportedEvenWhenTheOutputHeldTextOnEntry) {
    meta_.feldIn(form_, "zu", GESCHLOSSEN, {"1"});
    std::string out = "vorher";
    EXPECT_EQ(RESULT_NO_SELECT_LIST_INFO, liste("", out));
    EXPECT_EQ("vorher", out);
}

// The walk stops at the field without a name: the list of a, met before it, is still written, and
// c is not reached. The caller thus gets an error code together with partial output.
TEST_F(SelectListServiceTest, FieldWithoutIdentifierEndsWithTheListsCollectedBefore) {
    meta_.feldIn(form_, "a", OFFEN, {"1"});
    meta_.feldIn(form_, "", OFFEN, {"2"});
    meta_.feldIn(form_, "c", OFFEN, {"3"});
    std::string out;
    EXPECT_EQ(RESULT_UNEXPECTED_ERROR, liste("", out));
    EXPECT_NE(std::string::npos, out.find("<Feldkennung>a</Feldkennung>"));
    EXPECT_EQ(std::string::npos, out.find("<Feldkennung>c</Feldkennung>"));
    EXPECT_TRUE(host_.logger.contains("Keine Informationen zu Feld Feldkennung gefunden."));
}

TEST_F(SelectListServiceTest, MetadataOfAnUnexpectedTypeIsAnUnexpectedErrorNotAnException) {
    // The 7 is stored as an int where the service expects a string.
    meta_.feldIn(form_, "a", 7, {"1"});
    std::string out;
    EXPECT_EQ(RESULT_UNEXPECTED_ERROR, liste("", out));
    EXPECT_TRUE(host_.logger.contains("Unerwarteter Fehler in SelectListService::getSelectList"));
}

}  // namespace
}  // namespace qvt2
}  // namespace kelo
