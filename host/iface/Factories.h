#ifndef KELO_HOST_IFACE_FACTORIES_H
#define KELO_HOST_IFACE_FACTORIES_H

#include "host/iface/IFilePath.h"
#include "host/iface/IFileSystemObject.h"
#include "host/iface/IHersteller.h"
#include "host/iface/IHostLogger.h"
#include "host/iface/IHostSettings.h"
#include "host/iface/IKeyChecker.h"
#include "host/iface/IProgress.h"
#include "host/iface/IServiceContext.h"

namespace kelo {
namespace plugin2 {
namespace iface {

// Ids of the host's factory functions.
enum FactoryId {
    FACTORY_SETTINGS = 1,
    FACTORY_FILE_PATH = 2,
    FACTORY_FILE_SYSTEM = 3,
    FACTORY_PROGRESS = 4,
    FACTORY_KEY_CHECKER = 6,
    FACTORY_HERSTELLER = 7,
    FACTORY_LOGGER = 8
};

// The untyped form in which the host hands out a factory; cast it to the type
// of its id below before calling it.
typedef void (*FactoryFunc)();

// Settings: the host's own object, never deleted by the caller.
typedef IHostSettings* (*SettingsFactory)(IServiceContext* context);
// The objects of ids 2, 3, 4, 6 and 7 are new; the caller deletes them.
typedef IFilePath* (*FilePathFactory)(IServiceContext* context);
typedef IFileSystemObject* (*FileSystemFactory)(IServiceContext* context);
typedef IProgress* (*ProgressFactory)(IServiceContext* context);
typedef IKeyChecker* (*KeyCheckerFactory)(IServiceContext* context);
typedef IHersteller* (*HerstellerFactory)(IServiceContext* context);
// Logger: always the same object, never deleted by the caller.
typedef IHostLogger* (*LoggerFactory)();

// The factory under the id, or null when the host offers none. A factory may
// still give null.
FactoryFunc getFactoryFuncById(int id);

// getFactoryFuncById cast to the factory type of its id, e.g.
// getFactory<SettingsFactory>(FACTORY_SETTINGS).
template <typename Factory>
Factory getFactory(int id) {
    return reinterpret_cast<Factory>(getFactoryFuncById(id));
}

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
