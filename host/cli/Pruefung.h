#ifndef KELO_HOST_CLI_PRUEFUNG_H
#define KELO_HOST_CLI_PRUEFUNG_H

// The command-line host kelo-check as a whole: the command line read (Optionen.h), the
// outputs checked (Ausgaben.h), the files run (Lauf.h, Form.h), and the standard output
// checked at the end. Only one call may run at a time in a process.

#include <iosfwd>
#include <string>
#include <vector>

#include "host/cli/Ausgaben.h"
#include "host/cli/Form.h"
#include "host/cli/Lauf.h"
#include "host/cli/Optionen.h"

namespace kelo {
namespace host {

// Arguments as main gets them (without the program name); prints the usage on a usage
// error.
int kommandozeile(const std::vector<std::string>& argumente, std::ostream& out, std::ostream& err,
                  const Aufruf& aufruf = Aufruf());

}  // namespace host
}  // namespace kelo

#endif
