#ifndef KELO_COMP_KELOQVT2_ERKLHANDLER_H
#define KELO_COMP_KELOQVT2_ERKLHANDLER_H

#include <cstdint>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/ResultCode.h"
#include "host/iface/IProgress.h"
#include "rules/IMetaDatenartVZApp.h"
#include "util/xml/Transcoder.h"

namespace kelo {
namespace qvt2 {

// The progress phase of reading a declaration.
const int PHASE_LESEN = 10;

// Ends the reading of a declaration: a result code of the reader range and a
// message that begins with the document position; what() gives the message too.
class ReaderException : public std::exception {
public:
    ReaderException(int code, const std::string& message);

    int getCode() const { return code_; }
    const std::string& getMessage() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    int code_;
    std::string message_;
};

// Where the parse stands with one element: between its start and end tag,
// and how many start tags of it came so far.
struct ElementZustand {
    bool offen = false;
    std::int32_t anzahl = 0;
};

// The SAX handler that both declaration forms derive from. It walks the
// envelope (Nutzdatenblock, NutzdatenHeader, Nutzdaten,
// Jahressteuererklaerung), enforces the nesting and count rules of the
// tracked elements, reads the texts and attributes both forms share, turns
// each finished Feld into an entry of the block, and records the byte range
// of the data part. Everything outside the Nutzdatenblock is passed over.
// Errors throw ReaderException; irregularities that do not stop the reading
// are logged as warnings, and what draws a warning is not read.
class ErklHandler : public xercesc::DefaultHandler {
public:
    // None of the objects is owned; progress may be null.
    ErklHandler(QVTErklDaten* block, std::uint32_t documentLength, kelo::plugin2::iface::IProgress* progress,
                const xercesc::SAX2XMLReader* saxReader);
    ~ErklHandler() override;
    ErklHandler(const ErklHandler&) = delete;
    ErklHandler& operator=(const ErklHandler&) = delete;

    // The data kind's metadata, which resolve field numbers to names; set
    // before the parse. The block's keys refer to their path names: they must outlive it.
    void setMeta(const tarvekrules_35_0::IMetaDatenartVZApp* meta) { meta_ = meta; }

    // Source offsets of the data part, valid after a parse.
    std::uint64_t getDatenBereichBegin() const { return datenBereichBegin_; }
    std::uint64_t getDatenBereichEnde() const { return datenBereichEnde_; }

    void setDocumentLocator(const xercesc::Locator* const locator) override;
    void startElement(const XMLCh* const uri, const XMLCh* const localname,
                      const XMLCh* const qname, const xercesc::Attributes& attrs) override;
    // Only the first steps: offsets and the end element name. The forms do
    // the rest.
    void endElement(const XMLCh* const uri, const XMLCh* const localname,
                    const XMLCh* const qname) override;
    void characters(const XMLCh* const chars, const XMLSize_t length) override;

    void warning(const xercesc::SAXParseException& exc) override;
    void error(const xercesc::SAXParseException& exc) override;
    void fatalError(const xercesc::SAXParseException& exc) override;

protected:
    // One attribute, converted.
    struct Attribut {
        std::string name;
        std::string wert;
        // Of the XML Schema instance namespace.
        bool schemaInstanz;
    };
    // The converted attributes of the current start tag, valid until the next call of
    // attribute().
    class AttributListe {
    public:
        AttributListe(const Attribut* begin, const Attribut* end) : begin_(begin), end_(end) {}
        const Attribut* begin() const { return begin_; }
        const Attribut* end() const { return end_; }

    private:
        const Attribut* begin_;
        const Attribut* end_;
    };

    virtual bool handleNutzdatenHeader(const xercesc::Attributes& attrs);
    virtual bool handleNutzdaten(const xercesc::Attributes& attrs);
    virtual bool handleJahressteuererklaerung(const xercesc::Attributes& attrs);
    virtual bool handleVorsatz(const xercesc::Attributes& attrs) = 0;
    virtual bool handleFelder(const xercesc::Attributes& attrs) = 0;
    virtual void ignoreAttributes(const std::string& element, const xercesc::Attributes& attrs);
    virtual void readEmpfaengerAttributes(const std::string& element,
                                          const xercesc::Attributes& attrs);
    virtual void setVorsatzValue(const std::string& text);
    virtual void setRueckuebermittlungValue(const std::string& text);
    virtual void setNutzdatenHeaderValue(const std::string& text);
    virtual void setHerstellerValue(const std::string& text);
    virtual void readFeldAttributes(const xercesc::Attributes& attrs) = 0;
    virtual void readRueckuebermittlungAttributes(const xercesc::Attributes& attrs);
    virtual void readVorsatzAttributes(const xercesc::Attributes& attrs);
    virtual void readJahressteuererklaerungAttributes(const xercesc::Attributes& attrs);
    virtual void readUsbAttributes(const xercesc::Attributes& attrs);
    virtual void readNutzdatenHeaderAttributes(const xercesc::Attributes& attrs);
    virtual void addFeld();
    virtual void logWarning(const std::string& text);
    [[noreturn]] virtual void raiseError(int code, const std::string& text);
    // length -1: up to the terminating zero.
    virtual std::string toUtf8(const XMLCh* text, int length);
    // The same into out, replacing its text but keeping its buffer.
    void assignUtf8(std::string& out, const XMLCh* text, int length);
    // assignUtf8 for an element name: most tags repeat the one before (Feld after Feld), and
    // a name held already is left as it is.
    void assignName(std::string& out, const XMLCh* name);

