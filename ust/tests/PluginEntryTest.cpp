// The entry functions linked statically, so that the services they make can
// be inspected by their own type.
#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "host/fakes/FakeHost.h"
#include "host/fakes/FakePluginHost.h"
#include "host/fakes/FakeRequest.h"
#include "host/iface/PluginExports.h"
#include "ust/EingebetteteDaten.h"
#include "ust/UStDataProcessingService.h"
#include "ust/UStKonstanten.h"

namespace iface = kelo::plugin2::iface;

extern "C" {
// C linkage leaves the parameter types out of the symbol name, so the linker does not notice when
// a declaration here differs from its definition. Change both together.
bool kelo_plugin2_initialize(iface::IPluginHost* host);
iface::ITarvekDataProcessingService* kelo_plugin_get_dataprocessing_service_ust(iface::IServiceContext*);
iface::ITarvekDataProcessingService* kelo_plugin_get_dataprocessing_service_ustduewrx(iface::IServiceContext*);
iface::IProcessingInfoService* kelo_plugin_get_processinginformation_service_ust(iface::IServiceContext*);
iface::IProcessingInfoService* kelo_plugin_get_processinginformation_service_ustduewrx(iface::IServiceContext*);
iface::ISchemaResolverService* kelo_plugin_get_schema_resolver_service_ust(iface::IServiceContext*);
// The schema resolver and the select list have one function each; the registrations below name it
// for both plug-in names.
iface::ISelectListService* kelo_plugin_get_selectlistservice_ust(iface::IServiceContext*);
void kelo_plugin_get_types(std::list<int>* types);
// No length is passed, so the caller must provide enough room: 15 bytes for "2019, 7, 17, 0" with
// its zero.
void getKeloSharedLibFileversion(char* buffer);
void getKeloSharedLibProductversion(char* buffer);
}

