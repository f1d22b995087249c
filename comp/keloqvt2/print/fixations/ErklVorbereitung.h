#ifndef KELO_COMP_KELOQVT2_PRINT_FIXATIONS_ERKLVORBEREITUNG_H
#define KELO_COMP_KELOQVT2_PRINT_FIXATIONS_ERKLVORBEREITUNG_H

// The preparation every declaration print shares, run by the form's fixation on its own
// stack: the head and foot variables that depend on the declaration (manufacturer id, tax
// number or Ordnungsbegriff per page, Telenummer, procedure, tax year, adviser telephone,
// copyright). Keeps nothing between calls; host thread only.
//
// Not yet here: the base fixation and what is built on it (printout date, tax-office name,
// taxpayer names, sub-case kind, signature block texts, output file name).

#include <list>
#include <string>

#include "host/print/Components.h"

namespace kelo {
namespace print2 {

class ErklVorbereitung : public FormatFixationExternalClass {
public:
    ~ErklVorbereitung() override;

    void evaluate(FormatState* state, std::list<std::string> arguments, SimplyTypedMap* parameters,
                  SimplyTypedMap* exports) override;
    void finalize(FormatState* state) override;

    void exportHerstellerId(kelo::plugin2::iface::IPrintDaten* printDaten, SimplyTypedMap* parameters,
                            SimplyTypedMap* exports);
    // false only when the data block is not a declaration.
    bool exportSteuernummerOderOrdnungsbegriff(BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service,
                                               kelo::plugin2::iface::IPrintDaten* printDaten,
                                               SimplyTypedMap* parameters, SimplyTypedMap* exports);
    void exportTelefonnummer(BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service, SimplyTypedMap* parameters,
                             SimplyTypedMap* exports);
    void exportVeranlagungszeitraum(const std::string& zeitraum, SimplyTypedMap* exports);
};

}  // namespace print2
}  // namespace kelo

#endif
