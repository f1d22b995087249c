/*
 * Builds identifier templates from text, from builder calls or from an existing identifier, orders
 * them, and turns single-valued ones into concrete identifiers for an iteration state. A template
 * can carry a semantic index template, which can itself hold a template, so copying, parsing,
 * comparing and instantiating call each other in turn down the nesting. Special negative numbers
 * travel through the ranges unchanged and get their meaning only at instantiation, where the state
 * supplies context values and key text.
 */
#include "rules/RtIdentifierTemplate.h"

#include "rules/StringUtil.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tarvekrules_35_0 {

namespace {

// Built on first use, so it is ready even when another unit's static initialisation asks for it.
// It stands in for a null semantic index template.
const SemanticIndexTemplate& emptySemanticIndexTemplate()
{
    static const SemanticIndexTemplate empty;
    return empty;
}

} // namespace

bool IndexBereich::operator<(const IndexBereich& other) const
{
    if (from != other.from) {
        return from < other.from;
    }
    return to < other.to;
}

// A default template holds no semantic index template of its own, which
// keeps the mutual nesting of the two classes finite.
RtIdentifierTemplate::RtIdentifierTemplate()
    : repeatable_(0), mode_(MODE_EMPTY)
{
}

// Stores the semantic index template on the heap even when its kind is none, so the pointer is
// null only in default templates and their copies.
RtIdentifierTemplate::RtIdentifierTemplate(const std::string& name, const IndexBereich& usbRange,
                                           const std::vector<IndexBereich>& positionRanges,
                                           const SemanticIndexTemplate& semanticIndexTemplate,
                                           bool isField, const std::string& text)
    : name_(name),
      usbRange_(usbRange),
      positionRanges_(positionRanges),
      semanticIndexTemplate_(std::make_unique<SemanticIndexTemplate>(semanticIndexTemplate)),
      text_(text),
      repeatable_(0),
      mode_(isField ? MODE_FIELD : MODE_CONTAINER)
{
    // One range with different ends makes the template repeatable: (1, 3) does, (2, 2) does not.
    // Special values such as (-6, -6) have equal ends and count as single-valued. A repeatable
    // template nested in the semantic index is not considered here.
    bool ranged = usbRange.from != usbRange.to;
    for (std::size_t i = 0; !ranged && i < positionRanges.size(); ++i) {
        ranged = positionRanges[i].from != positionRanges[i].to;
    }
    repeatable_ = ranged ? 1 : 0;
}

RtIdentifierTemplate::RtIdentifierTemplate(const RtIdentifierTemplate& other)
    : name_(other.name_),
      usbRange_(other.usbRange_),
      positionRanges_(other.positionRanges_),
      semanticIndexTemplate_(other.semanticIndexTemplate_
                                 ? std::make_unique<SemanticIndexTemplate>(*other.semanticIndexTemplate_)
                                 : nullptr),
      text_(other.text_),
      repeatable_(other.repeatable_),
      mode_(other.mode_)
{
}

// Swapping with a fresh default template leaves the source empty, without a semantic index
// template, and allocates nothing for one.
RtIdentifierTemplate::RtIdentifierTemplate(RtIdentifierTemplate&& other) noexcept : RtIdentifierTemplate()
{
    swap(other);
}

// The copy is finished before anything is swapped, so if it throws, the target keeps its old
// content. Assigning an object to itself works too.
RtIdentifierTemplate& RtIdentifierTemplate::operator=(const RtIdentifierTemplate& other)
{
    RtIdentifierTemplate copy(other);
    swap(copy);
    return *this;
}

// Going through a local lets the old content die here instead of ending up in the source. On
// self-assignment the content moves to the local and comes back with the swap.
RtIdentifierTemplate& RtIdentifierTemplate::operator=(RtIdentifierTemplate&& other) noexcept
{
    RtIdentifierTemplate taken(std::move(other));
    swap(taken);
    return *this;
}

// Defined here because unique_ptr needs the complete SemanticIndexTemplate to delete it, and the
// header only declares that class ahead of this one.
RtIdentifierTemplate::~RtIdentifierTemplate() = default;

// Both assignments and the move constructor rest on this, so a new field must be added here as
// well as in the copy constructor.
void RtIdentifierTemplate::swap(RtIdentifierTemplate& other) noexcept
{
    name_.swap(other.name_);
    std::swap(usbRange_, other.usbRange_);
    positionRanges_.swap(other.positionRanges_);
    std::swap(semanticIndexTemplate_, other.semanticIndexTemplate_);
    text_.swap(other.text_);
    std::swap(repeatable_, other.repeatable_);
    std::swap(mode_, other.mode_);
}

