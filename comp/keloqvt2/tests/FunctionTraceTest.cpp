/*
 * The tests check the entry and exit lines a FunctionTrace writes on construction and destruction,
 * and the free log functions beside it, by reading the lines a fake host's logger has collected.
 * Each trace test builds its FakeHost first, since the logger is reached through it. The last test
 * needs no host and checks only how a log line is composed.
 */
#include <gtest/gtest.h>

#include <locale>
#include <stdexcept>
#include <string>

#include "comp/keloqvt2/FunctionTrace.h"
#include "host/StandInHost.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeServices.h"

namespace {

using kelo::host::FakeHost;
using kelo::host::FakeHostLogger;
using kelo::host::Offer;
using kelo::qvt2::FunctionTrace;
namespace iface = kelo::plugin2::iface;

TEST(FunctionTraceTest, WritesEntryAndExitLinesAtItsLevel) {
    struct Case {
        int level;
        const char* name;
    } cases[] = {
        {2, "kelo::qvt2::SelectListService::getSelectList"},
        {0, "kelo::ust::UStVorbereitung::evaluate"},
        {4, ""},
    };
    for (const Case& c : cases) {
        // A fresh host for each case lets the line counts start at zero.
        FakeHost host;
        {
            FunctionTrace trace(c.level, c.name);
            ASSERT_EQ(host.logger.lines.size(), 1u);
        }
        ASSERT_EQ(host.logger.lines.size(), 2u);
        EXPECT_EQ(host.logger.lines[0].text, std::string("{{ Einstieg >>") + c.name + "<<");
        EXPECT_EQ(host.logger.lines[1].text, std::string("}} Ausstieg >>") + c.name + "<<");
        EXPECT_EQ(host.logger.lines[0].level, c.level);
        EXPECT_EQ(host.logger.lines[1].level, c.level);
    }
}

// The trace is left by stack unwinding and not by a normal return, so its destructor has to write
// the exit line after "innen".
void tracedAndThrowing() {
    FunctionTrace trace(2, "kelo::qvt2::ErklaerungssteuerReader::readTds");
    kelo::qvt2::writeLog(3, "innen");
    throw std::runtime_error("Abbruch");
}

TEST(FunctionTraceTest, ExitLineFollowsWhenAnExceptionLeaves) {
    FakeHost host;
    EXPECT_THROW(tracedAndThrowing(), std::runtime_error);
    EXPECT_EQ(host.logger.texts(),
              (std::vector<std::string>{"{{ Einstieg >>kelo::qvt2::ErklaerungssteuerReader::readTds<<",
                                        "innen",
                                        "}} Ausstieg >>kelo::qvt2::ErklaerungssteuerReader::readTds<<"}));
}

TEST(FunctionTraceTest, ExitLineGoesToTheLoggerOfTheEntry) {
    FakeHost host;
    FakeHostLogger later;
    {
        FunctionTrace trace(1, "f");
        // The logger changes while the trace is open. The trace has to hold on to the logger of
        // its entry line, or the pair would be split over two logs, while writeLog asks for the
        // current one.
        kelo::host::setLogger(&later);
        kelo::qvt2::writeLog(1, "dazwischen");
    }
    EXPECT_EQ(host.logger.texts(), (std::vector<std::string>{"{{ Einstieg >>f<<", "}} Ausstieg >>f<<"}));
    EXPECT_EQ(later.texts(), std::vector<std::string>{"dazwischen"}) << "other lines fetch anew";
}

TEST(FunctionTraceTest, SilentWithoutLogger) {
    FakeHost host;
    // The factory is there but hands out a null logger.
    host.offer(iface::FACTORY_LOGGER, Offer::NullObject);
    EXPECT_EQ(kelo::qvt2::getLogger(), nullptr);
    EXPECT_NO_THROW({
        FunctionTrace trace(2, "g");
        kelo::qvt2::writeLog(4, "verloren");
    });
    EXPECT_EQ(kelo::qvt2::getLogger(), nullptr);

    // A null logger is not remembered: once the factory delivers again, getLogger finds the
    // logger. The lines written in between are lost and not held back.
    host.offer(iface::FACTORY_LOGGER, Offer::Fake);
    EXPECT_EQ(kelo::qvt2::getLogger(), &host.logger);
    EXPECT_TRUE(host.logger.lines.empty());
}

TEST(FunctionTraceTest, LooksTheFactoryUpOnce) {
    FakeHost host;
    kelo::qvt2::getLogger();
    // An earlier test in the same process may already have made the lookup, so the count can be 0
    // or 1 here; what matters is that it does not grow below.
    const int lookups = kelo::host::lookupCount(iface::FACTORY_LOGGER);
    EXPECT_LE(lookups, 1);
    for (int i = 0; i < 5; ++i) {
        FunctionTrace trace(0, "h");
        kelo::qvt2::writeLog(0, "Zeile");
    }
    // Five rounds of entry line, "Zeile" and exit line make 15.
    EXPECT_EQ(host.logger.lines.size(), 15u);
    EXPECT_EQ(kelo::host::lookupCount(iface::FACTORY_LOGGER), lookups);
}

struct GroupedNumbers : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    // The character's value is the group size, and the last group repeats, so 1234567 becomes
    // 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

TEST(LogStreamTest, ComposesInTheClassicLocale) {
    // The new locale takes ownership of the facet, which is why nothing deletes it here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GroupedNumbers));
    // A stream takes the global locale at construction, so both streams have to be made while the
    // grouping one is set.
    std::ostringstream grouped;
    grouped << 1234567;
    std::ostringstream line = kelo::qvt2::newLogStream();
    line << "Zeile " << 1234567 << " (Spalte " << 1.5 << ")";
    // Restored before the expectations, so that later tests do not run with grouped numbers.
    std::locale::global(previous);

    EXPECT_EQ(grouped.str(), "1.234.567") << "the global locale groups";
    EXPECT_EQ(line.str(), "Zeile 1234567 (Spalte 1.5)");
    // With badbit in the mask, a stream that goes bad while a line is composed throws instead of
    // quietly dropping text.
    EXPECT_TRUE(line.exceptions() & std::ios::badbit);
}

}  // namespace
