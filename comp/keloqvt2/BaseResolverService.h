#ifndef KELO_COMP_KELOQVT2_BASERESOLVERSERVICE_H
#define KELO_COMP_KELOQVT2_BASERESOLVERSERVICE_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "comp/keloqvt2/BasePluginService.h"
#include "host/iface/ISchemaResolverService.h"

namespace kelo {
namespace qvt2 {

// One schema that the library carries: its file name and the getter of its
// zlib stream, which gives the stream's address and sets the plain and the
// compressed size.
struct SchemaEntry {
    typedef const unsigned char* (*Getter)(std::uint32_t* plainSize, std::uint32_t* compressedSize);
    std::string dateiname;
    Getter getter;
};

// Resolves schema names against a constant table of carried schemas. The
// table is not owned and must outlive the service. Read-only; a service
// serves one thread at a time.
class BaseResolverService : public BasePluginService<kelo::plugin2::iface::ISchemaResolverService> {
public:
    BaseResolverService(kelo::plugin2::iface::IServiceContext* hostHandle, const SchemaEntry* schemas,
                        std::size_t schemaCount);

    bool getSchemaLocation(std::string& location) override;
    bool getAlternativeSchemaLocation(std::string& location) override;
    // The first entry of exactly that name; false with a plain size of 0
    // when there is none.
    bool resolve(std::string name, const unsigned char** data, std::uint32_t* plainSize,
                 std::uint32_t* compressedSize) override;
    std::string getSchemaNummer() override;
    std::string getSchemaZusatz() override;

private:
    const SchemaEntry* schemas_;
    std::size_t schemaCount_;
};

}  // namespace qvt2
}  // namespace kelo

#endif
