#ifndef KELO_COMP_KELOQVT2_QVTNUTZDATENLISTE_H
#define KELO_COMP_KELOQVT2_QVTNUTZDATENLISTE_H

#include <cstddef>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "comp/keloqvt2/QVTDaten.h"
#include "host/iface/INutzdaten.h"

namespace kelo {
namespace qvt2 {

// The data blocks of one request in reading order, as handed to the host.
class QVTNutzdatenListe : public kelo::plugin2::iface::INutzdaten {
public:
    QVTNutzdatenListe();
    ~QVTNutzdatenListe() override;

    void add(boost::shared_ptr<QVTDaten> block);
    std::size_t size() const;
    // std::out_of_range for an index at or beyond the size.
    QVTDaten* at(std::size_t i);
    const QVTDaten* at(std::size_t i) const;

    void dump() override;

private:
    std::vector<boost::shared_ptr<QVTDaten>> bloecke_;
};

}  // namespace qvt2
}  // namespace kelo

#endif
