/*
 * The tests build small plug-in services on a fake service context and check what callers can rely
 * on: how properties are stored, who owns the context, and how schema names are resolved. Each
 * service gets its context as a raw pointer from new and destroys it with itself, so the tests
 * never delete one.
 */
#include <gtest/gtest.h>

#include <string>

#include "comp/keloqvt2/BaseResolverService.h"
#include "comp/keloqvt2/ProcessingInfoService.h"
#include "host/fakes/FakeRequest.h"

namespace kelo {
namespace qvt2 {
namespace {

using kelo::host::FakeServiceContext;

TEST(ProcessingInfoServiceTest, BetaFlagIsFixedAndAPropertyKeepsItsFirstValue) {
    ProcessingInfoService service(new FakeServiceContext());
    // A marker value: a failed lookup returns false and must leave the caller's string as it was.
    std::string wert = "unveraendert";
    EXPECT_FALSE(service.getProperty("datenArt", wert));
    EXPECT_EQ("unveraendert", wert);

    // Setting this property has no effect; it reads back as "false" below. For other names the
    // first value wins, so "anders" is dropped.
    service.setProperty("isBetaVersion", "true");
    service.setProperty("datenArt", "USt");
    service.setProperty("datenArt", "anders");
    ASSERT_TRUE(service.getProperty("isBetaVersion", wert));
    EXPECT_EQ("false", wert);
    ASSERT_TRUE(service.getProperty("datenArt", wert));
    EXPECT_EQ("USt", wert);
}

TEST(BasePluginServiceTest, DestroyingTheServiceDestroysItsContext) {
    // Given to the context, which counts its destruction here; exactly 1 shows that the service
    // deletes it, and does so once.
    int zerstoert = 0;
    FakeServiceContext* context = new FakeServiceContext(&zerstoert);
    {
        ProcessingInfoService service(context);
        EXPECT_EQ(context, service.getHostHandle());
        EXPECT_EQ(context, service.getHostHandle2());
    }
    EXPECT_EQ(1, zerstoert);
}

const unsigned char DATEN[] = {1, 2, 3};

// The two sizes differ, so a resolver that swapped them would be noticed.
const unsigned char* getter(std::uint32_t* plain, std::uint32_t* compressed) {
    *plain = 30;
    *compressed = 3;
    return DATEN;
}

TEST(BaseResolverServiceTest, ResolvesOnlyExactNames) {
    const SchemaEntry tabelle[] = {{"a.xsd", &getter}};
    BaseResolverService service(new FakeServiceContext(), tabelle, 1);
    const unsigned char* daten = nullptr;
    std::uint32_t plain = 99;
    std::uint32_t compressed = 99;
    ASSERT_TRUE(service.resolve("a.xsd", &daten, &plain, &compressed));
    EXPECT_EQ(DATEN, daten);
    EXPECT_EQ(30u, plain);
    EXPECT_EQ(3u, compressed);

    daten = nullptr;
    compressed = 99;
    // The name is compared as it stands: no path is normalised, case counts, and an empty name
    // matches nothing.
    for (const char* name : {"./a.xsd", "A.xsd", ""}) {
        // Set anew for each name, because a miss writes 0 to it. The compressed size is not
        // written on a miss and keeps its 99.
        plain = 99;
        EXPECT_FALSE(service.resolve(name, &daten, &plain, &compressed)) << name;
        EXPECT_EQ(0u, plain);
        EXPECT_EQ(nullptr, daten);
        EXPECT_EQ(99u, compressed);
    }
    EXPECT_EQ("NN", service.getSchemaNummer());
    std::string ort = "x";
    EXPECT_FALSE(service.getAlternativeSchemaLocation(ort));
}

}  // namespace
}  // namespace qvt2
}  // namespace kelo
