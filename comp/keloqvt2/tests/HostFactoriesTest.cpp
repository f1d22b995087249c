#include <gtest/gtest.h>

#include <cstdlib>

#include "comp/keloqvt2/HostFactories.h"
#include "host/StandInHost.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeServices.h"

namespace {

using kelo::host::FakeHost;
using kelo::host::Offer;
namespace iface = kelo::plugin2::iface;

// Each in a fresh process, so that the first lookup happens inside it: the answer of the first
// lookup is kept, a missing factory too, and the host is asked once.
TEST(HostFactoriesDeathTest, FirstLookupIsKeptForTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            FakeHost host;
            host.offer(iface::FACTORY_SETTINGS, Offer::NoFactory);
            bool kept = kelo::qvt2::processSettingsFactory() == nullptr;
            host.offer(iface::FACTORY_SETTINGS, Offer::Fake);
            kept = kept && kelo::qvt2::processSettingsFactory() == nullptr;
            std::exit(kept && kelo::host::lookupCount(iface::FACTORY_SETTINGS) == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            FakeHost host;
            const iface::SettingsFactory first = kelo::qvt2::processSettingsFactory();
            host.offer(iface::FACTORY_SETTINGS, Offer::NoFactory);
            const bool kept = first != nullptr && kelo::qvt2::processSettingsFactory() == first;
            std::exit(kept && kelo::host::lookupCount(iface::FACTORY_SETTINGS) == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
