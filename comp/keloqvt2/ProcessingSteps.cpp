/*
 * Runs a processing call as a tree of steps: lists pass the same arguments to each child, and the
 * merged result code decides whether the next one runs. Control narrows on the way down, from the
 * host's request through the block loop to one data block, and through the adapter to a block that
 * is a declaration. Findings gather in the one result object handed through the levels, while the
 * return code travels back up and can stop every enclosing list. Type queries take the same route
 * and add up the matches below.
 */
#include "comp/keloqvt2/ProcessingSteps.h"

#include <memory>
#include <typeinfo>

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/QVTNutzdatenListe.h"
#include "comp/keloqvt2/ResultCode.h"
#include "host/iface/Factories.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;

namespace {

const std::string BEGINNE = "Beginne Verarbeitung von ";
const std::string BEENDE = "Beende Verarbeitung von ";

// The loop of every list: children in order, worst code wins, stop at the
// first code that ends the processing.
template <typename Children, typename Call>
int runChildren(const Children& children, Call call) {
    // An empty list therefore answers RESULT_OK.
    int code = RESULT_OK;
    for (const auto& child : children) {
        // The check looks at the merged code, not the child's own. The stopping child's code is
        // already merged in when the loop ends, so the caller sees it and can stop its own list
        // too.
        code = mergeResultCode(code, call(*child));
        if (!isContinuable(code)) break;
    }
    return code;
}

// The pointer is borrowed: the list keeps ownership. An index at or beyond the size gives null
// instead of reading outside the vector.
template <typename List>
typename List::value_type::element_type* childAt(const List& children, std::size_t index) {
    return index < children.size() ? children[index].get() : nullptr;
}

}  // namespace

int IProcessingStep::isStep(const std::string& className) {
    // typeid on the dereferenced object yields the most derived type, so concrete steps need no
    // override. The name's spelling depends on the compiler; callers should pass typeid(X).name(),
    // not a literal class name.
    return className == typeid(*this).name() ? 1 : 0;
}

int INutzdatenProcessingStep::isStep(const std::string& className) {
    return className == typeid(*this).name() ? 1 : 0;
}

int IErklProcessingStep::isStep(const std::string& className) {
    return className == typeid(*this).name() ? 1 : 0;
}

ProcessingSteps::ProcessingSteps(const std::string& name) : name_(name) {}

int ProcessingSteps::process(iface::IHostData* hostData, ProcessingEnvironment* environment,
                             ProcessingResult* result) {
    writeLog(1, BEGINNE + name_);
    const int code = runChildren(children_, [&](IProcessingStep& step) {
        return step.process(hostData, environment, result);
    });
    // Reached after an early stop as well, so start and end lines pair up unless a child throws.
    writeLog(1, BEENDE + name_);
    return code;
}

IProcessingStep* ProcessingSteps::child(std::size_t index) const {
    return childAt(children_, index);
}

NutzdatenProcessingSteps::NutzdatenProcessingSteps() {}

NutzdatenProcessingSteps::NutzdatenProcessingSteps(const std::string& name) : name_(name) {}

int NutzdatenProcessingSteps::process(iface::IControlData* controlData, QVTDaten* daten,
                                      ProcessingEnvironment* environment, ProcessingResult* result) {
    // Both log lines hang on the same condition; a nameless list runs its children just the same.
    if (!name_.empty()) writeLog(1, BEGINNE + name_);
    const int code = runChildren(children_, [&](INutzdatenProcessingStep& step) {
        return step.process(controlData, daten, environment, result);
    });
    if (!name_.empty()) writeLog(1, BEENDE + name_);
    return code;
}

INutzdatenProcessingStep* NutzdatenProcessingSteps::child(std::size_t index) const {
    return childAt(children_, index);
}

ErklProcessingSteps::ErklProcessingSteps(const std::string& name) : name_(name) {}

