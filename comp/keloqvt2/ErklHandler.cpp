/*
 * Fills a block object from the SAX events of one XML document. A start tag goes through nested
 * handlers from the Nutzdatenblock inwards, and enterElement keeps for each container whether it
 * is open and how often it came. Character data gathers in zeichen_; the value setters choose
 * their target by the end tag's name and the containers still open, while a Feld is stored by
 * addFeld from its collected attributes. Unknown elements and attributes are as a rule logged and
 * skipped, whereas nesting errors, repeats, unreadable numbers and parser errors end the reading
 * with a ReaderException.
 */
#include "comp/keloqvt2/ErklHandler.h"

#include <typeinfo>
#include <utility>

#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "comp/keloqvt2/ErklNamen.h"
#include "comp/keloqvt2/FunctionTrace.h"
#include "rules/IMetaFeld.h"
#include "util/StringUtil.h"

namespace kelo {
namespace qvt2 {

namespace {

// "http://www.w3.org/2001/XMLSchema-instance"
const XMLCh SCHEMA_INSTANZ_NAMESPACE[] = {
    'h', 't', 't', 'p', ':', '/', '/', 'w', 'w', 'w', '.', 'w', '3', '.', 'o', 'r', 'g', '/', '2', '0', '0', '1', '/',
    'X', 'M', 'L', 'S', 'c', 'h', 'e', 'm', 'a', '-', 'i', 'n', 's', 't', 'a', 'n', 'c', 'e', 0};

// Progress goes to the host once per this many fields.
const std::int32_t FELDER_JE_FORTSCHRITT = 128;

// kelo::util::toInt, with the usual lfdNr and index (a few digits) read in line.
std::int32_t leseZahl(const std::string& text) {
    // Nine digits at most give 999999999, which fits 32 bits, so the loop below needs no overflow
    // test. Empty or longer texts are left to toInt.
    const std::size_t laenge = text.size();
    if (laenge == 0 || laenge > 9) {
        return kelo::util::toInt(text);
    }
    std::int32_t wert = 0;
    for (const char c : text) {
        // A sign, a blank or a letter hands the whole text to toInt, so "-1" is still judged by
        // its rules.
        if (c < '0' || c > '9') {
            return kelo::util::toInt(text);
        }
        // "12" becomes 0 * 10 + 1 = 1, then 1 * 10 + 2 = 12; leading zeros do no harm, "007" gives
        // 7.
        wert = wert * 10 + (c - '0');
    }
    return wert;
}

// Why text, which toInt refused, is no index: a whole number outside the 32-bit range, or
// no whole number at all.
std::string keineZahl(const std::string& text) {
    // One leading sign is skipped before the digits are tested. "-99999999999" is then all digits
    // and reported as out of range, "12a" as not numeric; a lone "+" has nothing behind the sign
    // and is not numeric either.
    const std::size_t ersteZiffer = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (text.size() > ersteZiffer && kelo::util::isAllDigits(text.substr(ersteZiffer))) {
        return " ausserhalb des Zahlenbereichs von -2147483648 bis 2147483647";
    }
    return " nicht numerisch";
}

// The error of an element found more often than the document may hold it.
std::string zuViele(const std::string& element) { return "Zu Viele " + element + " Elemente gefunden"; }

// Whether held is the text already, compared unit by unit without converting; only ASCII
// counts as equal, so that a held UTF-8 sequence never matches single units.
bool haeltSchon(const std::string& held, const XMLCh* text) {
    const char* zeichen = held.c_str();
    // The zero that ends held stops the loop as well, so a longer text cannot run past it: "Feld"
    // against "Feldx" stops at the x.
    while (*text != 0 && *text < 0x80 && *text == static_cast<unsigned char>(*zeichen)) {
        ++text;
        ++zeichen;
    }
    // Equal only if both texts end together; a unit from 0x80 up has stopped the loop earlier and
    // gives false.
    return *text == 0 && *zeichen == 0;
}

}  // namespace

using namespace kelo::qvt2::erkl;

ReaderException::ReaderException(int code, const std::string& message)
    : code_(code), message_(message) {}

// progress and saxReader may be null and are tested before use. block is used without a test, so
// it must be valid while events arrive. documentLength serves only as the total in the progress
// reports.
ErklHandler::ErklHandler(QVTErklDaten* block, std::uint32_t documentLength, kelo::plugin2::iface::IProgress* progress,
                         const xercesc::SAX2XMLReader* saxReader)
    : block_(block),
      documentLength_(documentLength),
      progress_(progress),
      saxReader_(saxReader),
      transcoder_(kelo::util::xml::Transcoder::Utf8) {}

ErklHandler::~ErklHandler() = default;

// The parser owns the locator and keeps it current during its callbacks; position() reads line and
// column from it.
void ErklHandler::setDocumentLocator(const xercesc::Locator* const locator) { locator_ = locator; }

void ErklHandler::startElement(const XMLCh* const, const XMLCh* const localname,
                               const XMLCh* const, const xercesc::Attributes& attrs) {
    // The offset of the tag before is kept, because the start of the data range is known only once
    // the next tag turns out to be a Nutzdatenblock. With tags at offsets 120 and 180, the second
    // call leaves 120 in previousStartOffset_ and 180 in startOffset_.
    previousStartOffset_ = startOffset_;
    startOffset_ = sourceOffset();
    assignName(startElementName_, localname);
    // Text before a child element, such as line breaks and indentation, must not get into the
    // child's value.
    zeichen_.clear();

    // Nearly every start tag is a Feld in the open Jahressteuererklaerung, outside the Vorsatz:
    // the envelope's rows would only pass it on, so it goes to the form's rows straight away.
    if (jahressteuererklaerung_.offen && !vorsatz_.offen && nutzdaten_.offen && nutzdatenblock_.offen &&
        !nutzdatenHeader_.offen && startElementName_ == Feld) {
        // A Feld inside an open Vorsatz or NutzdatenHeader fails the test above and takes the
        // usual way, where it is judged as content of that container.
        handleFeldInJahressteuererklaerung(attrs);
        return;
    }

    // The maximum is 2 although one block is allowed: the second one must get past enterElement to
    // be refused below with RESULT_TOO_MANY_BLOCKS instead of RESULT_UNREADABLE. Being silent, the
    // call lets elements outside the block pass without a warning.
    switch (enterElement(Nutzdatenblock, nutzdatenblock_, 2, true)) {
        case 1:
            if (nutzdatenblock_.anzahl == 2) {
                raiseError(RESULT_TOO_MANY_BLOCKS,
                           "Mehr als ein Nutzdatenblock gefunden. Sammeldaten sind bei dieser "
                           "Datenart nicht erlaubt.");
            }
            ignoreAttributes(startElementName_, attrs);
            // The offset at the start tag before the Nutzdatenblock lies just
            // behind that tag, so the range begins where the block's text does.
            datenBereichBegin_ = previousStartOffset_;
            break;
        case 2:
            // The order matters: handleNutzdaten sees only tags that the header did not claim, and
            // the warning comes only when neither did.
            if (!handleNutzdatenHeader(attrs) && !handleNutzdaten(attrs)) {
                logWarning("Unbekanntes Element " + startElementName_ +
                           " in Nutzdatenblock wird ignoriert");
            }
            break;
        default:
            break;
    }
}

void ErklHandler::endElement(const XMLCh* const, const XMLCh* const localname,
                             const XMLCh* const) {
    // Same shift as for start tags; endCommonElement needs the offset of the end tag before the
    // DatenTeil's.
    previousEndOffset_ = endOffset_;
    endOffset_ = sourceOffset();
    assignName(endElementName_, localname);
}

void ErklHandler::characters(const XMLCh* const chars, const XMLSize_t length) {
    // A parser may deliver one text in several pieces, so each piece is appended and never
    // replaces what is there.
    kelo::util::xml::appendUtf8(zeichen_, chars, static_cast<int>(length), transcoder_,
                                kelo::util::xml::TranscodeErrorMode::Throw);
}

void ErklHandler::warning(const xercesc::SAXParseException&) {}

// Errors after which the parser could go on, such as validation errors, end the reading too.
void ErklHandler::error(const xercesc::SAXParseException& exc) { fatalError(exc); }

void ErklHandler::fatalError(const xercesc::SAXParseException& exc) {
    // Line and column come from the exception itself, not from locator_ as in position().
    std::ostringstream text = newLogStream();
    text << "Zeile " << exc.getLineNumber() << " (Spalte " << exc.getColumnNumber()
         << ") : " << toUtf8(exc.getMessage(), -1);
    throw ReaderException(RESULT_UNREADABLE, text.str());
}

// Returns 1 when the current start tag opens the named element, 2 when the tag lies inside that
// element while it is open, and 0 when it has nothing to do with it. The callers build their
// nesting on this: 1 reads attributes, 2 looks at the children, 0 passes the tag on.
int ErklHandler::enterElement(const std::string& name, ElementZustand& zustand,
                              std::int32_t maximum, bool silent) {
    if (startElementName_ == name) {
        if (zustand.offen) {
            raiseError(RESULT_UNREADABLE, "Element " + name + " darf nicht verschachtelt werden");
        }
        zustand.offen = true;
        ++zustand.anzahl;
        // A maximum of 0 means no limit. The count is raised first, so with a maximum of 1 the
        // second element makes it 2 and is refused.
        if (maximum > 0 && zustand.anzahl > maximum) {
            raiseError(RESULT_UNREADABLE, zuViele(name));
        }
        return 1;
    }
    if (zustand.offen) {
        return 2;
    }
    if (!silent) {
        logWarning("Unbekanntes Element : " + startElementName_ + " wird ignoriert");
    }
    return 0;
}

void ErklHandler::einmal(Einzelwert wert, const std::string& element) {
    // Each Einzelwert owns one bit of gelesen_: the one with number 3 uses 1 << 3 = 8. The numbers
    // must therefore stay below 32.
    const std::uint32_t bit = 1u << static_cast<unsigned>(wert);
    if ((gelesen_ & bit) != 0) {
        raiseError(RESULT_UNREADABLE, zuViele(element));
    }
    gelesen_ |= bit;
}

// Claims the tags that open the NutzdatenHeader or lie in it. False leaves the tag to
// handleNutzdaten; true is returned even for an unknown child, which has had its warning here.
bool ErklHandler::handleNutzdatenHeader(const xercesc::Attributes& attrs) {
    const std::string& name = startElementName_;
    switch (enterElement(NutzdatenHeader, nutzdatenHeader_, 1, true)) {
        case 0:
            return false;
        case 1:
            readNutzdatenHeaderAttributes(attrs);
            return true;
        default:
            break;
    }
    if (name == NutzdatenTicket) {
        ignoreAttributes(name, attrs);
    } else if (name == Empfaenger) {
        // Only the id attribute is taken now; the element's text follows at its end tag through
        // setNutzdatenHeaderValue.
        readEmpfaengerAttributes(name, attrs);
    } else if (name == SigUser) {
        // Taken without reading.
    } else {
        // Hersteller is a container of its own inside the header: 1 opens it, 2 is a child of it,
        // and the default branch gets the remaining direct children of the header.
        switch (enterElement(Hersteller, hersteller_, 1, true)) {
            case 1:
                ignoreAttributes(name, attrs);
                break;
            case 2:
                if (name == ProduktName || name == ProduktVersion) {
                    ignoreAttributes(name, attrs);
                } else {
                    logWarning("Unbekanntes Element " + name + " in Hersteller wird ignoriert");
                }
                break;
            default:
                if (name == DatenLieferant) {
                    ignoreAttributes(name, attrs);
                } else if (name == RC) {
                    logWarning("Element RC soll nicht gesetzt werden - wird ignoriert");
                } else if (name == Zusatz) {
                    logWarning("Element Zusatz wird ignoriert");
                } else {
                    logWarning("Unbekanntes Element " + name + " Nutzdatenheader wird ignoriert");
                }
                break;
        }
    }
    return true;
}

bool ErklHandler::handleNutzdaten(const xercesc::Attributes& attrs) {
    switch (enterElement(Nutzdaten, nutzdaten_, 2, true)) {
        case 0:
            return false;
        case 1:
            // As with the Nutzdatenblock, a limit of 2 lets the second element through to here, so
            // that it gets RESULT_TOO_MANY_ELEMENTS and not the general code of enterElement.
            if (nutzdaten_.anzahl == 2) {
                raiseError(RESULT_TOO_MANY_ELEMENTS, zuViele(Nutzdaten));
            }
            ignoreAttributes(startElementName_, attrs);
            return true;
        default:
            if (!handleJahressteuererklaerung(attrs)) {
                logWarning("Unbekanntes Element " + startElementName_ +
                           " in Nutzdaten wird ignoriert");
            }
            return true;
    }
}

bool ErklHandler::handleJahressteuererklaerung(const xercesc::Attributes& attrs) {
    // Not silent, unlike the other containers: a foreign element in Nutzdaten is logged by
    // enterElement and then once more by handleNutzdaten, which gets false.
    switch (enterElement(Jahressteuererklaerung, jahressteuererklaerung_, 1, false)) {
        case 0:
            return false;
        case 1:
            readJahressteuererklaerungAttributes(attrs);
            return true;
        default:
            handleInJahressteuererklaerung(attrs);
            return true;
    }
}

void ErklHandler::handleInJahressteuererklaerung(const xercesc::Attributes& attrs) {
    // The Vorsatz is asked first, so that tags inside an open Vorsatz are not offered to
    // handleFelder.
    if (!handleVorsatz(attrs) && !handleFelder(attrs)) {
        logWarning("Unbekanntes Element " + startElementName_ + " in Jahressteuer wird ignoriert");
    }
}

// Claims the Vorsatz and its content. With teleNummerErlaubt false a TeleNummer is no known child
// and ends in the warning for unknown elements.
bool ErklHandler::handleVorsatzElement(const xercesc::Attributes& attrs, bool teleNummerErlaubt) {
    const std::string& name = startElementName_;
    switch (enterElement(Vorsatz, vorsatz_, 1, true)) {
        case 0:
            return false;
        case 1:
            readVorsatzAttributes(attrs);
            return true;
        default:
            break;
    }
    // For known children only stray attributes are reported here; their texts come later through
    // setVorsatzValue, which has no case for TeleNummer and so drops that text.
    if ((teleNummerErlaubt && name == TeleNummer) || name == StNr || name == ID ||
        name == IDEhefrau || name == Zeitraum || name == Erstelldatum || name == Erstellzeit ||
        name == AbsName || name == AbsStr || name == AbsPlz || name == AbsOrt ||
        name == Copyright) {
        ignoreAttributes(name, attrs);
        return true;
    }
    switch (enterElement(Rueckuebermittlung, rueckuebermittlung_, 1, true)) {
        case 1:
            readRueckuebermittlungAttributes(attrs);
            break;
        case 2:
            if (name == ArtRueckuebermittlung || name == SchluesselRueckuebermittlung ||
                name == AdresseRueckuebermittlung) {
                ignoreAttributes(name, attrs);
            } else {
                logWarning("Unbekanntes Element " + name + " in Rückübermittlung wird ignoriert");
            }
            break;
        default:
            logWarning("Unbekanntes Element " + name + " in Vorsatz wird ignoriert");
            break;
    }
    // Also true after a warning: the tag lay inside the Vorsatz and must not be offered to anyone
    // else.
    return true;
}

// Converts the attributes into the reused attribute_ and returns a range over it. The range holds
// only until the next call, so a loop over it must not call this method again, not even through
// ignoreAttributes.
ErklHandler::AttributListe ErklHandler::attribute(const xercesc::Attributes& attrs) {
    const XMLSize_t length = attrs.getLength();
    // The list only grows, which keeps the string buffers of its entries for later tags. After a
    // tag with 6 attributes one with 2 overwrites the first two entries; the range ends behind
    // these, so the 4 old ones are not seen.
    if (attribute_.size() < length) {
        attribute_.resize(length);
    }
    for (XMLSize_t i = 0; i < length; ++i) {
        Attribut& attribut = attribute_[i];
        assignUtf8(attribut.name, attrs.getLocalName(i), -1);
        attribut.schemaInstanz = istSchemaInstanz(attrs.getURI(i));
        assignUtf8(attribut.wert, attrs.getValue(i), -1);
    }
    return AttributListe(attribute_.data(), attribute_.data() + length);
}

bool ErklHandler::istSchemaInstanz(const XMLCh* uri) {
    return uri != nullptr && xercesc::XMLString::equals(uri, SCHEMA_INSTANZ_NAMESPACE);
}

// For elements without attributes of their own: each one is logged, except those of the schema
// instance namespace, such as xsi:schemaLocation, which may stand on any element.
void ErklHandler::ignoreAttributes(const std::string& element, const xercesc::Attributes& attrs) {
    for (const Attribut& a : attribute(attrs)) {
        if (!a.schemaInstanz) {
            logWarning(UnbekanntesAttribut + a.name + " in " + element + " wird ignoriert");
        }
    }
}

void ErklHandler::readEmpfaengerAttributes(const std::string& element,
                                           const xercesc::Attributes& attrs) {
    for (const Attribut& a : attribute(attrs)) {
        if (a.name == attr_id) {
            // A second Empfaenger with an id thus fails at its start tag already, before its text
            // is read.
            einmal(Einzelwert::EmpfaengerId, element);
            block_->setEmpfaengerId(a.wert);
        } else if (!a.schemaInstanz) {
            logWarning(UnbekanntesAttribut + a.name + InElement + element);
        }
    }
}

// No einmal is needed here or in the readers for Jahressteuererklaerung, Vorsatz and
// Rueckuebermittlung: enterElement lets each of these elements through only once.
void ErklHandler::readNutzdatenHeaderAttributes(const xercesc::Attributes& attrs) {
    for (const Attribut& a : attribute(attrs)) {
        if (a.name == attr_version) {
            block_->setHeaderVersion(a.wert);
        } else if (!a.schemaInstanz) {
            logWarning(UnbekanntesAttribut + a.name + InElement + "Nutzdatenheader");
        }
    }
}

void ErklHandler::readJahressteuererklaerungAttributes(const xercesc::Attributes& attrs) {
    for (const Attribut& a : attribute(attrs)) {
        if (a.name == attr_version) {
            block_->setVersionsnummerDatensatz(a.wert);
        } else if (!a.schemaInstanz) {
            logWarning(UnbekanntesAttribut + a.name + InElement + Jahressteuererklaerung);
        }
    }
}

void ErklHandler::readVorsatzAttributes(const xercesc::Attributes& attrs) {
    for (const Attribut& a : attribute(attrs)) {
        if (a.name == attr_unterfallart) {
            block_->setUnterfallart(a.wert);
        } else if (a.name == attr_ordNrArt) {
            block_->setOrdNrArt(a.wert);
        } else if (a.name == attr_vorgang) {
            block_->setVorgang(a.wert);
        } else if (!a.schemaInstanz) {
            logWarning(UnbekanntesAttribut + a.name + InElement + Vorsatz);
        }
    }
}

void ErklHandler::readRueckuebermittlungAttributes(const xercesc::Attributes& attrs) {
    // Here the schema instance attributes are warned about as well.
    for (const Attribut& a : attribute(attrs)) {
        if (a.name == attr_bescheid) {
            block_->setBescheid(a.wert);
        } else {
            logWarning(UnbekanntesAttribut + a.name + InElement + Rueckuebermittlung);
        }
    }
}

void ErklHandler::readUsbAttributes(const xercesc::Attributes& attrs) {
    for (const Attribut& a : attribute(attrs)) {
        if (a.name == attr_nr) {
            // Kept for the fields that follow: addFeld reads it for each Feld, and endFeld does
            // not empty it.
            usbNr_ = a.wert;
        } else if (!a.schemaInstanz) {
            logWarning(UnbekanntesAttribut + a.name + InElement + Usb);
        }
    }
}

const std::string& ErklHandler::takeText() {
    // Most elements (every Feld) carry no text: nothing to swap then.
    if (zeichen_.empty()) {
        // text_ may still hold the text of an earlier element and must not be returned again.
        text_.clear();
        return text_;
    }
    // The swap hands over the text without a copy and gives zeichen_ the older buffer for reuse.
    // The returned reference stays good until the next call.
    text_.swap(zeichen_);
    zeichen_.clear();
    return text_;
}

// Closes the container whose end tag was just read, so endElement must have set endElementName_
// before. False means that the end tag belongs to none of the seven containers; that includes
// DatenTeil, although its offset is used.
bool ErklHandler::endCommonElement() {
    const std::string& name = endElementName_;
    if (name == DatenTeil) {
        // The offset at the end tag before this one lies just behind the
        // Nutzdatenblock's end tag.
        datenBereichEnde_ = previousEndOffset_;
    }
    ElementZustand* zustand = nullptr;
    if (name == Nutzdatenblock) {
        zustand = &nutzdatenblock_;
    } else if (name == Nutzdaten) {
        zustand = &nutzdaten_;
    } else if (name == NutzdatenHeader) {
        zustand = &nutzdatenHeader_;
    } else if (name == Hersteller) {
        zustand = &hersteller_;
    } else if (name == Jahressteuererklaerung) {
        zustand = &jahressteuererklaerung_;
    } else if (name == Vorsatz) {
        zustand = &vorsatz_;
    } else if (name == Rueckuebermittlung) {
        zustand = &rueckuebermittlung_;
    }
    if (zustand == nullptr) {
        return false;
    }
    // Only the open flag is reset. The count stays, since the limits in enterElement apply to the
    // whole document and not to one parent.
    zustand->offen = false;
    return true;
}

// Finds the setter group for the text of the element just ended. Its containers must still be
// marked open, and endElementName_ must name it. Text anywhere else, for instance in the
// Jahressteuererklaerung outside the Vorsatz, is dropped.
void ErklHandler::setValueByContext(const std::string& text) {
    if (nutzdatenHeader_.offen) {
        // The inner container is tested first, because the header is still open while Hersteller
        // is.
        if (hersteller_.offen) {
            setHerstellerValue(text);
        } else {
            setNutzdatenHeaderValue(text);
        }
    } else if (nutzdaten_.offen && jahressteuererklaerung_.offen && vorsatz_.offen) {
        if (rueckuebermittlung_.offen) {
            setRueckuebermittlungValue(text);
        } else {
            setVorsatzValue(text);
        }
    }
}

// In this and the following setters einmal runs before the block is touched, so a repeated element
// raises an error and the first value is not overwritten. An empty element counts as read as well.
// Names without a case are passed over without a log line.
void ErklHandler::setNutzdatenHeaderValue(const std::string& text) {
    const std::string& name = endElementName_;
    if (name == NutzdatenTicket) {
        einmal(Einzelwert::NutzdatenTicket, name);
        block_->setTicket(text);
    } else if (name == Empfaenger) {
        einmal(Einzelwert::Empfaenger, name);
        block_->setEmpfaenger(text);
    } else if (name == DatenLieferant) {
        einmal(Einzelwert::DatenLieferant, name);
        block_->setDatenLieferant(text);
    }
}

void ErklHandler::setHerstellerValue(const std::string& text) {
    const std::string& name = endElementName_;
    if (name == ProduktName) {
        einmal(Einzelwert::ProduktName, name);
        block_->setProduktName(text);
    } else if (name == ProduktVersion) {
        einmal(Einzelwert::ProduktVersion, name);
        block_->setProduktVersion(text);
    }
}

// Two StNr elements show the effect: the first sets its bit and is stored, the second finds the
// bit set and ends the reading before setStNr.
void ErklHandler::setVorsatzValue(const std::string& text) {
    const std::string& name = endElementName_;
    if (name == StNr) {
        einmal(Einzelwert::StNr, name);
        block_->setStNr(text);
    } else if (name == ID) {
        einmal(Einzelwert::ID, name);
        block_->setID(text);
    } else if (name == IDEhefrau) {
        einmal(Einzelwert::IDEhefrau, name);
        block_->setIDEhefrau(text);
    } else if (name == Zeitraum) {
        einmal(Einzelwert::Zeitraum, name);
        block_->setZeitraum(text);
    } else if (name == Erstelldatum) {
        einmal(Einzelwert::Erstelldatum, name);
        block_->setErstelldatum(text);
    } else if (name == Erstellzeit) {
        einmal(Einzelwert::Erstellzeit, name);
        block_->setErstellzeit(text);
    } else if (name == AbsName) {
        einmal(Einzelwert::AbsName, name);
        block_->setAbsName(text);
    } else if (name == AbsStr) {
        einmal(Einzelwert::AbsStr, name);
        block_->setAbsStr(text);
    } else if (name == AbsPlz) {
        einmal(Einzelwert::AbsPlz, name);
        block_->setAbsPlz(text);
    } else if (name == AbsOrt) {
        einmal(Einzelwert::AbsOrt, name);
        block_->setAbsOrt(text);
    } else if (name == Copyright) {
        einmal(Einzelwert::Copyright, name);
        block_->setCopyright(text);
    }
}

// Reached only while Rueckuebermittlung is open within the Vorsatz; the three values may each come
// once.
void ErklHandler::setRueckuebermittlungValue(const std::string& text) {
    const std::string& name = endElementName_;
    if (name == SchluesselRueckuebermittlung) {
        einmal(Einzelwert::SchluesselRueckuebermittlung, name);
        block_->setSchluesselRueckuebermittlung(text);
    } else if (name == AdresseRueckuebermittlung) {
        einmal(Einzelwert::AdresseRueckuebermittlung, name);
        block_->setAdresseRueckuebermittlung(text);
    } else if (name == ArtRueckuebermittlung) {
        einmal(Einzelwert::ArtRueckuebermittlung, name);
        block_->setArtRueckuebermittlung(text);
    }
}

// Stores the Feld whose attributes lie in nr_, lfdNr_, index_, wert_ and alias_, together with the
// current usbNr_. Unreadable lfdNr or index and a repeated key end the reading; an unknown field
// or an unusable Usb number does not.
void ErklHandler::addFeld() {
    // One is taken off so that the very first Feld reports: with 128 fields per step the counts 1,
    // 129 and 257 do.
    if (progress_ != nullptr && (feld_.anzahl - 1) % FELDER_JE_FORTSCHRITT == 0) {
        progress_->report(PHASE_LESEN, static_cast<std::uint32_t>(startOffset_), documentLength_);
    }

    std::int32_t lfdNr = 0;
    std::int32_t index = 0;
    try {
        lfdNr = leseZahl(lfdNr_);
    } catch (const std::bad_cast&) {
        // The conversion error becomes a ReaderException with position and field number; keineZahl
        // adds whether the text was too large or no number.
        raiseError(RESULT_UNREADABLE, "lfdNr in Feld " + nr_ + keineZahl(lfdNr_));
    }
    try {
        index = leseZahl(index_);
    } catch (const std::bad_cast&) {
        raiseError(RESULT_UNREADABLE, "Index in Feld " + nr_ + keineZahl(index_));
    }

    std::int32_t usb = KEIN_USB;
    bool usbUnbrauchbar = false;
    // No Usb number leaves KEIN_USB in the key.
    if (!usbNr_.empty()) {
        try {
            const std::int32_t gelesen = kelo::util::toLong(usbNr_);
            if (gelesen == USB_EXPLIZIT_MINUS_2) {
                // Would read back as an explicit "-2".
                usbUnbrauchbar = true;
            } else {
                // A number in the document that equals KEIN_USB would look like a missing one, so
                // it is stored as USB_EXPLIZIT_MINUS_2. That marker is therefore taken, and a
                // document number equal to it is refused above; others, such as 3, stay as they
                // are.
                usb = gelesen == KEIN_USB ? USB_EXPLIZIT_MINUS_2 : gelesen;
            }
        } catch (const std::bad_cast&) {
            // Unlike lfdNr and index, a bad Usb text does not stop the reading; the field is
            // recorded as invalid further down.
            usbUnbrauchbar = true;
        }
    }

    // The field's path names the value; an unknown field keeps its number.
    const std::string* pfad = nullptr;
    // Without metadata every field counts as unknown and is kept under its number.
    const tarvekrules_35_0::IMetaFeld* feld = meta_ != nullptr ? meta_->getMetaFeld(nr_) : nullptr;
    if (feld == nullptr) {
        logWarning("Feld " + nr_ + " unbekannt");
    } else {
        pfad = feld->getPfadNameText();
        if (pfad == nullptr) {
            logWarning("Feldwert-Typ vom Feld " + nr_ + " unbekannt");
        }
    }

    // The key refers to the metadata's path name and the block's index list, which both
    // outlive the block's entries; an unknown field's number is copied.
    const std::vector<std::int32_t>& indices = block_->indexListe(lfdNr, index);
    // usb still holds KEIN_USB here, so the key names the field without a Usb. The block gets the
    // raw Usb text with it, the value itself is not inserted, and endFeld discards it.
    if (usbUnbrauchbar) {
        const QVTIdentifier id = pfad != nullptr ? QVTIdentifier(QVTIdentifier::Geliehen(), *pfad, indices, usb)
                                                 : QVTIdentifier(nr_, indices, usb);
        block_->addUngueltigesUsbFeld(id, usbNr_);
        if (!alias_.empty()) {
            block_->setPrivateKennnummer(id, alias_);
        }
        return;
    }
    // Key and value go into the block, a known field's key built in its place there; wert_ is
    // emptied behind every Feld anyway.
    const QVTIdentifier* gespeichert =
        pfad != nullptr ? block_->insertValue(QVTIdentifier::Geliehen(), *pfad, indices, usb, std::move(wert_))
                        : block_->insertValue(QVTIdentifier(nr_, indices, usb), std::move(wert_));
    // Null means that the key exists already. The message uses the texts as read, and wert_ must
    // not be used any more, since it was moved from.
    if (gespeichert == nullptr) {
        std::string text = "Feld " + nr_;
        if (!usbNr_.empty()) {
            text += " Usb " + usbNr_;
        }
        raiseError(RESULT_UNREADABLE,
                   text + " lfdNr " + lfdNr_ + " Index " + index_ + " doppelt vorhanden");
    }
    // The alias is attached to the key as stored in the block, because for a known field no local
    // key was built.
    if (!alias_.empty()) {
        block_->setPrivateKennnummer(*gespeichert, alias_);
    }
}

// The flags decide, not the held texts: endFeld leaves nr_ and lfdNr_ filled, so they can still
// show an earlier Feld. If several attributes are missing, only the first in the order index,
// lfdNr, nr, wert is reported.
void ErklHandler::requireFeldAttributes(bool hatIndex, bool hatLfdNr, bool hatNr, bool hatWert) {
    if (!hatIndex) {
        raiseError(RESULT_UNREADABLE, "Feld " + nr_ + " hat kein Attribut " + attr_index + ".");
    }
    if (!hatLfdNr) {
        raiseError(RESULT_UNREADABLE, "Feld " + nr_ + " hat kein Attribut " + attr_lfdNr + ".");
    }
    if (!hatNr) {
        raiseError(RESULT_UNREADABLE, "Feld hat kein Attribut nr.");
    }
    if (!hatWert) {
        raiseError(RESULT_UNREADABLE, "Feld " + nr_ + " hat kein Attribut " + attr_wert + ".");
    }
}

bool ErklHandler::endFeld() {
    if (!feld_.offen) {
        return false;
    }
    // Must come before the clearing below, as addFeld works on these very members.
    addFeld();
    feld_.offen = false;
    // A Feld without an alias must not inherit the one before it. wert_ may have been moved from,
    // and clear brings it back to a known state.
    index_.clear();
    alias_.clear();
    wert_.clear();
    return true;
}

std::string ErklHandler::position() const {
    std::ostringstream text = newLogStream();
    // Without a locator line and column are given as 0.
    text << "Zeile " << (locator_ != nullptr ? locator_->getLineNumber() : 0) << " (Spalte "
         << (locator_ != nullptr ? locator_->getColumnNumber() : 0) << "): ";
    return text.str();
}

void ErklHandler::logWarning(const std::string& text) {
    // Asked first, so that without a logger no position text is built for the many possible
    // warnings.
    if (getLogger() == nullptr) {
        return;
    }
    std::ostringstream line = newLogStream();
    line << position() << text;
    writeLog(3, line.str());
}

// For messages that belong to no place in the document: same level as logWarning, but without line
// and column.
void ErklHandler::logPlain(const std::string& text) {
    std::ostringstream line = newLogStream();
    line << text;
    writeLog(3, line.str());
}

// Never returns, so callers need no return behind it. The position is that of the event being
// handled.
void ErklHandler::raiseError(int code, const std::string& text) {
    throw ReaderException(code, position() + text);
}

std::string ErklHandler::toUtf8(const XMLCh* text, int length) {
    // Throw makes text that cannot be converted an error instead of letting it through altered. A
    // length of -1 stands for zero-terminated text.
    return kelo::util::xml::xmlChToUtf8(text, length, transcoder_,
                                        kelo::util::xml::TranscodeErrorMode::Throw);
}

void ErklHandler::assignUtf8(std::string& out, const XMLCh* text, int length) {
    // Names and values are mostly short ASCII texts: one scan for the length and whether every
    // unit is ASCII, then written over the held text, in its buffer.
    if (length < 0 && text != nullptr) {
        const std::size_t kurz = 32;
        std::size_t laenge = 0;
        XMLCh alle = 0;
        // Joining the units with OR shows in one value whether any was 0x80 or more: 0x61 and 0xFC
        // give 0xFD. Texts of 32 units or more stop the scan at the limit and take the general
        // way, so at most 31 are copied here.
        while (laenge < kurz && text[laenge] != 0) {
            alle |= text[laenge];
            ++laenge;
        }
        if (laenge < kurz && alle < 0x80) {
            if (laenge > 0) {
                transcoder_.get();  // fails loudly like every other conversion without a transcoder
            }
            // Texts of the same length as the held one are simply written over it.
            if (out.size() != laenge) {
                out.resize(laenge);
            }
            char* ziel = &out[0];
            for (std::size_t k = 0; k < laenge; ++k) {
                ziel[k] = static_cast<char>(text[k]);
            }
            return;
        }
    }
    // appendUtf8 adds to what is there, so the old text has to go first.
    out.clear();
    kelo::util::xml::appendUtf8(out, text, length, transcoder_, kelo::util::xml::TranscodeErrorMode::Throw);
}

void ErklHandler::assignName(std::string& out, const XMLCh* name) {
    // The same element name often comes many times in a row, as with Feld; a match leaves out
    // untouched and saves the conversion.
    if (name == nullptr || !haeltSchon(out, name)) {
        assignUtf8(out, name, -1);
    }
}

std::uint64_t ErklHandler::sourceOffset() const {
    // Without a reader every offset is 0, and so are the bounds of the data range and the progress
    // values.
    return saxReader_ != nullptr ? static_cast<std::uint64_t>(saxReader_->getSrcOffset()) : 0;
}

}  // namespace qvt2
}  // namespace kelo
