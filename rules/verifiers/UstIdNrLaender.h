/*
 * Declares the rule classes that judge a VAT identification number once its country prefix is
 * removed. UStIdNrVerifier takes the prefix off, looks up a rule by it and hands over the rest.
 * That caller admits 5 to 12 letters or digits for states other than Germany, so each rule tests
 * its own length and characters again. The rules declare no fields of their own, and a result
 * depends on the argument, for the Czech ten-digit form also on the current year.
 */
#ifndef KELO_RULES_VERIFIERS_USTIDNRLAENDER_H
#define KELO_RULES_VERIFIERS_USTIDNRLAENDER_H

#include "rules/verifiers/UstIdNrValidator.h"

#include <string>

namespace tarvekrules_35_0 {

// The country rules of the VAT identification numbers, one per member state.
// Each answers true when the national part is valid in its state.

class AustriaValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    // U in upper case and eight digits, the last one a check digit.
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "AT"; }
};

// Ten digits, the first 0 and the second not; the last two are the check number.
class BelgienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "BE"; }
};

// GD or HA with three digits, nine digits, or twelve digits whose last three are not 000.
class BritannienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "GB"; }
};

// Nine digits, or ten digits that need to satisfy just one of three readings.
class BulgarienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "BG"; }
};

// Eight digits without a leading zero.
class DaenemarkValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "DK"; }
};

// Nine digits without a leading zero; DeutscheUStIdNrVerifier calls this rule too, with the whole
// value.
class DeutschlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "DE"; }
};

// Nine digits that begin with 10.
class EstlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "EE"; }
};

// Eight digits; a leading zero is allowed.
class FinnlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "FI"; }
};

// Two key characters and nine digits; the key is either numeric or contains a letter.
class FrankreichValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "FR"; }
};

class GriechenlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    // VAT numbers use EL where the ISO country code is GR, so a number beginning with GR does not
    // carry this prefix.
    std::string getLaenderkuerzel() const override { return "EL"; }
};

// Eight or nine characters: seven digits with one or two letters behind them, or a form with a
// letter in second place.
class IrlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "IE"; }
};

// Eleven digits, of which the eighth to tenth are restricted to certain values.
class ItalienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "IT"; }
};

// Eleven digits, the last one computed from the other ten.
class KroatienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "HR"; }
};

// Eleven digits, read with a check digit first and otherwise as starting with a birth date.
class LettlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "LV"; }
};

// Nine or twelve digits with a 1 directly before the check digit.
class LitauenValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "LT"; }
};

// Six digits followed by their two-digit remainder.
class LuxemburgValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "LU"; }
};

// A six-digit number from 100001 upwards and two check digits from 01 to 37.
class MaltaValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "MT"; }
};

// Nine digits, an upper-case B and a suffix from 01 to 99 that is outside the check sum.
class NiederlandeValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "NL"; }
};

// Ten digits, the last one a check digit.
class PolenValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "PL"; }
};

// Nine digits, the last one a check digit.
class PortugalValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "PT"; }
};

// Five to ten digits; shorter numbers count as if zeros stood in front.
class RumaenienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "RO"; }
};

// Ten digits followed by the fixed ending 01.
class SchwedenValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "SE"; }
};

// Ten digits that are divisible by 11 as one number, with a restricted third digit.
class SlowakeiValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "SK"; }
};

// Eight digits without a leading zero.
class SlowenienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "SI"; }
};

// Nine characters with seven digits in the middle; the outer two select the form.
class SpanienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "ES"; }
};

// Eight, nine or ten digits; the length selects the reading.
class TschechienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "CZ"; }
};

// Eight digits, the last one a check digit.
class UngarnValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "HU"; }
};

// Eight digits not beginning with 12, then an upper-case check letter.
class ZypernValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
public:
    bool pruefe(const std::string& nationalerTeil) const override;
    std::string getLaenderkuerzel() const override { return "CY"; }
};

}  // namespace tarvekrules_35_0

#endif
