#ifndef KELO_HOST_IFACE_IPROGRESS_H
#define KELO_HOST_IFACE_IPROGRESS_H

#include <cstdint>

namespace kelo {
namespace plugin2 {
namespace iface {

// Progress reporter of one operation; the plug-in deletes it when done.
class IProgress {
public:
    virtual ~IProgress() {}
    // phase: what is running (10 reading, 20 writing, 30 processing);
    // current of total units are done.
    virtual void report(int phase, std::uint32_t current, std::uint32_t total) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
