#include "host/fakes/FakeHost.h"

#include <functional>

#include "host/StandInHost.h"

namespace kelo {
namespace host {
namespace {

// When fake is set, a maker of a new T built from arg (kept by value, so pass
// journals with std::ref); else a maker that gives null.
template <typename Interface, typename T, typename Arg>
Maker<Interface> makerOf(bool fake, Arg arg) {
    if (!fake) {
        return Maker<Interface>();
    }
    // The copied arg is a pointer or reference wrapper, so every object made reports into the same
    // journal.
    return [arg](iface::IServiceContext*) -> Interface* { return new T(arg); };
}

}  // namespace

FakeHost::FakeHost() {
    // These ids match the cases in offer; a new id needs an entry in both places.
    for (int id : {iface::FACTORY_SETTINGS, iface::FACTORY_FILE_PATH, iface::FACTORY_FILE_SYSTEM,
                   iface::FACTORY_PROGRESS, iface::FACTORY_KEY_CHECKER, iface::FACTORY_HERSTELLER,
                   iface::FACTORY_LOGGER}) {
        offer(id, Offer::Fake);
    }
}

FakeHost::~FakeHost() {
    // Runs before the members are destroyed, so the registry drops its pointers and makers while
    // their targets still exist.
    resetFactories();
}

void FakeHost::offer(int id, Offer what) {
    if (what == Offer::NoFactory) {
        removeFactory(id);
        return;
    }
    const bool fake = what == Offer::Fake;
    switch (id) {
        case iface::FACTORY_SETTINGS:
            setSettings(fake ? &settings : nullptr);
            break;
        case iface::FACTORY_LOGGER:
            setLogger(fake ? &logger : nullptr);
            break;
        case iface::FACTORY_FILE_PATH:
            setFilePathMaker(makerOf<iface::IFilePath, FakeFilePath>(fake, &paths));
            break;
        case iface::FACTORY_FILE_SYSTEM:
            setFileSystemMaker(makerOf<iface::IFileSystemObject, FakeFileSystemObject>(fake, std::ref(files)));
            break;
        case iface::FACTORY_PROGRESS:
            setProgressMaker(makerOf<iface::IProgress, FakeProgress>(fake, std::ref(progress)));
            break;
        case iface::FACTORY_KEY_CHECKER:
            setKeyCheckerMaker(makerOf<iface::IKeyChecker, FakeKeyChecker>(fake, std::ref(keys)));
            break;
        case iface::FACTORY_HERSTELLER:
            setHerstellerMaker(makerOf<iface::IHersteller, FakeHersteller>(fake, std::ref(hersteller)));
            break;
        // An unknown id is ignored here, though NoFactory passes any id to removeFactory.
        default:
            break;
    }
}

}  // namespace host
}  // namespace kelo
