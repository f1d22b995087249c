#ifndef KELO_HOST_FAKES_FAKEHOST_H
#define KELO_HOST_FAKES_FAKEHOST_H

#include "host/fakes/FakeFiles.h"
#include "host/fakes/FakeKeys.h"
#include "host/fakes/FakeServices.h"

namespace kelo {
namespace host {

// What the host offers under a factory id.
enum class Offer { NoFactory, NullObject, Fake };

// Puts fakes behind every factory id of the stand-in host for as long as it
// lives, and sets the registry back to its start state when it ends. Only one
// may live at a time. The objects that the factories make report into the
// journals below; settings and logger are the members themselves.
class FakeHost {
public:
    FakeHost();
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // Changes what the id gives; every id starts with Offer::Fake.
    void offer(int id, Offer what);

    FakeHostSettings settings;
    FakeHostLogger logger;
    ProgressJournal progress;
    FileSystemJournal files;
    FilePathJournal paths;
    KeyCheckerJournal keys;
    HerstellerJournal hersteller;
};

}  // namespace host
}  // namespace kelo

#endif