const IndexBereich& RtIdentifierTemplate::getPositionRange(std::size_t position) const
{
    return positionRanges_.at(position);
}

// Callers need no null test. The reference is either to the template's own part, valid until that
// template is changed or destroyed, or to the shared empty one.
const SemanticIndexTemplate& RtIdentifierTemplate::getSemanticIndexTemplate() const
{
    return semanticIndexTemplate_ ? *semanticIndexTemplate_ : emptySemanticIndexTemplate();
}

// Compares from name down to mode, each step deciding only when the earlier ones are equal. The
// repeatable flag is left out because it follows from the ranges.
bool RtIdentifierTemplate::operator<(const RtIdentifierTemplate& other) const
{
    if (name_ != other.name_) {
        return name_ < other.name_;
    }
    if (usbRange_ != other.usbRange_) {
        return usbRange_ < other.usbRange_;
    }
    if (positionRanges_ != other.positionRanges_) {
        return std::lexicographical_compare(positionRanges_.begin(), positionRanges_.end(),
                                            other.positionRanges_.begin(), other.positionRanges_.end());
    }
    // This type offers only operator<, so equality shows as neither side being less.
    const SemanticIndexTemplate& a = getSemanticIndexTemplate();
    const SemanticIndexTemplate& b = other.getSemanticIndexTemplate();
    if (a < b) {
        return true;
    }
    if (b < a) {
        return false;
    }
    if (text_ != other.text_) {
        return text_ < other.text_;
    }
    return mode_ < other.mode_;
}

SemanticIndexTemplate::SemanticIndexTemplate() : kind_(KIND_NONE) {}

SemanticIndexTemplate::SemanticIndexTemplate(const RtIdentifierTemplate& tmpl)
    : kind_(KIND_TEMPLATE), template_(tmpl)
{
}

SemanticIndexTemplate::SemanticIndexTemplate(const SemanticIndex& value) : kind_(KIND_VALUE), value_(value) {}

SemanticIndexTemplate::~SemanticIndexTemplate() {}

// A template text may hold a further '#', which then nests one level deeper through
// parseIdentifierTemplate.
SemanticIndexTemplate SemanticIndexTemplate::parse(const std::string& text)
{
    // An id followed by a bare '#' ends up here and gets the kind for a fixed value, not the kind
    // for none.
    if (text.empty()) {
        return SemanticIndexTemplate(SemanticIndex(std::string()));
    }
    if (text[0] == '"') {
        return SemanticIndexTemplate(SemanticIndex(StringUtil::unquote(text)));
    }
    return SemanticIndexTemplate(parseIdentifierTemplate(text));
}

// An identifier becomes a template naming exactly it, a text a fixed value. Everything else,
// including an identifier index with a null pointer that is not a text, gives the kind for none.
SemanticIndexTemplate SemanticIndexTemplate::fromSemanticIndex(const SemanticIndex& value)
{
    if (value.isIdentifier() && value.getIdentifier()) {
        return SemanticIndexTemplate(templateFromIdentifier(*value.getIdentifier()));
    }
    if (value.isText()) {
        return SemanticIndexTemplate(value);
    }
    return SemanticIndexTemplate();
}

// A nested template is instantiated in the same state as the outer one, and the resulting
// identifier becomes the key. If that nested template is repeatable, the std::invalid_argument of
// instantiateTemplate passes through to the caller.
SemanticIndex SemanticIndexTemplate::resolve(const IterationState& state) const
{
    switch (kind_) {
    case KIND_VALUE:
        return value_;
    case KIND_TEMPLATE:
        return SemanticIndex(instantiateTemplate(template_, state));
    default:
        return SemanticIndex();
    }
}

// Sorts by kind first, so none comes before templates and templates before fixed values. The
// recursion into template_ ends at the first level whose kind is not a template.
bool SemanticIndexTemplate::operator<(const SemanticIndexTemplate& other) const
{
    if (kind_ != other.kind_) {
        return kind_ < other.kind_;
    }
    if (value_ < other.value_) {
        return true;
    }
    if (other.value_ < value_) {
        return false;
    }
    // Only kind 1 uses its template; the others hold default ones, which
    // would otherwise compare through the shared empty semantic template forever.
    return kind_ == KIND_TEMPLATE && template_ < other.template_;
}

// Without further calls the usb range is (0, 0), there are no positions, and build makes a
// container because the flag is false.
IdentifierTemplateBuilder::IdentifierTemplateBuilder() : flag_(false) {}

