#ifndef KELO_COMP_KELOQVT2_QVTIDENTIFIER_H
#define KELO_COMP_KELOQVT2_QVTIDENTIFIER_H

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "host/iface/INutzdaten.h"
#include "rules/IIdentifier.h"
#include "rules/IMetaDatenartVZApp.h"
#include "rules/RtInternalIdentifier.h"

namespace kelo {
namespace qvt2 {

// The sub-area number of a field that belongs to none.
const std::int32_t KEIN_USB = -2;
// Stands for a sub-area that the input gave explicitly as "-2", so that it
// is not taken for the absence of a sub-area.
const std::int32_t USB_EXPLIZIT_MINUS_2 = std::numeric_limits<std::int32_t>::min();

// A foreign identifier's parts, asked for once: a lookup compares these at every step of
// its search instead of calling the identifier's accessors again. Valid while the
// identifier lives.
struct QVTIdentifierTeile {
    explicit QVTIdentifierTeile(const tarvekrules_35_0::IIdentifier& id)
        : name(id.getName()), usb(id.getUsb()), indices(id.getIndices()) {}

    const std::string& name;
    std::int32_t usb;
    const std::vector<std::int32_t>& indices;
};

// The identifier order as a three-way comparison: name (bytes, a prefix first), sub-area,
// indices (lexicographically). Inline and word-wise: every map of the data model compares
// identifiers on each insert and lookup.
inline int vergleicheIdentifier(const std::string& nameA, std::int32_t usbA,
                                const std::vector<std::int32_t>& indicesA, const std::string& nameB,
                                std::int32_t usbB, const std::vector<std::int32_t>& indicesB) {
    const std::size_t laengeA = nameA.size();
    const std::size_t laengeB = nameB.size();
    const int c = tarvekrules_35_0::detail::vergleicheGleichLang(nameA.data(), nameB.data(),
                                                                laengeA < laengeB ? laengeA : laengeB);
    if (c != 0) {
        return c;
    }
    if (laengeA != laengeB) {
        return laengeA < laengeB ? -1 : 1;
    }
    if (usbA != usbB) {
        return usbA < usbB ? -1 : 1;
    }
    const std::size_t n = indicesA.size() < indicesB.size() ? indicesA.size() : indicesB.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (indicesA[i] != indicesB[i]) {
            return indicesA[i] < indicesB[i] ? -1 : 1;
        }
    }
    return indicesA.size() == indicesB.size() ? 0 : (indicesA.size() < indicesB.size() ? -1 : 1);
}

// A field occurrence: the field's name in the metadata, at least two indices
// (the form-copy number first, the row index last) and the sub-area number.
// Ordered by name (bytes), then sub-area, then the indices lexicographically;
// that is the key order of every identifier map of the frame.
//
// An identifier owns its name and indices, except one made with Geliehen: that one refers
// to a name and an index list that outlive it (the metadata's path names, a block's shared
// index lists), so that the reader stores a value without copying either. A copy always
// owns its parts again; a move keeps what it refers to. [1, 1] is shared by every identifier
// that has it from a constructor without an index list, and by the copies of those.
class QVTIdentifier : public tarvekrules_35_0::IIdentifier,
                      public kelo::plugin2::iface::IPrintIdentifier {
public:
    struct Geliehen {};

    // Indices [1, 1], no sub-area.
    explicit QVTIdentifier(const std::string& name);
    // These three throw std::invalid_argument for fewer than two indices.
    QVTIdentifier(const std::string& name, const std::vector<std::int32_t>& indices);
    QVTIdentifier(const std::string& name, const std::vector<std::int32_t>& indices,
                  std::int32_t usb);
    // Takes over the indices instead of copying them.
    QVTIdentifier(const std::string& name, std::vector<std::int32_t>&& indices, std::int32_t usb);
    // Refers to name and indices instead of copying them; both must outlive this identifier
    // and every identifier moved from it. std::invalid_argument for fewer than two indices.
    QVTIdentifier(Geliehen, const std::string& name, const std::vector<std::int32_t>& indices,
                  std::int32_t usb);
    explicit QVTIdentifier(const tarvekrules_35_0::IIdentifier& other);
    QVTIdentifier(const QVTIdentifier& other);
    QVTIdentifier(QVTIdentifier&& other) noexcept;
    QVTIdentifier& operator=(const QVTIdentifier& other);
    QVTIdentifier& operator=(QVTIdentifier&& other) noexcept;
    ~QVTIdentifier() override;

    const std::string& getName() const override;
    const std::vector<int>& getIndices() const override;
    int getUsb() const override;
    QVTIdentifier* clone() const override;

    // The host's print interface names getIndices so: the same list.
    const std::vector<int>& getIndizes() const override;
    // Always "DEFAULT".
    const std::string& getTag() const override;

    bool operator<(const tarvekrules_35_0::IIdentifier& other) const;
    // The same order between two of this class, without the virtual calls.
    bool operator<(const QVTIdentifier& other) const {
        return vergleicheIdentifier(*name_, usb_, *indices_, *other.name_, other.usb_, *other.indices_) < 0;
    }
    // The order against an identifier's parts.
    int vergleiche(const QVTIdentifierTeile& other) const {
        return vergleicheIdentifier(*name_, usb_, *indices_, other.name, other.usb, other.indices);
    }

    // The [1, 1] that identifiers share; lives until the library is unloaded.
    static const std::vector<std::int32_t>& einsEins();

private:
    void uebernimm(QVTIdentifier&& other) noexcept;
    void kopiere(const QVTIdentifier& other);

    // Point at eigenerName_ / eigeneIndizes_ or at what the identifier refers to.
    const std::string* name_;
    const std::vector<std::int32_t>* indices_;
    std::int32_t usb_;
    std::string eigenerName_;
    std::vector<std::int32_t> eigeneIndizes_;
};

// The part of the name behind its last '/'; the whole name when it has none.
std::string getKurzName(const tarvekrules_35_0::IIdentifier& id);

// The sub-area as path texts and result entries write it: the number, except
// that the stand-in for an explicit "-2" is written "-2" again.
std::string getUsbText(std::int32_t usb);

// The metadata value "PfadName" of the field; std::runtime_error when the
// metadata hold no such field or not in the expected form.
std::string getPfadName(const std::string& fieldName,
                        const tarvekrules_35_0::IMetaDatenartVZApp& meta);

}  // namespace qvt2
}  // namespace kelo

#endif
