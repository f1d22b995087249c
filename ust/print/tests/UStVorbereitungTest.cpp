// The VAT return's fixation: the document type, the hidden Kennzahlen, the adviser block, and
// the tax-number lines of the declaration preparation behind it.
#include "ust/print/UStVorbereitung.h"

#include <gtest/gtest.h>

#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/print/PrintDaten.h"
#include "comp/keloqvt2/tests/MetaValidator.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeLookup.h"
#include "host/fakes/FakeRequest.h"
#include "ruleset_50_2018/Meta_kelo_50_2018.h"

namespace kelo {
namespace ust {
namespace {

using namespace kelo::print2;

// One case: the inputs that decide the document type, then what the fixation must make of them.
struct Fall {
    const char* name;
    const char* berater;  // value of 3002602; null: absent
    bool authentifiziert;
    bool ohneDokumenttyp;
    const char* typ;
    // Whether the Kennzahl of field 3003303 must read as empty after the fixation.
    bool unterdrueckt;
    const char* mitwirkungVariable;  // where the adviser's name goes
};

class UStVorbereitungTest : public ::testing::TestWithParam<Fall> {};

// The default "<fehlt>" survives when the name is not in the map, so a missing export can be told
// from one that is exported empty.
std::string text(const SimplyTypedMap& map, const std::string& name) {
    std::string value = "<fehlt>";
    map.getStringVariable(name, value);
    return value;
}

TEST_P(UStVorbereitungTest, DocumentTypeAndAdviserBlock) {
    const Fall& f = GetParam();
    kelo::host::FakeHost host;
    kelo::host::FakeHostLookup lookup;
    kelo::host::FakeControlData control;
    control.authentifiziert = f.authentifiziert;
    control.ohneDokumenttyp = f.ohneDokumenttyp;
    control.herstellerId = "74931";
    kelo::qvt2::QVTErklDaten block;
    block.setZeitraum("2018");
    block.setOrdNrArt("S");
    block.setStNr("9101012345677");
    block.setValue(kelo::qvt2::QVTIdentifier("/USt2A/Unterschrift/3002501"), "Beraterin");
    if (f.berater != nullptr) {
        block.setValue(kelo::qvt2::QVTIdentifier("/USt2A/Unterschrift/3002602"), f.berater);
    }
    kelo::qvt2::test::MetaValidator validator(kelo_50_2018::Meta_kelo_50_2018::instance());
    // The view is given pointers to block, validator, control and lookup, so these are declared
    // before it and outlive it.
    kelo::qvt2::PrintDaten view(&block, 0, 1, &validator, &control, "", &lookup);
    FormatState state;
    // The fixation gets only the state; it reaches the declaration through this service, which
    // must therefore be registered before evaluate.
    state.registerService(DataSetServiceKeLoDataImpl::getDataSetServiceName(),
                          BaseIntrusivePtr<BaseObject>(new DataSetServiceKeLoDataImpl(&view)));
    BaseIntrusivePtr<SimplyTypedMap> parameter(new SimplyTypedMap);
    parameter->setStringVariable("mitwirkung.berater", "Bekanntgabe an die Beraterin");
    parameter->setStringVariable("block103031_beschreibung_zusatz", "Zusatz");
    parameter->setStringVariable("prefix.steuernummer", "Steuernummer ");
    BaseIntrusivePtr<SimplyTypedMap> exports(new SimplyTypedMap);

    UStVorbereitung fixierung;
    fixierung.evaluate(&state, {}, parameter.get(), exports.get());

    EXPECT_EQ(f.typ, text(*exports, "export.dokument.typ"));
    // The suppression is read from the view and not from the exports: the fixation changes what
    // the view returns.
    EXPECT_EQ(f.unterdrueckt, view.getKennzahl(kelo::qvt2::QVTIdentifier("3003303")).empty());
    EXPECT_EQ("Beraterin", text(*exports, f.mitwirkungVariable));
    // Only the value 1 exports the notice. With 2 the type is still FZD, but the notice is
    // missing.
    EXPECT_EQ(f.berater != nullptr && std::string(f.berater) == "1" ? "Bekanntgabe an die Beraterin" : "<fehlt>",
              text(*exports, "export.mitwirkung.berater"));
    // If the field is present with either value, the addition is exported as an empty string, not
    // left out.
    EXPECT_EQ(f.berater != nullptr ? "" : "Zusatz", text(*exports, "export.block103031.beschreibung.zusatz"));
    // The declaration preparation: the same tax-number line on every page.
    for (const char* seite : {"steuernummer_oder_ordnungsbegriff_seite1", "steuernummer_oder_ordnungsbegriff_seite2ff"}) {
        // From 9101012345677 the leading 9 and the fifth digit, 0, are dropped; the rest is
        // grouped as 101/123/45677 behind the prefix.
        EXPECT_EQ("Steuernummer 101/123/45677", text(*exports, seite));
    }
    EXPECT_EQ("18", text(*exports, "export.meta.veranlagungszeitraum.kurzform"));
    BaseIntrusivePtr<FormatStateVariables> globals;
    state.getVariables(FormatState::VARIABLE_SCOPE_GLOBAL, globals);
    // The plug-in's name goes into the state's global scope, not into the exports.
    EXPECT_EQ("vorlix_2018", text(*globals, "kelo.print.PluginName"));
}

// Field 3002602 outweighs authentication: FZDohneBekanntgabe is authenticated and still FZD, not
// KEeU. ohneDokumenttyp empties the type even with the field set, and the adviser's name then
// stays where KE has it. The case names become part of the test names, so they must be unique and
// contain no blanks.
INSTANTIATE_TEST_SUITE_P(
    Faelle, UStVorbereitungTest,
    ::testing::Values(Fall{"KE", nullptr, false, false, "KE", false, "export.mitwirkung.nachname"},
                      Fall{"KEeU", nullptr, true, false, "KEeU", true, "export.mitwirkung.nachname.ende"},
                      Fall{"FZD", "1", false, false, "FZD", true, "export.mitwirkung.nachname.ende"},
                      Fall{"FZDohneBekanntgabe", "2", true, false, "FZD", true, "export.mitwirkung.nachname.ende"},
                      Fall{"ohneDokumenttyp", "1", false, true, "", false, "export.mitwirkung.nachname"}),
    [](const ::testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ust
}  // namespace kelo
