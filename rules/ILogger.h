#ifndef KELO_RULES_ILOGGER_H
#define KELO_RULES_ILOGGER_H

#include <string>

namespace tarvekrules_35_0 {

// Levelled text logging. Callers ask the level query before building an
// expensive text, so the queries must be cheap and stable during a call.
class ILogger {
public:
    virtual ~ILogger() {}
    virtual void debug(const std::string& text) = 0;
    virtual void info(const std::string& text) = 0;
    virtual void trace(const std::string& text) = 0;
    virtual void warn(const std::string& text) = 0;
    virtual void error(const std::string& text) = 0;
    virtual void fatal(const std::string& text) = 0;
    virtual bool isDebugEnabled() = 0;
    virtual bool isInfoEnabled() = 0;
    virtual bool isTraceEnabled() = 0;
    virtual bool isWarnEnabled() = 0;
    virtual bool isErrorEnabled() = 0;
    virtual bool isFatalEnabled() = 0;
};

} // namespace tarvekrules_35_0

#endif
