#ifndef KELO_HOST_IFACE_IHOSTLOGGER_H
#define KELO_HOST_IFACE_IHOSTLOGGER_H

#include <string>

namespace kelo {
namespace plugin2 {
namespace iface {

// The host's log. One logger serves the whole process; the plug-in never
// deletes it.
class IHostLogger {
public:
    virtual ~IHostLogger() {}
    // Writes one line at the level: 0 trace, 1 debug, 2 info, 3 warning,
    // 4 error.
    virtual void log(int level, const std::string& text) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
