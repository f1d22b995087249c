#include "comp/keloqvt2/PrintUtils.h"

#include <memory>

#include "comp/keloqvt2/FunctionTrace.h"
#include "host/iface/Factories.h"
#include "util/StringUtil.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;

std::string PrintUtils::getDruckvorlageInformation(const DruckvorlageInfo& info) {
    static const std::string trenner = "*";
    return info.dateiname + trenner + info.label;
}

std::string PrintUtils::safeTicket(const std::string& ticket) {
    std::string safe = ticket;
    for (char& c : safe) {
        const bool erlaubt = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                             c == '-' || c == '_';
        if (!erlaubt) {
            c = '_';
        }
    }
    return safe;
}

std::string PrintUtils::getPdfFilePath(iface::IServiceContext* context, const std::string& pdfName,
                                       const std::string& ticket, bool severalBlocks) {
    const iface::FilePathFactory factory = iface::getFactory<iface::FilePathFactory>(iface::FACTORY_FILE_PATH);
    if (factory == nullptr) {
        writeLog(4, "Factory fuer Dateipfad-Klasse konnte nicht instanziiert werden");
        return std::string();
    }
    std::unique_ptr<iface::IFilePath> pfad(factory(context));
    if (!pfad) {
        writeLog(4, "Kann Dateipfad-Objekt nicht instanziieren");
        return std::string();
    }
    pfad->setPath(pdfName);
    if (severalBlocks) {
        const std::string sicher = safeTicket(ticket);
        if (pfad->getPath().find("%t") != std::string::npos) {
            pfad->setPath(kelo::util::replaceAll(pfad->getPath(), "%t", sicher));
        } else {
            std::string verzeichnis;
            std::string dateiname;
            std::string endung;
            pfad->splitPath(verzeichnis, dateiname, endung);
            pfad->setPath(verzeichnis);
            pfad->setFileName(dateiname + "_" + sicher, endung);
        }
    }
    return pfad->getPath();
}

}  // namespace qvt2
}  // namespace kelo
