/*
 * Declares a field mapping that yields target identifiers from the source identifiers present.
 * collectTargets is the whole path: createIteration sets the bounds, collectIdentifiers fills in
 * the field references for each state, and allMatched decides whether the targets count. Field
 * lists and ranges are copied in and have no setters, so the positions computed in the constructor
 * stay in step with them.
 */
#ifndef KELO_RULES_INDEXRANGE_H
#define KELO_RULES_INDEXRANGE_H

#include "rules/IIdentifier.h"
#include "rules/IndexIteration.h"
#include "rules/RtIdentifierTemplate.h"
#include "rules/RtInternalIdentifier.h"

#include <boost/function.hpp>

#include <set>
#include <string>
#include <vector>

namespace tarvekrules_35_0 {

// One field of a field-mapping list; an index -1 is taken from the iteration.
struct FieldReference {
    std::string name;
    // Entry i takes state value i, as these iterations have no usb in front; entries other than -1
    // are kept.
    std::vector<int> indices;
    // -1 or -2: the caller's usb is taken.
    int usbWord;

    FieldReference() : usbWord(-2) {}
    FieldReference(const std::string& n, const std::vector<int>& i, int u)
        : name(n), indices(i), usbWord(u) {}

    RtInternalIdentifier toIdentifier(const std::vector<int>& stateValues, int usb) const;
};

// The field's "MaxIndices" by field name (empty when unknown).
typedef boost::function<std::vector<int>(const std::string&)> MaxIndicesLookup;

// Field mapping of the metadata: source and target field lists over an
// occurrence range.
class IndexRange {
public:
    IndexRange(int count, const std::vector<FieldReference>& sources,
               const std::vector<FieldReference>& targets, const IndexBereich& firstIndexRange,
               const IndexBereich& lastIndexRange);

    int getCount() const { return count_; }
    const std::vector<FieldReference>& getSources() const { return sources_; }
    const std::vector<FieldReference>& getTargets() const { return targets_; }
    const IndexBereich& getFirstIndexRange() const { return firstIndexRange_; }
    const IndexBereich& getLastIndexRange() const { return lastIndexRange_; }
    const std::set<std::size_t>& getPositions() const { return positions_; }

    // False also when the identifier has no index at that position.
    bool inRange(const IIdentifier& identifier, std::size_t position) const;
    // Null entries in given are skipped; if nothing fills a marked position, the iteration is
    // empty.
    IndexIteration createIteration(const std::vector<const IIdentifier*>& given) const;
    std::vector<RtInternalIdentifier> collectIdentifiers(const std::vector<FieldReference>& refs,
                                                         const IterationState& state, int usb) const;
    // An empty maxIndices function is allowed and counts as an empty entry for each field.
    bool allMatched(const std::vector<RtInternalIdentifier>& wanted,
                    const std::vector<const IIdentifier*>& given,
                    const MaxIndicesLookup& maxIndices) const;
    std::set<RtInternalIdentifier> collectTargets(const std::vector<const IIdentifier*>& given, int usb,
                                                  const MaxIndicesLookup& maxIndices) const;

private:
    std::vector<FieldReference> sources_;
    std::vector<FieldReference> targets_;
    IndexBereich firstIndexRange_;
    IndexBereich lastIndexRange_;
    // Index positions holding -1 in a source or a target; the largest one sets the length of the
    // iteration.
    std::set<std::size_t> positions_;
    int count_;
};

// "from-to" (first and last part); "" gives (0, 0).
IndexBereich parseRangeText(const std::string& text);

IndexRange makeIndexRange(int count, const std::vector<FieldReference>& sources,
                          const std::vector<FieldReference>& targets,
                          const std::string& sourceRangeText, const std::string& targetRangeText);

} // namespace tarvekrules_35_0

#endif
