/*
 * Hands the message to std::runtime_error and keeps its own copies of the three texts beside it.
 */
#include "rules/engine/ValidatorException.h"

namespace tarvekrules_35_0 {

TarvekRulesException::TarvekRulesException(const std::string& anwendung, const std::string& version,
                                           const std::string& datenart, const std::string& message)
    : std::runtime_error(message), anwendung_(anwendung), version_(version), datenart_(datenart) {}

TarvekRulesException::~TarvekRulesException() {}

const char* TarvekRulesException::what() const noexcept {
    return std::runtime_error::what();
}

std::string TarvekRulesException::getMessage() const {
    // Goes through the virtual what, so a subclass that overrides what changes this text too.
    return what();
}

ValidatorException::~ValidatorException() {}

}  // namespace tarvekrules_35_0