namespace kelo {
namespace ust {
namespace {

using kelo::host::FakePluginHost;
using kelo::host::FakeServiceContext;

// Records what the initialization announces and registers, then compares it row by row.
TEST(PluginEntryTest, RegistersEightServicesInOrderWithTheirMaps) {
    kelo::host::FakeHost host;
    FakePluginHost registrierung;
    ASSERT_TRUE(kelo_plugin2_initialize(&registrierung));

    ASSERT_EQ(1u, registrierung.announcements.size());
    EXPECT_EQ("30, 2, 6, 0", registrierung.announcements[0].product);
    EXPECT_EQ("2019, 7, 17, 0", registrierung.announcements[0].file);
    EXPECT_EQ("30.0.0.0", registrierung.announcements[0].api);

    struct Erwartet {
        int typ;
        const char* exportName;
        const char* pluginName;
    };
    // The order is part of the expectation, as rows are matched by index: three services for each
    // plug-in name, then the two for data processing with UStDueWRX first.
    const Erwartet erwartet[] = {
        {1, "kelo_plugin_get_selectlistservice_ust", "USt_2018"},
        {4, "kelo_plugin_get_processinginformation_service_ust", "USt_2018"},
        {7, "kelo_plugin_get_schema_resolver_service_ust", "USt_2018"},
        {1, "kelo_plugin_get_selectlistservice_ust", "UStDueWRX_2018"},
        {4, "kelo_plugin_get_processinginformation_service_ustduewrx", "UStDueWRX_2018"},
        {7, "kelo_plugin_get_schema_resolver_service_ust", "UStDueWRX_2018"},
        {2, "kelo_plugin_get_dataprocessing_service_ustduewrx", "UStDueWRX_2018"},
        {2, "kelo_plugin_get_dataprocessing_service_ust", "USt_2018"},
    };
    // Fatal, because the loop below indexes eight entries without looking at the size again.
    ASSERT_EQ(8u, registrierung.registrations.size());
    // The rule set's own properties; only the UStDueWRX map names its data kind.
    const std::map<std::string, std::string> ustInfo = {{"Label-Information", "2.5"},
                                                        {"Datenart", "50"},
                                                        {"Veranlagungszeitraum", "2018"},
                                                        {"QVT Runtime-Version", "35_0"}};
    std::map<std::string, std::string> duewrxInfo = ustInfo;
    duewrxInfo["Datenart"] = "UStDueWRX";
    for (std::size_t i = 0; i < 8; ++i) {
        const FakePluginHost::Registration& r = registrierung.registrations[i];
        EXPECT_EQ(erwartet[i].typ, r.type) << i;
        EXPECT_EQ(erwartet[i].exportName, r.exportName) << i;
        EXPECT_EQ(erwartet[i].pluginName, r.pluginName) << i;
        ASSERT_TRUE(r.hasInfo) << i;
        // A copy, since the lookup by [] can insert an entry and the extra one is erased before
        // the comparison.
        std::map<std::string, std::string> info = r.info;
        // Only the last row, data processing for USt, carries the print template. Its entry is
        // checked and taken out so that the remainder can be compared with the common map; in any
        // other row it would make the maps differ.
        if (i == 7) {
            EXPECT_EQ("2018_50.xml*2.5", info["Druckvorlage-Information"]);
            info.erase("Druckvorlage-Information");
        }
        EXPECT_EQ(r.pluginName == "USt_2018" ? ustInfo : duewrxInfo, info) << i;
    }
    // The names point to the library's constants, which outlive the call.
    EXPECT_EQ(&EXPORT_SELECTLIST, registrierung.registrations[0].exportNamePointer);
    // Compares addresses, not texts: an equal text stored elsewhere would fail.
    EXPECT_EQ(&PLUGIN_NAME_UST, registrierung.registrations[0].pluginNamePointer);
}

// The 2 is the type under which the data processing services are registered above. The list
// starting with 7 and 1 would show it if the function cleared or sorted what it was given.
TEST(PluginEntryTest, TypesAreAppendedAfterWhatTheListHeld) {
    std::list<int> leer;
    kelo_plugin_get_types(&leer);
    EXPECT_EQ(std::list<int>{2}, leer);
    std::list<int> voll{7, 1};
    kelo_plugin_get_types(&voll);
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::list<int>{7, 1, 2}), voll);
}

// The buffer is filled with x so that a write past the zero shows. The file version has 14
// characters; with its zero and one untouched x that makes 16 bytes to compare, and for the
// product version 11 plus 2 makes 13.
TEST(PluginEntryTest, VersionExportsWriteTheTextAndItsZeroOnly) {
    char puffer[32];
    std::memset(puffer, 'x', sizeof(puffer));
    getKeloSharedLibFileversion(puffer);
    EXPECT_EQ(0, std::memcmp(puffer, "2019, 7, 17, 0\0x", 16));
    std::memset(puffer, 'x', sizeof(puffer));
    getKeloSharedLibProductversion(puffer);
    EXPECT_EQ(0, std::memcmp(puffer, "30, 2, 6, 0\0x", 13));
}

TEST(PluginEntryTest, DataProcessingServicesHoldTheTemplateOfTheirDataKindAndShareTheValidator) {
    // Declared before the services, so that it outlives them: the contexts count their destruction
    // here.
    int zerstoert = 0;
    std::unique_ptr<iface::ITarvekDataProcessingService> a(
        kelo_plugin_get_dataprocessing_service_ust(new FakeServiceContext(&zerstoert)));
    std::unique_ptr<iface::ITarvekDataProcessingService> b(
        kelo_plugin_get_dataprocessing_service_ust(new FakeServiceContext(&zerstoert)));
    std::unique_ptr<iface::ITarvekDataProcessingService> wrx(
        kelo_plugin_get_dataprocessing_service_ustduewrx(new FakeServiceContext(&zerstoert)));
    ASSERT_NE(a.get(), b.get());
    auto* ust = dynamic_cast<UStDataProcessingService*>(a.get());
    auto* ust2 = dynamic_cast<UStDataProcessingService*>(b.get());
    auto* due = dynamic_cast<UStDataProcessingService*>(wrx.get());
    // A dynamic_cast gives null for an object of another type, and the pointers are used right
    // below.
    ASSERT_TRUE(ust && ust2 && due);
    EXPECT_EQ(ust->getValidator(), ust2->getValidator());
    EXPECT_EQ(ust->getValidator(), due->getValidator());
    EXPECT_EQ(getRuleSetValidator(), ust->getValidator());

    // The same address is expected, so the service must point to the embedded data and not to a
    // copy.
    EXPECT_EQ(eingebettet::DRUCKVORLAGE_DATEN, ust->getDruckvorlage());
    EXPECT_EQ(eingebettet::DRUCKVORLAGE_BLOCK, ust->getDruckvorlageLaenge());
    EXPECT_EQ(&DRUCKVORLAGE_UST, ust->getDruckvorlageInfo());
    // Without a template the data pointer is null and the length 0, yet the information still
    // points to a record, the empty one.
    EXPECT_EQ(nullptr, due->getDruckvorlage());
    EXPECT_EQ(0u, due->getDruckvorlageLaenge());
    EXPECT_EQ(&DRUCKVORLAGE_LEER, due->getDruckvorlageInfo());

    // The services are released by hand because the count must be complete before it is checked.
    // Each one destroys the context it was given, which makes three.
    a.reset();
    b.reset();
    wrx.reset();
    EXPECT_EQ(3, zerstoert);
}

TEST(PluginEntryTest, PrintTemplateRecordsAndTrailer) {
    EXPECT_EQ("2.5", DRUCKVORLAGE_UST.label);
    EXPECT_EQ("50", DRUCKVORLAGE_UST.datenart);
    EXPECT_EQ("2018", DRUCKVORLAGE_UST.jahr);
    EXPECT_EQ("2018_50.xml", DRUCKVORLAGE_UST.dateiname);
    EXPECT_EQ(eingebettet::DRUCKVORLAGE_UNKOMPRIMIERT, DRUCKVORLAGE_UST.groesse);
    // The joined text is empty only if all four parts are.
    EXPECT_EQ("", DRUCKVORLAGE_LEER.label + DRUCKVORLAGE_LEER.datenart + DRUCKVORLAGE_LEER.jahr +
                      DRUCKVORLAGE_LEER.dateiname);
    EXPECT_EQ(0u, DRUCKVORLAGE_LEER.groesse);

    // The compressed template is followed by this text and a zero. With sizes of 1000 and 5000 the
    // text would have 38 characters and the whole block 1000 + 38 + 1 = 1039 bytes.
    const std::string trailer = "@(#)DruckVorlage|" + std::to_string(eingebettet::DRUCKVORLAGE_KOMPRIMIERT) + "|" +
                                std::to_string(eingebettet::DRUCKVORLAGE_UNKOMPRIMIERT) + "|2018_50.xml";
    // Has to hold before the trailer is read, as the string below is built up to the first zero.
    ASSERT_EQ(eingebettet::DRUCKVORLAGE_KOMPRIMIERT + trailer.size() + 1, druckvorlageLaenge());
    const char* ende = reinterpret_cast<const char*>(druckvorlageDaten()) + eingebettet::DRUCKVORLAGE_KOMPRIMIERT;
    EXPECT_EQ(trailer, std::string(ende));
}

// The star is written even when both parts are empty. The first text is also what the last
// registration above carries.
TEST(PluginEntryTest, TemplateInformationJoinsFileNameAndLabel) {
    EXPECT_EQ("2018_50.xml*2.5", druckvorlageInformation(DRUCKVORLAGE_UST));
    EXPECT_EQ("*", druckvorlageInformation(DRUCKVORLAGE_LEER));
}

// The validator shared by all services rests on this: repeated calls return the same pointer.
TEST(PluginEntryTest, ValidatorIsOneObject) {
    EXPECT_EQ(getRuleSetValidator(), getRuleSetValidator());
}

// A factory and the properties its service must report, all as text, including the true and false
// values.
struct Eigenschaften {
    iface::IProcessingInfoService* (*factory)(iface::IServiceContext*);
    std::map<std::string, std::string> werte;
};

TEST(PluginEntryTest, ProcessingInformationOfBothDataKinds) {
    // The two kinds differ in four properties: verfahren, datenArt, allowPrinting and
    // forcePrintForSendNoSig. Both printing values are true for USt and false for UStDueWRX.
    const Eigenschaften faelle[] = {
        {&kelo_plugin_get_processinginformation_service_ust,
         {{"verfahren", "TarvekErklaerung"}, {"datenArt", "USt"}, {"allowNonAuthenticatedTransmission", "false"},
          {"allowAuthenticatedTransmission", "true"}, {"allowPrinting", "true"}, {"allowFirstPagePrinting", "false"},
          {"forcePrintForSendNoSig", "true"}, {"transformNutzdaten", "true"}, {"allowTransportSchluessel", "false"},
          {"isBetaVersion", "false"}}},
        {&kelo_plugin_get_processinginformation_service_ustduewrx,
         {{"verfahren", "TarvekDatenuebernahmeWRX"}, {"datenArt", "UStDueWRX"},
          {"allowNonAuthenticatedTransmission", "false"}, {"allowAuthenticatedTransmission", "true"},
          {"allowPrinting", "false"}, {"allowFirstPagePrinting", "false"}, {"forcePrintForSendNoSig", "false"},
          {"transformNutzdaten", "true"}, {"allowTransportSchluessel", "false"}, {"isBetaVersion", "false"}}},
    };
    for (const Eigenschaften& fall : faelle) {
        std::unique_ptr<iface::IProcessingInfoService> service(fall.factory(new FakeServiceContext()));
        for (const auto& e : fall.werte) {
            // New for each property, so that a value left from the one before cannot pass for an
            // answer.
            std::string wert;
            EXPECT_TRUE(service->getProperty(e.first, wert)) << e.first;
            EXPECT_EQ(e.second, wert) << e.first;
        }
        std::string wert;
        // An unknown name is told by the return value; what the text holds then is left open.
        EXPECT_FALSE(service->getProperty("unbekannt", wert));
    }
}

}  // namespace
}  // namespace ust
}  // namespace kelo
