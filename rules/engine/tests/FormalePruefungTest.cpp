/*
 * Checks which formal error a value draws before the rules see it, from its name, indices,
 * sub-area and text. The table runs one value per case through a full run with no rules set, so
 * the findings come from the formal check alone. The separate tests cover what one value cannot
 * show: repeated names, the length limit, and whether the rules still run after a formal error.
 * Expected texts are ISO-8859-15 bytes, and a path placeholder in them stays unresolved.
 */
#include "EngineTestHilfen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace synthetisch {
namespace {

// A value with several errors draws only the first: a blank in front and a tab at the end give
// fuehrendesBlank alone. Bounds are tested from both sides, as with the five rows of b1, where row
// 0 is too small and row 6 too large.
struct FormalerFall {
    const char* name;
    std::vector<int> indizes;
    // -2 stands for no sub-area. b1 must have it and reports usbAngegebenBeiMaxUsbNull for 1,
    // whereas a1 needs a number from 1 to 3.
    int usb;
    std::string wert;
    const char* fehlerId;  // "" when the value passes
    const char* text;      // exact message, ISO-8859-15; null when not compared
};

// One value per case, alone in the data block.
const FormalerFall FAELLE[] = {
    {"b1", {1, 1}, -2, "", "feldLeer", "Der Wert des Feldes '$Pfad:b1$' darf kein Leerstring sein."},
    {"b1", {1, 1}, -2, " x", "fuehrendesBlank",
     "Der Wert des Feldes '$Pfad:b1$' darf nicht mit einem Leerzeichen beginnen."},
    {"b1", {1, 1}, -2, " x\t", "fuehrendesBlank", nullptr},
    {"b1", {1, 1}, -2, "x\t", "nachfolgendesBlank",
     "Der Wert des Feldes '$Pfad:b1$' darf nicht mit einem Leerzeichen enden."},
    {"b1", {1, 1}, -2, "x\ty\xE4", "", nullptr},
    {"b1", {1, 1}, -2, "x\x01y", "ZeichenNichtImZeichensatz",
     "Das Feld '$Pfad:b1$' enth\xE4lt ein oder mehrere ung\xFCltige Zeichen."},
    {"b1", {1}, -2, "x", "falscheAnzahlIndices",
     "F\xFCr das Feld 'b1' wurden 1 Indices spezifiziert, aber 2 Indices erwartet."},
    {"b1", {0, 1}, -2, "x", "zuKleineLfdNummer",
     "Das Feld '$Pfad:b1$' befindet sich auf einem Vordruck mit ung\xFCltiger Nummer."},
    {"b1", {1, 0}, -2, "x", "zuKleineZeile", "Das Feld '$Pfad:b1$' hat eine ung\xFCltige Zeilennummer."},
    {"b1", {2, 1}, -2, "x", "zuGrosseLfdNummer", nullptr},
    {"b1", {1, 6}, -2, "x", "zuGrosseZeile",
     "Zeilenangabe f\xFCr das Feld '$Pfad:b1$' ist gr\xF6\xDF" "er als die maximal erlaubte Zeilenangabe."},
    {"z1", {1, 0, 1}, 1, "5", "zuKleineKontextnummer",
     "Die Instanznummer f\xFCr Kontext '/A/K' wurde mit 0 spezifiziert, es sind aber nur Zahlen gr\xF6\xDF"
     "er 0 erlaubt."},
    {"z1", {1, 4, 1}, 1, "5", "zuGrosseKontextnummer",
     "Die Instanznummer f\xFCr Kontext '/A/K' wurde mit 4 spezifiziert, es sind aber maximal 3 erlaubt."},
    {"z1", {1, 3, 4}, 1, "5", "", nullptr},
    {"b1", {1, 1}, 1, "x", "usbAngegebenBeiMaxUsbNull", nullptr},
    {"a1", {1, 1}, -2, "5", "keinUsbAngegeben",
     "F\xFCr das Feld '$Pfad:a1$' wurde kein oder ein ung\xFCltiger USB angegeben."},
    {"a1", {1, 1}, 0, "5", "zuKleinerUsb", "Das Feld '$Pfad:a1$' hat einen ung\xFCltigen USB."},
    {"a1", {1, 1}, 4, "5", "zuGrosserUsb", nullptr},
    {"a1", {1, 1}, 3, "5,00", "", nullptr},
    {"/B/C/b1", {1, 1}, -2, "x", "", nullptr},
    {"gibtsnicht", {1, 2, 3}, 4, "x", "feldUnbekannt",
     "Das Feld '$Pfad:gibtsnicht$' wird im angegebenen Veranlagungszeitraum bzw. bei der angegebenen "
     "Veranlagungsart nicht unterst\xFCtzt."},
};

// Keeps GoogleTest from printing the struct as raw bytes, so a failing case can be told by field,
// value and expected error.
void PrintTo(const FormalerFall& fall, std::ostream* out) {
    *out << fall.name << " \"" << fall.wert << "\" -> " << fall.fehlerId;
}

class FormalePruefungFall : public ::testing::TestWithParam<FormalerFall> {};

TEST_P(FormalePruefungFall, MeldetGenauDenErstenFehler) {
    const FormalerFall& fall = GetParam();
    Lauf lauf;
    lauf.setze(fall.name, fall.indizes, fall.usb, fall.wert);
    lauf.checkAll();
    if (*fall.fehlerId == '\0') {
        // The streamed part is evaluated only when the assertion fails, so front is not called on
        // an empty list.
        EXPECT_TRUE(lauf.ergebnis.findings.empty()) << lauf.ergebnis.findings.front().fehlerId;
        return;
    }
    // Exactly one finding, or the test ends here; front below needs it.
    ASSERT_EQ(1u, lauf.ergebnis.findings.size());
    const RecordingErgebnis::Finding& f = lauf.ergebnis.findings.front();
    EXPECT_EQ(fall.fehlerId, f.fehlerId);
    EXPECT_EQ("formalePruefung", f.regelName);
    EXPECT_EQ(1, f.kategorie);
    EXPECT_EQ(1u, f.referenziert);
    // Cases without a text check the error id only.
    if (fall.text != nullptr) {
        EXPECT_EQ(fall.text, f.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Werte, FormalePruefungFall, ::testing::ValuesIn(FAELLE));

TEST(FormalePruefung, UnbekannterNameWirdEinmalGemeldetMitNullIndizes) {
    Lauf lauf;
    lauf.setze("gibtsnicht", {1, 2}, -2, "x");
    lauf.setze("gibtsnicht", {3, 4}, -2, "y");
    lauf.checkAll();
    // Two values under the same unknown name give one finding, although their indices differ.
    ASSERT_EQ(std::vector<std::string>{"feldUnbekannt"}, lauf.fehlerIds());
}

TEST(FormalePruefung, LaengeZaehltBytesBis99999) {
    Lauf lauf;
    lauf.setze("b1", {1, 1}, -2, std::string(99999, 'x'));
    // One byte over the limit. It sits in row 2, so its finding comes after that of row 1.
    lauf.setze("b1", {1, 2}, -2, std::string(100000, 'x'));
    lauf.checkAll();
    // The first passes the length test and fails the format's own 20 characters.
    ASSERT_EQ(2u, lauf.ergebnis.findings.size());
    EXPECT_NE("wertZuLang", lauf.ergebnis.findings[0].fehlerId);
    EXPECT_EQ("wertZuLang", lauf.ergebnis.findings[1].fehlerId);
}

TEST(FormalePruefung, KeineUsbNummerImIndexfeldIstFormalerFehlerUndDiePruefungGehtWeiter) {
    Lauf lauf;
    // The text is no number, so it cannot serve as the number of sub-area 1. That must end in a
    // finding, not in an exception that breaks off the run.
    lauf.setze("usbNr", {1, 1}, 1, "ab");
    lauf.setze("a1", {1, 1}, 1, "5,00");
    lauf.setze("b1", {1, 1}, -2, "");
    ASSERT_NO_THROW(lauf.checkAll());
    // The findings do not follow the setze calls: b1 is set last, yet its feldLeer comes first.
    // Three values lead to two findings.
    EXPECT_EQ((std::vector<std::string>{"feldLeer", "zuKleinerUsb"}), lauf.fehlerIds());
    // The rules run once in spite of the formal errors.
    EXPECT_EQ(1, lauf.regeln.voll);
}

TEST(FormalePruefung, NurHinweiseMeldetKeineFormalenFehler) {
    Lauf lauf;
    // Formal errors count as errors, so a run limited to hints leaves them out, while the rules
    // are still called.
    lauf.modus.setRegelart(REGELART_HINWEIS);
    lauf.setze("b1", {1, 1}, -2, "");
    lauf.checkAll();
    EXPECT_TRUE(lauf.ergebnis.findings.empty());
    EXPECT_EQ(1, lauf.regeln.voll);
}

}  // namespace
}  // namespace synthetisch
