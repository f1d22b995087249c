/*
 * Runs the whole engine over small page descriptions and judges a run by its code, its last error,
 * the events that the test plug-ins record, and the PDF it leaves. A test fills daten_ with field
 * values, calls run and then looks at the results; descriptions come from the constants and
 * builders here or are written in the test. Checks of printed text read the PDF back with
 * pdftotext and are skipped where it is missing. Two things are shared beyond a single test: the
 * event list, cleared in SetUp, and the flag that cuts a read of libharu short.
 */
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>
#include <hpdf.h>

#include "host/print/HaruDocument.h"
#include "host/print/PrintEngine.h"
#include "host/print/tests/PrintTestSupport.h"
#include "util/testsupport/TempFolder.h"
#include "util/xml/testsupport/HostileXml.h"

// The tests link with libharu's HPDF_ReadFromStream wrapped (see CMakeLists.txt): while this
// is set, the next read of a finished document stops halfway, as a stream that ends early does.
// libharu then answers HPDF_STREAM_EOF and calls no error handler.
namespace {
// Works for one read: a test sets it and the wrapper clears it. A test that sets it without
// reaching a read would spoil the next document.
bool readStopsHalfway = false;
}

// Only declared here: the linker's wrapping binds this name to libharu's own function. Both
// functions need C linkage, as the linker matches the plain symbol names.
extern "C" HPDF_STATUS __real_HPDF_ReadFromStream(HPDF_Doc pdf, HPDF_BYTE* buffer, HPDF_UINT32* size);

// Takes the place of HPDF_ReadFromStream for all callers in the test program and passes calls
// through unless the flag is set.
extern "C" HPDF_STATUS __wrap_HPDF_ReadFromStream(HPDF_Doc pdf, HPDF_BYTE* buffer, HPDF_UINT32* size) {
    if (!readStopsHalfway) return __real_HPDF_ReadFromStream(pdf, buffer, size);
    // Cleared before reading, so only this one call is cut short.
    readStopsHalfway = false;
    *size /= 2;
    // Really fills half of the room asked for, say 2048 of 4096 bytes, so the caller gets genuine
    // data along with the end-of-stream status. The status of the read itself is ignored, as the
    // one returned below replaces it.
    __real_HPDF_ReadFromStream(pdf, buffer, size);
    return HPDF_STREAM_EOF;
}

namespace kelo {
namespace print2 {
namespace {

using testing::FakePrintDaten;
using testing::events;

// Describes one of each thing that has hooks. Of the two configurations the events show the second
// at work: the first would use B alone. That one names "A, B" as its components but declares B
// first, so the order of the list can be told from the order of declaration. The mzi area allows
// two rows, and block B3 has a field for which the tests give no value.
const char* const hookTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<keloprint template="test">
  <konfigurationen>
    <konfiguration name="andere" typ="pdf">
      <komponente name="FormatTemplateRenderer" klassenname="FormatTemplateRendererIndexed">
        <variable varname="benutzeKomponenten" varstringwert="B"/>
      </komponente>
      <komponente name="B" klassenname="Recorder"/>
    </konfiguration>
    <konfiguration name="swhersteller" typ="pdf">
      <komponente name="FormatTemplateRenderer" klassenname="FormatTemplateRendererIndexed">
        <variable varname="benutzeKomponenten" varstringwert="A, B"/>
      </komponente>
      <komponente name="B" klassenname="Recorder"/>
      <komponente name="A" klassenname="Recorder"><variable varname="modus" varstringwert="eins"/></komponente>
    </konfiguration>
  </konfigurationen>
  <fixierungen typ="PDF">
    <fixierungsklasse klassenname="Fixierung"><variable varname="p" varstringwert="P1"/></fixierungsklasse>
  </fixierungen>
  <laufdaten>
    <vordruck name="F" vorlageRef="leer">
      <block name="B1" vorlageRef="leer">
        <feld id="/F/B1/1" vorlageRef="zeile"/>
        <mzi max="2" vorlageRef="leer">
          <feld id="/F/B1/2" vorlageRef="zeile"/>
        </mzi>
      </block>
      <block name="B2">
        <feld id="/F/B2/3" vorlageRef="zeile"/>
      </block>
      <block name="B3"><feld id="/F/B3/4" vorlageRef="zeile"/></block>
    </vordruck>
    <vorlagentrigger name="Ende" vorlageRef="leer"/>
  </laufdaten>
  <formatvorlagen typ="PDF">
    <vorlage id="leer"/>
    <bedingtevorlage id="zeile">
      <alternativen>
        <alternative><bedingung auswerten="Protokollbedingung" varname="seen"/><vorlage/></alternative>
      </alternativen>
    </bedingtevorlage>
  </formatvorlagen>
</keloprint>)";

// Gives each test a folder, data, factory and engine of its own. A test may run the same engine
// several times; the runs then share the data and the output path.
class PrintEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list of events is shared by all tests of the program, so what an earlier test
        // recorded has to go first.
        events().clear();
        pdf_ = directory_ + "/out.pdf";
        daten_.setPdfFilePath(pdf_);
        factory_ = testing::makeTestFactory();
    }

