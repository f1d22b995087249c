#ifndef KELO_HOST_CLI_FORM_H
#define KELO_HOST_CLI_FORM_H

// What the command-line host learns of a declaration file before the plug-in reads it: its
// bytes (a regular file of bounded size), its form (TDS or NDS), the Empfaenger of its
// header, and where it stops being UTF-8. Free functions without state; each call sets up
// its own parser, so calls on different threads do not meet (Xerces must be initialised).

#include <cstddef>
#include <string>

#include "host/hostdata/ReferenceData.h"

namespace kelo {
namespace host {

// The largest declaration file that is read; the host's reference data may be as large.
const std::size_t MAX_DATEIGROESSE = MAX_REFERENZDATEN_BYTES;

// A declaration file; false with the host's words for why it could not be read.
bool leseDatei(const std::string& pfad, std::string& inhalt, std::string& fehler);

// The local name of the document's first element, empty when there is none.
std::string wurzelname(const std::string& xml);

// What a parse of the document says about its form, stopping as soon as it knows: the
// first child of the Jahressteuererklaerung in the Nutzdatenblock that only one form has
// (Vordruck: NDS; Feld or Usb: TDS).
struct Formbefund {
    enum Form { UNBESTIMMT, TDS, NDS };
    Form form = UNBESTIMMT;
    bool nutzdatenblock = false;
    // false when the document is not well-formed up to where the parse stopped.
    bool wohlgeformt = true;
    // The text of the first Empfaenger in the Nutzdatenblock's header, as it stands.
    std::string empfaenger;
};
Formbefund erkenneForm(const std::string& xml);

// Where a text that names no other encoding stops being UTF-8: the line (from 1) and the
// first byte that is no part of a UTF-8 sequence.
struct Utf8Fehler {
    bool gefunden = false;
    std::size_t zeile = 0;
    unsigned char byte = 0;
};
// Nothing found when the text is UTF-8 or says it is in another encoding: an XML
// declaration with another encoding, or a UTF-16 or UTF-32 byte-order mark.
Utf8Fehler ersterUtf8Fehler(const std::string& xml);

}  // namespace host
}  // namespace kelo

#endif
