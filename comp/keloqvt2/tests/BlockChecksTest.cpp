/*
 * Runs the checks on a single declaration block one at a time and compares what each leaves
 * behind: the returned code, the error ids collected in result, and the lines the fake host logger
 * received. The request, environment, result and host objects come from the fixture and are new
 * for every test; tests that loop over cases therefore reset what the previous case filled. Blocks
 * are mostly filled by hand, but the sub-area test lets the reader build one from XML. The tests
 * for inserted fields pass in metadata, either the small class defined here or that of the real
 * rule set.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/any.hpp>

#include "comp/keloqvt2/BlockChecks.h"
#include "comp/keloqvt2/ErklaerungssteuerReader.h"
#include "comp/keloqvt2/QVTNutzdatenListe.h"
#include "comp/keloqvt2/ResultCode.h"
#include "comp/keloqvt2/tests/FakeMetaDaten.h"
#include "comp/keloqvt2/tests/PipelineFixture.h"
#include "rules/IMetaFeld.h"
#include "ruleset_50_2018/Meta_kelo_50_2018.h"

namespace {

using namespace kelo::qvt2;
using kelo::host::FakeHostData;

class BlockChecksTest : public test::PipelineFixture {};

// The field is required when the flag is set, and blanks do not count as a value: " \t" gives
// 10442 just as the absent field does. Without the flag the rule turns round, so absent and ""
// pass while "1" gives 10441. A null id means that the case expects no error.
TEST_F(BlockChecksTest, AuthenticationFieldFilledExactlyWhenAuthenticated) {
    const QVTIdentifier feld("/USt2A/Allgemeine_Angaben/3000013");
    struct Case {
        bool authentifiziert;
        const char* wert;  // null: field absent
        const char* id;
    } cases[] = {
        {true, "1", nullptr}, {true, " \t", "10442"}, {true, nullptr, "10442"},
        {false, nullptr, nullptr}, {false, "", nullptr}, {false, "1", "10441"},
    };
    for (const Case& c : cases) {
        // Errors accumulate in result, so ids of an earlier case would otherwise still be in
        // errorIds().
        result = ProcessingResult();
        QVTErklDaten block;
        block.setTicket("T");
        // Absent and empty are different cases, so for null the field is not set at all.
        if (c.wert) block.setValue(feld, c.wert);
        request.control.authentifiziert = c.authentifiziert;
        const int code = CheckAuthentification(feld).process(&request.control, &block, &environment, &result);
        EXPECT_EQ(c.id ? RESULT_RULE_ERRORS : RESULT_OK, code);
        EXPECT_EQ(c.id ? std::vector<std::string>({c.id}) : std::vector<std::string>(), errorIds());
    }
    // The logger is not cleared between the cases, so this one check covers the whole table.
    EXPECT_TRUE(host.logger.lines.empty());
}

// The numbers lie just outside the range: 4294967298 is 2^32 + 2 and would become 2 if cut to 32
// bits, and -2147483649 is one below the smallest int. The XML names the fields in descending
// order, the errors are expected in ascending order, so the order comes from the identifiers and
// not from the document.
TEST_F(BlockChecksTest, UnusableSubAreasBecomeEntriesInIdentifierOrder) {
    // Sub-areas that are no number, or outside the 32-bit range, are not
    // narrowed into some other sub-area but reported.
    const std::string felder =
        "<Usb nr=\"4294967298\"><Feld nr=\"3002202\" lfdNr=\"1\" index=\"1\" wert=\"a\"/></Usb>"
        "<Usb nr=\"x1\"><Feld nr=\"3001401\" lfdNr=\"2\" index=\"3\" wert=\"b\"/></Usb>"
        "<Usb nr=\"-2147483649\"><Feld nr=\"3000901\" lfdNr=\"1\" index=\"1\" wert=\"c\"/></Usb>";
    // The ticket 7 of this header is expected again in each error entry.
    FakeHostData tds(
        "<Tarvek xmlns=\"http://www.example.org/tarvek\" version=\"11\"><DatenTeil><Nutzdatenblock>"
        "<NutzdatenHeader version=\"11\"><NutzdatenTicket>7</NutzdatenTicket><Empfaenger id=\"F\">9198</Empfaenger>"
        "</NutzdatenHeader><Nutzdaten><Jahressteuererklaerung version=\"1\"><Vorsatz><StNr>9198012345678</StNr>"
        "</Vorsatz>" +
        felder + "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock></DatenTeil></Tarvek>");
    // A reading error has to end the test here, because the next line takes the first block out of
    // the list that readTds leaves in tds.
    ASSERT_EQ(0, ErklaerungssteuerReader(nullptr).readTds(&tds, kelo_50_2018::Meta_kelo_50_2018::instance()));
    QVTDaten* block = dynamic_cast<QVTNutzdatenListe*>(tds.getNutzdaten())->at(0);

    EXPECT_EQ(RESULT_RULE_ERRORS,
              CheckNotParsableUntersachbereiche().process(&request.control, block, &environment, &result));
    // The loop below calls getError(0) to getError(2), so a wrong count must stop the test.
    ASSERT_EQ(3u, result.getErrorCount());
    // The text gives the place as field/form copy.row@sub-area. For field 3001401 with lfdNr 2,
    // index 3 and sub-area x1 that is $3001401/2.3@x1$; the sub-area appears as it was written in
    // the XML.
    const struct {
        const char* feld;
        const char* zeile;
        const char* vordruck;
        const char* usb;
        const char* text;
    } expected[] = {
        {"3000901", "1", "1", "-2147483649",
         "Für das Feld '$3000901/1.1@-2147483649$' wurde kein oder ein ungültiger USB angegeben."},
        {"3001401", "3", "2", "x1", "Für das Feld '$3001401/2.3@x1$' wurde kein oder ein ungültiger USB angegeben."},
        {"3002202", "1", "1", "4294967298",
         "Für das Feld '$3002202/1.1@4294967298$' wurde kein oder ein ungültiger USB angegeben."},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const ResultEntry& e = result.getError(i);
        EXPECT_EQ("7", e.Nutzdatenticket);
        EXPECT_EQ(expected[i].feld, e.Feldidentifikator);
        EXPECT_EQ(expected[i].zeile, e.Mehrfachzeilenindex);
        EXPECT_EQ(expected[i].vordruck, e.LfdNrVordruck);
        EXPECT_EQ(expected[i].usb, e.Untersachbereich);
        EXPECT_EQ("formalePruefung", e.RegelName);
        EXPECT_EQ("keinUsbAngegeben", e.FachlicheFehlerId);
        EXPECT_EQ(expected[i].text, e.Text);
    }
}

// A declaration without unusable sub-areas passes. A plain QVTDaten, which is no declaration, ends
// in an unexpected error that shows in the code alone: result stays without entries over both
// calls.
TEST_F(BlockChecksTest, NoUnusableSubAreaOrNoDeclaration) {
    QVTErklDaten block;
    EXPECT_EQ(RESULT_OK, CheckNotParsableUntersachbereiche().process(&request.control, &block, &environment, &result));
    QVTDaten plain("/p");
    EXPECT_EQ(RESULT_UNEXPECTED_ERROR,
              CheckNotParsableUntersachbereiche().process(&request.control, &plain, &environment, &result));
    EXPECT_EQ(0u, result.getErrorCount());
}

// For type F, blanks around the number are accepted and the office must be known; then the tax
// number has to begin with the same office, so 9201... against 9101 gives 10010. With order type O
// and no tax number that comparison does not apply. An empty recipient is invalid and also yields
// 10422. Type L with "9" gives 10422 as a plain rule error, and with an empty type even "abc"
// passes.
TEST_F(BlockChecksTest, RecipientOfTheDataHeader) {
    // Office 9101 is known to the fake lookup, 9198 is not.
    struct Case {
        const char* what;
        const char* empfaenger;
        const char* typ;
        const char* ordNrArt;
        const char* stNr;
        int expected;
        std::vector<std::string> ids;
    } cases[] = {
        {"known office", " 9101 ", "F", "S", "9101012345678", RESULT_OK, {}},
        {"tax number of another office", "9101", "F", "S", "9201012345678", RESULT_RULE_ERRORS, {"10010"}},
        {"new registration", "9101", "F", "O", "", RESULT_OK, {}},
        {"unknown office", "9198", "F", "S", "9198012345678", RESULT_INVALID_RECIPIENT, {}},
        {"not a number", "91a1", "F", "S", "91a1012345678", RESULT_INVALID_RECIPIENT, {}},
        {"empty recipient", "", "F", "O", "", RESULT_INVALID_RECIPIENT, {"10422"}},
        {"type L", "9", "L", "S", "9101012345678", RESULT_RULE_ERRORS, {"10422"}},
        {"other type", "abc", "", "S", "", RESULT_OK, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last expectation also demands that the line is absent, so one left over from an
        // earlier case would make it fail.
        host.logger.clear();
        result = ProcessingResult();
        QVTErklDaten block;
        block.setEmpfaenger(c.empfaenger);
        block.setEmpfaengerId(c.typ);
        block.setOrdNrArt(c.ordNrArt);
        block.setStNr(c.stNr);
        EXPECT_EQ(c.expected, CheckErklEmpfaenger().process(&request.control, &block, &environment, &result));
        EXPECT_EQ(c.ids, errorIds());
        // The line belongs to RESULT_INVALID_RECIPIENT alone; cases ending in RESULT_RULE_ERRORS
        // must not log it.
        EXPECT_EQ(c.expected == RESULT_INVALID_RECIPIENT,
                  logged(4, "Ungueltiger Eintrag im Empfaenger im NutzdatenHeader"));
    }
}

// Metadata that knows fields by name with their inserted-field code; the
// name "kaputt" makes the lookup fail.
class CodeMeta : public tarvekrules_35_0::IMetaDatenartVZApp {
public:
    // A field whose one metadata value is the inserted-field code, stored as std::string.
    struct Feld : test::WerteMetaFeld {
        explicit Feld(const std::string& code)
            : test::WerteMetaFeld({{tarvekrules_35_0::IMetaFeld::KEY_EingefuegtKennzeichen, code}}) {}
    };
    // getWertParams hands out pointers to these entries, so the object has to outlive the check.
    // Adding further fields does not move existing map nodes.
    std::map<std::string, Feld> felder;
    // Names in the order they were looked up, repeats included; mutable because the lookup is a
    // const method.
    mutable std::vector<std::string> gefragt;
    // Here and in the next two methods a static local gives the returned reference an object that
    // outlives the call.
    const std::set<std::string>& getSchluessel() const override {
        static const std::set<std::string> keys;
        return keys;
    }
    const std::string& getName() const override {
        static const std::string name("CodeMeta");
        return name;
    }
    const boost::any& getWert(const std::string&) const override {
        static const boost::any none;
        return none;
    }
    // The key is ignored and the first parameter is taken as the field name. An empty parameter
    // list, or a parameter that is not exactly a std::string, throws. The name is recorded before
    // the deliberate failure, so failed lookups are counted as well.
    boost::any getWertParams(const std::string&, const std::vector<boost::any>& parameter) const override {
        const std::string name = boost::any_cast<std::string>(parameter.at(0));
        gefragt.push_back(name);
        if (name == "kaputt") throw std::runtime_error("Tabelle defekt");
        auto it = felder.find(name);
        // any_cast matches the exact type, so the pointer is stored as const IMetaFeld* and not as
        // a pointer to Feld. An unknown name gives an any that holds a null pointer, not an empty
        // any.
        return static_cast<const tarvekrules_35_0::IMetaFeld*>(it == felder.end() ? nullptr : &it->second);
    }
};

// Only the exact codes "J" and "P" refuse a field: lower-case "j", the empty code and "JP" do not.
// The check goes on after the first hit, since both /a and /b are reported. A field without
// metadata is logged at level 3, below the level 4 of the refusals.
TEST_F(BlockChecksTest, InsertedFieldsAreRefused) {
    CodeMeta meta;
    meta.felder.emplace("/a", CodeMeta::Feld("J"));
    meta.felder.emplace("/b", CodeMeta::Feld("P"));
    meta.felder.emplace("/c", CodeMeta::Feld("j"));
    meta.felder.emplace("/d", CodeMeta::Feld(""));
    meta.felder.emplace("/e", CodeMeta::Feld("JP"));
    QVTErklDaten block;
    for (const char* name : {"/a", "/b", "/c", "/d", "/e", "/unbekannt"}) block.setValue(QVTIdentifier(name), "1");
    EXPECT_EQ(RESULT_INSERTED_FIELDS,
              CheckEingefuegtKennzeichen(&meta).process(&request.control, &block, &environment, &result));
    EXPECT_TRUE(logged(4, "Nutzdaten enthalten das Feld \"/a\" mit dem Eingefuegt-Kennzeichen \"J\" oder \"P\""));
    EXPECT_TRUE(logged(4, "Nutzdaten enthalten das Feld \"/b\" mit dem Eingefuegt-Kennzeichen \"J\" oder \"P\""));
    EXPECT_FALSE(logged(4, "\"/c\""));
    EXPECT_FALSE(logged(4, "\"/e\""));
    EXPECT_TRUE(logged(3, "Unbekanntes Feld \"/unbekannt\" - Meta-Informationen nicht gefunden, evtl. ist der "
                          "XML-Datensatz nicht korrekt aufgebaut."));
}

// Rows of one field follow one another: each row is judged, its field looked up once.
TEST_F(BlockChecksTest, InsertedFieldCheckJudgesEveryRow) {
    CodeMeta meta;
    meta.felder.emplace("/a", CodeMeta::Feld("J"));
    meta.felder.emplace("/c", CodeMeta::Feld(""));
    QVTErklDaten block;
    for (const char* name : {"/a", "/c", "/unbekannt"}) {
        // Row numbers are the second index, so the three rows of a name are neighbours in the
        // block.
        for (int zeile = 1; zeile <= 3; ++zeile) block.setValue(QVTIdentifier(name, {1, zeile}), "1");
    }
    EXPECT_EQ(RESULT_INSERTED_FIELDS,
              CheckEingefuegtKennzeichen(&meta).process(&request.control, &block, &environment, &result));
    // Nine values lead to three lookups. The null answer for /unbekannt is reused for its other
    // rows just like a found field.
    EXPECT_EQ(meta.gefragt, (std::vector<std::string>{"/a", "/c", "/unbekannt"}));
    int eingefuegt = 0;
    int unbekannt = 0;
    // One line per row is expected, so the lines are counted instead of merely looked for.
    for (const auto& line : host.logger.lines) {
        if (line.text.find("Nutzdaten enthalten das Feld \"/a\"") != std::string::npos) ++eingefuegt;
        if (line.text.find("Unbekanntes Feld \"/unbekannt\"") != std::string::npos) ++unbekannt;
    }
    EXPECT_EQ(eingefuegt, 3);
    EXPECT_EQ(unbekannt, 3);
}

// A field without metadata does not change the result, but a lookup that throws does: the check
// turns the exception into RESULT_UNEXPECTED_ERROR and puts its text at the end of the log line.
TEST_F(BlockChecksTest, InsertedFieldCheckPassesOrFailsOnMetadataError) {
    CodeMeta meta;
    meta.felder.emplace("/d", CodeMeta::Feld(""));
    QVTErklDaten block;
    block.setValue(QVTIdentifier("/d"), "1");
    block.setValue(QVTIdentifier("/unbekannt"), "1");
    EXPECT_EQ(RESULT_OK, CheckEingefuegtKennzeichen(&meta).process(&request.control, &block, &environment, &result));

    block.setValue(QVTIdentifier("kaputt"), "1");
    EXPECT_EQ(RESULT_UNEXPECTED_ERROR,
              CheckEingefuegtKennzeichen(&meta).process(&request.control, &block, &environment, &result));
    EXPECT_TRUE(logged(4, "Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu \"kaputt\" : Tabelle defekt"));
}

TEST_F(BlockChecksTest, TheRuleSetMarksItsEnrichedFieldsAsInserted) {
    // A declaration carrying what an earlier run's enrichment wrote is refused.
    const tarvekrules_35_0::IMetaDatenartVZApp* meta = kelo_50_2018::Meta_kelo_50_2018::instance();
    QVTErklDaten block;
    // An ordinary field of the same rule set passes first, so the refusal further down comes from
    // the added field.
    block.setValue(QVTIdentifier("/USt2A/Allgemeine_Angaben/3000901"), "Name");
    EXPECT_EQ(RESULT_OK, CheckEingefuegtKennzeichen(meta).process(&request.control, &block, &environment, &result));
    // The path is asked from the metadata by the short field number, not spelled out here.
    block.setValue(QVTIdentifier(getPfadName("0100070", *meta)), "ABC");
    EXPECT_EQ(RESULT_INSERTED_FIELDS,
              CheckEingefuegtKennzeichen(meta).process(&request.control, &block, &environment, &result));
}

}  // namespace