IdentifierTemplateBuilder& IdentifierTemplateBuilder::setId(const std::string& id)
{
    id_ = id;
    return *this;
}

IdentifierTemplateBuilder& IdentifierTemplateBuilder::setFlag(bool flag)
{
    flag_ = flag;
    return *this;
}

IdentifierTemplateBuilder& IdentifierTemplateBuilder::setRange(int value) { return setRange(value, value); }

IdentifierTemplateBuilder& IdentifierTemplateBuilder::setRange(int from, int to)
{
    usbRange_ = IndexBereich(from, to);
    return *this;
}

IdentifierTemplateBuilder& IdentifierTemplateBuilder::addPositionRange(int value)
{
    return addPositionRange(value, value);
}

// Appends, so the order of the calls fixes which index position each range belongs to.
IdentifierTemplateBuilder& IdentifierTemplateBuilder::addPositionRange(int from, int to)
{
    positionRanges_.push_back(IndexBereich(from, to));
    return *this;
}

IdentifierTemplateBuilder& IdentifierTemplateBuilder::setSemanticIndex(const SemanticIndexTemplate& semanticIndex)
{
    semanticIndex_ = semanticIndex;
    return *this;
}

IdentifierTemplateBuilder& IdentifierTemplateBuilder::setText(const std::string& text)
{
    text_ = text;
    return *this;
}

// Position ranges added earlier are replaced, whereas a semantic index set earlier stays in the
// builder. An empty template loads as flag false, so build turns it into a container.
IdentifierTemplateBuilder& IdentifierTemplateBuilder::fromTemplate(const RtIdentifierTemplate& tmpl)
{
    id_ = tmpl.getName();
    usbRange_ = tmpl.getUsbRange();
    positionRanges_ = tmpl.getPositionRanges();
    flag_ = tmpl.isField();
    text_ = tmpl.getText();
    return *this;
}

// Copies the collected parts, so the builder can be changed and used again without touching
// templates already built.
RtIdentifierTemplate IdentifierTemplateBuilder::build() const
{
    return RtIdentifierTemplate(id_, usbRange_, positionRanges_, semanticIndex_, flag_, text_);
}

// The negative forms must be caught before parseFromTo, which takes '-' as the separator and so
// cannot read a sign.
IndexBereich parseIndexBereich(const std::string& text)
{
    // Compared with literals so that parsing also works during static
    // initialisation of other units.
    if (text == "e") {
        return IndexBereich(INDEX_AUS_KONTEXT, INDEX_AUS_KONTEXT);
    }
    if (text == "-2") {
        return IndexBereich(INDEX_KEIN_USB, INDEX_KEIN_USB);
    }
    if (text == "-4") {
        return IndexBereich(INDEX_NACH_WERT, INDEX_NACH_WERT);
    }
    if (text == "-6") {
        return IndexBereich(INDEX_ITERIERE_WERTE, INDEX_ITERIERE_WERTE);
    }
    return parseFromTo(text);
}

// "3-7" gives (3, 7). A single number is both first and last part, so "4" gives (4, 4).
IndexBereich parseFromTo(const std::string& text)
{
    std::vector<std::string> parts = StringUtil::split(text, '-');
    return IndexBereich(boost::lexical_cast<int>(parts.front()), boost::lexical_cast<int>(parts.back()));
}

// Cuts the text from the back. For 10@-2@1@1-3->x the text is x, the name 10, the usb range (-2,
// -2) and the positions (1, 1) and (1, 3), which makes the template repeatable.
RtIdentifierTemplate parseIdentifierTemplate(const std::string& text)
{
    IdentifierTemplateBuilder builder;
    std::string rest = text;
    // The semantic index has to come off first, since it may contain "->" and '@' of its own that
    // would otherwise be taken for the outer template's.
    std::string::size_type hash = rest.find('#');
    if (hash != std::string::npos) {
        builder.setSemanticIndex(SemanticIndexTemplate::parse(rest.substr(hash + 1)));
        rest = rest.substr(0, hash);
    }
    // Cut before the split, so an '@' inside the text does not count as a separator. The text
    // keeps its blanks, as only the remaining part is trimmed.
    std::string::size_type arrow = rest.find("->");
    if (arrow != std::string::npos) {
        builder.setText(rest.substr(arrow + 2));
        rest = rest.substr(0, arrow);
    }
    std::vector<std::string> pieces = StringUtil::split(StringUtil::trim(rest, " "), '@');
    builder.setId(pieces[0]);
    if (pieces.size() > 1) {
        IndexBereich usb = parseIndexBereich(pieces[1]);
        builder.setRange(usb.from, usb.to);
    }
    // Piece 0 is the id and piece 1 the usb, so index positions start at piece 2. If the usb piece
    // is absent, the range stays (0, 0).
    for (std::size_t i = 2; i < pieces.size(); ++i) {
        IndexBereich range = parseIndexBereich(pieces[i]);
        builder.addPositionRange(range.from, range.to);
    }
    return builder.build();
}

