#ifndef KELO_RULES_INDEXLISTE_H
#define KELO_RULES_INDEXLISTE_H

#include <cstdint>
#include <vector>

namespace tarvekrules_35_0 {

// Index vector as a map key: shorter lists order first, lists of equal
// length element by element.
class IndexListe {
public:
    IndexListe(const std::vector<std::int32_t>& indizes);
    // Takes the list over: a key built for one lookup needs no second copy.
    explicit IndexListe(std::vector<std::int32_t>&& indizes);

    const std::vector<std::int32_t>& getIndizes() const;

    bool operator==(const IndexListe& other) const;
    bool operator<(const IndexListe& other) const;

private:
    std::vector<std::int32_t> indizes;
};

}  // namespace tarvekrules_35_0

#endif
