#include "host/cli/Pruefung.h"

#include <exception>
#include <ostream>

namespace kelo {
namespace host {
namespace {

// Output that did not reach its reader (a full disk, a closed stream) is a failure of
// the run, whatever the checks found.
int pruefeAusgabe(std::ostream& out, std::ostream& err, int status) {
    if (!out.flush()) {
        err << "Die Standardausgabe kann nicht geschrieben werden\n";
        return STATUS_DATEI_ODER_AUFRUF;
    }
    return status;
}

}  // namespace

int kommandozeile(const std::vector<std::string>& argumente, std::ostream& out, std::ostream& err,
                  const Aufruf& aufruf) {
    Optionen optionen;
    std::string fehler;
    if (!leseArgumente(argumente, aufruf, optionen, fehler)) {
        err << fehler << "\n" << kurzeNutzung(aufruf);
        return STATUS_DATEI_ODER_AUFRUF;
    }
    if (optionen.hilfe) {
        out << nutzung(aufruf);
        return pruefeAusgabe(out, err, STATUS_OHNE_BEFUND);
    }
    // Before the first check: its findings are not to end in an output that cannot be had.
    if (!pruefeAusgaben(optionen, fehler)) {
        err << fehler << "\n";
        return STATUS_DATEI_ODER_AUFRUF;
    }
    int status = STATUS_DATEI_ODER_AUFRUF;
    try {
        status = pruefe(optionen, out, err);
    } catch (const std::exception& e) {
        err << "Unerwarteter Fehler: " << e.what() << "\n";
    } catch (...) {
        err << "Unerwarteter Fehler\n";
    }
    status = pruefeAusgabe(out, err, status);
    // Last, where a first call's reader looks: the run was on the example, not on a file of theirs.
    if (optionen.beispiel) {
        err << beispielHinweis(aufruf);
    }
    return status;
}

}  // namespace host
}  // namespace kelo
