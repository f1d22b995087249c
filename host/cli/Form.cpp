/*
 * Examines a declaration's raw bytes before the plug-in sees them, partly with plain text scans
 * and partly with a SAX parse that is broken off early. The parse feeds FormSucher, which tracks
 * element depths and writes what it finds straight into the caller's Formbefund; erkenneForm
 * advances it step by step until the form is decided, the input ends or the parser throws. The
 * root name and the first UTF-8 error are found without a parser, so they are available for
 * documents that are not well-formed.
 */
#include "host/cli/Form.h"

#include <algorithm>

#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "util/RegularFile.h"
#include "util/Utf8.h"
#include "util/xml/SecureSaxReader.h"

namespace kelo {
namespace host {
namespace {

// Records what the document says of its form and stops the parse once it knows.
class FormSucher : public xercesc::DefaultHandler {
public:
    // Keeps only a reference, so the Formbefund must outlive the handler; what was recorded before
    // a parse error stays in it.
    explicit FormSucher(Formbefund& befund) : befund_(befund) {}

    bool entschieden() const { return befund_.form != Formbefund::UNBESTIMMT; }

    void startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                      const xercesc::Attributes&) override {
        using xercesc::XMLString;
        // The root has depth 1, which leaves 0 free to mean "not open" in the depth fields below.
        ++tiefe_;
        // Only the first Nutzdatenblock is examined: the flag stays true after it closes, so a
        // later one never sets nutzdatenblock_ again.
        if (!befund_.nutzdatenblock) {
            if (XMLString::equals(localname, u"Nutzdatenblock")) {
                befund_.nutzdatenblock = true;
                nutzdatenblock_ = tiefe_;
            }
        } else if (nutzdatenblock_ != 0 && erklaerung_ == 0 &&
                   XMLString::equals(localname, u"Jahressteuererklaerung")) {
            // This depth is cleared when the element closes, so if one Jahressteuererklaerung
            // decides nothing, a following one in the same block is still tried.
            erklaerung_ = tiefe_;
        } else if (erklaerung_ != 0 && tiefe_ == erklaerung_ + 1) {
            // Only direct children decide: with the Jahressteuererklaerung at depth 5, a Vordruck
            // at depth 6 means NDS, while a Feld at depth 7 is ignored. Other children leave the
            // form open and the parse goes on.
            if (XMLString::equals(localname, u"Vordruck")) {
                befund_.form = Formbefund::NDS;
            } else if (XMLString::equals(localname, u"Feld") || XMLString::equals(localname, u"Usb")) {
                befund_.form = Formbefund::TDS;
            }
        } else if (nutzdatenblock_ != 0 && erklaerung_ == 0 && !empfaengerGelesen_ &&
                   XMLString::equals(localname, u"Empfaenger")) {
            empfaenger_ = tiefe_;
        }
    }
    void characters(const XMLCh* const text, const XMLSize_t length) override {
        // The parser may deliver one text in several pieces, so they are appended. The depth test
        // leaves out text of elements nested inside the Empfaenger.
        if (empfaenger_ != 0 && tiefe_ == empfaenger_) {
            // Bounded: an office number is four digits; a longer text is named by its start.
            for (XMLSize_t i = 0; i < length && befund_.empfaenger.size() < 64; ++i) {
                // XMLCh is a UTF-16 unit: each unit outside ASCII becomes one '?', so a character
                // made of a surrogate pair gives two.
                befund_.empfaenger += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
            }
        }
    }
    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        // The depths are compared before tiefe_ is lowered, since the closing element still has
        // the depth noted at its start. tiefe_ is at least 1 here, so a field holding 0 cannot
        // match.
        if (tiefe_ == empfaenger_) {
            empfaenger_ = 0;
            empfaengerGelesen_ = true;
        }
        if (tiefe_ == erklaerung_) erklaerung_ = 0;
        if (tiefe_ == nutzdatenblock_) nutzdatenblock_ = 0;
        --tiefe_;
    }

private:
    Formbefund& befund_;
    std::size_t tiefe_ = 0;
    // Depths of the open Nutzdatenblock, Jahressteuererklaerung and Empfaenger; 0 while closed.
    std::size_t nutzdatenblock_ = 0;
    std::size_t erklaerung_ = 0;
    std::size_t empfaenger_ = 0;
    bool empfaengerGelesen_ = false;
};

// Whether the document says that it is in an encoding other than UTF-8: a byte-order mark
// of UTF-16 or UTF-32, the NUL bytes of either without one, EBCDIC's "<?xm", or an encoding
// named in the XML declaration. start moves past a UTF-8 byte-order mark.
bool andereKodierung(const std::string& xml, std::size_t& start) {
    const std::string anfang = xml.substr(0, 4);
    // FF FE also begins the little-endian UTF-32 mark, and the NUL test catches the big-endian
    // one. Shorter or empty texts pass through these comparisons without harm.
    if (anfang.compare(0, 2, "\xFF\xFE") == 0 || anfang.compare(0, 2, "\xFE\xFF") == 0 ||
        anfang.find('\0') != std::string::npos || anfang == "\x4C\x6F\xA7\x94") {
        return true;
    }
    start = xml.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    if (xml.compare(start, 5, "<?xml") != 0) return false;
    const std::size_t ende = xml.find("?>", start);
    // Without a closing "?>" only 200 bytes are searched, so that the word "encoding" further down
    // in the document is not taken for the declaration's.
    const std::string deklaration = xml.substr(start, ende == std::string::npos ? 200 : ende - start);
    const std::size_t name = deklaration.find("encoding");
    if (name == std::string::npos) return false;
    const std::size_t anfuehrung = deklaration.find_first_of("\"'", name);
    if (anfuehrung == std::string::npos) return false;
    const std::size_t schluss = deklaration.find(deklaration[anfuehrung], anfuehrung + 1);
    // From encoding="iso-8859-1" this takes the part between matching quotes, which becomes
    // ISO-8859-1 below and counts as another encoding. Without a closing quote the name is empty
    // and counts as another encoding too.
    std::string kodierung =
        deklaration.substr(anfuehrung + 1, schluss == std::string::npos ? 0 : schluss - anfuehrung - 1);
    for (char& c : kodierung) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return kodierung != "UTF-8" && kodierung != "UTF8";
}

}  // namespace

