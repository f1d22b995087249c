/*
 * Checks the one shared metadata instance of the rule set against fixed expected values and
 * against itself: the same fact is asked for by key, by typed accessor, by internal number, by
 * name and by path, and the answers have to agree. Compile-time checks come first and keep the
 * instance single and read-only; the tests then reach it through two small helpers and change
 * nothing in it, so they can run in any order. The field count 211, with internal numbers 0 to
 * 210, is written out in several tests, so a change in the number of fields has to be carried into
 * each of them.
 */
#include "ruleset_50_2018/Meta_kelo_50_2018.h"

#include "ruleset_50_2018/RegelwerkEigenschaften_kelo_50_2018.h"

#include "rules/IMetaContainer.h"
#include "rules/IMetaFeld.h"
#include "rules/engine/ValidierungsZustand.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace kelo_50_2018 {
namespace {

using tarvekrules_35_0::IMetaContainer;
using tarvekrules_35_0::IMetaDataValidierung;
using tarvekrules_35_0::IMetaFeld;
using tarvekrules_35_0::MetaDatenartVZApp;
using tarvekrules_35_0::RtExternalIdentifier;

// Dereferences the pointer without a check, so every test relies on instance() giving a non-null
// one.
const Meta_kelo_50_2018& meta() { return *Meta_kelo_50_2018::instance(); }

// Takes a unique name or a path. The cast needs the exact stored type: a value held as a non-const
// IMetaFeld* would throw boost::bad_any_cast here instead of converting.
const IMetaFeld* feld(const std::string& name) {
    return boost::any_cast<const IMetaFeld*>(meta().getWertParams("MetaFeld", {name}));
}

// The process-wide metadata is shared by every thread: nobody may build a second one or reach
// it for writing.
static_assert(!std::is_default_constructible<Meta_kelo_50_2018>::value, "only instance() builds it");
static_assert(!std::is_copy_constructible<Meta_kelo_50_2018>::value, "the instance is the only one");
// decltype doesn't run instance(), so nothing is built at compile time. is_same wants the exact
// type, so dropping const from the return type already stops the build.
static_assert(std::is_same<decltype(Meta_kelo_50_2018::instance()), const Meta_kelo_50_2018*>::value,
              "instance() hands out const access only");
// declval on a const reference asks what a caller holding the const instance gets.
static_assert(std::is_same<decltype(std::declval<const Meta_kelo_50_2018&>().getMetaDataValidierung()),
                           const tarvekrules_35_0::MetaDataValidierungIntern*>::value,
              "the validation facade is handed out const only");

// Each any_cast also pins the stored type: the year is the text "2018", not an int, and a change
// of type fails the test by exception even if the value looks the same.
TEST(Meta_kelo_50_2018, EigenschaftenDerDatenart) {
    EXPECT_EQ(Meta_kelo_50_2018::instance(), Meta_kelo_50_2018::instance());
    EXPECT_EQ("kelo_50_2018_35.0.1", meta().getName());
    EXPECT_EQ("50", boost::any_cast<std::string>(meta().getWert("Datenart")));
    EXPECT_EQ("2018", boost::any_cast<std::string>(meta().getWert("VZ")));
    EXPECT_TRUE(boost::any_cast<bool>(meta().getWert("EncodingUTF8")));
    // A property without a value answers with an empty any. It has to be tested with empty(),
    // since casting it to a string would throw.
    EXPECT_TRUE(meta().getWert("AppVersion").empty());
    EXPECT_TRUE(meta().getWert("MaxAnzahlUSB").empty());
    EXPECT_FALSE(meta().istErweitert());
    EXPECT_EQ(33u, meta().getSchluessel().size());
    // Unlike the two empty answers above, this one holds a value, a list with no entries; the cast
    // would fail on an empty any.
    EXPECT_TRUE(boost::any_cast<MetaDatenartVZApp::AdditivPflichtfeldListe>(meta().getWert("AdditivPflichtfeld")).empty());
    // Again a held value: a null pointer of exactly this type, not an empty any.
    EXPECT_EQ(nullptr, boost::any_cast<tarvekrules_35_0::IXMLWriter*>(meta().getWert("XMLWriter")));
    EXPECT_FALSE(boost::any_cast<bool>(meta().getWert("IndexFields")));
    EXPECT_EQ(boost::gregorian::date(2018, 1, 1),
              boost::any_cast<boost::gregorian::date>(meta().getWert("VZFuerDatumsErgaenzung")));
}

// The keys are grouped by stored type, text, bool and char, because any_cast doesn't convert. A
// new key belongs in the loop of its type; in another one the cast throws.
TEST(Meta_kelo_50_2018, EigenschaftenStimmenMitDenRegelwerkseigenschaftenUeberein) {
    for (const char* key : {"Datenart", "LangName", "Version", "Anwendung", "BranchUrsprung", "TRVersion", "VZ",
                            "TRServletname", "TRHostname"}) {
        EXPECT_EQ(boost::any_cast<std::string>(getRuleSetProperty(key)),
                  boost::any_cast<std::string>(meta().getWert(key)))
            << key;
    }
    for (const char* key : {"VZbasiert", "Feldnamen_Eindeutig", "MitOberflaeche", "Teilgenerierung", "Jahressteuer"}) {
        EXPECT_EQ(boost::any_cast<bool>(getRuleSetProperty(key)), boost::any_cast<bool>(meta().getWert(key))) << key;
    }
    EXPECT_EQ(boost::any_cast<char>(getRuleSetProperty("Dezimaltrenner")),
              boost::any_cast<char>(meta().getWert("Dezimaltrenner")));
}

TEST(Meta_kelo_50_2018, ErlaubteZeichen) {
    const tarvekrules_35_0::LegalCharSet& zeichen = meta().getMetaDataValidierung()->getLegalChars();
    // The size and the samples work together: the size notices a character added or lost, the
    // samples notice one exchanged for another while the size stays 189.
    EXPECT_EQ(189u, zeichen.size());
    for (const std::uint16_t c : {0x0A, 0x0D, 0x20, 0x7E, 0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF, 0x20AC, 0xB6,
                                  0x0160, 0x017E}) {
        EXPECT_EQ(1u, zeichen.count(c)) << std::hex << c;
    }
    // Neighbours and near misses of the allowed ones: 0x7E is the last printable ASCII character
    // and allowed, 0x7F right after it is not; line feed and carriage return are in, tab (0x09) is
    // out.
    for (const std::uint16_t c : {0x09, 0x7F, 0xA0, 0xA4, 0xA9, 0xAD, 0xB7, 0xBC, 0x0100}) {
        EXPECT_EQ(0u, zeichen.count(c)) << std::hex << c;
    }
}

// The run state names fields by the registry's own path text; that must be the path the
// general lookup gives, for every field, a container and a path.
TEST(Meta_kelo_50_2018, LaufzustandNenntDieselbenPfadeWieDieAllgemeineAbfrage) {
    const MetaDatenartVZApp& registry = meta().getRegistry();
    // The two null arguments are enough here, as the test only asks for names and paths.
    const tarvekrules_35_0::ValidierungsZustand zustand(meta().getMetaDataValidierung(), nullptr, nullptr);
    std::vector<std::string> namen;
    // The result is dereferenced unchecked, so the bound must not exceed the number of fields:
    // number 211 already gives null.
    for (int n = 0; n < 211; ++n) {
        namen.push_back(boost::any_cast<std::string>(registry.getFeldNachInternerNummer(n)->getWert("UniqueName")));
    }
    namen.push_back("USt2A");
    namen.push_back("/USt2A/Allgemeine_Angaben");
    for (const std::string& name : namen) {
        SCOPED_TRACE(name);
        // The name is turned into its path while the indices {1, 1} pass through unchanged, which
        // the two checks below compare separately.
        const RtExternalIdentifier extern_ = zustand.zuExtern(tarvekrules_35_0::RtInternalIdentifier(name, {1, 1}, -2));
        EXPECT_EQ(zustand.pfadName(name), extern_.getName());
        EXPECT_EQ((std::vector<int>{1, 1}), extern_.getIndices());
    }
}

TEST(Meta_kelo_50_2018, AlleFelderSindVollstaendigAufgebaut) {
    const MetaDatenartVZApp& registry = meta().getRegistry();
    const IMetaDataValidierung& validierung = *meta().getMetaDataValidierung();
    for (int n = 0; n < 211; ++n) {
        SCOPED_TRACE(n);
        const IMetaFeld* f = registry.getFeldNachInternerNummer(n);
        // ASSERT rather than EXPECT, because f is dereferenced from here on; a failure ends the
        // whole test, not just this round.
        ASSERT_NE(nullptr, f);
        const std::string name = boost::any_cast<std::string>(f->getWert("UniqueName"));
        const std::string pfad = boost::any_cast<std::string>(f->getWert("PfadName"));
        EXPECT_EQ(n, boost::any_cast<int>(f->getWert("Validierung")));
        // Compares pointers, not contents: every route has to lead to the same field object.
        EXPECT_EQ(f, feld(name));
        EXPECT_EQ(f, feld(pfad));
        // The typed accessors answer what the keyed queries answer.
        EXPECT_EQ(f, meta().getMetaFeld(name));
        EXPECT_EQ(f, meta().getMetaFeld(pfad));
        ASSERT_NE(nullptr, f->getPfadNameText());
        EXPECT_EQ(pfad, *f->getPfadNameText());
        // By the field's own path text (found by address) and by any other text, as getMetaFeld.
        EXPECT_EQ(f, meta().getMetaFeldZuPfadText(*f->getPfadNameText()));
        // pfad is a copy made by the cast above, so it has the same text at a different address
        // from the registry's own string.
        EXPECT_EQ(f, meta().getMetaFeldZuPfadText(pfad));
        EXPECT_EQ(f, meta().getMetaFeldZuPfadText(name));
        EXPECT_EQ(boost::any_cast<std::string>(f->getWert("EingefuegtKennzeichen")), f->getEingefuegtKennzeichen());
        EXPECT_EQ(name, f->getName());
        // Name to number, name to path and path back to name, for every field: if two fields
        // shared a name or a path, one of them would fail here.
        EXPECT_EQ(n, validierung.getInterneFeldnummer(name));
        EXPECT_EQ(pfad, validierung.getPfadName(name));
        EXPECT_EQ(name, validierung.getUniqueName(pfad));
        ASSERT_NE(nullptr, validierung.getFormatDefinition(name));
        EXPECT_FALSE(boost::any_cast<std::string>(f->getWert("Feldtyp")).empty());
        const int maxZeile = boost::any_cast<int>(f->getWert("MaxZeile"));
        // The inner braces matter: they make a vector of two elements, so a maxZeile of 5 gives
        // {1, 5}, whereas (1, maxZeile) would give a single element 5.
        EXPECT_EQ(std::vector<int>({1, maxZeile}), boost::any_cast<std::vector<int>>(f->getWert("MaxIndices")));
        EXPECT_EQ(maxZeile, validierung.getMaxZeile(name));
        EXPECT_EQ(-2, validierung.getMaxUsb(name));
        EXPECT_TRUE(boost::any_cast<bool>(f->getWert("EncodingUTF8")));
        EXPECT_EQ(nullptr, boost::any_cast<const IMetaFeld*>(f->getWert("IndexFieldRequired4SbKzQuery")));
        // Every key of the field answers, the derived and the format keys included.
        for (const std::string& key : f->getSchluessel()) {
            EXPECT_NO_THROW(f->getWert(key)) << key;
        }
        EXPECT_EQ(47u, f->getSchluessel().size());
    }
    // The first number past the end and an unknown name both answer null instead of throwing, so
    // callers have to check.
    EXPECT_EQ(nullptr, registry.getFeldNachInternerNummer(211));
    EXPECT_EQ(nullptr, meta().getMetaFeld("4711"));
    EXPECT_EQ(nullptr, meta().getMetaFeldZuPfadText("4711"));
}

TEST(Meta_kelo_50_2018, FeldtypenUndKennzahlen) {
    const struct {
        const char* feld;
        const char* feldtyp;
        const char* kennzahl;
    } faelle[] = {{"3201001", "IBAN", ""},       {"3201002", "BIC", ""},      {"StNr", "Steuernummer", ""},
                  {"ID", "IDNr", ""},            {"vorgang", "Enumeration", ""}, {"3001401", "DatumBereich", ""},
                  {"3007402", "Datum", ""},      {"3000601", "Ja", "110"},    {"3201101", "JaNein", "870"},
                  {"3011401", "GeldBetrag", "820"},    {"3000901", "String", ""}};
    for (const auto& fall : faelle) {
        const IMetaFeld* f = feld(fall.feld);
        ASSERT_NE(nullptr, f) << fall.feld;
        const std::string feldtyp = boost::any_cast<std::string>(f->getWert("Feldtyp"));
        // find gives 0 only if the type text begins with the expected one, so more text may
        // follow: "Ja" is found at 0 in "JaNein" too.
        EXPECT_EQ(0u, feldtyp.find(fall.feldtyp)) << fall.feld << ": " << feldtyp;
        EXPECT_EQ(fall.kennzahl, f->getSbKzWert({1, 1}, "")) << fall.feld;
    }
    EXPECT_EQ(5, boost::any_cast<int>(feld("3002301")->getWert("Vorkommastellen")));
    // The permitted values are kept as text, so the leading zero of "01" counts.
    EXPECT_EQ(std::vector<std::string>({"01"}),
              boost::any_cast<std::vector<std::string>>(feld("vorgang")->getWert("EnumerationWerte")));
    EXPECT_EQ("135", boost::any_cast<std::string>(feld("3007401")->getWert("VordruckZeilennummer")));
    EXPECT_TRUE(boost::any_cast<bool>(feld("Bundesfinanzamtsnummer")->getWert("TransientField")));
    for (const char* unbekannt : {"9999999", "", "/USt2A/9999999"}) {
        EXPECT_EQ(nullptr, meta().getMetaFeld(unbekannt)) << unbekannt;
    }
}

TEST(Meta_kelo_50_2018, ContainerDerFormulare) {
    const IMetaContainer::ContainerListe oben =
        boost::any_cast<IMetaContainer::ContainerListe>(meta().getWert("ContainerListe"));
    std::vector<std::string> namen;
    std::size_t felder = 0;
    for (const IMetaContainer* c : oben) {
        namen.push_back(c->getName());
        EXPECT_EQ(1, boost::any_cast<int>(c->getWert("MaxIndex")));
        EXPECT_EQ(nullptr, boost::any_cast<const IMetaFeld*>(c->getWert("USBIndexFeld")));
        // The cast returns the list by value; the range-for keeps that temporary alive for the
        // whole loop.
        for (const IMetaContainer* abschnitt :
             boost::any_cast<IMetaContainer::ContainerListe>(c->getWert("ContainerListe"))) {
            EXPECT_TRUE(abschnitt->getWert("MaxIndex").empty());
            felder += boost::any_cast<IMetaContainer::FeldListe>(abschnitt->getWert("FelderListe")).size();
        }
    }
    // Compared as a vector, so the order of the forms is checked as well as their names.
    EXPECT_EQ(std::vector<std::string>({"ESt1A", "USt2A", "UN", "Vorsatzdat"}), namen);
    // Adds up the fields of the sections inside each form; the sum has to match the 211 fields
    // reached by internal number.
    EXPECT_EQ(211u, felder);
    EXPECT_EQ(15u, meta().getMetaDataValidierung()->getFelder("/USt2A/Allgemeine_Angaben").size());
    EXPECT_EQ(13u, meta().getMetaDataValidierung()->getUnterContainer("/USt2A").size());
}

TEST(Meta_kelo_50_2018, PflichtFelder) {
    typedef MetaDatenartVZApp::PflichtFeldMenge Menge;
    // Fields of two forms: the 13 fields that are mandatory everywhere, in row 0.
    const boost::any global = meta().getWertParams(
        "PflichtFelder", {Menge{RtExternalIdentifier("3000901", {1, 1}, -2), RtExternalIdentifier("AbsName", {1, 1}, -2)}});
    // A set, since the order of the answer doesn't matter here; the indices are checked one by one
    // in the loop because the names alone wouldn't show them.
    std::set<std::string> namen;
    for (const RtExternalIdentifier& id : boost::any_cast<Menge>(global)) {
        namen.insert(id.getName());
        EXPECT_EQ(std::vector<int>({0, 0}), id.getIndices());
        EXPECT_EQ(-2, id.getUsb());
    }
    EXPECT_EQ(std::set<std::string>({"3000901", "3001101", "3001201", "3011101", "3011301", "3011401", "ordNrArt",
                                     "unterfallart", "vorgang", "Zeitraum", "AbsName", "AbsStr", "AbsOrt"}),
              namen);
    // The form UN alone: its one form-mandatory field.
    const boost::any un =
        meta().getWertParams("PflichtFelder", {Menge{RtExternalIdentifier("3201001", {1, 1}, -2)}});
    // The given field 3201001 only selects the form and isn't in the answer itself. The mandatory
    // field comes with indices {1, 0}, not the {0, 0} of the fields that are mandatory everywhere.
    EXPECT_EQ(Menge({RtExternalIdentifier("3201101", {1, 0}, -2)}), boost::any_cast<Menge>(un));
}

}  // namespace
}  // namespace kelo_50_2018
