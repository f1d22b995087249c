// The VAT fixation by tax year, with a tax year that cannot be read, and the variables of the
// preparations behind it.
#include <gtest/gtest.h>

#include "comp/keloqvt2/print/fixations/tests/Druckfall.h"
#include "ust/print/UStVorbereitung.h"

namespace kelo {
namespace ust {
namespace {

using kelo::print2::test::Druckfall;

struct Fall {
    const char* zeitraum;
    const char* berater;  // value of 3002602; null: absent
    const char* typ;
    const char* bekanntgabe;  // "export.mitwirkung.berater"
    const char* zusatz;       // "export.block103031.beschreibung.zusatz"
    const char* kurzform;
};

class UStVorbereitungJahrTest : public ::testing::TestWithParam<Fall> {};

TEST_P(UStVorbereitungJahrTest, DocumentTypeByYear) {
    const Fall& f = GetParam();
    Druckfall fall;
    fall.block.setZeitraum(f.zeitraum);
    fall.feld("/USt2A/Unterschrift/3002501", "Beraterin");
    if (f.berater != nullptr) {
        fall.feld("/USt2A/Unterschrift/3002602", f.berater);
    }
    fall.parameter->setStringVariable("mitwirkung.berater", "Bekanntgabe");
    fall.parameter->setStringVariable("block103031_beschreibung_zusatz", "Zusatz");
    EXPECT_NO_THROW(UStVorbereitung().evaluate(&fall.state, {}, fall.parameter.get(), fall.exports.get()));
    EXPECT_EQ(f.typ, fall.exportiert("export.dokument.typ"));
    EXPECT_EQ(f.bekanntgabe, fall.exportiert("export.mitwirkung.berater"));
    EXPECT_EQ(f.zusatz, fall.exportiert("export.block103031.beschreibung.zusatz"));
    EXPECT_EQ(f.kurzform, fall.exportiert("export.meta.veranlagungszeitraum.kurzform"));
    EXPECT_EQ("Beraterin", fall.exportiert("export.mitwirkung.nachname"));
}

INSTANTIATE_TEST_SUITE_P(Jahre, UStVorbereitungJahrTest,
                         ::testing::Values(Fall{"2015", "1", "", "<fehlt>", "<fehlt>", "15"},
                                           Fall{"2016", "1", "", "Bekanntgabe", "<fehlt>", "16"},
                                           Fall{"2017", nullptr, "KE", "<fehlt>", "Zusatz", "17"},
                                           Fall{"", "1", "", "<fehlt>", "<fehlt>", ""},
                                           Fall{"20", "1", "", "<fehlt>", "<fehlt>", ""},
                                           Fall{"2O18", "1", "", "<fehlt>", "<fehlt>", "18"}));

// The whole chain of one engine run: the plug-in's names reach the program version line.
TEST(UStVorbereitungKette, PluginVersionLineAndSignatureDate) {
    Druckfall fall;
    fall.globals()->setStringVariable("kelo.print.keloPrintVersion", "30, 2, 6, 0");
    // Not a field of this rule set; a block may hold it all the same.
    fall.feld("3002901", "15.03.2019");
    UStVorbereitung().evaluate(&fall.state, {}, fall.parameter.get(), fall.exports.get());
    EXPECT_EQ("gedruckt mit KeLo-Print 30.2.6/vorlix_2018 30.2.6", fall.exportiert("export.meta.programmversion"));
    EXPECT_EQ("15.03.2019", fall.exportiert("export.unterschriftendatum"));
    EXPECT_EQ("KE", fall.exportiert("export.dokument.typ"));
    EXPECT_EQ("nein", fall.global("export.steuerfall.istSigniert"));
    EXPECT_EQ("2018USt9101012345677.pdf", fall.exportiert("keloprint.output.filename"));
}

}  // namespace
}  // namespace ust
}  // namespace kelo
