#ifndef KELO_HOST_IFACE_IHOSTDATA_H
#define KELO_HOST_IFACE_IHOSTDATA_H

#include <cstdint>
#include <string>

#include "host/iface/IControlData.h"
#include "host/iface/INutzdaten.h"

namespace kelo {
namespace plugin2 {
namespace iface {

// A byte range of the request's declaration text: the declaration's data
// part.
struct NutzdatenBereich {
    const char* begin;
    std::uint32_t length;
};

// The request object handed to every service operation.
class IHostData {
public:
    virtual ~IHostData() {}
    // The declaration text.
    virtual const std::string& getXml() const = 0;
    // Never null; owned by the request object.
    virtual IControlData* getControlData() = 0;
    // The list handed over by setNutzdaten, or null.
    virtual INutzdaten* getNutzdaten() = 0;
    // The request object takes ownership of the list.
    virtual void setNutzdaten(INutzdaten* nutzdaten) = 0;
    // The range points into the text of getXml.
    virtual void setNutzdatenBereich(const NutzdatenBereich& bereich) = 0;
    // The declaration written back; the request object copies it.
    virtual void setNdsXml(const std::string& xml) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
