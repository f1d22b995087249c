// How the engine sets texts and breaks pages: data printed as it stands, texts wrapped within
// their column, headings, multi-row rows and column heads on the pages of what they belong to,
// rows taller than a page cut between lines. Read back from the PDF with pdftotext.
#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "host/print/HaruDocument.h"
#include "host/print/HaruElements.h"
#include "host/print/PrintEngine.h"
#include "host/print/TextSetting.h"
#include "host/print/tests/PrintTestSupport.h"
#include "util/testsupport/TempFolder.h"

namespace kelo {
namespace print2 {
namespace {

using testing::FakePrintDaten;
using testing::PdfWord;

// Every character one millimetre wide at any size.
class MillimetreMeasure : public TextMeasure {
public:
    // The size and the flag are ignored, so a width is simply the number of bytes and the column
    // widths in the cases can be counted off by hand: "eins zwei" is 9 wide.
    double textWidth(const std::string& text, double, bool) const override { return static_cast<double>(text.size()); }
};

// Each case is wrapped on its own and compared line by line, so a lost blank, an extra empty line
// or a different cut shows up as a mismatch.
TEST(WrapTextTest, BreaksAtBlanksAndInsideWordsTooLongForTheColumn) {
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    // An empty text still gives one empty line, and "\r\n" counts as one line break, not two. With
    // width 4, "ab abcdefghij" keeps "ab" on its own line although "ab a" would fit: a word too
    // long for the column starts on a new line before it is cut.
    const Case cases[] = {
        {"", 5, {""}},
        {"kurz", 10, {"kurz"}},
        {"eins zwei drei", 9, {"eins zwei", "drei"}},
        {"eins zwei drei", 4, {"eins", "zwei", "drei"}},
        // Only the blank at a break goes; blanks elsewhere stay.
        {" eins  zwei", 6, {" eins ", "zwei"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"ab abcdefghij", 4, {"ab", "abcd", "efgh", "ij"}},
        // The rest of a broken word takes the next word when both fit.
        {"abcdefghijklmnopq rs", 5, {"abcde", "fghij", "klmno", "pq rs"}},
        {"abcdefghijklmnopqrstuvwxyz", 7, {"abcdefg", "hijklmn", "opqrstu", "vwxyz"}},
        {"eins\nzwei\r\ndrei\rvier", 20, {"eins", "zwei", "drei", "vier"}},
        {"a\n\nb", 20, {"a", "", "b"}},
    };
    const MillimetreMeasure measure;
    for (const Case& c : cases) {
        EXPECT_EQ(wrapText(c.text, c.width, 9.0, false, measure), c.lines) << c.text;
    }
}

TEST(WrapTextTest, BreaksBetweenCharactersNotInsideThem) {
    // "ä" is two bytes of UTF-8 and one character wide here only as far as the measure goes:
    // the cut must never split its bytes.
    class Utf8Measure : public TextMeasure {
    public:
        double textWidth(const std::string& text, double, bool) const override {
            double width = 0;
            // UTF-8 continuation bytes have the form 10xxxxxx and add nothing, so a character
            // counts once, at its lead byte. "ä" is C3 A4 and measures 1 + 0 = 1.
            for (unsigned char c : text)
                width += (c & 0xC0) == 0x80 ? 0.0 : 1.0;
            return width;
        }
    };
    // The text is 12 bytes long but measures 6, so at width 4 the first line takes four
    // characters, which are eight bytes. A cut that counted bytes would already stop after two
    // characters.
    const std::vector<std::string> lines = wrapText("äöüäöü", 4, 9.0, false, Utf8Measure());
    EXPECT_EQ(lines, (std::vector<std::string>{"äöüä", "öü"}));
}

// The engine's elements are made with the measure of their run; another channel than the
// engine's renders them with the same wrapping.
TEST(WrapTextTest, ATextElementWrapsWithTheMeasureItIsMadeWithWhateverChannelRendersIt) {
    // This channel has no format state to offer and returns texts unchanged, so the wrapping seen
    // below can come only from the measure handed to the element.
    class OtherChannel : public output::pdf::PdfOutputChannel {
    public:
        FormatState* getFormatState() override { return nullptr; }
        std::string substitute(const std::string& text) override { return text; }
        void renderChildren(output::pdf::OutputNode*, DruckContainer*) override {}
        void setDokumentInfo(const std::string&, const std::string&, const std::string&) override {}
    };
    const MillimetreMeasure measure;
    output::pdf::XMLHaruDruckText element(measure);
    // At one millimetre a character, each word fills the 4 mm column exactly, while "eins zwei"
    // would need 9; hence one line per word.
    element.setAttributes({{"xpos", "20"}, {"breite", "4"}, {"text", "eins zwei drei"}});
    OtherChannel channel;
    DruckContainer container;
    element.render(&channel, &container, nullptr);
    std::vector<std::string> lines;
    // The cast is to a reference, so an element in the container that is not a DruckText throws
    // std::bad_cast and fails the test instead of being passed over.
    for (const DruckElement* line : container.getElemente())
        lines.push_back(dynamic_cast<const DruckText&>(*line).getText());
    EXPECT_EQ(lines, (std::vector<std::string>{"eins", "zwei", "drei"}));
}

// libharu measures at most 65,535 bytes at once; a longer text is as wide as its pieces.
TEST(HaruDocumentTest, MeasuresATextLongerThanLibharuTakesAtOnce) {
    const HaruDocument document;
    const std::string piece = "Lieferungen";
    std::string text;
    // The loop adds whole pieces of 11 bytes until the limit is passed: 6363 pieces are 69,993
    // bytes, so one more is added and the text ends at 70,004 bytes.
    while (text.size() <= 70000)
        text += piece;
    // The text holds only whole pieces, so the integer division is exact and gives 6364. The
    // expected width is that many times the width of one piece, which a single measurement can
    // take.
    const double expected = document.textWidth(piece, 8.0, true) * static_cast<double>(text.size() / piece.size());
    // The tolerance is relative because adding up thousands of widths in floating point need not
    // give the same last digits as one multiplication.
    EXPECT_NEAR(document.textWidth(text, 8.0, true), expected, expected * 1e-9);
}

// A blank separates text and leader: "Name" is 4 wide, so 10 leaves room for the blank and five
// dots. With the flag set the dots go in front, as in "... 42". At width 6 a blank and a single
// dot would fit after "Name", yet the text stays as it is, and an empty text gets no leader.
TEST(WithLeaderTest, FillsAOneLineTextToItsWidth) {
    const MillimetreMeasure measure;
    EXPECT_EQ(withLeader("Name", ".", false, 10, 8.0, false, measure), "Name .....");
    EXPECT_EQ(withLeader("42", ".", true, 6, 8.0, false, measure), "... 42");
    EXPECT_EQ(withLeader("Name", ".", false, 6, 8.0, false, measure), "Name");
    EXPECT_EQ(withLeader("", ".", false, 10, 8.0, false, measure), "");
}

// A page description whose run area is 40 mm high (30 to 70 mm), with the given forms and
// templates; "seen" is the value of the field being printed (set by the recording attendant).
std::string pages(const std::string& laufdaten, const std::string& vorlagen) {
    // Tests can use "zeile", a 12 mm row that prints the current field, and "nichts", which prints
    // nothing, without defining them. The string is raw, so the backslash in \${haru.seitennummer}
    // reaches the engine as part of the variable's value.
    return std::string("<keloprint>") + testing::oneRecorder + R"(
  <fixierungen>
    <globalevariablen>
      <variable varname="k_titel" varstringwert="Titel ${export.fix}"/>
      <variable varname="k_seite" varstringwert="Seite \${haru.seitennummer} von \${haru.seitengesamt}"/>
    </globalevariablen>
    <fixierungsklasse klassenname="Fixierung"/>
    <ausgabe vorlageRef="seite"/>
  </fixierungen>
  <laufdaten>)" +
           laufdaten +
           R"(</laufdaten>
  <formatvorlagen>
    <vorlage id="seite"><HaruLaufdatenbereich ypos="30" hoehe="40"/></vorlage>
    <vorlage id="zeile"><HaruDruckZeile hoehe="12"><HaruDruckText xpos="20" inhalt="seen"/></HaruDruckZeile></vorlage>
    <vorlage id="nichts"/>)" +
           vorlagen + R"(
  </formatvorlagen>
</keloprint>)";
}

// Lower edge of the run area in pages(): ypos 30 plus hoehe 40.
const double runAreaBottom = 70.0;

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so the members set
        // below are not needed on a machine without pdftotext.
        if (!testing::havePdfToText()) GTEST_SKIP() << "pdftotext fehlt";
        pdf_ = folder_.path() + "/out.pdf";
        daten_.setPdfFilePath(pdf_);
        factory_ = testing::makeTestFactory();
    }

    std::vector<PdfWord> print(const std::string& description) {
        // Each call runs a new engine but writes to the same path and reads the same daten_. The
        // words are read out before returning, so a test may print twice and keep the first
        // result. A failed run is reported with the engine's error text and does not end the test.
        PrintEngine engine;
        EXPECT_EQ(engine.run(nullptr, &daten_, factory_.get(), description, false, 0), 0) << engine.getLastError();
        return testing::pdfWords(pdf_);
    }

    // The page of the word; 0 when it is not printed, -1 when printed more than once.
    static int pageOf(const std::vector<PdfWord>& words, const std::string& text) {
        int page = 0;
        for (const PdfWord& word : words) {
            // The first match sets the page, a second turns it into -1, and as -1 is not 0 further
            // matches leave it there. A word found on pages 2 and 3 therefore gives -1, not 2.
            if (word.text == text) page = page == 0 ? word.page : -1;
        }
        return page;
    }

    // Declared first, so it is destroyed last and outlives the members that work with the path
    // inside it.
    const testsupport::TempFolder folder_{"kelo_print"};
    std::string pdf_;
    FakePrintDaten daten_;
    std::unique_ptr<ObjectFactory> factory_;
};

