#include "rules/RtInternalIdentifier.h"

#include <algorithm>
#include <utility>

namespace tarvekrules_35_0 {

SemanticIndex::SemanticIndex() : tag_(NONE), identifier_(nullptr) {}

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
    other.tag_ = NONE;
    other.identifier_ = nullptr;
}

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

RtInternalIdentifier::RtInternalIdentifier(const std::string& name, const std::vector<int>& indices,
                                           int usb)
    : usb_(usb), indices_(indices), name_(name)
{
}

RtInternalIdentifier::RtInternalIdentifier(const std::string& name, const std::vector<int>& indices,
                                           int usb, const std::string& text,
                                           const SemanticIndex& semanticIndex)
    : usb_(usb), indices_(indices), name_(name), semanticIndex_(semanticIndex), text_(text)
{
}

RtInternalIdentifier::RtInternalIdentifier(const std::string& name, std::vector<int>&& indices, int usb)
    : usb_(usb), indices_(std::move(indices)), name_(name)
{
}

RtInternalIdentifier::RtInternalIdentifier(const std::string& name, std::vector<int>&& indices, int usb,
                                           const std::string& text, SemanticIndex&& semanticIndex)
    : usb_(usb), indices_(std::move(indices)), name_(name), semanticIndex_(std::move(semanticIndex)), text_(text)
{
}

RtInternalIdentifier::RtInternalIdentifier(const RtInternalIdentifier& other) = default;

RtInternalIdentifier::RtInternalIdentifier(RtInternalIdentifier&& other) noexcept = default;

RtInternalIdentifier& RtInternalIdentifier::operator=(const RtInternalIdentifier& other) = default;

RtInternalIdentifier& RtInternalIdentifier::operator=(RtInternalIdentifier&& other) noexcept
{
    usb_ = other.usb_;
    indices_ = std::move(other.indices_);
    name_ = std::move(other.name_);
    semanticIndex_.swap(other.semanticIndex_);
    text_ = std::move(other.text_);
    return *this;
}

RtInternalIdentifier::~RtInternalIdentifier() {}

RtInternalIdentifier* RtInternalIdentifier::clone() const { return new RtInternalIdentifier(*this); }

std::vector<int> RtInternalIdentifier::getIdentifierVector() const
{
    std::vector<int> v;
    v.reserve(indices_.size() + 1);
    v.push_back(usb_);
    v.insert(v.end(), indices_.begin(), indices_.end());
    return v;
}

int RtInternalIdentifier::getLastIndex() const { return indices_.empty() ? usb_ : indices_.back(); }

RtInternalIdentifier RtInternalIdentifier::withIndex(std::size_t position, int value) const
{
    std::vector<int> indices = indices_;
    if (position < indices.size()) {
        indices[position] = value;
    }
    return RtInternalIdentifier(name_, std::move(indices), usb_, text_, SemanticIndex());
}

} // namespace tarvekrules_35_0
