/*
 * Keeps host fakes that answer from in-memory tables and note in journals what was asked of them
 * or told to them. Settings, logger and catalogue each take their own mutex for one entry at a
 * time, while reporters built on one ProgressJournal share the mutex inside it. The lookups and
 * the log summaries take no lock for what they read, so tables, switches and limits must be set
 * before threads start and read back after they end.
 */
#include "host/fakes/FakeServices.h"

#include <ostream>

namespace kelo {
namespace host {

std::mutex& JournalLock::mutex() {
    // A function-local static is initialised once, on first use, even when several threads arrive
    // together.
    static std::mutex journals;
    return journals;
}

namespace {

template <typename T>
int lookUp(const std::map<std::string, T>& table, const std::string& key, T& value) {
    auto found = table.find(key);
    if (found == table.end()) {
        return 1;
    }
    value = found->second;
    return 0;
}

}  // namespace

void FakeHostSettings::record(const std::string& key) {
    if (!journal) return;
    const JournalLock lock(mutex_);
    askedKeys.push_back(key);
}

int FakeHostSettings::getInt(const std::string& key, int& value) {
    record(key);
    // The lock is already released here, which is sound only while nobody changes the table.
    return lookUp(ints, key, value);
}

int FakeHostSettings::getBool(const std::string& key, bool& value) {
    record(key);
    return lookUp(bools, key, value);
}

int FakeHostSettings::getString(const std::string& key, std::string& value) {
    record(key);
    return lookUp(strings, key, value);
}

void FakeHostLogger::log(int level, const std::string& text) {
    if (!journal && echo == nullptr) return;
    const JournalLock lock(mutex_);
    if (journal) {
        // With maxLines 2, a third line is not stored but raises dropped to 1; the echo below
        // still gets it.
        if (lines.size() < maxLines) {
            lines.push_back(Line{level, text});
        } else {
            ++dropped;
        }
    }
    // Still under the lock, so threads sharing this logger cannot mix their lines on the stream.
    if (echo != nullptr) {
        *echo << echoPrefix << level << ' ' << text << '\n';
    }
}

std::vector<std::string> FakeHostLogger::texts() const {
    std::vector<std::string> result;
    result.reserve(lines.size());
    for (const Line& line : lines) {
        result.push_back(line.text);
    }
    return result;
}

// Searches kept lines only: text in a dropped line is not found.
bool FakeHostLogger::contains(const std::string& part) const {
    for (const Line& line : lines) {
        if (line.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string FakeHostLogger::droppedNote() const {
    if (dropped == 0) return std::string();
    return "... " + std::to_string(dropped) + " weitere Protokollzeilen nach den ersten " + std::to_string(maxLines) +
           " nicht aufbewahrt";
}

// Holds a reference, so the journal must outlive the reporter. created minus destroyed is the
// number of reporters still alive.
FakeProgress::FakeProgress(ProgressJournal& journal) : journal_(journal) {
    const JournalLock lock(journal_.mutex);
    ++journal_.created;
}

FakeProgress::~FakeProgress() {
    const JournalLock lock(journal_.mutex);
    ++journal_.destroyed;
}

void FakeProgress::report(int phase, std::uint32_t current, std::uint32_t total) {
    const JournalLock lock(journal_.mutex);
    journal_.reports.push_back(ProgressJournal::Report{phase, current, total});
}

std::string FakeMessageCatalogue::getText(int id) {
    const JournalLock lock(mutex_);
    askedIds.push_back(id);
    auto found = texts.find(id);
    return found == texts.end() ? "Meldung " + std::to_string(id) : found->second;
}

}  // namespace host
}  // namespace kelo
