/*
 * Checks the two adapters between a rule set and the host. The findings tests send identifiers of
 * several shapes through a sink built over a data block, then compare the stored ResultEntry
 * records and the counters with literals or with makeFindingEntry. The logger tests read back the
 * lines the fake host recorded and change its settings between queries. The members request,
 * result, context and host are shared within a test, so a loop that counts entries has to start
 * each pass with a fresh result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/keloqvt2/QvtAdapter.h"
#include "comp/keloqvt2/tests/PipelineFixture.h"
#include "host/iface/Factories.h"
#include "rules/RtExternalIdentifier.h"
#include "util/StringUtil.h"

namespace {

using namespace kelo::qvt2;
namespace iface = kelo::plugin2::iface;
using kelo::host::Offer;
using tarvekrules_35_0::IdentifierSet;
using tarvekrules_35_0::RtExternalIdentifier;

class QvtAdapterTest : public test::PipelineFixture {
protected:
    // Shortens the calls where only the id, the field and the category matter. Rule name and text
    // are fixed, so tests that check those call addFehler directly.
    void fehler(QvtErgebnisAdapter& sink, const std::string& id, const tarvekrules_35_0::IIdentifier& feld,
                int kategorie = 1) {
        sink.addFehler("R1", id, feld, "Text", kategorie, none, none, none);
    }
    const IdentifierSet none;
};

TEST_F(QvtAdapterTest, EntriesOfFindings) {
    QVTErklDaten& block = oneBlock();
    // The numbers differ so that a mix-up shows: the first index, 2, is expected as LfdNrVordruck,
    // the second, 5, as Mehrfachzeilenindex, and the 3 as Untersachbereich.
    const QVTIdentifier feld("/USt2A/Allgemeine_Angaben/3000901", {2, 5}, 3);
    // Registered under the same identifier before the finding is added, because the entry takes
    // its PrivateKennnummer from the block.
    block.setPrivateKennnummer(feld, "PK-7");
    QvtErgebnisAdapter sink(&request.control, &block, &result, false);
    sink.addFehler("R1", "42", feld, "Fehlertext", 1, none, none, none);
    sink.addHinweis("R2", "43", QVTIdentifier("/a/USt_30909", {1, 1}, KEIN_USB), "Hinweistext", 1, none, none, none);

    ASSERT_EQ(1u, result.getErrorCount());
    const ResultEntry& e = result.getError(0);
    EXPECT_EQ("T1", e.Nutzdatenticket);
    EXPECT_EQ("/USt2A/Allgemeine_Angaben/3000901", e.Feldidentifikator);
    EXPECT_EQ("5", e.Mehrfachzeilenindex);
    EXPECT_EQ("2", e.LfdNrVordruck);
    EXPECT_EQ("3", e.Untersachbereich);
    EXPECT_EQ("PK-7", e.PrivateKennnummer);
    EXPECT_EQ("R1", e.RegelName);
    EXPECT_EQ("42", e.FachlicheFehlerId);
    EXPECT_EQ("Fehlertext", e.Text);
    ASSERT_EQ(1u, result.getHintCount());
    EXPECT_EQ("", result.getHint(0).Untersachbereich);
    EXPECT_EQ("43", result.getHint(0).FachlicheFehlerId);
    // Hints have a counter of their own: the hint was added with category 1 too, yet getAnzahl(1)
    // is 1, from the error alone.
    EXPECT_EQ(1, sink.getHinweisAnzahl());
    EXPECT_EQ(1, sink.getAnzahl(1));
}

TEST_F(QvtAdapterTest, ShortNamesExplicitMinusTwoAndIdentifiersWithoutIndices) {
    QVTErklDaten& block = oneBlock();
    // The last argument asks for short names, which keep what follows the last slash: /a/USt_30909
    // becomes USt_30909.
    QvtErgebnisAdapter sink(&request.control, &block, &result, true);
    fehler(sink, "1", QVTIdentifier("/a/USt_30909", {1, 1}, USB_EXPLIZIT_MINUS_2));
    // With an empty index list both index columns have to stay empty; there is no element to read.
    fehler(sink, "2", RtExternalIdentifier("/a/b/ohneIndex", {}, -2));
    ASSERT_EQ(2u, result.getErrorCount());
    EXPECT_EQ("USt_30909", result.getError(0).Feldidentifikator);
    EXPECT_EQ("-2", result.getError(0).Untersachbereich);
    EXPECT_EQ("ohneIndex", result.getError(1).Feldidentifikator);
    EXPECT_EQ("", result.getError(1).Mehrfachzeilenindex);
    EXPECT_EQ("", result.getError(1).LfdNrVordruck);
}

// Errors and hints are filled in place in the result: each entry is the one
// makeFindingEntry makes of the finding, for a declaration and for a plain block.
TEST_F(QvtAdapterTest, EntriesInPlaceAreThoseOfMakeFindingEntry) {
    QVTErklDaten& erklaerung = oneBlock();
    const QVTIdentifier registriert("/USt2A/Allgemeine_Angaben/3000901", {2, 5}, 3);
    erklaerung.setPrivateKennnummer(registriert, "PK-7");
    QVTDaten plain("");
    // A ticket of its own shows whether an entry takes the ticket from the block its sink was
    // built with.
    plain.setTicket("T9");
    const QVTIdentifier ohneUsb("/a/USt_30909", {1, 1}, KEIN_USB);
    const QVTIdentifier minusZwei("/a/b/3000902", {3, 4}, USB_EXPLIZIT_MINUS_2);
    const RtExternalIdentifier ohneIndex("/a/b/ohneIndex", {}, 1);
    // Together with ohneIndex this covers lists of one and of no index; the other three fields
    // have two.
    const RtExternalIdentifier einIndex("/a/b/einIndex", {6}, -2);
    const tarvekrules_35_0::IIdentifier* felder[] = {&registriert, &ohneUsb, &minusZwei, &ohneIndex, &einIndex};
    // The cast gives both elements one type; without it the loop could not deduce the type of the
    // braced list.
    for (QVTDaten* block : {static_cast<QVTDaten*>(&erklaerung), &plain}) {
        for (bool kurz : {false, true}) {
            // A new result for each pass keeps entry i in step with felder[i].
            ProcessingResult ergebnis;
            QvtErgebnisAdapter sink(&request.control, block, &ergebnis, kurz);
            for (const tarvekrules_35_0::IIdentifier* feld : felder) {
                sink.addFehler("Regel_1", "101", *feld, "Fehler \xC3\xA4 & <x>", 1, none, none, none);
                sink.addHinweis("Regel_2", "202", *feld, "Hinweis", 0, none, none, none);
            }
            ASSERT_EQ(ergebnis.getErrorCount(), std::size(felder));
            ASSERT_EQ(ergebnis.getHintCount(), std::size(felder));
            for (std::size_t i = 0; i < std::size(felder); ++i) {
                EXPECT_EQ(ergebnis.getError(i),
                          makeFindingEntry(*block, *felder[i], kurz, "Regel_1", "101", "Fehler \xC3\xA4 & <x>"))
                    << felder[i]->getName() << " kurz " << kurz;
                EXPECT_EQ(ergebnis.getHint(i), makeFindingEntry(*block, *felder[i], kurz, "Regel_2", "202", "Hinweis"))
                    << felder[i]->getName() << " kurz " << kurz;
            }
        }
    }
}

TEST_F(QvtAdapterTest, CountsByCategoryAndDropsTestIdWhenAsked) {
    const QVTIdentifier feld("/a");
    for (bool verwerfen : {false, true}) {
        // The sink appends to result, so entries of the first pass would be counted again. The
        // counters start at zero because the sink is new in each pass.
        result = ProcessingResult();
        request.control.testIDNummerIgnoriert = verwerfen;
        QvtErgebnisAdapter sink(&request.control, &oneBlock(), &result, false);
        // Category 1 gets this error and number 8. With the flag set this one is neither stored
        // nor counted, so getAnzahl(1) falls from 2 to 1 and the stored errors from 4 to 3.
        fehler(sink, "testIDNummer", feld, 1);
        fehler(sink, "7", feld, 0);
        fehler(sink, "8", feld, 1);
        // Category 5 is not counted, but the finding is still stored.
        fehler(sink, "9", feld, 5);
        // The flag acts on errors only: a hint with the same id stays in both passes.
        sink.addHinweis("R", "testIDNummer", feld, "", "Text", 1);
        EXPECT_EQ(1, sink.getAnzahl(0));
        EXPECT_EQ(verwerfen ? 1 : 2, sink.getAnzahl(1));
        EXPECT_EQ(0, sink.getAnzahl(5));
        EXPECT_EQ(verwerfen ? 3u : 4u, result.getErrorCount());
        EXPECT_EQ(1u, result.getHintCount());
        EXPECT_EQ(1, sink.getHinweisAnzahl());
    }
}

TEST_F(QvtAdapterTest, LoggerLevelsAndPrefix) {
    QvtLoggerAdapter logger(&context);
    logger.debug("d");
    logger.info("i");
    logger.trace("t");
    logger.warn("w");
    logger.error("e");
    logger.fatal("f");
    // Debug and info share level 1, error and fatal share level 4.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "QVT  d"}, {1, "QVT  i"}, {0, "QVT  t"}, {3, "QVT  w"}, {4, "QVT  e"}, {4, "QVT  f"}};
    ASSERT_EQ(expected.size(), host.logger.lines.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].first, host.logger.lines[i].level);
        EXPECT_EQ(expected[i].second, host.logger.lines[i].text);
    }
    EXPECT_TRUE(logger.isInfoEnabled());
    EXPECT_TRUE(logger.isWarnEnabled());
    EXPECT_TRUE(logger.isErrorEnabled());
    EXPECT_TRUE(logger.isFatalEnabled());
}

TEST_F(QvtAdapterTest, DebugFollowsTheHostsSettingOnEveryQuery) {
    QvtLoggerAdapter logger(&context);
    EXPECT_FALSE(logger.isDebugEnabled());
    ASSERT_FALSE(host.settings.askedKeys.empty());
    // The key is taken from the query just made, so isDebugEnabled has to be called before this
    // line.
    const std::string key = host.settings.askedKeys.back();
    host.settings.bools[key] = true;
    EXPECT_TRUE(logger.isDebugEnabled());
    EXPECT_TRUE(logger.isTraceEnabled());
    // The same logger object has to notice the change back, so the setting may not be cached.
    host.settings.bools[key] = false;
    EXPECT_FALSE(logger.isDebugEnabled());

    // A missing settings object counts as debug and trace switched off, not as a failure.
    host.offer(iface::FACTORY_SETTINGS, Offer::NullObject);
    QvtLoggerAdapter ohne(&context);
    EXPECT_FALSE(ohne.isDebugEnabled());
    EXPECT_FALSE(ohne.isTraceEnabled());
}

}  // namespace
