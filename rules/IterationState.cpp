#include "rules/IterationState.h"

#include <stdexcept>

namespace tarvekrules_35_0 {

IterationState::IterationState() {}

IterationState::IterationState(const std::vector<int>& values, const std::string& text)
    : values_(values), text_(text)
{
}

IterationState::~IterationState() {}

int IterationState::getValue(std::size_t position) const { return values_.at(position); }

int IterationState::getLastValue() const
{
    if (values_.empty()) {
        throw std::out_of_range("IterationState::getLastValue: no values");
    }
    return values_.back();
}

} // namespace tarvekrules_35_0