TEST_F(TextLayoutTest, DataIsPrintedAsItStandsTemplateTextsExpand) {
    // None of the values contains a blank, because pdftotext returns single words and each value
    // has to come back as exactly one of them. The doubled backslash is C++ escaping; the data
    // itself holds one.
    const std::vector<std::string> values = {"A${kelo.betriebsmodus}B", "${x}", "${k_titel}", "${haru.seitennummer}",
                                             "\\${haru.seitengesamt}",  "$",    "${"};
    std::string felder;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string id = "/F/B/" + std::to_string(i + 1);
        daten_.add(id, values[i]);
        // The id is both the key under which the value was added and the reference in the
        // description, so the two must be built from the same string.
        felder += "<feld id=\"" + id + "\" vorlageRef=\"zeile\"/>";
    }
    const std::vector<PdfWord> words =
        print(pages("<vordruck name=\"F\"><block name=\"B\">" + felder + "</block></vordruck>", ""));
    // A multiset keeps repeats, so a value printed twice fails the count of 1 just as a missing
    // one does.
    std::multiset<std::string> printed;
    for (const PdfWord& word : words)
        printed.insert(word.text);
    for (const std::string& value : values)
        EXPECT_EQ(printed.count(value), 1u) << value;
    // These two words would appear if the first value or "${k_titel}" were expanded like a
    // template text.
    EXPECT_EQ(printed.count("A2B"), 0u);
    EXPECT_EQ(printed.count("Titel"), 0u);

    // The template's own texts still expand, and its escaped page numbers are filled in.
    const std::vector<PdfWord> frame =
        print(pages(R"(<vorlagentrigger vorlageRef="rahmen"/>)",
                    R"(<vorlage id="rahmen"><HaruDruckText xpos="20" text="${k_titel} ${k_seite}"/></vorlage>)"));
    // Words are joined with a blank after each, which is why the expected line ends in one. Two
    // levels of expansion are checked: ${k_titel} gives a text that itself contained
    // ${export.fix}, and the page numbers come from the escaped placeholders in k_seite.
    std::string line;
    for (const PdfWord& word : frame)
        line += word.text + " ";
    EXPECT_EQ(line, "Titel aus der Fixierung Seite 1 von 1 ");
}

