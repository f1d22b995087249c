#ifndef KELO_COMP_KELOQVT2_PROCESSINGRESULT_H
#define KELO_COMP_KELOQVT2_PROCESSINGRESULT_H

#include <cstddef>
#include <string>
#include <vector>

#include "rules/IIdentifier.h"

namespace kelo {
namespace qvt2 {

class ProcessingEnvironment;
class QVTDaten;
class QVTErklDaten;

// One finding as the result document carries it. Each member is named by the
// element it is written under; any of them may be empty.
struct ResultEntry {
    std::string Nutzdatenticket;
    std::string Feldidentifikator;
    std::string Mehrfachzeilenindex;  // row index
    std::string LfdNrVordruck;        // form-copy number
    std::string Untersachbereich;     // empty when the field has no sub-area
    std::string PrivateKennnummer;
    std::string RegelName;
    std::string FachlicheFehlerId;    // the error id, or the hint id of a hint
    std::string Text;
};

bool operator==(const ResultEntry& a, const ResultEntry& b);
bool operator!=(const ResultEntry& a, const ResultEntry& b);

// The entry of a rule finding on a field of the block: the block's ticket,
// the field's name (only the part behind its last '/' with short names), its
// last and first index, its sub-area, the private identification number the
// declaration registered for it, and the finding's rule, id and text. An
// identifier without indices leaves both index texts and the private
// identification number empty.
ResultEntry makeFindingEntry(const QVTDaten& block, const tarvekrules_35_0::IIdentifier& feld,
                             bool kurzeFeldnamen, const std::string& regelName,
                             const std::string& fehlerId, const std::string& text);

// makeFindingEntry into an empty entry in place, with the block's declaration (null when the
// block is none) found by the caller once for all its findings.
void fillFindingEntry(ResultEntry& entry, const QVTDaten& block, const QVTErklDaten* erklaerung,
                      const tarvekrules_35_0::IIdentifier& feld, bool kurzeFeldnamen, const std::string& regelName,
                      const std::string& fehlerId, const std::string& text);

// The findings of one processing call, with the Telenummer and the
// Ordnungsbegriff that the run generated.
class ProcessingResult {
public:
    void addError(const ResultEntry& entry);
    void addHint(const ResultEntry& entry);
    // The same, taking over an entry built for it (a finding's texts are long).
    void addError(ResultEntry&& entry);
    void addHint(ResultEntry&& entry);
    // The same, filling an empty entry in its place with fill(ResultEntry&); an exception
    // from fill leaves no entry behind.
    template <typename Fill>
    void addErrorFilled(Fill fill) {
        addFilled(errors_, fill);
    }
    template <typename Fill>
    void addHintFilled(Fill fill) {
        addFilled(hints_, fill);
    }

    // An error entry whose text is the message catalogue's text of the id.
    // The caller returns the rule-error code itself.
    void addRuleError(const std::string& ticket, int fehlerId, ProcessingEnvironment* environment);
    // An error entry of ticket, id and text; the other fields stay empty.
    void addRuleErrorText(const std::string& ticket, int fehlerId, const std::string& text);

    std::size_t getErrorCount() const;
    std::size_t getHintCount() const;
    // std::out_of_range for an index at or beyond the count.
    const ResultEntry& getError(std::size_t index) const;
    const ResultEntry& getHint(std::size_t index) const;

    const std::string& getTelenummer() const { return telenummer_; }
    void setTelenummer(const std::string& telenummer) { telenummer_ = telenummer; }
    const std::string& getOrdnungsbegriff() const { return ordnungsbegriff_; }
    void setOrdnungsbegriff(const std::string& ordnungsbegriff) { ordnungsbegriff_ = ordnungsbegriff; }

private:
    template <typename Fill>
    static void addFilled(std::vector<ResultEntry>& entries, Fill& fill) {
        reserveFirst(entries);
        entries.emplace_back();
        try {
            fill(entries.back());
        } catch (...) {
            entries.pop_back();
            throw;
        }
    }
    static void reserveFirst(std::vector<ResultEntry>& entries);

    std::vector<ResultEntry> errors_;
    std::vector<ResultEntry> hints_;
    std::string telenummer_;
    std::string ordnungsbegriff_;
};

}  // namespace qvt2
}  // namespace kelo

#endif
