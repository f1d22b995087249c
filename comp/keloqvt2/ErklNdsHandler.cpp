/*
 * Reads the form-oriented declaration by adding the levels Vordruck, Feld and Kz to the base
 * handler. Start tags fill members: lfdNr_ from the Vordruck, index_, nr_ and wert_ from the Feld,
 * usbNr_ from its Kz child. The entry is made only at the end tag of the Feld, when the Kz has
 * been seen. Each end tag then clears what must not reach the next element of its level.
 */
#include "comp/keloqvt2/ErklNdsHandler.h"

#include "comp/keloqvt2/ErklNamen.h"

namespace kelo {
namespace qvt2 {

using namespace kelo::qvt2::erkl;

ErklNdsHandler::ErklNdsHandler(QVTErklDaten* block, std::uint32_t documentLength,
                               kelo::plugin2::iface::IProgress* progress, const xercesc::SAX2XMLReader* saxReader)
    : ErklHandler(block, documentLength, progress, saxReader) {}

ErklNdsHandler::~ErklNdsHandler() = default;

// Passing true lets TeleNummer through as a child of the Vorsatz; its text is stored by
// setVorsatzValue.
bool ErklNdsHandler::handleVorsatz(const xercesc::Attributes& attrs) {
    return handleVorsatzElement(attrs, true);
}

// Tries the levels from the outside in. Maximum 0 sets no upper count for Vordruck and Feld, and
// the silent flag is set because the warnings are worded here. False is returned only for a tag
// that is neither a Vordruck nor inside an open one; within a Vordruck even an unknown tag counts
// as handled, after a warning.
bool ErklNdsHandler::handleFelder(const xercesc::Attributes& attrs) {
    switch (enterElement(Vordruck, vordruck_, 0, true)) {
        case 0:
            return false;
        case 1:
            readVordruckAttributes(attrs);
            return true;
        default:
            break;
    }
    const std::string& name = startElementName_;
    switch (enterElement(Feld, feld_, 0, true)) {
        case 1:
            readFeldAttributes(attrs);
            break;
        case 0:
            logWarning("Unbekanntes Element " + name + " in Vordruck wird ignoriert");
            break;
        default:
            // Reached only inside an open Feld. The maximum of 1 makes a second Kz in the same
            // Feld an error.
            switch (enterElement(Kz, kz_, 1, true)) {
                case 1:
                    readKennzahlAttributes(attrs);
                    break;
                case 2:
                    logWarning("Unbekanntes Element " + name + " in Kennzahl wird ignoriert");
                    break;
                default:
                    logWarning("Unbekanntes Element " + name + " in Feld wird ignoriert");
                    break;
            }
            break;
    }
    return true;
}

// Takes the one value this form adds and leaves the others to the base. The call of einmal must
// come before the setter, so that a second TeleNummer is refused and does not replace the first.
void ErklNdsHandler::setVorsatzValue(const std::string& text) {
    if (endElementName_ == TeleNummer) {
        einmal(Einzelwert::TeleNummer, TeleNummer);
        block_->setTeleNummer(text);
        return;
    }
    ErklHandler::setVorsatzValue(text);
}

// The name attribute is known but not kept, so it draws no warning.
void ErklNdsHandler::readVordruckAttributes(const xercesc::Attributes& attrs) {
    for (const Attribut& a : attribute(attrs)) {
        if (a.name == attr_lfdNr) {
            lfdNr_ = a.wert;
        } else if (a.name != attr_name && !a.schemaInstanz) {
            logPlain(UnbekanntesAttribut + a.name + " in Vordruck wird ignoriert");
        }
    }
}

// Only usb is kept; nr, sb and wert are accepted without a warning and dropped.
void ErklNdsHandler::readKennzahlAttributes(const xercesc::Attributes& attrs) {
    for (const Attribut& a : attribute(attrs)) {
        if (a.name == attr_usb) {
            usbNr_ = a.wert;
        } else if (a.name != attr_nr && a.name != attr_sb && a.name != attr_wert &&
                   !a.schemaInstanz) {
            logPlain(UnbekanntesAttribut + a.name + " in Kennzahl wird ignoriert");
        }
    }
}

// The flags record that an attribute is present, not that it has content: wert="" satisfies the
// check, a missing wert does not. The attribute format is accepted and ignored.
void ErklNdsHandler::readFeldAttributes(const xercesc::Attributes& attrs) {
    bool hatIndex = false;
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
        } else if (istName(name, attr_nr)) {
            assignUtf8(nr_, attrs.getValue(i), -1);
            hatNr = true;
        } else if (istName(name, attr_wert)) {
            assignUtf8(wert_, attrs.getValue(i), -1);
            hatWert = true;
        } else if (!istName(name, attr_format) && !istSchemaInstanz(attrs.getURI(i))) {
            logPlain("Unbekanntes Feldattribut " + toUtf8(name, -1) + " wird ignoriert");
        }
    }
    // The form-copy number comes from the enclosing Vordruck.
    requireFeldAttributes(hatIndex, true, hatNr, hatWert);
}

// The base call comes first because it sets endElementName_, on which the branches depend.
// takeText runs even for ends that need no text, since it also empties the collecting buffer.
void ErklNdsHandler::endElement(const XMLCh* const uri, const XMLCh* const localname,
                                const XMLCh* const qname) {
    ErklHandler::endElement(uri, localname, qname);
    const std::string& text = takeText();
    if (endCommonElement()) {
        return;
    }
    if (endElementName_ == Vordruck) {
        vordruck_.offen = false;
        // Keeps the number of this form copy from carrying over to the next Vordruck.
        lfdNr_.clear();
    } else if (endElementName_ == Feld) {
        // A stray Feld (outside a Vordruck, or outside the Nutzdatenblock)
        // is skipped.
        if (endFeld()) {
            // Done after endFeld, which still needs the sub-area for the entry. Without the reset
            // a following Feld with no Kz would inherit usbNr_, and one with a Kz would count it
            // as the second and exceed the maximum of 1.
            usbNr_.clear();
            kz_.anzahl = 0;
        }
    } else if (endElementName_ == Kz) {
        kz_.offen = false;
    } else {
        setValueByContext(text);
    }
}

}  // namespace qvt2
}  // namespace kelo
