#ifndef KELO_HOST_CLI_PRUEFUNG_H
#define KELO_HOST_CLI_PRUEFUNG_H

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/hostdata/ReferenceData.h"

namespace kelo {
namespace host {

// The command-line host: loads the plug-in, drives its services as the host
// would and reports per declaration file. Each call of pruefe sets up its own
// stand-in host objects; only one may run at a time in a process.

// Exit statuses; of several files the highest is the program's.
enum ExitStatus {
    STATUS_OHNE_BEFUND = 0,
    STATUS_NUR_HINWEISE = 1,
    STATUS_REGELFEHLER = 2,
    STATUS_HARTER_FEHLER = 3,
    STATUS_DATEI_ODER_AUFRUF = 4
};

struct Optionen {
    std::string plugin;
    std::string datenart = "USt";
    // "tds" or "nds"; empty: told apart by the document.
    std::string form;
    bool teilpruefung = false;
    // Where the declaration is written back in NDS form; one file only.
    std::string ndsAusgabe;
    // Where the processed declaration is printed as PDF; one file only.
    std::string pdfAusgabe;
    bool auswahlliste = false;
    // Empty: the lists of all fields.
    std::string auswahllisteFeld;
    bool eigenschaften = false;
    // Copies the host log to the error stream.
    bool log = false;
    // The host's reference data (tax offices, Laender, messages); empty: the
    // bundled file.
    std::string hostDaten;
    std::vector<std::string> dateien;
};

// The largest declaration file that is read; the host's reference data may be as large.
const std::size_t MAX_DATEIGROESSE = MAX_REFERENZDATEN_BYTES;

// The exit status of a plug-in result code.
int statusVonCode(int code);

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
};
Formbefund erkenneForm(const std::string& xml);

// false with a text when the arguments are not usable.
bool leseArgumente(const std::vector<std::string>& argumente, Optionen& optionen, std::string& fehler);

// Runs what the options ask for; returns the exit status.
int pruefe(const Optionen& optionen, std::ostream& out, std::ostream& err);

// Arguments as main gets them (without the program name); prints the usage
// on a usage error.
int kommandozeile(const std::vector<std::string>& argumente, std::ostream& out, std::ostream& err);

}  // namespace host
}  // namespace kelo

#endif
