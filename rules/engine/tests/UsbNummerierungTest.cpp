#include "SynthetischeDatenart.h"

#include "rules/engine/IndexFeldRegister.h"
#include "rules/engine/UsbNummerierung.h"

#include <gtest/gtest.h>

namespace synthetisch {
namespace {

TEST(UsbNummerierung, GlobalJedeNummerEinmal) {
    const Datenart datenart(CONTAINER_OHNE_USB_INDEXFELD);
    UsbNummerierung nummern(datenart.meta());
    ASSERT_FALSE(nummern.mitIndexfeldern());
    nummern.registriere(RtInternalIdentifier("a1", {1, 1}, 5), "1,00");
    nummern.registriere(RtInternalIdentifier("z1", {2, 1, 1}, 2), "3");
    nummern.registriere(RtInternalIdentifier("a1", {2, 1}, 5), "1,00");
    EXPECT_EQ(1, nummern.zuIntern(RtInternalIdentifier("a1", {1, 1}, 5)));
    EXPECT_EQ(2, nummern.zuIntern(RtInternalIdentifier("z1", {1, 1, 1}, 2)));
    EXPECT_EQ(5, nummern.zuExtern(RtInternalIdentifier("a1", {1, 1}, 1)));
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
    EXPECT_EQ("3", nummern.nummerAlsText(1));
    EXPECT_EQ(2, nummern.zuIntern(RtInternalIdentifier("a1", {1, 1}, 1))) << "a fresh number";
    EXPECT_EQ(1, nummern.zuExtern(RtInternalIdentifier("a1", {1, 1}, 2)));
    EXPECT_EQ(1, nummern.anzahlNummern());
    EXPECT_FALSE(istGueltigeUsbNummer("3a"));
}

TEST(IndexFeldRegister, SchluesselZeilenUndVorkommen) {
    const Datenart datenart;
    IndexFeldRegister register_(datenart.meta());
    register_.registriereWert(RtInternalIdentifier("schl", {1, 1, 1}, 1), "X");
    register_.registriereWert(RtInternalIdentifier("schl", {1, 2, 1}, 1), "X");
    EXPECT_EQ(2, register_.zeileZuSchluessel("/A/K/Z", {1}, "X")) << "the row stored last";
    EXPECT_EQ(-5, register_.zeileZuSchluessel("/A/K/Z", {1}, "Y"));
    EXPECT_EQ(-5, register_.zeileZuSchluessel("/A/K/Z", {2}, "X"));

    VorkommenTabelle tabelle;
    tabelle.registriere(RtInternalIdentifier("z1", {1, 2, 3}, 1));
    EXPECT_TRUE(tabelle.enthaelt({1, 1, 2}));
    EXPECT_FALSE(tabelle.enthaelt({1, 1, 3}));
    EXPECT_FALSE(tabelle.enthaelt({1, 1, 2, 3, 4}));
    EXPECT_TRUE(tabelle.enthaeltMitOffenerPosition({1, 1, 7, 3}, 1));
    EXPECT_FALSE(tabelle.enthaeltMitOffenerPosition({1, 2, 7, 3}, 1));
}

}  // namespace
}  // namespace synthetisch
