#ifndef KELO_RULES_INDEXITERATION_H
#define KELO_RULES_INDEXITERATION_H

#include "rules/IterationState.h"
#include "rules/RtInternalIdentifier.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvekrules_35_0 {

class RtIdentifierTemplate;

// Tells whether the data hold occurrences under a prefix of index values.
// level is the open position (-1: none): the prefix holds -4 there.
class DataFilter {
public:
    virtual ~DataFilter() {}
    virtual bool accepts(const std::vector<int>& prefix, int level) = 0;
};

// Answers the key texts of a by-value position: the distinct key values that
// the index fields of the selected containers carry at the occurrence that
// the state names, in the order they are to be enumerated.
class KeyTextSource {
public:
    virtual ~KeyTextSource() {}
    virtual std::vector<std::string> keyTexts(const std::vector<std::string>& selection,
                                              const IterationState& state) const = 0;
};

class IndexIterator;

// Odometer over per-position bounds; position 0 is the usb. A position whose
// lower bound is -6 runs over key texts instead of numbers. A plain value; the
// filter and key source it points to stay the caller's. Not for concurrent
// use while it is changed; its iterators only read it.
class IndexIteration {
public:
    IndexIteration(const std::vector<int>& lower, const std::vector<int>& upper);
    IndexIteration(const std::vector<int>& lower, const std::vector<int>& upper,
                   DataFilter* filter, int filterLevel);

    // Bounds of a repeatable template; -1 bounds take the state's values.
    static IndexIteration forTemplate(const RtIdentifierTemplate& tmpl, const IterationState& state);
    // Exactly the identifier's usb and indices; -1 takes the state's values.
    static IndexIteration forIdentifier(const RtInternalIdentifier& identifier,
                                        const IterationState& state);

    // The cursor keeps a pointer to this iteration, so it cannot be taken from a temporary
    // (such as the result of forTemplate): keep the iteration in a variable first.
    IndexIterator iterator() const&;
    IndexIterator iterator() const&& = delete;

    std::size_t getPositionCount() const { return lower_.size(); }
    const std::vector<int>& getLowerBounds() const { return lower_; }
    const std::vector<int>& getUpperBounds() const { return upper_; }
    void setLower(std::size_t position, int value);
    void setUpper(std::size_t position, int value);
    const std::string& getText() const { return text_; }
    void setText(const std::string& text) { text_ = text; }
    bool hasValuePosition() const { return valuePosition_ >= 0; }
    int getValuePosition() const { return valuePosition_; }
    int getFilterLevel() const { return filterLevel_; }

    // Key texts of the by-value position come from this source when no fixed text is set.
    void setKeyQuery(const KeyTextSource* source, const std::vector<std::string>& selection);
    const KeyTextSource* getKeySource() const { return keySource_; }
    const std::vector<std::string>& getKeySelection() const { return keySelection_; }

    void setFilter(DataFilter* filter) { filter_ = filter; }
    DataFilter* getFilter() const { return filter_; }

    // Product of (upper - lower + 1); 0 when any range is inverted, 1 without
    // positions; saturates at the largest 64-bit value.
    std::int64_t getCombinationCount() const;
    // More than 100 combinations over the positive factors.
    bool isLarge() const;
    // Only large iterations are pruned; small ones are enumerated in full.
    void setFilterIfLarge(DataFilter* filter);

    // Lowers the upper bound of a ranged position to max(value, lower).
    bool narrowUpper(std::size_t position, int value);
    // Fixes positions 1..n to values (0 keeps the range); false when a value
    // lies outside its range (nothing is changed then).
    bool restrictTo(const std::vector<int>& values);
    // First state of a fresh iterator, or the lower bounds with the by-value
    // position set to 1 and an empty text when there is none.
    IterationState firstState() const;

private:
    friend class IndexIterator;

    std::vector<int> lower_;
    std::vector<int> upper_;
    int filterLevel_;
    int valuePosition_;
    std::vector<std::string> keySelection_;
    const KeyTextSource* keySource_;
    DataFilter* filter_;
    std::string text_;
};

// The current values of a cursor: up to four held inline (no allocation), more in a list of
// their own.
class CursorWerte {
public:
    explicit CursorWerte(const std::vector<int>& werte);
    CursorWerte(const CursorWerte& other);
    CursorWerte& operator=(const CursorWerte& other);

    std::size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    const int* data() const { return daten_; }
    int& operator[](std::size_t i) { return daten_[i]; }
    int operator[](std::size_t i) const { return daten_[i]; }

private:
    void uebernimm(const int* werte, std::size_t n);

    int feld_[4];
    std::vector<int> liste_;
    int* daten_;
    std::size_t n_;
};

// Cursor of one iteration; the iteration must outlive it.
class IndexIterator {
public:
    explicit IndexIterator(const IndexIteration* iteration);

    bool hasNext() const { return hasNext_; }
    // Current combination, then steps on; std::runtime_error "NoSuchElement"
    // when there is none.
    IterationState next();

private:
    bool advance(std::size_t position, bool first);
    bool advanceNumber(std::size_t position, bool first);
    bool advanceByValue(std::size_t position, bool first);
    void loadCandidates();
    bool accept(std::size_t position) const;

    const IndexIteration* iteration_;
    bool hasNext_;
    std::vector<std::string> candidates_;
    CursorWerte current_;
    std::string currentText_;
};

// Identifier of field name in state: usb = value 0, indices = values 1..n.
// The first -6 index becomes -4, named by the state's text unless a
// non-empty semantic index is passed.
RtInternalIdentifier identifierFromState(const std::string& name, const IterationState& state,
                                         const std::string& text,
                                         const SemanticIndex& semanticIndex);
RtInternalIdentifier reportIdentifier(const std::string& name, const IterationState& state);

} // namespace tarvekrules_35_0

#endif
