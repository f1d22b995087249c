#ifndef KELO_COMP_KELOQVT2_PRINT_DATASETLOOKUP_H
#define KELO_COMP_KELOQVT2_PRINT_DATASETLOOKUP_H

// The engine's data-set service and variable stores as the print classes look them up; each
// caller logs a failure in its own words. Stateless; host thread only.

#include "host/printsdk/DataSet.h"
#include "host/printsdk/FormatState.h"

namespace kelo {
namespace print2 {

// The service registered under its name, when it is a DataSetServiceKeLoDataImpl.
inline bool lookUpDataSetService(FormatState* state, BaseIntrusivePtr<DataSetServiceKeLoDataImpl>& service) {
    BaseIntrusivePtr<BaseObject> object;
    if (state == nullptr || !state->getService(DataSetServiceKeLoDataImpl::getDataSetServiceName(), object)) {
        return false;
    }
    service = dynamic_cast<DataSetServiceKeLoDataImpl*>(object.get());
    return static_cast<bool>(service);
}

inline bool lookUpVariables(FormatState* state, int scope, BaseIntrusivePtr<FormatStateVariables>& store) {
    return state != nullptr && state->getVariables(scope, store) && store;
}

}  // namespace print2
}  // namespace kelo

#endif
