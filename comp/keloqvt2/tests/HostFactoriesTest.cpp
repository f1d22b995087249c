#include <gtest/gtest.h>

#include <cstdlib>

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/HostFactories.h"
#include "host/StandInHost.h"
#include "host/fakes/FakeHost.h"

namespace {

using kelo::host::FakeHost;
using kelo::host::Offer;
namespace iface = kelo::plugin2::iface;

// Each case in a fresh process, so that the first lookup happens inside it: the answer of the
// first lookup is kept, a missing factory too, and the host is asked once.
TEST(HostFactoriesDeathTest, FirstLookupIsKeptForTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        iface::FactoryId id;
        bool (*offered)();
    } cases[] = {
        {iface::FACTORY_LOGGER, [] { return kelo::qvt2::getLogger() != nullptr; }},
        {iface::FACTORY_SETTINGS, [] { return kelo::qvt2::processSettingsFactory() != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        for (const Offer first : {Offer::NoFactory, Offer::Fake}) {
            EXPECT_EXIT(
                {
                    FakeHost host;
                    host.offer(c.id, first);
                    const bool offered = c.offered();
                    host.offer(c.id, first == Offer::Fake ? Offer::NoFactory : Offer::Fake);
                    const bool kept = offered == (first == Offer::Fake) && c.offered() == offered;
                    std::exit(kept && kelo::host::lookupCount(c.id) == 1 ? 0 : 1);
                },
                ::testing::ExitedWithCode(0), "");
        }
    }
}

}  // namespace
