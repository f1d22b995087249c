/*
 * Checks the text formatters by sending single fields through the registry and comparing two
 * results: the printed text and a second text that the formatter may fill. The helper run builds
 * the field and its context, picks the formatter by the field format and returns both texts;
 * tables of cases go through expectCases, which uses the year 2018 and no view. Tests that need a
 * host conversion or display texts pass in a small view whose lookup answers as the test decides.
 */
#include "comp/keloqvt2/print/Formatter.h"

#include <gtest/gtest.h>

#include "comp/keloqvt2/print/PrintDaten.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeLookup.h"

namespace {

using kelo::print2::BaseIntrusivePtr;
using kelo::print2::DataField;
using kelo::print2::FormatState;
using namespace kelo::print2::businesslogic::formatter;

// One field as the engine hands it over; only what the formatters read.
struct FieldCase {
    // The defaults describe a field without a decimal setting (-1), pattern or type, so a case
    // names just what its formatter depends on.
    FieldCase(std::string feldformat_, std::string wert_, int nachkommastellen_ = -1, std::string format_ = "",
              std::string kennung_ = "/USt2A/Abschnitt/3000000", std::string feldtyp_ = "")
        : feldformat(feldformat_), wert(wert_), nachkommastellen(nachkommastellen_), format(format_),
          kennung(kennung_), feldtyp(feldtyp_) {}
    std::string feldformat;
    std::string wert;
    int nachkommastellen;
    std::string format;
    std::string kennung;
    std::string feldtyp;
};

// Both texts start empty. An empty second text can therefore mean that the formatter never touched
// it, as with a year or a JJJJMMTT date.
struct Formatted {
    std::string text;
    std::string second;
};

// A lookup whose tax-number conversion answers as told.
class Lookup : public kelo::host::FakeHostLookup {
public:
    // Zero means the conversion worked. With another value the output text is left alone, and the
    // formatter has to fall back to the stored number.
    int antwort = 0;
    int formatSteuernummer(const std::string& steuernummer, std::string& formatted) override {
        if (antwort == 0) {
            formatted = "FMT(" + steuernummer + ")";
        }
        return antwort;
    }
};

// A view whose enumeration display texts are "<name>:<value>".
class View : public kelo::qvt2::PrintDaten {
public:
    // Built without declaration, validator or control data; only the lookup and the display text
    // below are usable in these tests.
    explicit View(kelo::plugin2::iface::IHostLookup* lookup)
        : PrintDaten(nullptr, 0, 1, nullptr, nullptr, "", lookup) {}
    std::string getOberflaechenwert(const std::string& name, const std::string& value) override {
        return name + ":" + value;
    }
};

// The field is held by a local counted pointer, and the context works on the raw pointer, so both
// must last until format has returned. The result holds copies and can outlive them.
Formatted run(const FieldCase& input, const std::string& vz = "2018", kelo::plugin2::iface::IPrintDaten* view = nullptr,
              FormatState* state = nullptr) {
    BaseIntrusivePtr<DataField> field(new DataField);
    field->setFeldformat(input.feldformat);
    field->setWert(input.wert);
    field->setNachkommastellen(input.nachkommastellen);
    // One pattern text serves as number format and as date format, so a case can give "ha/a/m" or
    // "TT.MM." in the same place.
    field->setFormat(input.format);
    field->setDatumsformat(input.format);
    field->setKennung(input.kennung);
    field->setFeldtyp(input.feldtyp);
    FieldContext context(field.get());
    context.setVeranlagungszeitraum(vz);
    context.setPrintDaten(view);
    context.setState(state);
    Formatted out;
    // The registry keeps ownership of the formatter, which is why nothing is released here.
    out.text = FormatterRegistry::getInstance().getFormatter(input.feldformat)->format(context, &out.second);
    return out;
}

struct Case {
    FieldCase field;
    std::string text;
    std::string second;
};

// Each message carries format and value, because the line number alone would not tell which row of
// a table failed.
void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const Formatted out = run(c.field);
        EXPECT_EQ(out.text, c.text) << c.field.feldformat << " '" << c.field.wert << "'";
        EXPECT_EQ(out.second, c.second) << c.field.feldformat << " '" << c.field.wert << "'";
    }
}

