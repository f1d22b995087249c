#ifndef KELO_RULES_VERIFIERS_USTIDNRVALIDATOR_H
#define KELO_RULES_VERIFIERS_USTIDNRVALIDATOR_H

#include <map>
#include <memory>
#include <string>

namespace tarvekrules_35_0 {

// Rule of one member state over the national part of a VAT identification
// number (the value without its two-letter prefix).
class IUstIdNrValidator {
public:
    virtual ~IUstIdNrValidator() {}
    virtual bool pruefe(const std::string& nationalerTeil) const = 0;
    virtual std::string getLaenderkuerzel() const = 0;
};

// Second base of every country rule; marks the family.
class UstIdNrValidatorBase {};

// The country rules by their code, built once and owned here.
class UstIdNrValidatorRegister {
public:
    UstIdNrValidatorRegister();
    UstIdNrValidatorRegister(const UstIdNrValidatorRegister&) = delete;
    UstIdNrValidatorRegister& operator=(const UstIdNrValidatorRegister&) = delete;

    // The rule registered under exactly that code, or null.
    const IUstIdNrValidator* finde(const std::string& laenderkuerzel) const;
    std::size_t anzahl() const { return regeln_.size(); }

private:
    std::map<std::string, std::unique_ptr<const IUstIdNrValidator> > regeln_;
};

// The process-wide register.
const UstIdNrValidatorRegister& getUstIdNrValidatorRegister();

const IUstIdNrValidator* findeUstIdNrValidator(const UstIdNrValidatorRegister& reg,
                                               const std::string& laenderkuerzel);

}  // namespace tarvekrules_35_0

#endif
