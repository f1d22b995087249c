#ifndef KELO_HOST_CLI_AUSGABEN_H
#define KELO_HOST_CLI_AUSGABEN_H

// The outputs of a run (--nds-ausgabe, --print), checked before the first declaration is:
// an output that could not be written would otherwise be found only after the check, or by
// the plug-in's own check of the PDF path, which ends the request with a hard code. Free
// functions; they change nothing on disk and are safe for concurrent use.

#include <string>

#include "host/cli/Optionen.h"

namespace kelo {
namespace host {

// false with one line naming the option, the path and what is wrong when an output cannot
// be written: its folder missing or not writable, an existing target read-only or a folder,
// a descriptor not open for writing, both outputs naming one file, or an output naming the
// declaration.
bool pruefeAusgaben(const Optionen& optionen, std::string& fehler);

}  // namespace host
}  // namespace kelo

#endif
