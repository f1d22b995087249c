#ifndef KELO_COMP_KELOQVT2_PRINT_FIXATIONS_TESTS_DRUCKFALL_H
#define KELO_COMP_KELOQVT2_PRINT_FIXATIONS_TESTS_DRUCKFALL_H

// One printed declaration as a fixation sees it, for tests: a declaration block of the VAT
// rule set's metadata, the request's control data, the host lookup and logger, the print-data
// view and an engine state with the data-set service, parameters and exports.

#include <string>

#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/print/PrintDaten.h"
#include "comp/keloqvt2/tests/MetaValidator.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeLookup.h"
#include "host/fakes/FakeRequest.h"
#include "host/printsdk/Components.h"
#include "ruleset_50_2018/Meta_kelo_50_2018.h"

namespace kelo {
namespace print2 {
namespace test {

struct Druckfall {
    kelo::host::FakeHost host;
    kelo::host::FakeHostLookup lookup;
    kelo::host::FakeControlData control;
    kelo::qvt2::QVTErklDaten block;
    kelo::qvt2::test::MetaValidator validator{kelo_50_2018::Meta_kelo_50_2018::instance()};
    kelo::qvt2::PrintDaten view{&block, 0, 1, &validator, &control, "", &lookup};
    FormatState state;
    BaseIntrusivePtr<SimplyTypedMap> parameter{new SimplyTypedMap};
    BaseIntrusivePtr<SimplyTypedMap> exports{new SimplyTypedMap};

    Druckfall() {
        control.datenart = "USt";
        block.setZeitraum("2018");
        block.setOrdNrArt("S");
        block.setStNr("9101012345677");
        state.registerService(DataSetServiceKeLoDataImpl::getDataSetServiceName(),
                              BaseIntrusivePtr<BaseObject>(new DataSetServiceKeLoDataImpl(&view)));
    }

    // A value of the first occurrence of a field given by its path.
    void feld(const std::string& path, const std::string& value) {
        block.setValue(kelo::qvt2::QVTIdentifier(path), value);
    }

    BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service() const {
        BaseIntrusivePtr<BaseObject> object;
        state.getService(DataSetServiceKeLoDataImpl::getDataSetServiceName(), object);
        return BaseIntrusivePtr<DataSetServiceKeLoDataImpl>(dynamic_cast<DataSetServiceKeLoDataImpl*>(object.get()));
    }

    BaseIntrusivePtr<FormatStateVariables> globals() const {
        BaseIntrusivePtr<FormatStateVariables> store;
        state.getVariables(FormatState::VARIABLE_SCOPE_GLOBAL, store);
        return store;
    }

    // The export's text, "<fehlt>" when it was not written.
    std::string exportiert(const std::string& name) const { return text(*exports, name); }
    std::string global(const std::string& name) const { return text(*globals(), name); }

    static std::string text(const SimplyTypedMap& map, const std::string& name) {
        std::string value = "<fehlt>";
        map.getStringVariable(name, value);
        return value;
    }
};

}  // namespace test
}  // namespace print2
}  // namespace kelo

#endif