    // Keeps the other arguments of the engine fixed, so that runs differ only in their description
    // and data. Returns 0 or one of the engine's codes.
    int run(const std::string& pageDescription) {
        return engine_.run(nullptr, &daten_, factory_.get(), pageDescription, false, 0);
    }

    const testsupport::TempFolder folder_{"kelo_print"};
    // A reference into folder_, which therefore has to be declared before it.
    const std::string& directory_ = folder_.path();
    std::string pdf_;
    FakePrintDaten daten_;
    std::unique_ptr<ObjectFactory> factory_;
    PrintEngine engine_;
};

TEST_F(PrintEngineTest, HooksRunInOrderAroundFormsBlocksRowsSubAreasAndFields) {
    daten_.add("/F/B1/1", "a");
    // Row 2 is added before row 1, yet the events below come in the order of the row index, not of
    // the data.
    daten_.add("/F/B1/2", "r2", {1, 2});
    daten_.add("/F/B1/2", "r1", {1, 1});
    // A third row, beyond the area's max of 2: it appears nowhere in the expected events.
    daten_.add("/F/B1/2", "r3", {1, 3});
    // The value of sub-area 5 is added first, but the one without a sub-area is expected before
    // it.
    daten_.add("/F/B2/3", "s5", {1, 1}, 5);
    daten_.add("/F/B2/3", "plain");

    ASSERT_EQ(run(hookTemplate), 0) << engine_.getLastError();

    // The fixation is over before the first hook of a component runs.
    std::vector<std::string> expected = {"fixation", "finalize"};
    // Each hook reaches A and then B, the end hooks too: they do not run in reverse.
    auto both = [&expected](const std::string& hook) {
        expected.push_back("A:" + hook);
        expected.push_back("B:" + hook);
    };
    auto field = [&](const std::string& id, const std::string& value) {
        both("beginField " + id);
        expected.push_back("condition:seen=" + value);  // the layout is chosen after beginField
        both("endField " + id);
    };
    // Only A is given the variable "modus" in the description, so B's event ends with the blank
    // and nothing after it.
    expected.push_back("A:beginIteration eins");
    expected.push_back("B:beginIteration ");
    both("beginVordruck F 1");
    both("beginBlock B1");
    field("/F/B1/1", "a");
    // Each row has its own begin and end, with the field between them; the same holds for the
    // sub-area in block B2.
    both("beginMziBereich 1");
    field("/F/B1/2", "r1");
    both("endMziBereich 1");
    both("beginMziBereich 2");
    field("/F/B1/2", "r2");
    both("endMziBereich 2");
    both("endBlock");
    both("beginBlock B2");
    field("/F/B2/3", "plain");
    both("beginUntersachbereich 5");
    field("/F/B2/3", "s5");
    both("endUntersachbereich 5");
    both("endBlock");
    // No event for block B3 comes before this: a block whose fields have no values is passed over
    // without calling its hooks.
    both("endVordruck 1");
    // The trigger stands outside the form, so it follows endVordruck; its event carries its name
    // and its template.
    both("beginVorlagentrigger Ende leer");
    both("endIteration");
    EXPECT_EQ(events(), expected);
    EXPECT_TRUE(testing::fileExists(pdf_));
}

