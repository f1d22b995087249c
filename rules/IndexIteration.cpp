/*
 * Enumerates combinations of numbers within inclusive bounds, where one position may run over key
 * texts instead. IndexIteration holds the bounds, filter and key source; IndexIterator points to
 * it and looks one combination ahead. Its advance turns the last position fastest and leaves each
 * position to advanceNumber or advanceByValue, which restart the positions behind it. Bounds,
 * text, filter and key source therefore have to be set before iterator() is called.
 * identifierFromState turns a resulting state into an identifier.
 */
#include "rules/IndexIteration.h"

#include "rules/IdentifierFunctions.h"
#include "rules/RtIdentifierTemplate.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tarvekrules_35_0 {

namespace {

// A bound of -1 stays as it is when the state has no value at that position. With state values (0,
// 3), a range 1 to -1 at position 1 becomes 1 to 3.
int fromState(int bound, const IterationState& state, std::size_t position)
{
    if (bound == INDEX_AUS_KONTEXT && position < state.getValues().size()) {
        return state.getValues()[position];
    }
    return bound;
}

} // namespace

IndexIteration::IndexIteration(const std::vector<int>& lower, const std::vector<int>& upper)
    : lower_(lower),
      upper_(upper),
      filterLevel_(-1),
      valuePosition_(indexOf(lower, INDEX_ITERIERE_WERTE)),
      keySource_(nullptr),
      filter_(nullptr)
{
}

IndexIteration::IndexIteration(const std::vector<int>& lower, const std::vector<int>& upper,
                               DataFilter* filter, int filterLevel)
    : IndexIteration(lower, upper)
{
    filter_ = filter;
    filterLevel_ = filterLevel;
}

// Template range i lands at position i + 1, behind the usb, where the state keeps its value too.
// The state's text comes along and, if not empty, pins a by-value position to that one text.
IndexIteration IndexIteration::forTemplate(const RtIdentifierTemplate& tmpl, const IterationState& state)
{
    std::vector<int> lower;
    std::vector<int> upper;
    const std::vector<IndexBereich>& ranges = tmpl.getPositionRanges();
    lower.reserve(ranges.size() + 1);
    upper.reserve(ranges.size() + 1);
    lower.push_back(fromState(tmpl.getUsbRange().from, state, 0));
    upper.push_back(fromState(tmpl.getUsbRange().to, state, 0));
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        lower.push_back(fromState(ranges[i].from, state, i + 1));
        upper.push_back(fromState(ranges[i].to, state, i + 1));
    }
    IndexIteration iteration(lower, upper);
    iteration.setText(state.getText());
    return iteration;
}

IndexIteration IndexIteration::forIdentifier(const RtInternalIdentifier& identifier,
                                             const IterationState& state)
{
    std::vector<int> bounds = identifier.getIdentifierVector();
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        bounds[i] = fromState(bounds[i], state, i);
    }
    IndexIteration iteration(bounds, bounds);
    iteration.setText(state.getText());
    return iteration;
}

IndexIterator IndexIteration::iterator() const& { return IndexIterator(this); }

void IndexIteration::setLower(std::size_t position, int value)
{
    lower_.at(position) = value;
    // The new bound may be -6 or replace it, so the by-value position has to be found again; upper
    // bounds have no say in it.
    valuePosition_ = indexOf(lower_, INDEX_ITERIERE_WERTE);
}

void IndexIteration::setUpper(std::size_t position, int value) { upper_.at(position) = value; }

void IndexIteration::setKeyQuery(const KeyTextSource* source, const std::vector<std::string>& selection)
{
    keySource_ = source;
    keySelection_ = selection;
}

std::int64_t IndexIteration::getCombinationCount() const
{
    std::int64_t product = 1;
    for (std::size_t i = 0; i < lower_.size() && i < upper_.size(); ++i) {
        std::int64_t factor = static_cast<std::int64_t>(upper_[i]) - lower_[i] + 1;
        // An inverted range yields no combination at all.
        if (factor <= 0) {
            return 0;
        }
        // Dividing first detects the overflow without causing it. The loop goes on after
        // saturating because a later inverted range still has to give 0.
        if (product > std::numeric_limits<std::int64_t>::max() / factor) {
            product = std::numeric_limits<std::int64_t>::max();
        } else {
            product *= factor;
        }
    }
    return product;
}

