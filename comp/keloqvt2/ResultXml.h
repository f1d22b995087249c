#ifndef KELO_COMP_KELOQVT2_RESULTXML_H
#define KELO_COMP_KELOQVT2_RESULTXML_H

#include <stdexcept>
#include <string>

#include "comp/keloqvt2/ProcessingResult.h"
#include "host/iface/IControlData.h"
#include "host/iface/IServiceContext.h"

namespace kelo {
namespace qvt2 {

// An earlier result document that cannot be read.
class XmlError : public std::runtime_error {
public:
    explicit XmlError(const std::string& message);
};

// The host's namespace of the result document.
extern const char* const RESULT_NAMESPACE;

// The limits of error and hint entries without a host setting.
const int DEFAULT_MAX_RESULT_ENTRIES = 20;

// The error and hint entries of an earlier result document, in document
// order and without limit; its Erfolg part is not read. An empty text gives
// an empty result; XmlError when the document cannot be read.
ProcessingResult readResultXml(const std::string& resultXml);

// The result document KeloBearbeiteVorgang: the wanted error and hint
// entries up to the host's limits, and the Erfolg part when no entry was
// written.
std::string writeResultXml(kelo::plugin2::iface::IServiceContext* context,
                           kelo::plugin2::iface::IControlData* controlData,
                           const ProcessingResult* result);
// The same appended to output, so that a caller can reuse a string's room; after an
// exception output holds part of a document.
void writeResultXml(kelo::plugin2::iface::IServiceContext* context, kelo::plugin2::iface::IControlData* controlData,
                    const ProcessingResult* result, std::string& output);

}  // namespace qvt2
}  // namespace kelo

#endif
