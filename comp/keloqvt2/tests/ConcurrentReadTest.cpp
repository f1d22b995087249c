// Declarations and earlier result documents read from several threads at once, each with
// its own reader, against the one metadata instance; started together in a fresh process
// (ctest), so the threads also race for the first build of the metadata and the parser's
// shared state. The TSan build runs these tests too.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "comp/keloqvt2/ErklaerungssteuerReader.h"
#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/QVTNutzdatenListe.h"
#include "comp/keloqvt2/ResultXml.h"
#include "host/fakes/FakeHost.h"
#include "host/fakes/FakeRequest.h"
#include "ruleset_50_2018/Meta_kelo_50_2018.h"
#include "util/testsupport/Concurrently.h"

namespace {

using kelo::host::FakeHostData;
using kelo::qvt2::ErklaerungssteuerReader;
using kelo::qvt2::QVTErklDaten;
using kelo::qvt2::QVTNutzdatenListe;

// Each thread reads both declarations and the earlier result once per round, which makes 160
// concurrent readings of each document.
const int kThreads = 8;
const int kRounds = 20;

// Binary mode keeps the line ends as stored. A file that cannot be opened yields an empty string,
// not an error.
std::string datei(const std::string& name) {
    std::ifstream in(std::string(KELO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The block's values with their names, indices and sub-areas, or the reading error.
std::string readTranscript(const std::string& xml, bool tds) {
    // Request and reader are local to the call, so threads have only the metadata instance and the
    // libraries' own global state in common.
    FakeHostData request(xml);
    ErklaerungssteuerReader reader(nullptr);
    const auto* meta = kelo_50_2018::Meta_kelo_50_2018::instance();
    const int code = tds ? reader.readTds(&request, meta) : reader.readNds(&request, meta);
    // Failures are returned as text, so in a worker thread they show up as a differing transcript.
    if (code != 0) return "error " + std::to_string(code) + " " + reader.getFehlerText();
    const auto* liste = dynamic_cast<const QVTNutzdatenListe*>(request.getNutzdaten());
    // A missing list and one of another type both end here, because the cast gives null for
    // either.
    if (liste == nullptr || liste->size() != 1) return "no block";
    const auto* block = dynamic_cast<const QVTErklDaten*>(liste->at(0));
    std::string transcript;
    for (auto it = block->begin(); it != block->end(); ++it) {
        transcript += it->first.getName();
        // With indices and sub-area in the text, a value attached to the wrong row or form copy
        // also changes the transcript.
        for (int index : it->first.getIndices()) transcript += " " + std::to_string(index);
        transcript += " usb " + std::to_string(it->first.getUsb()) + " = " + it->second + "\n";
    }
    return transcript;
}

std::string resultTranscript(const std::string& xml) {
    const kelo::qvt2::ProcessingResult result = kelo::qvt2::readResultXml(xml);
    std::string transcript;
    for (std::size_t i = 0; i < result.getErrorCount(); ++i) {
        transcript += result.getError(i).FachlicheFehlerId + " " + result.getError(i).Text + "\n";
    }
    for (std::size_t i = 0; i < result.getHintCount(); ++i) transcript += result.getHint(i).FachlicheFehlerId + "\n";
    return transcript;
}

TEST(ConcurrentRead, EveryThreadReadsTheSameBlocksAndResults) {
    kelo::host::FakeHost host;
    const std::string tds = datei("tds_erklaerung.xml");
    const std::string nds = datei("nds_erklaerung.xml");
    const std::string earlier =
        std::string("<KeloBearbeiteVorgang xmlns=\"") + kelo::qvt2::RESULT_NAMESPACE +
        "\"><FehlerRegelpruefung><Text>erster &amp; zweiter</Text><FachlicheFehlerId>10</FachlicheFehlerId>"
        "</FehlerRegelpruefung><Hinweis><FachlicheHinweisId>20</FachlicheHinweisId></Hinweis></KeloBearbeiteVorgang>";

    const std::vector<std::string> transcripts = kelo::testsupport::concurrently(kThreads, [&](int i) {
        std::string transcript;
        for (int round = 0; round < kRounds; ++round) {
            // Threads take the documents in different orders.
            const std::string one = (i + round) % 2 == 0 ? readTranscript(tds, true) : readTranscript(nds, false);
            const std::string two = (i + round) % 2 == 0 ? readTranscript(nds, false) : readTranscript(tds, true);
            // The reading order alternates but the text does not: with an odd i + round, one holds
            // the nds transcript, so two + one again starts with the tds one.
            transcript += (i + round) % 2 == 0 ? one + two : two + one;
            transcript += resultTranscript(earlier);
        }
        return transcript;
    });

    // The reference is read after the threads have finished. Reading it earlier would build the
    // metadata in this thread and take the race for the first build out of the test.
    const std::string single = readTranscript(tds, true) + readTranscript(nds, false) + resultTranscript(earlier);
    // If every reading failed in the same way, all transcripts would still be equal; these two
    // checks make sure that the reference holds real content, including the decoded ampersand.
    ASSERT_NE(single.find("3000901"), std::string::npos) << single;
    ASSERT_NE(single.find("10 erster & zweiter"), std::string::npos) << single;
    std::string expected;
    for (int round = 0; round < kRounds; ++round) expected += single;
    for (const std::string& transcript : transcripts) EXPECT_EQ(transcript, expected);
}

}  // namespace