bool IndexIteration::isLarge() const
{
    std::int64_t product = 1;
    for (std::size_t i = 0; i < lower_.size() && i < upper_.size(); ++i) {
        std::int64_t factor = static_cast<std::int64_t>(upper_[i]) - lower_[i] + 1;
        if (factor > 0) {
            product *= factor;
            // Leaving here keeps the product at 100 or less before each multiplication, so it
            // cannot overflow. Ranges of 10 and 10 values are not large, 11 and 10 give 110 and
            // are.
            if (product > 100) {
                return true;
            }
        }
    }
    return false;
}

void IndexIteration::setFilterIfLarge(DataFilter* filter)
{
    if (isLarge()) {
        filter_ = filter;
    }
}

bool IndexIteration::narrowUpper(std::size_t position, int value)
{
    if (position >= lower_.size() || lower_[position] == upper_[position] || value >= upper_[position]) {
        return false;
    }
    // Range 1 to 9 becomes 1 to 4 for value 4, and 1 to 1 for value 0.
    upper_[position] = std::max(value, lower_[position]);
    return true;
}

bool IndexIteration::restrictTo(const std::vector<int>& values)
{
    // All values are checked before the second loop writes, so a failed call leaves no bounds half
    // fixed. Entry i belongs to position i + 1; the usb is not touched.
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::size_t p = i + 1;
        if (values[i] == 0) {
            continue;
        }
        if (p >= lower_.size() || values[i] < lower_[p] || values[i] > upper_[p]) {
            return false;
        }
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] != 0) {
            lower_[i + 1] = upper_[i + 1] = values[i];
        }
    }
    return true;
}

IterationState IndexIteration::firstState() const
{
    IndexIterator it = iterator();
    if (it.hasNext()) {
        return it.next();
    }
    std::vector<int> values = lower_;
    if (valuePosition_ >= 0) {
        values[valuePosition_] = 1;
    }
    return IterationState(values, std::string());
}

CursorWerte::CursorWerte(const std::vector<int>& werte) : daten_(feld_), n_(0)
{
    uebernimm(werte.data(), werte.size());
}

CursorWerte::CursorWerte(const CursorWerte& other) : daten_(feld_), n_(0)
{
    uebernimm(other.daten_, other.n_);
}

CursorWerte& CursorWerte::operator=(const CursorWerte& other)
{
    if (this != &other) {
        uebernimm(other.daten_, other.n_);
    }
    return *this;
}

// daten_ has to point at this object's own storage; a default copy would leave it aimed into the
// source. Four values fit in feld_, five go to liste_.
void CursorWerte::uebernimm(const int* werte, std::size_t n)
{
    if (n <= sizeof feld_ / sizeof feld_[0]) {
        std::copy(werte, werte + n, feld_);
        daten_ = feld_;
    } else {
        liste_.assign(werte, werte + n);
        daten_ = liste_.data();
    }
    n_ = n;
}

IndexIterator::IndexIterator(const IndexIteration* iteration)
    : iteration_(iteration), hasNext_(false), current_(iteration->lower_)
{
    hasNext_ = advance(0, true);
}

IterationState IndexIterator::next()
{
    if (!hasNext_) {
        throw std::runtime_error("NoSuchElement");
    }
    // Taken before advance overwrites current_ and currentText_ with the following combination.
    IterationState state(current_.data(), current_.size(), currentText_);
    // Without positions there is exactly one (empty) combination.
    hasNext_ = !current_.empty() && advance(0, false);
    return state;
}

// With first set, position starts at its beginning; otherwise the positions behind it are tried
// before it steps itself. Bounds 1 to 2 at two positions give (1,1), (1,2), (2,1), (2,2): after
// (1,2) the last position is used up, so position 0 goes to 2 and restarts it at 1. False tells
// the position in front to step.
bool IndexIterator::advance(std::size_t position, bool first)
{
    std::size_t n = current_.size();
    if (position >= n) {
        return true;
    }
    if (!first && position + 1 < n && advance(position + 1, false)) {
        return true;
    }
    if (static_cast<int>(position) == iteration_->valuePosition_) {
        return advanceByValue(position, first);
    }
    return advanceNumber(position, first);
}

