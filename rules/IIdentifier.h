#ifndef KELO_RULES_IIDENTIFIER_H
#define KELO_RULES_IIDENTIFIER_H

#include <set>
#include <string>
#include <vector>

namespace tarvekrules_35_0 {

// A field occurrence as data blocks, result sinks and the frame exchange it:
// field name, one index per repetition level and the sub-area number
// (-2 when the field lies in no sub-area).
class IIdentifier {
public:
    virtual ~IIdentifier() {}
    virtual const std::string& getName() const = 0;
    virtual const std::vector<int>& getIndices() const = 0;
    virtual int getUsb() const = 0;
    // New heap copy, owned by the caller.
    virtual IIdentifier* clone() const = 0;
};

// Orders identifiers by value (name, then usb, then indices with a prefix
// first), so that sets of pointers hold each occurrence once, in a stable order.
struct IdentifierPtrLess {
    bool operator()(const IIdentifier* a, const IIdentifier* b) const;
};

// The identifier sets of a finding; the pointees belong to the caller.
typedef std::set<const IIdentifier*, IdentifierPtrLess> IdentifierSet;

} // namespace tarvekrules_35_0

#endif
