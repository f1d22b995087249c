/*
 * Resolves the TDS schemas from the library's own table, which it hands to the base class, and
 * names a schema location only for schema version 11.
 */
#include "ust/SchemaResolverService.h"

#include "comp/keloqvt2/SchemaVersion.h"
#include "ust/UStKonstanten.h"

namespace kelo {
namespace ust {

SchemaResolverService::SchemaResolverService(kelo::plugin2::iface::IServiceContext* hostHandle)
    : BaseResolverService(hostHandle, schemaTabelle(), schemaAnzahl()) {}

bool SchemaResolverService::getSchemaLocation(std::string& location) {
    if (kelo::qvt2::getSchemaVersion(getHostHandle()) != kelo::qvt2::TDS_SCHEMA_VERSION_11) {
        return false;
    }
    location = "./tarvek11_tds_000002_extern.xsd";
    return true;
}

// The same number as in the file name above; change both together.
std::string SchemaResolverService::getSchemaNummer() {
    return "000002";
}

}  // namespace ust
}  // namespace kelo
