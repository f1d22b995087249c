/*
 * Walks the index tuples of an identifier template, or of a single identifier, and turns each
 * tuple into a full identifier. Construction builds an index iteration in the given context; the
 * limiting methods narrow its bounds to the run state's data, and a cursor taken afterwards yields
 * the identifiers one at a time. The nested variant holds one outer iteration and a list of inner
 * records, and pins the inner records' leading positions to each outer tuple before walking them.
 * Limit first and take cursors after, as narrowing changes bounds held in the record.
 */
#include "rules/engine/TemplateIteration.h"

#include "rules/engine/ValidierungsZustand.h"

#include <algorithm>

namespace tarvekrules_35_0 {

TemplateIteration::TemplateIteration(const RtIdentifierTemplate& vorlage, const IterationState& zustand)
    : feldName_(vorlage.getName()),
      indexIteration_(new IndexIteration(IndexIteration::forTemplate(vorlage, zustand))),
      istFeld_(vorlage.isField()),
      semanticIndexTemplate_(vorlage.getSemanticIndexTemplate()),
      semanticIndex_(vorlage.getSemanticIndexTemplate().resolve(zustand)),
      text_(vorlage.getText()),
      zustand_(zustand) {}

TemplateIteration::TemplateIteration(const RtInternalIdentifier& id, const IterationState& zustand)
    : feldName_(id.getName()),
      indexIteration_(new IndexIteration(IndexIteration::forIdentifier(id, zustand))),
      istFeld_(id.getName().empty() || id.getName()[0] != '/'),
      semanticIndexTemplate_(SemanticIndexTemplate::fromSemanticIndex(id.getSemanticIndex())),
      semanticIndex_(id.getSemanticIndex()),
      text_(id.getText()),
      zustand_(zustand) {}

// The iteration is cloned because begrenze and setzePosition change its bounds; two records
// sharing one would narrow each other.
TemplateIteration::TemplateIteration(const TemplateIteration& other)
    : feldName_(other.feldName_),
      indexIteration_(new IndexIteration(*other.indexIteration_)),
      istFeld_(other.istFeld_),
      semanticIndexTemplate_(other.semanticIndexTemplate_),
      semanticIndex_(other.semanticIndex_),
      text_(other.text_),
      zustand_(other.zustand_) {}

TemplateIteration& TemplateIteration::operator=(TemplateIteration other) {
    swap(other);
    return *this;
}

void TemplateIteration::swap(TemplateIteration& other) {
    feldName_.swap(other.feldName_);
    indexIteration_.swap(other.indexIteration_);
    std::swap(istFeld_, other.istFeld_);
    std::swap(semanticIndexTemplate_, other.semanticIndexTemplate_);
    semanticIndex_.swap(other.semanticIndex_);
    text_.swap(other.text_);
    std::swap(zustand_, other.zustand_);
}

int TemplateIteration::anzahlPositionen() const {
    return static_cast<int>(indexIteration_->getPositionCount());
}

std::int64_t TemplateIteration::anzahlKombinationen() const {
    return indexIteration_->getCombinationCount();
}

bool TemplateIteration::istBereich(int position) const {
    if (position < 0 || position >= anzahlPositionen()) {
        return false;
    }
    return indexIteration_->getUpperBounds()[position] > indexIteration_->getLowerBounds()[position];
}

bool TemplateIteration::istErsteBereich() const {
    return istBereich(0);
}

// The cursor keeps a pointer to this record, so the record must outlive it and stay at the same
// address.
TemplateIterationCursor TemplateIteration::cursor() const {
    return TemplateIterationCursor(this);
}

RtInternalIdentifier TemplateIteration::identifierIn(const IterationState& kombination) const {
    return identifierFromState(feldName_, kombination, text_, semanticIndex_);
}

RtInternalIdentifier TemplateIteration::ersterIdentifier() const {
    return identifierIn(indexIteration_->firstState());
}

// Lowers the upper bound but never below the lower one: with bounds 2 to 9, a max of 5 gives 2 to
// 5 and a max of 0 gives 2 to 2. A fixed position or a max of 9 or more changes nothing and
// returns false. The position is not checked, so callers must pass a valid one.
bool TemplateIteration::begrenze(int position, int max) {
    const int lower = indexIteration_->getLowerBounds()[position];
    const int upper = indexIteration_->getUpperBounds()[position];
    if (lower == upper || max >= upper) {
        return false;
    }
    indexIteration_->setUpper(position, std::max(lower, max));
    return true;
}

bool TemplateIteration::begrenzeUsb(const ValidierungsZustand& zustand) {
    return anzahlPositionen() > 0 && begrenze(0, zustand.getGroessteUsb());
}

bool TemplateIteration::begrenzeZeile(const ValidierungsZustand& zustand) {
    return anzahlPositionen() > 0 && begrenze(anzahlPositionen() - 1, zustand.getGroessteZeile());
}

// A field's last position is limited by the row and left out of the loop, so the index maximum
// does not limit it again. With three positions and start 1, the row limits position 2 and the
// loop covers position 1 only. The row limit does not depend on start.
bool TemplateIteration::begrenzeOffene(const ValidierungsZustand& zustand, const boost::dynamic_bitset<>& bits,
                                       int start) {
    bool begrenzt = false;
    int n = anzahlPositionen();
    if (istFeld_) {
        if (letztesGesetzt(bits)) {
            begrenzt = begrenzeZeile(zustand);
        }
        n = anzahlPositionen() - 1;
    }
    for (int i = std::max(start, 0); i < n; ++i) {
        if (istGesetzt(bits, static_cast<std::size_t>(i)) && begrenze(i, zustand.getGroessterIndexOderUsb(i))) {
            begrenzt = true;
        }
    }
    return begrenzt;
}

void TemplateIteration::setzePosition(int position, int wert) {
    indexIteration_->setLower(position, wert);
    indexIteration_->setUpper(position, wert);
}

void TemplateIteration::verbindeVorkommen(const ValidierungsZustand& zustand) {
    indexIteration_->setFilterIfLarge(zustand.getDataFilter());
}

// Returns false only when every test passes: the name has a selection entry, no selected tuple
// holds a nonzero value at a ranging position, the first identifier is resolvable, and a template
// used as semantic index passes the same tests.
bool TemplateIteration::istNichtAusgewaehlt(const ValidierungsZustand& zustand, bool mitContainern) const {
    const ValidierungsZustand::AuswahlNachName& auswahl = zustand.getAusgewaehlteVorkommen();
    ValidierungsZustand::AuswahlNachName::const_iterator eintrag = auswahl.find(feldName_);
    if (eintrag == auswahl.end()) {
        return true;
    }
    for (int i = 0; i < anzahlPositionen(); ++i) {
        if (!istBereich(i)) {
            continue;
        }
        for (const RtInternalIdentifier& gewaehlt : eintrag->second) {
            const std::vector<int> tupel = tupelMitAllenIndizes(gewaehlt);
            if (static_cast<std::size_t>(i) < tupel.size() && tupel[i] != 0) {
                return true;
            }
        }
    }
    if (!zustand.istAufloesbar(ersterIdentifier(), mitContainern)) {
        return true;
    }
    if (semanticIndexTemplate_.getKind() == SemanticIndexTemplate::KIND_TEMPLATE) {
        return TemplateIteration(semanticIndexTemplate_.getTemplate(), zustand_)
            .istNichtAusgewaehlt(zustand, mitContainern);
    }
    return false;
}

TemplateIterationCursor::TemplateIterationCursor(const TemplateIteration* record)
    : record_(record), iterator_(record->getIndexIteration().iterator()) {}

RtInternalIdentifier TemplateIterationCursor::naechsterIdentifier() {
    return record_->identifierIn(iterator_.next());
}

NestedTemplateIteration::NestedTemplateIteration(const RtIdentifierTemplate& aussenVorlage,
                                                 const std::vector<RtIdentifierTemplate>& innenVorlagen,
                                                 const IterationState& zustand)
    : aussen_(new IndexIteration(IndexIteration::forTemplate(aussenVorlage, zustand))), position_(0), hatMehr_(true) {
    for (const RtIdentifierTemplate& vorlage : innenVorlagen) {
        innen_.push_back(TemplateIteration(vorlage, zustand));
    }
    // The first outer combination is set up at once, so naechster works even when starte is never
    // called.
    ersteKombination();
}

void NestedTemplateIteration::ersteKombination() {
    aussenIterator_.reset(new IndexIterator(aussen_->iterator()));
    cursors_.clear();
    position_ = 0;
    // An outer iteration without combinations ends here, without taking a state.
    hatMehr_ = aussenIterator_->hasNext();
    if (hatMehr_) {
        umstellen(aussenIterator_->next().getValues());
    }
}

// Pins the leading positions of each inner record to the outer values and takes fresh cursors
// under the new bounds. With outer values 1 and 3, an inner record of three positions gets 1 and 3
// and keeps its third free; one with a single position takes just the 1.
void NestedTemplateIteration::umstellen(const std::vector<int>& werte) {
    cursors_.clear();
    for (TemplateIteration& record : innen_) {
        for (std::size_t j = 0; j < werte.size() && static_cast<int>(j) < record.anzahlPositionen(); ++j) {
            record.setzePosition(static_cast<int>(j), werte[j]);
        }
        cursors_.push_back(record.cursor());
    }
    position_ = 0;
}

// Limits both levels and then restarts from the first outer combination, so identifiers already
// fetched can come again.
void NestedTemplateIteration::starte(const ValidierungsZustand& zustand, const boost::dynamic_bitset<>& bits) {
    for (std::size_t i = 0; i < aussen_->getPositionCount(); ++i) {
        const int lower = aussen_->getLowerBounds()[i];
        const int upper = aussen_->getUpperBounds()[i];
        const int max = zustand.getGroessterIndexOderUsb(static_cast<int>(i));
        if (istGesetzt(bits, i) && lower != upper && max < upper) {
            aussen_->setUpper(i, std::max(lower, max));
        }
    }
    aussen_->setFilterIfLarge(zustand.getDataFilter());
    for (TemplateIteration& record : innen_) {
        // Inner positions before this start take their values from the outer tuple, so just the
        // ones after them need a limit.
        record.begrenzeOffene(zustand, bits, static_cast<int>(aussen_->getPositionCount()));
        record.verbindeVorkommen(zustand);
    }
    ersteKombination();
}

// Drains the inner cursors in list order, then moves the outer iteration on one step and starts
// over with new cursors. Inner records without combinations are passed over. After the end, calls
// return the empty identifier until starte resets the walk.
RtInternalIdentifier NestedTemplateIteration::naechster() {
    while (hatMehr_) {
        while (position_ < cursors_.size()) {
            if (cursors_[position_].hasNext()) {
                return cursors_[position_].naechsterIdentifier();
            }
            ++position_;
        }
        if (!aussenIterator_->hasNext()) {
            hatMehr_ = false;
            break;
        }
        umstellen(aussenIterator_->next().getValues());
    }
    return RtInternalIdentifier(std::string(), std::vector<int>(), -2);
}

std::int64_t NestedTemplateIteration::anzahlKombinationen() const {
    return aussen_->getCombinationCount();
}

bool NestedTemplateIteration::istNichtAusgewaehlt(const ValidierungsZustand& zustand) const {
    for (const TemplateIteration& record : innen_) {
        if (record.istNichtAusgewaehlt(zustand, false)) {
            return true;
        }
    }
    return false;
}

std::vector<int> tupelMitAllenIndizes(const RtInternalIdentifier& id) {
    return id.getIdentifierVector();
}

std::vector<int> tupelOhneLetztenIndex(const RtInternalIdentifier& id) {
    std::vector<int> tupel = id.getIdentifierVector();
    if (tupel.size() > 1) {
        tupel.pop_back();
    }
    return tupel;
}

int letzterIndex(const RtInternalIdentifier& id) {
    return id.getLastIndex();
}

// The size tests keep the iterators inside both vectors. From position 1, {1, 2, 3} and {9, 2, 3}
// match; from position 3 they do not, as nothing is left to compare.
bool stimmtAbPositionUeberein(const std::vector<int>& a, const std::vector<int>& b, std::size_t position) {
    return a.size() == b.size() && a.size() > position && std::equal(a.begin() + position, a.end(), b.begin() + position);
}

bool beginntMitSchraegstrich(const RtInternalIdentifier& id) {
    return !id.getName().empty() && id.getName()[0] == '/';
}

// Empty means a set of size zero; a set whose bits are all clear still counts as not empty.
bool istNichtLeer(const boost::dynamic_bitset<>& bits) {
    return !bits.empty();
}

bool istLeer(const boost::dynamic_bitset<>& bits) {
    return bits.empty();
}

// The last bit is left to letztesGesetzt, so a set of four bits decides positions 0 to 2 here and
// later positions pass.
bool istGesetzt(const boost::dynamic_bitset<>& bits, std::size_t position) {
    if (bits.empty() || position + 1 >= bits.size()) {
        return true;
    }
    return bits.test(position);
}

// The empty test comes first because size() - 1 would wrap around for an empty set.
bool letztesGesetzt(const boost::dynamic_bitset<>& bits) {
    return bits.empty() || bits.test(bits.size() - 1);
}

}  // namespace tarvekrules_35_0