// A point in the input is the decimal point and becomes a comma, while points in the output
// separate thousands: -1234.5 turns into -1.234,5. The sign is not counted when grouping, and a
// value that already has a comma keeps it.
TEST(FormatterTest, NumbersAreGroupedWithDecimalComma) {
    expectCases({
        {{"Zahl", "1234567", 0}, "1.234.567", "1.234.567"},
        {{"Zahl", "-1234.5", 0}, "-1.234,5", "-1.234,5"},
        {{"Zahl", "999", 0}, "999", "999"},
        {{"Zahl", "123", 0}, "123", "123"},
        {{"Zahl", "12,5", 0}, "12,5", "12,5"},
        {{"Zahl", "1000000", -1}, "1.000.000", "1.000.000"},
        {{"Zahl", "+1234", 0}, "+1.234", "+1.234"},
        {{"GeldBetragOhneCent", "1234567", 0}, "1.234.567", "1.234.567"},
    });
}

// Without a decimal separator the last two digits are the cents: 1234567 splits into 12345 and 67
// and prints as 12.345,67. Short values are padded with zeros, so 7 becomes 0,07. A value with a
// separator is not split again. The last row shows that two decimals have the same effect on
// "Zahl".
TEST(FormatterTest, MoneyWithCents) {
    expectCases({
        {{"GeldBetragMitCent", "1234567", 2}, "12.345,67", "12.345,67"},
        {{"GeldBetragMitCent", "1234567.89", 2}, "1.234.567,89", "1.234.567,89"},
        {{"GeldBetragMitCent", "7", 2}, "0,07", "0,07"},
        {{"GeldBetragMitCent", "12", 2}, "0,12", "0,12"},
        {{"GeldBetragMitCent", "123.45", 2}, "123,45", "123,45"},
        // One decimal is padded to two, not split as cents.
        {{"GeldBetragMitCent", "1234.5", 2}, "1.234,50", "1.234,50"},
        {{"GeldBetragMitCent", "-1234.5", 2}, "-1.234,50", "-1.234,50"},
        {{"GeldBetragMitCent", "-7", 2}, "-0,07", "-0,07"},
        {{"Zahl", "5", 2}, "0,05", "0,05"},
    });
}

// The padding used for short amounts must not apply here: an empty value with two decimals stays
// empty and does not become 0,00.
TEST(FormatterTest, EmptyNumberPrintsEmpty) {
    for (const int decimals : {-1, 0, 2}) {
        for (const char* name : {"Zahl", "GeldBetragMitCent", "GeldBetragOhneCent"}) {
            const Formatted out = run({name, "", decimals});
            EXPECT_EQ(out.text, "") << name << " " << decimals;
            EXPECT_EQ(out.second, "") << name << " " << decimals;
        }
    }
}

// Area digits are taken in pairs from the right, and missing places are filled with zeros: 12345
// gives 1/23/45 and 7 gives 0/00/07.
TEST(FormatterTest, AreaAndYear) {
    expectCases({
        {{"Zahl", "12345", 0, "ha/a/m"}, "1/23/45", "1/23/45"},
        {{"Zahl", "123456", 0, "ha/a/m"}, "12/34/56", "12/34/56"},
        {{"Zahl", "7", 0, "ha/a/m"}, "0/00/07", "0/00/07"},
        // A year stays as it is and leaves the second text alone.
        {{"Zahl", "2018", 0, "JJJJ"}, "2018", ""},
    });
}

// Patterns without a year get the year of assessment, so "05.01." prints as 05.01.2018, but its
// second text holds just the stored digits 0501. For a month alone the second text equals the
// printed one, 12.2018.
TEST(FormatterTest, DatesOfEveryPattern) {
    expectCases({
        {{"Datum", "20180105", -1, "JJJJMMTT"}, "05.01.2018", ""},
        {{"Datum", "05.01.", -1, "TT.MM."}, "05.01.2018", "0501"},
        {{"Datum", "12", -1, "MM"}, "12.2018", "12.2018"},
        {{"Datum", "31.12.2018", -1, "dd.MM.yyyy"}, "31.12.2018", "31122018"},
    });
    // The pattern needs eight characters. A shorter value is not printed as it stands but ends in
    // an exception, which callers of format have to expect.
    EXPECT_THROW(run({"Datum", "2018", -1, "JJJJMMTT"}), std::out_of_range);
}

