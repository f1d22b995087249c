#ifndef KELO_HOST_FAKES_FAKESERVICES_H
#define KELO_HOST_FAKES_FAKESERVICES_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "host/iface/IHostLogger.h"
#include "host/iface/IHostSettings.h"
#include "host/iface/IMessageCatalogue.h"
#include "host/iface/IProgress.h"

namespace kelo {
namespace host {

namespace iface = kelo::plugin2::iface;

// The fakes are safe for concurrent use, as the host's objects are: every fake records
// into its journal under a lock, so the plug-in may be stress-tested through them. The
// fakes a check reaches for every field or message (settings, logger, progress,
// catalogue) lock their own journal, so that threads checking at once meet only where
// they share an object; the others share one lock. Tests set up and read journals and
// tables while no plug-in call runs.
class JournalLock {
public:
    JournalLock() : lock_(mutex()) {}
    explicit JournalLock(std::mutex& own) : lock_(own) {}

private:
    static std::mutex& mutex();
    std::lock_guard<std::mutex> lock_;
};

// Settings from three tables. A key missing from the asked table answers 1
// and leaves the out value unchanged. Every asked key is recorded, unless
// `journal` is off: then a query only reads the tables and takes no lock, as a
// host that keeps no journal answers many threads at once.
class FakeHostSettings : public iface::IHostSettings {
public:
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;
    std::map<std::string, std::string> strings;
    std::vector<std::string> askedKeys;
    bool journal = true;

    int getInt(const std::string& key, int& value) override;
    int getBool(const std::string& key, bool& value) override;
    int getString(const std::string& key, std::string& value) override;

private:
    void record(const std::string& key);

    std::mutex mutex_;
};

// A logger that keeps the first `maxLines` lines unless `journal` is off and
// counts the rest in `dropped`, and copies every line to an echo stream when
// one is set, after `echoPrefix`. With neither it takes no lock. The bound
// keeps a process that checks a document of millions of unknown elements from
// keeping a warning for each of them.
class FakeHostLogger : public iface::IHostLogger {
public:
    struct Line {
        int level;
        std::string text;
    };

    static constexpr std::size_t DEFAULT_MAX_LINES = 100000;

    std::vector<Line> lines;
    std::size_t maxLines = DEFAULT_MAX_LINES;
    std::size_t dropped = 0;
    std::ostream* echo = nullptr;
    std::string echoPrefix;
    bool journal = true;

    void log(int level, const std::string& text) override;

    std::vector<std::string> texts() const;
    // Whether some line holds the text.
    bool contains(const std::string& part) const;
    // The line that ends a shown log when lines were dropped; empty when none was.
    std::string droppedNote() const;
    void clear() {
        lines.clear();
        dropped = 0;
    }

private:
    std::mutex mutex_;
};

// What all progress reporters made from one journal reported.
struct ProgressJournal {
    struct Report {
        int phase;
        std::uint32_t current;
        std::uint32_t total;
    };

    std::vector<Report> reports;
    int created = 0;
    int destroyed = 0;
    std::mutex mutex;  // guards the above while reporters run
};

class FakeProgress : public iface::IProgress {
public:
    explicit FakeProgress(ProgressJournal& journal);
    ~FakeProgress() override;
    void report(int phase, std::uint32_t current, std::uint32_t total) override;

private:
    ProgressJournal& journal_;
};

// Texts by id; an id without text answers "Meldung " followed by the id.
// Every asked id is recorded.
class FakeMessageCatalogue : public iface::IMessageCatalogue {
public:
    std::map<int, std::string> texts;
    std::vector<int> askedIds;

    std::string getText(int id) override;

private:
    std::mutex mutex_;
};

}  // namespace host
}  // namespace kelo

#endif
