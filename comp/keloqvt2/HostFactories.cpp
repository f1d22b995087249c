/*
 * Looks up two host factories on first use and keeps each result, null included, in a
 * function-local static, so later calls need no lookup.
 */
#include "comp/keloqvt2/HostFactories.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;

iface::LoggerFactory processLoggerFactory() {
    static const iface::LoggerFactory factory = iface::getFactory<iface::LoggerFactory>(iface::FACTORY_LOGGER);
    return factory;
}

iface::SettingsFactory processSettingsFactory() {
    static const iface::SettingsFactory factory =
        iface::getFactory<iface::SettingsFactory>(iface::FACTORY_SETTINGS);
    return factory;
}

}  // namespace qvt2
}  // namespace kelo
