/*
 * Keeps values in a map keyed by name, indices and usb. getValue and setValue build that key from
 * whatever IIdentifier they get, so its concrete type does not matter.
 */
#include "rules/engine/DatenImpl.h"

#include "rules/StringUtil.h"

#include <locale>
#include <sstream>

namespace tarvekrules_35_0 {

DatenImpl::~DatenImpl() = default;

std::string DatenImpl::getValue(const IIdentifier& id) const {
    const auto it = werte_.find(RtExternalIdentifier(id.getName(), id.getIndices(), id.getUsb()));
    // An absent entry and a stored empty value look the same to the caller.
    return it == werte_.end() ? std::string() : it->second;
}

std::string DatenImpl::getPath(const IIdentifier& id) const {
    const std::vector<std::string> teile = StringUtil::split(id.getName(), '/');
    const std::vector<int>& indices = id.getIndices();
    std::ostringstream pfad;
    // Keeps a global locale from grouping digits, such as 1.000 for 1000.
    pfad.imbue(std::locale::classic());
    // An identifier with fewer indices than the path asks for shows empty brackets there.
    const auto index = [&](std::size_t position) {
        if (position < indices.size()) {
            pfad << indices[position];
        }
    };
    pfad << "/[";
    if (id.getUsb() != -2) {
        pfad << id.getUsb();
    }
    pfad << "]/" << teile.front() << "[";
    index(0);
    pfad << "]";
    if (teile.size() >= 2) {
        pfad << "/";
        for (std::size_t i = 1; i + 1 < teile.size(); ++i) {
            pfad << teile[i] << "[";
            // Inner segments get an index only when there is one for each segment: A/B/C with usb
            // 4 and indices 1, 2, 3 gives /[4]/A[1]/B[2]/C[3], with indices 1, 3 it gives
            // /[4]/A[1]/B[]/C[3].
            if (indices.size() == teile.size()) {
                index(i);
            }
            pfad << "]/";
        }
        pfad << teile.back() << "[";
        if (!indices.empty()) {
            index(indices.size() - 1);
        }
        pfad << "]";
    }
    return pfad.str();
}

IDatenIterator* DatenImpl::createIterator() const {
    // The caller must delete the iterator, which points into this map and so must not outlive the
    // data set.
    return new DatenIteratorImpl(werte_.begin(), werte_.end(), *this);
}

void DatenImpl::setValue(const IIdentifier& id, std::string value) {
    werte_.insert(std::make_pair(RtExternalIdentifier(id.getName(), id.getIndices(), id.getUsb()), std::move(value)));
}

}  // namespace tarvekrules_35_0
