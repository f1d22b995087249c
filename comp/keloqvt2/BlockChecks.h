#ifndef KELO_COMP_KELOQVT2_BLOCKCHECKS_H
#define KELO_COMP_KELOQVT2_BLOCKCHECKS_H

// The checks of one data block beyond its Vorsatz values: authentication,
// unusable sub-areas, the data header's recipient and inserted fields.
// Findings are rule-error entries (610001002) or hard codes. The steps keep
// nothing between calls; the metadata they are given is borrowed.

#include "comp/keloqvt2/ProcessingSteps.h"
#include "comp/keloqvt2/QVTIdentifier.h"
#include "rules/IMetaDatenartVZApp.h"

namespace kelo {
namespace qvt2 {

// The authentication field is filled exactly when the submission is
// authenticated.
class CheckAuthentification : public INutzdatenProcessingStep {
public:
    explicit CheckAuthentification(const QVTIdentifier& feld);
    int process(kelo::plugin2::iface::IControlData* controlData, QVTDaten* daten,
                ProcessingEnvironment* environment, ProcessingResult* result) override;

private:
    QVTIdentifier feld_;
};

// Every field whose sub-area text the reader could not use (missing, not a
// number, or outside the 32-bit range) becomes an error entry.
class CheckNotParsableUntersachbereiche : public INutzdatenProcessingStep {
public:
    int process(kelo::plugin2::iface::IControlData* controlData, QVTDaten* daten,
                ProcessingEnvironment* environment, ProcessingResult* result) override;
};

// The recipient of the data header is given, consistent with the tax number
// and, for a tax office, known to the host.
class CheckErklEmpfaenger : public IErklProcessingStep {
public:
    int process(kelo::plugin2::iface::IControlData* controlData, QVTErklDaten* erklaerung,
                ProcessingEnvironment* environment, ProcessingResult* result) override;
};

// The block holds no field that the metadata mark as inserted ("J" or "P").
class CheckEingefuegtKennzeichen : public INutzdatenProcessingStep {
public:
    explicit CheckEingefuegtKennzeichen(const tarvekrules_35_0::IMetaDatenartVZApp* meta);
    int process(kelo::plugin2::iface::IControlData* controlData, QVTDaten* daten,
                ProcessingEnvironment* environment, ProcessingResult* result) override;

private:
    const tarvekrules_35_0::IMetaDatenartVZApp* meta_;
};

}  // namespace qvt2
}  // namespace kelo

#endif
