/*
 * Pins a store of display texts addressed by a key plus a qualifier. Setting the same pair again
 * replaces the value, and a lookup without a match answers the text "null".
 */
#include "rules/DarstellungsInformation.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tarvekrules_35_0;

namespace {

TEST(DarstellungsInformationTest, StoresReplacesAndAnswersNullForMissingEntries)
{
    DarstellungsInformation info;
    EXPECT_TRUE(info.empty());
    EXPECT_EQ("null", info.findValueOrNull("DatumTrenner", ""));

    info.setDisplayInformation("DatumTrenner", "", ".");
    info.setDisplayInformation("DatumTrenner", "", "-");
    // The qualifier makes this a separate entry, while the two calls before it share one, so the
    // size ends at 2.
    info.setDisplayInformation("DatumTrenner", "3000901", "/");
    EXPECT_EQ("-", info.findValueOrDefault("DatumTrenner"));
    EXPECT_EQ("-", findValueOrDefault(info, "DatumTrenner"));
    EXPECT_EQ("/", info.findValueOrNull("DatumTrenner", "3000901"));
    EXPECT_EQ("null", findValueOrDefault(info, "DezimalTrenner"));
    EXPECT_EQ(2u, info.getEintraege().size());
    // One shared "null" text.
    EXPECT_EQ(&nullText(), &info.findValueOrDefault("WertWahr"));
}

TEST(DarstellungsInformationTest, EmptyKeyIsRejectedWithKeyAndValueInTheMessage)
{
    DarstellungsInformation info;
    try {
        info.setDisplayInformation("", "q", "x");
        FAIL() << "expected std::runtime_error";
    } catch (const std::runtime_error& e) {
        // The message carries the key and value but not the qualifier "q".
        EXPECT_STREQ("Ungueltiger (leerer) Schluessel fuer Darstellungsinformation (Schluessel = '', Wert = 'x')",
                     e.what());
    }
    EXPECT_TRUE(info.empty());
}

} // namespace
