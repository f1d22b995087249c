/*
 * Checks how external sub-area numbers are mapped to internal ones counted from 1, and the lookup
 * tables for index keys and stored occurrences. Values are registered first, in data order,
 * because that order decides which internal number a sub-area gets; the lookups follow. The
 * container table decides whether the numbering counts sub-areas as they appear or the numbers
 * stated in index fields.
 */
#include "SynthetischeDatenart.h"

#include "rules/engine/IndexFeldRegister.h"
#include "rules/engine/UsbNummerierung.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace synthetisch {
namespace {

TEST(UsbNummerierung, GlobalJedeNummerEinmal) {
    const Datenart datenart(CONTAINER_OHNE_USB_INDEXFELD);
    UsbNummerierung nummern(datenart.meta());
    ASSERT_FALSE(nummern.mitIndexfeldern());
    nummern.registriere(RtInternalIdentifier("a1", {1, 1}, 5), "1,00");
    nummern.registriere(RtInternalIdentifier("z1", {2, 1, 1}, 2), "3");
    nummern.registriere(RtInternalIdentifier("a1", {2, 1}, 5), "1,00");
    // Numbers are given in order of first appearance: 5 becomes 1 and 2 becomes 2; the second
    // value in sub-area 5 adds none.
    EXPECT_EQ(1, nummern.zuIntern(RtInternalIdentifier("a1", {1, 1}, 5)));
    EXPECT_EQ(2, nummern.zuIntern(RtInternalIdentifier("z1", {1, 1, 1}, 2)));
    EXPECT_EQ(5, nummern.zuExtern(RtInternalIdentifier("a1", {1, 1}, 1)));
    // An internal number that was not given out falls back to external 1, and to "0" as text.
    EXPECT_EQ(1, nummern.zuExtern(RtInternalIdentifier("a1", {1, 1}, 9)));
    EXPECT_EQ("0", nummern.nummerAlsText(9));
    EXPECT_EQ(7, nummern.zuIntern(RtInternalIdentifier("b1", {1, 1}, 7))) << "b1 takes no sub-area";
}

TEST(UsbNummerierung, MitIndexfeldernZaehltDieGenanntenNummern) {
    const Datenart datenart;
    UsbNummerierung nummern(datenart.meta());
    ASSERT_TRUE(nummern.mitIndexfeldern());
    nummern.registriere(RtInternalIdentifier("usbNr", {1, 1}, 2), "3");
    nummern.registriere(RtInternalIdentifier("usbNr", {1, 1}, 1), "3");  // stated twice: not recorded
    nummern.registriere(RtInternalIdentifier("a1", {1, 1}, 1), "1,00");   // no index field: not recorded
    EXPECT_EQ(1, nummern.zuIntern(RtInternalIdentifier("a1", {1, 1}, 2)));
    // The text is the number stated in the field, not the external sub-area 2 in which the field
    // was stored.
    EXPECT_EQ("3", nummern.nummerAlsText(1));
    EXPECT_EQ(2, nummern.zuIntern(RtInternalIdentifier("a1", {1, 1}, 1))) << "a fresh number";
    EXPECT_EQ(1, nummern.zuExtern(RtInternalIdentifier("a1", {1, 1}, 2)));
    // The number handed out by the lookup above is not counted; just the stated one is.
    EXPECT_EQ(1, nummern.anzahlNummern());
    EXPECT_FALSE(istGueltigeUsbNummer("3a"));
}

TEST(IndexFeldRegister, SchluesselZeilenUndVorkommen) {
    const Datenart datenart;
    IndexFeldRegister register_(datenart.meta());
    register_.registriereWert(RtInternalIdentifier("schl", {1, 1, 1}, 1), "X");
    register_.registriereWert(RtInternalIdentifier("schl", {1, 2, 1}, 1), "X");
    EXPECT_EQ(2, register_.zeileZuSchluessel("/A/K/Z", {1}, "X")) << "the row stored last";
    // -5 reports that no row holds the key: "Y" is not stored at all, and form copy 2 has no keys.
    EXPECT_EQ(-5, register_.zeileZuSchluessel("/A/K/Z", {1}, "Y"));
    EXPECT_EQ(-5, register_.zeileZuSchluessel("/A/K/Z", {2}, "X"));

    VorkommenTabelle tabelle;
    tabelle.registriere(RtInternalIdentifier("z1", {1, 2, 3}, 1));
    EXPECT_TRUE(tabelle.enthaelt({1, 1, 2}));
    EXPECT_FALSE(tabelle.enthaelt({1, 1, 3}));
    EXPECT_FALSE(tabelle.enthaelt({1, 1, 2, 3, 4}));
    // The open position counts the indices without the sub-area: 1 leaves the 7 open, so the tuple
    // matches the stored {1, 1, 2, 3}. Below, the form copy 2 still has to match and does not.
    EXPECT_TRUE(tabelle.enthaeltMitOffenerPosition({1, 1, 7, 3}, 1));
    EXPECT_FALSE(tabelle.enthaeltMitOffenerPosition({1, 2, 7, 3}, 1));
}

// Consecutive identifiers share prefixes in every way (equal, longer, shorter, another
// sub-area, back to an earlier one): every prefix of each stays found, nothing else is.
TEST(IndexFeldRegister, VorkommenJederFolge) {
    const std::vector<RtInternalIdentifier> folge = {
        {"a", {1, 1}, -2}, {"b", {1, 1}, -2}, {"c", {1, 2}, -2}, {"d", {1}, -2},    {"e", {1, 2, 3}, -2},
        {"f", {2, 1}, -2}, {"g", {2, 1}, 1},  {"h", {1, 1}, 1},  {"i", {}, 3},      {"j", {1, 4}, -2},
    };
    VorkommenTabelle tabelle;
    // A plain set of all prefixes serves as the model, each tuple starting with the sub-area. An
    // identifier without indices, such as "i", contributes just {3}.
    std::set<std::vector<int>> erwartet;
    for (const RtInternalIdentifier& id : folge) {
        tabelle.registriere(id);
        std::vector<int> tupel = {id.getUsb()};
        erwartet.insert(tupel);
        for (int index : id.getIndices()) {
            tupel.push_back(index);
            erwartet.insert(tupel);
        }
    }
    for (const std::vector<int>& tupel : erwartet) {
        EXPECT_TRUE(tabelle.enthaelt(tupel)) << ::testing::PrintToString(tupel);
    }
    // Each tuple mixes parts that occur elsewhere or goes one step too far: {1, 1, 2} has its row
    // under sub-area -2 only, {3, 1} extends a sub-area stored without indices.
    for (const std::vector<int>& fremd : std::vector<std::vector<int>>{{-2, 3}, {-2, 1, 3}, {1, 1, 2}, {3, 1}, {-2, 2, 2},
                                                                       {-2, 1, 2, 4}, {2}}) {
        EXPECT_FALSE(tabelle.enthaelt(fremd)) << ::testing::PrintToString(fremd);
    }
}

}  // namespace
}  // namespace synthetisch
