// The generated print template 2018_50.xml against the structure the print classes and the
// engine rely on, and its forms against the rule set's field table.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Binary mode keeps each "\r\n" as it stands, which the line end check depends on. A file that
// cannot be opened gives an empty string instead of an error, so callers have to notice that
// themselves.
std::string lies(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Occurrences of a plain text.
std::size_t anzahl(const std::string& text, const std::string& teil) {
    std::size_t n = 0;
    // The search resumes behind each hit, so overlapping hits count once: "aa" is found once in
    // "aaa". teil must not be empty, because the position would then never advance.
    for (std::string::size_type p = text.find(teil); p != std::string::npos; p = text.find(teil, p + teil.size())) {
        ++n;
    }
    return n;
}

// The part of text between the first start and the following end.
std::string abschnitt(const std::string& text, const std::string& start, const std::string& ende) {
    const std::string::size_type a = text.find(start);
    // The end is looked for from the beginning of the start text, so ende must not occur inside
    // start. The result includes start and leaves out ende, and it is empty when either is
    // missing, which makes a later find for content fail as intended.
    const std::string::size_type b = text.find(ende, a);
    return a == std::string::npos || b == std::string::npos ? std::string() : text.substr(a, b - a);
}

// The template is read once for the whole suite and shared by the tests, which see it only as a
// const reference.
class DruckvorlageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vorlage_ = new std::string(lies(KELO_DRUCKVORLAGE_XML)); }
    static void TearDownTestSuite() { delete vorlage_; }
    const std::string& vorlage() const { return *vorlage_; }

    static std::string* vorlage_;
};

std::string* DruckvorlageTest::vorlage_ = nullptr;

