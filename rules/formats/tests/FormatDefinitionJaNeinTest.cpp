/*
 * Runs values through the yes-only and the yes/no format and compares return code, message and
 * error id with tables of expected results. Each table case builds its own Pruefung from display
 * settings, because WertWahr and WertFalsch replace the stored texts as the accepted input.
 * Further tests convert between stored and displayed text in both directions and pin order and
 * attributes.
 */
#include "rules/formats/FormatDefinitionJaNein.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "rules/formats/tests/FormatTestHilfen.h"

namespace {

using namespace tarvekrules_35_0;
using formats_test::Pruefung;
using formats_test::darstellung;

const FormatParameterJa JA_X = {"X"};
const FormatParameterJaNein JA_NEIN = {"1", "2"};

// An empty darstellung means the stored texts themselves are expected. ergebnis is 0 for an
// accepted value, with an empty text, and 1 for a finding, with the complete message.
struct Fall {
    std::vector<std::pair<std::string, std::string> > darstellung;
    std::string wert;
    int ergebnis;
    std::string text;
};

// The message quotes the yes text in force, so setting WertWahr to J changes it from NUR_X to
// NUR_J. The placeholder $Feld$ is still unreplaced when the tests compare it.
const std::string NUR_X = "'$Feld$': Unzulässiges Zeichen: Es darf nur 'X' (für Ja) eingetragen werden.";
const std::string NUR_J = "'$Feld$': Unzulässiges Zeichen: Es darf nur 'J' (für Ja) eingetragen werden.";

TEST(FormatDefinitionJaTest, ExpectsTheStoredOrTheDisplayedYes) {
    const FormatDefinitionJa format(JA_X);
    const Fall faelle[] = {
        {{}, "X", 0, ""},
        {{}, "x", 1, NUR_X},
        {{}, "1", 1, NUR_X},
        {{{"WertWahr", "J"}}, "J", 0, ""},
        {{{"WertWahr", "J"}}, "X", 1, NUR_J},
    };
    for (const Fall& fall : faelle) {
        Pruefung pruefung(darstellung(fall.darstellung));
        EXPECT_EQ(fall.ergebnis, pruefung.pruefe(format, fall.wert)) << fall.wert;
        EXPECT_EQ(fall.text, pruefung.text()) << fall.wert;
        if (pruefung.hatBefund()) {
            EXPECT_EQ("feldJaFalsch", pruefung.fehlerId());
        }
    }
}

TEST(FormatDefinitionJaTest, ConversionTurnsEveryValueIntoYes) {
    const FormatDefinitionJa format(JA_X);
    const KonvertierungsInformation mitJ(',', darstellung({{"WertWahr", "J"}}), 2018);
    const KonvertierungsInformation ohne(',', DarstellungsInformation(), 2018);
    EXPECT_EQ("J", format.konvertiere("X", &mitJ, true, nullptr));
    // The value is not checked here: text that is not empty becomes the yes text of the target
    // side, J for display and X for storage. Empty input stays empty, so a blank field does not
    // turn into a yes.
    EXPECT_EQ("J", format.konvertiere("irgendwas", &mitJ, true, nullptr));
    EXPECT_EQ("X", format.konvertiere("J", &mitJ, false, nullptr));
    EXPECT_EQ("", format.konvertiere("", &mitJ, true, nullptr));
    EXPECT_EQ("irgendwas", format.konvertiere("irgendwas", &ohne, false, nullptr));
    // Yes and empty tie, so ordering by this format does not separate filled from blank fields.
    EXPECT_EQ(0, format.vergleiche("X", ""));
    EXPECT_EQ(4, format.getFormatArt());
    EXPECT_EQ(1, boost::any_cast<int>(format.getAttribut("MinLaenge")));
    EXPECT_EQ(1, boost::any_cast<int>(format.getAttribut("MaxLaenge")));
    EXPECT_EQ("X", boost::any_cast<std::string>(format.getAttribut("WertWahr")));
    EXPECT_EQ("Ja", boost::any_cast<std::string>(format.getAttribut("Feldtyp")));
    EXPECT_TRUE(format.getAttribut("WertFalsch").empty());
}

TEST(FormatDefinitionJaNeinTest, ExpectsYesOrNo) {
    const FormatDefinitionJaNein format(JA_NEIN);
    const std::string einsOderZwei =
        "'$Feld$': Unzulässiges Zeichen: Es darf nur '1' (für Ja) oder '2' (für Nein) "
        "eingetragen werden.";
    const std::string jaOderNein =
        "'$Feld$': Unzulässiges Zeichen: Es darf nur 'ja' (für Ja) oder 'nein' (für Nein) "
        "eingetragen werden.";
    // A display text replaces only its own side. With both set, 1 and 2 are refused; with only
    // WertWahr set, 2 stays valid for no and the message mixes ja with 2.
    const std::vector<std::pair<std::string, std::string> > anzeige = {{"WertWahr", "ja"},
                                                                       {"WertFalsch", "nein"}};
    const Fall faelle[] = {
        {{}, "1", 0, ""},
        {{}, "2", 0, ""},
        {{}, "0", 1, einsOderZwei},
        {{}, "3", 1, einsOderZwei},
        {anzeige, "ja", 0, ""},
        {anzeige, "nein", 0, ""},
        {anzeige, "1", 1, jaOderNein},
        {anzeige, "2", 1, jaOderNein},
        // Only the yes text is displayed differently.
        {{{"WertWahr", "ja"}}, "ja", 0, ""},
        {{{"WertWahr", "ja"}}, "2", 0, ""},
        {{{"WertWahr", "ja"}}, "1", 1,
         "'$Feld$': Unzulässiges Zeichen: Es darf nur 'ja' (für Ja) oder '2' (für Nein) "
         "eingetragen werden."},
    };
    for (const Fall& fall : faelle) {
        Pruefung pruefung(darstellung(fall.darstellung));
        EXPECT_EQ(fall.ergebnis, pruefung.pruefe(format, fall.wert)) << fall.wert;
        EXPECT_EQ(fall.text, pruefung.text()) << fall.wert;
        if (pruefung.hatBefund()) {
            EXPECT_EQ("feldJaNeinFalsch", pruefung.fehlerId());
        }
    }
}

TEST(FormatDefinitionJaNeinTest, ConversionOrderAndAttributes) {
    const FormatDefinitionJaNein format(JA_NEIN);
    const KonvertierungsInformation ki(
        ',', darstellung({{"WertWahr", "ja"}, {"WertFalsch", "nein"}}), 2018);
    // zurOberflaeche true converts stored to displayed text, false the other way. The 3 matches
    // neither side and passes through unchanged in both directions.
    const struct {
        const char* wert;
        bool zurOberflaeche;
        const char* ergebnis;
    } faelle[] = {
        {"ja", false, "1"}, {"nein", false, "2"}, {"1", true, "ja"},
        {"2", true, "nein"}, {"3", true, "3"},    {"3", false, "3"},
        {"", true, ""},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(fall.ergebnis, format.konvertiere(fall.wert, &ki, fall.zurOberflaeche, nullptr))
            << fall.wert;
    }
    // Yes sorts before no, and the unknown 3 ties with no.
    EXPECT_EQ(-1, format.vergleiche("1", "2"));
    EXPECT_EQ(1, format.vergleiche("2", "1"));
    EXPECT_EQ(0, format.vergleiche("2", "3"));
    EXPECT_EQ(5, format.getFormatArt());
    EXPECT_EQ(1, boost::any_cast<int>(format.getAttribut("MinLaenge")));
    EXPECT_EQ(1, boost::any_cast<int>(format.getAttribut("MaxLaenge")));
    // The length attributes come from the stored texts: the shorter gives the minimum, the longer
    // the maximum, so ja and nein yield 2 and 4.
    const FormatParameterJaNein lang = {"ja", "nein"};
    const FormatDefinitionJaNein langFormat(lang);
    EXPECT_EQ(2, boost::any_cast<int>(langFormat.getAttribut("MinLaenge")));
    EXPECT_EQ(4, boost::any_cast<int>(langFormat.getAttribut("MaxLaenge")));
    EXPECT_EQ("nein", boost::any_cast<std::string>(langFormat.getAttribut("WertFalsch")));
}

}  // namespace
