#ifndef KELO_COMP_KELOQVT2_QVTDATEN_H
#define KELO_COMP_KELOQVT2_QVTDATEN_H

// The data model of a declaration block: its values by field identifier in the identifier
// order, and the walk over them. A block owns its keys and values; a walk borrows the block.
// A block serves one thread at a time.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory_resource>
#include <string>
#include <vector>

#include "comp/keloqvt2/QVTIdentifier.h"
#include "host/iface/INutzdaten.h"
#include "rules/IDaten.h"
#include "util/Arena.h"

namespace kelo {
namespace qvt2 {

// The identifier order; finds a value by any identifier without copying it into a key.
struct QVTIdentifierOrder {
    typedef void is_transparent;
    bool operator()(const QVTIdentifier& a, const QVTIdentifier& b) const { return a < b; }
    bool operator()(const QVTIdentifier& a, const tarvekrules_35_0::IIdentifier& b) const { return a < b; }
    bool operator()(const tarvekrules_35_0::IIdentifier& a, const QVTIdentifier& b) const {
        return b.vergleiche(QVTIdentifierTeile(a)) > 0;
    }
    // A lookup by a foreign identifier asks for its parts once (find(QVTIdentifierTeile(id))).
    bool operator()(const QVTIdentifier& a, const QVTIdentifierTeile& b) const { return a.vergleiche(b) < 0; }
    bool operator()(const QVTIdentifierTeile& a, const QVTIdentifier& b) const { return b.vergleiche(a) > 0; }
};

// The values of a data block by field identifier, in the identifier order. Its entries come
// from the block's own arena: a block only ever adds entries and drops them all at once.
typedef std::pmr::map<QVTIdentifier, std::string, QVTIdentifierOrder> QVTWerte;

// A walk over a block's values; serves the rules runtime and the print
// engine alike. It does not own the block and is valid as long as the block
// lives and its map is not changed.
class QVTDatenIterator : public tarvekrules_35_0::IDatenIterator,
                         public kelo::plugin2::iface::IPrintDatenIterator {
public:
    QVTDatenIterator(QVTWerte::const_iterator current, QVTWerte::const_iterator end);
    ~QVTDatenIterator() override;

    bool hasNext() override;
    void next() override;
    const QVTIdentifier& getIdentifier() override;
    std::string getValue() override;

private:
    QVTWerte::const_iterator current_;
    QVTWerte::const_iterator end_;
};

// One data block: field values by identifier and the texts of its
// NutzdatenHeader. Keys built from outside identifiers are checked: fewer
// than two indices raise std::invalid_argument. A block serves one thread at
// a time.
class QVTDaten : public tarvekrules_35_0::IDaten, public kelo::plugin2::iface::INutzdatenblock {
public:
    explicit QVTDaten(const std::string& pathPrefix);
    ~QVTDaten() override;
    QVTDaten(const QVTDaten&) = delete;
    QVTDaten& operator=(const QVTDaten&) = delete;

    // The empty text when the block holds no value.
    std::string getValue(const tarvekrules_35_0::IIdentifier& id) const override;
    // The path prefix followed by the identifier's path, e.g. /A[3]/B[*]/C[7].
    std::string getPath(const tarvekrules_35_0::IIdentifier& id) const override;
    QVTDatenIterator* createIterator() const override;
    // Stores the value, replacing an earlier one under the key (set: replaces; insert: keeps
    // the first).
    void setValue(const tarvekrules_35_0::IIdentifier& id, std::string value) override;
    // The same for a key of this class, taken over instead of copied.
    void setValue(QVTIdentifier&& id, std::string value);

    virtual kelo::plugin2::iface::IPrintDatenIterator* createPrintIterator() const;
    // Logs the identifiers at level 1, not the values.
    virtual void dump() const;
    virtual std::vector<std::string>& getZusatzInfos();
    virtual void addZusatzInfo(const std::string& info);

    // The same for identifiers that may be missing: null gives the empty text.
    std::string getValue(const tarvekrules_35_0::IIdentifier* id) const;
    std::string getPath(const tarvekrules_35_0::IIdentifier* id) const;

    // Stores the value only when the block holds none under the key yet, keeping an earlier
    // one; whether it stored.
    bool insertValue(const tarvekrules_35_0::IIdentifier& id, std::string value);
    // The same taking over key and value; the stored key, or null when the block held a
    // value under it already (key and value are then dropped). Cheapest for a key that
    // follows the one stored last, as a declaration's fields mostly do.
    const QVTIdentifier* insertValue(QVTIdentifier&& id, std::string&& value);
    // The same for the key QVTIdentifier(Geliehen(), name, indices, usb), built in its place in
    // the block instead of moved there; std::invalid_argument for fewer than two indices.
    const QVTIdentifier* insertValue(QVTIdentifier::Geliehen, const std::string& name,
                                     const std::vector<std::int32_t>& indices, std::int32_t usb, std::string&& value);
    // The index list [erster, letzter], shared by all keys of this block that have it: a key
    // made with QVTIdentifier::Geliehen may refer to it, since it lives as long as the block.
    const std::vector<std::int32_t>& indexListe(std::int32_t erster, std::int32_t letzter);

    // Direct access to the value map.
    QVTWerte::const_iterator find(const QVTIdentifier& id) const { return werte_.find(id); }
    std::size_t count(const QVTIdentifier& id) const { return werte_.count(id); }
    QVTWerte::const_iterator begin() const { return werte_.begin(); }
    QVTWerte::const_iterator end() const { return werte_.end(); }

    const std::string& getTicket() const override { return ticket_; }
    void setTicket(const std::string& ticket) { ticket_ = ticket; }
    const std::string& getHeaderVersion() const { return headerVersion_; }
    void setHeaderVersion(const std::string& version) { headerVersion_ = version; }
    const std::string& getEmpfaengerId() const { return empfaengerId_; }
    void setEmpfaengerId(const std::string& id) { empfaengerId_ = id; }
    const std::string& getEmpfaenger() const { return empfaenger_; }
    void setEmpfaenger(const std::string& empfaenger) { empfaenger_ = empfaenger; }
    const std::string& getProduktName() const { return produktName_; }
    void setProduktName(const std::string& name) { produktName_ = name; }
    const std::string& getProduktVersion() const { return produktVersion_; }
    void setProduktVersion(const std::string& version) { produktVersion_ = version; }
    const std::string& getDatenLieferant() const { return datenLieferant_; }
    void setDatenLieferant(const std::string& lieferant) { datenLieferant_ = lieferant; }

private:
    // Builds the entry from the key's constructor arguments unless the key is there already.
    template <typename... Schluessel>
    const QVTIdentifier* fuegeEin(std::string&& value, Schluessel&&... schluessel);

    std::string pathPrefix_;
    std::string ticket_;
    std::string headerVersion_;
    std::string empfaengerId_;
    std::string empfaenger_;
    std::string produktName_;
    std::string produktVersion_;
    std::string datenLieferant_;
    std::vector<std::string> zusatzInfos_;
    // Holds the entries of indexListen_ and werte_. Declared before the maps that allocate from
    // it: it must outlive them.
    kelo::util::Arena eintraege_;
    // By first index in the high half, last index in the low half. Declared before werte_, whose
    // keys refer to these lists: they must outlive it.
    std::pmr::map<std::uint64_t, std::vector<std::int32_t>> indexListen_;
    QVTWerte werte_;
    // Behind the key insertValue stored last: where the next key of a sorted run goes.
    QVTWerte::iterator naechsterPlatz_;
};

}  // namespace qvt2
}  // namespace kelo

#endif
