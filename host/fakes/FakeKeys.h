#ifndef KELO_HOST_FAKES_FAKEKEYS_H
#define KELO_HOST_FAKES_FAKEKEYS_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/iface/IHersteller.h"
#include "host/iface/IKeyChecker.h"

namespace kelo {
namespace host {

namespace iface = kelo::plugin2::iface;

// Shared by all key checkers made from it: the answer they give and the keys
// they were asked about.
struct KeyCheckerJournal {
    int answer = 0;
    std::vector<std::string> checkedKeys;
    int created = 0;
    int destroyed = 0;
};

class FakeKeyChecker : public iface::IKeyChecker {
public:
    explicit FakeKeyChecker(KeyCheckerJournal& journal);
    ~FakeKeyChecker() override;
    int check(const std::string& key) override;

private:
    KeyCheckerJournal& journal_;
};

// Shared by all manufacturer objects made from it: the properties of each
// manufacturer id and the ids that were selected.
struct HerstellerJournal {
    std::map<std::string, std::set<int>> eigenschaften;
    std::vector<std::string> selectedIds;
    int created = 0;
    int destroyed = 0;
};

// Answers for the manufacturer selected last; none selected has no property.
class FakeHersteller : public iface::IHersteller {
public:
    explicit FakeHersteller(HerstellerJournal& journal);
    ~FakeHersteller() override;
    void setHerstellerId(const std::string& herstellerId) override;
    bool hatEigenschaft(int eigenschaft) override;

private:
    HerstellerJournal& journal_;
    std::string selected_;
};

}  // namespace host
}  // namespace kelo

#endif
