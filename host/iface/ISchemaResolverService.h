#ifndef KELO_HOST_IFACE_ISCHEMARESOLVERSERVICE_H
#define KELO_HOST_IFACE_ISCHEMARESOLVERSERVICE_H

#include <cstdint>
#include <string>

#include "host/iface/IServiceContext.h"

namespace kelo {
namespace plugin2 {
namespace iface {

// Hands the host the XML schemas that the plug-in carries. Owned by the host
// once made; deleting it deletes its context.
class ISchemaResolverService {
public:
    virtual ~ISchemaResolverService() {}
    virtual bool getSchemaLocation(std::string& location) = 0;
    virtual bool getAlternativeSchemaLocation(std::string& location) = 0;
    // The schema of that file name as a zlib stream (the plug-in's constant
    // data), with the sizes of its plain text and of the stream.
    virtual bool resolve(std::string name, const unsigned char** data, std::uint32_t* plainSize,
                         std::uint32_t* compressedSize) = 0;
    virtual std::string getSchemaNummer() = 0;
    virtual std::string getSchemaZusatz() = 0;
    virtual IServiceContext* getHostHandle() const = 0;
    virtual IServiceContext* getHostHandle2() const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
