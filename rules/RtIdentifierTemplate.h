#ifndef KELO_RULES_RTIDENTIFIERTEMPLATE_H
#define KELO_RULES_RTIDENTIFIERTEMPLATE_H

#include "rules/IterationState.h"
#include "rules/RtInternalIdentifier.h"

#include <memory>
#include <string>
#include <vector>

namespace tarvekrules_35_0 {

// Special index values of templates and identifiers.
const int INDEX_KEIN_USB = -2;        // no sub-area; passes through unchanged
const int INDEX_BELIEBIG = 0;         // any value when identifiers are matched
const int INDEX_AUS_KONTEXT = -1;     // the current iteration state's value
const int INDEX_NACH_WERT = -4;       // the occurrence named by the semantic index
const int INDEX_UNBESTIMMT = -5;      // undetermined occurrence
const int INDEX_ITERIERE_WERTE = -6;  // iterate by key texts
// Their texts in the template text form, one copy per including unit.
const std::string TEXT_KEIN_USB("-2");
const std::string TEXT_NACH_WERT("-4");
const std::string TEXT_ITERIERE_WERTE("-6");
const std::string TEXT_AUS_KONTEXT("e");

// Allowed range (from, to) of one position.
struct IndexBereich {
    int from;
    int to;
    IndexBereich() : from(0), to(0) {}
    IndexBereich(int f, int t) : from(f), to(t) {}
    bool operator<(const IndexBereich& other) const;
    bool operator==(const IndexBereich& other) const { return from == other.from && to == other.to; }
    bool operator!=(const IndexBereich& other) const { return !(*this == other); }
};

class SemanticIndexTemplate;

// A field id (or container path) with a usb range and one range per index
// position. Single-valued templates become one identifier in a state;
// repeatable ones are expanded through an IndexIteration. A value: copies are
// deep, a move leaves the empty template behind. Immutable once built, so one
// template may be read from many threads at once.
class RtIdentifierTemplate {
public:
    enum Mode { MODE_EMPTY = 0, MODE_FIELD = 1, MODE_CONTAINER = 2 };

    RtIdentifierTemplate();
    RtIdentifierTemplate(const std::string& name, const IndexBereich& usbRange,
                         const std::vector<IndexBereich>& positionRanges,
                         const SemanticIndexTemplate& semanticIndexTemplate, bool isField,
                         const std::string& text);
    RtIdentifierTemplate(const RtIdentifierTemplate& other);
    RtIdentifierTemplate(RtIdentifierTemplate&& other) noexcept;
    RtIdentifierTemplate& operator=(const RtIdentifierTemplate& other);
    RtIdentifierTemplate& operator=(RtIdentifierTemplate&& other) noexcept;
    ~RtIdentifierTemplate();
    void swap(RtIdentifierTemplate& other) noexcept;

    const std::string& getName() const { return name_; }
    const IndexBereich& getUsbRange() const { return usbRange_; }
    const std::vector<IndexBereich>& getPositionRanges() const { return positionRanges_; }
    // Throws std::out_of_range for a position beyond the ranges.
    const IndexBereich& getPositionRange(std::size_t position) const;
    const SemanticIndexTemplate& getSemanticIndexTemplate() const;
    const std::string& getText() const { return text_; }
    bool isRepeatable() const { return repeatable_ != 0; }
    int getMode() const { return mode_; }
    bool isField() const { return mode_ == MODE_FIELD; }
    bool isEmpty() const { return mode_ == MODE_EMPTY; }

    bool operator<(const RtIdentifierTemplate& other) const;

private:
    std::string name_;
    IndexBereich usbRange_;
    std::vector<IndexBereich> positionRanges_;
    // Null for none (and in every default template, which keeps the mutual nesting
    // of the two classes finite).
    std::unique_ptr<SemanticIndexTemplate> semanticIndexTemplate_;
    std::string text_;
    int repeatable_;
    int mode_;
};

// How a -4 index gets its key: none, the value of another field's template
// in the state, or a fixed value.
class SemanticIndexTemplate {
public:
    enum Kind { KIND_NONE = 0, KIND_TEMPLATE = 1, KIND_VALUE = 2 };

