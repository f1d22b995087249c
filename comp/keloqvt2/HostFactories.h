#ifndef KELO_COMP_KELOQVT2_HOSTFACTORIES_H
#define KELO_COMP_KELOQVT2_HOSTFACTORIES_H

// The host factories that the plug-in looks up once per process instead of once per call: the
// logger's, which every log line uses, and the settings' of the rule run's logger adapter. Each
// is fetched on its first use and kept until the library is unloaded, a missing one too: a
// factory that the host offers only after that first use is never seen. Every other host object
// is looked up per call, through the call's processing environment or service context. The
// first use is guarded by the thread-safe initialisation of function-local statics; afterwards
// both are only read, so they are safe for concurrent use.

#include "host/iface/Factories.h"

namespace kelo {
namespace qvt2 {

// The factory of id 8 (the logger), or null when the host offered none at the first call.
kelo::plugin2::iface::LoggerFactory processLoggerFactory();
// The factory of id 1 (the settings), or null when the host offered none at the first call.
kelo::plugin2::iface::SettingsFactory processSettingsFactory();

}  // namespace qvt2
}  // namespace kelo

#endif