TEST_F(PrintEngineTest, EachFormCopyIsWalkedOnce) {
    // The first index is the copy of the form, the second the row, so these are two copies with
    // one row each.
    daten_.add("/F/B1/1", "erste", {1, 1});
    daten_.add("/F/B1/1", "zweite", {2, 1});
    ASSERT_EQ(run(hookTemplate), 0) << engine_.getLastError();
    std::vector<std::string> forms;
    for (const std::string& event : events()) {
        // rfind from position 0 tests for a prefix. Only A's events are kept, as B records the
        // same ones again.
        if (event.rfind("A:beginVordruck", 0) == 0 || event.rfind("condition:", 0) == 0) forms.push_back(event);
    }
    // One condition for each copy: the walk over copy 1 does not meet the value of copy 2, nor the
    // other way round.
    EXPECT_EQ(forms, (std::vector<std::string>{"A:beginVordruck F 1", "condition:seen=erste",
                                               "A:beginVordruck F 2", "condition:seen=zweite"}));
}

using testing::oneRecorder;

// A one-page template whose field line shows which alternative was taken.
std::string conditionalTemplate(const std::string& alternatives) {
    // The conditions of the cases test the globals set here: typ is "KE" and laenge is "12". The
    // alternatives go into the template "wahl", which the only field uses, so they are tried when
    // /F/B/1 has a value.
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<keloprint>
)") + oneRecorder + R"(  <fixierungen>
    <fixierungsklasse klassenname="Fixierung"/>
    <globalevariablen>
      <variable varname="typ" varstringwert="KE"/>
      <variable varname="laenge" varstringwert="12"/>
    </globalevariablen>
  </fixierungen>
  <laufdaten><vordruck name="F"><block name="B"><feld id="/F/B/1" vorlageRef="wahl"/></block></vordruck></laufdaten>
  <formatvorlagen>
    <vorlage id="ziel"><HaruDruckText xpos="20" text="ALTERNATIVE ${gewaehlt}"/></vorlage>
    <bedingtevorlage id="wahl"><alternativen>)" +
           alternatives + R"(</alternativen></bedingtevorlage>
  </formatvorlagen>
</keloprint>)";
}

// Both arguments go into the XML as they are: the mark must not contain quotes, "<" or "&". A
// reference such as "${seen}" is fine and is replaced when the text is printed.
std::string alternative(const std::string& condition, const std::string& mark) {
    return "<alternative>" + condition + "<vorlage><HaruDruckText xpos=\"20\" text=\"ALTERNATIVE " + mark +
           "\"/></vorlage></alternative>";
}

