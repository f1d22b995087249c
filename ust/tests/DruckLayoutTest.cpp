// The printout as a reader meets it: every declared value whole and as declared, however long
// and whatever it holds; no page that ends with a heading; no row of the repeated group parted
// over two pages; the column head of the Kennzahlen on every page that shows them. Read back
// from the PDF with pdftotext.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ust/tests/DruckTestSupport.h"
#include "ust/tests/TempOrdner.h"

namespace kelo {
namespace ust {
namespace {

using druck::anzahl;

// Escapes ampersand, less-than and double quote, which is what a double-quoted XML attribute
// needs; an apostrophe or greater-than may stand as it is. Working on one input character at a
// time, it never escapes its own entities again, and the bytes of an umlaut fall through
// unchanged.
std::string alsAttribut(const std::string& wert) {
    std::string text;
    for (const char c : wert) {
        switch (c) {
            case '&':
                text += "&amp;";
                break;
            case '<':
                text += "&lt;";
                break;
            case '"':
                text += "&quot;";
                break;
            default:
                text += c;
        }
    }
    return text;
}

// The complete declaration of document type KE with the field occurrence set to the value
// (added when the declaration lacks it).
void setzeWert(std::string& xml, const std::string& nr, const std::string& wert, int index = 1) {
    // The search fixes attribute order, spacing and lfdNr 1. An occurrence written differently in
    // the XML is not found and gets a second element instead of a new value.
    const std::string anfang = "<Feld nr=\"" + nr + "\" lfdNr=\"1\" index=\"" + std::to_string(index) + "\" wert=\"";
    const std::string::size_type stelle = xml.find(anfang);
    if (stelle == std::string::npos) {
        // Needs the closing tag of Jahressteuererklaerung in the document: without it find gives
        // npos and insert throws.
        xml.insert(xml.find("</Jahressteuererklaerung>"), anfang + alsAttribut(wert) + "\"/>\n");
        return;
    }
    const std::string::size_type wertAnfang = stelle + anfang.size();
    // The old value ends at the next double quote, since a quote inside it could only stand there
    // as an entity. The new value may be longer or shorter.
    xml.replace(wertAnfang, xml.find('"', wertAnfang) - wertAnfang, alsAttribut(wert));
}

std::string vollstaendig() { return druck::lies(KELO_TEST_DATA_DIR "/vollstaendig_ke.xml"); }

// pdftotext breaks a long value where the page breaks it, so values and printed text are compared
// without whitespace. The lambda takes unsigned char because isspace is undefined for the negative
// values that UTF-8 bytes can have as plain char.
std::string ohneLeerraum(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
               text.end());
    return text;
}

// pdftotext ends each page with a form feed, so the text between two of them is one page and
// anything after the last one is dropped. Empty text, as after a failed print, gives no pages.
std::vector<std::string> seitenVon(const std::string& text) {
    std::vector<std::string> seiten;
    std::string::size_type anfang = 0;
    for (std::string::size_type ende = text.find('\f'); ende != std::string::npos; ende = text.find('\f', anfang)) {
        seiten.push_back(text.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    return seiten;
}

// Lines lose their surrounding spaces, so the prefix and whole-line comparisons of the layout test
// do not depend on the indentation that -layout keeps. A blank line stays in the list as an empty
// string.
std::vector<std::string> zeilenVon(const std::string& seite) {
    std::vector<std::string> zeilen;
    std::istringstream ein(seite);
    for (std::string zeile; std::getline(ein, zeile);) {
        const std::string::size_type a = zeile.find_first_not_of(' ');
        zeilen.push_back(a == std::string::npos ? std::string() : zeile.substr(a, zeile.find_last_not_of(' ') - a + 1));
    }
    return zeilen;
}

class DruckLayoutTest : public ::testing::Test {
protected:
    // Prints without authentication to one fixed path, so a second print in the same test replaces
    // the first. A failed print gives an empty string, which callers must check before they search
    // the text.
    std::string drucke(const std::string& xml, const char* option) {
        const std::string pdf = ordner_.pfad() + "/erklaerung.pdf";
        if (!druck::drucke(xml, pdf, false)) {
            return std::string();
        }
        return druck::pdfText(pdf, option);
    }

    kelo::host::TempOrdner ordner_;
};

TEST_F(DruckLayoutTest, EveryDeclaredValueAppearsWholeAndAsDeclared) {
    std::string name;
    for (int i = 0; name.size() < 999; ++i) {
        // The eighth word is 150 letters without a space, which forces a break inside a word.
        name += (i == 7 ? std::string(150, 'N') : "Müller&Söhne" + std::to_string(i)) + " ";
    }
    // Cuts by bytes, and the cut must not split an umlaut. Words 0 to 6 take 112 bytes, the N word
    // 151, words 8 and 9 32 and the next 41 words 697: 992 in all, and the remaining 7 bytes are
    // exactly Müller. Another pattern needs this sum again.
    name.resize(999);
    std::string freitext = "Anfang";
    for (int i = 0; freitext.size() < 999; ++i) {
        freitext += " Satz" + std::to_string(i);
    }
    freitext.resize(999);
    // Several values look like placeholders or escapes of the print template. They are declared
    // data and have to come out literally.
    const std::map<std::string, std::string> werte = {
        {"3000901", name},
        {"3000902", "Seite ${haru.seitennummer} \\${k_seite}"},
        {"3001001", "A${kelo.betriebsmodus}B"},
        {"3001101", "${x}"},
        {"3001201", "${export.meta.programmversion}"},
        {"3002201", "1"},
        {"3002202", freitext},
        {"3007401", std::string(999, 'L')},
        {"3002501", "Beraterin mit einem Namen von genau fünfundfünfzig Zeichen"},
    };
    std::string xml = vollstaendig();
    for (const auto& [nr, wert] : werte) {
        setzeWert(xml, nr, wert);
    }
    const std::string text = drucke(xml, "-raw");
    ASSERT_FALSE(text.empty());
    const std::string gedruckt = ohneLeerraum(text);
    for (const auto& [nr, wert] : werte) {
        EXPECT_NE(std::string::npos, gedruckt.find(ohneLeerraum(wert))) << nr << ": " << wert << "\n" << text;
    }
    // The literal value is already required above; this also rules out a copy in which the
    // placeholder between A and B was replaced by 2.
    EXPECT_EQ(std::string::npos, gedruckt.find("A2B"));
}

// Each row of the repeated group moves the page breaks after it by some 30 mm: over twenty
// counts of rows, every heading after the group comes near the foot of a page more than once.
TEST_F(DruckLayoutTest, HeadingsRowsAndColumnHeadsStayWithWhatTheyBelongTo) {
    const std::set<std::string> ueberschriften = {"Vordruck USt2A",
                                                  "Vordruck UN",
                                                  "Allgemeine Angaben",
                                                  "Steuerpflichtige Lieferungen etc",
                                                  "Abziehbare Vorsteuerbeträge",
                                                  "Berichtigung Vorsteuerabzug",
                                                  "Berechnung Umsatzsteuer",
                                                  "Unterschrift",
                                                  "Vorsteuer Vergütungsverfahren beim BZSt"};
    const std::regex zeilenkopf("- [0-9]+\\. Zeile");
    // Once per row of the group, as its heading is.
    const std::vector<std::string> zeilenfelder = {
        "Lage des Grundstücks",          "Zeitpunkt der erstmaligen Verwendung", "Art der Verwendung im Erstjahr",
        "Umfang der zum Vorsteuerabzug", "Insgesamt angefallene Vorsteuer",      "In den Vorjahren, bei einer",
        "gemachte Vorsteuer (volle EUR)"};
    // The Kennzahlen of the declaration, each followed by the leader of its value.
    const std::regex kennzahlzeile(" (125|177|320|370|816|820|870) +\\.\\.\\.");
    // Starts at 2 and overwrites rows from index 1 on. The total at the end holds only while the
    // fixture itself has no more than two rows.
    for (int zeilen = 2; zeilen <= 21; ++zeilen) {
        std::string xml = vollstaendig();
        for (int i = 1; i <= zeilen; ++i) {
            setzeWert(xml, "3007401", "Grundstück " + std::to_string(i), i);
            setzeWert(xml, "3007402", "15.03.2016", i);
            setzeWert(xml, "3007403", "Vermietung", i);
            setzeWert(xml, "3007404", "50,00", i);
            setzeWert(xml, "3007405", "48000", i);
            setzeWert(xml, "3007406", "1000", i);
        }
        const std::vector<std::string> seiten = seitenVon(drucke(xml, "-layout"));
        ASSERT_GE(seiten.size(), 2u) << zeilen;
        std::size_t gruppenzeilen = 0;
        for (std::size_t s = 0; s < seiten.size(); ++s) {
            const std::string ort = std::to_string(zeilen) + " Zeilen, Seite " + std::to_string(s + 1);
            std::vector<std::string> inhalt = zeilenVon(seiten[s]);
            // Everything from the footer on is cut off, so that the last line left is the last
            // line of content. rfind with position 0 can match only at the start of the line.
            const auto fuss = std::find_if(inhalt.begin(), inhalt.end(), [](const std::string& z) {
                return z.rfind("gedruckt mit KeLo-Print", 0) == 0;
            });
            ASSERT_NE(fuss, inhalt.end()) << ort;
            inhalt.erase(fuss, inhalt.end());
            inhalt.erase(std::remove(inhalt.begin(), inhalt.end(), std::string()), inhalt.end());
            ASSERT_FALSE(inhalt.empty()) << ort;
            const std::string& letzte = inhalt.back();
            EXPECT_EQ(0u, ueberschriften.count(letzte)) << ort << ": " << letzte;
            EXPECT_FALSE(std::regex_match(letzte, zeilenkopf)) << ort << ": " << letzte;
            EXPECT_NE(0u, letzte.rfind("Sachbereich", 0)) << ort << ": " << letzte;

            std::size_t zeilenkoepfe = 0;
            for (const std::string& z : inhalt)
                zeilenkoepfe += std::regex_match(z, zeilenkopf) ? 1 : 0;
            for (const std::string& feld : zeilenfelder) {
                // A row split between pages leaves its head on one page and some labels on the
                // other, so the counts differ there.
                EXPECT_EQ(zeilenkoepfe, anzahl(seiten[s], feld)) << ort << ": " << feld;
            }
            gruppenzeilen += zeilenkoepfe;

            const auto kz = std::find_if(inhalt.begin(), inhalt.end(),
                                         [&](const std::string& z) { return std::regex_search(z, kennzahlzeile); });
            const auto kopf = std::find_if(inhalt.begin(), inhalt.end(),
                                           [](const std::string& z) { return z.rfind("Sachbereich 11", 0) == 0; });
            if (kz != inhalt.end()) {
                // A missing column head is the end iterator, which is not less than kz, so the
                // check fails for an absent head as well as for one that comes too late.
                EXPECT_TRUE(kopf < kz) << ort << ": " << *kz;
            }
        }
        // Guards the page checks against passing on rows that were not printed at all.
        EXPECT_EQ(static_cast<std::size_t>(zeilen), gruppenzeilen);
    }
}

}  // namespace
}  // namespace ust
}  // namespace kelo
