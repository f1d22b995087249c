/*
 * Wraps an index vector so that ordered containers can use it as a key.
 */
#include "rules/IndexListe.h"

#include <utility>

namespace tarvekrules_35_0 {

IndexListe::IndexListe(const std::vector<std::int32_t>& indizes) : indizes(indizes) {}

IndexListe::IndexListe(std::vector<std::int32_t>&& indizes) : indizes(std::move(indizes)) {}

const std::vector<std::int32_t>& IndexListe::getIndizes() const { return indizes; }

bool IndexListe::operator==(const IndexListe& other) const { return indizes == other.indizes; }

bool IndexListe::operator<(const IndexListe& other) const {
    // Length decides first: {9} sorts before {1, 2}, which the vector's own comparison would put
    // the other way round.
    if (indizes.size() != other.indizes.size()) {
        return indizes.size() < other.indizes.size();
    }
    return indizes < other.indizes;
}

}  // namespace tarvekrules_35_0
