#ifndef KELO_RULES_ENGINE_IAPPLIKATIONSBED_H
#define KELO_RULES_ENGINE_IAPPLIKATIONSBED_H

// An application condition of a validation call, and the one collection type in which the
// caller hands them to the validator, the command, the run state and the test-case record.
// The run state keeps a copy of the map; the conditions themselves are shared, not copied.

#include <map>
#include <memory>
#include <string>

namespace tarvekrules_35_0 {

class IApplikationsBed {
public:
    virtual bool auswerten() const = 0;
    virtual ~IApplikationsBed() {}
};

// Condition name to condition; the test-case record writes the names in map order.
typedef std::map<std::string, std::shared_ptr<IApplikationsBed>> ApplikationsBedingungen;

}  // namespace tarvekrules_35_0

#endif
