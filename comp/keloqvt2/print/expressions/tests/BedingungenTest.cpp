/*
 * Runs the print conditions against a fake host and compares their answers with expected ones. A
 * case puts values into the global variables, sets a current field through feld() and then calls
 * eval(), which builds a fresh condition and evaluates it on the shared state. Because conditions
 * keep nothing themselves, a case can change one variable and evaluate again to show what that
 * variable decides. Two cases use states of their own, one to keep variables truly absent and one
 * to leave out the service.
 */
#include "comp/keloqvt2/print/expressions/Bedingungen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "host/fakes/FakeHost.h"

namespace kelo {
namespace print2 {
namespace {

const int GLOBAL = FormatState::VARIABLE_SCOPE_GLOBAL;

// A run state with the data-set service and, when asked, a current field; the globals are
// filled by each case.
class BedingungenTest : public ::testing::Test {
protected:
    // Registering puts service_ where the conditions look for it, and getVariables hands out the
    // store of this same state, so what a case writes through globals_ is what the conditions
    // read.
    BedingungenTest() : service_(new DataSetServiceKeLoDataImpl(nullptr)) {
        state_.registerService(DataSetServiceKeLoDataImpl::getDataSetServiceName(), service_);
        state_.getVariables(GLOBAL, globals_);
    }

    // A field of the newer data interface.
    DataItemDataField& feld(const std::string& kz = "", const std::string& sb = "", int mzi = 0, int usb = -2) {
        // The defaults describe a field with nothing set: an mzi of 0 is passed on as absent, and
        // a usb of -2 makes the USB conditions false. The reference returned relies on the service
        // holding the field, so do not use it after the next call of feld().
        BaseIntrusivePtr<DataItemDataField> f(new DataItemDataField);
        f->setKennzahl(kz);
        f->setSachbereich(sb);
        f->setMzi(mzi != 0, mzi);
        f->setUsb(usb);
        service_->setCurrentDataField(f);
        return *f;
    }

    // Each call makes a new condition, so parameters from one call cannot leak into the next. The
    // template instance is null because none of the conditions reads it.
    template <class B>
    bool eval(const formatting::finder::FormatConditionalAssignmentPredicate::Parameters& params = {}) {
        B b;
        b.setParameters(params);
        return b.evaluate(&state_, nullptr);
    }

