/*
 * The tests run the composite steps of the processing pipeline with tiny steps that answer fixed
 * codes. A ProcessingSteps list works on the whole request, LoopNutzdaten runs a block list of
 * steps over each data block, and an adapter passes declaration blocks on to a declaration list.
 * Codes travel back up the same way: soft ones are merged and the run goes on, a hard one ends it.
 * The fixture supplies request, environment and result, and its fake host collects the log lines
 * and progress reports that are checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <boost/make_shared.hpp>

#include "comp/keloqvt2/ProcessingSteps.h"
#include "comp/keloqvt2/ResultCode.h"
#include "comp/keloqvt2/tests/PipelineFixture.h"
#include "host/StandInHost.h"

namespace {

using namespace kelo::qvt2;
namespace iface = kelo::plugin2::iface;
using kelo::host::Offer;

// Steps that answer fixed codes and count their runs.
struct Answer : IProcessingStep {
    // The counter is optional and belongs to the test; it has to outlive the step.
    explicit Answer(int code, int* runs = nullptr) : code(code), runs(runs) {}
    int process(iface::IHostData*, ProcessingEnvironment*, ProcessingResult*) override {
        if (runs) ++*runs;
        return code;
    }
    int code;
    int* runs;
};

// A block step that answers by the block's ticket ("hard" for a hard code)
// and records the tickets it saw.
struct ByTicket : INutzdatenProcessingStep {
    explicit ByTicket(std::vector<std::string>* seen) : seen(seen) {}
    int process(iface::IControlData*, QVTDaten* daten, ProcessingEnvironment*, ProcessingResult*) override {
        // Recorded before the code is chosen, so the block that stops the loop is in the list too.
        seen->push_back(daten->getTicket());
        return daten->getTicket() == "hard" ? RESULT_TOO_MANY_BLOCKS : RESULT_OK;
    }
    std::vector<std::string>* seen;
};

struct ErklAnswer : IErklProcessingStep {
    explicit ErklAnswer(int code) : code(code) {}
    int process(iface::IControlData*, QVTErklDaten*, ProcessingEnvironment*, ProcessingResult*) override {
        return code;
    }
    int code;
};

class ProcessingStepsTest : public test::PipelineFixture {};

// Hints and rule errors are soft: later steps still run, and the worse code wins whatever the
// order. A hard code is returned at once in place of what was merged before: rule errors followed
// by RESULT_PDF_NOT_WRITABLE give the latter after two runs, and the third step is not reached.
TEST_F(ProcessingStepsTest, ListMergesCodesWorstWinsAndStopsAtHardCode) {
    struct Case {
        std::vector<int> codes;
        int expected;
        std::size_t runsExpected;
    } cases[] = {
        {{}, RESULT_OK, 0},
        {{RESULT_HINTS, RESULT_RULE_ERRORS, RESULT_OK}, RESULT_RULE_ERRORS, 3},
        {{RESULT_RULE_ERRORS, RESULT_HINTS}, RESULT_RULE_ERRORS, 2},
        {{RESULT_OK, RESULT_HINTS}, RESULT_HINTS, 2},
        {{RESULT_OK, RESULT_UNREADABLE, RESULT_OK}, RESULT_UNREADABLE, 2},
        {{RESULT_RULE_ERRORS, RESULT_PDF_NOT_WRITABLE, RESULT_UNEXPECTED_ERROR}, RESULT_PDF_NOT_WRITABLE, 2},
    };
    for (const Case& c : cases) {
        ProcessingSteps list("X");
        // Counts over all steps of the list, since each of them gets the same counter; this shows
        // where the list stopped.
        int runs = 0;
        for (int code : c.codes) list.add(boost::make_shared<Answer>(code, &runs));
        EXPECT_EQ(c.expected, list.process(&request, &environment, &result));
        EXPECT_EQ(static_cast<int>(c.runsExpected), runs);
    }
}

TEST_F(ProcessingStepsTest, NamedListsLogStartAndEndUnnamedBlockListLogsNothing) {
    // The list has no steps, yet the start and end lines are written all the same.
    ProcessingSteps list("X");
    EXPECT_EQ(RESULT_OK, list.process(&request, &environment, &result));
    ASSERT_EQ(2u, host.logger.lines.size());
    EXPECT_EQ(1, host.logger.lines[0].level);
    EXPECT_EQ("Beginne Verarbeitung von X", host.logger.lines[0].text);
    EXPECT_EQ(1, host.logger.lines[1].level);
    EXPECT_EQ("Beende Verarbeitung von X", host.logger.lines[1].text);

    // Without this, the lines of the first list would still be there when the unnamed one is
    // checked for silence.
    host.logger.clear();
    QVTErklDaten& block = oneBlock();
    NutzdatenProcessingSteps unnamed;
    EXPECT_EQ(RESULT_OK, unnamed.process(&request.control, &block, &environment, &result));
    EXPECT_TRUE(host.logger.lines.empty());

    ErklProcessingSteps erkl("E");
    erkl.add(boost::make_shared<ErklAnswer>(RESULT_HINTS));
    EXPECT_EQ(RESULT_HINTS, erkl.process(&request.control, &block, &environment, &result));
    EXPECT_EQ(std::vector<std::string>({"Beginne Verarbeitung von E", "Beende Verarbeitung von E"}),
              host.logger.texts());
}

TEST_F(ProcessingStepsTest, LoopRunsEveryBlockReportsProgressAndStopsAtHardCode) {
    setBlocks({"a", "hard", "c"});
    std::vector<std::string> seen;
    auto steps = boost::make_shared<NutzdatenProcessingSteps>();
    steps->add(boost::make_shared<ByTicket>(&seen));
    LoopNutzdaten loop(steps);
    EXPECT_EQ(RESULT_TOO_MANY_BLOCKS, loop.process(&request, &environment, &result));
    EXPECT_EQ(std::vector<std::string>({"a", "hard"}), seen);
    ASSERT_EQ(3u, host.progress.reports.size());
    // One report comes before each block that is started, with the number of blocks already done,
    // and one at the end. The end report says 3 of 3 although the loop stopped at the second
    // block, so the reporter is closed off after a hard code too.
    const std::uint32_t expected[][2] = {{0, 3}, {1, 3}, {3, 3}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(30, host.progress.reports[i].phase);
        EXPECT_EQ(expected[i][0], host.progress.reports[i].current);
        EXPECT_EQ(expected[i][1], host.progress.reports[i].total);
    }
    // Every progress reporter fetched from the host has been given back, also on the early stop.
    EXPECT_EQ(host.progress.created, host.progress.destroyed);
}

// With no blocks there is no report ahead of a block, just the closing one with 0 of 0, and the
// block step is never called.
TEST_F(ProcessingStepsTest, LoopOverEmptyListReportsOnlyTheEnd) {
    setBlocks({});
    std::vector<std::string> seen;
    auto steps = boost::make_shared<NutzdatenProcessingSteps>();
    steps->add(boost::make_shared<ByTicket>(&seen));
    EXPECT_EQ(RESULT_OK, LoopNutzdaten(steps).process(&request, &environment, &result));
    ASSERT_EQ(1u, host.progress.reports.size());
    EXPECT_EQ(0u, host.progress.reports[0].current);
    EXPECT_EQ(0u, host.progress.reports[0].total);
}

TEST_F(ProcessingStepsTest, LoopWithoutProgressReporterRunsTheSame) {
    setBlocks({"a", "b"});
    // Two ways of having no reporter: the host knows no such factory, or the factory hands out
    // null. Progress is optional, so neither may change the code or the blocks visited.
    for (Offer offer : {Offer::NoFactory, Offer::NullObject}) {
        host.offer(iface::FACTORY_PROGRESS, offer);
        std::vector<std::string> seen;
        auto steps = boost::make_shared<NutzdatenProcessingSteps>();
        steps->add(boost::make_shared<ByTicket>(&seen));
        EXPECT_EQ(RESULT_OK, LoopNutzdaten(steps).process(&request, &environment, &result));
        EXPECT_EQ(std::vector<std::string>({"a", "b"}), seen);
    }
    EXPECT_TRUE(host.progress.reports.empty());
}

// A block list that is not the plug-in's own.
struct ForeignList : iface::INutzdaten {
    void dump() override {}
};

TEST_F(ProcessingStepsTest, LoopRefusesMissingOrForeignBlockList) {
    auto steps = boost::make_shared<NutzdatenProcessingSteps>();
    // No block list has been set on the request yet, which has to give the same code as a foreign
    // one.
    EXPECT_EQ(RESULT_INCONSISTENT_STATE, LoopNutzdaten(steps).process(&request, &environment, &result));
    request.setNutzdaten(new ForeignList());
    EXPECT_EQ(RESULT_INCONSISTENT_STATE, LoopNutzdaten(steps).process(&request, &environment, &result));
    EXPECT_TRUE(logged(4, "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor"));
    // The list is checked before progress starts, so a refused request reports nothing, not even
    // the end.
    EXPECT_TRUE(host.progress.reports.empty());
}

TEST_F(ProcessingStepsTest, AdapterRunsDeclarationListOnlyOverDeclarations) {
    auto erkl = boost::make_shared<ErklProcessingSteps>("E");
    erkl->add(boost::make_shared<ErklAnswer>(RESULT_RULE_ERRORS));
    ErklProcessingStepAdapter adapter(erkl);
    EXPECT_EQ(RESULT_RULE_ERRORS, adapter.process(&request.control, &oneBlock(), &environment, &result));

    // The adapter is called with the general block type and has to find out whether a declaration
    // is behind it. This one is not, so the declaration list is not run and the result is not the
    // RESULT_RULE_ERRORS its step would answer.
    QVTDaten plain("/p");
    EXPECT_EQ(RESULT_INCONSISTENT_STATE, adapter.process(&request.control, &plain, &environment, &result));
    EXPECT_TRUE(logged(4, "Inkonsistenter Zustand: Es liegen keine Erklaerungssteuerdaten zur Validierung vor"));
}

// The tree is root with two loops and an Answer; the first loop holds steps, adapter, declaration
// list and ErklAnswer in that nesting. The search goes down through all of these levels, so
// ErklAnswer is found once and LoopNutzdaten twice.
TEST_F(ProcessingStepsTest, IsStepCountsChildrenAndWrappersNotComposites) {
    ProcessingSteps root("R");
    auto steps = boost::make_shared<NutzdatenProcessingSteps>();
    auto erkl = boost::make_shared<ErklProcessingSteps>("E");
    erkl->add(boost::make_shared<ErklAnswer>(0));
    steps->add(boost::make_shared<ErklProcessingStepAdapter>(erkl));
    root.add(boost::make_shared<LoopNutzdaten>(steps));
    root.add(boost::make_shared<LoopNutzdaten>(boost::make_shared<NutzdatenProcessingSteps>()));
    root.add(boost::make_shared<Answer>(0));

    EXPECT_EQ(2, root.isStep(typeid(LoopNutzdaten).name()));
    EXPECT_EQ(1, root.isStep(typeid(ErklProcessingStepAdapter).name()));
    EXPECT_EQ(1, root.isStep(typeid(ErklAnswer).name()));
    EXPECT_EQ(1, root.isStep(typeid(Answer).name()));
    // The lists themselves are not counted, neither the root asked nor the declaration list inside
    // the adapter; only their children and the wrappers are.
    EXPECT_EQ(0, root.isStep(typeid(ProcessingSteps).name()));
    EXPECT_EQ(0, root.isStep(typeid(ErklProcessingSteps).name()));
    // Names are compared in the form typeid gives them, so the bare class name finds nothing.
    EXPECT_EQ(0, root.isStep("LoopNutzdaten"));
}

}  // namespace
