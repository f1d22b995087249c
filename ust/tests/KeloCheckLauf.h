#ifndef KELO_UST_TESTS_KELOCHECKLAUF_H
#define KELO_UST_TESTS_KELOCHECKLAUF_H

#include <stdio.h>

#include <string>
#include <vector>

#include "util/testsupport/ChildProcess.h"

// A shell command run from a test, above all kelo-check with the built plug-in
// (KELO_CHECK_PATH, KELO_PLUGIN_PATH): quoting for the shell, the command's
// standard output and exit status. For the end-to-end tests of ust/; each call
// stands alone, nothing is shared.
namespace kelo {
namespace host {

struct Lauf {
    int status;
    std::string ausgabe;
};

inline std::string quote(const std::string& text) {
    std::string q = "'";
    for (char c : text) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// Runs a shell command; its standard output and exit status (128 plus the
// signal when it was killed, as the shell tells it; -1 when it could not start).
inline Lauf fuehreAus(const std::string& befehl) {
    Lauf lauf{-1, ""};
    FILE* pipe = popen(befehl.c_str(), "r");
    if (pipe == nullptr) {
        return lauf;
    }
    char puffer[4096];
    std::size_t n;
    while ((n = fread(puffer, 1, sizeof(puffer), pipe)) > 0) {
        lauf.ausgabe.append(puffer, n);
    }
    lauf.status = kelo::testsupport::exitStatusOf(pclose(pipe));
    return lauf;
}

// kelo-check with the plug-in; the arguments, already quoted, follow.
inline std::string keloCheckMitPlugin() {
    return quote(KELO_CHECK_PATH) + " " + quote(std::string("--plugin=") + KELO_PLUGIN_PATH);
}

inline std::string befehlFuer(const std::vector<std::string>& argumente) {
    std::string befehl = keloCheckMitPlugin();
    for (const std::string& a : argumente) {
        befehl += " " + quote(a);
    }
    return befehl;
}

}  // namespace host
}  // namespace kelo

#endif
