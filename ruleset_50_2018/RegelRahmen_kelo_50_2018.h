#ifndef KELO_RULESET_50_2018_REGELRAHMEN_H
#define KELO_RULESET_50_2018_REGELRAHMEN_H

// The frame every generated rule of the rule set is built on: the entry that names a rule, the
// texts it reports with, the one occurrence all rules address, the templates and template lists
// worked out for it, and the evaluation of a condition with its report. Stateless apart from
// constants built once per process; safe for concurrent use (all state of a run lives in the
// caller's controller and in the rule's own locals).

#include "ruleset_50_2018/TVCheck_kelo_50_2018.h"

#include "rules/IterationState.h"
#include "rules/QVTDate.h"
#include "rules/QVTRationalNumber.h"
#include "rules/QVTString.h"
#include "rules/Regelcodes.h"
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

using tarvekrules_35_0::RuntimeController;

class R_kelo_50_2018;
struct RegelTexte;

// The rules of the set (generated with the rule object): the position of each in the entry table.
enum class RegelId : std::uint16_t;

// A rule member as the run lists and the partial checkers call it, with the rule's texts.
typedef void (R_kelo_50_2018::*Regelfunktion)(RuntimeController& ctx, const RegelTexte& texte);

// A rule's identity, as the generated entry table gives it: its member, name (the last part of
// its path), kind (REGELART_FEHLER or REGELART_HINWEIS, handed to the controller), number, path,
// report field and message.
struct RegelEintrag {
    RegelId id;
    Regelfunktion regel;
    const char* name;
    std::int32_t art;
    const char* nummer;
    const char* pfad;
    const char* feld;
    const char* meldung;
};

// Whether every entry stands at the position of its id, so that an id finds its entry directly.
constexpr bool stehenInIdFolge(const RegelEintrag* regeln, std::size_t anzahl) {
    for (std::size_t i = 0; i < anzahl; ++i) {
        if (static_cast<std::size_t>(regeln[i].id) != i) {
            return false;
        }
    }
    return true;
}

// A rule's field, number and message as the controller takes them, made once from its entry,
// so that a finding copies none of them on the way. Immutable; safe for concurrent use.
struct RegelTexte {
    explicit RegelTexte(const RegelEintrag& eintrag)
        : feld(eintrag.feld), nummer(eintrag.nummer), meldung(eintrag.meldung) {}
    const std::string feld;
    const std::string nummer;
    const std::string meldung;
};

namespace regelrahmen {

// The start value of a date a rule is about to read.
extern const tarvekrules_35_0::QVTDate KEIN_DATUM;

// The one occurrence every rule of the set addresses (no sub-area, indices 1 and 1), as the
// iteration over it yields it. Immutable; safe for concurrent use.
class EinzelnesVorkommen {
public:
    // The state of the iteration from von to bis; std::logic_error unless it yields exactly one.
    EinzelnesVorkommen(const std::vector<int>& von, const std::vector<int>& bis);
    const tarvekrules_35_0::IterationState& getZustand() const { return zustand_; }

private:
    tarvekrules_35_0::IterationState zustand_;
};

// The bounds of that occurrence: (-2, 1, 1).
std::vector<int> einzelnesVorkommenBereich();

// The occurrence of the process, built on first use. The rule object asks for it when it is
// made, so that a faulty iteration fails there and never inside a rule. Inline: every rule run
// asks for it twice.
inline const EinzelnesVorkommen& einzelnesVorkommen() {
    static const EinzelnesVorkommen vorkommen(einzelnesVorkommenBereich(), einzelnesVorkommenBereich());
    return vorkommen;
}

// The single-valued template of a field at that occurrence, worked out for its state.
tarvekrules_35_0::VorlageImZustand feldVorlage(const std::string& feldId);

// One template list, the templates added in the order given.
tarvekrules_35_0::VorlagenImZustand vorlagenListe(
    std::initializer_list<const tarvekrules_35_0::VorlageImZustand*> vorlagen);

// Evaluates a rule's condition in the one occurrence and reports a finding when it holds. A
// std::runtime_error raised meanwhile becomes the rule's evaluation error at the same field and
// number; anything else leaves the rule (the run list reports it the same way).
template <typename Bedingung>
void pruefeVorkommen(RuntimeController& ctx, const RegelTexte& texte, Bedingung bedingung) {
    const tarvekrules_35_0::IterationState& zustand = einzelnesVorkommen().getZustand();
    try {
        if (bedingung(zustand)) {
            ctx.addFehler(texte.feld, zustand, texte.nummer, texte.meldung);
        }
    } catch (const std::runtime_error& fehler) {
        ctx.addAuswertungsFehler(texte.feld, zustand, texte.nummer, fehler);
    }
}

}  // namespace regelrahmen
}  // namespace kelo_50_2018

#endif