int ErklProcessingSteps::process(iface::IControlData* controlData, QVTErklDaten* erklaerung,
                                 ProcessingEnvironment* environment, ProcessingResult* result) {
    writeLog(1, BEGINNE + name_);
    const int code = runChildren(children_, [&](IErklProcessingStep& step) {
        return step.process(controlData, erklaerung, environment, result);
    });
    writeLog(1, BEENDE + name_);
    return code;
}

IErklProcessingStep* ErklProcessingSteps::child(std::size_t index) const {
    return childAt(children_, index);
}

QVTNutzdatenListe* getNutzdatenListe(iface::IHostData* hostData) {
    // Null comes back for a missing list as well as for one of another type. hostData itself is
    // dereferenced unchecked and must not be null.
    return dynamic_cast<QVTNutzdatenListe*>(hostData->getNutzdaten());
}

LoopNutzdaten::LoopNutzdaten(boost::shared_ptr<NutzdatenProcessingSteps> steps) : steps_(steps) {}

int LoopNutzdaten::process(iface::IHostData* hostData, ProcessingEnvironment* environment,
                           ProcessingResult* result) {
    QVTNutzdatenListe* liste = getNutzdatenListe(hostData);
    if (liste == nullptr) {
        writeLog(4, LOG_NUTZDATEN_FORMAT);
        return RESULT_INCONSISTENT_STATE;
    }
    // Fetched once and passed to the steps of every block.
    iface::IControlData* controlData = hostData->getControlData();
    const std::size_t n = liste->size();

    std::unique_ptr<iface::IProgress> progress;
    // Without a factory, or when the factory returns null, progress stays empty and the loop runs
    // without reports.
    if (auto factory = iface::getFactory<iface::ProgressFactory>(iface::FACTORY_PROGRESS)) {
        progress.reset(factory(environment->getServiceContext()));
    }
    const auto total = static_cast<std::uint32_t>(n);

    int code = RESULT_OK;
    for (std::size_t i = 0; i < n; ++i) {
        // Reports the blocks finished so far, before block i starts: three blocks give 0/3, 1/3
        // and 2/3 here.
        if (progress) progress->report(PROGRESS_PHASE_VERARBEITUNG, static_cast<std::uint32_t>(i), total);
        code = mergeResultCode(code, steps_->process(controlData, liste->at(i), environment, result));
        if (!isContinuable(code)) break;
    }
    // Also sent after an early stop, so the phase always closes at its total: a stop in the second
    // of three blocks reports 0/3, 1/3, 3/3. An empty list reports only 0/0.
    if (progress) progress->report(PROGRESS_PHASE_VERARBEITUNG, total, total);
    return code;
}

int LoopNutzdaten::isStep(const std::string& className) {
    // Adds the wrapped list's count to the answer for this object. The base call must stay
    // qualified: a plain isStep call would come back here without end. With two matching steps in
    // the list and another class for the loop, the sum is 2 + 0.
    return steps_->isStep(className) + IProcessingStep::isStep(className);
}

ErklProcessingStepAdapter::ErklProcessingStepAdapter(boost::shared_ptr<ErklProcessingSteps> steps)
    : steps_(steps) {}

int ErklProcessingStepAdapter::process(iface::IControlData* controlData, QVTDaten* daten,
                                       ProcessingEnvironment* environment, ProcessingResult* result) {
    // A null block and a block that is no declaration both end up as null here, and neither
    // reaches the declaration steps.
    QVTErklDaten* erklaerung = dynamic_cast<QVTErklDaten*>(daten);
    if (erklaerung == nullptr) {
        writeLog(4, "Inkonsistenter Zustand: Es liegen keine Erklaerungssteuerdaten zur Validierung vor");
        return RESULT_INCONSISTENT_STATE;
    }
    return steps_->process(controlData, erklaerung, environment, result);
}

int ErklProcessingStepAdapter::isStep(const std::string& className) {
    return steps_->isStep(className) + INutzdatenProcessingStep::isStep(className);
}

}  // namespace qvt2
}  // namespace kelo
