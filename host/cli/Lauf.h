#ifndef KELO_HOST_CLI_LAUF_H
#define KELO_HOST_CLI_LAUF_H

// The run of kelo-check over its files: loads the reference data and the plug-in, drives
// the plug-in's services as the host would and reports each declaration file in one line
// with a status word (and the summary over several files). Each call of pruefe sets up its
// own stand-in host objects; only one may run at a time in a process.

#include <iosfwd>

#include "host/cli/Optionen.h"

namespace kelo {
namespace host {

// Exit statuses; of several files the highest is the program's.
enum ExitStatus {
    STATUS_OHNE_BEFUND = 0,
    STATUS_NUR_HINWEISE = 1,
    STATUS_REGELFEHLER = 2,
    STATUS_HARTER_FEHLER = 3,
    STATUS_DATEI_ODER_AUFRUF = 4
};

// The exit status of a plug-in result code.
int statusVonCode(int code);

// Runs what the options ask for (already checked, outputs too); returns the exit status.
int pruefe(const Optionen& optionen, std::ostream& out, std::ostream& err);

}  // namespace host
}  // namespace kelo

#endif
