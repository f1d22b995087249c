/*
 * Implements the map key for a field occurrence, whose name and index list are reached through two
 * pointers. The constructors aim these at the object's own members, at outside storage or, for the
 * indices, at the shared [1, 1]. Accessors and comparisons read through the pointers and need not
 * know who owns the parts. Copying goes through kopiere and moving through uebernimm, because a
 * plain member-wise copy would leave pointers into the other object. The free functions at the end
 * derive display texts and the metadata path name.
 */
#include "comp/keloqvt2/QVTIdentifier.h"

#include <stdexcept>
#include <utility>

#include <boost/any.hpp>

#include "rules/IMetaFeld.h"
#include "rules/StringUtil.h"
#include "util/StringUtil.h"

namespace kelo {
namespace qvt2 {

namespace {

// Hands back the very list it was given, so that it can stand inside an initializer list and stop
// the construction of an identifier with no or one index.
const std::vector<std::int32_t>& checked(const std::vector<std::int32_t>& indices) {
    if (indices.size() < 2) {
        throw std::invalid_argument("Es sind immer mindestens zwei Indizes anzugeben");
    }
    return indices;
}

std::vector<std::int32_t>&& checked(std::vector<std::int32_t>&& indices) {
    // The check comes before anything is moved, so a refused list is still intact for the caller.
    checked(static_cast<const std::vector<std::int32_t>&>(indices));
    return std::move(indices);
}

}  // namespace

const std::vector<std::int32_t>& QVTIdentifier::einsEins() {
    // Its address serves as a mark: kopiere recognises the shared list by pointer, not by content.
    static const std::vector<std::int32_t> liste{1, 1};
    return liste;
}

QVTIdentifier::QVTIdentifier(const std::string& name)
    : name_(&eigenerName_), indices_(&einsEins()), usb_(KEIN_USB), eigenerName_(name) {}

QVTIdentifier::QVTIdentifier(const std::string& name, const std::vector<std::int32_t>& indices)
    : QVTIdentifier(name, indices, KEIN_USB) {}

// indices_ takes the address of a member that is constructed after it; that is allowed because
// nothing reads through the pointer until construction is done. A list passed as [1, 1] is stored
// as an own copy here, not replaced by the shared one.
QVTIdentifier::QVTIdentifier(const std::string& name, const std::vector<std::int32_t>& indices,
                             std::int32_t usb)
    : name_(&eigenerName_),
      indices_(&eigeneIndizes_),
      usb_(usb),
      eigenerName_(name),
      eigeneIndizes_(checked(indices)) {}

QVTIdentifier::QVTIdentifier(const std::string& name, std::vector<std::int32_t>&& indices,
                             std::int32_t usb)
    : name_(&eigenerName_),
      indices_(&eigeneIndizes_),
      usb_(usb),
      eigenerName_(name),
      eigeneIndizes_(checked(std::move(indices))) {}

// checked returns the caller's own list, so its address is what gets stored; the own name and
// index members stay empty and unused.
QVTIdentifier::QVTIdentifier(Geliehen, const std::string& name,
                             const std::vector<std::int32_t>& indices, std::int32_t usb)
    : name_(&name), indices_(&checked(indices)), usb_(usb) {}

// Copies both parts, even when other is itself an identifier that merely borrows them.
QVTIdentifier::QVTIdentifier(const tarvekrules_35_0::IIdentifier& other)
    : QVTIdentifier(other.getName(), other.getIndices(), other.getUsb()) {}

QVTIdentifier::QVTIdentifier(const QVTIdentifier& other)
    : tarvekrules_35_0::IIdentifier(),
      kelo::plugin2::iface::IPrintIdentifier(),
      name_(&eigenerName_),
      indices_(&eigeneIndizes_),
      usb_(other.usb_) {
    kopiere(other);
}

QVTIdentifier::QVTIdentifier(QVTIdentifier&& other) noexcept
    : tarvekrules_35_0::IIdentifier(),
      kelo::plugin2::iface::IPrintIdentifier(),
      name_(&eigenerName_),
      indices_(&eigeneIndizes_),
      usb_(other.usb_) {
    uebernimm(std::move(other));
}

QVTIdentifier& QVTIdentifier::operator=(const QVTIdentifier& other) {
    // Without this test a self-move would move the own string and list onto themselves and leave
    // their contents unspecified.
    if (this != &other) {
        usb_ = other.usb_;
        kopiere(other);
    }
    return *this;
}

QVTIdentifier& QVTIdentifier::operator=(QVTIdentifier&& other) noexcept {
    if (this != &other) {
        usb_ = other.usb_;
        uebernimm(std::move(other));
    }
    return *this;
}

void QVTIdentifier::kopiere(const QVTIdentifier& other) {
    // Owned again, so that the copy may outlive what the original refers to; the shared
    // [1, 1] lives for ever.
    eigenerName_ = *other.name_;
    name_ = &eigenerName_;
    // Compared by address: another list holding 1, 1 takes the other branch and is copied.
    if (other.indices_ == &einsEins()) {
        eigeneIndizes_.clear();
        indices_ = &einsEins();
    } else {
        eigeneIndizes_ = *other.indices_;
        indices_ = &eigeneIndizes_;
    }
}

// Decides for name and indices separately. With an own name and the shared [1, 1], the string is
// moved and name_ aimed at the new home, while indices_ is just copied. Afterwards the source may
// hold fewer than two indices, so it is fit for destruction or a new assignment, not for use as a
// key.
void QVTIdentifier::uebernimm(QVTIdentifier&& other) noexcept {
    if (other.name_ == &other.eigenerName_) {
        eigenerName_ = std::move(other.eigenerName_);
        name_ = &eigenerName_;
    } else {
        name_ = other.name_;
    }
    if (other.indices_ == &other.eigeneIndizes_) {
        eigeneIndizes_ = std::move(other.eigeneIndizes_);
        indices_ = &eigeneIndizes_;
    } else {
        indices_ = other.indices_;
    }
}

QVTIdentifier::~QVTIdentifier() = default;

const std::string& QVTIdentifier::getName() const { return *name_; }

const std::vector<int>& QVTIdentifier::getIndices() const { return *indices_; }

int QVTIdentifier::getUsb() const { return usb_; }

// The caller owns the new object, which holds its own copy of the name whatever this one refers
// to.
QVTIdentifier* QVTIdentifier::clone() const { return new QVTIdentifier(*this); }

const std::vector<int>& QVTIdentifier::getIndizes() const { return *indices_; }

const std::string& QVTIdentifier::getTag() const {
    static const std::string tag("DEFAULT");
    return tag;
}

bool QVTIdentifier::operator<(const tarvekrules_35_0::IIdentifier& other) const {
    // Reads the foreign identifier's accessors once and then applies the common order. The name
    // decides first: "A" in sub-area 5 comes before "AB" in sub-area 1.
    return vergleiche(QVTIdentifierTeile(other)) < 0;
}

std::string getKurzName(const tarvekrules_35_0::IIdentifier& id) {
    return tarvekrules_35_0::letzteKomponente(id.getName());
}

std::string getUsbText(std::int32_t usb) {
    // KEIN_USB itself also yields "-2", so a caller that wants to show the absence of a sub-area
    // has to test for it first, as QVTErklDaten::getPath does.
    return kelo::util::toString(usb == USB_EXPLIZIT_MINUS_2 ? KEIN_USB : usb);
}

std::string getPfadName(const std::string& fieldName,
                        const tarvekrules_35_0::IMetaDatenartVZApp& meta) {
    // Only the error texts need it.
    const auto quoted = [&fieldName] { return "\"" + fieldName + "\""; };
    try {
        // The typed accessors answer what the keyed queries do, without boxing.
        const tarvekrules_35_0::IMetaFeld* feld = meta.getMetaFeld(fieldName);
        if (feld == nullptr) {
            // Thrown inside the try block, so the std::runtime_error handler below catches it and
            // puts its own text in front.
            throw std::runtime_error("Meta-Informationen zum Feld " + quoted() +
                                     " koennen nicht geladen werden");
        }
        const std::string* pfad = feld->getPfadNameText();
        // What taking the text out of an empty value throws.
        if (pfad == nullptr) throw boost::bad_any_cast();
        return *pfad;
    } catch (const boost::bad_any_cast& e) {
        // An exception thrown from a handler is not caught by the handlers beside it, so this text
        // reaches the caller without the second wrapping.
        throw std::runtime_error("Meta-Informationen zum Feld " + quoted() +
                                 " liegen nicht im richtigen Format vor: " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("Es liegen keine entsprechenden Meta-Informationen zum Feld " +
                                 quoted() + " vor: " + e.what());
    }
}

}  // namespace qvt2
}  // namespace kelo
