#ifndef KELO_HOST_IFACE_IHERSTELLER_H
#define KELO_HOST_IFACE_IHERSTELLER_H

#include <string>

namespace kelo {
namespace plugin2 {
namespace iface {

// The host's knowledge of software manufacturers; the plug-in deletes it.
class IHersteller {
public:
    virtual ~IHersteller() {}
    // Selects the manufacturer that the next questions are about.
    virtual void setHerstellerId(const std::string& herstellerId) = 0;
    // Whether the selected manufacturer has the property of that number.
    virtual bool hatEigenschaft(int eigenschaft) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
