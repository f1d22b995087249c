/*
 * Checks how the order characteristic of a new declaration is put together: recipient,
 * four-character name key, two postcode digits and Telenummer, for example 9101 + MLLR + 45 + A7B.
 * Each case builds a fresh declaration, and the fake host collects the log lines by which a
 * missing part is reported. A missing part shortens the text or is filled up, but does not stop
 * the build.
 */
#include <gtest/gtest.h>

#include <string>

#include "comp/keloqvt2/QVTErklDaten.h"
#include "host/fakes/FakeHost.h"
#include "ruleset_50_2018/Meta_kelo_50_2018.h"
#include "ust/UStOrdnungsmerkmal.h"

namespace {

using kelo::qvt2::QVTErklDaten;
using kelo::qvt2::QVTIdentifier;
using kelo::ust::UStOrdnungsmerkmal;

class UStOrdnungsmerkmalTest : public ::testing::Test {
protected:
    std::string build(const std::string& empfaenger, const std::string& name, const std::string& plz,
                      const std::string& telenummer) {
        QVTErklDaten e;
        e.setEmpfaenger(empfaenger);
        // An empty argument leaves the field out altogether, which is how the tests express a
        // missing name or postcode.
        if (!name.empty()) e.setValue(QVTIdentifier("/USt2A/Allgemeine_Angaben/3000901"), name);
        if (!plz.empty()) e.setValue(QVTIdentifier("/USt2A/Allgemeine_Angaben/3001201"), plz);
        e.setTeleNummer(telenummer);
        return UStOrdnungsmerkmal(kelo_50_2018::Meta_kelo_50_2018::instance()).getOrdnungsbegriff(nullptr, &e, nullptr);
    }
    bool logged(int level, const std::string& text) const {
        for (const auto& line : host.logger.lines) {
            // The whole line has to match, not just a part of it, and so does the level.
            if (line.level == level && line.text == text) return true;
        }
        return false;
    }
    kelo::host::FakeHost host;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

TEST_F(UStOrdnungsmerkmalTest, RecipientNameKeyPostcodeDigitsTelenummer) {
    EXPECT_EQ("9101MLLR45A7B", build("9101", "Müller GmbH", "12345 Musterstadt", "A7B"));
    EXPECT_TRUE(logged(2, "Neuaufnahme einer Erklaerungssteuer"));
    // The digits are gathered across the whole text and the last two count: D-80 Ort 8 gives 808
    // and so 08, not 80.
    EXPECT_EQ("9101YMDT08A7B", build("9101", "Schmidt & Partner", "D-80 Ort 8", "A7B"));
}

TEST_F(UStOrdnungsmerkmalTest, MissingDigitsAreRandom) {
    // Kept in a variable because a second call could draw other digits.
    const std::string eine = build("9101", "Hagen", "7", "A7B");
    ASSERT_EQ(13u, eine.size());
    // Index 8 follows four recipient and four name characters. The one digit present keeps the
    // first place and the random one fills the second.
    EXPECT_EQ('7', eine[8]);
    EXPECT_TRUE(isDigit(eine[9]));

    const std::string keine = build("9101", "Hagen", "", "A7B");
    ASSERT_EQ(13u, keine.size());
    EXPECT_TRUE(isDigit(keine[8]) && isDigit(keine[9]));
    EXPECT_TRUE(logged(4, "Ordnungsmerkmal: Postleitzahl nicht angegeben"));
}

TEST_F(UStOrdnungsmerkmalTest, MissingPiecesAreLoggedAndTheTextStillBuilt) {
    EXPECT_EQ("9101XXXX45A7B", build("9101", "", "12345", "A7B"));
    EXPECT_TRUE(logged(4, "Ordnungsmerkmal: Name des Unternehmers nicht angegeben"));
    // A recipient of three digits is not padded: 3 + 4 + 2 + 3 = 12.
    EXPECT_EQ(12u, build("910", "Hagen", "12345", "A7B").size());
    EXPECT_EQ("9101HNEX45", build("9101", "Hagen", "12345", ""));
    EXPECT_TRUE(logged(4, "Ordnungsmerkmal: Telenummer wurde nicht generiert"));
    EXPECT_EQ("HNEX45A7B", build("", "Hagen", "12345", "A7B"));
    EXPECT_TRUE(logged(4, "Ordnungsmerkmal: Kein Empfaenger angegeben"));
}

}  // namespace
