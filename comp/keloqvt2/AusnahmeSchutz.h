#ifndef KELO_COMP_KELOQVT2_AUSNAHMESCHUTZ_H
#define KELO_COMP_KELOQVT2_AUSNAHMESCHUTZ_H

#include <exception>
#include <string>

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/ResultCode.h"

namespace kelo {
namespace qvt2 {

// Runs an operation that the host calls and answers a code: an exception
// that would leave it is logged at level 4 under the operation's name and
// becomes 610001032, since no exception of the plug-in may unwind into the
// host. Stateless.
template <typename Operation>
int mitAusnahmeSchutz(const char* name, Operation operation) {
    try {
        return operation();
    } catch (const std::exception& e) {
        try {
            writeLog(4, std::string("Unerwarteter Fehler in ") + name + ": " + e.what());
        } catch (...) {
        }
    } catch (...) {
        try {
            writeLog(4, std::string("Unbekannte Ausnahme in ") + name);
        } catch (...) {
        }
    }
    return RESULT_UNEXPECTED_ERROR;
}

}  // namespace qvt2
}  // namespace kelo

#endif
