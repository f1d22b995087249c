#include "comp/keloqvt2/FunctionTrace.h"

#include <locale>
#include <string>

#include "comp/keloqvt2/HostFactories.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;

iface::IHostLogger* getLogger() {
    const iface::LoggerFactory factory = processLoggerFactory();
    return factory != nullptr ? factory() : nullptr;
}

std::ostringstream newLogStream() {
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream.exceptions(std::ios::badbit);
    return stream;
}

void writeLog(std::int32_t level, const std::string& text) {
    iface::IHostLogger* logger = getLogger();
    if (logger != nullptr) {
        logger->log(level, text);
    }
}

namespace {

void writeTraceLine(iface::IHostLogger* logger, std::int32_t level, const char* prefix,
                    const char* functionName) {
    if (logger == nullptr) {
        return;
    }
    // Plain text joined without a stream: every reading and check writes these lines.
    std::string line(prefix);
    line += functionName;
    line += "<<";
    logger->log(level, line);
}

}  // namespace

FunctionTrace::FunctionTrace(std::int32_t level, const char* functionName)
    : logger_(getLogger()), level_(level), functionName_(functionName) {
    writeTraceLine(logger_, level_, "{{ Einstieg >>", functionName_);
}

FunctionTrace::~FunctionTrace() {
    // The exit line may be written while an exception unwinds the traced
    // function; a failure to write it must not end the process.
    try {
        writeTraceLine(logger_, level_, "}} Ausstieg >>", functionName_);
    } catch (...) {
    }
}

}  // namespace qvt2
}  // namespace kelo
