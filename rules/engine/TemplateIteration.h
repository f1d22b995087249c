#ifndef KELO_RULES_ENGINE_TEMPLATEITERATION_H
#define KELO_RULES_ENGINE_TEMPLATEITERATION_H

// Binds an identifier template (or an identifier) to an iteration over its index tuples in
// one context, limited to what the run state's data can hold, and turns each combination into
// an internal identifier. Tuple position 0 is the sub-area number, position k + 1 index k.
// Built by the operators for one evaluation; owns its iteration; not shared.

#include "rules/IndexIteration.h"
#include "rules/IterationState.h"
#include "rules/RtIdentifierTemplate.h"
#include "rules/RtInternalIdentifier.h"

#include <boost/dynamic_bitset.hpp>

#include <memory>
#include <string>
#include <vector>

namespace tarvekrules_35_0 {

class ValidierungsZustand;
class TemplateIterationCursor;

class TemplateIteration {
public:
    TemplateIteration(const RtIdentifierTemplate& vorlage, const IterationState& zustand);
    TemplateIteration(const RtInternalIdentifier& id, const IterationState& zustand);
    TemplateIteration(const TemplateIteration& other);
    TemplateIteration& operator=(TemplateIteration other);
    void swap(TemplateIteration& other);

    const std::string& getFeldName() const { return feldName_; }
    bool istFeld() const { return istFeld_; }
    const IndexIteration& getIndexIteration() const { return *indexIteration_; }
    IndexIteration& getIndexIteration() { return *indexIteration_; }

    int anzahlPositionen() const;
    std::int64_t anzahlKombinationen() const;
    bool istBereich(int position) const;
    bool istErsteBereich() const;
    TemplateIterationCursor cursor() const;
    RtInternalIdentifier ersterIdentifier() const;
    // The identifier of the combination in a state of this record's iteration.
    RtInternalIdentifier identifierIn(const IterationState& kombination) const;

    bool begrenze(int position, int max);
    bool begrenzeUsb(const ValidierungsZustand& zustand);
    bool begrenzeZeile(const ValidierungsZustand& zustand);
    // Lowers the positions from start on that the bit set selects to the run state's largest
    // values (the row for a field's last position); an empty set selects every position.
    bool begrenzeOffene(const ValidierungsZustand& zustand, const boost::dynamic_bitset<>& bits, int start);
    void setzePosition(int position, int wert);
    // The iteration skips combinations that hold no data (installed only when it is large).
    void verbindeVorkommen(const ValidierungsZustand& zustand);
    bool istNichtAusgewaehlt(const ValidierungsZustand& zustand, bool mitContainern) const;

private:
    std::string feldName_;
    std::unique_ptr<IndexIteration> indexIteration_;
    bool istFeld_;
    SemanticIndexTemplate semanticIndexTemplate_;
    SemanticIndex semanticIndex_;
    std::string text_;
    IterationState zustand_;
};

class TemplateIterationCursor {
public:
    explicit TemplateIterationCursor(const TemplateIteration* record);
    bool hasNext() const { return iterator_.hasNext(); }
    RtInternalIdentifier naechsterIdentifier();

private:
    const TemplateIteration* record_;
    IndexIterator iterator_;
};

// Walks an outer template and, for each of its combinations, a list of inner templates whose
// leading positions take the outer combination's values. An outer iteration without any
// combination yields nothing. Not copyable: its cursors point into its own records.
class NestedTemplateIteration {
public:
    NestedTemplateIteration(const RtIdentifierTemplate& aussenVorlage, const std::vector<RtIdentifierTemplate>& innenVorlagen,
                            const IterationState& zustand);
    NestedTemplateIteration(const NestedTemplateIteration&) = delete;
    NestedTemplateIteration& operator=(const NestedTemplateIteration&) = delete;

    // Limits the outer and inner positions that bits selects to the run state's data.
    void starte(const ValidierungsZustand& zustand, const boost::dynamic_bitset<>& bits);
    // The next identifier; an empty identifier (no name, no indices, sub-area -2) once exhausted.
    RtInternalIdentifier naechster();
    std::int64_t anzahlKombinationen() const;
    bool istNichtAusgewaehlt(const ValidierungsZustand& zustand) const;

private:
    void umstellen(const std::vector<int>& werte);
    void ersteKombination();

    std::unique_ptr<IndexIteration> aussen_;
    std::unique_ptr<IndexIterator> aussenIterator_;
    std::vector<TemplateIteration> innen_;
    std::vector<TemplateIterationCursor> cursors_;
    std::size_t position_;
    bool hatMehr_;
};

// Tuple and bit-set helpers of the operators.
std::vector<int> tupelMitAllenIndizes(const RtInternalIdentifier& id);
std::vector<int> tupelOhneLetztenIndex(const RtInternalIdentifier& id);
int letzterIndex(const RtInternalIdentifier& id);
bool stimmtAbPositionUeberein(const std::vector<int>& a, const std::vector<int>& b, std::size_t position);
bool beginntMitSchraegstrich(const RtInternalIdentifier& id);
bool istNichtLeer(const boost::dynamic_bitset<>& bits);
bool istLeer(const boost::dynamic_bitset<>& bits);
// True when the set is empty or position is at or beyond its last bit, else the bit.
bool istGesetzt(const boost::dynamic_bitset<>& bits, std::size_t position);
bool letztesGesetzt(const boost::dynamic_bitset<>& bits);

}  // namespace tarvekrules_35_0

#endif