TEST_F(TextLayoutTest, TextsWrapWithinTheirColumnWithoutLosingACharacter) {
    std::string text;
    for (int i = 1; i <= 40; ++i)
        text += "Wort" + std::to_string(i) + " ";
    // A run of 70 letters without a blank is wider than the 60 mm column, so wrapping at blanks
    // alone could not keep it inside.
    text += std::string(70, 'X');
    daten_.add("/F/B/1", text);
    const std::vector<PdfWord> words = print(pages(
        R"(<vordruck name="F"><block name="B"><feld id="/F/B/1" vorlageRef="spalte"/></block></vordruck>)",
        R"(<vorlage id="spalte"><HaruDruckZeile><HaruDruckText xpos="20" breite="60" inhalt="seen"/></HaruDruckZeile></vorlage>)"));
    std::string joined;
    std::set<double> lines;
    for (const PdfWord& word : words) {
        // The column runs from xpos 20 to 20 + 60 = 80 mm; half a millimetre is allowed for the
        // boxes pdftotext reports.
        EXPECT_GE(word.xMin, 20.0 - 0.5) << word.text;
        EXPECT_LE(word.xMax, 80.0 + 0.5) << word.text;
        joined += word.text + " ";
        // Words on one line share their yMin, so the size of the set stands for the number of
        // lines.
        lines.insert(word.yMin);
    }
    EXPECT_GT(lines.size(), 4u);
    // The long word comes back in pieces of the column's width.
    std::string expected = text;
    std::string got = joined;
    // Blanks are removed on both sides because a break drops its blank and the long word returns
    // as several words. What is left must match letter for letter, which proves that nothing was
    // lost, doubled or moved.
    expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
    got.erase(std::remove(got.begin(), got.end(), ' '), got.end());
    EXPECT_EQ(got, expected);
}

