#ifndef KELO_HOST_CLI_OPTIONEN_H
#define KELO_HOST_CLI_OPTIONEN_H

// The command line of kelo-check: its one grammar (parsed with getopt_long), the values it
// gives and the usage text. A wrapper such as ./check.sh says how it is called itself and
// which file it checks when none is given (Aufruf). getopt_long keeps its state in globals:
// only one call of leseArgumente may run at a time in a process.

#include <string>
#include <vector>

namespace kelo {
namespace host {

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
    bool hilfe = false;
    std::vector<std::string> dateien;
    // The wrapper's example stands in for the file the command line did not name.
    bool beispiel = false;
};

// How the program is called, as a wrapper tells it (main reads it from the environment).
struct Aufruf {
    // The name in the usage text; the wrapper's gives --plugin itself.
    std::string name = "kelo-check";
    bool pluginVomAufruf = false;
    // Checked when the command line names no file and asks for nothing else; empty: none.
    std::string vorgabedatei;
};

// false with a text when the arguments are not usable; with --help, true and hilfe set
// (the rest of the line is then not read).
bool leseArgumente(const std::vector<std::string>& argumente, const Aufruf& aufruf, Optionen& optionen,
                   std::string& fehler);

// The usage text of --help, and its first line with where to find the rest for a usage error.
std::string nutzung(const Aufruf& aufruf);
std::string kurzeNutzung(const Aufruf& aufruf);

// After a run on the wrapper's example: what was checked, and how to check one's own files.
std::string beispielHinweis(const Aufruf& aufruf);

}  // namespace host
}  // namespace kelo

#endif
