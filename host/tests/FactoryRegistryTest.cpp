/*
 * Tests the registry through which factories are looked up by id. Its state is shared by the whole
 * process, so the fixture resets it around each test, and a FakeHost fills it for as long as it
 * lives. The tests look a factory up, call it, change what it gives through offer, setSettings or
 * setLogger, and call the same pointer again to show that a kept pointer follows the change. Calls
 * are recorded after recordFactoryCalls(true), and resetFactories clears both the records and the
 * lookup counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "host/StandInHost.h"
#include "host/fakes/FakeFiles.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeRequest.h"
#include "host/fakes/FakeServices.h"
#include "host/iface/Factories.h"

namespace {

using namespace kelo::host;
namespace iface = kelo::plugin2::iface;

class FactoryRegistryTest : public ::testing::Test {
protected:
    // The reset on both sides keeps a test independent of what ran before. The one in TearDown
    // also runs after a failed ASSERT has left the body early, when the registry could still point
    // at fakes that were locals of the test.
    void SetUp() override { resetFactories(); }
    void TearDown() override { resetFactories(); }

    // Calls the factory of an id that takes a context; deletes what it gives.
    static bool givesObject(int id, iface::IServiceContext* context) {
        // Each id has its own product type, and the object must be deleted through that type. The
        // temporary unique_ptr lives until the comparison is done and then deletes the object.
        // Settings and logger have no case because their factories hand out objects the host
        // keeps, which must not be deleted here.
        switch (id) {
            case iface::FACTORY_FILE_PATH:
                return std::unique_ptr<iface::IFilePath>(
                           iface::getFactory<iface::FilePathFactory>(id)(context)) != nullptr;
            case iface::FACTORY_FILE_SYSTEM:
                return std::unique_ptr<iface::IFileSystemObject>(
                           iface::getFactory<iface::FileSystemFactory>(id)(context)) != nullptr;
            case iface::FACTORY_PROGRESS:
                return std::unique_ptr<iface::IProgress>(
                           iface::getFactory<iface::ProgressFactory>(id)(context)) != nullptr;
            case iface::FACTORY_KEY_CHECKER:
                return std::unique_ptr<iface::IKeyChecker>(
                           iface::getFactory<iface::KeyCheckerFactory>(id)(context)) != nullptr;
            case iface::FACTORY_HERSTELLER:
                return std::unique_ptr<iface::IHersteller>(
                           iface::getFactory<iface::HerstellerFactory>(id)(context)) != nullptr;
            default:
                // Without the recorded failure, an id lacking a case would satisfy an EXPECT_FALSE
                // by accident.
                ADD_FAILURE() << "no made object under id " << id;
                return false;
        }
    }
};

// Ids whose factory makes a new object for the caller to delete. An id added here also needs a
// case in givesObject.
const int kMadeObjectIds[] = {iface::FACTORY_FILE_PATH, iface::FACTORY_FILE_SYSTEM,
                              iface::FACTORY_PROGRESS, iface::FACTORY_KEY_CHECKER,
                              iface::FACTORY_HERSTELLER};

TEST_F(FactoryRegistryTest, MadeObjectsGoThroughTheThreeStates) {
    for (int id : kMadeObjectIds) {
        SCOPED_TRACE(id);
        // This holds in later rounds as well, because the FakeHost of the round before has reset
        // the registry when it ended.
        EXPECT_EQ(iface::getFactoryFuncById(id), nullptr) << "no factory at the start";

        FakeHost host;
        recordFactoryCalls(true);
        const iface::FactoryFunc factory = iface::getFactoryFuncById(id);
        ASSERT_NE(factory, nullptr);
        FakeServiceContext context;
        EXPECT_TRUE(givesObject(id, &context));

        // With NullObject the factory is still found but returns null; with NoFactory the lookup
        // itself returns null. givesObject is not called in the latter state, since it would call
        // through a null pointer.
        host.offer(id, Offer::NullObject);
        EXPECT_EQ(iface::getFactoryFuncById(id), factory) << "a kept factory stays valid";
        EXPECT_FALSE(givesObject(id, &context));

        host.offer(id, Offer::NoFactory);
        EXPECT_EQ(iface::getFactoryFuncById(id), nullptr);

        host.offer(id, Offer::Fake);
        EXPECT_EQ(iface::getFactoryFuncById(id), factory);
        EXPECT_TRUE(givesObject(id, &context));
        // Three entries for the three givesObject calls: the one that returned null is recorded
        // too, and bare lookups add nothing.
        EXPECT_EQ(factoryCalls(id), (std::vector<iface::IServiceContext*>{&context, &context, &context}));
    }
}

TEST_F(FactoryRegistryTest, SettingsAndLoggerStartOfferedAndForwardToTheCurrentObject) {
    // Both pointers are fetched once and used to the end of the test, so each later answer shows
    // what a cached factory sees.
    const auto settingsFactory = iface::getFactory<iface::SettingsFactory>(iface::FACTORY_SETTINGS);
    const auto loggerFactory = iface::getFactory<iface::LoggerFactory>(iface::FACTORY_LOGGER);
    ASSERT_NE(settingsFactory, nullptr);
    ASSERT_NE(loggerFactory, nullptr);
    FakeServiceContext context;
    EXPECT_EQ(settingsFactory(&context), nullptr);
    EXPECT_EQ(loggerFactory(), nullptr);

    FakeHostSettings first;
    FakeHostSettings second;
    FakeHostLogger logger;
    setSettings(&first);
    setLogger(&logger);
    EXPECT_EQ(settingsFactory(&context), &first);
    EXPECT_EQ(settingsFactory(&context), &first) << "the same host object every time";
    setSettings(&second);
    EXPECT_EQ(settingsFactory(&context), &second) << "a cached factory sees the replacement";
    EXPECT_EQ(loggerFactory(), &logger);

    // Removing the factory differs from having no object set: now the lookup gives null, whereas
    // before a factory was found that returned null.
    removeFactory(iface::FACTORY_SETTINGS);
    removeFactory(iface::FACTORY_LOGGER);
    EXPECT_EQ(iface::getFactoryFuncById(iface::FACTORY_SETTINGS), nullptr);
    EXPECT_EQ(iface::getFactoryFuncById(iface::FACTORY_LOGGER), nullptr);

    resetFactories();
    EXPECT_EQ(iface::getFactory<iface::SettingsFactory>(iface::FACTORY_SETTINGS), settingsFactory);
    // The reset forgets the object although second is still alive, and brings back the same
    // function pointer.
    EXPECT_EQ(settingsFactory(&context), nullptr);
    EXPECT_EQ(loggerFactory(), nullptr);
}

TEST_F(FactoryRegistryTest, UnknownIdsHaveNoFactory) {
    // The host is set up first, so a null answer is due to the id and not to an empty registry.
    FakeHost host;
    for (int id : {-1, 0, 5, 9, 100}) {
        EXPECT_EQ(iface::getFactoryFuncById(id), nullptr) << id;
    }
}

TEST_F(FactoryRegistryTest, CountsLookupsAndRecordsCalls) {
    FakeHost host;
    recordFactoryCalls(true);
    // The result is dropped because the lookup alone must count. With the typed lookup below the
    // count is 2, and id 42 is counted although it finds nothing.
    iface::getFactoryFuncById(iface::FACTORY_LOGGER);
    const auto logger = iface::getFactory<iface::LoggerFactory>(iface::FACTORY_LOGGER);
    iface::getFactoryFuncById(42);
    EXPECT_EQ(lookupCount(iface::FACTORY_LOGGER), 2);
    EXPECT_EQ(lookupCount(42), 1);
    EXPECT_EQ(lookupCount(iface::FACTORY_SETTINGS), 0);

    EXPECT_EQ(logger(), &host.logger);
    // This factory takes no context, so its single call is recorded as a null entry.
    EXPECT_EQ(factoryCalls(iface::FACTORY_LOGGER), std::vector<iface::IServiceContext*>{nullptr});

    resetFactories();
    EXPECT_EQ(lookupCount(iface::FACTORY_LOGGER), 0);
    EXPECT_TRUE(factoryCalls(iface::FACTORY_LOGGER).empty());
}

// The plug-in calls the factories on every check: unless a test asks for the calls, the
// registry keeps nothing per call, so a long-running host does not grow with the count.
TEST_F(FactoryRegistryTest, KeepsNoCallsUnlessAsked) {
    FakeHost host;
    FakeServiceContext context;
    // Each round makes seven calls, one each for logger and settings and five for the made
    // objects, so 21 calls must leave no record.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(iface::getFactory<iface::LoggerFactory>(iface::FACTORY_LOGGER)(), &host.logger);
        EXPECT_EQ(iface::getFactory<iface::SettingsFactory>(iface::FACTORY_SETTINGS)(&context), &host.settings);
        for (int id : kMadeObjectIds) EXPECT_TRUE(givesObject(id, &context)) << id;
    }
    EXPECT_TRUE(factoryCalls(iface::FACTORY_LOGGER).empty());
    EXPECT_TRUE(factoryCalls(iface::FACTORY_SETTINGS).empty());
    for (int id : kMadeObjectIds) EXPECT_TRUE(factoryCalls(id).empty()) << id;
}

TEST_F(FactoryRegistryTest, FakeHostWiresItsMembersAndResetsWhenItEnds) {
    {
        FakeHost host;
        FakeServiceContext context;
        EXPECT_EQ(iface::getFactory<iface::SettingsFactory>(iface::FACTORY_SETTINGS)(&context),
                  &host.settings);
        EXPECT_EQ(iface::getFactory<iface::LoggerFactory>(iface::FACTORY_LOGGER)(), &host.logger);

        std::unique_ptr<iface::IProgress> progress(
            iface::getFactory<iface::ProgressFactory>(iface::FACTORY_PROGRESS)(&context));
        progress->report(10, 0, 7);
        // The report is read after the object is gone, which works because it was written to the
        // journal in host.
        progress.reset();
        // An ASSERT, since the next line indexes the first report.
        ASSERT_EQ(host.progress.reports.size(), 1u);
        EXPECT_EQ(host.progress.reports[0].total, 7u);
        EXPECT_EQ(host.progress.destroyed, 1);

        std::unique_ptr<iface::IFilePath> path(
            iface::getFactory<iface::FilePathFactory>(iface::FACTORY_FILE_PATH)(&context));
        EXPECT_EQ(host.paths.created, 1);
    }
    // Back to the starting state: no file path factory, but a settings factory that returns null.
    EXPECT_EQ(iface::getFactoryFuncById(iface::FACTORY_FILE_PATH), nullptr);
    FakeServiceContext context;
    EXPECT_EQ(iface::getFactory<iface::SettingsFactory>(iface::FACTORY_SETTINGS)(&context), nullptr);
}

// The plug-in looks factories up and calls them from many threads while the host may
// change what they give; nothing is lost or torn (the sanitizer build sees the rest).
TEST_F(FactoryRegistryTest, ConcurrentLookupsCallsAndChanges) {
    FakeHost host;
    recordFactoryCalls(true);
    const int threads = 4;
    const int rounds = 500;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            // One context per thread. The recorded addresses are stale once the threads end, so
            // only the number of records is compared.
            FakeServiceContext context;
            for (int i = 0; i < rounds; ++i) {
                if (const auto progress = iface::getFactory<iface::ProgressFactory>(iface::FACTORY_PROGRESS)) {
                    std::unique_ptr<iface::IProgress> made(progress(&context));
                    // The object may be null while the main thread offers NullObject, so it is
                    // tested before use.
                    if (made) made->report(10, static_cast<std::uint32_t>(i), 1);
                }
                if (const auto logger = iface::getFactory<iface::LoggerFactory>(iface::FACTORY_LOGGER)) {
                    if (iface::IHostLogger* log = logger()) log->log(3, "x");
                }
            }
        });
    }
    // Alternates between two states that both keep the factory in place. NoFactory is left out, so
    // each of the 4 * 500 = 2000 lookups leads to a call and the exact counts below hold.
    for (int i = 0; i < rounds; ++i) {
        host.offer(iface::FACTORY_PROGRESS, i % 2 == 0 ? Offer::NullObject : Offer::Fake);
    }
    host.offer(iface::FACTORY_PROGRESS, Offer::Fake);
    // Joining comes before the checks because they read the journals directly, and because
    // destroying a joinable std::thread ends the process.
    for (std::thread& worker : workers) worker.join();

    EXPECT_EQ(lookupCount(iface::FACTORY_PROGRESS), threads * rounds);
    EXPECT_EQ(lookupCount(iface::FACTORY_LOGGER), threads * rounds);
    EXPECT_EQ(factoryCalls(iface::FACTORY_LOGGER).size(), static_cast<std::size_t>(threads * rounds));
    EXPECT_EQ(host.logger.lines.size(), static_cast<std::size_t>(threads * rounds));
    // How many objects were made depends on the timing, so the counts are compared with each
    // other: one deletion and one report per object.
    EXPECT_EQ(host.progress.created, host.progress.destroyed);
    EXPECT_EQ(host.progress.reports.size(), static_cast<std::size_t>(host.progress.created));
    EXPECT_EQ(factoryCalls(iface::FACTORY_PROGRESS).size(), static_cast<std::size_t>(threads * rounds));
}

}  // namespace
