// First use of the rule set's lazily built state from several threads at once: the
// metadata instance, each field's values computed on first request, the field formats with
// their pattern cache and check-digit tables. Each test runs in a fresh process (ctest), so
// the threads really race for the first build; the TSan build runs these tests too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <boost/any.hpp>

#include "rules/DarstellungsInformation.h"
#include "rules/FormatPruefungsKontext.h"
#include "rules/IMetaFeld.h"
#include "rules/RtExternalIdentifier.h"
#include "rules/ValidationLogger.h"
#include "rules/formats/KonvertierungsInformation.h"
#include "rules/formats/tests/FormatTestHilfen.h"
#include "ruleset_50_2018/Meta_kelo_50_2018.h"
#include "ruleset_50_2018/Tabellen_kelo_50_2018.h"
#include "util/testsupport/Concurrently.h"

namespace {

using namespace tarvekrules_35_0;
using kelo_50_2018::Meta_kelo_50_2018;

const int kThreads = 8;

std::string render(const boost::any& value) {
    if (const auto* text = boost::any_cast<std::string>(&value)) return *text;
    if (const auto* number = boost::any_cast<int>(&value)) return std::to_string(*number);
    if (const auto* flag = boost::any_cast<bool>(&value)) return *flag ? "true" : "false";
    return value.empty() ? "-" : value.type().name();
}

// Every value of every field, asked for the first time.
std::string allFieldValues() {
    const auto* meta = Meta_kelo_50_2018::instance();
    std::string transcript;
    for (const FeldSatz* f = kelo_50_2018::FELDTABELLE_kelo_50_2018; f->pfadName != nullptr; ++f) {
        const IMetaFeld* feld = meta->getRegistry().getFeldNachInternerNummer(f->interneNummer);
        if (feld == nullptr) return "no field " + std::to_string(f->interneNummer);
        for (const std::string& key : feld->getSchluessel()) transcript += key + "=" + render(feld->getWert(key)) + ";";
        transcript += "\n";
    }
    return transcript;
}

// Each of a few values of every kind checked against every field's format.
std::string allFormatChecks() {
    const auto* meta = Meta_kelo_50_2018::instance();
    formats_test::Pruefung pruefung(meta->getMetaDataValidierung());
    const std::vector<std::string> values = {"1",          "-12,50",      "01.01.2018", "01.01.2018-31.12.2018",
                                             "X",          "DE89370400440532013000",    "COBADEFFXXX",
                                             "9198012345678", "9198",     "DE136695976", "a@example.org"};
    std::string transcript;
    for (const FeldSatz* f = kelo_50_2018::FELDTABELLE_kelo_50_2018; f->pfadName != nullptr; ++f) {
        const IFormatDefinition* format = meta->getRegistry().getFormatDefinition(f->uniqueName);
        if (format == nullptr) return std::string("no format for ") + f->uniqueName;
        for (const std::string& value : values) {
            transcript += std::to_string(pruefung.pruefe(*format, value));
            for (const auto& befund : pruefung.ergebnis.befunde) transcript += " " + befund.fehlerId + " " + befund.text;
            transcript += ";";
        }
        transcript += "\n";
    }
    return transcript;
}

TEST(ConcurrentFirstUse, FieldValuesAreTheSameInEveryThread) {
    const std::vector<std::string> transcripts = kelo::testsupport::concurrently(kThreads, [](int) { return allFieldValues(); });
    ASSERT_NE(transcripts[0].find("UniqueName="), std::string::npos) << transcripts[0];
    for (const std::string& transcript : transcripts) EXPECT_EQ(transcript, transcripts[0]);
    // The same as a single thread asks afterwards.
    EXPECT_EQ(allFieldValues(), transcripts[0]);
}

TEST(ConcurrentFirstUse, FormatChecksAreTheSameInEveryThread) {
    const std::vector<std::string> transcripts = kelo::testsupport::concurrently(kThreads, [](int) { return allFormatChecks(); });
    ASSERT_NE(transcripts[0].find("1"), std::string::npos) << transcripts[0];
    for (const std::string& transcript : transcripts) EXPECT_EQ(transcript, transcripts[0]);
    EXPECT_EQ(allFormatChecks(), transcripts[0]);
}

}  // namespace
