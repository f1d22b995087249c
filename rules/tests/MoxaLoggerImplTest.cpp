/*
 * Checks the logger adapter in its two modes. Without a delegate it writes warnings and worse to
 * standard error with a level prefix. With one it hands each text on unchanged and writes nothing
 * itself.
 */
#include "rules/MoxaLoggerImpl.h"

#include "RuntimeFakes.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

using namespace tarvekrules_35_0;
using kelo_rules_test::RecordingLogger;

namespace {

// Captures what is written to the standard error stream while it lives.
class CerrCapture {
public:
    // rdbuf installs the new buffer and returns the previous one. buffer_ must be declared before
    // old_, since members are initialised in that order and this line already uses it.
    CerrCapture() : old_(std::cerr.rdbuf(buffer_.rdbuf())) {}
    // The old buffer goes back before buffer_ is destroyed, so std::cerr never points to a dead
    // buffer.
    ~CerrCapture() { std::cerr.rdbuf(old_); }
    std::string text() const { return buffer_.str(); }

private:
    std::ostringstream buffer_;
    std::streambuf* old_;
};

TEST(MoxaLoggerImplTest, WithoutDelegateWritesPrefixedLinesForEnabledLevels)
{
    CerrCapture capture;
    MoxaLoggerImpl logger(nullptr);
    logger.debug("d");
    logger.info("i");
    logger.trace("t");
    logger.warn("x");
    logger.error("e");
    logger.fatal("f");
    EXPECT_EQ("WARN::x\nERROR::e\nFATAL::f\n", capture.text());
    EXPECT_FALSE(logger.isDebugEnabled());
    EXPECT_FALSE(logger.isInfoEnabled());
    EXPECT_FALSE(logger.isTraceEnabled());
    EXPECT_TRUE(logger.isWarnEnabled());
    EXPECT_TRUE(logger.isErrorEnabled());
    EXPECT_TRUE(logger.isFatalEnabled());
}

TEST(MoxaLoggerImplTest, WithDelegatePassesTextsUnprefixedAndCopiesLevelsOnce)
{
    CerrCapture capture;
    RecordingLogger delegate;
    delegate.debugOn = true;
    MoxaLoggerImpl logger(&delegate);
    EXPECT_TRUE(logger.isDebugEnabled());
    EXPECT_FALSE(logger.isWarnEnabled());

    logger.debug("d");
    logger.warn("w");
    ASSERT_EQ(2u, delegate.lines.size());
    EXPECT_EQ("debug", delegate.lines[0].level);
    EXPECT_EQ("d", delegate.lines[0].text);
    // The delegate decides itself what it keeps; the adapter does not filter.
    EXPECT_EQ("warn", delegate.lines[1].level);
    EXPECT_EQ("", capture.text());

    delegate.debugOn = false;
    // The levels were read at construction, so switching the delegate off later has no effect
    // here.
    EXPECT_TRUE(logger.isDebugEnabled());
}

} // namespace
