#ifndef KELO_RULES_ENGINE_MAINVALIDATORCONTROLLER_H
#define KELO_RULES_ENGINE_MAINVALIDATORCONTROLLER_H

// The controller of one rule run: the operators of RuntimeController plus the reporting of
// findings. It fills the '$' placeholders of a rule's message from the occurrence, resolves
// the reported and the referenced fields to the declaration's identifiers and hands an error
// or a hint (by the current rule's kind) to the result sink. One per run, built by the
// command after the formal check; not shared. The compiled relative-index pattern is a
// process-wide constant, built once thread-safely.

#include "rules/engine/RuntimeController.h"

#include <string>
#include <vector>

namespace tarvekrules_35_0 {

class CheckCommand;

// Labels of "#LfdNr.AnlageNBez" for tuple position 1 = 1 and 2.
extern const char* const PERSONEN_BEZEICHNUNGEN[2];
// The message prefix of an evaluation error.
extern const std::string AUSWERTUNGSFEHLER_PRAEFIX;

class MainValidatorController : public RuntimeController {
public:
    MainValidatorController(IErgebnis* ergebnis, ValidierungsZustand* zustand, ValidationLogger* logger,
                            const ValidierungsModus* modus, const IMetaDataValidierung* metaData,
                            CheckCommand* command);
    ~MainValidatorController() override;

    using RuntimeController::addAuswertungsFehler;
    using RuntimeController::addFehler;
    using RuntimeController::setzeAktuelleRegel;

    void regelNichtAusgewertet(const std::string& grund) override;
    void setzeAktuelleRegel(const std::string& regelPfad, const std::int32_t& art, bool rohIdentifier) override;
    void addFehler(const std::string& feld, const std::vector<int>& tupel, const std::string& fehlerId,
                   const std::string& meldung) override;
    void addAuswertungsFehler(const std::string& feld, const std::vector<int>& tupel, const std::string& fehlerId,
                              const std::exception& fehler) override;
    void regelWirdGeprueft(const std::string& regelName);
    // Partial runs: narrows the position mask by the changed identifiers and restricts the run
    // state to the selected occurrences.
    void bereiteTeilvalidierungVor();

    // The message with every '$'-delimited placeholder resolved against the occurrence.
    std::string ersetzePlatzhalter(const std::string& meldung, const std::vector<int>& tupel) const;
    std::string loesePlatzhalterAuf(const std::string& platzhalter, const std::vector<int>& tupel) const;

    const std::string& getAktuelleRegel() const;
    std::int32_t getAktuelleArt() const { return aktuelleArt_; }

protected:
    void setzeAktuelleRegelText(const char* regelPfad, std::int32_t art, bool rohIdentifier) override;
    void addFehlerImZustand(const std::string& feld, const IterationState& zustand, const std::string& fehlerId,
                            const std::string& meldung) override;

private:
    // gegeben: the state of the tuple when the caller has it, else null (then built from it).
    void addFehlerOderHinweis(const std::string& feld, const std::vector<int>& tupel, const std::string& fehlerId,
                              int kategorie, const std::string& meldung, const IterationState* gegeben = nullptr);
    std::string loeseRelativenIndexAuf(const std::string& platzhalter, const std::vector<int>& tupel) const;
    std::string feldwertFuerMeldung(const RtInternalIdentifier& id) const;
    RtInternalIdentifier gebundenerIdentifier(const std::string& referenz, const std::vector<int>& tupel) const;

    // The current rule's path; while aktuelleRegelText_ is set, that text (the rule's literal,
    // not yet copied) is the path instead.
    mutable std::string aktuelleRegel_;
    mutable const char* aktuelleRegelText_ = nullptr;
    bool rohIdentifier_;
    std::int32_t aktuelleArt_;
    CheckCommand* command_;
};

}  // namespace tarvekrules_35_0

#endif
