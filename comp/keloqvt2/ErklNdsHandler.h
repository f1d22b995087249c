#ifndef KELO_COMP_KELOQVT2_ERKLNDSHANDLER_H
#define KELO_COMP_KELOQVT2_ERKLNDSHANDLER_H

#include "comp/keloqvt2/ErklHandler.h"

namespace kelo {
namespace qvt2 {

// Reads a declaration in the form-oriented NDS form: one Vordruck per form
// copy (its lfdNr is the form-copy number of every Feld inside), each Feld
// with nr, index and wert and an optional Kz child whose usb gives the
// sub-area. The Vorsatz may carry the TeleNummer.
class ErklNdsHandler : public ErklHandler {
public:
    ErklNdsHandler(QVTErklDaten* block, std::uint32_t documentLength, kelo::plugin2::iface::IProgress* progress,
                   const xercesc::SAX2XMLReader* saxReader);
    ~ErklNdsHandler() override;

    void endElement(const XMLCh* const uri, const XMLCh* const localname,
                    const XMLCh* const qname) override;

protected:
    bool handleVorsatz(const xercesc::Attributes& attrs) override;
    bool handleFelder(const xercesc::Attributes& attrs) override;
    void setVorsatzValue(const std::string& text) override;
    void readFeldAttributes(const xercesc::Attributes& attrs) override;

    virtual void readVordruckAttributes(const xercesc::Attributes& attrs);
    virtual void readKennzahlAttributes(const xercesc::Attributes& attrs);

    ElementZustand vordruck_;
    ElementZustand kz_;
};

}  // namespace qvt2
}  // namespace kelo

#endif