TEST_F(PrintEngineTest, ConditionalTemplatesPrintTheFirstAlternativeThatHolds) {
    if (!testing::havePdfToText()) GTEST_SKIP() << "pdftotext fehlt";
    daten_.add("/F/B/1", "wert");
    struct Case {
        std::string alternatives;
        std::string expected;  // empty: no alternative printed
    };
    // In the first case "FZD" does not match, "KE" does, and "drei" is not reached although it
    // would hold. "JA" negates the match on "KE", so the next alternative is taken. "export.fix"
    // is set by no variable of the description and has to come from the fixation. With "${laenge}"
    // at 12, 12 > 10 holds. In the last case both alternatives hold, and the first one prints an
    // empty mark.
    const Case cases[] = {
        {alternative(R"(<bedingung auswerten="Bedingung_variablenWert" varname="typ" varstringwert="FZD"/>)", "eins") +
             alternative(R"(<bedingung auswerten="Bedingung_variablenWert" varname="typ" varstringwert="KE"/>)", "zwei") +
             alternative(R"(<bedingung auswerten="Bedingung_istWahr"/>)", "drei"),
         "ALTERNATIVE zwei"},
        {alternative(R"(<bedingung auswerten="Bedingung_variablenWert" varname="typ" varstringwert="KE" negiert="JA"/>)", "eins") +
             alternative(R"(<bedingung auswerten="Bedingung_istWahr"/>)", "sonst"),
         "ALTERNATIVE sonst"},
        {alternative(R"(<bedingung auswerten="Bedingung_istGesetzt" varname="export.fix"/>)", "fixiert"),
         "ALTERNATIVE fixiert"},
        {alternative(R"(<bedingung auswerten="Bedingung_istGesetzt" varname="fehlt"/>)", "eins"), ""},
        {alternative(R"(<bedingung auswerten="Bedingung_arithmetisch" wert1="${laenge}" operation="groesser" wert2="10"/>)", "lang"),
         "ALTERNATIVE lang"},
        {alternative(R"(<bedingung auswerten="Protokollbedingung" varname="seen" antwort="ja"/>)", "${seen}"),
         "ALTERNATIVE wert"},
        {alternative(R"(<bedingung auswerten="Bedingung_istWahr"/>)", "") +
             alternative(R"(<bedingung auswerten="Bedingung_istWahr"/>)", "zweite"),
         "ALTERNATIVE"},
    };
    // Every case prints to the same path, so the text read is that of the latest run.
    for (const Case& c : cases) {
        ASSERT_EQ(run(conditionalTemplate(c.alternatives)), 0) << engine_.getLastError();
        const std::string text = testing::pdfText(pdf_);
        if (c.expected.empty()) {
            EXPECT_EQ(text.find("ALTERNATIVE"), std::string::npos) << c.alternatives;
        } else {
            EXPECT_NE(text.find(c.expected), std::string::npos) << c.alternatives << "\n" << text;
        }
        // Matters for the last case: "ALTERNATIVE" alone would also be found in "ALTERNATIVE
        // zweite", so only this line shows that the second alternative was not taken.
        EXPECT_EQ(text.find("zweite"), std::string::npos);
    }
}

// Covers both layers of a page. The templates under "ausgabe" are set on the pages around the run
// area, which starts at 30 mm and is 40 mm high; "druckbereich" 1 keeps one of them to the first
// page. The run data fill the area with rows of 12 mm. The page references in k_seite are escaped,
// because the total is not known until all rows are placed. "Text" becomes an element name only
// through the registration at the top.
const std::string pdfTemplate = std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<keloprint>
  <registrierklasse klassenname="XMLHaruDruckText" elementname="Text"/>
)") + oneRecorder + R"(  <fixierungen>
    <fixierungsklasse klassenname="Fixierung"><variable varname="p" varstringwert="Musterstadt"/></fixierungsklasse>
    <globalevariablen>
      <variable varname="k_finanzamtname" varstringwert="Finanzamt ${export.param}"/>
      <variable varname="k_seite" varstringwert="Seite \${haru.seitennummer} von \${haru.seitengesamt}"/>
      <variable varname="k_euro" varstringwert="Grüße: 5 €"/>
    </globalevariablen>
    <ausgabe vorlageRef="seite"/>
    <ausgabe vorlageRef="nurErsteSeite"><variable varname="druckbereich" varstringwert="1"/></ausgabe>
  </fixierungen>
  <laufdaten>
    <vordruck name="F">
      <block name="B" vorlageRef="kopf">
        <feld id="/F/B/1" vorlageRef="zeile"><textvariable varname="feldtext" varstringwert="Name"/></feld>
        <feld id="/F/B/2" vorlageRef="zeile"><textvariable varname="feldtext" varstringwert="Zahl"/></feld>
      </block>
    </vordruck>
    <vorlagentrigger vorlageRef="schluss"/>
  </laufdaten>
  <formatvorlagen>
    <vorlage id="seite">
      <HaruLaufdatenbereich ypos="30" hoehe="40"/>
      <HaruErstelleDokument titel="Testausdruck"/>
      <HaruDruckTextFrei xpos="20" ypos="280" inhalt="k_seite"/>
      <HaruDruckRechteck xpos="15" ypos="25" breite="180" hoehe="50" absolut="ja"/>
    </vorlage>
    <vorlage id="nurErsteSeite"><HaruDruckTextFrei xpos="20" ypos="15" text="${k_finanzamtname}" fett="ja"/></vorlage>
    <vorlage id="kopf"><HaruDruckTrennlinie/></vorlage>
    <vorlage id="zeile">
      <HaruDruckZeile hoehe="12">
        <Text xpos="20" inhalt="feldtext"/>
        <HaruDruckText xpos="60" text="${seen}"/>
        <HaruDruckText xpos="150" breite="40" ausrichtung="rechts" text="${k_euro}"/>
      </HaruDruckZeile>
    </vorlage>
    <vorlage id="schluss"><HaruDruckZeile hoehe="30" seitenumbruch="ja"><HaruDruckText xpos="20" text="Ende des Ausdrucks"/></HaruDruckZeile></vorlage>
  </formatvorlagen>
</keloprint>)";

