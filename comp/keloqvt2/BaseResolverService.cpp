/*
 * Finds a carried schema by its file name and hands out the compressed bytes through the entry's
 * getter. The location and number queries give fixed answers, which a derived service can
 * override.
 */
#include "comp/keloqvt2/BaseResolverService.h"

namespace kelo {
namespace qvt2 {

BaseResolverService::BaseResolverService(kelo::plugin2::iface::IServiceContext* hostHandle,
                                         const SchemaEntry* schemas, std::size_t schemaCount)
    : BasePluginService(hostHandle), schemas_(schemas), schemaCount_(schemaCount) {}

bool BaseResolverService::getSchemaLocation(std::string&) {
    return false;
}

bool BaseResolverService::getAlternativeSchemaLocation(std::string&) {
    return false;
}

// On a miss only the plain size is written; the data pointer and the compressed size keep the
// caller's values, so the return value has to be tested first.
bool BaseResolverService::resolve(std::string name, const unsigned char** data,
                                  std::uint32_t* plainSize, std::uint32_t* compressedSize) {
    *plainSize = 0;
    for (std::size_t i = 0; i < schemaCount_; ++i) {
        if (schemas_[i].dateiname == name) {
            *data = schemas_[i].getter(plainSize, compressedSize);
            return true;
        }
    }
    return false;
}

std::string BaseResolverService::getSchemaNummer() {
    return "NN";
}

std::string BaseResolverService::getSchemaZusatz() {
    return std::string();
}

}  // namespace qvt2
}  // namespace kelo