TEST_F(DruckvorlageTest, RootAndLineEnds) {
    // Stops the test when the file could not be read; otherwise the line end comparison would pass
    // with 0 equal to 0.
    ASSERT_FALSE(vorlage().empty());
    // Position 0 is required, so even a byte order mark ahead of the declaration fails.
    EXPECT_EQ(0u, vorlage().find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_NE(std::string::npos, vorlage().find("<keloprint template=\"ust\" tr-veranlagungszeitraum=\"2018\" "
                                                "tr-datenart=\"50\" tr-label=\"2.5\">"));
    // Equal counts mean that no "\n" stands without a "\r" before it.
    EXPECT_EQ(anzahl(vorlage(), "\n"), anzahl(vorlage(), "\r\n"));
    EXPECT_EQ(std::string::npos, vorlage().find("@VORDRUCKE@"));
}

TEST_F(DruckvorlageTest, ClassesConfigurationsFixationAndPageParts) {
    // The blank at the end of the search text keeps elements with a longer name of the same
    // beginning out of the count. The other element counts work the same way.
    EXPECT_EQ(12u, anzahl(vorlage(), "<registrierklasse "));
    EXPECT_EQ(1u, anzahl(vorlage(), "klassenname=\"XMLHaruDruckUStBearbeitungshinweis\" "
                                    "elementname=\"HaruDruckUStBearbeitungshinweis\""));
    // Both configurations have to load the same two attendants and map "MainIteratorAttendant" to
    // the class registered by registerPrintClasses. If a configuration is missing, k is empty and
    // the checks below fail.
    for (const char* name : {"swhersteller", "server"}) {
        const std::string k = abschnitt(vorlage(), std::string("<konfiguration name=\"") + name + "\"", "</konfiguration>");
        EXPECT_NE(std::string::npos, k.find("typ=\"pdf\"")) << name;
        EXPECT_NE(std::string::npos,
                  k.find("varname=\"benutzeKomponenten\" varstringwert=\"PropertyPublisherAttendant,MainIteratorAttendant\""));
        EXPECT_NE(std::string::npos, k.find("varname=\"exportModus\" varstringwert=\"MAPPING\""));
        EXPECT_NE(std::string::npos, k.find("name=\"MainIteratorAttendant\" klassenname=\"UStGenericIteratorAttendant\""));
    }
    const std::string fix = abschnitt(vorlage(), "<fixierungsklasse klassenname=\"UStVorbereitung\"", "</fixierungsklasse>");
    EXPECT_EQ(16u, anzahl(fix, "<variable "));
    EXPECT_NE(std::string::npos, fix.find("varname=\"prefix.steuernummer\" varstringwert=\"Steuernummer \""));
    EXPECT_NE(std::string::npos, fix.find("varname=\"mitwirkung.telefon.feldid\" varstringwert=\"3002505\""));
    // The long text of block 1031 has several sentences.
    const std::string lang = abschnitt(fix, "varname=\"1031_lang\"", "/>");
    // The last sentence ends before the closing quote and has no blank after its full stop, so two
    // hits stand for three sentences.
    EXPECT_GE(anzahl(lang, ". "), 2u);

    const std::string globale = abschnitt(vorlage(), "<globalevariablen>", "</globalevariablen>");
    EXPECT_EQ(33u, anzahl(globale, "<variable "));
    EXPECT_NE(std::string::npos, globale.find("varname=\"layout.pdf.zeilenabstand.erstesFeldImBlock\" varstringwert=\"2\""));
    EXPECT_NE(std::string::npos, globale.find("varname=\"k_ust_kz121\" varstringwert=\"121\""));
    // The office names of the reference data begin with "Finanzamt" themselves.
    EXPECT_NE(std::string::npos, globale.find("varname=\"k_finanzamtname\" varstringwert=\"${export.meta.finanzamtname}\""));
    // The backslash belongs to the template text: the reference has to appear there as \${...},
    // not as a plain one.
    EXPECT_NE(std::string::npos, globale.find("\\${haru.seitennummer}"));

    EXPECT_EQ(20u, anzahl(vorlage(), "<ausgabe "));
    EXPECT_EQ(22u, anzahl(vorlage(), "<vorlagentrigger "));
    EXPECT_EQ(1u, anzahl(vorlage(), "<vorlagentrigger name=\"Bearbeitungshinweis\" vorlageRef=\"UStBearbeitungshinweis\"/>"));
    const std::string hinweis = abschnitt(vorlage(), "<bedingtevorlage id=\"UStBearbeitungshinweis\">", "</bedingtevorlage>");
    // The note hangs on the document type "KE", one of the values that UStVorbereitung::evaluate
    // assigns.
    EXPECT_NE(std::string::npos,
              hinweis.find("auswerten=\"Bedingung_variablenWert\" varname=\"export.dokument.typ\" varstringwert=\"KE\""));
    // Title and width have to be given here, since render leaves out the box when either is
    // missing.
    EXPECT_NE(std::string::npos, hinweis.find("<HaruDruckUStBearbeitungshinweis xpos=\"13\" titel=\"Bearbeitungshinweis\""));
    EXPECT_NE(std::string::npos, hinweis.find("breitevermerk=\"50\""));
}

// The attributes of every element of the kind, as written.
std::vector<std::map<std::string, std::string>> elemente(const std::string& text, const std::string& name) {
    std::vector<std::map<std::string, std::string>> gefunden;
    const std::string start = "<" + name + " ";
    for (std::string::size_type p = text.find(start); p != std::string::npos; p = text.find(start, p + 1)) {
        // The element reaches to the next ">", so an attribute value containing that character
        // would cut it short.
        const std::string element = text.substr(p, text.find('>', p) - p);
        std::map<std::string, std::string> attribute;
        // Each =" marks one attribute: its name runs back to the last blank and its value on to
        // the next quote. In <feld id="7" the mark is at 8, the name starts at 6 and gives "id",
        // and the value is "7".
        for (std::string::size_type q = element.find("=\""); q != std::string::npos; q = element.find("=\"", q + 1)) {
            const std::string::size_type anfang = element.rfind(' ', q) + 1;
            const std::string::size_type ende = element.find('"', q + 2);
            attribute[element.substr(anfang, q - anfang)] = element.substr(q + 2, ende - q - 2);
        }
        gefunden.push_back(attribute);
    }
    return gefunden;
}

// Labels and values wrap within a column of their own, labels at 8 pt at least; a value stands
// on its label's line.
TEST_F(DruckvorlageTest, LabelsAndValuesHaveTheirColumn) {
    std::size_t beschriftungen = 0;
    for (const auto& text : elemente(vorlage(), "HaruDruckText")) {
        const auto inhalt = text.find("inhalt");
        // Only field labels and field values are held to the column rules; headings and other
        // texts pass by.
        if (inhalt == text.end() || (inhalt->second != "feldtext" && inhalt->second != "feld.wert")) {
            continue;
        }
        // A missing width ends the test at once, with the kind of text in the message.
        ASSERT_EQ(1u, text.count("breite")) << inhalt->second;
        // A missing schriftgroesse or ypos makes at throw, which also fails the test. The lower
        // limit is applied to values as well as labels.
        EXPECT_GE(std::stod(text.at("schriftgroesse")), 8.0) << inhalt->second;
        EXPECT_EQ("0", text.at("ypos")) << inhalt->second;
        // The comparison adds 1 for a label and 0 for a value. The total checked after the loop
        // also keeps the test from passing when no element was found.
        beschriftungen += inhalt->second == "feldtext";
    }
    EXPECT_EQ(3u, beschriftungen);
}

// The section headings are written with umlauts and still name their section.
TEST_F(DruckvorlageTest, HeadingsAreWrittenWithUmlauts) {
    std::size_t bloecke = 0;
    for (std::string::size_type p = vorlage().find("<block name=\""); p != std::string::npos;
         p = vorlage().find("<block name=\"", p + 1)) {
        // 13 is the length of <block name=" and so leads to the first character of the name. With
        // an empty start text, abschnitt returns everything up to the closing quote.
        const std::string name = abschnitt(vorlage().substr(p + 13), "", "\"");
        // Takes the first block.text behind this position. A block without one would pick up the
        // text of the next block and fail the name comparison below.
        std::string text = abschnitt(vorlage().substr(p), "varname=\"block.text\" varstringwert=\"", "\"/>");
        // abschnitt keeps its start text, so that is cut off here. Were nothing found, substr
        // would throw on the empty string and fail the test.
        text = text.substr(std::string("varname=\"block.text\" varstringwert=\"").size());
        std::string umschrieben = text;
        // Turns the heading back into the block name: "Abziehbare Vorsteuerbeträge" becomes
        // "Abziehbare_Vorsteuerbetraege". An umlaut takes two bytes in UTF-8, hence the
        // replacement by its size. Capital umlauts and "ß" are not covered and would stay as they
        // are.
        for (const auto& [umlaut, ersatz] :
             {std::pair<std::string, std::string>{"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {" ", "_"}}) {
            for (auto q = umschrieben.find(umlaut); q != std::string::npos; q = umschrieben.find(umlaut, q)) {
                umschrieben.replace(q, umlaut.size(), ersatz);
            }
        }
        EXPECT_EQ(name, umschrieben) << text;
        std::string ohneSteuer = text;
        // The "ue" in "Steuer" is no transcribed umlaut, so "teuer" is taken out before the
        // search: "Vorsteuer" leaves "Vors". Each pass shortens the text, so the loop ends.
        for (auto q = ohneSteuer.find("teuer"); q != std::string::npos; q = ohneSteuer.find("teuer")) {
            ohneSteuer.erase(q, 5);
        }
        for (const char* umschreibung : {"ae", "oe", "ue"}) {
            EXPECT_EQ(std::string::npos, ohneSteuer.find(umschreibung)) << text;
        }
        ++bloecke;
    }
    // Matches the 13 blocks of USt2A and the 4 of UN that TheFormsFollowTheFieldTable counts.
    EXPECT_EQ(17u, bloecke);
    for (const char* ueberschrift : {"Abziehbare Vorsteuerbeträge", "Ergänzende Angaben zu Umsätzen",
                                     "Anrechenbare Beträge", "Vorsteuer Vergütungsverfahren beim BZSt"}) {
        EXPECT_EQ(1u, anzahl(vorlage(), std::string("varstringwert=\"") + ueberschrift + "\"")) << ueberschrift;
    }
}

TEST_F(DruckvorlageTest, EveryConditionIsUsed) {
    // The first eleven names are those that registerPrintClasses adds to the factory, so a
    // condition registered there but no longer used by the template shows up here. The last four
    // are not registered there.
    for (const char* name :
         {"Bedingung_nichtFuerFABestimmt", "Bedingung_hatKennzahl_istErstesFeld",
          "Bedingung_hatKennzahl_istSachbereichswechsel", "Bedingung_hatKennzahl_keinSachbereichswechsel",
          "Bedingung_hatMZI_1", "Bedingung_hatMZI_1_istSachbereichswechsel", "Bedingung_hatUSB",
          "Bedingung_hatUSB_hatKennzahl", "Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel",
          "Bedingung_mitSendAuthVersendet", "Bedingung_istFZDoderKEeU", "Bedingung_istWahr", "Bedingung_istGesetzt",
          "Bedingung_variablenWert", "Bedingung_arithmetisch"}) {
        EXPECT_GE(anzahl(vorlage(), std::string("auswerten=\"") + name + "\""), 1u) << name;
    }
    EXPECT_GE(anzahl(vorlage(), "auswerten=\"Bedingung_istFZDoderKEeU\" negiert=\"ja\""), 1u);
    EXPECT_NE(std::string::npos, vorlage().find("wert1=\"${feld.wert.laenge}\""));
}

// Every field of the two forms in the rule set's table stands once at its form line, the
// fields the form does not print excepted; the Vorsatz has no blocks.
TEST_F(DruckvorlageTest, TheFormsFollowTheFieldTable) {
    std::istringstream tabelle(lies(KELO_FELDER_TSV));
    std::string zeile;
    bool kopf = false;
    std::size_t gedruckt = 0;
    while (std::getline(tabelle, zeile)) {
        if (zeile.empty() || zeile[0] == '#') {
            continue;
        }
        // The first line that is neither empty nor a remark holds the column titles and is
        // skipped.
        if (!kopf) {
            kopf = true;
            continue;
        }
        std::vector<std::string> t;
        std::istringstream spalten(zeile);
        // getline yields no entry for an empty last column, so a row ending in a tab comes out one
        // shorter.
        for (std::string s; std::getline(spalten, s, '\t');) {
            t.push_back(s);
        }
        // Column 9 is the highest one read below.
        ASSERT_GE(t.size(), 10u);
        // Path and number joined, for example "/USt2A/Unterschrift/3002501".
        const std::string id = t[1] + "/" + t[2];
        // rfind with position 0 tests whether the path begins with the form's name.
        const bool formular = t[1].rfind("/USt2A/", 0) == 0 || t[1].rfind("/UN/", 0) == 0;
        const bool nichtGedruckt = t[9].find("Feld wird nicht gedruckt") != std::string::npos;
        // The quote after the id keeps a longer number with the same beginning from being counted.
        const std::size_t n = anzahl(vorlage(), "<feld id=\"" + id + "\"");
        if (!formular || nichtGedruckt) {
            EXPECT_EQ(0u, n) << id;
            continue;
        }
        ++gedruckt;
        // A form line of "0" means there is none, and the template then has to carry an empty
        // zeilennummer.
        const std::string linie = t[4] == "0" ? "" : t[4];
        // Starts with the quote that closes vorlageRef and ends with the bracket, so the element
        // may have no further attribute.
        const std::string rest = "\" zeilennummer=\"" + linie + "\">";
        // The adviser's details (3002501 to 3002509) and the notice to the adviser (3002602) have
        // layouts of their own that leave them to the closing block where it has them.
        const bool berater = t[1] == "/USt2A/Unterschrift";
        const std::string eigene = t[2] == "3002602" ? "feld.mitwirkung.bekanntgabe" : "feld.mitwirkung";
        // The sum must be exactly 1: the field uses either its usual layout or "mziFeld". A wrong
        // layout or a wrong form line gives 0.
        EXPECT_EQ(1u, anzahl(vorlage(), "<feld id=\"" + id + "\" vorlageRef=\"" + (berater ? eigene : "feld") + rest) +
                          anzahl(vorlage(), "<feld id=\"" + id + "\" vorlageRef=\"mziFeld" + rest))
            << id;
    }
    // The reverse direction: as each expected field was found once, an equal total leaves no room
    // for a field the table does not know or for a second copy at another line.
    EXPECT_EQ(gedruckt, anzahl(vorlage(), "<feld id="));
    // Compared byte for byte, with the line end and the four blanks, so an empty form has to be
    // written exactly like this.
    EXPECT_NE(std::string::npos, vorlage().find("<vordruck name=\"Vorsatzdat\" vorlageRef=\"neuerVordruck\">\r\n    </vordruck>"));
    EXPECT_EQ(13u, anzahl(abschnitt(vorlage(), "<vordruck name=\"USt2A\"", "</vordruck>"), "<block "));
    EXPECT_EQ(4u, anzahl(abschnitt(vorlage(), "<vordruck name=\"UN\"", "</vordruck>"), "<block "));
}

TEST_F(DruckvorlageTest, TheRepeatedRowsAreOneMultiRowArea) {
    EXPECT_EQ(1u, anzahl(vorlage(), "<mzi "));
    const std::string mzi = abschnitt(vorlage(), "<mzi max=\"99\" felderanzahl=\"6\" vorlageRef=\"neuerMzi\">", "</mzi>");
    // The announced felderanzahl and the fields really present have to agree.
    EXPECT_EQ(6u, anzahl(mzi, "<feld "));
    // The numbers run without a gap from 3007401 to 3007406, six in all, which matches the count
    // above.
    for (int nr = 3007401; nr <= 3007406; ++nr) {
        EXPECT_NE(std::string::npos, mzi.find("/USt2A/Berichtigung_Vorsteuerabzug/" + std::to_string(nr) + "\"")) << nr;
    }
}

}  // namespace
