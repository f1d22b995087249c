#include <map>
#include <utility>

#include "host/StandInHost.h"

namespace kelo {
namespace host {
namespace {

struct Registry {
    iface::IHostSettings* settings = nullptr;
    iface::IHostLogger* logger = nullptr;
    Maker<iface::IFilePath> filePath;
    Maker<iface::IFileSystemObject> fileSystem;
    Maker<iface::IProgress> progress;
    Maker<iface::IKeyChecker> keyChecker;
    Maker<iface::IHersteller> hersteller;
    std::map<int, bool> offered{{iface::FACTORY_SETTINGS, true}, {iface::FACTORY_LOGGER, true}};
    std::map<int, int> lookups;
    std::map<int, std::vector<iface::IServiceContext*>> calls;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

template <typename T>
T* make(int id, const Maker<T>& maker, iface::IServiceContext* context) {
    registry().calls[id].push_back(context);
    // A copy, so that a maker may replace itself while it runs.
    Maker<T> current = maker;
    return current ? current(context) : nullptr;
}

iface::IHostSettings* settingsFactory(iface::IServiceContext* context) {
    registry().calls[iface::FACTORY_SETTINGS].push_back(context);
    return registry().settings;
}

iface::IFilePath* filePathFactory(iface::IServiceContext* context) {
    return make(iface::FACTORY_FILE_PATH, registry().filePath, context);
}

iface::IFileSystemObject* fileSystemFactory(iface::IServiceContext* context) {
    return make(iface::FACTORY_FILE_SYSTEM, registry().fileSystem, context);
}

iface::IProgress* progressFactory(iface::IServiceContext* context) {
    return make(iface::FACTORY_PROGRESS, registry().progress, context);
}

iface::IKeyChecker* keyCheckerFactory(iface::IServiceContext* context) {
    return make(iface::FACTORY_KEY_CHECKER, registry().keyChecker, context);
}

iface::IHersteller* herstellerFactory(iface::IServiceContext* context) {
    return make(iface::FACTORY_HERSTELLER, registry().hersteller, context);
}

iface::IHostLogger* loggerFactory() {
    registry().calls[iface::FACTORY_LOGGER].push_back(nullptr);
    return registry().logger;
}

template <typename F>
iface::FactoryFunc untyped(F factory) {
    return reinterpret_cast<iface::FactoryFunc>(factory);
}

}  // namespace

void setSettings(iface::IHostSettings* settings) {
    registry().settings = settings;
    registry().offered[iface::FACTORY_SETTINGS] = true;
}

void setLogger(iface::IHostLogger* logger) {
    registry().logger = logger;
    registry().offered[iface::FACTORY_LOGGER] = true;
}

void setFilePathMaker(Maker<iface::IFilePath> maker) {
    registry().filePath = std::move(maker);
    registry().offered[iface::FACTORY_FILE_PATH] = true;
}

void setFileSystemMaker(Maker<iface::IFileSystemObject> maker) {
    registry().fileSystem = std::move(maker);
    registry().offered[iface::FACTORY_FILE_SYSTEM] = true;
}

void setProgressMaker(Maker<iface::IProgress> maker) {
    registry().progress = std::move(maker);
    registry().offered[iface::FACTORY_PROGRESS] = true;
}

void setKeyCheckerMaker(Maker<iface::IKeyChecker> maker) {
    registry().keyChecker = std::move(maker);
    registry().offered[iface::FACTORY_KEY_CHECKER] = true;
}

void setHerstellerMaker(Maker<iface::IHersteller> maker) {
    registry().hersteller = std::move(maker);
    registry().offered[iface::FACTORY_HERSTELLER] = true;
}

void removeFactory(int id) {
    registry().offered[id] = false;
}

void resetFactories() {
    registry() = Registry();
}

int lookupCount(int id) {
    auto found = registry().lookups.find(id);
    return found == registry().lookups.end() ? 0 : found->second;
}

std::vector<iface::IServiceContext*> factoryCalls(int id) {
    auto found = registry().calls.find(id);
    return found == registry().calls.end() ? std::vector<iface::IServiceContext*>() : found->second;
}

}  // namespace host

namespace plugin2 {
namespace iface {

FactoryFunc getFactoryFuncById(int id) {
    host::Registry& reg = host::registry();
    ++reg.lookups[id];
    auto offered = reg.offered.find(id);
    if (offered == reg.offered.end() || !offered->second) {
        return nullptr;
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
