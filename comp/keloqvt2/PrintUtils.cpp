/*
 * Builds the PDF path of a data block through the host's file-path object and makes the ticket fit
 * for a file name. A ticket enters the path only when there are several blocks, and then only
 * after safeTicket.
 */
#include "comp/keloqvt2/PrintUtils.h"

#include <memory>

#include "comp/keloqvt2/FunctionTrace.h"
#include "host/iface/Factories.h"
#include "util/StringUtil.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;

std::string safeTicket(const std::string& ticket) {
    std::string safe = ticket;
    for (char& c : safe) {
        // Explicit ASCII ranges keep the result independent of the locale. Work is per byte:
        // "A/1.b" becomes "A_1_b", and a two-byte UTF-8 character becomes "__".
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_';
        if (!keep) c = '_';
    }
    return safe;
}

std::string PrintUtils::getPdfFilePath(iface::IServiceContext* context, const std::string& pdfName,
                                       const std::string& ticket, bool severalBlocks) {
    auto factory = iface::getFactory<iface::FilePathFactory>(iface::FACTORY_FILE_PATH);
    if (factory == nullptr) {
        writeLog(4, "Factory fuer Dateipfad-Klasse konnte nicht instanziiert werden");
        return std::string();
    }
    std::unique_ptr<iface::IFilePath> path(factory(context));
    if (!path) {
        writeLog(4, "Kann Dateipfad-Objekt nicht instanziieren");
        return std::string();
    }
    path->setPath(pdfName);
    if (severalBlocks) {
        const std::string sicher = safeTicket(ticket);
        // The search runs on the path as the host object returns it, not on pdfName. With ticket
        // "A1", "est_%t.pdf" becomes "est_A1.pdf", and a file name base "est" without the mark
        // becomes "est_A1".
        const std::string current = path->getPath();
        if (current.find("%t") != std::string::npos) {
            path->setPath(kelo::util::replaceAll(current, "%t", sicher));
        } else {
            std::string directory;
            std::string fileName;
            std::string extension;
            path->splitPath(directory, fileName, extension);
            path->setPath(directory);
            path->setFileName(fileName + "_" + sicher, extension);
        }
    }
    return path->getPath();
}

}  // namespace qvt2
}  // namespace kelo