// pdftotext ends every page with a form feed, so "a\fb\f" gives "a" and "b". What follows the last
// feed is no page and is dropped; a text without a feed gives no pages.
std::vector<std::string> splitPages(const std::string& text) {
    std::vector<std::string> pages;
    std::size_t start = 0;
    std::size_t feed;
    while ((feed = text.find('\f', start)) != std::string::npos) {
        pages.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    return pages;
}

TEST_F(PrintEngineTest, WritesAPdfWithSubstitutedTextsAndPageNumbers) {
    if (!testing::havePdfToText()) GTEST_SKIP() << "pdftotext fehlt";
    daten_.add("/F/B/1", "Müller");
    daten_.add("/F/B/2", "1.234");
    daten_.add("/F/B/2", "5.678", {1, 2});
    daten_.add("/F/B/2", "9.999", {1, 3});
    ASSERT_EQ(run(pdfTemplate), 0) << engine_.getLastError();
    ASSERT_TRUE(testing::fileExists(pdf_));
    const std::vector<std::string> pages = splitPages(testing::pdfText(pdf_));
    // Has to stop the test on failure, as the pages are addressed by index below.
    ASSERT_EQ(pages.size(), 3u);
    // A 40 mm run area holds the 3 mm rule and three 12 mm rows; the fourth
    // row goes to page 2, the closing part starts page 3.
    struct Expectation {
        // Counted from 0: page 0 is the one that prints "Seite 1 von 3".
        std::size_t page;
        const char* text;
        bool present;
    };
    // The rule and three rows take 3 + 3 * 12 = 39 of the 40 mm; a fourth would need 51. On page 2
    // that row and the closing part would need 12 + 30 = 42 mm, so the closing part would not fit
    // there even without its forced page break.
    const Expectation expectations[] = {
        {0, "Finanzamt Musterstadt", true}, {0, "Name", true},          {0, "Müller", true},
        {0, "1.234", true},                 {0, "5.678", true},         {0, "Grüße: 5 €", true},
        {0, "Seite 1 von 3", true},         {0, "9.999", false},        {1, "9.999", true},
        {1, "Seite 2 von 3", true},         {1, "Finanzamt", false},    {2, "Ende des Ausdrucks", true},
        {2, "Seite 3 von 3", true},         {2, "Zahl", false},
    };
    for (const Expectation& e : expectations) {
        EXPECT_EQ(pages[e.page].find(e.text) != std::string::npos, e.present)
            << "Seite " << e.page + 1 << ": " << e.text << "\n" << pages[e.page];
    }
    // Any reference still standing on a page means that the substitution or the page pass missed
    // it.
    for (const std::string& page : pages) {
        EXPECT_EQ(page.find("${"), std::string::npos) << page;
    }
}

TEST_F(PrintEngineTest, PluginElementsRenderTheirDisplayListIntoTheFlow) {
    if (!testing::havePdfToText()) GTEST_SKIP() << "pdftotext fehlt";
    // The same element is used twice, once with a title taken from a variable and once without the
    // attribute.
    const std::string description = R"(<keloprint>
  <registrierklasse klassenname="XMLTestBox" elementname="TestBox"/>
  <fixierungen><globalevariablen><variable varname="k_titel" varstringwert="Bearbeitungshinweis"/></globalevariablen></fixierungen>
  <laufdaten><vorlagentrigger vorlageRef="box"/><vorlagentrigger vorlageRef="ohneTitel"/></laufdaten>
  <formatvorlagen>
    <vorlage id="box"><TestBox xpos="13" titel="${k_titel}"/></vorlage>
    <vorlage id="ohneTitel"><TestBox xpos="13"/></vorlage>
  </formatvorlagen>
</keloprint>)";
    ASSERT_EQ(run(description), 0) << engine_.getLastError();
    const std::string text = testing::pdfText(pdf_);
    EXPECT_NE(text.find("BOX Bearbeitungshinweis"), std::string::npos) << text;
    // This text is not in the description; the box brings it along, with the page number filled
    // in.
    EXPECT_NE(text.find("Blatt 1"), std::string::npos) << text;
    // Searches on behind the first "BOX": the element without a title must not have drawn a second
    // one.
    EXPECT_EQ(text.find("BOX", text.find("BOX") + 1), std::string::npos) << text;
}

