#ifndef KELO_RULES_RTINTERNALIDENTIFIER_H
#define KELO_RULES_RTINTERNALIDENTIFIER_H

#include <cstdint>
#include <cstring>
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

namespace detail {

// The immutable, process-wide index list equal to values[0..n), for the usual shapes (one to
// three small values); null for any other. Identifiers and iteration states share these
// instead of each allocating its own list. Built once on first use, then only read: safe from any thread.
const std::vector<int>* gemeinsameIndexliste(const int* values, std::size_t n);

// The first eight bytes of a name in big-endian order, zero-padded: two names of one length
// order as their heads do, unless the heads are equal and the names longer than eight bytes.
std::uint64_t namensKopf(const std::string& name);

// Room for n index values while an identifier is built: on the stack for the usual few, else
// in a list of its own.
class IndexPuffer {
public:
    explicit IndexPuffer(std::size_t n) : daten_(feld_)
    {
        if (n > sizeof feld_ / sizeof feld_[0]) {
            liste_.resize(n);
            daten_ = liste_.data();
        }
    }
    IndexPuffer(const IndexPuffer&) = delete;
    IndexPuffer& operator=(const IndexPuffer&) = delete;
    int& operator[](std::size_t i) { return daten_[i]; }
    const int* data() const { return daten_; }

private:
    int feld_[4];
    std::vector<int> liste_;
    int* daten_;
};

}  // namespace detail

// The runtime's internal identifier (value type). The semantic index and the
// text take no part in equality or order. Its index list is either its own or one of the
// shared immutable lists (see detail::gemeinsameIndexliste), so that building and copying
// the usual identifiers allocates nothing for the indices. A value: not for concurrent
// change, but copies may be read from many threads.
class RtInternalIdentifier {
public:
    RtInternalIdentifier(const std::string& name, const std::vector<int>& indices, int usb);
    RtInternalIdentifier(const std::string& name, const std::vector<int>& indices, int usb,
                         const std::string& text, const SemanticIndex& semanticIndex);
    // The same, taking the indices (and semantic index) over instead of copying them.
    RtInternalIdentifier(const std::string& name, std::vector<int>&& indices, int usb);
    RtInternalIdentifier(const std::string& name, std::vector<int>&& indices, int usb,
                         const std::string& text, SemanticIndex&& semanticIndex);
    // The same from an index array (the fast path of template instantiation: usual index
    // lists are shared, not allocated).
    static RtInternalIdentifier ausIndexfeld(const std::string& name, const int* indices, std::size_t n,
                                             int usb, const std::string& text, SemanticIndex&& semanticIndex);
    RtInternalIdentifier(const RtInternalIdentifier& other);
    // Moves, so that containers of identifiers grow and reorder without deep copies.
    RtInternalIdentifier(RtInternalIdentifier&& other) noexcept;
    RtInternalIdentifier& operator=(const RtInternalIdentifier& other);
    RtInternalIdentifier& operator=(RtInternalIdentifier&& other) noexcept;
    ~RtInternalIdentifier();

    RtInternalIdentifier* clone() const;

    const std::string& getName() const { return name_; }
    const std::vector<int>& getIndices() const { return *indices_; }
    int getUsb() const { return usb_; }
    const SemanticIndex& getSemanticIndex() const { return semanticIndex_; }
    const std::string& getText() const { return text_; }
    void setIndices(const std::vector<int>& indices);
    void setUsb(int usb) { usb_ = usb; }

    // The sub-area number followed by the indices.
    std::vector<int> getIdentifierVector() const;
    // Last value of the identifier vector (the usb when there are no indices).
    int getLastIndex() const;

    // Copy with the index at that position replaced and the semantic index emptied.
    RtInternalIdentifier withIndex(std::size_t position, int value) const;

