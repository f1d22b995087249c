/*
 * Drives two attendants through the begin and end calls of a print run and reads back the
 * variables they leave in the engine state. ErklIteratorAttendant writes what belongs to a block
 * or field into the local store of the current context, and uses the global store for settings and
 * for the last Sachbereich. PropertyPublisherAttendant takes its mode in beginIteration and then
 * publishes a field's properties in beginField. A context has to be pushed before the begin calls,
 * and a local store has to be fetched before its context is popped.
 */
#include "comp/keloqvt2/print/Attendants.h"

#include <gtest/gtest.h>

#include "host/fakes/FakeHost.h"

namespace kelo {
namespace print2 {
namespace {

const int GLOBAL = FormatState::VARIABLE_SCOPE_GLOBAL;
const int LOCAL = FormatState::VARIABLE_SCOPE_LOCAL;

// Zero decimals and the default format "Zahl" mean that a digit string is only grouped, so 1234567
// prints as 1.234.567. The fixed Kennung turns up again in the log message for a missing Kennzahl.
BaseIntrusivePtr<DataItemDataField> feld(const std::string& wert, const std::string& kz = "", const std::string& sb = "",
                                         const std::string& format = "Zahl") {
    BaseIntrusivePtr<DataItemDataField> f(new DataItemDataField);
    f->setKennung("/USt2A/Abschnitt/3000000");
    f->setWert(wert);
    f->setKennzahl(kz);
    f->setSachbereich(sb);
    f->setFeldformat(format);
    f->setNachkommastellen(0);
    return f;
}

// Walks fields the way the engine does: a context per block and per field.
class AttendantsTest : public ::testing::Test {
protected:
    AttendantsTest() {
        // The service is registered without print data, so these tests depend on field contents
        // and variables alone.
        state_.registerService(DataSetServiceKeLoDataImpl::getDataSetServiceName(),
                               BaseIntrusivePtr<BaseObject>(new DataSetServiceKeLoDataImpl(nullptr)));
        // This is the store the attendant itself reads and writes: settings a test puts in here
        // later take effect on the next field.
        state_.getVariables(GLOBAL, globals_);
    }

    // The field's local store as it was when its layout was chosen.
    BaseIntrusivePtr<FormatStateVariables> druckeFeld(const BaseIntrusivePtr<DataItemDataField>& f) {
        // Gives the field its own local store, so that an entry missing for this field cannot be
        // hidden by one left over from the field before.
        state_.pushContext();
        attendant_.beginField(&state_, nullptr, f.get());
        BaseIntrusivePtr<FormatStateVariables> local;
        // Fetched between beginField and endField, when the field's variables are set. The counted
        // pointer keeps the store alive for the caller after popContext.
        state_.getVariables(LOCAL, local);
        attendant_.endField(&state_, nullptr, f.get());
        state_.popContext();
        return local;
    }

    std::string text(const FormatStateVariables& store, const std::string& name) {
        // The marker survives when the variable does not exist, which keeps a missing entry apart
        // from an empty one.
        std::string value = "<fehlt>";
        store.getStringVariable(name, value);
        return value;
    }

