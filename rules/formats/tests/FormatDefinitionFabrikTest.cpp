#include "rules/formats/FormatDefinitionFabrik.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "rules/formats/FormatDefinitionDatumBereich.h"
#include "rules/formats/FormatDefinitionJaNein.h"
#include "rules/formats/FormatDefinitionString.h"
#include "rules/formats/FormatDefinitionZahl.h"
#include "rules/formats/tests/FormatTestHilfen.h"

namespace {

using namespace tarvekrules_35_0;

// The list ends with a nullptr entry, since ENUMERATION passes it on without a length.
const char* const WERTE[] = {"01", nullptr};
// The records stand at namespace scope because their addresses are used in constant expressions by
// the static_asserts below; they also outlive the formats built from them.
const FormatParameterZahl ZAHL = {false, true, false, -1, 0, 0, -1, 0, -1, 0, false, nullptr,
                                  nullptr};
const FormatParameterString STRING = {-1, 10, -1, 10, nullptr, nullptr, false, false};
const FormatParameterDatum DATUM = {"dd.MM.yyyy", false, 0};
const FormatParameterDatumBereich BEREICH = {"dd.MM.yyyy", false, "-", 0};
const FormatParameterJa JA = {"X"};
const FormatParameterJaNein JA_NEIN = {"1", "2"};
const FormatParameterVordefiniert VORDEFINIERT = {5, 34, "IBAN"};
const FormatParameterEnumeration ENUMERATION = {"falsch", WERTE, nullptr, nullptr, nullptr,
                                                nullptr};
const FormatParameterNichtAbgeschlosseneEnumeration OFFEN = {3, WERTE};

// The factory returns a raw pointer that the caller owns; wrapping it at once keeps the tests from
// leaking it.
std::unique_ptr<IFormatDefinition> erzeuge(FormatArt art, FormatParameterVerweis parameter) {
    return std::unique_ptr<IFormatDefinition>(createFormatDefinition(art, parameter));
}

// Returns the exception's text, or "erzeugt" if building succeeded; the object built here is
// destroyed immediately.
std::string fehler(FormatArt art, FormatParameterVerweis parameter) {
    try {
        erzeuge(art, parameter);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "erzeugt";
}

// Kinds 7 and 8 answer with 1, the kind of a string, and can be told apart only by their
// "Feldtyp". Kind 6 is left out because it needs a registered creator.
TEST(FormatDefinitionFabrikTest, EveryKindBuildsItsClass) {
    const struct {
        FormatArt art;
        FormatParameterVerweis parameter;
        FormatArt antwort;
        const char* feldtyp;
    } faelle[] = {
        {0, &ZAHL, 0, "Zahl"},
        {1, &STRING, 1, "String"},
        {2, &DATUM, 2, "Datum"},
        {3, &BEREICH, 3, "DatumBereich"},
        {4, &JA, 4, "Ja"},
        {5, &JA_NEIN, 5, "JaNein"},
        {7, &ENUMERATION, 1, "Enumeration"},
        {8, &OFFEN, 1, "NichtAbgeschlosseneEnumeration"},
    };
    for (const auto& fall : faelle) {
        const std::unique_ptr<IFormatDefinition> format = erzeuge(fall.art, fall.parameter);
        // The assertion ends the test here, since the next lines dereference the pointer.
        ASSERT_NE(nullptr, format);
        EXPECT_EQ(fall.antwort, format->getFormatArt()) << fall.art;
        EXPECT_EQ(fall.feldtyp, boost::any_cast<std::string>(format->getAttribut("Feldtyp")));
    }
    // The temporary owner lives until the end of the full expression, so the pointer is still
    // valid while dynamic_cast inspects it.
    EXPECT_NE(nullptr, dynamic_cast<FormatDefinitionZahl*>(erzeuge(0, &ZAHL).get()));
    EXPECT_NE(nullptr, dynamic_cast<FormatDefinitionDatumBereich*>(erzeuge(3, &BEREICH).get()));
    EXPECT_NE(nullptr, dynamic_cast<FormatDefinitionString*>(erzeuge(7, &ENUMERATION).get()));
}

// The numbers lie above and below the known kinds. The message names the number, even though the
// record passed along belongs to another kind.
TEST(FormatDefinitionFabrikTest, UnknownCodesAreAnError) {
    EXPECT_EQ("Fehlerhafte Codeerzeugung: Unbekannte Formatart '9'", fehler(9, &ZAHL));
    EXPECT_EQ("Fehlerhafte Codeerzeugung: Unbekannte Formatart '100'", fehler(100, &ZAHL));
    EXPECT_EQ("Fehlerhafte Codeerzeugung: Unbekannte Formatart '-1'", fehler(-1, &ZAHL));
}

// A record is never read as the struct of another kind, nor a missing one read at all.
TEST(FormatDefinitionFabrikTest, RecordOfAnotherKindIsAnError) {
    const struct {
        FormatArt art;
        FormatParameterVerweis parameter;
        const char* text;
    } faelle[] = {
        {FORMATART_STRING, &ZAHL, "Fehlerhafte Codeerzeugung: Formatparameter passen nicht zur Formatart '1'"},
        {FORMATART_ZAHL, &JA, "Fehlerhafte Codeerzeugung: Formatparameter passen nicht zur Formatart '0'"},
        {FORMATART_ENUMERATION, &OFFEN, "Fehlerhafte Codeerzeugung: Formatparameter passen nicht zur Formatart '7'"},
        {FORMATART_JA, FormatParameterVerweis(), "Fehlerhafte Codeerzeugung: Formatparameter passen nicht zur Formatart '4'"},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(fall.text, fehler(fall.art, fall.parameter)) << fall.art;
    }
    // These checks run at compile time: the kind is fixed by the pointer's type, and an untyped
    // pointer cannot be turned into a reference at all.
    static_assert(FormatParameterVerweis(&ZAHL).art() == FORMATART_ZAHL, "the kind follows from the record type");
    static_assert(FormatParameterVerweis(&OFFEN).art() == FORMATART_NICHT_ABGESCHLOSSENE_ENUMERATION, "");
    static_assert(!std::is_constructible<FormatParameterVerweis, const void*>::value, "no untyped records");
}

IFormatDefinition* stellvertreter(const FormatParameterVordefiniert& parameter) {
    const FormatParameterString laenge = {parameter.MinLaenge, parameter.MaxLaenge, -1, -1,
                                          nullptr, nullptr, false, false};
    return new FormatDefinitionString(laenge);
}

TEST(FormatDefinitionFabrikTest, PredefinedKindNeedsItsCreator) {
    // Clearing the creator first makes the failure independent of what was registered before; the
    // old one is kept for the end.
    const ErzeugerVordefiniert vorher = setzeErzeugerVordefiniert(nullptr);
    EXPECT_EQ("Ungueltiger Vordefinierter Typ", fehler(6, &VORDEFINIERT));
    // The setter returns the previous creator, here the nullptr just set.
    EXPECT_EQ(nullptr, setzeErzeugerVordefiniert(&stellvertreter));
    const std::unique_ptr<IFormatDefinition> format = erzeuge(6, &VORDEFINIERT);
    ASSERT_NE(nullptr, format);
    EXPECT_EQ(34, boost::any_cast<int>(format->getAttribut("MaxLaenge")));
    EXPECT_EQ(&stellvertreter, setzeErzeugerVordefiniert(vorher));
}

// A format that keeps the interface's conversion.
class OhneKonvertierung : public IFormatDefinition {
public:
    // Only the members the test does not care about are filled in with neutral answers;
    // konvertiere is not overridden, so calls to it reach the interface's own version.
    std::int32_t pruefe(const FormatPruefungsKontext&, const IMetaDataValidierung*) const override {
        return 0;
    }
    // The result is a reference, so a local empty value would be gone by the time the caller reads
    // it.
    const boost::any& getAttribut(const std::string&) const override { return leeresAttribut(); }
    std::string getNullwert(const IMetaDataValidierung*,
                            const DarstellungsInformation&) const override {
        return std::string();
    }
    FormatArt getFormatArt() const override { return 99; }
    std::int32_t vergleiche(const std::string&, const std::string&) const override { return 0; }
};

// The comma and the displayed point differ, so a conversion that handled numbers would change the
// text. The inherited one returns it as it came in both directions.
TEST(FormatDefinitionFabrikTest, InterfaceConversionKeepsTheValue) {
    const OhneKonvertierung format;
    const KonvertierungsInformation ki(',', formats_test::darstellung({{"DezimalTrenner", "."}}),
                                       2018);
    EXPECT_EQ("1,5", format.konvertiere("1,5", &ki, true, nullptr));
    EXPECT_EQ("1.5", format.konvertiere("1.5", &ki, false, nullptr));
}

}  // namespace