    SemanticIndexTemplate();
    explicit SemanticIndexTemplate(const RtIdentifierTemplate& tmpl);
    explicit SemanticIndexTemplate(const SemanticIndex& value);
    SemanticIndexTemplate(const SemanticIndexTemplate&) = default;
    SemanticIndexTemplate(SemanticIndexTemplate&&) = default;
    SemanticIndexTemplate& operator=(const SemanticIndexTemplate&) = default;
    SemanticIndexTemplate& operator=(SemanticIndexTemplate&&) = default;
    virtual ~SemanticIndexTemplate();

    int getKind() const { return kind_; }
    const SemanticIndex& getValue() const { return value_; }
    const RtIdentifierTemplate& getTemplate() const { return template_; }

    // "" gives the fixed text ""; a text in double quotes the text between
    // them; anything else a template text.
    static SemanticIndexTemplate parse(const std::string& text);
    static SemanticIndexTemplate fromSemanticIndex(const SemanticIndex& value);
    SemanticIndex resolve(const IterationState& state) const;

    bool operator<(const SemanticIndexTemplate& other) const;

private:
    int kind_;
    SemanticIndex value_;
    RtIdentifierTemplate template_;
};

// Chained building of a template, as the generated rules do it:
// IdentifierTemplateBuilder().setId(id).setFlag(true).setRange(-2)
//     .addPositionRange(1).addPositionRange(1).build()
class IdentifierTemplateBuilder {
public:
    IdentifierTemplateBuilder();

    IdentifierTemplateBuilder& setId(const std::string& id);
    IdentifierTemplateBuilder& setFlag(bool flag);
    IdentifierTemplateBuilder& setRange(int value);
    IdentifierTemplateBuilder& setRange(int from, int to);
    IdentifierTemplateBuilder& addPositionRange(int value);
    IdentifierTemplateBuilder& addPositionRange(int from, int to);
    IdentifierTemplateBuilder& setSemanticIndex(const SemanticIndexTemplate& semanticIndex);
    IdentifierTemplateBuilder& setText(const std::string& text);
    // Loads everything but the semantic index template.
    IdentifierTemplateBuilder& fromTemplate(const RtIdentifierTemplate& tmpl);

    RtIdentifierTemplate build() const;

private:
    std::string id_;
    IndexBereich usbRange_;
    std::vector<IndexBereich> positionRanges_;
    SemanticIndexTemplate semanticIndex_;
    bool flag_;
    std::string text_;
};

// Collects a list of n values for an operator call.
template <class T>
class VectorBuilder {
public:
    explicit VectorBuilder(std::size_t n) { values_.reserve(n); }
    virtual ~VectorBuilder() {}
    VectorBuilder& add(const T& value)
    {
        values_.push_back(value);
        return *this;
    }
    std::vector<T> getVector() const { return values_; }

private:
    std::vector<T> values_;
};

// "from-to" (the first and last part) or a single number. Throws
// boost::bad_lexical_cast for a malformed part.
IndexBereich parseFromTo(const std::string& text);

// "e" -> (-1, -1); "-2", "-4", "-6" -> single values; else parseFromTo.
IndexBereich parseIndexBereich(const std::string& text);

// Text form id@usb@pos1@pos2...[->text][#semanticIndex]; the flag stays false.
RtIdentifierTemplate parseIdentifierTemplate(const std::string& text);

// The single-valued template naming exactly that occurrence.
RtIdentifierTemplate templateFromIdentifier(const RtInternalIdentifier& identifier);

// from, except -6 -> -4 and -1 -> the state's value at position + 1
// (position -1 stands for the usb).
int resolveIndexValue(const IndexBereich& range, const IterationState& state, int position);

// The identifier a single-valued template names in the state; throws
// std::invalid_argument for a repeatable template.
RtInternalIdentifier instantiateTemplate(const RtIdentifierTemplate& tmpl, const IterationState& state);

// instantiateTemplate(templateFromIdentifier(identifier), state) without building the template:
// the identifier's own semantic index is dropped as there.
RtInternalIdentifier instantiateIdentifier(const RtInternalIdentifier& identifier, const IterationState& state);

} // namespace tarvekrules_35_0

#endif
