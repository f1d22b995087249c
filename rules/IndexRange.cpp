/*
 * Derives target identifiers from the given source identifiers. Index positions marked -1 in
 * either field list run between the smallest and largest values the given identifiers hold there.
 * For each combination the sources are filled in, and if a given identifier matches each of them,
 * the filled-in targets join the result. Positions here count from the first index, with no usb
 * slot in front, unlike the iterations that forTemplate and forIdentifier build.
 */
#include "rules/IndexRange.h"

#include "rules/IdentifierFunctions.h"

#include <algorithm>
#include <limits>

namespace tarvekrules_35_0 {

namespace {

bool within(int value, const IndexBereich& range) { return value >= range.from && value <= range.to; }

void collectPositions(const std::vector<FieldReference>& refs, std::set<std::size_t>& positions)
{
    for (const FieldReference& ref : refs) {
        for (std::size_t i = 0; i < ref.indices.size(); ++i) {
            if (ref.indices[i] == -1) {
                positions.insert(i);
            }
        }
    }
}

} // namespace

RtInternalIdentifier FieldReference::toIdentifier(const std::vector<int>& stateValues, int usb) const
{
    std::vector<int> result = indices;
    // Indices (-1, 4) with state values (3, 1) become (3, 4).
    for (std::size_t i = 0; i < result.size(); ++i) {
        if (result[i] == -1 && i < stateValues.size()) {
            result[i] = stateValues[i];
        }
    }
    // A caller's usb of 0 is passed on as -2, and a usbWord other than -1 or -2 gives -2 whatever
    // the caller's usb is.
    int resultUsb = -2;
    if (usbWord == -1 || usbWord == -2) {
        resultUsb = usb == 0 ? -2 : usb;
    }
    return RtInternalIdentifier(name, result, resultUsb);
}

IndexRange::IndexRange(int count, const std::vector<FieldReference>& sources,
                       const std::vector<FieldReference>& targets, const IndexBereich& firstIndexRange,
                       const IndexBereich& lastIndexRange)
    : sources_(sources),
      targets_(targets),
      firstIndexRange_(firstIndexRange),
      lastIndexRange_(lastIndexRange),
      count_(count)
{
    collectPositions(sources_, positions_);
    collectPositions(targets_, positions_);
}

// An identifier with one index must satisfy both ranges, since that index is first and last at
// once; indices in between are not checked. The range (0, 0), which an empty range text gives,
// admits index 0 alone.
bool IndexRange::inRange(const IIdentifier& identifier, std::size_t position) const
{
    const std::vector<int>& indices = identifier.getIndices();
    if (position >= indices.size()) {
        return false;
    }
    if (position == 0 && !within(indices[0], firstIndexRange_)) {
        return false;
    }
    if (position + 1 == indices.size() && !within(indices.back(), lastIndexRange_)) {
        return false;
    }
    return true;
}

IndexIteration IndexRange::createIteration(const std::vector<const IIdentifier*>& given) const
{
    // With no position to vary, one combination is still needed so that sources with fixed indices
    // are tested once.
    if (positions_.empty()) {
        return IndexIteration(std::vector<int>(1, 1), std::vector<int>(1, 1));
    }
    std::size_t highest = *positions_.rbegin();
    // Positions below the highest that no field marks with -1 keep 1 to 1 and so add no
    // combinations.
    std::vector<int> lower(highest + 1, 1);
    std::vector<int> upper(highest + 1, 1);
    for (std::size_t p : positions_) {
        int lo = std::numeric_limits<int>::max();
        int hi = std::numeric_limits<int>::min();
        // Names are not compared here: given indices 2 and 5 at p yield 2 to 5, and allMatched
        // later rejects the combinations whose sources are not given.
        for (const IIdentifier* id : given) {
            if (id && inRange(*id, p)) {
                lo = std::min(lo, id->getIndices()[p]);
                hi = std::max(hi, id->getIndices()[p]);
            }
        }
        if (lo > hi) {
            // No given identifier fills the position: it yields no combination.
            lower[p] = 1;
            upper[p] = 0;
        } else {
            lower[p] = lo;
            upper[p] = hi;
        }
    }
    return IndexIteration(lower, upper);
}

std::vector<RtInternalIdentifier> IndexRange::collectIdentifiers(const std::vector<FieldReference>& refs,
                                                                 const IterationState& state, int usb) const
{
    std::vector<RtInternalIdentifier> result;
    result.reserve(refs.size());
    for (const FieldReference& ref : refs) {
        result.push_back(ref.toIdentifier(state.getValues(), usb));
    }
    return result;
}

bool IndexRange::allMatched(const std::vector<RtInternalIdentifier>& wanted,
                            const std::vector<const IIdentifier*>& given,
                            const MaxIndicesLookup& maxIndices) const
{
    // One given identifier may satisfy several wanted ones, and an empty wanted list counts as
    // matched.
    for (const RtInternalIdentifier& w : wanted) {
        std::vector<int> max = maxIndices ? maxIndices(w.getName()) : std::vector<int>();
        bool found = false;
        for (const IIdentifier* g : given) {
            if (g && matchesIdentifierForField(w, RtInternalIdentifier(g->getName(), g->getIndices(), g->getUsb()),
                                               max)) {
                found = true;
                break;
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

std::set<RtInternalIdentifier> IndexRange::collectTargets(const std::vector<const IIdentifier*>& given, int usb,
                                                          const MaxIndicesLookup& maxIndices) const
{
    // Different combinations may lead to the same target, for instance when it does not use a
    // varying position; the set keeps it once.
    std::set<RtInternalIdentifier> result;
    IndexIteration iteration = createIteration(given);
    IndexIterator it = iteration.iterator();
    while (it.hasNext()) {
        IterationState state = it.next();
        if (allMatched(collectIdentifiers(sources_, state, usb), given, maxIndices)) {
            std::vector<RtInternalIdentifier> targets = collectIdentifiers(targets_, state, usb);
            result.insert(targets.begin(), targets.end());
        }
    }
    return result;
}

IndexBereich parseRangeText(const std::string& text)
{
    return text.empty() ? IndexBereich(0, 0) : parseFromTo(text);
}

// The source text bounds the first index and the target text the last; both ranges are applied to
// the given identifiers.
IndexRange makeIndexRange(int count, const std::vector<FieldReference>& sources,
                          const std::vector<FieldReference>& targets, const std::string& sourceRangeText,
                          const std::string& targetRangeText)
{
    return IndexRange(count, sources, targets, parseRangeText(sourceRangeText), parseRangeText(targetRangeText));
}

} // namespace tarvekrules_35_0