    // Declared first, so the host exists before the state and the attendant are built and is
    // destroyed after them.
    kelo::host::FakeHost host_;
    FormatState state_;
    BaseIntrusivePtr<FormatStateVariables> globals_;
    ErklIteratorAttendant attendant_;
};

// Starting a block or an MZI area marks the next field as the first one, and that field uses up
// the mark. Fields 1 and 4 therefore get the space, while 2, 3 and 5 have no entry at all.
TEST_F(AttendantsTest, OnlyTheFirstFieldOfABlockOrRowGetsTheSpace) {
    state_.pushContext();
    attendant_.beginBlock(&state_, nullptr);
    // The page description does not define the spacing yet, so the default 5 is used and logged.
    EXPECT_EQ("5", text(*druckeFeld(feld("1")), VAR_PLATZ_DAVOR));
    EXPECT_TRUE(host_.logger.contains("Abstandswert nicht als Variable 'layout.pdf.zeilenabstand.erstesFeldImBlock' "
                                      "in der Seitenbeschreibung definiert - ignoriere und benutze Default: 5"));
    EXPECT_EQ("<fehlt>", text(*druckeFeld(feld("2")), VAR_PLATZ_DAVOR));
    EXPECT_EQ("<fehlt>", text(*druckeFeld(feld("3")), VAR_PLATZ_DAVOR));

    // Set only after the default has been checked; from here on the configured 2 replaces it.
    globals_->setStringVariable("layout.pdf.zeilenabstand.erstesFeldImBlock", "2");
    state_.pushContext();
    // The area lies inside the block that is still open, and starting it is enough to mark a first
    // field again.
    attendant_.beginMziBereich(&state_, nullptr, 2);
    BaseIntrusivePtr<FormatStateVariables> mzi;
    state_.getVariables(LOCAL, mzi);
    EXPECT_EQ("2", text(*mzi, "mzibereich.aktuellerMZI"));
    EXPECT_EQ("2", text(*druckeFeld(feld("4")), VAR_PLATZ_DAVOR));
    EXPECT_EQ("<fehlt>", text(*druckeFeld(feld("5")), VAR_PLATZ_DAVOR));
    // Two contexts are open here, that of the area and that of the block around it, so two pops
    // are needed.
    state_.popContext();
    state_.popContext();
}

TEST_F(AttendantsTest, FieldVariablesWithAndWithoutKennzahlAndSachbereich) {
    const BaseIntrusivePtr<FormatStateVariables> mit = druckeFeld(feld("1234567", "177", "11"));
    // The key is 99 for a field with Sachbereich 11 and, further down, also for one without a
    // Sachbereich.
    EXPECT_EQ("99", text(*mit, getPrintOutput_VAR_FIELD_SBKEY()));
    EXPECT_EQ("feld.sbkey", getPrintOutput_VAR_FIELD_SBKEY());
    EXPECT_EQ("11", text(*mit, getPrintOutput_VAR_FIELD_SB()));
    EXPECT_EQ("1.234.567", text(*mit, getPrintOutput_VAR_FIELD_VALUE()));
    EXPECT_EQ("177", text(*mit, getPrintOutput_VAR_FIELD_KZ()));
    EXPECT_EQ("1.234.567", text(*mit, getPrintOutput_VAR_FIELD_KZVALUE()));
    // Kept in the global store because the field's own context has already been popped by now.
    EXPECT_EQ("11", text(*globals_, getContext_KEY_LETZTER_SB()));

    const BaseIntrusivePtr<FormatStateVariables> ohne = druckeFeld(feld("", "", "", "Zahl"));
    EXPECT_EQ("99", text(*ohne, getPrintOutput_VAR_FIELD_SBKEY()));
    EXPECT_FALSE(ohne->hasEntry(getPrintOutput_VAR_FIELD_SB()));
    EXPECT_EQ("", text(*ohne, getPrintOutput_VAR_FIELD_VALUE()));  // set also when empty
    // Without a Kennzahl both entries are left out rather than written empty, unlike the field
    // value above, and the log names the field.
    EXPECT_FALSE(ohne->hasEntry(getPrintOutput_VAR_FIELD_KZ()));
    EXPECT_FALSE(ohne->hasEntry(getPrintOutput_VAR_FIELD_KZVALUE()));
    EXPECT_TRUE(host_.logger.contains("Keine Kennzahl fuer Feld mit ID=/USt2A/Abschnitt/3000000 gesetzt"));
    // A field without Sachbereich leaves the last one as it was.
    EXPECT_EQ("11", text(*globals_, getContext_KEY_LETZTER_SB()));
}

TEST_F(AttendantsTest, TheAssessmentPeriodReachesTheFormatter) {
    // The stored date "31.12." carries no year. The attendant takes it from this global variable,
    // which must be set before the field begins, and the value becomes 31.12.2018.
    globals_->setStringVariable("export.meta.veranlagungszeitraum", "2018");
    BaseIntrusivePtr<DataItemDataField> datum = feld("31.12.", "", "", "Datum");
    datum->setDatumsformat("TT.MM.");
    EXPECT_EQ("31.12.2018", text(*druckeFeld(datum), getPrintOutput_VAR_FIELD_VALUE()));
}

TEST_F(AttendantsTest, FormAndSubAreaNumbers) {
    state_.pushContext();
    // Both calls write to the same pushed context, so a single local store holds the form number
    // and the sub-area number. The form name is present but empty here, not missing.
    attendant_.beginVordruck(&state_, nullptr, 2);
    attendant_.beginUntersachbereich(&state_, nullptr, 3);
    BaseIntrusivePtr<FormatStateVariables> local;
    state_.getVariables(LOCAL, local);
    EXPECT_EQ("2", text(*local, "vordrucknr"));
    EXPECT_EQ("", text(*local, "vordruck.name"));
    EXPECT_EQ("3", text(*local, "untersachbereich.aktuellerUSB"));
    state_.popContext();
}

// ---- PropertyPublisherAttendant ----

BaseIntrusivePtr<DataItemDataField> feldMitProperties() {
    BaseIntrusivePtr<DataItemDataField> f(new DataItemDataField);
    // Properties set through this pointer are the field's own. The C++ type of each value counts:
    // 4 is read back as int, 2u as unsigned and the texts as strings.
    AbstractDataItem* item = f->getDataItem();
    item->setProperty(DataItemSetKeLoData2::getPropertyWert(), std::string("1234"));
    item->setProperty(DataItemSetKeLoData2::getPropertyWertlaenge(), 4);
    item->setProperty(DataItemSetKeLoData2::getPropertyMzi(), 2u);
    item->setProperty(DataItemSetKeLoData2::getPropertyFeldformat(), std::string("Zahl"));
    item->setProperty(DataItemSetKeLoData2::getPropertyErste_seite_feld(), std::string("ja"));
    // A property name with a number at its end: in mapping mode the number is carried over, giving
    // "feld.index.2".
    item->setProperty(DataItemSetKeLoData2::getPropertyIndex() + "2", 7);
    item->setProperty("unbekannt", std::string("x"));
    // A double is a type the publisher does not export, so this property is only logged, in both
    // modes.
    item->setProperty(DataItemSetKeLoData2::getPropertySachbereich(), 1.5);
    return f;
}

// Null leaves exportModus unset. The mode is worked out in beginIteration, so setting the
// parameter alone would change nothing.
int modusVon(const char* wert) {
    PropertyPublisherAttendant p;
    if (wert != nullptr) {
        p.getParameters()->setStringVariable("exportModus", wert);
    }
    p.beginIteration(nullptr, nullptr);
    return p.getExportModus();
}

// Upper and lower case make no difference, but the text is not trimmed: "MAPPING " with its
// trailing blank falls back to passing through, as a missing setting does.
TEST(PropertyPublisherAttendantTest, ModeFromTheConfiguration) {
    EXPECT_EQ(PropertyPublisherAttendant::DURCHREICHEN, PropertyPublisherAttendant().getExportModus());
    EXPECT_EQ(2, modusVon("MAPPING"));
    EXPECT_EQ(2, modusVon("mapping"));
    EXPECT_EQ(1, modusVon("DURCHREICHEN"));
    EXPECT_EQ(1, modusVon("MAPPING "));
    EXPECT_EQ(1, modusVon(nullptr));
}

// The same field is published in both modes. Mapping translates the known names and drops
// "unbekannt" with a message; passing through keeps the property's own name, so "unbekannt" is
// exported too.
TEST(PropertyPublisherAttendantTest, PublishesUnderMappedOrOwnNames) {
    kelo::host::FakeHost host;
    for (const bool mapping : {true, false}) {
        PropertyPublisherAttendant p;
        p.getParameters()->setStringVariable("exportModus", mapping ? "MAPPING" : "DURCHREICHEN");
        p.beginIteration(nullptr, nullptr);
        FormatState state;
        state.pushContext();
        // Without this the messages of the mapping round would still be there and could satisfy
        // the check in the second round.
        host.logger.clear();
        p.beginField(&state, nullptr, feldMitProperties().get());
        BaseIntrusivePtr<FormatStateVariables> local;
        state.getVariables(LOCAL, local);
        std::string text;
        int zahl = 0;
        unsigned int anzahl = 0;
        if (mapping) {
            EXPECT_TRUE(local->getStringVariable("feld.wert", text));
            EXPECT_EQ("1234", text);
            EXPECT_TRUE(local->getIntVariable("feld.wert.laenge", zahl));
            EXPECT_EQ(4, zahl);
            EXPECT_TRUE(local->getUnsignedVariable("feld.mzi", anzahl));
            EXPECT_EQ(2u, anzahl);
            // Despite what their names say, these two entries do exist in the local store.
            EXPECT_TRUE(local->hasEntry("feld.feldformat.wird.nicht.exportiert"));
            EXPECT_TRUE(local->hasEntry("feld.ersteSeiteFeld.wird.nicht.exportiert"));
            EXPECT_TRUE(local->getIntVariable("feld.index.2", zahl));
            EXPECT_EQ(7, zahl);
            EXPECT_FALSE(local->hasEntry("unbekannt"));
            EXPECT_TRUE(host.logger.contains(
                "Fehlende Information, worunter die Property [unbekannt] veroeffentlicht werden soll - wird ignoriert"));
        } else {
            EXPECT_TRUE(local->getStringVariable(DataItemSetKeLoData2::getPropertyWert(), text));
            EXPECT_TRUE(local->hasEntry(DataItemSetKeLoData2::getPropertyFeldformat()));
            EXPECT_TRUE(local->hasEntry(DataItemSetKeLoData2::getPropertyErste_seite_feld()));
            EXPECT_TRUE(local->hasEntry("unbekannt"));
        }
        // A value of another type is not exported.
        EXPECT_TRUE(host.logger.contains("Property nicht exportiert: " + DataItemSetKeLoData2::getPropertySachbereich()));
    }
}

// A plain DataField is no data item and has no properties to publish, so beginField logs an error
// and returns. It needs neither a pushed context nor a configured mode.
TEST(PropertyPublisherAttendantTest, OlderFieldsAreRefused) {
    kelo::host::FakeHost host;
    PropertyPublisherAttendant p;
    FormatState state;
    BaseIntrusivePtr<DataField> alt(new DataField);
    p.beginField(&state, nullptr, alt.get());
    EXPECT_TRUE(host.logger.contains("Fehler: aufruf mit DataField, das keine DataItem ist!"));
}

}  // namespace
}  // namespace print2
}  // namespace kelo