// fehler is written only on failure, and the value in systemFehler does not enter the message.
bool leseDatei(const std::string& pfad, std::string& inhalt, std::string& fehler) {
    int systemFehler = 0;
    const kelo::util::FileReadOutcome ergebnis =
        kelo::util::readRegularFile(pfad, MAX_DATEIGROESSE, inhalt, systemFehler);
    switch (ergebnis) {
        case kelo::util::FileReadOutcome::kRead:
            return true;
        case kelo::util::FileReadOutcome::kNotFound:
        case kelo::util::FileReadOutcome::kDirectory:
        case kelo::util::FileReadOutcome::kNotRegular:
            fehler = kelo::util::notRegularFileText(ergebnis);
            break;
        case kelo::util::FileReadOutcome::kTooLarge:
            fehler = "Datei ist groesser als " + std::to_string(MAX_DATEIGROESSE) + " Bytes";
            break;
        case kelo::util::FileReadOutcome::kFailed:
            fehler = "Datei kann nicht gelesen werden";
            break;
    }
    return false;
}

// Skips whatever stands before the first element: in <?xml version="1.0"?><e:Root a="1"> the first
// '<' is followed by '?', so the search resumes after the next '>', and "e:Root" is cut to "Root".
std::string wurzelname(const std::string& xml) {
    std::size_t pos = 0;
    while ((pos = xml.find('<', pos)) != std::string::npos) {
        if (pos + 1 >= xml.size()) {
            return std::string();
        }
        const char next = xml[pos + 1];
        // A comment may itself contain '>' or '<', so it has to be skipped up to its own end mark.
        if (next == '?' || next == '!') {
            // Declaration, processing instruction, comment or DOCTYPE.
            const std::string ende = xml.compare(pos, 4, "<!--") == 0 ? "-->" : ">";
            const std::size_t schluss = xml.find(ende, pos + 2);
            if (schluss == std::string::npos) {
                return std::string();
            }
            pos = schluss + ende.size();
            continue;
        }
        const std::size_t start = pos + 1;
        const std::size_t stop = xml.find_first_of(" \t\r\n/>", start);
        std::string name = xml.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
        const std::size_t doppelpunkt = name.find(':');
        return doppelpunkt == std::string::npos ? name : name.substr(doppelpunkt + 1);
    }
    return std::string();
}

Formbefund erkenneForm(const std::string& xml) {
    Formbefund befund;
    FormSucher sucher(befund);
    try {
        kelo::util::xml::SecureSaxReader leser;
        leser.setContentHandler(&sucher);
        // The token ties parseFirst, parseNext and parseReset to one progressive parse; it must be
        // the same object throughout.
        xercesc::XMLPScanToken marke;
        bool weiter = leser.parseFirst(xml.data(), xml.size(), "Erklaerung", marke);
        // Checked after each step, so nothing beyond the step that decides is parsed. An
        // Empfaenger that comes later is therefore not reported, and if the input ends first the
        // form stays UNBESTIMMT.
        while (weiter && !sucher.entschieden()) {
            weiter = leser.reader().parseNext(marke);
        }
        // Ends a parse that may have been left halfway, releasing its input before the reader is
        // destroyed.
        leser.reader().parseReset(marke);
    } catch (const xercesc::SAXException&) {
        befund.wohlgeformt = false;
    } catch (const xercesc::XMLException&) {
        befund.wohlgeformt = false;
    } catch (const xercesc::OutOfMemoryException&) {
        befund.wohlgeformt = false;
    }
    return befund;
}

Utf8Fehler ersterUtf8Fehler(const std::string& xml) {
    Utf8Fehler fehler;
    std::size_t start = 0;
    if (andereKodierung(xml, start)) return fehler;
    const std::size_t falsch = kelo::util::firstMalformedUtf8(xml, start, 4);
    if (falsch != std::string::npos) {
        fehler.gefunden = true;
        // falsch counts from the start of the whole text, byte-order mark included. For "a\nb"
        // followed by byte FF it is 3, one newline lies before it, and the line is 2.
        fehler.zeile = 1 + static_cast<std::size_t>(std::count(xml.begin(), xml.begin() + falsch, '\n'));
        // Through unsigned char, because a plain char may be signed and bytes from 80 upwards
        // would be negative.
        fehler.byte = static_cast<unsigned char>(xml[falsch]);
    }
    return fehler;
}

}  // namespace host
}  // namespace kelo
