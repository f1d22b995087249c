#ifndef KELO_COMP_KELOQVT2_QVTVALIDATOR_H
#define KELO_COMP_KELOQVT2_QVTVALIDATOR_H

// The block step that runs the rule set over one data block: the request's
// control data become a run mode, the block is checked fully or for the
// fields of the first form section, and the findings become result entries
// and a result code. Everything a run makes lives on the stack of process;
// the validator is borrowed and shared by every call.

#include <memory>
#include <string>
#include <vector>

#include "comp/keloqvt2/ProcessingSteps.h"
#include "comp/keloqvt2/QVTIdentifier.h"
#include "rules/IMetaDatenartVZApp.h"
#include "rules/engine/IApplikationsBed.h"
#include "rules/engine/ITRValidator.h"

namespace kelo {
namespace qvt2 {

class QvtErgebnisAdapter;

// An application condition that learns the context of the run it is
// evaluated in. The context is borrowed for that run.
class QvtApplikationsbedingung : public tarvekrules_35_0::IApplikationsBed {
public:
    void setKontext(kelo::plugin2::iface::IControlData* controlData, QVTDaten* daten,
                    ProcessingEnvironment* environment, QvtErgebnisAdapter* ergebnis);

protected:
    kelo::plugin2::iface::IControlData* controlData_ = nullptr;
    QVTDaten* daten_ = nullptr;
    ProcessingEnvironment* environment_ = nullptr;
    QvtErgebnisAdapter* ergebnis_ = nullptr;
};

// The conditions handed to the rule set, by name, and the same conditions
// as the plug-in's own, to hand them the run's context.
class Applikationsbedingungen {
public:
    void add(const std::string& name, std::shared_ptr<QvtApplikationsbedingung> bedingung);
    void setKontext(kelo::plugin2::iface::IControlData* controlData, QVTDaten* daten,
                    ProcessingEnvironment* environment, QvtErgebnisAdapter* ergebnis);
    const tarvekrules_35_0::ApplikationsBedingungen& getBedingungen() const { return bedingungen_; }

private:
    tarvekrules_35_0::ApplikationsBedingungen bedingungen_;
    std::vector<std::shared_ptr<QvtApplikationsbedingung>> liste_;
};

class QvtValidator : public INutzdatenProcessingStep {
public:
    explicit QvtValidator(tarvekrules_35_0::ITRValidator* validator);
    // 610001002 with errors, 610001003 with hints only, 0 without findings;
    // 610001032 (logged at level 4) when the rule set fails, whatever it
    // throws.
    int process(kelo::plugin2::iface::IControlData* controlData, QVTDaten* daten,
                ProcessingEnvironment* environment, ProcessingResult* result) override;

private:
    Applikationsbedingungen applikationsbedingungen_;
    tarvekrules_35_0::ITRValidator* validator_;
};

// Adds, for every field below the container path whose "ErsteSeiteFeld" is
// true, an identifier of its path with the indices 0, 0 and no sub-area.
void collectErsteSeiteFelder(const std::string& containerPfad, const tarvekrules_35_0::IMetaDatenartVZApp& meta,
                             std::vector<std::unique_ptr<QVTIdentifier>>& felder);

}  // namespace qvt2
}  // namespace kelo

#endif