// A text that a plug-in element draws itself is one line as given: with a width, one somewhat
// wider is set smaller to stay inside, one far wider keeps its size. The test box sets "BOX "
// and its title at 8 pt from x 15 mm within 96 mm.
TEST_F(PrintEngineTest, ATextSomewhatWiderThanItsBoxIsSetToFit) {
    if (!testing::havePdfToText()) GTEST_SKIP() << "pdftotext fehlt";
    struct TitleLine {
        std::string text;
        double height = 0;
        double right = 0;
    };
    // The title's line as pdftotext reads it: its words, their height and its right end.
    auto print = [this](const std::string& titel) {
        TitleLine line;
        EXPECT_EQ(run("<keloprint><laufdaten><vorlagentrigger vorlageRef=\"box\"/></laufdaten><formatvorlagen>"
                      "<vorlage id=\"box\"><TestBox xpos=\"13\" titel=\"" +
                      titel + "\"/></vorlage></formatvorlagen></keloprint>"),
                  0)
            << engine_.getLastError();
        const std::vector<testing::PdfWord> words = testing::pdfWords(pdf_);
        // Without words the height and the right end stay 0 and the text empty, which the
        // comparison of the text below reports.
        if (words.empty()) return line;
        line.height = words.front().yMax - words.front().yMin;
        for (const testing::PdfWord& word : words) {
            // Words whose top differs by more than 0.5 from that of the first word belong to
            // another line, such as the box's other text.
            if (std::abs(word.yMin - words.front().yMin) > 0.5) continue;
            line.text += (line.text.empty() ? "" : " ") + word.text;
            line.right = word.xMax;
        }
        return line;
    };
    // A short title fits the box, so its height is that of the unreduced 8 pt.
    const double fullHeight = print("kurz").height;
    const double boxRight = 15.0 + 96.0;
    const HaruDocument measure;
    // One width on each side of the limit: at least 1.2 * 96 = 115.2 mm and at least 1.6 * 96 =
    // 153.6 mm.
    for (const double share : {1.2, 1.6}) {
        std::string titel = "ANFANG";
        // Measures the line as the box will set it, with "BOX " in front and the end word
        // included, and adds words until it reaches the wanted share.
        while (measure.textWidth("BOX " + titel + " ENDE", 8.0, false) < 96.0 * share)
            titel += " Lieferungen";
        titel += " ENDE";
        const TitleLine line = print(titel);
        EXPECT_EQ(line.text, "BOX " + titel) << share;
        // A line is reduced to no less than 0.7 of its size, so it can be fitted up to 1 / 0.7,
        // about 1.43 times the box. 1.2 lies below that, 1.6 above.
        if (share < 1.0 / 0.7) {
            // Fitting 115.2 mm into 96 takes a factor of about 0.83 or less, hence a height below
            // 0.9 of the full one.
            EXPECT_LE(line.right, boxRight + 0.5) << share;
            EXPECT_LT(line.height, fullHeight * 0.9) << share;
        } else {
            // At full size the line reaches at least 15 + 153.6 = 168.6 mm, far beyond the 131 mm
            // asked for here.
            EXPECT_GT(line.right, boxRight + 20.0) << share;
            EXPECT_NEAR(line.height, fullHeight, 0.1) << share;
        }
    }
}

