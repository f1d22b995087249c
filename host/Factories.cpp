#include <map>
#include <mutex>
#include <utility>

#include "host/StandInHost.h"

namespace kelo {
namespace host {
namespace {

// The default member values are the start state: resetFactories swaps in a fresh instance, so a
// new field needs a default that means "not set".
struct Registry {
    iface::IHostSettings* settings = nullptr;
    iface::IHostLogger* logger = nullptr;
    Maker<iface::IFilePath> filePath;
    Maker<iface::IFileSystemObject> fileSystem;
    Maker<iface::IProgress> progress;
    Maker<iface::IKeyChecker> keyChecker;
    Maker<iface::IHersteller> hersteller;
    // Kept apart from the pointers and makers, so that an id can have a factory that gives null.
    // An id missing from this map counts as not offered.
    std::map<int, bool> offered{{iface::FACTORY_SETTINGS, true}, {iface::FACTORY_LOGGER, true}};
    std::map<int, int> lookups;
    bool recordCalls = false;
    std::map<int, std::vector<iface::IServiceContext*>> calls;
};

// The plug-in looks factories up from many threads at once; every access to the registry
// holds this mutex. Makers run outside it, so that a maker may use the registry.
std::mutex& registryMutex() {
    // Not recursive: code that holds it must not call a setter or another entry point of the
    // registry, or the thread would block on itself.
    static std::mutex mutex;
    return mutex;
}

// Takes no lock itself; the caller must hold registryMutex for as long as it uses the reference.
Registry& registry() {
    static Registry instance;
    return instance;
}

typedef std::lock_guard<std::mutex> Lock;

// Under the registry lock. The plug-in calls factories on every check, so the journal is
// only kept while a test asks for it; else it would grow for as long as the process runs.
void noteCall(int id, iface::IServiceContext* context) {
    if (registry().recordCalls) registry().calls[id].push_back(context);
}

// The member pointer selects the maker, so one body serves five ids. A call is noted even when the
// maker is empty or gives null.
template <typename T>
T* make(int id, Maker<T> Registry::*maker, iface::IServiceContext* context) {
    Maker<T> current;
    {
        const Lock lock(registryMutex());
        noteCall(id, context);
        // A copy, so that a maker may replace itself while it runs.
        current = registry().*maker;
    }
    // Calling an empty std::function would throw, hence the test. The local copy stays valid even
    // if another thread replaces or resets the maker meanwhile.
    return current ? current(context) : nullptr;
}

iface::IHostSettings* settingsFactory(iface::IServiceContext* context) {
    const Lock lock(registryMutex());
    noteCall(iface::FACTORY_SETTINGS, context);
    return registry().settings;
}

iface::IFilePath* filePathFactory(iface::IServiceContext* context) {
    return make(iface::FACTORY_FILE_PATH, &Registry::filePath, context);
}

iface::IFileSystemObject* fileSystemFactory(iface::IServiceContext* context) {
    return make(iface::FACTORY_FILE_SYSTEM, &Registry::fileSystem, context);
}

iface::IProgress* progressFactory(iface::IServiceContext* context) {
    return make(iface::FACTORY_PROGRESS, &Registry::progress, context);
}

iface::IKeyChecker* keyCheckerFactory(iface::IServiceContext* context) {
    return make(iface::FACTORY_KEY_CHECKER, &Registry::keyChecker, context);
}

iface::IHersteller* herstellerFactory(iface::IServiceContext* context) {
    return make(iface::FACTORY_HERSTELLER, &Registry::hersteller, context);
}

iface::IHostLogger* loggerFactory() {
    const Lock lock(registryMutex());
    noteCall(iface::FACTORY_LOGGER, nullptr);
    return registry().logger;
}

// Sets a maker under the lock; the old one is destroyed after the lock is left.
template <typename T>
void setMaker(int id, Maker<T> Registry::*slot, Maker<T> maker) {
    {
        // The inner block ends the lock before the parameter, which holds the old maker after the
        // swap, is destroyed; objects captured by that maker may then use the registry in their
        // destructors.
        const Lock lock(registryMutex());
        std::swap(registry().*slot, maker);
        registry().offered[id] = true;
    }
}

// The factories differ in return type, and the logger's takes no context. The cast only carries
// the pointer: a caller must cast it back to the function's exact type before calling it.
template <typename F>
iface::FactoryFunc untyped(F factory) {
    return reinterpret_cast<iface::FactoryFunc>(factory);
}

}  // namespace

void setSettings(iface::IHostSettings* settings) {
    const Lock lock(registryMutex());
    registry().settings = settings;
    registry().offered[iface::FACTORY_SETTINGS] = true;
}

void setLogger(iface::IHostLogger* logger) {
    const Lock lock(registryMutex());
    registry().logger = logger;
    registry().offered[iface::FACTORY_LOGGER] = true;
}

void setFilePathMaker(Maker<iface::IFilePath> maker) {
    setMaker(iface::FACTORY_FILE_PATH, &Registry::filePath, std::move(maker));
}

void setFileSystemMaker(Maker<iface::IFileSystemObject> maker) {
    setMaker(iface::FACTORY_FILE_SYSTEM, &Registry::fileSystem, std::move(maker));
}

void setProgressMaker(Maker<iface::IProgress> maker) {
    setMaker(iface::FACTORY_PROGRESS, &Registry::progress, std::move(maker));
}

void setKeyCheckerMaker(Maker<iface::IKeyChecker> maker) {
    setMaker(iface::FACTORY_KEY_CHECKER, &Registry::keyChecker, std::move(maker));
}

void setHerstellerMaker(Maker<iface::IHersteller> maker) {
    setMaker(iface::FACTORY_HERSTELLER, &Registry::hersteller, std::move(maker));
}

// The object or maker stays set: later lookups answer null, but a function fetched earlier still
// gives what it gave before.
void removeFactory(int id) {
    const Lock lock(registryMutex());
    registry().offered[id] = false;
}

void resetFactories() {
    // Declared before the lock and so destroyed after it: the old makers, swapped into this
    // object, go once the mutex is free.
    Registry fresh;
    const Lock lock(registryMutex());
    std::swap(registry(), fresh);
}

void recordFactoryCalls(bool on) {
    const Lock lock(registryMutex());
    registry().recordCalls = on;
}

int lookupCount(int id) {
    const Lock lock(registryMutex());
    auto found = registry().lookups.find(id);
    return found == registry().lookups.end() ? 0 : found->second;
}

std::vector<iface::IServiceContext*> factoryCalls(int id) {
    const Lock lock(registryMutex());
    auto found = registry().calls.find(id);
    return found == registry().calls.end() ? std::vector<iface::IServiceContext*>() : found->second;
}

}  // namespace host

namespace plugin2 {
namespace iface {

FactoryFunc getFactoryFuncById(int id) {
    {
        const host::Lock lock(host::registryMutex());
        host::Registry& reg = host::registry();
        // Counted before the check, so refused lookups count too: two lookups of an id that was
        // never set both answer null and make lookupCount 2.
        ++reg.lookups[id];
        auto offered = reg.offered.find(id);
        if (offered == reg.offered.end() || !offered->second) {
            return nullptr;
        }
    }
    switch (id) {
        case FACTORY_SETTINGS: return host::untyped(&host::settingsFactory);
        case FACTORY_FILE_PATH: return host::untyped(&host::filePathFactory);
        case FACTORY_FILE_SYSTEM: return host::untyped(&host::fileSystemFactory);
        case FACTORY_PROGRESS: return host::untyped(&host::progressFactory);
        case FACTORY_KEY_CHECKER: return host::untyped(&host::keyCheckerFactory);
        case FACTORY_HERSTELLER: return host::untyped(&host::herstellerFactory);
        case FACTORY_LOGGER: return host::untyped(&host::loggerFactory);
        default: return nullptr;
    }
}

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo
