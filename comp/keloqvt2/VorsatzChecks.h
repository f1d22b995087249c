#ifndef KELO_COMP_KELOQVT2_VORSATZCHECKS_H
#define KELO_COMP_KELOQVT2_VORSATZCHECKS_H

// The checks of a declaration's Vorsatz values: data-set version, copyright,
// the return-transfer elements and the characters of two free texts. Most
// findings are rule-error entries with a text from the host's message
// catalogue (code 610001002); the public-key check alone returns hard codes.
// The checks keep nothing between calls.

#include <stdexcept>
#include <string>
#include <vector>

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/ProcessingSteps.h"
#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/ResultCode.h"
#include "rules/IMetaDatenartVZApp.h"
#include "util/StringUtil.h"
#include "util/Utf8.h"

namespace kelo {
namespace qvt2 {

// A text getter of the declaration.
typedef const std::string& (QVTErklDaten::*ErklGetter)() const;

// Blank, tab, carriage return and line feed: what the checks trim.
const std::string TRIM_ZEICHEN = " \t\r\n";

// "\"" + name + "\"": how the log lines quote a name.
inline std::string inQuotes(const std::string& name) {
    return "\"" + name + "\"";
}

// The value is not empty after trimming.
template <typename Getter = ErklGetter>
class CheckNotEmpty : public IErklProcessingStep {
public:
    CheckNotEmpty(const std::string& name, Getter getter, int fehlerId)
        : name_(name), getter_(getter), resultCode_(RESULT_RULE_ERRORS), fehlerId_(fehlerId) {}

    int process(kelo::plugin2::iface::IControlData*, QVTErklDaten* erklaerung,
                ProcessingEnvironment* environment, ProcessingResult* result) override {
        if (!kelo::util::trim((erklaerung->*getter_)(), TRIM_ZEICHEN).empty()) return RESULT_OK;
        writeLog(4, inQuotes(name_) + " ist leer");
        if (resultCode_ == RESULT_RULE_ERRORS) result->addRuleError(erklaerung->getTicket(), fehlerId_, environment);
        return resultCode_;
    }

private:
    std::string name_;
    Getter getter_;
    int resultCode_;
    int fehlerId_;
};

// The trimmed value is one of the allowed texts, given as one text split at
// ',', ':' and ';'.
template <typename Getter = ErklGetter>
class CheckErklContent : public IErklProcessingStep {
public:
    CheckErklContent(const std::string& name, Getter getter, const std::string& erlaubteWerte, int fehlerId)
        : name_(name),
          getter_(getter),
          erlaubteWerte_(kelo::util::splitUtf8(erlaubteWerte, ",:;")),
          fehlerId_(fehlerId),
          resultCode_(RESULT_RULE_ERRORS) {}

    int process(kelo::plugin2::iface::IControlData*, QVTErklDaten* erklaerung,
                ProcessingEnvironment* environment, ProcessingResult* result) override {
        const std::string wert = kelo::util::trim((erklaerung->*getter_)(), TRIM_ZEICHEN);
        for (const std::string& erlaubt : erlaubteWerte_) {
            if (wert == erlaubt) return RESULT_OK;
        }
        writeLog(4, inQuotes(name_) + " ist nicht " + kelo::util::joinAlternatives(erlaubteWerte_));
        if (resultCode_ == RESULT_RULE_ERRORS) result->addRuleError(erklaerung->getTicket(), fehlerId_, environment);
        return resultCode_;
    }

private:
    std::string name_;
    Getter getter_;
    std::vector<std::string> erlaubteWerte_;
    int fehlerId_;
    int resultCode_;
};

// Relations of CheckSize between a text's length and the bound: 0 <, 1 <=,
// 2 ==, 3 >=, 4 >, 5 !=. Any other number raises "Ungueltige Relation".
bool relationHolds(int relation, unsigned int value, unsigned int bound);
const char* relationText(int relation);

// The length of the untrimmed value in code points stands in the relation to
// the size.
template <typename Getter = ErklGetter>
class CheckSize : public IErklProcessingStep {
public:
    CheckSize(const std::string& name, Getter getter, int relation, unsigned int size, int fehlerId)
        : name_(name), getter_(getter), relation_(relation), size_(size), resultCode_(RESULT_RULE_ERRORS),
          fehlerId_(fehlerId) {}

    int process(kelo::plugin2::iface::IControlData*, QVTErklDaten* erklaerung,
                ProcessingEnvironment* environment, ProcessingResult* result) override {
        const auto laenge = static_cast<unsigned int>(kelo::util::lengthUtf8((erklaerung->*getter_)()));
        if (relationHolds(relation_, laenge, size_)) return RESULT_OK;
        writeLog(4, "Die Laenge von " + inQuotes(name_) + " ist nicht " + relationText(relation_) +
                        kelo::util::toString(size_));
        if (resultCode_ == RESULT_RULE_ERRORS) result->addRuleError(erklaerung->getTicket(), fehlerId_, environment);
        return resultCode_;
    }

private:
    std::string name_;
    Getter getter_;
    int relation_;
    unsigned int size_;
    int resultCode_;
    int fehlerId_;
};

// Every character of the untrimmed value is in the permitted table; a
// finding is an error entry of its own ("ZeichenNichtImZeichensatz").
class CheckSteuerungszeichen : public IErklProcessingStep {
public:
    CheckSteuerungszeichen(ErklGetter getter, const std::string& name, bool zeilenumbruchErlaubt);
    int process(kelo::plugin2::iface::IControlData* controlData, QVTErklDaten* erklaerung,
                ProcessingEnvironment* environment, ProcessingResult* result) override;

private:
    ErklGetter getter_;
    std::string name_;
    bool zeilenumbruchErlaubt_;
};

// Consistency of bescheid, kind, key and address of the return transfer.
class CheckRueckuebermittlung : public IErklProcessingStep {
public:
    int process(kelo::plugin2::iface::IControlData* controlData, QVTErklDaten* erklaerung,
                ProcessingEnvironment* environment, ProcessingResult* result) override;
};

// The return-transfer key: a manufacturer id (fewer than 6 bytes) that the
// host's manufacturer interface confirms, or a Base64 public key that the
// host's key checker accepts. When the host offers no key checker the key is
// accepted unchecked (the host decides what it checks), with a warning.
class CheckSchluesselRueckuebermittlung : public IErklProcessingStep {
public:
    int process(kelo::plugin2::iface::IControlData* controlData, QVTErklDaten* erklaerung,
                ProcessingEnvironment* environment, ProcessingResult* result) override;
};

// The block step over the Vorsatz checks, run as the list "Allgemeiner
// Vorsatz-Check". A block that is no declaration gives 610001032.
class CheckVorsatz : public INutzdatenProcessingStep {
public:
    // The metadata is not kept.
    explicit CheckVorsatz(const tarvekrules_35_0::IMetaDatenartVZApp* meta);
    int process(kelo::plugin2::iface::IControlData* controlData, QVTDaten* daten,
                ProcessingEnvironment* environment, ProcessingResult* result) override;
    // Counts this step and the checks of its list.
    int isStep(const std::string& className) override;
    const ErklProcessingSteps& getSteps() const { return steps_; }

private:
    ErklProcessingSteps steps_;
};

}  // namespace qvt2
}  // namespace kelo

#endif
