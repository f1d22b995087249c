/*
 * Runs the rules of the rule set, either for a whole data set or just for changed fields, filtered
 * by rule kind. The constructor prepares one text entry per rule and binds the checkers to this
 * object. validiere picks the run for the requested kind, and validiereTeil picks a checker and
 * feeds it the changed fields. laufe executes a single rule with timing and logging, and
 * laufeContainer runs a block of rules where its container exists.
 */
#include "ruleset_50_2018/R_kelo_50_2018.h"
#include "ruleset_50_2018/Regeltabelle_kelo_50_2018.h"

#include "rules/Regelcodes.h"

#include <boost/any.hpp>

#include <memory>
#include <stdexcept>

namespace kelo_50_2018 {

using tarvekrules_35_0::BEDINGUNG_NICHT_ERFUELLT;
using tarvekrules_35_0::ValidierungsModus;

namespace {

std::runtime_error regelartNichtUnterstuetzt(int regelart) {
    return std::runtime_error("Regelart " + std::to_string(regelart) + " wird nicht unterstuetzt.");
}

// A checker of the kind, made for one partial validation and bound to the rule object.
template <typename Checker>
std::unique_ptr<tarvekrules_35_0::ITeilValidierungChecker> gebundenerChecker(R_kelo_50_2018* owner) {
    // The owner is set while the concrete type is still known; release then hands the object to
    // the interface pointer without deleting it.
    std::unique_ptr<Checker> checker(new Checker());
    checker->setOwner(owner);
    return std::unique_ptr<tarvekrules_35_0::ITeilValidierungChecker>(checker.release());
}

}  // namespace

// The metadata pointer is kept, not owned, and read again by veranlagungsjahr, so it must outlive
// this object.
R_kelo_50_2018::R_kelo_50_2018(const tarvekrules_35_0::IMetaDatenartVZApp* meta) : meta_(meta) {
    // Made here, so that a faulty iteration fails the rule object instead of a rule.
    regelrahmen::einzelnesVorkommen();
    // Entries are added in the order of the rule table, because laufe uses one index for both.
    texte_.reserve(ANZAHL_REGELN_kelo_50_2018);
    for (const RegelEintrag& eintrag : REGELN_kelo_50_2018) {
        texte_.emplace_back(eintrag);
    }
    alle_.setOwner(this);
    fehler_.setOwner(this);
    hinweis_.setOwner(this);
}

R_kelo_50_2018::~R_kelo_50_2018() {}

void R_kelo_50_2018::vorbereiten(RuntimeController&) {}

// A rule kind outside the three cases throws before any rule runs.
void R_kelo_50_2018::validiere(RuntimeController& ctx, const ValidierungsModus& modus) {
    switch (modus.getRegelart()) {
        case tarvekrules_35_0::REGELART_FEHLER:
            laufeFehler(ctx);
            break;
        case tarvekrules_35_0::REGELART_HINWEIS:
            laufeHinweise(ctx);
            break;
        case tarvekrules_35_0::REGELART_ALLE:
            laufeAlle(ctx);
            break;
        default:
            throw regelartNichtUnterstuetzt(modus.getRegelart());
    }
}

void R_kelo_50_2018::validiereTeil(RuntimeController& ctx, const ValidierungsModus& modus,
                                   const tarvekrules_35_0::TeilpruefungsFelder& geaenderteFelder) {
    // Chosen before the loops, so an unsupported kind throws before any field has been checked.
    std::unique_ptr<tarvekrules_35_0::ITeilValidierungChecker> checker;
    switch (modus.getRegelart()) {
        case tarvekrules_35_0::REGELART_FEHLER:
            checker = gebundenerChecker<TVCheckFehler_kelo_50_2018>(this);
            break;
        case tarvekrules_35_0::REGELART_HINWEIS:
            checker = gebundenerChecker<TVCheckHinweis_kelo_50_2018>(this);
            break;
        case tarvekrules_35_0::REGELART_ALLE:
            checker = gebundenerChecker<TVCheckAlle_kelo_50_2018>(this);
            break;
        default:
            throw regelartNichtUnterstuetzt(modus.getRegelart());
    }
    TVCheckPreliminary_kelo_50_2018 vorpruefung;
    vorpruefung.setOwner(this);
    const tarvekrules_35_0::IMetaDataValidierung& metaDaten = *ctx.getMetaData();
    // The preliminary check covers all changed fields before the first real check starts; merging
    // the two loops would let a field be checked while later ones are still unprepared.
    for (const auto& eintrag : geaenderteFelder) {
        const tarvekrules_35_0::RtInternalIdentifier& id = eintrag.second;
        vorpruefung.check(ctx, metaDaten.getInterneFeldnummer(id.getName()), id.getIndices());
    }
    for (const auto& eintrag : geaenderteFelder) {
        const tarvekrules_35_0::RtInternalIdentifier& id = eintrag.second;
        checker->check(ctx, metaDaten.getInterneFeldnummer(id.getName()), id.getIndices());
    }
}

// The rule id doubles as the index into the rule table and the texts, so the enumeration and the
// table must keep the same order.
void R_kelo_50_2018::laufe(RuntimeController& ctx, RegelId id, const std::vector<int>& indices) {
    const std::size_t nummer = static_cast<std::size_t>(id);
    const RegelEintrag& regel = REGELN_kelo_50_2018[nummer];
    const RegelTexte& texte = texte_[nummer];
    const tarvekrules_35_0::ValidationLogger::Zeitpunkt start = ctx.startZeitmessung();
    // Set before the rule runs, so that the context already knows the path and kind of the current
    // rule during execution.
    ctx.setzeAktuelleRegel(regel.pfad, &regel.art, false);
    ctx.fuehreRegelAus(texte.feld, regelrahmen::einzelnesVorkommen().getZustand(), texte.nummer,
                       [&]() { (this->*regel.regel)(ctx, texte); });
    // Logs the first index, or 0 for a rule without indices. If an exception leaves the rule's
    // execution, no duration is logged.
    ctx.logRegelDauer(regel.name, indices.empty() ? 0 : indices.front(), start);
}

void R_kelo_50_2018::laufeContainer(RuntimeController& ctx, const char* container,
                                    void (R_kelo_50_2018::*block)(RuntimeController&, const std::vector<int>&)) {
    // Index 0 is asked first, and a negative answer skips the block altogether.
    if (ctx.containerExistiert(container, 0, 0) == BEDINGUNG_NICHT_ERFUELLT) {
        return;
    }
    // The generated bound of every top-level container is 1.
    for (int n = 1; n <= 1; ++n) {
        // Any result other than not fulfilled lets the block run, with the occurrence number as
        // its single index.
        if (ctx.containerExistiert(container, n, 0) != BEDINGUNG_NICHT_ERFUELLT) {
            (this->*block)(ctx, std::vector<int>(1, n));
        }
    }
}

std::string R_kelo_50_2018::veranlagungsjahr() const {
    // The pointer form of any_cast yields null for another type instead of throwing, and the
    // method then returns an empty string.
    const std::string* vz = boost::any_cast<std::string>(&meta_->getWert("VZ"));
    return vz != nullptr ? *vz : std::string();
}

}  // namespace kelo_50_2018
