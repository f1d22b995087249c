#ifndef KELO_COMP_KELOQVT2_PRINTUTILS_H
#define KELO_COMP_KELOQVT2_PRINTUTILS_H

// Helpers of the print preparation that the processing pipeline shares: the
// path of a data block's PDF output file. Stateless; safe for concurrent use
// as far as the host's file-path objects are.

#include <string>

#include "host/iface/IServiceContext.h"

namespace kelo {
namespace qvt2 {

class PrintUtils {
public:
    // The full path of the block's PDF file, built by the host's file-path
    // object (factory 2) from the requested name. With several blocks the
    // ticket goes into the name: in place of every "%t", or else appended to
    // the file name's base after "_". The ticket comes from the declaration,
    // so only its safe characters are used (safeTicket). The empty text when
    // the host offers no file-path object (logged at level 4).
    static std::string getPdfFilePath(kelo::plugin2::iface::IServiceContext* context,
                                      const std::string& pdfName, const std::string& ticket,
                                      bool severalBlocks);
};

// The ticket reduced to characters that cannot leave or change a file name's
// directory: ASCII letters, digits, '-' and '_' stay, every other byte
// (separators, dots, blanks, control characters, bytes of other characters)
// becomes '_'.
std::string safeTicket(const std::string& ticket);

}  // namespace qvt2
}  // namespace kelo

#endif