// More than libharu takes in one text, without a blank: broken like any long word, every
// character printed, in order, within the column.
TEST_F(TextLayoutTest, AValueLongerThanLibharuTakesAtOnceIsPrintedWhole) {
    std::string value;
    // The letters repeat from A to Z, so a piece that was dropped or swapped breaks the sequence
    // and shows in the comparison, which a run of one letter would hide.
    for (int i = 0; i < 70000; ++i)
        value += static_cast<char>('A' + i % 26);
    daten_.add("/F/B/1", value);
    const std::vector<PdfWord> words = print(pages(
        R"(<vordruck name="F"><block name="B"><feld id="/F/B/1" vorlageRef="spalte"/></block></vordruck>)",
        R"(<vorlage id="spalte"><HaruDruckZeile><HaruDruckText xpos="15" breite="180" schriftgroesse="4" inhalt="seen"/></HaruDruckZeile></vorlage>)"));
    std::string joined;
    for (const PdfWord& word : words) {
        EXPECT_GE(word.xMin, 15.0 - 0.5) << word.text;
        EXPECT_LE(word.xMax, 195.0 + 0.5) << word.text;
        joined += word.text;
    }
    EXPECT_EQ(joined.size(), value.size());
    // The comparison sits inside EXPECT_TRUE because EXPECT_EQ would put both strings of 70,000
    // characters into the failure message; the size check above gives the readable hint.
    EXPECT_TRUE(joined == value);

    // Centred without a width it is one line, drawn in pieces; the page shows its middle.
    const std::vector<PdfWord> middle = print(pages(
        R"(<vordruck name="F"><block name="B"><feld id="/F/B/1" vorlageRef="mitte"/></block></vordruck>)",
        R"(<vorlage id="mitte"><HaruDruckZeile><HaruDruckText xpos="105" ausrichtung="mitte" inhalt="seen"/></HaruDruckZeile></vorlage>)"));
    // Exactly one word shows that the pieces of the line join without a gap, since a gap would
    // make pdftotext report several. The assertion must be fatal, as front() on an empty vector is
    // undefined.
    ASSERT_EQ(middle.size(), 1u);
    EXPECT_GT(middle.front().text.size(), 50u);
    // The visible part has to be a continuous stretch of the value, so the pieces are drawn in
    // their order.
    EXPECT_NE(value.find(middle.front().text), std::string::npos) << middle.front().text;
}

TEST_F(TextLayoutTest, ALeaderJoinsAOneLineLabelToItsValue) {
    daten_.add("/F/B/1", "4711");
    const std::vector<PdfWord> words = print(
        pages(R"(<vordruck name="F"><block name="B"><feld id="/F/B/1" vorlageRef="feldzeile"/></block></vordruck>)",
              R"(<vorlage id="feldzeile"><HaruDruckZeile>
             <HaruDruckText xpos="20" breite="70" text="Bezeichnung" fuellzeichen="."/>
             <HaruDruckText xpos="100" breite="50" ausrichtung="rechts" inhalt="seen" fuellzeichen="."/>
           </HaruDruckZeile></vorlage>)"));
    // The words are the label, its dots, the dots before the value, and the value. The check is
    // fatal because the indices below rely on it.
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0].text, "Bezeichnung");
    // npos means that no character other than a dot was found, so the word is nothing but leader.
    EXPECT_EQ(words[1].text.find_first_not_of('.'), std::string::npos);
    // The label's column ends at 20 + 70 = 90 mm. A leader consists of whole dots and can stop a
    // little short of the edge, hence the wider tolerance of 2 mm.
    EXPECT_NEAR(words[1].xMax, 90.0, 2.0);
    EXPECT_EQ(words[2].text.find_first_not_of('.'), std::string::npos);
    EXPECT_NEAR(words[2].xMin, 100.0, 2.0);
    EXPECT_EQ(words[3].text, "4711");
    // The right-aligned value must end at 100 + 50 = 150 mm; its leader fills towards the left and
    // must not move it.
    EXPECT_NEAR(words[3].xMax, 150.0, 0.5);
    for (const PdfWord& word : words)
        EXPECT_NEAR(word.yMin, words[0].yMin, 0.5) << word.text;
}

