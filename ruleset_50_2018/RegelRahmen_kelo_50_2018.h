#ifndef KELO_RULESET_50_2018_REGELRAHMEN_H
#define KELO_RULESET_50_2018_REGELRAHMEN_H

// The frame every generated rule of the rule set is built on: its kind words, the one
// occurrence it addresses, its templates and template lists, and the loop that evaluates its
// condition and reports. Stateless; safe for concurrent use (all state lives in the caller's
// controller and in the rule's own locals).

#include "ruleset_50_2018/TVCheck_kelo_50_2018.h"

#include "rules/IndexIteration.h"
#include "rules/IterationState.h"
#include "rules/QVTDate.h"
#include "rules/QVTRationalNumber.h"
#include "rules/QVTString.h"
#include "rules/RtIdentifierTemplate.h"
#include "rules/RtInternalIdentifier.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/IMetaDatenartVZApp.h"
#include "rules/engine/IValidatorIntern.h"
#include "rules/engine/RuntimeController.h"
#include "rules/engine/ValidierungsModus.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelo_50_2018 {

class R_kelo_50_2018;

// A rule member as the run lists and the partial checkers call it.
typedef void (R_kelo_50_2018::*Regelfunktion)(tarvekrules_35_0::RuntimeController& ctx,
                                              const std::vector<int>& vorkommen);

// The kind words handed to the controller: 0 error rule, 1 hint rule.
extern const std::int32_t FEHLERREGEL;
extern const std::int32_t HINWEISREGEL;

// Identity and texts of one rule, as the rule table gives them.
struct RegelEintrag {
    const char* name;
    bool hinweis;
    const char* nummer;
    const char* pfad;
    const char* feld;
    const char* meldung;
};

// The 161 rules in table order (generated).
extern const RegelEintrag REGELN_kelo_50_2018[];
extern const std::size_t ANZAHL_REGELN_kelo_50_2018;

namespace regelrahmen {

typedef std::vector<tarvekrules_35_0::RtIdentifierTemplate> VorlagenListe;

// The start value of a date a rule is about to read.
extern const tarvekrules_35_0::QVTDate KEIN_DATUM;

// The indices of the one occurrence every rule addresses: no sub-area, indices 1, 1.
std::vector<int> einzelnesVorkommen();

// The single-valued template of a field at that occurrence.
tarvekrules_35_0::RtIdentifierTemplate feldVorlage(const std::string& feldId);

// One template list, the templates added in the order given.
VorlagenListe vorlagenListe(std::initializer_list<const tarvekrules_35_0::RtIdentifierTemplate*> vorlagen);

// A rule's iteration with its states taken once: the iteration is fixed, so every run of the
// rule walks the same states. Immutable after construction; safe for concurrent use.
class Vorkommen {
public:
    Vorkommen(const std::vector<int>& von, const std::vector<int>& bis);
    const tarvekrules_35_0::IndexIteration& getIteration() const { return iteration_; }
    // Whether the states were taken (else the rule walks the iteration itself).
    bool istVorberechnet() const { return vorberechnet_; }
    const std::vector<tarvekrules_35_0::IterationState>& getZustaende() const { return zustaende_; }
    // The state the rule's templates are worked out for: its first.
    const tarvekrules_35_0::IterationState& getErsterZustand() const { return ersterZustand_; }

private:
    tarvekrules_35_0::IndexIteration iteration_;
    std::vector<tarvekrules_35_0::IterationState> zustaende_;
    tarvekrules_35_0::IterationState ersterZustand_;
    bool vorberechnet_;
};

// The field's template worked out for the iteration's first state, and such templates as a list.
tarvekrules_35_0::VorlageImZustand feldVorlage(const Vorkommen& vorkommen, const std::string& feldId);
tarvekrules_35_0::VorlagenImZustand vorlagenListe(
    std::initializer_list<const tarvekrules_35_0::VorlageImZustand*> vorlagen);

// A rule's field, number and message as the controller takes them. A generated rule holds
// its texts as a static (built once per process, thread-safe), so that a finding copies
// none of them on the way to the controller. Immutable; safe for concurrent use.
struct RegelTexte {
    RegelTexte(const char* feld, const char* nummer, const char* meldung)
        : feld(feld), nummer(nummer), meldung(meldung) {}
    const std::string feld;
    const std::string nummer;
    const std::string meldung;
};

namespace detail {

// Hands each state to the condition (through gehe, which calls its argument for every state)
// and reports each state where it holds. A std::runtime_error raised while doing so becomes
// the rule's evaluation-error finding at the same field and number, in the iteration's first
// state; the rule then ends.
template <typename Zustaende, typename Bedingung>
void meldeZustaende(tarvekrules_35_0::RuntimeController& ctx, const tarvekrules_35_0::IndexIteration& iteration,
                    Zustaende gehe, const RegelTexte& texte, Bedingung& bedingung) {
    try {
        gehe([&](const tarvekrules_35_0::IterationState& zustand) {
            if (bedingung(zustand)) {
                ctx.addFehler(texte.feld, zustand, texte.nummer, texte.meldung);
            }
        });
    } catch (const std::runtime_error& fehler) {
        ctx.addAuswertungsFehler(texte.feld, iteration.firstState(), texte.nummer, fehler);
    }
}

}  // namespace detail

// Evaluates the condition for every state of the iteration and reports each state where it
// holds. A std::runtime_error raised while doing so becomes the rule's evaluation-error finding
// at the same field and number; the rule then ends.
template <typename Bedingung>
void pruefeVorkommen(tarvekrules_35_0::RuntimeController& ctx, const tarvekrules_35_0::IndexIteration& iteration,
                     const RegelTexte& texte, Bedingung bedingung) {
    tarvekrules_35_0::IndexIterator it = iteration.iterator();
    const auto gehe = [&it](const auto& pruefe) {
        while (it.hasNext()) {
            const tarvekrules_35_0::IterationState zustand = it.next();
            pruefe(zustand);
        }
    };
    detail::meldeZustaende(ctx, iteration, gehe, texte, bedingung);
}

// The same over the states taken once.
template <typename Bedingung>
void pruefeVorkommen(tarvekrules_35_0::RuntimeController& ctx, const Vorkommen& vorkommen, const RegelTexte& texte,
                     Bedingung bedingung) {
    if (!vorkommen.istVorberechnet()) {
        pruefeVorkommen(ctx, vorkommen.getIteration(), texte, bedingung);
        return;
    }
    const auto gehe = [&vorkommen](const auto& pruefe) {
        for (const tarvekrules_35_0::IterationState& zustand : vorkommen.getZustaende()) {
            pruefe(zustand);
        }
    };
    detail::meldeZustaende(ctx, vorkommen.getIteration(), gehe, texte, bedingung);
}

// Both with the texts given one by one (built for this call).
template <typename Bedingung>
void pruefeVorkommen(tarvekrules_35_0::RuntimeController& ctx, const tarvekrules_35_0::IndexIteration& iteration,
                     const char* feld, const char* nummer, const char* meldung, Bedingung bedingung) {
    pruefeVorkommen(ctx, iteration, RegelTexte(feld, nummer, meldung), bedingung);
}

template <typename Bedingung>
void pruefeVorkommen(tarvekrules_35_0::RuntimeController& ctx, const Vorkommen& vorkommen, const char* feld,
                     const char* nummer, const char* meldung, Bedingung bedingung) {
    pruefeVorkommen(ctx, vorkommen, RegelTexte(feld, nummer, meldung), bedingung);
}

}  // namespace regelrahmen
}  // namespace kelo_50_2018

#endif
