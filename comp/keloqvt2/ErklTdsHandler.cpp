/*
 * Turns start and end tags into field values of the data block. A start tag opens a Usb or a Feld
 * and copies the Feld's attributes into members inherited from ErklHandler; the end tag completes
 * the Feld or clears the Usb's state. Both sides share that inherited state, so endElement lets
 * the base class act before it looks at the element's name. Unknown elements and attributes do not
 * stop the reading.
 */
#include "comp/keloqvt2/ErklTdsHandler.h"

#include "comp/keloqvt2/ErklNamen.h"

namespace kelo {
namespace qvt2 {

using namespace kelo::qvt2::erkl;

ErklTdsHandler::ErklTdsHandler(QVTErklDaten* block, std::uint32_t documentLength,
                               kelo::plugin2::iface::IProgress* progress, const xercesc::SAX2XMLReader* saxReader)
    : ErklHandler(block, documentLength, progress, saxReader) {}

ErklTdsHandler::~ErklTdsHandler() = default;

bool ErklTdsHandler::handleVorsatz(const xercesc::Attributes& attrs) {
    return handleVorsatzElement(attrs, false);
}

bool ErklTdsHandler::handleFelder(const xercesc::Attributes& attrs) {
    // Any result but 1 falls through to the Feld test, so a tag that opens neither ends in one of
    // the two warnings below. The method returns true in each case.
    if (enterElement(Usb, usb_, 0, true) == 1) {
        readUsbAttributes(attrs);
        return true;
    }
    switch (enterElement(Feld, feld_, 0, true)) {
        case 1:
            readFeldAttributes(attrs);
            break;
        case 2:
            logWarning("Unbekanntes Element " + startElementName_ + " in Feld wird ignoriert");
            break;
        default:
            logWarning("Unbekanntes Element " + startElementName_ + " wird ignoriert");
            break;
    }
    return true;
}

void ErklTdsHandler::handleFeldInJahressteuererklaerung(const xercesc::Attributes& attrs) {
    // Unlike in handleFelder, a tag that opens no Feld is passed over here without a warning.
    if (enterElement(Feld, feld_, 0, true) == 1) {
        readFeldAttributes(attrs);
    }
}

void ErklTdsHandler::setVorsatzValue(const std::string& text) {
    if (endElementName_ == TeleNummer) {
        logWarning("Element TeleNummer wird von KeLo gebildet und darf nicht übergeben werden. "
                   "Wert " + text + " wird nicht verwendet.");
        return;
    }
    ErklHandler::setVorsatzValue(text);
}

void ErklTdsHandler::readFeldAttributes(const xercesc::Attributes& attrs) {
    bool hatIndex = false;
    bool hatLfdNr = false;
    bool hatNr = false;
    bool hatWert = false;
    // Every Feld comes here: names compared unconverted, values converted straight into
    // their members.
    const XMLSize_t anzahl = attrs.getLength();
    for (XMLSize_t i = 0; i < anzahl; ++i) {
        const XMLCh* name = attrs.getLocalName(i);
        if (istName(name, attr_index)) {
            assignUtf8(index_, attrs.getValue(i), -1);
            hatIndex = true;
        } else if (istName(name, attr_lfdNr)) {
            assignUtf8(lfdNr_, attrs.getValue(i), -1);
            hatLfdNr = true;
        } else if (istName(name, attr_nr)) {
            assignUtf8(nr_, attrs.getValue(i), -1);
            hatNr = true;
        } else if (istName(name, attr_wert)) {
            assignUtf8(wert_, attrs.getValue(i), -1);
            hatWert = true;
        } else if (istName(name, attr_alias)) {
            assignUtf8(alias_, attrs.getValue(i), -1);
        } else if (!istSchemaInstanz(attrs.getURI(i))) {
            // Reached only for attributes outside the schema-instance namespace, so an xsi
            // attribute on a Feld causes no warning.
            logWarning("Unbekanntes Feldattribut " + toUtf8(name, -1) + "  wird ignoriert");
        }
    }
    // The flags, not the members' contents, tell what was given: wert="" counts as present, and a
    // value left from an earlier Feld cannot hide a missing attribute. No flag is kept for alias.
    requireFeldAttributes(hatIndex, hatLfdNr, hatNr, hatWert);
}

void ErklTdsHandler::endElement(const XMLCh* const uri, const XMLCh* const localname,
                                const XMLCh* const qname) {
    ErklHandler::endElement(uri, localname, qname);
    const std::string& text = takeText();
    // Nearly every end tag is a Feld, which is none of the shared rows: tried first.
    if (endElementName_ == Feld) {
        // A stray Feld (outside the field part, or outside the
        // Nutzdatenblock) is skipped.
        if (endFeld()) {
            lfdNr_.clear();
        }
        return;
    }
    if (endCommonElement()) {
        return;
    }
    if (endElementName_ == Usb) {
        // The sub-area number must go with its element, or a Feld after the closed Usb would still
        // find it set.
        usbNr_.clear();
        usb_.offen = false;
    } else {
        setValueByContext(text);
    }
}

}  // namespace qvt2
}  // namespace kelo