// Block A fills 24 of the 40 mm; block B's 10 mm heading would still fit, its first field not.
TEST_F(TextLayoutTest, AHeadingGoesToThePageOfItsFirstField) {
    daten_.add("/F/A/1", "a1");
    daten_.add("/F/A/2", "a2");
    daten_.add("/F/B/1", "b1");
    daten_.add("/F/B/2", "b2");
    const std::vector<PdfWord> words = print(pages(
        R"(<vordruck name="F">
             <block name="A"><feld id="/F/A/1" vorlageRef="zeile"/><feld id="/F/A/2" vorlageRef="zeile"/></block>
             <block name="B" vorlageRef="kopf"><feld id="/F/B/1" vorlageRef="zeile"/><feld id="/F/B/2" vorlageRef="zeile"/></block>
           </vordruck>)",
        R"(<vorlage id="kopf"><HaruDruckZeile hoehe="10" zusammenMitNaechster="ja"><HaruDruckText xpos="20" text="KOPF"/></HaruDruckZeile></vorlage>)"));
    // The heading row carries zusammenMitNaechster, so it is placed only together with the next
    // row: 24 + 10 + 12 = 46 mm exceeds 40, and KOPF moves to page 2 with b1. Block A stays where
    // it was.
    EXPECT_EQ(pageOf(words, "a2"), 1);
    EXPECT_EQ(pageOf(words, "KOPF"), 2);
    EXPECT_EQ(pageOf(words, "b1"), 2);
}

// Rows of three 10 mm fields: the second row would start 30 mm down the 40 mm area.
TEST_F(TextLayoutTest, ARowOfAMultiRowAreaIsNeverParted) {
    for (int row = 1; row <= 3; ++row) {
        for (int field = 1; field <= 3; ++field) {
            // The three rows use the same field ids; the pair {1, row} keeps their values apart.
            daten_.add("/F/B/" + std::to_string(field), "r" + std::to_string(row) + "f" + std::to_string(field),
                       {1, row});
        }
    }
    const std::vector<PdfWord> words = print(pages(
        R"(<vordruck name="F"><block name="B"><mzi max="99">
             <feld id="/F/B/1" vorlageRef="klein"/><feld id="/F/B/2" vorlageRef="klein"/><feld id="/F/B/3" vorlageRef="klein"/>
           </mzi></block></vordruck>)",
        R"(<vorlage id="klein"><HaruDruckZeile hoehe="10"><HaruDruckText xpos="20" inhalt="seen"/></HaruDruckZeile></vorlage>)"));
    // One row takes 30 mm. The first field of row 2 would still fit, ending at exactly 40 mm, but
    // its other two would not, so the whole row moves on and row n stands on page n.
    for (int row = 1; row <= 3; ++row) {
        const std::string r = "r" + std::to_string(row);
        EXPECT_EQ(pageOf(words, r + "f1"), row) << r;
        EXPECT_EQ(pageOf(words, r + "f3"), row) << r;
    }
}