// The printed range stays as stored; only the second text is cut to 2018. A start in 2017 becomes
// 0101 and an end in 2019 becomes 3112, so 01.03.2017-30.06.2018 gives 01013006. A range wholly
// before or after the year gives "keinWert". This applies to certain field ids; the last row has
// another id and keeps its digits with both years.
TEST(FormatterTest, DateRangesAgainstTheYearOfAssessment) {
    const std::string special = "/X/Y/0500703";
    expectCases({
        {{"DatumBereich", "01.03.2017-30.06.2018", -1, "", special}, "01.03.2017-30.06.2018", "01013006"},
        {{"DatumBereich", "01.03.2018-30.11.2018", -1, "", special}, "01.03.2018-30.11.2018", "01033011"},
        {{"DatumBereich", "01.03.2018-30.11.2019", -1, "", "/A/0501903"}, "01.03.2018-30.11.2019", "01033112"},
        {{"DatumBereich", "01.01.2016-31.12.2017", -1, "", "/A/0503903"}, "01.01.2016-31.12.2017", "keinWert"},
        {{"DatumBereich", "01.01.2019-31.12.2019", -1, "", special}, "01.01.2019-31.12.2019", "keinWert"},
        // Every range of this form: only the digits.
        {{"DatumBereich", "01.03.2017-30.06.2018", -1, "", "/USt2A/Allgemeine_Angaben/3001401"},
         "01.03.2017-30.06.2018", "0103201730062018"},
    });
}

// "true" and "false" become "ja" and "nein", and other values such as "1" or "2" pass unchanged.
// The path matters as well: the two ZMDO fields print with a capital letter, while 3000601 and
// 3201101 keep the stored word.
TEST(FormatterTest, YesAndYesNo) {
    expectCases({
        {{"Ja", "true", -1, "", "/USt2A/Allgemeine_Angaben/3000601"}, "true", "true"},
        {{"Ja", "true", -1, "", "/EUn/A/1"}, "ja", "ja"},
        {{"Ja", "1", -1, "", "/EUn/A/1"}, "1", "1"},
        {{"JaNein", "false", -1, "", "/EUn/A/1"}, "nein", "nein"},
        {{"JaNein", "true", -1, "", "/EUn/A/1"}, "ja", "ja"},
        {{"JaNein", "true", -1, "", "/ZMDO/Allgemeine_Daten/widerruf"}, "Ja", "Ja"},
        {{"JaNein", "false", -1, "", "/ZMDO/Allgemeine_Daten/anzeige"}, "Nein", "Nein"},
        {{"JaNein", "2", -1, "", "/ZMDO/Allgemeine_Daten/anzeige"}, "2", "2"},
        {{"JaNein", "false", -1, "", "/UN/Vorsteuer_Verguetungsverfahren_beim_BZSt/3201101"}, "false", "false"},
    });
}

// The type is given twice in each row, as format and as field type, because this formatter needs
// the latter too. Only the month date changes: its second text loses the slash, so 12/18 becomes
// 1218.
TEST(FormatterTest, PredefinedTypes) {
    expectCases({
        {{"IBAN", "DE02120300000000202051", -1, "", "/UN/A/3201001", "IBAN"},
         "DE02120300000000202051", "DE02120300000000202051"},
        {{"DATUM_MMJJ", "12/18", -1, "", "/A/1", "DATUM_MMJJ"}, "12/18", "1218"},
        {{"Laenderkuerzel", "DE", -1, "", "/A/1", "Laenderkuerzel"}, "DE", "DE"},
        {{"Länderkürzel", "DE", -1, "", "/A/1", "Länderkürzel"}, "DE", "DE"},
    });
}

