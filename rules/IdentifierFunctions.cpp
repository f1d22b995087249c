/*
 * Compares and derives field identifiers, where index 0 or sub-area 0 in a pattern stands for any
 * occurrence. The public match functions all pass their parts to one shared comparison, which
 * treats single occurrences more leniently if maximum indices are supplied. Adapting goes further
 * than matching: it fills the pattern's zeros from a concrete identifier and yields nothing on a
 * conflict.
 */
#include "rules/IdentifierFunctions.h"

#include "rules/StringUtil.h"

namespace tarvekrules_35_0 {

namespace {

// The two sides are not interchangeable, as only zeros of the pattern are wildcards: pattern {0,2}
// matches {5,2}, but pattern {5,2} does not match {0,2}. Differing index counts never match, which
// also keeps cIdx[i] in range below.
bool matchesForField(const std::string& pName, const std::vector<int>& pIdx, int pUsb,
                     const std::string& cName, const std::vector<int>& cIdx, int cUsb,
                     const std::vector<int>& maxIndices)
{
    if (pName != cName || pIdx.size() != cIdx.size() || (pUsb != 0 && pUsb != cUsb)) {
        return false;
    }
    for (std::size_t i = 0; i < pIdx.size(); ++i) {
        if (pIdx[i] == 0 || pIdx[i] == cIdx[i]) {
            continue;
        }
        // A single occurrence may be addressed as 1 or as 0.
        bool single = i < maxIndices.size() && maxIndices[i] == 1;
        // Pattern 0 against 1 has already passed as a wildcard, so only 1 against 0 needs
        // admitting here. Positions beyond maxIndices stay strict.
        if (!(single && pIdx[i] == 1 && cIdx[i] == 0)) {
            return false;
        }
    }
    return true;
}

} // namespace

// Position of the first occurrence if the value is repeated, -1 if it is absent.
int indexOf(const std::vector<int>& values, int value)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string parentPath(const std::string& path) { return ohneLetzteKomponente(path); }

// Drops the last index along with the last path component, so {2,3} becomes {2}; the sub-area
// number is kept.
boost::optional<RtInternalIdentifier> parentIdentifier(const RtInternalIdentifier& identifier)
{
    std::string parent = parentPath(identifier.getName());
    if (parent.empty()) {
        return boost::none;
    }
    std::vector<int> indices = identifier.getIndices();
    if (!indices.empty()) {
        indices.pop_back();
    }
    return RtInternalIdentifier(parent, indices, identifier.getUsb());
}

bool matchesIdentifier(const RtInternalIdentifier& pattern, const RtInternalIdentifier& concrete)
{
    // Without maximum indices no position counts as single.
    return matchesForField(pattern.getName(), pattern.getIndices(), pattern.getUsb(), concrete.getName(),
                           concrete.getIndices(), concrete.getUsb(), std::vector<int>());
}

bool matchesIdentifier(const IIdentifier& pattern, const IIdentifier& concrete)
{
    // Without maximum indices no position counts as single.
    return matchesForField(pattern.getName(), pattern.getIndices(), pattern.getUsb(), concrete.getName(),
                           concrete.getIndices(), concrete.getUsb(), std::vector<int>());
}

bool matchesIdentifierForField(const RtInternalIdentifier& pattern,
                               const RtInternalIdentifier& concrete,
                               const std::vector<int>& maxIndices)
{
    return matchesForField(pattern.getName(), pattern.getIndices(), pattern.getUsb(),
                           concrete.getName(), concrete.getIndices(), concrete.getUsb(), maxIndices);
}

bool matchesIdentifierForField(const IIdentifier& pattern, const IIdentifier& concrete,
                               const std::vector<int>& maxIndices)
{
    return matchesForField(pattern.getName(), pattern.getIndices(), pattern.getUsb(),
                           concrete.getName(), concrete.getIndices(), concrete.getUsb(), maxIndices);
}

// Names are not compared, and surplus indices of the concrete side are ignored: pattern {0,2} with
// {5,2,7} gives {5,2}, while {3} with {4} gives none.
boost::optional<RtInternalIdentifier> adaptIdentifier(const RtInternalIdentifier& pattern,
                                                      const RtInternalIdentifier& concrete)
{
    const std::vector<int>& p = pattern.getIndices();
    const std::vector<int>& c = concrete.getIndices();
    if (c.size() < p.size()) {
        return boost::none;
    }
    bool taken = false;
    int usb = pattern.getUsb();
    // A concrete sub-area of 0 leaves the pattern's number standing; any other differing number
    // may only replace a 0.
    if (concrete.getUsb() != 0 && concrete.getUsb() != pattern.getUsb()) {
        if (pattern.getUsb() != 0) {
            return boost::none;
        }
        usb = concrete.getUsb();
        taken = true;
    }
    std::vector<int> indices = p;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // A concrete 0 is no conflict, even where the pattern has a fixed index.
        if (p[i] == c[i] || c[i] == 0) {
            continue;
        }
        if (p[i] != 0) {
            return boost::none;
        }
        indices[i] = c[i];
        taken = true;
    }
    if (!taken) {
        return pattern;
    }
    // Text and semantic index come from the pattern, so adapting changes only the indices and
    // sub-area.
    return RtInternalIdentifier(pattern.getName(), indices, usb, pattern.getText(),
                                pattern.getSemanticIndex());
}

} // namespace tarvekrules_35_0
