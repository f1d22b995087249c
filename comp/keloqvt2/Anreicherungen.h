#ifndef KELO_COMP_KELOQVT2_ANREICHERUNGEN_H
#define KELO_COMP_KELOQVT2_ANREICHERUNGEN_H

// The enrichment steps: derived values added to the data block, the result
// and the request's control data. They keep nothing between calls; the
// metadata and generator they hold are borrowed or shared with nobody.

#include <string>

#include <boost/shared_ptr.hpp>

#include "comp/keloqvt2/Ordnungsbegriff.h"
#include "comp/keloqvt2/ProcessingSteps.h"
#include "comp/keloqvt2/QVTDaten.h"
#include "comp/keloqvt2/QVTIdentifier.h"
#include "rules/IMetaDatenartVZApp.h"

namespace kelo {
namespace qvt2 {

// A text getter of the data block.
typedef const std::string& (QVTDaten::*DatenGetter)() const;
// A text setter of the request's control data.
typedef void (kelo::plugin2::iface::IControlData::*ControlDataSetter)(const std::string&);

// Copies a header value of the block, trimmed, into a field; an empty value
// leaves the field as it is.
class AnreichernContent : public INutzdatenProcessingStep {
public:
    AnreichernContent(DatenGetter quelle, const QVTIdentifier& ziel);
    int process(kelo::plugin2::iface::IControlData* controlData, QVTDaten* daten,
                ProcessingEnvironment* environment, ProcessingResult* result) override;

private:
    DatenGetter quelle_;
    QVTIdentifier ziel_;
};

// Generates the three-character Telenummer, avoiding the host's blocked
// texts, and stores it in the declaration and the result.
class AnreichernTeleNummer : public IErklProcessingStep {
public:
    explicit AnreichernTeleNummer(bool inDatenSchreiben);
    int process(kelo::plugin2::iface::IControlData* controlData, QVTErklDaten* erklaerung,
                ProcessingEnvironment* environment, ProcessingResult* result) override;

private:
    bool inDatenSchreiben_;
};

// For a new registration (ordNrArt "O"), the 13-character order
// characteristic as tax number and in the result.
class AnreichernOrdnungsbegriff : public IErklProcessingStep {
public:
    AnreichernOrdnungsbegriff(boost::shared_ptr<IOrdnungsbegriff> generator, bool inDatenSchreiben);
    int process(kelo::plugin2::iface::IControlData* controlData, QVTErklDaten* erklaerung,
                ProcessingEnvironment* environment, ProcessingResult* result) override;

private:
    boost::shared_ptr<IOrdnungsbegriff> generator_;
    bool inDatenSchreiben_;
};

// Copies the Telenummer and the return-transfer data into the fields
// "0100070" to "0100076". The key fills up to three fields of at most 999
// bytes each, cut only between characters.
class AnreichernESt1A : public IErklProcessingStep {
public:
    explicit AnreichernESt1A(const tarvekrules_35_0::IMetaDatenartVZApp* meta);
    int process(kelo::plugin2::iface::IControlData* controlData, QVTErklDaten* erklaerung,
                ProcessingEnvironment* environment, ProcessingResult* result) override;

private:
    const tarvekrules_35_0::IMetaDatenartVZApp* meta_;
};

// Sets the request's transfer recipient from the first block's data header:
// the Land of a tax office, otherwise the recipient itself; type "L".
class AnreichernEmpfaenger : public IProcessingStep {
public:
    int process(kelo::plugin2::iface::IHostData* hostData, ProcessingEnvironment* environment,
                ProcessingResult* result) override;
};

// Calls one setter of the request's control data with a fixed value.
class AnreichernControlData : public IProcessingStep {
public:
    AnreichernControlData(ControlDataSetter setter, const std::string& wert);
    int process(kelo::plugin2::iface::IHostData* hostData, ProcessingEnvironment* environment,
                ProcessingResult* result) override;

private:
    ControlDataSetter setter_;
    std::string wert_;
};

// The pieces of a return-transfer key as the fields take them: up to three
// texts of at most 999 bytes each (the last takes the rest), each cut at the
// last character boundary within its bytes, so that no UTF-8 sequence is
// split.
std::vector<std::string> splitSchluessel(const std::string& schluessel);

}  // namespace qvt2
}  // namespace kelo

#endif
