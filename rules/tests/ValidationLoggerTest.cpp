/*
 * Checks the logger wrapper that the validation uses for rule messages and time measurements. The
 * plain level methods pass each line on without asking, while rule messages and durations appear
 * only when trace is on. A measurement is a pair of calls: startZeitmessung returns a start mark,
 * which a duration method takes later. Since trace can be switched between the two, the mark may
 * hold no time, and that case has to give a usable line as well.
 */
#include "rules/ValidationLogger.h"

#include "RuntimeFakes.h"

#include <gtest/gtest.h>

using namespace tarvekrules_35_0;
using kelo_rules_test::MapDaten;
using kelo_rules_test::RecordingLogger;

namespace {

TEST(ValidationLoggerTest, TraceOffWritesNothingAndReadsNoClock)
{
    RecordingLogger logger;
    ValidationLogger vl(&logger);
    MapDaten daten;
    RtExternalIdentifier id("3000901", {1, 1}, -2);

    vl.regelNichtAusgewertet("/USt2A/X/USt_1", "Grund");
    vl.regelFeuert("/USt2A/X/USt_1", id, &daten);
    vl.regelWirdGeprueft("USt_1");
    ValidationLogger::Zeitpunkt start = vl.startZeitmessung();
    // With trace off the mark is the special value not_a_date_time, so no clock needs to be read.
    EXPECT_TRUE(start.is_not_a_date_time());
    // The same object comes back on each call, so a reference to it stays usable.
    EXPECT_EQ(&ValidationLogger::keinZeitpunkt(), &ValidationLogger::keinZeitpunkt());
    vl.logDauer("Die Validierung der neuen Schnittstelle benoetigt ", start);
    vl.logRegelDauer("USt_1", 2, start);
    EXPECT_TRUE(logger.lines.empty());
}

TEST(ValidationLoggerTest, ForwardersPassEverythingThroughRegardlessOfTrace)
{
    // Info, trace, error and fatal stay switched off here, and their lines must arrive all the
    // same.
    RecordingLogger logger;
    logger.debugOn = true;
    logger.warnOn = true;
    ValidationLogger vl(&logger);
    vl.info("i");
    vl.trace("t");
    vl.debug("d");
    vl.error("e");
    vl.fatal("f");
    vl.warn("w");
    ASSERT_EQ(6u, logger.lines.size());
    // The order has to match the calls above, as lines are compared by position.
    const char* levels[] = {"info", "trace", "debug", "error", "fatal", "warn"};
    const char* texts[] = {"i", "t", "d", "e", "f", "w"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(levels[i], logger.lines[i].level);
        EXPECT_EQ(texts[i], logger.lines[i].text);
    }
    // Only debug and warn are on, so a query passed to the wrong method would show.
    EXPECT_TRUE(vl.isDebugEnabled());
    EXPECT_FALSE(vl.isTraceEnabled());
    EXPECT_FALSE(vl.isInfoEnabled());
    EXPECT_TRUE(vl.isWarnEnabled());
    EXPECT_FALSE(vl.isErrorEnabled());
    EXPECT_FALSE(vl.isFatalEnabled());
    EXPECT_EQ(&logger, vl.getLogger());
}

TEST(ValidationLoggerTest, RuleTraceTextsWithTraceOn)
{
    RecordingLogger logger;
    logger.traceOn = true;
    ValidationLogger vl(&logger);
    MapDaten daten;
    RtExternalIdentifier id("3000901", {1, 1}, -2);

    vl.regelNichtAusgewertet("/USt2A/X/USt_1", "Felder fehlen");
    vl.regelFeuert("/USt2A/X/USt_1", id, &daten);
    vl.regelWirdGeprueft("USt_1");
    // Stops the test here if a line is missing, since the checks below index into the vector.
    ASSERT_EQ(3u, logger.lines.size());
    // The first two messages depend on the trace switch but are written at info level, although
    // infoOn is false.
    EXPECT_EQ("info", logger.lines[0].level);
    EXPECT_EQ("Regel </USt2A/X/USt_1> wird nicht ausgewertet. Felder fehlen", logger.lines[0].text);
    EXPECT_EQ("info", logger.lines[1].level);
    // The path comes from the data block, not from the identifier itself.
    EXPECT_EQ("Regel '/USt2A/X/USt_1' feuert fuer 'Pfad:3000901'", logger.lines[1].text);
    EXPECT_EQ("trace", logger.lines[2].level);
    EXPECT_EQ("Regel 'USt_1' wird geprueft.", logger.lines[2].text);
}

TEST(ValidationLoggerTest, DurationLinesCountMicrosecondsFromTheStartMark)
{
    RecordingLogger logger;
    logger.traceOn = true;
    ValidationLogger vl(&logger);
    EXPECT_FALSE(vl.startZeitmessung().is_not_a_date_time());

    // A start mark in the past gives at least that many microseconds.
    ValidationLogger::Zeitpunkt start =
        boost::posix_time::microsec_clock::local_time() - boost::posix_time::microseconds(250);
    struct Case {
        int vorkommen;
        const char* prefix;
    };
    // An occurrence of 1 is left out of the name; other numbers, 0 included, follow it in
    // brackets.
    const Case cases[] = {{1, "USt_30070: "}, {2, "USt_30070(2): "}, {0, "USt_30070(0): "}};
    for (const Case& c : cases) {
        logger.lines.clear();
        vl.logRegelDauer("USt_30070", c.vorkommen, start);
        ASSERT_EQ(1u, logger.lines.size());
        const std::string& line = logger.lines[0].text;
        EXPECT_EQ("trace", logger.lines[0].level);
        ASSERT_EQ(0u, line.find(c.prefix)) << line;
        // 9 is the length of " microsec"; the check keeps the substr below inside the line.
        ASSERT_GE(line.size(), std::string(c.prefix).size() + 9);
        EXPECT_EQ(" microsec", line.substr(line.size() - 9));
        // stoll reads the digits after the prefix and stops at the blank before the unit.
        long long micros = std::stoll(line.substr(std::string(c.prefix).size()));
        // Only a lower limit can be tested, because time goes on passing until the line is
        // written.
        EXPECT_GE(micros, 250);
    }

    logger.lines.clear();
    vl.logDauer("Die Validierung der neuen Schnittstelle benoetigt ", start);
    ASSERT_EQ(1u, logger.lines.size());
    // logDauer adds ": " itself, so a text that ends in a blank shows one before the colon.
    EXPECT_EQ(0u, logger.lines[0].text.find("Die Validierung der neuen Schnittstelle benoetigt : "));
}

TEST(ValidationLoggerTest, TraceSwitchedOnAfterTheStartMarkGivesZero)
{
    RecordingLogger logger;
    ValidationLogger vl(&logger);
    // Trace is still off, so the mark holds no time. The later calls must write 0 rather than
    // calculate with it.
    ValidationLogger::Zeitpunkt start = vl.startZeitmessung();
    logger.traceOn = true;
    vl.logRegelDauer("USt_30070", 1, start);
    vl.logDauer("Lauf", start);
    ASSERT_EQ(2u, logger.lines.size());
    EXPECT_EQ("USt_30070: 0 microsec", logger.lines[0].text);
    EXPECT_EQ("Lauf: 0 microsec", logger.lines[1].text);
}

} // namespace