bool IndexIterator::advanceNumber(std::size_t position, bool first)
{
    // 64-bit counting lets the loop end even when the upper bound is the largest int.
    std::int64_t start = first ? iteration_->lower_[position]
                               : static_cast<std::int64_t>(current_[position]) + 1;
    std::int64_t upper = iteration_->upper_[position];
    for (std::int64_t v = start; v <= upper; ++v) {
        current_[position] = static_cast<int>(v);
        // Only steps of a running position are filtered; a freshly started
        // position tries its values unfiltered.
        if (!first && !accept(position)) {
            continue;
        }
        if (advance(position + 1, true)) {
            return true;
        }
    }
    return false;
}

bool IndexIterator::advanceByValue(std::size_t position, bool first)
{
    if (first) {
        // Candidates can depend on the positions in front, so each restart fetches them anew.
        // Progress is held in currentText_, not in current_.
        loadCandidates();
        currentText_.clear();
    }
    std::size_t start = 0;
    if (!currentText_.empty()) {
        // Resumes behind the text delivered last. This relies on distinct candidates, as a
        // repeated text would be found at its first place again.
        std::vector<std::string>::const_iterator it =
            std::find(candidates_.begin(), candidates_.end(), currentText_);
        if (it == candidates_.end()) {
            throw std::runtime_error("Current value not in iteration interval?!?");
        }
        start = static_cast<std::size_t>(it - candidates_.begin()) + 1;
    }
    for (std::size_t i = start; i < candidates_.size(); ++i) {
        currentText_ = candidates_[i];
        if (advance(position + 1, true)) {
            return true;
        }
    }
    return false;
}

void IndexIterator::loadCandidates()
{
    candidates_.clear();
    // A fixed text wins over the key source; with neither, the position yields no combination. In
    // the state passed on, positions behind this one may still hold values of the previous round.
    if (!iteration_->text_.empty()) {
        candidates_.push_back(iteration_->text_);
    } else if (iteration_->keySource_) {
        candidates_ = iteration_->keySource_->keyTexts(iteration_->keySelection_,
                                                        IterationState(current_.data(), current_.size(), std::string()));
    }
}

bool IndexIterator::accept(std::size_t position) const
{
    DataFilter* filter = iteration_->filter_;
    if (!filter) {
        return true;
    }
    std::vector<int> prefix(current_.data(), current_.data() + position + 1);
    int level = iteration_->filterLevel_;
    int vp = iteration_->valuePosition_;
    // The level counts without the usb: with the by-value position at 1 and current values (0, -6,
    // 3), a step of position 2 asks for (0, -4, 3) at level 0. filterLevel_ matters only when
    // there is no by-value position.
    if (vp >= 0) {
        if (static_cast<std::size_t>(vp) < prefix.size()) {
            prefix[vp] = INDEX_NACH_WERT;
        }
        level = vp - 1;
    }
    return filter->accepts(prefix, level);
}

// State (0, 2, -6) with text "A" and an empty semantic index gives usb 0, indices (2, -4) and
// semantic index "A". A state without values gives usb -2 and no indices.
RtInternalIdentifier identifierFromState(const std::string& name, const IterationState& state,
                                         const std::string& text, const SemanticIndex& semanticIndex)
{
    const std::vector<int>& values = state.getValues();
    int usb = values.empty() ? -2 : values[0];
    // values[1..] are the indices; the first -6 among them is copied as -4.
    const std::size_t n = values.size() > 1 ? values.size() - 1 : 0;
    detail::IndexPuffer indices(n);
    bool byValue = false;
    for (std::size_t i = 0; i < n; ++i) {
        indices[i] = values[i + 1];
        if (!byValue && indices[i] == INDEX_ITERIERE_WERTE) {
            indices[i] = INDEX_NACH_WERT;
            byValue = true;
        }
    }
    SemanticIndex index = byValue && semanticIndex.isEmpty() ? SemanticIndex(state.getText()) : semanticIndex;
    return RtInternalIdentifier::ausIndexfeld(name, indices.data(), n, usb, text, std::move(index));
}

RtInternalIdentifier reportIdentifier(const std::string& name, const IterationState& state)
{
    return identifierFromState(name, state, std::string(), SemanticIndex());
}

} // namespace tarvekrules_35_0