// Each range has equal ends, so the result is not repeatable and can go straight to
// instantiateTemplate. The identifier's semantic index is not carried over.
RtIdentifierTemplate templateFromIdentifier(const RtInternalIdentifier& identifier)
{
    std::vector<IndexBereich> ranges;
    ranges.reserve(identifier.getIndices().size());
    for (int index : identifier.getIndices()) {
        ranges.push_back(IndexBereich(index, index));
    }
    // A leading '/' marks a container path; other names count as fields.
    bool isField = !StringUtil::startsWith(identifier.getName(), "/");
    return RtIdentifierTemplate(identifier.getName(), IndexBereich(identifier.getUsb(), identifier.getUsb()),
                                ranges, SemanticIndexTemplate(), isField, identifier.getText());
}

namespace {

// resolveIndexValue of a range starting at from; inline for the two instantiations below.
inline int indexWert(int from, const IterationState& state, int position)
{
    if (from == INDEX_ITERIERE_WERTE) {
        return INDEX_NACH_WERT;
    }
    if (from == INDEX_AUS_KONTEXT) {
        return state.getValue(static_cast<std::size_t>(position + 1));
    }
    return from;
}

} // namespace

int resolveIndexValue(const IndexBereich& range, const IterationState& state, int position)
{
    return indexWert(range.from, state, position);
}

// Reads only the from end of each range, which is enough because both ends are equal once
// repeatable templates are refused.
RtInternalIdentifier instantiateTemplate(const RtIdentifierTemplate& tmpl, const IterationState& state)
{
    if (tmpl.isRepeatable()) {
        throw std::invalid_argument("Internal error: the method must not be called for repeatable templates!");
    }
    const std::vector<IndexBereich>& ranges = tmpl.getPositionRanges();
    // The usual few indices are resolved on the stack: the identifier then shares its list.
    detail::IndexPuffer indices(ranges.size());
    bool byValue = false;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        int value = indexWert(ranges[i].from, state, static_cast<int>(i));
        // Tests the resolved value, so a -6 counts, and so does a -4 that came from the state. The
        // usb is resolved outside the loop and has no part in this.
        byValue = byValue || value == INDEX_NACH_WERT;
        indices[i] = value;
    }
    int usb = indexWert(tmpl.getUsbRange().from, state, -1);
    SemanticIndex semanticIndex = tmpl.getSemanticIndexTemplate().resolve(state);
    // The template's own semantic index takes precedence; the state's text only fills the gap. For
    // ranges (-6, -6) and (-1, -1) and a state value of 3 at 2, the indices are {-4, 3} and the
    // key is the state's text.
    if (semanticIndex.isEmpty() && byValue) {
        semanticIndex = SemanticIndex(state.getText());
    }
    return RtInternalIdentifier::ausIndexfeld(tmpl.getName(), indices.data(), ranges.size(), usb, tmpl.getText(),
                                              std::move(semanticIndex));
}

// Has to give the same result as the route through templateFromIdentifier, so a change to how
// instantiateTemplate resolves indices belongs here too. No check for repeatable is needed, as an
// identifier holds single numbers.
RtInternalIdentifier instantiateIdentifier(const RtInternalIdentifier& identifier, const IterationState& state)
{
    const std::vector<int>& vorher = identifier.getIndices();
    detail::IndexPuffer indices(vorher.size());
    bool byValue = false;
    for (std::size_t i = 0; i < vorher.size(); ++i) {
        indices[i] = indexWert(vorher[i], state, static_cast<int>(i));
        byValue = byValue || indices[i] == INDEX_NACH_WERT;
    }
    int usb = indexWert(identifier.getUsb(), state, -1);
    SemanticIndex semanticIndex;
    // No test for an existing key as in instantiateTemplate: the identifier's own is dropped, so
    // the state's text is the only source.
    if (byValue) {
        semanticIndex = SemanticIndex(state.getText());
    }
    return RtInternalIdentifier::ausIndexfeld(identifier.getName(), indices.data(), vorher.size(), usb, identifier.getText(),
                                              std::move(semanticIndex));
}

} // namespace tarvekrules_35_0
