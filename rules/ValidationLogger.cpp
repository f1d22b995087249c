/*
 * Passes messages on to the ILogger given at construction and adds the rule and timing lines of a
 * validation run. Plain messages go straight through, while rule and timing texts are built only
 * after the logger has confirmed trace. Timing takes two calls: the mark from startZeitmessung
 * goes back into logDauer or logRegelDauer, which log the time since then. The logger is used
 * without a null test, so it must exist and outlive this object.
 */
#include "rules/ValidationLogger.h"

#include "rules/StringUtil.h"

#include <boost/date_time/posix_time/posix_time.hpp>

namespace tarvekrules_35_0 {

namespace {

// Reads the same local clock as startZeitmessung; a mark from another clock or time zone would
// shift the result.
std::int64_t elapsedMicroseconds(const ValidationLogger::Zeitpunkt& start)
{
    // Trace was off when the mark was taken: there is nothing to measure.
    if (start.is_special()) {
        return 0;
    }
    boost::posix_time::ptime now = boost::posix_time::microsec_clock::local_time();
    return static_cast<std::int64_t>((now - start).total_microseconds());
}

} // namespace

ValidationLogger::ValidationLogger(ILogger* logger) : logger_(logger) {}

ValidationLogger::~ValidationLogger() { logger_ = nullptr; }

const ValidationLogger::Zeitpunkt& ValidationLogger::keinZeitpunkt()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // usable.
    static const Zeitpunkt none(boost::posix_time::not_a_date_time);
    return none;
}

void ValidationLogger::regelNichtAusgewertet(const std::string& regelPfad, const std::string& grund)
{
    if (logger_->isTraceEnabled()) {
        // Gated by trace but written at info level, so a logger with info alone does not show it.
        logger_->info("Regel <" + regelPfad + "> wird nicht ausgewertet. " + grund);
    }
}

void ValidationLogger::regelFeuert(const std::string& regelPfad, const IIdentifier& identifier,
                                   const IDaten* daten)
{
    if (logger_->isTraceEnabled()) {
        // Without data there is no path to build, so the bare name stands in, without indices.
        std::string path = daten ? daten->getPath(identifier) : identifier.getName();
        logger_->info("Regel '" + regelPfad + "' feuert fuer '" + path + "'");
    }
}

void ValidationLogger::regelWirdGeprueft(const std::string& regelName)
{
    if (logger_->isTraceEnabled()) {
        logger_->trace("Regel '" + regelName + "' wird geprueft.");
    }
}

void ValidationLogger::info(const std::string& text) { logger_->info(text); }
void ValidationLogger::trace(const std::string& text) { logger_->trace(text); }
void ValidationLogger::debug(const std::string& text) { logger_->debug(text); }
void ValidationLogger::error(const std::string& text) { logger_->error(text); }
void ValidationLogger::fatal(const std::string& text) { logger_->fatal(text); }
void ValidationLogger::warn(const std::string& text) { logger_->warn(text); }

bool ValidationLogger::isDebugEnabled() { return logger_->isDebugEnabled(); }
bool ValidationLogger::isTraceEnabled() { return logger_->isTraceEnabled(); }
bool ValidationLogger::isInfoEnabled() { return logger_->isInfoEnabled(); }
bool ValidationLogger::isWarnEnabled() { return logger_->isWarnEnabled(); }
bool ValidationLogger::isErrorEnabled() { return logger_->isErrorEnabled(); }
bool ValidationLogger::isFatalEnabled() { return logger_->isFatalEnabled(); }

ValidationLogger::Zeitpunkt ValidationLogger::startZeitmessung()
{
    if (!logger_->isTraceEnabled()) {
        return keinZeitpunkt();
    }
    return boost::posix_time::microsec_clock::local_time();
}

void ValidationLogger::logDauer(const std::string& text, const Zeitpunkt& start)
{
    // Trace is asked again: if it was switched on after the mark was taken, the line is still
    // written, with 0.
    if (logger_->isTraceEnabled()) {
        logger_->trace(text + ": " + zahl64AlsText(elapsedMicroseconds(start)) + " microsec");
    }
}

void ValidationLogger::logRegelDauer(const std::string& regelName, int vorkommen, const Zeitpunkt& start)
{
    if (logger_->isTraceEnabled()) {
        std::string line = regelName;
        // A count of 1 is left out: 3 occurrences in 250 microseconds give "R(3): 250 microsec", a
        // single one "R: 250 microsec".
        if (vorkommen != 1) {
            line += "(" + zahlAlsText(vorkommen) + ")";
        }
        logger_->trace(line + ": " + zahl64AlsText(elapsedMicroseconds(start)) + " microsec");
    }
}

} // namespace tarvekrules_35_0
