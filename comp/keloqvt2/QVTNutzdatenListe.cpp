/*
 * Keeps data blocks as shared pointers in the order they were added, gives access to them by
 * position and logs them in that order.
 */
#include "comp/keloqvt2/QVTNutzdatenListe.h"

#include <sstream>
#include <stdexcept>
#include <utility>

#include "comp/keloqvt2/FunctionTrace.h"

namespace kelo {
namespace qvt2 {

QVTNutzdatenListe::QVTNutzdatenListe() = default;

QVTNutzdatenListe::~QVTNutzdatenListe() = default;

// The block must not be null, because dump calls into it without a test.
void QVTNutzdatenListe::add(boost::shared_ptr<QVTDaten> block) {
    bloecke_.push_back(std::move(block));
}

std::size_t QVTNutzdatenListe::size() const { return bloecke_.size(); }

// The list keeps its share of ownership; the caller must not delete the returned pointer.
QVTDaten* QVTNutzdatenListe::at(std::size_t i) { return bloecke_.at(i).get(); }

const QVTDaten* QVTNutzdatenListe::at(std::size_t i) const { return bloecke_.at(i).get(); }

void QVTNutzdatenListe::dump() {
    {
        std::ostringstream line = newLogStream();
        line << "QVTNutzdatenListe  Nutzdatenliste mit " << bloecke_.size() << " Nutzdatensaetzen:";
        writeLog(2, line.str());
    }
    for (std::size_t i = 0; i < bloecke_.size(); ++i) {
        std::ostringstream line = newLogStream();
        // Numbers in the log start at 1, so the block at index 0 is "1.".
        line << "QVTNutzdatenListe  - " << i + 1 << ". Nutzdatensatz:";
        writeLog(1, line.str());
        bloecke_[i]->dump();
    }
}

}  // namespace qvt2
}  // namespace kelo
