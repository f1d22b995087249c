// kelo-check: the command-line host of the plug-in. A wrapper (./check.sh) that gives
// --plugin itself names itself in KELO_CHECK_USAGE_NAME for the usage text, and the file to
// check when none is given in KELO_CHECK_DEFAULT_FILE.
#include <stdlib.h>

#include <iostream>
#include <string>
#include <vector>

#include "host/cli/Pruefung.h"

int main(int argc, char** argv) {
    const std::vector<std::string> argumente(argv + 1, argv + argc);
    kelo::host::Aufruf aufruf;
    if (const char* name = getenv("KELO_CHECK_USAGE_NAME")) {
        if (*name != '\0') {
            aufruf.name = name;
            aufruf.pluginVomAufruf = true;
        }
    }
    if (const char* datei = getenv("KELO_CHECK_DEFAULT_FILE")) {
        aufruf.vorgabedatei = datei;
    }
    return kelo::host::kommandozeile(argumente, std::cout, std::cerr, aufruf);
}
