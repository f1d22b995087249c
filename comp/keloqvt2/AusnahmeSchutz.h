#ifndef KELO_COMP_KELOQVT2_AUSNAHMESCHUTZ_H
#define KELO_COMP_KELOQVT2_AUSNAHMESCHUTZ_H

#include <exception>
#include <string>

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/ResultCode.h"

// The guard of what the host calls: no exception of the plug-in may unwind
// into the host. Stateless.
namespace kelo {
namespace qvt2 {

// Logs at level 4 "Unerwarteter Fehler in " + name + ": " + text; never throws.
inline void meldeUnerwartet(const char* name, const char* text) noexcept {
    try {
        writeLog(4, std::string("Unerwarteter Fehler in ") + name + ": " + text);
    } catch (...) {
    }
}

// Runs the operation; an exception that would leave it is logged under the
// operation's name and answered with beiAusnahme.
template <typename Operation, typename Ergebnis>
Ergebnis mitAusnahmeSchutz(const char* name, Operation operation, Ergebnis beiAusnahme) {
    try {
        return operation();
    } catch (const std::exception& e) {
        meldeUnerwartet(name, e.what());
    } catch (...) {
        meldeUnerwartet(name, "unbekannte Ausnahme");
    }
    return beiAusnahme;
}

// An operation that answers a result code: an exception becomes 610001032.
template <typename Operation>
int mitAusnahmeSchutz(const char* name, Operation operation) {
    return mitAusnahmeSchutz(name, operation, RESULT_UNEXPECTED_ERROR);
}

}  // namespace qvt2
}  // namespace kelo

#endif
