#ifndef KELO_RULES_ENGINE_ITRVALIDATOR_H
#define KELO_RULES_ENGINE_ITRVALIDATOR_H

// The entry of a generated rule set: a full or partial validation of one data block, the
// data kind's metadata and the rule set's fixed properties. An implementation is one object
// per process, shared by every caller; it must be safe for concurrent calls. The arguments
// are the caller's and stay so; findings go to the sink, faults leave as exceptions.

#include "rules/IIdentifier.h"
#include "rules/engine/IApplikationsBed.h"

#include <boost/any.hpp>

#include <string>

namespace tarvekrules_35_0 {

class IDaten;
class IErgebnis;
class ILogger;
class IMetaDatenartVZApp;
class ValidierungsModus;

class ITRValidator {
public:
    virtual ~ITRValidator() {}
    virtual void checkAll(IDaten* daten, const ApplikationsBedingungen& applikationsBedingungen, IErgebnis* ergebnis,
                          const ValidierungsModus& modus, ILogger* logger) = 0;
    // auswahl: the changed fields.
    virtual void check(IDaten* daten, const IdentifierSet& auswahl,
                       const ApplikationsBedingungen& applikationsBedingungen, IErgebnis* ergebnis,
                       const ValidierungsModus& modus, ILogger* logger) = 0;
    virtual const IMetaDatenartVZApp* getMeta() = 0;
    virtual boost::any getProperty(const std::string& key) = 0;
};

}  // namespace tarvekrules_35_0

#endif
