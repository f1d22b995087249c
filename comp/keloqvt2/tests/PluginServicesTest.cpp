#include <gtest/gtest.h>

#include <string>

#include "comp/keloqvt2/BaseResolverService.h"
#include "comp/keloqvt2/PrintUtils.h"
#include "comp/keloqvt2/ProcessingInfoService.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeRequest.h"
#include "host/iface/Factories.h"

namespace kelo {
namespace qvt2 {
namespace {

using kelo::host::FakeHost;
using kelo::host::FakeServiceContext;
using kelo::host::Offer;

TEST(ProcessingInfoServiceTest, BetaFlagIsFixedAndAPropertyKeepsItsFirstValue) {
    ProcessingInfoService service(new FakeServiceContext());
    std::string wert = "unveraendert";
    EXPECT_FALSE(service.getProperty("datenArt", wert));
    EXPECT_EQ("unveraendert", wert);

    service.setProperty("isBetaVersion", "true");
    service.setProperty("datenArt", "USt");
    service.setProperty("datenArt", "anders");
    ASSERT_TRUE(service.getProperty("isBetaVersion", wert));
    EXPECT_EQ("false", wert);
    ASSERT_TRUE(service.getProperty("datenArt", wert));
    EXPECT_EQ("USt", wert);
}

TEST(BasePluginServiceTest, DestroyingTheServiceDestroysItsContext) {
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
    for (const char* name : {"./a.xsd", "A.xsd", ""}) {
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

TEST(PrintUtilsTest, TemplateInformationJoinsFileNameAndLabel) {
    EXPECT_EQ("2018_50.xml*2.5", PrintUtils::getDruckvorlageInformation({"2.5", "50", "2018", "2018_50.xml", 1}));
    EXPECT_EQ("*", PrintUtils::getDruckvorlageInformation({"", "", "", "", 0}));
}

TEST(PrintUtilsTest, PdfPathPutsTheTicketIntoTheNameOnlyForSeveralBlocks) {
    FakeHost host;
    struct Fall {
        const char* name;
        const char* ticket;
        bool mehrere;
        const char* pfad;
    };
    const Fall faelle[] = {
        {"/out/erkl.pdf", "T1", false, "/out/erkl.pdf"},
        {"/out/erkl_%t.pdf", "T1", false, "/out/erkl_%t.pdf"},
        {"/out/erkl_%t_%t.pdf", "T1", true, "/out/erkl_T1_T1.pdf"},
        {"/out/erkl.pdf", "T1", true, "/out/erkl_T1.pdf"},
        // A ticket from outside input cannot leave the requested folder.
        {"/out/%t.pdf", "../../etc/x", true, "/out/______etc_x.pdf"},
        {"/out/erkl.pdf", "a/b\n..c", true, "/out/erkl_a_b___c.pdf"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(f.pfad, PrintUtils::getPdfFilePath(nullptr, f.name, f.ticket, f.mehrere)) << f.name << " " << f.ticket;
    }
}

TEST(PrintUtilsTest, PdfPathIsEmptyWithoutAFilePathObject) {
    FakeHost host;
    host.offer(kelo::plugin2::iface::FACTORY_FILE_PATH, Offer::NoFactory);
    EXPECT_EQ("", PrintUtils::getPdfFilePath(nullptr, "/out/a.pdf", "T", true));
    EXPECT_TRUE(host.logger.contains("Factory fuer Dateipfad-Klasse konnte nicht instanziiert werden"));
    host.offer(kelo::plugin2::iface::FACTORY_FILE_PATH, Offer::NullObject);
    EXPECT_EQ("", PrintUtils::getPdfFilePath(nullptr, "/out/a.pdf", "T", true));
    EXPECT_TRUE(host.logger.contains("Kann Dateipfad-Objekt nicht instanziieren"));
}

}  // namespace
}  // namespace qvt2
}  // namespace kelo