TEST_F(PrintEngineTest, FaultyPageDescriptionsGiveACodeAndNoFile) {
    // A real file for the external entity to point at, so that resolving it would have something
    // to bring in.
    const std::string secret = directory_ + "/geheim.txt";
    std::ofstream(secret) << "GEHEIM";
    struct Case {
        std::string description;
        int code;
    };
    // The cases go from the reading to the building of the pages: text that is no well-formed XML,
    // document types with entities, and nesting 300 deep are parse errors; a wrong root element, a
    // missing template and a template that contains itself are template errors. The last two name
    // classes that cannot serve: an element nobody registered, and Recorder, which exists as a
    // component but is no fixation class.
    const Case cases[] = {
        {"", PrintEngine::CODE_PARSE_ERROR},
        {"<keloprint><laufdaten></keloprint>", PrintEngine::CODE_PARSE_ERROR},
        {"kein XML", PrintEngine::CODE_PARSE_ERROR},
        {"<?xml version=\"1.0\"?><!DOCTYPE keloprint [<!ENTITY x SYSTEM \"file://" + secret +
             "\">]><keloprint><formatvorlagen><vorlage id=\"v\">&x;</vorlage></formatvorlagen></keloprint>",
         PrintEngine::CODE_PARSE_ERROR},
        {kelo::util::xml::test::entityBombDoctype() + "<keloprint><formatvorlagen><vorlage id=\"v\">" +
             kelo::util::xml::test::entityBombReference() + "</vorlage></formatvorlagen></keloprint>",
         PrintEngine::CODE_PARSE_ERROR},
        {"<keloprint>" + kelo::util::xml::test::nested(300) + "</keloprint>", PrintEngine::CODE_PARSE_ERROR},
        {"<andererdruck/>", PrintEngine::CODE_TEMPLATE_ERROR},
        {R"(<keloprint><laufdaten><vorlagentrigger vorlageRef="fehlt"/></laufdaten></keloprint>)",
         PrintEngine::CODE_TEMPLATE_ERROR},
        {R"(<keloprint><laufdaten><vorlagentrigger vorlageRef="v"/></laufdaten>
            <formatvorlagen><vorlage id="v"><vorlage vorlageRef="v"/></vorlage></formatvorlagen></keloprint>)",
         PrintEngine::CODE_TEMPLATE_ERROR},
        {R"(<keloprint><laufdaten><vorlagentrigger vorlageRef="v"/></laufdaten>
            <formatvorlagen><vorlage id="v"><Unbekannt/></vorlage></formatvorlagen></keloprint>)",
         PrintEngine::CODE_UNKNOWN_CLASS},
        {R"(<keloprint><fixierungen><fixierungsklasse klassenname="Recorder"/></fixierungen></keloprint>)",
         PrintEngine::CODE_UNKNOWN_CLASS},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.description), c.code) << c.description;
        EXPECT_FALSE(engine_.getLastError().empty());
        // No case succeeds, so a file found here can only come from the case just run.
        EXPECT_FALSE(testing::fileExists(pdf_)) << c.description;
    }
    // A DTD ends the read where it starts, whatever it would make of the description.
    EXPECT_EQ(run(kelo::util::xml::test::largeEntityDoctype("keloprint", 2 << 20) +
                  "<keloprint><formatvorlagen><vorlage id=\"v\">" + kelo::util::xml::test::largeEntityReferences(99) +
                  "</vorlage></formatvorlagen></keloprint>"),
              PrintEngine::CODE_PARSE_ERROR);
    EXPECT_EQ(engine_.getLastError(),
              "Seitenbeschreibung fehlerhaft (Zeile 1, Spalte 21): document type declaration (DOCTYPE) not allowed");
    EXPECT_FALSE(testing::fileExists(pdf_));
}

