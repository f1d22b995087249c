#ifndef KELO_COMP_KELOQVT2_PRINT_FIXATIONS_ERKLVORBEREITUNG_H
#define KELO_COMP_KELOQVT2_PRINT_FIXATIONS_ERKLVORBEREITUNG_H

// The preparation every declaration print shares, run by the form's fixation on its own
// stack: runs the base fixation, then fills the head and foot variables that depend on the
// declaration (tax-office name, taxpayer names, sub-case kind, printout date, signature block
// texts, manufacturer id, tax number or Ordnungsbegriff per page, Telenummer, procedure, tax
// year, adviser telephone, copyright, output file name). Keeps nothing between calls; host
// thread only.

#include <list>
#include <string>

#include "comp/keloqvt2/QVTErklDaten.h"
#include "host/printsdk/Components.h"

namespace kelo {
namespace print2 {

class ErklVorbereitung : public FormatFixationExternalClass {
public:
    ~ErklVorbereitung() override;

    // The base fixation's PrintException passes through; the variables after it are then
    // not set.
    void evaluate(FormatState* state, std::list<std::string> arguments, SimplyTypedMap* parameters,
                  SimplyTypedMap* exports) override;
    void finalize(FormatState* state) override;

    // The value of the data field of that name; false, value untouched, when there is none.
    bool getDataFieldValue(FormatState* state, const std::string& fieldName, std::string& value);
    void exportHerstellerId(kelo::plugin2::iface::IPrintDaten* printDaten, SimplyTypedMap* parameters,
                            SimplyTypedMap* exports);
    // false only when the data block is not a declaration.
    bool exportSteuernummerOderOrdnungsbegriff(BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service,
                                               kelo::plugin2::iface::IPrintDaten* printDaten,
                                               SimplyTypedMap* parameters, SimplyTypedMap* exports);
    void exportTelefonnummer(BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service, SimplyTypedMap* parameters,
                             SimplyTypedMap* exports);
    // The tax year and its third and fourth character; a shorter year gives a shorter or
    // empty short form.
    void exportVeranlagungszeitraum(const std::string& zeitraum, SimplyTypedMap* exports);
    void exportOutputFilename(kelo::plugin2::iface::IControlData* controlData,
                              kelo::qvt2::QVTErklDaten* declaration, SimplyTypedMap* exports);
};

}  // namespace print2
}  // namespace kelo

#endif
