#ifndef KELO_HOST_IFACE_PLUGINEXPORTS_H
#define KELO_HOST_IFACE_PLUGINEXPORTS_H

#include <list>

#include "host/iface/IPluginHost.h"
#include "host/iface/IProcessingInfoService.h"
#include "host/iface/ISchemaResolverService.h"
#include "host/iface/ISelectListService.h"
#include "host/iface/IServiceContext.h"
#include "host/iface/ITarvekDataProcessingService.h"

// The types of the functions that a plug-in exports under unmangled names,
// as the host looks them up after loading it.
namespace kelo {
namespace plugin2 {
namespace iface {

// Service types of the registration.
enum ServiceType {
    SERVICE_SELECT_LIST = 1,
    SERVICE_DATA_PROCESSING = 2,
    SERVICE_PROCESSING_INFO = 4,
    SERVICE_SCHEMA_RESOLVER = 7
};

typedef bool (*InitializeFunc)(IPluginHost* host);
typedef ITarvekDataProcessingService* (*DataProcessingFactory)(IServiceContext* context);
typedef IProcessingInfoService* (*ProcessingInfoFactory)(IServiceContext* context);
typedef ISchemaResolverService* (*SchemaResolverFactory)(IServiceContext* context);
typedef ISelectListService* (*SelectListFactory)(IServiceContext* context);
typedef void (*GetTypesFunc)(std::list<int>* types);
// The buffer must hold at least 16 bytes.
typedef void (*VersionFunc)(char* buffer);

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
