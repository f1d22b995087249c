// The field attendant's key texts: legal forms, and religions by assessment year.
#include "comp/keloqvt2/print/Attendants.h"

#include <gtest/gtest.h>

#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/print/PrintDaten.h"
#include "comp/keloqvt2/tests/MetaValidator.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeLookup.h"
#include "host/fakes/FakeRequest.h"
#include "ruleset_50_2018/Meta_kelo_50_2018.h"

namespace kelo {
namespace print2 {
namespace {

BaseIntrusivePtr<DataField> feld(const std::string& kennung, const std::string& wert) {
    BaseIntrusivePtr<DataField> f(new DataField);
    f->setKennung(kennung);
    f->setWert(wert);
    return f;
}

TEST(SchluesseltexteTest, LegalForms) {
    BasicIteratorAttendant attendant;
    // Keys are read as numbers without trimming: +35 is taken as 35, while blanks around 21 make
    // it unknown, as do letters and an empty text. 10, 17 and 100 are numbers that have no text.
    for (const auto& f : std::vector<std::pair<const char*, const char*>>{
             {"11", "Hausgewerbetreibende oder gleichgestellte Person nach dem Heimarbeitergesetz"},
             {"37", "Unternehmergesellschaft (haftungsbeschränkt)"},
             {"99", "Sonstige ausländische Rechtsform"},
             {"21", "Offene Handelsgesellschaft"},
             {" 21 ", "Schlüssel unbekannt"},
             {"+35", "Gesellschaft mit beschränkter Haftung"},
             {"10", "Schlüssel unbekannt"},
             {"17", "Schlüssel unbekannt"},
             {"100", "Schlüssel unbekannt"},
             {"GmbH", "Schlüssel unbekannt"},
             {"", "Schlüssel unbekannt"}}) {
        EXPECT_EQ(f.second, attendant.getRechtsformText(feld("/X/Rechtsform", f.first))) << f.first;
    }
}

class ReligionTest : public ::testing::Test {
protected:
    ReligionTest() {
        // getReligionText reaches the data through this service in the state; the last test leaves
        // it out and gets an empty text.
        state_.registerService(DataSetServiceKeLoDataImpl::getDataSetServiceName(),
                               BaseIntrusivePtr<BaseObject>(new DataSetServiceKeLoDataImpl(&view_)));
    }

    std::string text(const std::string& kennung, const std::string& key, int year) {
        return attendant_.getReligionText(&state_, feld(kennung, key), year);
    }

    // The order of declaration matters: view_ takes the addresses of block_, validator_, control_
    // and lookup_, so these come first. state_ holds a service built on view_, so it comes later
    // and is destroyed earlier.
    kelo::host::FakeHost host_;
    kelo::host::FakeHostLookup lookup_;
    kelo::host::FakeControlData control_;
    kelo::qvt2::QVTErklDaten block_;
    kelo::qvt2::test::MetaValidator validator_{kelo_50_2018::Meta_kelo_50_2018::instance()};
    kelo::qvt2::PrintDaten view_{&block_, 0, 1, &validator_, &control_, "", &lookup_};
    FormatState state_;
    BasicIteratorAttendant attendant_;
};

TEST_F(ReligionTest, TextsByKeyAndYear) {
    struct Fall {
        const char* key;
        int year;
        const char* text;
    };
    // Several rows stand on both sides of a change of year: key 11 means keine Religion in 2011
    // and nicht kirchensteuerpflichtig in 2012, key 20 is known in 2000 but not in 1999, key 24 in
    // 2006 but not in 2005. Unlike the legal forms, the key is not read as a number: 01 is found,
    // 1 is not.
    for (const Fall& f : {Fall{"01", 2018, "Evangelisch-lutherisch"}, Fall{"01", 2011, "evangelisch-lutherisch"},
                          Fall{"06", 2011, "evangelisch-uniert"}, Fall{"06", 2012, "Schlüssel unbekannt"},
                          Fall{"11", 2012, "nicht kirchensteuerpflichtig"}, Fall{"11", 2011, "keine Religion"},
                          Fall{"20", 1999, "Schlüssel unbekannt"},
                          Fall{"20", 2000, "evangelisch-reformierte Kirche Bückeburg"},
                          Fall{"24", 2005, "Schlüssel unbekannt"}, Fall{"24", 2006, "jüdische Gemeinde Hamburg"},
                          Fall{"24", 2012, "Jüdische Gemeinde Hamburg"}, Fall{"25", 2011, "Schlüssel unbekannt"},
                          Fall{"29", 2018, "Nordrhein-Westfalen: Israelitisch (jüdisch)"},
                          Fall{"1", 2018, "Schlüssel unbekannt"}, Fall{"30", 2018, "Schlüssel unbekannt"}}) {
        EXPECT_EQ(f.text, text("/ESt1A/Person/0100402", f.key, f.year)) << f.key << " " << f.year;
    }
    EXPECT_TRUE(host_.logger.contains("Veranlagerungszeitraum fuer Religion: 2018"));
}

TEST_F(ReligionTest, KeyTenTakesTheCompanionFreeText) {
    // The companion fields here lie 20 above their key fields: 0100402 reads 0100422, 0100415
    // reads 0100435 and 0101021 reads 0101041. The three texts differ, so a mix-up would show.
    block_.setValue(kelo::qvt2::QVTIdentifier("0100422"), "Freie Gemeinde");
    block_.setValue(kelo::qvt2::QVTIdentifier("0100435"), "Andere Gemeinde");
    block_.setValue(kelo::qvt2::QVTIdentifier("0101041"), "Letzte");
    EXPECT_EQ("Freie Gemeinde", text("/ESt1A/Person/0100402", "10", 2018));
    // The field is recognised with or without a path in front of its number.
    EXPECT_EQ("Andere Gemeinde", text("0100415", "10", 2018));
    EXPECT_EQ("Letzte", text("/A/0101021", "10", 2011));
    // Pairs without the free-text field, and fields outside the pairs.
    EXPECT_EQ("Sonstige", text("/ESt1A/Person/0101002", "10", 2018));
    // The fallback word follows the year as well: a small initial in 2011, a capital in 2012 and
    // 2018.
    EXPECT_EQ("sonstige", text("/ESt1A/Person/0101002", "10", 2011));
    // 0100422 holds a text in the block, but it is a companion and not a key field, so the
    // fallback word is used.
    EXPECT_EQ("Sonstige", text("/ESt1A/Person/0100422", "10", 2012));
    EXPECT_EQ("Sonstige", text("/ESt1A/Person/0100409", "10", 2012));
    EXPECT_TRUE(host_.logger.contains("freieReligionField gelesen."));
}

TEST(ReligionOhneServiceTest, EmptyText) {
    kelo::host::FakeHost host;
    FormatState state;
    BasicIteratorAttendant attendant;
    // The same key and year give Evangelisch-lutherisch in the fixture above, where the service is
    // registered.
    EXPECT_EQ("", attendant.getReligionText(&state, feld("/X/0100402", "01"), 2018));
}

}  // namespace
}  // namespace print2
}  // namespace kelo
