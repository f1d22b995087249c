#ifndef KELO_HOST_IFACE_IMESSAGECATALOGUE_H
#define KELO_HOST_IFACE_IMESSAGECATALOGUE_H

#include <string>

namespace kelo {
namespace plugin2 {
namespace iface {

// The host's texts of the error ids of the frame's own checks.
class IMessageCatalogue {
public:
    virtual ~IMessageCatalogue() {}
    virtual std::string getText(int id) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
