/*
 * Stores a block's field values in a map sorted by identifier and answers lookups, paths, walks
 * and log dumps from it. Values enter either by replacing an earlier one or by inserting only
 * under a new key; the inserting overloads meet in one helper that remembers where the next key
 * probably belongs. Keys can share index lists that the block keeps, so such a list must live as
 * long as the keys. Nothing removes entries, which keeps stored keys, the remembered position and
 * shared lists valid for the block's lifetime.
 */
#include "comp/keloqvt2/QVTDaten.h"

#include <iterator>
#include <sstream>
#include <tuple>
#include <utility>

#include "comp/keloqvt2/FunctionTrace.h"

namespace kelo {
namespace qvt2 {

// Starts on the first entry, not before it: callers check hasNext, read, then call next.
QVTDatenIterator::QVTDatenIterator(QVTWerte::const_iterator current, QVTWerte::const_iterator end)
    : current_(current), end_(end) {}

QVTDatenIterator::~QVTDatenIterator() = default;

bool QVTDatenIterator::hasNext() { return current_ != end_; }

// Stepping on is only allowed while hasNext is true; there is no check here.
void QVTDatenIterator::next() { ++current_; }

const QVTIdentifier& QVTDatenIterator::getIdentifier() { return current_->first; }

std::string QVTDatenIterator::getValue() { return current_->second; }

namespace {

// Room for the entries of a complete declaration in the arena's first piece.
const std::size_t ERSTE_EINTRAEGE = 48 * 1024;

}  // namespace

// The order of the members matters: both maps draw their nodes from the arena, and the insert
// position starts at the end of the finished, still empty map.
QVTDaten::QVTDaten(const std::string& pathPrefix)
    : pathPrefix_(pathPrefix),
      eintraege_(ERSTE_EINTRAEGE),
      indexListen_(eintraege_.resource()),
      werte_(eintraege_.resource()),
      naechsterPlatz_(werte_.end()) {}

QVTDaten::~QVTDaten() = default;

std::string QVTDaten::getValue(const tarvekrules_35_0::IIdentifier& id) const {
    // The lookup below builds no key and so would skip the key's index check. This keeps too few
    // indices an error rather than an empty result.
    if (id.getIndices().size() < 2) {
        QVTIdentifier refused(id);  // throws the key's own error for too few indices
    }
    const QVTWerte::const_iterator found = werte_.find(QVTIdentifierTeile(id));
    return found == werte_.end() ? std::string() : found->second;
}

std::string QVTDaten::getPath(const tarvekrules_35_0::IIdentifier& id) const {
    const QVTIdentifier key(id);
    const std::string& name = key.getName();
    const std::vector<int>& indices = key.getIndices();
    std::ostringstream path = newLogStream();
    path << pathPrefix_;
    // Text before the first slash is left out of the path, and a name without any slash gives the
    // prefix alone.
    std::size_t start = name.find('/');
    if (start == std::string::npos) {
        return path.str();
    }
    const std::size_t last = indices.size() - 1;
    std::size_t position = 0;
    while (true) {
        const std::size_t next = name.find('/', start + 1);
        path << name.substr(start, next == std::string::npos ? std::string::npos : next - start);
        if (next == std::string::npos) {
            // The final segment takes the last index, however many lie between. For the name
            // /A/B/C, indices 3 and 7 give /A[3]/B[*]/C[7], while 3, 5 and 7 give /A[3]/B[5]/C[7].
            path << "[" << indices[last] << "]";
            return path.str();
        }
        // The intermediate segments take the indices in turn; once the
        // counter reaches the row index's place, the rest are unbounded.
        if (position == last) {
            path << "[*]";
        } else {
            path << "[" << indices[position] << "]";
            ++position;
        }
        start = next;
    }
}

QVTDatenIterator* QVTDaten::createIterator() const {
    // Newly allocated for each call and not kept here, so the caller has to delete it.
    return new QVTDatenIterator(werte_.begin(), werte_.end());
}

void QVTDaten::setValue(const tarvekrules_35_0::IIdentifier& id, std::string value) {
    setValue(QVTIdentifier(id), std::move(value));
}

void QVTDaten::setValue(QVTIdentifier&& id, std::string value) {
    // For a key already present only the value changes; the key object stored first stays in the
    // map. The position remembered for inserts is left alone and remains valid.
    werte_.insert_or_assign(std::move(id), std::move(value));
}

kelo::plugin2::iface::IPrintDatenIterator* QVTDaten::createPrintIterator() const {
    return createIterator();
}

void QVTDaten::dump() const {
    {
        std::ostringstream line = newLogStream();
        line << "QVTDaten  Nutzdaten mit " << werte_.size() << " Feldern.";
        writeLog(1, line.str());
    }
    for (const QVTWerte::value_type& entry : werte_) {
        const QVTIdentifier& id = entry.first;
        const std::vector<int>& indices = id.getIndices();
        std::ostringstream line = newLogStream();
        line << "QVTDaten  " << id.getName() << " (";
        // Stops before the last index, which is written with the closing bracket: indices 1 and 7
        // print as (1, 7). Calling back() relies on the keys' minimum of two indices.
        for (std::size_t i = 0; i + 1 < indices.size(); ++i) {
            line << indices[i] << ", ";
        }
        line << indices.back() << "), Usb: " << id.getUsb()
             << ", Index Lieferung: " << id.getTag();
        writeLog(1, line.str());
    }
}

std::vector<std::string>& QVTDaten::getZusatzInfos() { return zusatzInfos_; }

void QVTDaten::addZusatzInfo(const std::string& info) { zusatzInfos_.push_back(info); }

std::string QVTDaten::getValue(const tarvekrules_35_0::IIdentifier* id) const {
    // Only the null pointer is caught; an identifier with too few indices still throws.
    return id == nullptr ? std::string() : getValue(*id);
}

std::string QVTDaten::getPath(const tarvekrules_35_0::IIdentifier* id) const {
    return id == nullptr ? std::string() : getPath(*id);
}

bool QVTDaten::insertValue(const tarvekrules_35_0::IIdentifier& id, std::string value) {
    return insertValue(QVTIdentifier(id), std::move(value)) != nullptr;
}

template <typename... Schluessel>
const QVTIdentifier* QVTDaten::fuegeEin(std::string&& value, Schluessel&&... schluessel) {
    // The hint costs two comparisons; a key between the last one stored and its successor goes
    // in without a search. Nothing is ever erased, so the position stays valid.
    const std::size_t vorher = werte_.size();
    // The piecewise form builds key and value directly in the map node, so a key may be made from
    // several arguments. The tuples hold only references, which are used up within this call.
    const QVTWerte::iterator it =
        werte_.emplace_hint(naechsterPlatz_, std::piecewise_construct,
                            std::forward_as_tuple(std::forward<Schluessel>(schluessel)...),
                            std::forward_as_tuple(std::move(value)));
    // emplace_hint returns just an iterator, to the old entry for a duplicate, so an unchanged
    // size is what reveals one. The remembered position then stays where it was.
    if (werte_.size() == vorher) {
        return nullptr;
    }
    // After an ascending run this is the place for the next key. A key that belongs elsewhere is
    // still sorted in correctly, at the cost of a normal search.
    naechsterPlatz_ = std::next(it);
    return &it->first;
}

const QVTIdentifier* QVTDaten::insertValue(QVTIdentifier&& id, std::string&& value) {
    return fuegeEin(std::move(value), std::move(id));
}

const QVTIdentifier* QVTDaten::insertValue(QVTIdentifier::Geliehen, const std::string& name,
                                           const std::vector<std::int32_t>& indices, std::int32_t usb,
                                           std::string&& value) {
    // The stored key may refer to the passed index list, which must then outlive the block's
    // entries; indexListe hands out lists that do.
    return fuegeEin(std::move(value), QVTIdentifier::Geliehen(), name, indices, usb);
}

const std::vector<std::int32_t>& QVTDaten::indexListe(std::int32_t erster, std::int32_t letzter) {
    if (erster == 1 && letzter == 1) {
        return QVTIdentifier::einsEins();
    }
    // Going through uint32_t keeps a negative last index from spreading its sign into the upper
    // half. First 2 and last 3 give 0x0000000200000003.
    const std::uint64_t schluessel =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(erster)) << 32) | static_cast<std::uint32_t>(letzter);
    auto it = indexListen_.lower_bound(schluessel);
    if (it == indexListen_.end() || it->first != schluessel) {
        // The position from lower_bound serves as the hint, so a new list needs no second search.
        // Map nodes do not move, so references returned earlier survive later additions.
        it = indexListen_.emplace_hint(it, schluessel, std::vector<std::int32_t>{erster, letzter});
    }
    return it->second;
}

}  // namespace qvt2
}  // namespace kelo
