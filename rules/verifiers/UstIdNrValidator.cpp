/*
 * Collects 28 country rules for VAT numbers in a map and answers lookups by country code. Each
 * rule names its own code, so the map needs no separate list of keys. The accessor hands out one
 * shared register, the lookup functions search it, and the pointers they return stay owned by it.
 */
#include "rules/verifiers/UstIdNrValidator.h"

#include "rules/verifiers/UstIdNrLaender.h"

namespace tarvekrules_35_0 {

UstIdNrValidatorRegister::UstIdNrValidatorRegister() {
    const IUstIdNrValidator* regeln[] = {
        new AustriaValidator(),      new BelgienValidator(),     new BritannienValidator(),
        new BulgarienValidator(),    new DaenemarkValidator(),   new DeutschlandValidator(),
        new EstlandValidator(),      new FinnlandValidator(),    new FrankreichValidator(),
        new GriechenlandValidator(), new IrlandValidator(),      new ItalienValidator(),
        new KroatienValidator(),     new LettlandValidator(),    new LitauenValidator(),
        new LuxemburgValidator(),    new MaltaValidator(),       new NiederlandeValidator(),
        new PolenValidator(),        new PortugalValidator(),    new RumaenienValidator(),
        new SchwedenValidator(),     new SlowakeiValidator(),    new SlowenienValidator(),
        new SpanienValidator(),      new TschechienValidator(),  new UngarnValidator(),
        new ZypernValidator(),
    };
    for (const IUstIdNrValidator* regel : regeln) {
        // reset takes ownership of the rule. The code must be unique: a second rule with the same
        // code would replace and delete the first.
        regeln_[regel->getLaenderkuerzel()].reset(regel);
    }
}

const IUstIdNrValidator* UstIdNrValidatorRegister::finde(const std::string& laenderkuerzel) const {
    auto it = regeln_.find(laenderkuerzel);
    return it == regeln_.end() ? nullptr : it->second.get();
}

const UstIdNrValidatorRegister& getUstIdNrValidatorRegister() {
    // Built on the first call, once even with concurrent callers.
    static const UstIdNrValidatorRegister reg;
    return reg;
}

const IUstIdNrValidator* findeUstIdNrValidator(const UstIdNrValidatorRegister& reg,
                                               const std::string& laenderkuerzel) {
    return reg.finde(laenderkuerzel);
}

}  // namespace tarvekrules_35_0
