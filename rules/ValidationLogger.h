#ifndef KELO_RULES_VALIDATIONLOGGER_H
#define KELO_RULES_VALIDATIONLOGGER_H

#include "rules/IDaten.h"
#include "rules/IIdentifier.h"
#include "rules/ILogger.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <string>

namespace tarvekrules_35_0 {

// Logging front of one validation run over the caller's ILogger (not owned;
// copies refer to the same logger). Rule trace and timing are written, and
// the clock is read, only while the logger has trace enabled.
class ValidationLogger {
public:
    typedef boost::posix_time::ptime Zeitpunkt;

    explicit ValidationLogger(ILogger* logger);
    virtual ~ValidationLogger();

    virtual void regelNichtAusgewertet(const std::string& regelPfad, const std::string& grund);
    virtual void regelFeuert(const std::string& regelPfad, const IIdentifier& identifier,
                             const IDaten* daten);
    virtual void regelWirdGeprueft(const std::string& regelName);

    virtual void info(const std::string& text);
    virtual void trace(const std::string& text);
    virtual void debug(const std::string& text);
    virtual void error(const std::string& text);
    virtual void fatal(const std::string& text);
    virtual void warn(const std::string& text);

    virtual bool isDebugEnabled();
    virtual bool isTraceEnabled();
    virtual bool isInfoEnabled();
    virtual bool isWarnEnabled();
    virtual bool isErrorEnabled();
    virtual bool isFatalEnabled();

    // Now (microseconds) with trace on, else the not-a-date-time value.
    virtual Zeitpunkt startZeitmessung();
    virtual void logDauer(const std::string& text, const Zeitpunkt& start);
    virtual void logRegelDauer(const std::string& regelName, int vorkommen, const Zeitpunkt& start);

    // Call form of the command code.
    Zeitpunkt startZeit() { return startZeitmessung(); }
    ILogger* getLogger() const { return logger_; }

    // The shared not-a-date-time start mark.
    static const Zeitpunkt& keinZeitpunkt();

private:
    ILogger* logger_;
};

} // namespace tarvekrules_35_0

#endif