    // Declared first, hence built before and destroyed after the state and the service; its logger
    // collects the lines the conditions write.
    kelo::host::FakeHost host_;
    FormatState state_;
    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service_;
    BaseIntrusivePtr<FormatStateVariables> globals_;
};

TEST_F(BedingungenTest, SachbereichChangeAgainstTheLastPrintedField) {
    feld("177", "11");
    EXPECT_TRUE(eval<Bedingung_hatKennzahl_istSachbereichswechsel>());  // nothing stored yet
    EXPECT_FALSE(eval<Bedingung_hatKennzahl_keinSachbereichswechsel>());
    // Now the stored value equals the field's "11", and the two opposite conditions swap their
    // answers.
    globals_->setStringVariable(getContext_KEY_LETZTER_SB(), "11");
    EXPECT_FALSE(eval<Bedingung_hatKennzahl_istSachbereichswechsel>());
    EXPECT_TRUE(eval<Bedingung_hatKennzahl_keinSachbereichswechsel>());
    globals_->setStringVariable(getContext_KEY_LETZTER_SB(), "12");
    EXPECT_TRUE(eval<Bedingung_hatKennzahl_istSachbereichswechsel>());
    // Without a Sachbereich there is never a change.
    feld("177", "");
    EXPECT_FALSE(eval<Bedingung_hatKennzahl_istSachbereichswechsel>());
    EXPECT_TRUE(eval<Bedingung_hatKennzahl_keinSachbereichswechsel>());
    // Without a Kennzahl neither holds.
    feld("", "11");
    EXPECT_FALSE(eval<Bedingung_hatKennzahl_istSachbereichswechsel>());
    EXPECT_FALSE(eval<Bedingung_hatKennzahl_keinSachbereichswechsel>());
}

TEST_F(BedingungenTest, FirstFieldWithKennzahlByTheCounter) {
    feld("177", "11");
    // An unset counter stays at the condition's own start value of -1, which is not 1.
    EXPECT_FALSE(eval<Bedingung_hatKennzahl_istErstesFeld>());  // counter never set
    globals_->setIntVariable(getContext_KEY_FELDMITKZ_NUMMER(), 1);
    EXPECT_TRUE(eval<Bedingung_hatKennzahl_istErstesFeld>());
    globals_->setIntVariable(getContext_KEY_FELDMITKZ_NUMMER(), 2);
    EXPECT_FALSE(eval<Bedingung_hatKennzahl_istErstesFeld>());
    globals_->setIntVariable(getContext_KEY_FELDMITKZ_NUMMER(), 1);
    // The counter is right again, so the missing Kennzahl alone must turn the answer false.
    feld("", "11");
    EXPECT_FALSE(eval<Bedingung_hatKennzahl_istErstesFeld>());
}

TEST_F(BedingungenTest, MultiRowIndexOne) {
    // An mzi of 0 stands for a field that has none, since feld() passes mzi != 0 as the presence
    // flag.
    struct Fall {
        int mzi;
        bool erwartet;
    };
    for (const Fall& f : {Fall{1, true}, Fall{2, false}, Fall{0, false}}) {
        feld("", "11", f.mzi);
        EXPECT_EQ(f.erwartet, eval<Bedingung_hatMZI_1>()) << f.mzi;
        // No last Sachbereich is stored in this loop, so a change is given each time and the row
        // index alone decides both conditions.
        EXPECT_EQ(f.erwartet, eval<Bedingung_hatMZI_1_istSachbereichswechsel>()) << f.mzi;
    }
    feld("", "11", 1);
    globals_->setStringVariable(getContext_KEY_LETZTER_SB(), "11");
    // With "11" stored as the last Sachbereich the two conditions part: the index still matches,
    // but there is no change.
    EXPECT_TRUE(eval<Bedingung_hatMZI_1>());
    EXPECT_FALSE(eval<Bedingung_hatMZI_1_istSachbereichswechsel>());
}

TEST_F(BedingungenTest, SubAreaConditionsAndTheDocumentType) {
    // The field meets all three conditions, so in the loop below only the document type can make
    // them false.
    feld("177", "11", 1, 3);
    EXPECT_TRUE(eval<Bedingung_hatUSB>());
    EXPECT_TRUE(eval<Bedingung_hatUSB_hatKennzahl>());
    EXPECT_TRUE(eval<Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>());
    for (const char* typ : {"FZD", "KEeU"}) {
        globals_->setStringVariable("export.dokument.typ", typ);
        EXPECT_FALSE(eval<Bedingung_hatUSB>()) << typ;
        EXPECT_FALSE(eval<Bedingung_hatUSB_hatKennzahl>()) << typ;
        EXPECT_FALSE(eval<Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>()) << typ;
    }
    // A type other than the two excluded ones is set first; otherwise the false results would
    // prove nothing about the missing USB.
    globals_->setStringVariable("export.dokument.typ", "KE");
    feld("177", "11", 1, -2);
    EXPECT_FALSE(eval<Bedingung_hatUSB>());
    EXPECT_FALSE(eval<Bedingung_hatUSB_hatKennzahl>());
}

TEST_F(BedingungenTest, SubAreaConditionsNeedTheNewerField) {
    // A plain DataField fails the cast to DataItemDataField, which is what the exception reports.
    BaseIntrusivePtr<DataField> alt(new DataField);
    service_->setCurrentDataField(alt);
    EXPECT_THROW(eval<Bedingung_hatUSB>(), IllegalStateException);
    EXPECT_THROW(eval<Bedingung_hatUSB_hatKennzahl>(), IllegalStateException);
    EXPECT_THROW(eval<Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>(), IllegalStateException);
    // The document type is tested first: no exception then.
    globals_->setStringVariable("export.dokument.typ", "KEeU");
    // Only this condition is checked here, because the two combined ones cast the field before
    // they look at the document type.
    EXPECT_FALSE(eval<Bedingung_hatUSB>());
}

TEST_F(BedingungenTest, DocumentTypeWithNegiert) {
    struct Fall {
        const char* typ;
        const char* negiert;  // null: no parameter
        bool erwartet;
    };
    // The rows show that upper and lower case do not matter for "ja", that "nein" and an empty
    // parameter do not invert, and that inversion works in both directions: "FZD" becomes false
    // and "KE" true.
    const Fall faelle[] = {
        {"FZD", nullptr, true},  {"KEeU", nullptr, true}, {"KE", nullptr, false}, {"", nullptr, false},
        {"FZD", "ja", false},    {"KE", "JA", true},      {"KE", "Ja", true},     {"KE", "nein", false},
        {"FZD", "nein", true},   {"KE", "", false},
    };
    for (const Fall& f : faelle) {
        globals_->setStringVariable("export.dokument.typ", f.typ);
        formatting::finder::FormatConditionalAssignmentPredicate::Parameters params;
        // A null leaves the key out of the map altogether, which is a different case from the row
        // with an empty value.
        if (f.negiert != nullptr) {
            params["negiert"] = f.negiert;
        }
        EXPECT_EQ(f.erwartet, eval<Bedingung_istFZDoderKEeU>(params)) << f.typ << " " << (f.negiert ? f.negiert : "-");
    }
}

TEST_F(BedingungenTest, NotForTheTaxOffice) {
    struct Fall {
        const char* modus;  // null: absent
        const char* typ;
        int druckmodus;  // 0: absent
        const char* signiert;
        bool erwartet;
    };
    // Each row fixes the step at which the answer falls. The first two stop at server mode and
    // "FZD" in spite of a signature; "KEeU" is not exempt and is true as a preview; in mode 2 and
    // without a mode the signature decides. The last two rows have no known operating mode: mode 3
    // still gives true, while no print mode and no signature give false.
    const Fall faelle[] = {
        {"server", "KE", 1, "ja", false},   {"client", "FZD", 1, "ja", false}, {"client", "KEeU", 1, "nein", true},
        {"client", "KE", 1, "nein", true},  {"client", "KE", 2, "nein", false}, {"client", "KE", 2, "ja", true},
        {"client", "KE", 0, "nein", false}, {"client", "KE", 0, "ja", true},    {nullptr, "KE", 3, nullptr, true},
        {"unbekannt", "KE", 0, nullptr, false},
    };
    for (const Fall& f : faelle) {
        // A new state for each row keeps variables from an earlier row out, so a value marked
        // absent really is absent.
        FormatState state;
        state.registerService(DataSetServiceKeLoDataImpl::getDataSetServiceName(), service_);
        BaseIntrusivePtr<FormatStateVariables> globals;
        state.getVariables(GLOBAL, globals);
        if (f.modus != nullptr) {
            globals->setStringVariable("export.keloprint.betriebsmodus", f.modus);
        }
        globals->setStringVariable("export.dokument.typ", f.typ);
        if (f.druckmodus != 0) {
            globals->setIntVariable(getKELOPRINT2_CONTEXT_PRINT_MODE(), f.druckmodus);
        }
        if (f.signiert != nullptr) {
            globals->setStringVariable("export.steuerfall.istSigniert", f.signiert);
        }
        Bedingung_nichtFuerFABestimmt b;
        EXPECT_EQ(f.erwartet, b.evaluate(&state, nullptr))
            << (f.modus ? f.modus : "-") << " " << f.typ << " " << f.druckmodus << " " << (f.signiert ? f.signiert : "-");
    }
}

TEST_F(BedingungenTest, SentWithAuthentication) {
    EXPECT_FALSE(eval<Bedingung_mitSendAuthVersendet>());
    globals_->setStringVariable("export.steuerfall.istSigniert", "ja");
    EXPECT_FALSE(eval<Bedingung_mitSendAuthVersendet>());
    // An empty date is stored on purpose: the condition asks whether the variable exists, not what
    // it holds.
    globals_->setStringVariable("export.meta.datenuebermittlung.datum", "");
    EXPECT_TRUE(eval<Bedingung_mitSendAuthVersendet>());
    // Unlike the negiert parameter, the signature flag is compared with its case, so "Ja" does not
    // count.
    globals_->setStringVariable("export.steuerfall.istSigniert", "Ja");
    EXPECT_FALSE(eval<Bedingung_mitSendAuthVersendet>());
}

TEST_F(BedingungenTest, WithoutServiceEveryConditionIsFalseAndSaysWhy) {
    // This state has no service registered. Bedingung_istFZDoderKEeU is left out of the list
    // because it reads only the globals.
    FormatState leer;
    const std::vector<std::function<bool()>> alle = {
        [&] { return Bedingung_nichtFuerFABestimmt().evaluate(&leer, nullptr); },
        [&] { return Bedingung_hatKennzahl_istErstesFeld().evaluate(&leer, nullptr); },
        [&] { return Bedingung_hatKennzahl_istSachbereichswechsel().evaluate(&leer, nullptr); },
        [&] { return Bedingung_hatKennzahl_keinSachbereichswechsel().evaluate(&leer, nullptr); },
        [&] { return Bedingung_hatMZI_1().evaluate(&leer, nullptr); },
        [&] { return Bedingung_hatMZI_1_istSachbereichswechsel().evaluate(&leer, nullptr); },
        [&] { return Bedingung_hatUSB().evaluate(&leer, nullptr); },
        [&] { return Bedingung_hatUSB_hatKennzahl().evaluate(&leer, nullptr); },
        [&] { return Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel().evaluate(&leer, nullptr); },
        [&] { return Bedingung_mitSendAuthVersendet().evaluate(&leer, nullptr); },
    };
    for (std::size_t i = 0; i < alle.size(); ++i) {
        // Cleared for each condition, so the expected line must come from this one and not from an
        // earlier one.
        host_.logger.clear();
        EXPECT_FALSE(alle[i]()) << i;
        EXPECT_TRUE(host_.logger.contains("zum Zugriff auf KeLoData nicht auffinden - Bedingung wird ignoriert")) << i;
    }
    // Without globals the document-type condition is false also when negated.
    EXPECT_FALSE(BedingungUtil_getVariables(nullptr, GLOBAL, globals_));
    EXPECT_TRUE(host_.logger.contains(
        "Kann auf den Variablenspeciher mit Gueltigkeitsbereich 1 nicht zugreifen - Bedingung wird ignoriert!"));
    // A null state offers no globals, and the condition returns before it looks at the parameter;
    // otherwise negation would turn the failure into true.
    Bedingung_istFZDoderKEeU negiert;
    negiert.setParameters({{"negiert", "ja"}});
    EXPECT_FALSE(negiert.evaluate(nullptr, nullptr));
}

}  // namespace
}  // namespace print2
}  // namespace kelo