TEST_F(PrintEngineTest, AFailedWriteGivesACodeAndNoFile) {
    // The folder "fehlt" does not exist. The engine must not create it either, which the last
    // check of the test confirms.
    const std::string path = directory_ + "/fehlt/out.pdf";
    daten_.setPdfFilePath(path);
    // An empty description is valid and gets as far as writing the file, so the code can only come
    // from there.
    EXPECT_EQ(run("<keloprint/>"), PrintEngine::CODE_WRITE_ERROR);
    EXPECT_FALSE(testing::fileExists(path));
    EXPECT_FALSE(testing::fileExists(directory_ + "/fehlt"));
}

// libharu takes font sizes up to 600 pt: the page cannot be drawn, which is no fault of the file.
TEST_F(PrintEngineTest, AnErrorOfLibharuWhileDrawingIsAPrintErrorAndWritesNoFile) {
    // The size of 601 is one point above what libharu accepts.
    const std::string description = R"(<keloprint>
  <laufdaten><vorlagentrigger vorlageRef="gross"/></laufdaten>
  <formatvorlagen><vorlage id="gross"><HaruDruckText xpos="20" schriftgroesse="601" text="X"/></vorlage></formatvorlagen>
</keloprint>)";
    EXPECT_EQ(run(description), PrintEngine::CODE_DRAW_ERROR);
    // Compares only the start, up to libharu's first number; the detail number after it is left
    // open.
    EXPECT_EQ(engine_.getLastError().rfind("Seite 1 der PDF-Datei konnte nicht gezeichnet werden (libharu 0x1050, ", 0),
              0u)
        << engine_.getLastError();
    EXPECT_FALSE(testing::fileExists(pdf_));
}

TEST_F(PrintEngineTest, ADocumentThatLibharuHandsOverIncompletelyIsNotWritten) {
    // Set just before the run, so that the read of this document is the one cut short.
    readStopsHalfway = true;
    EXPECT_EQ(run("<keloprint/>"), PrintEngine::CODE_WRITE_ERROR);
    // Shows that the read went through the wrapper, and that the flag is not left set for the next
    // test.
    EXPECT_FALSE(readStopsHalfway);
    // 0x1058 is the HPDF_STREAM_EOF that the wrapper returned: the status reaches the message
    // although no error handler was called.
    EXPECT_EQ(engine_.getLastError(), "PDF-Datei " + pdf_ + " konnte nicht geschrieben werden (libharu 0x1058, 0)");
    EXPECT_FALSE(testing::fileExists(pdf_));
}

TEST_F(PrintEngineTest, ExceptionsOfThePluginsClassesPassOut) {
    // The value is needed: without it the field is not printed and its condition not evaluated, so
    // nothing would throw.
    daten_.add("/F/B/1", "wert");
    const std::string description =
        conditionalTemplate(alternative(R"(<bedingung auswerten="Wurfbedingung"/>)", "nie"));
    // The engine turns its own errors into codes but lets this one through to the caller, before
    // any file is written.
    EXPECT_THROW(run(description), std::runtime_error);
    EXPECT_FALSE(testing::fileExists(pdf_));
}

TEST_F(PrintEngineTest, WithoutAPathTheOutputFileNameVariableIsUsed) {
    // Takes back the path that SetUp gave, so that only the variable names a file.
    daten_.setPdfFilePath("");
    const std::string path = directory_ + "/aus_variable.pdf";
    // The variable is an ordinary global one, set during the fixation and so known before the
    // document is written.
    const std::string description = "<keloprint><fixierungen><globalevariablen><variable "
                                    "varname=\"keloprint.output.filename\" varstringwert=\"" +
                                    path + "\"/></globalevariablen></fixierungen></keloprint>";
    EXPECT_EQ(run(description), 0) << engine_.getLastError();
    EXPECT_TRUE(testing::fileExists(path));
}

}  // namespace
}  // namespace print2
}  // namespace kelo
