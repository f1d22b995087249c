#ifndef KELO_COMP_KELOQVT2_PROCESSINGSTEPS_H
#define KELO_COMP_KELOQVT2_PROCESSINGSTEPS_H

// The processing pipeline: three kinds of step (over the whole request, over
// one data block, over one declaration), step lists that run their children
// in order and merge their codes, the loop over the data blocks and the
// adapter that runs declaration steps inside that loop.
//
// A pipeline is built for one processing call and used on that call's thread
// only. Lists own their children through shared pointers; steps keep no
// state between calls.

#include <string>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "comp/keloqvt2/ProcessingEnvironment.h"
#include "comp/keloqvt2/ProcessingResult.h"
#include "host/iface/IControlData.h"
#include "host/iface/IHostData.h"

namespace kelo {
namespace qvt2 {

class QVTDaten;
class QVTErklDaten;

// A step over the whole request.
class IProcessingStep {
public:
    virtual ~IProcessingStep() {}
    virtual int process(kelo::plugin2::iface::IHostData* hostData, ProcessingEnvironment* environment,
                        ProcessingResult* result) = 0;
    // 1 when className is the run-time type name of this object, else 0.
    virtual int isStep(const std::string& className);
};

// A step over one data block.
class INutzdatenProcessingStep {
public:
    virtual ~INutzdatenProcessingStep() {}
    virtual int process(kelo::plugin2::iface::IControlData* controlData, QVTDaten* daten,
                        ProcessingEnvironment* environment, ProcessingResult* result) = 0;
    virtual int isStep(const std::string& className);
};

// A step over one declaration.
class IErklProcessingStep {
public:
    virtual ~IErklProcessingStep() {}
    virtual int process(kelo::plugin2::iface::IControlData* controlData, QVTErklDaten* erklaerung,
                        ProcessingEnvironment* environment, ProcessingResult* result) = 0;
    virtual int isStep(const std::string& className);
};

// Children of one step kind, in the order they were added. isStep counts the
// children's answers; the composite itself is not counted.
template <typename Step>
class Composite : public Step {
public:
    // Pipelines are built per call with up to about ten children per list: room for them at
    // the first instead of growing step by step.
    void add(boost::shared_ptr<Step> step) {
        if (children_.capacity() == 0) children_.reserve(10);
        children_.push_back(std::move(step));
    }
    int isStep(const std::string& className) override {
        int count = 0;
        for (const auto& child : children_) count += child->isStep(className);
        return count;
    }

protected:
    std::vector<boost::shared_ptr<Step>> children_;
};

// Runs the children in order with the same arguments; the codes merge so that
// the worst wins, and a code that is not continuable stops the list. A list
// with a name logs its start and end at level 1.
class ProcessingSteps : public Composite<IProcessingStep> {
public:
    explicit ProcessingSteps(const std::string& name);
    int process(kelo::plugin2::iface::IHostData* hostData, ProcessingEnvironment* environment,
                ProcessingResult* result) override;
    const std::string& getName() const { return name_; }
    std::size_t size() const { return children_.size(); }
    // The child at the position, null beyond the end.
    IProcessingStep* child(std::size_t index) const;

private:
    std::string name_;
};

// The same over one data block; made without a name it logs nothing.
class NutzdatenProcessingSteps : public Composite<INutzdatenProcessingStep> {
public:
    NutzdatenProcessingSteps();
    explicit NutzdatenProcessingSteps(const std::string& name);
    int process(kelo::plugin2::iface::IControlData* controlData, QVTDaten* daten,
                ProcessingEnvironment* environment, ProcessingResult* result) override;
    std::size_t size() const { return children_.size(); }
    INutzdatenProcessingStep* child(std::size_t index) const;

private:
    std::string name_;
};

// The same over one declaration.
class ErklProcessingSteps : public Composite<IErklProcessingStep> {
public:
    explicit ErklProcessingSteps(const std::string& name);
    int process(kelo::plugin2::iface::IControlData* controlData, QVTErklDaten* erklaerung,
                ProcessingEnvironment* environment, ProcessingResult* result) override;
    const std::string& getName() const { return name_; }
    std::size_t size() const { return children_.size(); }
    IErklProcessingStep* child(std::size_t index) const;

private:
    std::string name_;
};

// Runs the block list over every data block of the request, reporting the
// progress to the host when it offers a reporter.
class LoopNutzdaten : public IProcessingStep {
public:
    explicit LoopNutzdaten(boost::shared_ptr<NutzdatenProcessingSteps> steps);
    int process(kelo::plugin2::iface::IHostData* hostData, ProcessingEnvironment* environment,
                ProcessingResult* result) override;
    int isStep(const std::string& className) override;
    NutzdatenProcessingSteps& getSteps() const { return *steps_; }

private:
    boost::shared_ptr<NutzdatenProcessingSteps> steps_;
};

// Runs the declaration list over a block that is a declaration.
class ErklProcessingStepAdapter : public INutzdatenProcessingStep {
public:
    explicit ErklProcessingStepAdapter(boost::shared_ptr<ErklProcessingSteps> steps);
    int process(kelo::plugin2::iface::IControlData* controlData, QVTDaten* daten,
                ProcessingEnvironment* environment, ProcessingResult* result) override;
    int isStep(const std::string& className) override;
    ErklProcessingSteps& getSteps() const { return *steps_; }

private:
    boost::shared_ptr<ErklProcessingSteps> steps_;
};

// Phase number of the block loop in the host's progress reports.
const int PROGRESS_PHASE_VERARBEITUNG = 30;

// The host data's block list when it is the plug-in's own, else null (the
// caller logs and answers 610001017).
class QVTNutzdatenListe;
QVTNutzdatenListe* getNutzdatenListe(kelo::plugin2::iface::IHostData* hostData);

// Logged at level 4 where the block list is not the plug-in's own.
const std::string LOG_NUTZDATEN_FORMAT =
    "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor";

}  // namespace qvt2
}  // namespace kelo

#endif
