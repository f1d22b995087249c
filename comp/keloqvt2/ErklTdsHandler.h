#ifndef KELO_COMP_KELOQVT2_ERKLTDSHANDLER_H
#define KELO_COMP_KELOQVT2_ERKLTDSHANDLER_H

#include "comp/keloqvt2/ErklHandler.h"

namespace kelo {
namespace qvt2 {

// Reads a declaration in the field-oriented TDS form: Feld elements with
// lfdNr, index, nr, wert and an optional alias, optionally grouped by
// sub-area in Usb elements. A TeleNummer in the Vorsatz is refused, because
// the plug-in makes it itself.
class ErklTdsHandler : public ErklHandler {
public:
    ErklTdsHandler(QVTErklDaten* block, std::uint32_t documentLength, kelo::plugin2::iface::IProgress* progress,
                   const xercesc::SAX2XMLReader* saxReader);
    ~ErklTdsHandler() override;

    void endElement(const XMLCh* const uri, const XMLCh* const localname,
                    const XMLCh* const qname) override;

protected:
    bool handleVorsatz(const xercesc::Attributes& attrs) override;
    bool handleFelder(const xercesc::Attributes& attrs) override;
    // Outside the Vorsatz a Feld is neither a Vorsatz row nor a Usb: handleFelder's Feld row.
    void handleFeldInJahressteuererklaerung(const xercesc::Attributes& attrs) override;
    void setVorsatzValue(const std::string& text) override;
    void readFeldAttributes(const xercesc::Attributes& attrs) override;
};

}  // namespace qvt2
}  // namespace kelo

#endif
