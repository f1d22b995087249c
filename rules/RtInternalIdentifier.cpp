/*
 * Implements a value type made of a name, a usb number and a list of indices, plus the semantic
 * index it can carry. Indices are read through a pointer that leads either into a process-wide
 * table of common lists or to a vector inside the object. A new list is looked up in that table
 * first, and the object's own vector is filled only when the table has no match. Copying, moving
 * and assigning must re-aim the pointer whenever it leads into the source object.
 */
#include "rules/RtInternalIdentifier.h"

#include <algorithm>
#include <utility>

namespace tarvekrules_35_0 {

SemanticIndex::SemanticIndex() : tag_(NONE), identifier_(nullptr) {}

// The copy includes the identifier's own semantic index, so a chain of nested identifiers is
// duplicated down to its end.
SemanticIndex::SemanticIndex(const RtInternalIdentifier& identifier)
    : tag_(IDENTIFIER), identifier_(new RtInternalIdentifier(identifier))
{
}

SemanticIndex::SemanticIndex(const std::string& text) : tag_(TEXT), identifier_(nullptr), text_(text) {}

SemanticIndex::SemanticIndex(const SemanticIndex& other)
    : tag_(other.tag_),
      identifier_(other.identifier_ ? new RtInternalIdentifier(*other.identifier_) : nullptr),
      text_(other.text_)
{
}

SemanticIndex::SemanticIndex(SemanticIndex&& other) noexcept
    : tag_(other.tag_), identifier_(other.identifier_), text_(std::move(other.text_))
{
    // Both resets are needed: without the null pointer the two destructors would delete the same
    // identifier, and the tag must agree with the pointer.
    other.tag_ = NONE;
    other.identifier_ = nullptr;
}

// The parameter is already a copy or a moved-in value, so swapping is enough. The old identifier
// is freed when the parameter dies, and assigning an object to itself works.
SemanticIndex& SemanticIndex::operator=(SemanticIndex other)
{
    swap(other);
    return *this;
}

SemanticIndex::~SemanticIndex() { delete identifier_; }

void SemanticIndex::swap(SemanticIndex& other)
{
    std::swap(tag_, other.tag_);
    std::swap(identifier_, other.identifier_);
    text_.swap(other.text_);
}

// Orders by tag, then identifier, then text. Identifiers are compared with their own operator<,
// which ignores semantic index and text, so two nested identifiers differing only there count as
// equal here.
bool SemanticIndex::operator<(const SemanticIndex& other) const
{
    if (tag_ != other.tag_) {
        return tag_ < other.tag_;
    }
    if (identifier_ && other.identifier_) {
        if (*identifier_ < *other.identifier_) {
            return true;
        }
        if (*other.identifier_ < *identifier_) {
            return false;
        }
        return text_ < other.text_;
    }
    // A missing identifier sorts first.
    if (!identifier_ && other.identifier_) {
        return true;
    }
    if (identifier_ && !other.identifier_) {
        return false;
    }
    return text_ < other.text_;
}

namespace detail {

namespace {

// Value ranges of the shared lists: one value from -6 to 99; two of which the first runs from
// -6 to 9 (a group or sub-area number) and the second from -6 to 99 (the row); three of which
// the first runs from -6 to 9, the second is 1 and the third runs from -6 to 99 (an iteration
// state: sub-area, group, row).
const int KLEINSTER_WERT = -6;
const int GROESSTER_WERT = 99;
const int GROESSTER_ERSTER_WERT = 9;
// 99 + 6 + 1 = 106 values for the last position, and below 9 + 6 + 1 = 16 for the first.
const std::size_t WERTE = GROESSTER_WERT - KLEINSTER_WERT + 1;
const std::size_t ERSTE_WERTE = GROESSTER_ERSTER_WERT - KLEINSTER_WERT + 1;

struct GemeinsameIndexlisten {
    std::vector<int> leer;
    std::vector<int> eins[WERTE];
    std::vector<int> zwei[ERSTE_WERTE][WERTE];
    std::vector<int> drei[ERSTE_WERTE][WERTE];

