#ifndef KELO_RULES_RTINTERNALIDENTIFIER_H
#define KELO_RULES_RTINTERNALIDENTIFIER_H

#include <string>
#include <vector>

namespace tarvekrules_35_0 {

class RtInternalIdentifier;

// Names an occurrence by a value instead of by number: tag 1 by the value of
// another field occurrence (owned deep copy), tag 2 by a text.
class SemanticIndex {
public:
    enum Tag { NONE = 0, IDENTIFIER = 1, TEXT = 2 };

    SemanticIndex();
    explicit SemanticIndex(const RtInternalIdentifier& identifier);
    explicit SemanticIndex(const std::string& text);
    SemanticIndex(const SemanticIndex& other);
    // Takes the other's identifier; the other is left empty.
    SemanticIndex(SemanticIndex&& other) noexcept;
    SemanticIndex& operator=(SemanticIndex other);
    ~SemanticIndex();
    void swap(SemanticIndex& other);

    int getTag() const { return tag_; }
    bool isEmpty() const { return tag_ == NONE; }
    bool isIdentifier() const { return tag_ == IDENTIFIER; }
    bool isText() const { return tag_ == TEXT; }
    // Null unless tag 1.
    const RtInternalIdentifier* getIdentifier() const { return identifier_; }
    const std::string& getText() const { return text_; }

    bool operator<(const SemanticIndex& other) const;

private:
    int tag_;
    RtInternalIdentifier* identifier_;
    std::string text_;
};

// The runtime's internal identifier (value type). The semantic index and the
// text take no part in equality or order.
class RtInternalIdentifier {
public:
    RtInternalIdentifier(const std::string& name, const std::vector<int>& indices, int usb);
    RtInternalIdentifier(const std::string& name, const std::vector<int>& indices, int usb,
                         const std::string& text, const SemanticIndex& semanticIndex);
    RtInternalIdentifier(const RtInternalIdentifier& other);
    // Moves, so that containers of identifiers grow and reorder without deep copies.
    RtInternalIdentifier(RtInternalIdentifier&& other) noexcept;
    RtInternalIdentifier& operator=(const RtInternalIdentifier& other);
    RtInternalIdentifier& operator=(RtInternalIdentifier&& other) noexcept;
    ~RtInternalIdentifier();

    RtInternalIdentifier* clone() const;

    const std::string& getName() const { return name_; }
    const std::vector<int>& getIndices() const { return indices_; }
    int getUsb() const { return usb_; }
    const SemanticIndex& getSemanticIndex() const { return semanticIndex_; }
    const std::string& getText() const { return text_; }
    void setIndices(const std::vector<int>& indices) { indices_ = indices; }
    void setUsb(int usb) { usb_ = usb; }

    // The sub-area number followed by the indices.
    std::vector<int> getIdentifierVector() const;
    // Last value of the identifier vector (the usb when there are no indices).
    int getLastIndex() const;

    // Copy with the index at that position replaced and the semantic index emptied.
    RtInternalIdentifier withIndex(std::size_t position, int value) const;

    bool operator==(const RtInternalIdentifier& other) const;
    bool operator!=(const RtInternalIdentifier& other) const { return !(*this == other); }
    // Name length first, then name bytes, then usb, then indices (prefix first).
    bool operator<(const RtInternalIdentifier& other) const;

private:
    int usb_;
    std::vector<int> indices_;
    std::string name_;
    SemanticIndex semanticIndex_;
    std::string text_;
};

} // namespace tarvekrules_35_0

#endif
