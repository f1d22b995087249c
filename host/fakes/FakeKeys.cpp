/*
 * Answers key checks and manufacturer queries from journals that a test fills in, and records what
 * was asked. Objects made from one journal share its answers and counters, but each manufacturer
 * object keeps its own selection.
 */
#include "host/fakes/FakeKeys.h"

#include "host/fakes/FakeServices.h"

namespace kelo {
namespace host {

FakeKeyChecker::FakeKeyChecker(KeyCheckerJournal& journal) : journal_(journal) {
    const JournalLock lock;
    ++journal_.created;
}

FakeKeyChecker::~FakeKeyChecker() {
    const JournalLock lock;
    ++journal_.destroyed;
}

int FakeKeyChecker::check(const std::string& key) {
    const JournalLock lock;
    journal_.checkedKeys.push_back(key);
    // The answer is read at call time and does not depend on the key.
    return journal_.answer;
}

FakeHersteller::FakeHersteller(HerstellerJournal& journal) : journal_(journal) {
    const JournalLock lock;
    ++journal_.created;
}

FakeHersteller::~FakeHersteller() {
    const JournalLock lock;
    ++journal_.destroyed;
}

void FakeHersteller::setHerstellerId(const std::string& herstellerId) {
    const JournalLock lock;
    journal_.selectedIds.push_back(herstellerId);
    selected_ = herstellerId;
}

bool FakeHersteller::hatEigenschaft(int eigenschaft) {
    const JournalLock lock;
    // find, unlike operator[], adds no entry for an unknown manufacturer.
    auto found = journal_.eigenschaften.find(selected_);
    return found != journal_.eigenschaften.end() && found->second.count(eigenschaft) != 0;
}

}  // namespace host
}  // namespace kelo
