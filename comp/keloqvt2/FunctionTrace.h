#ifndef KELO_COMP_KELOQVT2_FUNCTIONTRACE_H
#define KELO_COMP_KELOQVT2_FUNCTIONTRACE_H

// The plug-in's log access: the host's logger, the stream that composes a log line and the
// scope trace of a function. The logger is the host's and never deleted here. Safe for
// concurrent use as far as the host's logger is.

#include <cstdint>
#include <sstream>
#include <string>

#include "host/iface/IHostLogger.h"

namespace kelo {
namespace qvt2 {

// The host's logger, or null when the host offers none. The host's factory
// is the one looked up once per process (processLoggerFactory, HostFactories.h);
// the logger it gives is asked for anew on every call, so fetch it for each line.
kelo::plugin2::iface::IHostLogger* getLogger();

// A stream for composing one log line: classic locale, so that numbers carry
// no group separators, and an exception on the bad state.
std::ostringstream newLogStream();

// Writes one line to the host's logger; nothing when there is none.
void writeLog(std::int32_t level, const std::string& text);

// Writes "{{ Einstieg >>name<<" when made and "}} Ausstieg >>name<<" when its
// scope is left, also by an exception. The name is not copied: pass a string
// literal.
class FunctionTrace {
public:
    FunctionTrace(std::int32_t level, const char* functionName);
    ~FunctionTrace();
    FunctionTrace(const FunctionTrace&) = delete;
    FunctionTrace& operator=(const FunctionTrace&) = delete;

private:
    kelo::plugin2::iface::IHostLogger* logger_;
    std::int32_t level_;
    const char* functionName_;
};

}  // namespace qvt2
}  // namespace kelo

#endif
