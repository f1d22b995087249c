#include "host/fakes/FakeKeys.h"

namespace kelo {
namespace host {

FakeKeyChecker::FakeKeyChecker(KeyCheckerJournal& journal) : journal_(journal) {
    ++journal_.created;
}

FakeKeyChecker::~FakeKeyChecker() {
    ++journal_.destroyed;
}

int FakeKeyChecker::check(const std::string& key) {
    journal_.checkedKeys.push_back(key);
    return journal_.answer;
}

FakeHersteller::FakeHersteller(HerstellerJournal& journal) : journal_(journal) {
    ++journal_.created;
}

FakeHersteller::~FakeHersteller() {
    ++journal_.destroyed;
}

void FakeHersteller::setHerstellerId(const std::string& herstellerId) {
    journal_.selectedIds.push_back(herstellerId);
    selected_ = herstellerId;
}

bool FakeHersteller::hatEigenschaft(int eigenschaft) {
    auto found = journal_.eigenschaften.find(selected_);
    return found != journal_.eigenschaften.end() && found->second.count(eigenschaft) != 0;
}

}  // namespace host
}  // namespace kelo
