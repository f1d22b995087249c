#ifndef KELO_RULES_ITERATIONSTATE_H
#define KELO_RULES_ITERATIONSTATE_H

#include <string>
#include <vector>

namespace tarvekrules_35_0 {

// One combination of an index iteration: position 0 is the usb, position
// i + 1 the index i; the text is the key text of a by-value position. A value; the usual
// short value lists are shared immutable ones (as identifiers share their index lists), so
// that making a state allocates nothing for them.
class IterationState {
public:
    IterationState();
    IterationState(const std::vector<int>& values, const std::string& text);
    // The same from a value array.
    IterationState(const int* values, std::size_t n, const std::string& text);
    IterationState(const IterationState& other);
    IterationState(IterationState&& other) noexcept;
    IterationState& operator=(const IterationState& other);
    IterationState& operator=(IterationState&& other) noexcept;
    virtual ~IterationState();

    const std::vector<int>& getValues() const { return *values_; }
    // Throws std::out_of_range for a position beyond the values.
    int getValue(std::size_t position) const;
    const std::string& getText() const { return text_; }

    // Last value; throws std::out_of_range for a state without values.
    int getLastValue() const;
    // No values and no text.
    bool istLeerZustand() const { return values_->empty() && text_.empty(); }

private:
    void nimmWerte(const int* values, std::size_t n);
    bool hatEigeneWerte() const { return values_ == &eigeneWerte_; }

    // &eigeneWerte_ or a shared immutable list; never null.
    const std::vector<int>* values_;
    std::vector<int> eigeneWerte_;
    std::string text_;
};

} // namespace tarvekrules_35_0

#endif
