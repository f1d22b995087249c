/*
 * Holds one combination of values and a text, reading the values through a pointer to either a
 * shared list or the object's own vector. nimmWerte makes that choice at construction, and copies
 * and moves have to keep the pointer right.
 */
#include "rules/IterationState.h"

#include "rules/RtInternalIdentifier.h"

#include <stdexcept>
#include <utility>

namespace tarvekrules_35_0 {

IterationState::IterationState() : values_(&eigeneWerte_) {}

IterationState::IterationState(const std::vector<int>& values, const std::string& text)
    : values_(&eigeneWerte_), text_(text)
{
    nimmWerte(values.data(), values.size());
}

IterationState::IterationState(const int* values, std::size_t n, const std::string& text)
    : values_(&eigeneWerte_), text_(text)
{
    nimmWerte(values, n);
}

IterationState::IterationState(const IterationState& other)
    : values_(other.values_), eigeneWerte_(other.eigeneWerte_), text_(other.text_)
{
    // The copied pointer still aims at the other object's vector here; a shared list can go on
    // being shared.
    if (other.hatEigeneWerte()) {
        values_ = &eigeneWerte_;
    }
}

IterationState::IterationState(IterationState&& other) noexcept
    : values_(other.values_), eigeneWerte_(std::move(other.eigeneWerte_)), text_(std::move(other.text_))
{
    if (other.hatEigeneWerte()) {
        values_ = &eigeneWerte_;
    }
}

IterationState& IterationState::operator=(const IterationState& other)
{
    if (this != &other) {
        // Copying first means that a failed allocation leaves this object as it was.
        IterationState kopie(other);
        *this = std::move(kopie);
    }
    return *this;
}

IterationState& IterationState::operator=(IterationState&& other) noexcept
{
    if (this != &other) {
        eigeneWerte_ = std::move(other.eigeneWerte_);
        values_ = other.hatEigeneWerte() ? &eigeneWerte_ : other.values_;
        text_ = std::move(other.text_);
    }
    return *this;
}

IterationState::~IterationState() {}

void IterationState::nimmWerte(const int* values, std::size_t n)
{
    // The list is kept by pointer and not copied, so it has to outlive the states that refer to
    // it.
    const std::vector<int>* gemeinsam = detail::gemeinsameIndexliste(values, n);
    if (gemeinsam != nullptr) {
        values_ = gemeinsam;
    } else {
        eigeneWerte_.assign(values, values + n);
        values_ = &eigeneWerte_;
    }
}

int IterationState::getValue(std::size_t position) const { return values_->at(position); }

int IterationState::getLastValue() const
{
    // back() on an empty vector is undefined, so this throws std::out_of_range as getValue does.
    if (values_->empty()) {
        throw std::out_of_range("IterationState::getLastValue: no values");
    }
    return values_->back();
}

} // namespace tarvekrules_35_0
