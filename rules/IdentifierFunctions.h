#ifndef KELO_RULES_IDENTIFIERFUNCTIONS_H
#define KELO_RULES_IDENTIFIERFUNCTIONS_H

#include "rules/IIdentifier.h"
#include "rules/RtInternalIdentifier.h"

#include <boost/optional.hpp>

#include <string>
#include <vector>

namespace tarvekrules_35_0 {

// Position of the first element equal to value, -1 when there is none.
int indexOf(const std::vector<int>& values, int value);

// The text before the last "/"; "" for a name without "/", which names no
// container path and so has no parent.
std::string parentPath(const std::string& path);

// The container occurrence holding a field occurrence: none when the parent
// path is empty; otherwise all but the last index, usb unchanged.
boost::optional<RtInternalIdentifier> parentIdentifier(const RtInternalIdentifier& identifier);

// Pattern usb 0 or equal, equal names, equal index counts, and every pattern
// index that is not 0 equal to the concrete one.
bool matchesIdentifier(const RtInternalIdentifier& pattern, const RtInternalIdentifier& concrete);
bool matchesIdentifier(const IIdentifier& pattern, const IIdentifier& concrete);

// As matchesIdentifier, but where the field allows a single occurrence at a
// position (maxIndices[position] == 1) a pattern index 1 also matches a concrete 0.
// maxIndices is the field's "MaxIndices" entry.
bool matchesIdentifierForField(const RtInternalIdentifier& pattern,
                               const RtInternalIdentifier& concrete,
                               const std::vector<int>& maxIndices);
bool matchesIdentifierForField(const IIdentifier& pattern, const IIdentifier& concrete,
                               const std::vector<int>& maxIndices);

// Fills the 0 (any) parts of the pattern from a concrete identifier; none when
// they contradict. The result keeps the pattern's name, text and semantic index.
boost::optional<RtInternalIdentifier> adaptIdentifier(const RtInternalIdentifier& pattern,
                                                      const RtInternalIdentifier& concrete);

} // namespace tarvekrules_35_0

#endif
