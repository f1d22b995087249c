#ifndef KELO_HOST_STANDINHOST_H
#define KELO_HOST_STANDINHOST_H

#include <functional>
#include <vector>

#include "host/iface/Factories.h"

// Control of the stand-in host's factory registry, for tests and the
// command-line host. The registry is process-wide and, like the real host's,
// safe for concurrent use: the plug-in may look factories up and call them from
// many threads at once, also while a test changes what they give.
//
// Each id is in one of three states: no factory (getFactoryFuncById answers
// null), a factory that gives null, or a factory that gives an object. The
// function handed out for an id never changes, so a caller may keep it; what
// it gives is looked up when it is called. Ids 1 (settings) and 8 (logger)
// start with a factory that gives null; the other ids start without one.
namespace kelo {
namespace host {

namespace iface = kelo::plugin2::iface;

template <typename T>
using Maker = std::function<T*(iface::IServiceContext*)>;

// Id 1 gives this object (not owned, may be null) to every caller.
void setSettings(iface::IHostSettings* settings);
// Id 8 gives this object (not owned, may be null).
void setLogger(iface::IHostLogger* logger);

// Ids 2, 3, 4, 6, 7: each call of the factory asks the maker; an empty maker
// gives null. The caller of the factory owns what the maker returns.
void setFilePathMaker(Maker<iface::IFilePath> maker);
void setFileSystemMaker(Maker<iface::IFileSystemObject> maker);
void setProgressMaker(Maker<iface::IProgress> maker);
void setKeyCheckerMaker(Maker<iface::IKeyChecker> maker);
void setHerstellerMaker(Maker<iface::IHersteller> maker);

// The host offers no factory under the id until it is set again.
void removeFactory(int id);
// Back to the start state; the counts and calls below are cleared and calls
// are no longer recorded.
void resetFactories();

// How often getFactoryFuncById was asked for the id.
int lookupCount(int id);
// Whether factory calls are recorded for factoryCalls; off at the start, since
// a process that checks many declarations would otherwise keep a record of
// every call for as long as it runs.
void recordFactoryCalls(bool on);
// The contexts with which the factory of the id was called while recording
// was on, in order (the logger's calls are listed with null).
std::vector<iface::IServiceContext*> factoryCalls(int id);

}  // namespace host
}  // namespace kelo

#endif
