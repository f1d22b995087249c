#ifndef KELO_COMP_KELOQVT2_PRINTUTILS_H
#define KELO_COMP_KELOQVT2_PRINTUTILS_H

#include <cstdint>
#include <string>

#include "host/iface/IServiceContext.h"

namespace kelo {
namespace qvt2 {

// Description of a print template: its label, data kind, tax year, file name
// and the size of its page description in bytes. Plain constant data.
struct DruckvorlageInfo {
    std::string label;
    std::string datenart;
    std::string veranlagungszeitraum;
    std::string dateiname;
    std::int32_t groesse;
};

// Helpers of the print preparation that the frame needs as well. Stateless;
// safe for concurrent use as far as the host's factories are.
class PrintUtils {
public:
    // File name, "*" and label.
    static std::string getDruckvorlageInformation(const DruckvorlageInfo& info);

    // The PDF output path of one data block, built by the host's file-path
    // object from the requested name. With several blocks the ticket goes
    // into the name (for "%t", else after "_" at the end of the base name),
    // reduced to letters, digits, '-' and '_' so that it cannot leave the
    // requested folder. Empty when the host offers no file-path object.
    static std::string getPdfFilePath(kelo::plugin2::iface::IServiceContext* context,
                                      const std::string& pdfName, const std::string& ticket,
                                      bool severalBlocks);

    // The ticket as it may appear in a file name: every byte other than an
    // ASCII letter, digit, '-' or '_' becomes '_'.
    static std::string safeTicket(const std::string& ticket);
};

}  // namespace qvt2
}  // namespace kelo

#endif
