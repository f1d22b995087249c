#ifndef KELO_COMP_KELOQVT2_VALIDATORSCHNITTSTELLE_H
#define KELO_COMP_KELOQVT2_VALIDATORSCHNITTSTELLE_H

#include <string>

#include <boost/any.hpp>

#include "rules/IMetaDatenartVZApp.h"

// Stand-in for the validation engine's rule-set interface until the engine
// lands: the two operations the services use.
namespace tarvekrules_35_0 {

class ITRValidator {
public:
    virtual ~ITRValidator() {}
    virtual const IMetaDatenartVZApp* getMeta() = 0;
    virtual boost::any getProperty(const std::string& key) = 0;
};

}  // namespace tarvekrules_35_0

#endif