    bool operator==(const RtInternalIdentifier& other) const;
    bool operator!=(const RtInternalIdentifier& other) const { return !(*this == other); }
    // Name length first, then name bytes, then usb, then indices (prefix first). Inline:
    // the run state's maps and sets compare identifiers on every lookup.
    bool operator<(const RtInternalIdentifier& other) const;

private:
    RtInternalIdentifier(const std::string& name, int usb, const std::string& text, SemanticIndex&& semanticIndex);
    // Points the identifier at the shared list equal to values, else at its own copy of them.
    void nimmIndizes(const int* values, std::size_t n);
    void nimmIndizes(std::vector<int>&& indices);
    bool hatEigeneIndizes() const { return indices_ == &eigeneIndizes_; }

    int usb_;
    // &eigeneIndizes_ or a shared immutable list; never null.
    const std::vector<int>* indices_;
    std::vector<int> eigeneIndizes_;
    std::string name_;
    // detail::namensKopf(name_), kept so that most comparisons decide on one word.
    std::uint64_t namensKopf_;
    SemanticIndex semanticIndex_;
    std::string text_;
};

namespace detail {

// Loads a word in big-endian order, so that the numbers compare as the bytes do.
template <typename Wort>
inline Wort ladeWort(const char* p) {
    static_assert(sizeof(Wort) == 4 || sizeof(Wort) == 8, "a 32- or 64-bit word");
    Wort wert;
    std::memcpy(&wert, p, sizeof wert);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if constexpr (sizeof(Wort) == 8) {
        wert = __builtin_bswap64(wert);
    } else {
        wert = __builtin_bswap32(wert);
    }
#endif
    return wert;
}

inline std::uint64_t lade8(const char* p) { return ladeWort<std::uint64_t>(p); }
inline std::uint32_t lade4(const char* p) { return ladeWort<std::uint32_t>(p); }

// memcmp's order of two texts of the same length n, by whole words (the last word may
// overlap the one before).
inline int vergleicheGleichLang(const char* a, const char* b, std::size_t n) {
    if (n >= 8) {
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            const std::uint64_t x = lade8(a + i);
            const std::uint64_t y = lade8(b + i);
            if (x != y) {
                return x < y ? -1 : 1;
            }
        }
        if (i < n) {
            const std::uint64_t x = lade8(a + n - 8);
            const std::uint64_t y = lade8(b + n - 8);
            if (x != y) {
                return x < y ? -1 : 1;
            }
        }
        return 0;
    }
    if (n >= 4) {
        const std::uint64_t x = (std::uint64_t(lade4(a)) << 32) | lade4(a + n - 4);
        const std::uint64_t y = (std::uint64_t(lade4(b)) << 32) | lade4(b + n - 4);
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
        }
    }
    return 0;
}

}  // namespace detail

inline bool RtInternalIdentifier::operator==(const RtInternalIdentifier& other) const
{
    return usb_ == other.usb_ && namensKopf_ == other.namensKopf_ && name_.size() == other.name_.size() &&
           (name_.size() <= 8 ||
            detail::vergleicheGleichLang(name_.data() + 8, other.name_.data() + 8, name_.size() - 8) == 0) &&
           (indices_ == other.indices_ || *indices_ == *other.indices_);
}

inline bool RtInternalIdentifier::operator<(const RtInternalIdentifier& other) const
{
    if (name_.size() != other.name_.size()) {
        return name_.size() < other.name_.size();
    }
    if (namensKopf_ != other.namensKopf_) {
        return namensKopf_ < other.namensKopf_;
    }
    if (name_.size() > 8) {
        const int c = detail::vergleicheGleichLang(name_.data() + 8, other.name_.data() + 8, name_.size() - 8);
        if (c != 0) {
            return c < 0;
        }
    }
    if (usb_ != other.usb_) {
        return usb_ < other.usb_;
    }
    if (indices_ == other.indices_) {
        return false;
    }
    const std::vector<int>& a = *indices_;
    const std::vector<int>& b = *other.indices_;
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return a[i] < b[i];
        }
    }
    return a.size() < b.size();
}

} // namespace tarvekrules_35_0

#endif