    GemeinsameIndexlisten()
    {
        for (std::size_t b = 0; b < WERTE; ++b) {
            eins[b].assign(1, KLEINSTER_WERT + static_cast<int>(b));
            for (std::size_t a = 0; a < ERSTE_WERTE; ++a) {
                // Value and slot differ by 6: a = 7 and b = 9 hold {1, 3} in zwei and {1, 1, 3} in
                // drei.
                zwei[a][b] = {KLEINSTER_WERT + static_cast<int>(a), KLEINSTER_WERT + static_cast<int>(b)};
                drei[a][b] = {KLEINSTER_WERT + static_cast<int>(a), 1, KLEINSTER_WERT + static_cast<int>(b)};
            }
        }
    }
};

const GemeinsameIndexlisten& gemeinsameIndexlisten()
{
    // A function-local static is initialised once even when several threads arrive together. The
    // lists never move afterwards, so identifiers may keep bare pointers to them.
    static const GemeinsameIndexlisten listen;
    return listen;
}

inline bool imBereich(int wert, int groesster) { return wert >= KLEINSTER_WERT && wert <= groesster; }

}  // namespace

// The range checks must come before the subtraction, which would otherwise index outside the
// tables. {2, 1, 15} gives drei[8][21], while {2, 5, 15} has no shared list because the middle
// value is not 1, nor has {10, 3} because 10 exceeds 9. With n = 0 values is not read and may be
// null.
const std::vector<int>* gemeinsameIndexliste(const int* values, std::size_t n)
{
    switch (n) {
    case 0:
        return &gemeinsameIndexlisten().leer;
    case 1:
        return imBereich(values[0], GROESSTER_WERT) ? &gemeinsameIndexlisten().eins[values[0] - KLEINSTER_WERT]
                                                    : nullptr;
    case 2:
        return imBereich(values[0], GROESSTER_ERSTER_WERT) && imBereich(values[1], GROESSTER_WERT)
                   ? &gemeinsameIndexlisten().zwei[values[0] - KLEINSTER_WERT][values[1] - KLEINSTER_WERT]
                   : nullptr;
    case 3:
        return imBereich(values[0], GROESSTER_ERSTER_WERT) && values[1] == 1 && imBereich(values[2], GROESSTER_WERT)
                   ? &gemeinsameIndexlisten().drei[values[0] - KLEINSTER_WERT][values[2] - KLEINSTER_WERT]
                   : nullptr;
    default:
        return nullptr;
    }
}

// "AB" gives 0x4142000000000000. Padding makes "A" and an "A" followed by a zero byte share one
// head, so comparisons must check the name length as well.
std::uint64_t namensKopf(const std::string& name)
{
    if (name.size() >= 8) {
        return lade8(name.data());
    }
    char kopf[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(kopf, name.data(), name.size());
    return lade8(kopf);
}

}  // namespace detail

// Common base of the public constructors. It leaves the identifier with an empty list of its own,
// which is valid until nimmIndizes runs. The head is computed from name_, so name_ must stay
// declared before namensKopf_.
RtInternalIdentifier::RtInternalIdentifier(const std::string& name, int usb, const std::string& text,
                                           SemanticIndex&& semanticIndex)
    : usb_(usb),
      indices_(&eigeneIndizes_),
      name_(name),
      namensKopf_(detail::namensKopf(name_)),
      semanticIndex_(std::move(semanticIndex)),
      text_(text)
{
}

// The values must not lie inside eigeneIndizes_, since assign may not read from the vector it
// overwrites; setIndices guards against that.
void RtInternalIdentifier::nimmIndizes(const int* values, std::size_t n)
{
    const std::vector<int>* gemeinsam = detail::gemeinsameIndexliste(values, n);
    if (gemeinsam != nullptr) {
        eigeneIndizes_.clear();
        indices_ = gemeinsam;
    } else {
        eigeneIndizes_.assign(values, values + n);
        indices_ = &eigeneIndizes_;
    }
}

void RtInternalIdentifier::nimmIndizes(std::vector<int>&& indices)
{
    const std::vector<int>* gemeinsam = detail::gemeinsameIndexliste(indices.data(), indices.size());
    if (gemeinsam != nullptr) {
        eigeneIndizes_.clear();
        indices_ = gemeinsam;
    } else {
        // Takes over the caller's buffer, so even an unusual list is not copied.
        eigeneIndizes_ = std::move(indices);
        indices_ = &eigeneIndizes_;
    }
}

RtInternalIdentifier::RtInternalIdentifier(const std::string& name, const std::vector<int>& indices,
                                           int usb)
    : RtInternalIdentifier(name, usb, std::string(), SemanticIndex())
{
    nimmIndizes(indices.data(), indices.size());
}

RtInternalIdentifier::RtInternalIdentifier(const std::string& name, const std::vector<int>& indices,
                                           int usb, const std::string& text,
                                           const SemanticIndex& semanticIndex)
    : RtInternalIdentifier(name, usb, text, SemanticIndex(semanticIndex))
{
    nimmIndizes(indices.data(), indices.size());
}

RtInternalIdentifier::RtInternalIdentifier(const std::string& name, std::vector<int>&& indices, int usb)
    : RtInternalIdentifier(name, usb, std::string(), SemanticIndex())
{
    nimmIndizes(std::move(indices));
}

RtInternalIdentifier::RtInternalIdentifier(const std::string& name, std::vector<int>&& indices, int usb,
                                           const std::string& text, SemanticIndex&& semanticIndex)
    : RtInternalIdentifier(name, usb, text, std::move(semanticIndex))
{
    nimmIndizes(std::move(indices));
}

RtInternalIdentifier RtInternalIdentifier::ausIndexfeld(const std::string& name, const int* indices,
                                                        std::size_t n, int usb, const std::string& text,
                                                        SemanticIndex&& semanticIndex)
{
    RtInternalIdentifier id(name, usb, text, std::move(semanticIndex));
    id.nimmIndizes(indices, n);
    // Should the return move the object, the move constructor re-aims indices_ at the new object's
    // vector.
    return id;
}

RtInternalIdentifier::RtInternalIdentifier(const RtInternalIdentifier& other)
    : usb_(other.usb_),
      indices_(other.indices_),
      eigeneIndizes_(other.eigeneIndizes_),
      name_(other.name_),
      namensKopf_(other.namensKopf_),
      semanticIndex_(other.semanticIndex_),
      text_(other.text_)
{
    // The copied pointer would still lead into the other object and dangle once that is destroyed.
    // A shared list needs no change.
    if (other.hatEigeneIndizes()) {
        indices_ = &eigeneIndizes_;
    }
}

RtInternalIdentifier::RtInternalIdentifier(RtInternalIdentifier&& other) noexcept
    : usb_(other.usb_),
      indices_(other.indices_),
      eigeneIndizes_(std::move(other.eigeneIndizes_)),
      name_(std::move(other.name_)),
      namensKopf_(other.namensKopf_),
      semanticIndex_(std::move(other.semanticIndex_)),
      text_(std::move(other.text_))
{
    // Asking the other after its vector was moved from is fine, because the test compares
    // addresses and not contents.
    if (other.hatEigeneIndizes()) {
        indices_ = &eigeneIndizes_;
    }
}

RtInternalIdentifier& RtInternalIdentifier::operator=(const RtInternalIdentifier& other)
{
    if (this != &other) {
        // Everything that can throw happens while the copy is made, so a failed allocation leaves
        // this object unchanged.
        RtInternalIdentifier kopie(other);
        *this = std::move(kopie);
    }
    return *this;
}

RtInternalIdentifier& RtInternalIdentifier::operator=(RtInternalIdentifier&& other) noexcept
{
    usb_ = other.usb_;
    eigeneIndizes_ = std::move(other.eigeneIndizes_);
    indices_ = other.hatEigeneIndizes() ? &eigeneIndizes_ : other.indices_;
    name_ = std::move(other.name_);
    namensKopf_ = other.namensKopf_;
    // The previous semantic index passes to the other object and is freed with it.
    semanticIndex_.swap(other.semanticIndex_);
    text_ = std::move(other.text_);
    return *this;
}

void RtInternalIdentifier::setIndices(const std::vector<int>& indices)
{
    // A caller may hand back the reference from getIndices(). If it is this object's own vector,
    // the indices are already right and assigning would read from the vector being overwritten.
    if (&indices != &eigeneIndizes_) {
        nimmIndizes(indices.data(), indices.size());
    }
}

RtInternalIdentifier::~RtInternalIdentifier() {}

RtInternalIdentifier* RtInternalIdentifier::clone() const { return new RtInternalIdentifier(*this); }

std::vector<int> RtInternalIdentifier::getIdentifierVector() const
{
    std::vector<int> v;
    // One slot more for the usb in front: usb 2 with indices {1, 15} gives {2, 1, 15}.
    v.reserve(indices_->size() + 1);
    v.push_back(usb_);
    v.insert(v.end(), indices_->begin(), indices_->end());
    return v;
}

int RtInternalIdentifier::getLastIndex() const { return indices_->empty() ? usb_ : indices_->back(); }

RtInternalIdentifier RtInternalIdentifier::withIndex(std::size_t position, int value) const
{
    const std::size_t n = indices_->size();
    detail::IndexPuffer indices(n);
    // Valid for n = 0 too, since the buffer has four built-in slots and nothing is copied.
    std::copy(indices_->begin(), indices_->end(), &indices[0]);
    // A position past the end changes no index and adds none.
    if (position < n) {
        indices[position] = value;
    }
    // Looks the changed list up again, because it may now match another shared list or none: {1,
    // 3} with 4 at position 1 becomes {1, 4}, found in zwei[7][10].
    return ausIndexfeld(name_, indices.data(), n, usb_, text_, SemanticIndex());
}

} // namespace tarvekrules_35_0