// Six 12 mm rows under a 6 mm head: three pages, each with the head above its rows.
TEST_F(TextLayoutTest, AColumnHeadStandsOnEveryPageOfItsRows) {
    // Only the first field uses "erste", which prints the head itself and then the row. The later
    // rows name the head in spaltenkopf and get it only when they open a new page.
    std::string felder = R"(<feld id="/F/B/1" vorlageRef="erste"/>)";
    daten_.add("/F/B/1", "w1");
    for (int i = 2; i <= 6; ++i) {
        daten_.add("/F/B/" + std::to_string(i), "w" + std::to_string(i));
        felder += "<feld id=\"/F/B/" + std::to_string(i) + "\" vorlageRef=\"unterKopf\"/>";
    }
    const std::vector<PdfWord> words = print(pages(
        "<vordruck name=\"F\"><block name=\"B\">" + felder + "</block></vordruck>",
        R"(<vorlage id="spalten"><HaruDruckZeile hoehe="6" zusammenMitNaechster="ja"><HaruDruckText xpos="20" text="SPALTEN"/></HaruDruckZeile></vorlage>
           <vorlage id="unterKopf"><HaruDruckZeile hoehe="12" spaltenkopf="spalten"><HaruDruckText xpos="20" inhalt="seen"/></HaruDruckZeile></vorlage>
           <vorlage id="erste"><vorlage vorlageRef="spalten"/><vorlage vorlageRef="unterKopf"/></vorlage>)"));
    // On each page the head and two rows take 6 + 12 + 12 = 30 mm; a third row would end at 42 mm,
    // past the 40. Six rows therefore need three pages.
    std::map<int, std::vector<PdfWord>> byPage;
    for (const PdfWord& word : words)
        byPage[word.page].push_back(word);
    ASSERT_EQ(byPage.size(), 3u);
    for (const auto& page : byPage) {
        ASSERT_FALSE(page.second.empty());
        EXPECT_EQ(page.second.front().text, "SPALTEN") << "Seite " << page.first;
        // A count of exactly one also rules out a second head on page 1, where "erste" already
        // prints it.
        EXPECT_EQ(std::count_if(page.second.begin(), page.second.end(),
                                [](const PdfWord& word) { return word.text == "SPALTEN"; }),
                  1)
            << "Seite " << page.first;
    }
}

TEST_F(TextLayoutTest, ARowTallerThanThePageContinuesOnTheNextPages) {
    std::string text;
    for (int i = 1; i <= 120; ++i)
        text += "Wort" + std::to_string(i) + " ";
    daten_.add("/F/B/1", text);
    const std::vector<PdfWord> words = print(pages(
        R"(<vordruck name="F"><block name="B" vorlageRef="kopf"><feld id="/F/B/1" vorlageRef="spalte"/></block></vordruck>)",
        R"(<vorlage id="kopf"><HaruDruckZeile hoehe="10" zusammenMitNaechster="ja"><HaruDruckText xpos="20" text="KOPF"/></HaruDruckZeile></vorlage>
           <vorlage id="spalte"><HaruDruckZeile><HaruDruckText xpos="20" breite="40" inhalt="seen"/></HaruDruckZeile></vorlage>)"));
    // 120 words and the heading make 121. With KOPF at index 0, words[i] must be "Wort" followed
    // by i, which the loop below relies on.
    ASSERT_EQ(words.size(), 121u);
    // The heading is kept with the next row although that row fits on no page. It has to stay on
    // page 1 with the row's first lines instead of being pushed ahead in search of room.
    EXPECT_EQ(pageOf(words, "KOPF"), 1);
    EXPECT_EQ(pageOf(words, "Wort1"), 1);
    EXPECT_GE(pageOf(words, "Wort120"), 3);
    int previousPage = 1;
    for (std::size_t i = 1; i < words.size(); ++i) {
        EXPECT_EQ(words[i].text, "Wort" + std::to_string(i));
        // Every line must lie completely inside the run area, so a cut through the middle of a
        // line would show as a box reaching over an edge.
        EXPECT_GE(words[i].yMin, 30.0 - 0.5) << words[i].text;
        EXPECT_LE(words[i].yMax, runAreaBottom + 0.5) << words[i].text;
        // Page numbers may repeat or rise but never fall, so the text continues in reading order.
        EXPECT_GE(words[i].page, previousPage);
        previousPage = words[i].page;
    }
}

TEST_F(TextLayoutTest, ABlockWhoseFieldsPrintNothingHasNoHeading) {
    daten_.add("/F/A/1", "a1");
    // The field has a value, so it is the empty template "nichts" that leaves block B without
    // output, not missing data. Block A is the counter-check that a heading does appear above a
    // field that prints.
    daten_.add("/F/B/1", "versteckt");
    const std::vector<PdfWord> words = print(pages(
        R"(<vordruck name="F">
             <block name="A" vorlageRef="kopfA"><feld id="/F/A/1" vorlageRef="zeile"/></block>
             <block name="B" vorlageRef="kopfB"><feld id="/F/B/1" vorlageRef="nichts"/></block>
           </vordruck>)",
        R"(<vorlage id="kopfA"><HaruDruckText xpos="20" text="KOPF-A"/></vorlage>
           <vorlage id="kopfB"><HaruDruckText xpos="20" text="KOPF-B"/></vorlage>)"));
    EXPECT_EQ(pageOf(words, "KOPF-A"), 1);
    EXPECT_EQ(pageOf(words, "a1"), 1);
    EXPECT_EQ(pageOf(words, "KOPF-B"), 0);
}

}  // namespace
}  // namespace print2
}  // namespace kelo
