/*
 * Logs either through a delegate or, without one, to standard error. With a delegate the text is
 * forwarded whatever the flags here say, so the delegate does its own filtering; the flags filter
 * only the direct output. By default that lets warn, error and fatal through: warn("x") prints
 * "WARN::x", while info("x") prints nothing.
 */
#include "rules/MoxaLoggerImpl.h"

#include <iostream>

namespace tarvekrules_35_0 {

MoxaLoggerImpl::MoxaLoggerImpl(ILogger* delegate)
    : stream_(&std::cerr),
      debug_(false),
      info_(false),
      trace_(false),
      warn_(true),
      error_(true),
      fatal_(true),
      delegate_(delegate)
{
    // Replaces all six defaults, so that the isXxxEnabled queries answer as the delegate did at
    // this moment.
    if (delegate_) {
        debug_ = delegate_->isDebugEnabled();
        info_ = delegate_->isInfoEnabled();
        trace_ = delegate_->isTraceEnabled();
        warn_ = delegate_->isWarnEnabled();
        error_ = delegate_->isErrorEnabled();
        fatal_ = delegate_->isFatalEnabled();
    }
}

MoxaLoggerImpl::~MoxaLoggerImpl() { delegate_ = nullptr; }

// Does no level check itself; callers test their flag first. std::endl flushes, so each message is
// out before the call returns.
void MoxaLoggerImpl::write(const char* prefix, const std::string& text)
{
    *stream_ << prefix << text << std::endl;
}

void MoxaLoggerImpl::debug(const std::string& text)
{
    if (delegate_) {
        delegate_->debug(text);
    } else if (isDebugEnabled()) {
        write("DEBUG::", text);
    }
}

void MoxaLoggerImpl::info(const std::string& text)
{
    if (delegate_) {
        delegate_->info(text);
    } else if (isInfoEnabled()) {
        write("INFO::", text);
    }
}

void MoxaLoggerImpl::trace(const std::string& text)
{
    if (delegate_) {
        delegate_->trace(text);
    } else if (isTraceEnabled()) {
        write("TRACE::", text);
    }
}

void MoxaLoggerImpl::warn(const std::string& text)
{
    if (delegate_) {
        delegate_->warn(text);
    } else if (isWarnEnabled()) {
        write("WARN::", text);
    }
}

void MoxaLoggerImpl::error(const std::string& text)
{
    if (delegate_) {
        delegate_->error(text);
    } else if (isErrorEnabled()) {
        write("ERROR::", text);
    }
}

void MoxaLoggerImpl::fatal(const std::string& text)
{
    if (delegate_) {
        delegate_->fatal(text);
    } else if (isFatalEnabled()) {
        write("FATAL::", text);
    }
}

// These answer from the flags copied at construction; a level changed in the delegate later does
// not show here.
bool MoxaLoggerImpl::isDebugEnabled() { return debug_; }
bool MoxaLoggerImpl::isInfoEnabled() { return info_; }
bool MoxaLoggerImpl::isTraceEnabled() { return trace_; }
bool MoxaLoggerImpl::isWarnEnabled() { return warn_; }
bool MoxaLoggerImpl::isErrorEnabled() { return error_; }
bool MoxaLoggerImpl::isFatalEnabled() { return fatal_; }

} // namespace tarvekrules_35_0
