#ifndef KELO_RULES_ENGINE_VALIDATOREXCEPTION_H
#define KELO_RULES_ENGINE_VALIDATOREXCEPTION_H

// The runtime's own exception types: a std::runtime_error carrying the three texts that name
// the data kind (application, version, data kind). Plain values, safe to copy across threads.
// werfeValidatorException (rules/engine/MetaAbfragen.h) is the one place that raises
// ValidatorException with the metadata's texts.

#include <stdexcept>
#include <string>

namespace tarvekrules_35_0 {

class TarvekRulesException : public std::runtime_error {
public:
    TarvekRulesException(const std::string& anwendung, const std::string& version, const std::string& datenart,
                         const std::string& message);
    TarvekRulesException(const TarvekRulesException& other) = default;
    ~TarvekRulesException() override;

    const char* what() const noexcept override;
    virtual std::string getMessage() const;

    const std::string& getAnwendung() const { return anwendung_; }
    const std::string& getVersion() const { return version_; }
    const std::string& getDatenart() const { return datenart_; }

private:
    std::string anwendung_;
    std::string version_;
    std::string datenart_;
};

class ValidatorException : public TarvekRulesException {
public:
    using TarvekRulesException::TarvekRulesException;
    ValidatorException(const ValidatorException& other) = default;
    ~ValidatorException() override;
};

}  // namespace tarvekrules_35_0

#endif
