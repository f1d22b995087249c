#ifndef KELO_RULES_IDATEN_H
#define KELO_RULES_IDATEN_H

#include "rules/IIdentifier.h"

#include <string>

namespace tarvekrules_35_0 {

// A walk over the (identifier, value) pairs of one data block:
// while (it->hasNext()) { it->getIdentifier(); it->getValue(); it->next(); }
class IDatenIterator {
public:
    virtual ~IDatenIterator() {}
    virtual bool hasNext() = 0;
    virtual void next() = 0;
    // Identifier of the current pair; owned by the data.
    virtual const IIdentifier& getIdentifier() = 0;
    virtual std::string getValue() = 0;
};

// The field values of one data block.
class IDaten {
public:
    virtual ~IDaten() {}
    // Empty text for an identifier the data does not hold.
    virtual std::string getValue(const IIdentifier& id) const = 0;
    // The path text under which the data presents the field (logs, messages).
    virtual std::string getPath(const IIdentifier& id) const = 0;
    // New iterator in the order of the data's identifiers; the caller deletes it.
    virtual IDatenIterator* createIterator() const = 0;
    // Read-only data ignore stores.
    virtual void setValue(const IIdentifier& id, std::string value);
};

inline void IDaten::setValue(const IIdentifier&, std::string) {}

} // namespace tarvekrules_35_0

#endif