TEST(FormatterTest, TaxNumberThroughTheHostLookup) {
    kelo::host::FakeHost host;
    Lookup lookup;
    View view(&lookup);
    const FieldCase input{"Steuernummer", "9181081508155", -1, "", "/Vorsatzdat/Vorsatzdaten/StNr", "Steuernummer"};

    // On success the converted number is printed, while the second text keeps the stored digits.
    lookup.antwort = 0;
    Formatted out = run(input, "2018", &view);
    EXPECT_EQ(out.text, "FMT(9181081508155)");
    EXPECT_EQ(out.second, "9181081508155");

    // A failed conversion is no error for the print: the stored number appears unconverted.
    lookup.antwort = 1;
    out = run(input, "2018", &view);
    EXPECT_EQ(out.text, "9181081508155");

    // Without a view the stored value is printed.
    out = run(input);
    EXPECT_EQ(out.text, "9181081508155");
}

// The format name finds the formatter, but the field type is empty. The value is still printed,
// the second text is not filled, and the log names the field.
TEST(FormatterTest, PredefinedWithoutTypeIsLogged) {
    kelo::host::FakeHost host;
    const Formatted out = run({"IBAN", "X", -1, "", "/UN/A/3201001", ""});
    EXPECT_EQ(out.text, "X");
    EXPECT_EQ(out.second, "");
    EXPECT_TRUE(host.logger.contains("Illegales Feldformat für VordefiniertFormatter: /UN/A/3201001"));
}

// The first run has no such variable in the state and prints the stored code. After the variable
// has been added to the local store, the same field prints the view's display text, and the second
// text remains the code 01.
TEST(FormatterTest, EnumerationPrintsItsDisplayTextOnlyWhenTheTemplateAsks) {
    kelo::host::FakeHost host;
    Lookup lookup;
    View view(&lookup);
    FormatState state;
    const FieldCase input{"Enumeration", "01", -1, "", "/Vorsatzdat/Vorsatzdaten/vorgang"};

    Formatted out = run(input, "2018", &view, &state);
    EXPECT_EQ(out.text, "01");
    EXPECT_EQ(out.second, "01");

    BaseIntrusivePtr<kelo::print2::FormatStateVariables> local;
    // An assertion rather than an expectation, because the store is dereferenced on the next line.
    ASSERT_TRUE(state.getVariables(FormatState::VARIABLE_SCOPE_LOCAL, local));
    local->setStringVariable("oberflaechenwertDrucken", "");
    out = run(input, "2018", &view, &state);
    EXPECT_EQ(out.text, "/Vorsatzdat/Vorsatzdaten/vorgang:01");
    EXPECT_EQ(out.second, "01");
}

TEST(FormatterTest, UnknownAndPlainFormatNames) {
    kelo::host::FakeHost host;
    expectCases({
        {{"NichtAbgeschlosseneEnumeration", "abc"}, "abc", "abc"},
        {{"Bundessteuernummer", "123"}, "123", "123"},
        {{"String", "1234567"}, "1234567", "1234567"},
    });
    // Must come before the unknown name below, which does log: the three names above count as
    // known and may not leave a message.
    EXPECT_TRUE(host.logger.lines.empty());
    // An unknown format falls back to plain text, so the digits are not grouped as "Zahl" would
    // do.
    const Formatted out = run({"Foo", "1234567"});
    EXPECT_EQ(out.text, "1234567");
    EXPECT_TRUE(host.logger.contains("Unbekanntes Feldformat: Foo. Es wird das Feldformat 'String' verwendet."));
}

// Compares addresses: "IBAN" and "Steuernummer" share one object, and so do "String" and
// "Bundessteuernummer". State kept inside a formatter would thus leak from one format name to the
// other.
TEST(FormatterTest, RegistrySharesOnePredefinedFormatter) {
    FormatterRegistry& registry = FormatterRegistry::getInstance();
    EXPECT_EQ(registry.getFormatter("IBAN"), registry.getFormatter("Steuernummer"));
    EXPECT_EQ(registry.getFormatter("String"), registry.getFormatter("Bundessteuernummer"));
    EXPECT_NE(registry.getFormatter("GeldBetragMitCent"), registry.getFormatter("Zahl"));
    EXPECT_NE(dynamic_cast<GeldMitCentFormatter*>(registry.getFormatter("GeldBetragMitCent")), nullptr);
}

}  // namespace
