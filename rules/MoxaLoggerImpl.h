#ifndef KELO_RULES_MOXALOGGERIMPL_H
#define KELO_RULES_MOXALOGGERIMPL_H

#include "rules/ILogger.h"

#include <iosfwd>
#include <string>

namespace tarvekrules_35_0 {

// Writes to the standard error stream with a level prefix ("WARN::text"),
// or passes everything to a delegate logger (not owned) when one is given.
// The level flags are taken once at construction.
class MoxaLoggerImpl : public ILogger {
public:
    explicit MoxaLoggerImpl(ILogger* delegate);
    ~MoxaLoggerImpl() override;

    void debug(const std::string& text) override;
    void info(const std::string& text) override;
    void trace(const std::string& text) override;
    void warn(const std::string& text) override;
    void error(const std::string& text) override;
    void fatal(const std::string& text) override;
    bool isDebugEnabled() override;
    bool isInfoEnabled() override;
    bool isTraceEnabled() override;
    bool isWarnEnabled() override;
    bool isErrorEnabled() override;
    bool isFatalEnabled() override;

private:
    void write(const char* prefix, const std::string& text);

    std::ostream* stream_;
    bool debug_;
    bool info_;
    bool trace_;
    bool warn_;
    bool error_;
    bool fatal_;
    ILogger* delegate_;
};

} // namespace tarvekrules_35_0

#endif
