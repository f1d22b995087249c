#ifndef KELO_UST_SCHEMARESOLVERSERVICE_H
#define KELO_UST_SCHEMARESOLVERSERVICE_H

#include <string>

#include "comp/keloqvt2/BaseResolverService.h"

namespace kelo {
namespace ust {

// The resolver of the two TDS schemas the library carries. Reads the host's
// schema-version setting; otherwise constant. One call per thread at a time.
class SchemaResolverService : public kelo::qvt2::BaseResolverService {
public:
    explicit SchemaResolverService(kelo::plugin2::iface::IServiceContext* hostHandle);

    // "./tarvek11_tds_000002_extern.xsd" for schema version 11; else false
    // with the location unchanged.
    bool getSchemaLocation(std::string& location) override;
    std::string getSchemaNummer() override;
};

}  // namespace ust
}  // namespace kelo

#endif
