// Eight threads checking different declarations at once through one loaded plug-in, each
// with a service of its own, as a host serves several requests. The library is loaded but
// no check has run yet, so the threads also race for the first use of every table and cache
// built on demand. Every thread must get, byte for byte, what a check on its own gives.
// The TSan build runs this test too.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/cli/PluginBibliothek.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeLookup.h"
#include "host/fakes/FakeRequest.h"
#include "host/iface/ITarvekDataProcessingService.h"
#include "ust/tests/TempOrdner.h"
#include "util/testsupport/Concurrently.h"

namespace {

namespace iface = kelo::plugin2::iface;

const int kThreads = 8;
const int kRounds = 6;
const char* const kDeclarations[] = {"ohne_befund.xml", "regelfehler.xml", "nur_hinweise.xml", "fehlerhaft.xml"};

// The Telenummer of the success part is drawn at random for every check.
std::string ohneTelenummer(std::string result) {
    const std::string start = "<Telenummer>";
    const std::size_t begin = result.find(start);
    const std::size_t end = result.find("</Telenummer>");
    if (begin != std::string::npos && end != std::string::npos && end > begin) {
        result.replace(begin + start.size(), end - begin - start.size(), "*");
    }
    return result;
}

// The code and result document of one check with a new service, or what failed.
std::string check(const kelo::host::PluginBibliothek& plugin, const std::string& xml) {
    const auto factory = plugin.factory<iface::DataProcessingFactory>(iface::SERVICE_DATA_PROCESSING, "USt");
    if (factory == nullptr) return "no factory";
    std::unique_ptr<kelo::host::FakeServiceContext> context(new kelo::host::FakeServiceContext());
    std::unique_ptr<iface::ITarvekDataProcessingService> service(factory(context.get()));
    if (!service) return "no service";
    context.release();

    kelo::host::FakeHostData request(xml);
    request.control.datenart = "USt";
    request.control.fehlerGewuenscht = true;
    request.control.hinweisGewuenscht = true;
    request.control.erfolgsdatenGewuenscht = true;
    const int read = xml.find("<Tarvek") != std::string::npos ? service->readTds(&request, 0)
                                                               : service->readNds(&request, 0);
    if (read != 0) return "read " + std::to_string(read);
    kelo::host::FakeHostLookup lookup;
    kelo::host::FakeMessageCatalogue catalogue;
    std::string result;
    const int code = service->process(&request, &lookup, &catalogue, result);
    return std::to_string(code) + "\n" + ohneTelenummer(result);
}

TEST(ConcurrentCheck, EightThreadsThroughOneLoadedPluginGetWhatOneThreadGets) {
    kelo::host::FakeHost host;
    kelo::host::PluginBibliothek plugin;
    ASSERT_TRUE(plugin.laden(KELO_PLUGIN_PATH)) << plugin.fehler();
    std::vector<std::string> declarations;
    for (const char* name : kDeclarations) {
        declarations.push_back(kelo::host::lies(std::string(KELO_EXAMPLES_DIR) + "/" + name));
    }

    // Threads start on different declarations; a transcript holds a thread's results.
    const std::string trenner = "\n----\n";
    const std::vector<std::string> transcripts = kelo::testsupport::concurrently(kThreads, [&](int i) {
        std::string transcript;
        for (int round = 0; round < kRounds; ++round) {
            transcript += check(plugin, declarations[(i + round) % declarations.size()]) + trenner;
        }
        return transcript;
    });

    std::vector<std::string> alone;
    for (const std::string& xml : declarations) alone.push_back(check(plugin, xml));
    // The examples give different outcomes: a check that answered the same for all would
    // pass the comparison below.
    EXPECT_EQ(alone[0].compare(0, 2, "0\n"), 0) << alone[0];
    EXPECT_EQ(alone[1].compare(0, 10, "610001002\n"), 0) << alone[1];
    EXPECT_EQ(alone[2].compare(0, 10, "610001003\n"), 0) << alone[2];
    for (int i = 0; i < kThreads; ++i) {
        std::string expected;
        for (int round = 0; round < kRounds; ++round) expected += alone[(i + round) % declarations.size()] + trenner;
        EXPECT_EQ(transcripts[i], expected) << "thread " << i;
    }
    host.logger.clear();
}

}  // namespace