    // 1: the start element is this one (now open); 2: it lies inside this
    // open one; 0: neither (with a warning unless silent). Nesting and a
    // count above a positive maximum are errors.
    int enterElement(const std::string& name, ElementZustand& zustand, std::int32_t maximum,
                     bool silent);
    // A start tag inside the open Jahressteuererklaerung: the Vorsatz rows, then the form's
    // field rows, else a warning.
    void handleInJahressteuererklaerung(const xercesc::Attributes& attrs);
    // The same for a Feld start tag outside the Vorsatz, the tag nearly every start is; a form
    // whose rows take it straight away answers it without trying the others.
    virtual void handleFeldInJahressteuererklaerung(const xercesc::Attributes& attrs) {
        handleInJahressteuererklaerung(attrs);
    }
    // The Vorsatz part both forms share; with TeleNummer as a child taken.
    bool handleVorsatzElement(const xercesc::Attributes& attrs, bool teleNummerErlaubt);
    // Converts every attribute into buffers that the handler keeps from tag to tag.
    AttributListe attribute(const xercesc::Attributes& attrs);
    // Whether an attribute's local name is name, compared without converting it; for the
    // attributes of every Feld (inline: up to five per attribute).
    static bool istName(const XMLCh* localName, const std::string& name) {
        const char* zeichen = name.c_str();
        while (*zeichen != 0 && *localName == static_cast<unsigned char>(*zeichen)) {
            ++localName;
            ++zeichen;
        }
        return *zeichen == 0 && *localName == 0;
    }
    // Whether an attribute's namespace is the XML Schema instance namespace.
    static bool istSchemaInstanz(const XMLCh* uri);
    // The collected text of the ending element, valid until the next call; empties the
    // collecting buffer.
    const std::string& takeText();
    // The rows of an element's end that both forms share, tried before the
    // form's own; true when the element was handled.
    bool endCommonElement();
    // The text of an element that no row took, to the value setter of where
    // the parse stands.
    void setValueByContext(const std::string& text);
    // Writes a warning without the position prefix.
    void logPlain(const std::string& text);
    // The values of the header and the Vorsatz that the block holds once each.
    enum class Einzelwert {
        NutzdatenTicket,
        Empfaenger,
        EmpfaengerId,
        DatenLieferant,
        ProduktName,
        ProduktVersion,
        StNr,
        ID,
        IDEhefrau,
        Zeitraum,
        Erstelldatum,
        Erstellzeit,
        AbsName,
        AbsStr,
        AbsPlz,
        AbsOrt,
        Copyright,
        TeleNummer,
        ArtRueckuebermittlung,
        SchluesselRueckuebermittlung,
        AdresseRueckuebermittlung,
    };
    // Before a value is stored: a second one of the document would replace the first
    // without a word, so it is refused like a second Vorsatz, naming its element.
    void einmal(Einzelwert wert, const std::string& element);
    // Raises the error for the first missing Feld attribute in the order
    // index, lfdNr, nr, wert.
    void requireFeldAttributes(bool hatIndex, bool hatLfdNr, bool hatNr, bool hatWert);
    // The end of a Feld taken at its start tag: addFeld, close the tracker
    // and empty the index, alias and wert texts. A Feld that was not taken
    // there is not read at its end either; false then.
    bool endFeld();

    std::uint64_t datenBereichBegin_ = 0;
    std::uint64_t datenBereichEnde_ = 0;
    const tarvekrules_35_0::IMetaDatenartVZApp* meta_ = nullptr;
    QVTErklDaten* block_;
    std::uint32_t documentLength_;
    kelo::plugin2::iface::IProgress* progress_;
    const xercesc::SAX2XMLReader* saxReader_;
    kelo::util::xml::Transcoder transcoder_;
    const xercesc::Locator* locator_ = nullptr;
    std::uint64_t startOffset_ = 0;
    std::uint64_t previousStartOffset_ = 0;
    std::uint64_t endOffset_ = 0;
    std::uint64_t previousEndOffset_ = 0;

    ElementZustand nutzdatenblock_;
    ElementZustand nutzdatenHeader_;
    ElementZustand hersteller_;
    ElementZustand nutzdaten_;
    ElementZustand jahressteuererklaerung_;
    ElementZustand vorsatz_;
    ElementZustand rueckuebermittlung_;
    ElementZustand usb_;
    ElementZustand feld_;
    // The Einzelwert bits of the values stored so far.
    std::uint32_t gelesen_ = 0;

    // The text collected since the last start tag, and the text taken at an end tag.
    std::string zeichen_;
    std::string text_;
    std::vector<Attribut> attribute_;

    std::string startElementName_;
    std::string endElementName_;
    std::string lfdNr_;
    std::string nr_;
    std::string index_;
    std::string usbNr_;
    std::string wert_;
    std::string alias_;

private:
    std::string position() const;
    std::uint64_t sourceOffset() const;
};

}  // namespace qvt2
}  // namespace kelo

#endif
