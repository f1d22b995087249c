/*
 * Collects the findings of a check in two separate lists, errors and hints, each in the order of
 * arrival. An entry is either built from a block and a field identifier by fillFindingEntry, or
 * from a ticket and an error number alone by addRuleErrorText. The caller chooses the list by the
 * add method it calls; the entry itself does not record whether it is an error or a hint.
 */
#include "comp/keloqvt2/ProcessingResult.h"

#include <stdexcept>
#include <tuple>
#include <utility>

#include "comp/keloqvt2/ProcessingEnvironment.h"
#include "comp/keloqvt2/QVTDaten.h"
#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/QVTIdentifier.h"
#include "util/StringUtil.h"

namespace kelo {
namespace qvt2 {

namespace {

auto fields(const ResultEntry& e) {
    // The tuple holds references, so comparing copies no text. Both comparison operators rest on
    // this list: a member of ResultEntry that is not named here does not count for equality.
    return std::tie(e.Nutzdatenticket, e.Feldidentifikator, e.Mehrfachzeilenindex, e.LfdNrVordruck,
                    e.Untersachbereich, e.PrivateKennnummer, e.RegelName, e.FachlicheFehlerId,
                    e.Text);
}

}  // namespace

// A rule run gives findings by the dozen (a full declaration some forty): room for them at
// the first instead of growing (and moving every entry) step by step.
void ProcessingResult::reserveFirst(std::vector<ResultEntry>& entries) {
    // Only a vector that has never held storage is reserved, so later calls cost one comparison
    // and a result without findings allocates nothing.
    if (entries.capacity() == 0) entries.reserve(64);
}

bool operator==(const ResultEntry& a, const ResultEntry& b) {
    return fields(a) == fields(b);
}

bool operator!=(const ResultEntry& a, const ResultEntry& b) {
    return !(a == b);
}

ResultEntry makeFindingEntry(const QVTDaten& block, const tarvekrules_35_0::IIdentifier& feld,
                             bool kurzeFeldnamen, const std::string& regelName,
                             const std::string& fehlerId, const std::string& text) {
    ResultEntry entry;
    // The cast gives null for a block that is not a declaration, and the entry then gets no
    // PrivateKennnummer. A caller that already knows the type can use fillFindingEntry directly
    // and save the cast.
    fillFindingEntry(entry, block, dynamic_cast<const QVTErklDaten*>(&block), feld, kurzeFeldnamen, regelName,
                     fehlerId, text);
    return entry;
}

void fillFindingEntry(ResultEntry& entry, const QVTDaten& block, const QVTErklDaten* erklaerung,
                      const tarvekrules_35_0::IIdentifier& feld, bool kurzeFeldnamen, const std::string& regelName,
                      const std::string& fehlerId, const std::string& text) {
    // Some members below are assigned only under a condition, so the entry should come in fresh; a
    // reused one would keep old index, sub-area or number texts.
    entry.Nutzdatenticket = block.getTicket();
    entry.Feldidentifikator = kurzeFeldnamen ? getKurzName(feld) : feld.getName();
    const std::vector<int>& indices = feld.getIndices();
    // Findings of the runtime may name a field without any index; the index
    // texts then stay empty rather than reading past the vector.
    if (!indices.empty()) {
        // The last index is the row and the first the form copy: indices 2 and 5 give
        // LfdNrVordruck "2" and Mehrfachzeilenindex "5". A single index 3 gives "3" for both.
        entry.Mehrfachzeilenindex = kelo::util::toString(static_cast<long>(indices.back()));
        entry.LfdNrVordruck = kelo::util::toString(static_cast<long>(indices.front()));
    }
    if (feld.getUsb() != KEIN_USB) {
        entry.Untersachbereich = getUsbText(feld.getUsb());
    }
    // The declaration keys its numbers by full identifiers, which need two
    // indices; a shorter one cannot have a number registered.
    if (erklaerung != nullptr && indices.size() >= 2) {
        entry.PrivateKennnummer = erklaerung->getPrivateKennnummer(feld);
    }
    entry.RegelName = regelName;
    entry.FachlicheFehlerId = fehlerId;
    entry.Text = text;
}

void ProcessingResult::addError(const ResultEntry& entry) {
    reserveFirst(errors_);
    errors_.push_back(entry);
}

void ProcessingResult::addHint(const ResultEntry& entry) {
    reserveFirst(hints_);
    hints_.push_back(entry);
}

void ProcessingResult::addError(ResultEntry&& entry) {
    reserveFirst(errors_);
    errors_.push_back(std::move(entry));
}

void ProcessingResult::addHint(ResultEntry&& entry) {
    reserveFirst(hints_);
    hints_.push_back(std::move(entry));
}

void ProcessingResult::addRuleError(const std::string& ticket, int fehlerId,
                                    ProcessingEnvironment* environment) {
    // Environment and message catalogue are used without a test, so both must be present.
    addRuleErrorText(ticket, fehlerId, environment->getMessageCatalogue()->getText(fehlerId));
}

void ProcessingResult::addRuleErrorText(const std::string& ticket, int fehlerId,
                                        const std::string& text) {
    // Such an entry concerns the block as a whole: field, index and rule texts stay empty.
    ResultEntry entry;
    entry.Nutzdatenticket = ticket;
    entry.FachlicheFehlerId = kelo::util::toString(fehlerId);
    entry.Text = text;
    reserveFirst(errors_);
    errors_.push_back(std::move(entry));
}

std::size_t ProcessingResult::getErrorCount() const {
    return errors_.size();
}

std::size_t ProcessingResult::getHintCount() const {
    return hints_.size();
}

const ResultEntry& ProcessingResult::getError(std::size_t index) const {
    // at() checks the index and throws std::out_of_range when it is not below getErrorCount().
    return errors_.at(index);
}

const ResultEntry& ProcessingResult::getHint(std::size_t index) const {
    return hints_.at(index);
}

}  // namespace qvt2
}  // namespace kelo
