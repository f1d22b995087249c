/*
 * Stops a request early when its blocks or its print target rule out any further work. Each
 * process method gets the block list through fetchBlocks, which returns either the list or null
 * with the code that the method passes on, and gives up at the first failure it meets. The print
 * check goes further than the list: for each block it works out a path and tries the real file,
 * through the host's file object and through openExclusively. Nothing is carried over from one
 * call to the next.
 */
#include "comp/keloqvt2/DokumentChecks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <memory>
#include <set>

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/PrintUtils.h"
#include "comp/keloqvt2/QVTNutzdatenListe.h"
#include "comp/keloqvt2/ResultCode.h"
#include "host/iface/Factories.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;

namespace {

const std::string KEINE_NUTZDATEN = "Interner Fehler: Es liegen keine Nutzdaten vor";
const std::string NICHT_BESCHREIBBAR = "PDF-Datei fuer Ausdruck kann nicht beschrieben werden: ";
const std::string NICHT_ANLEGBAR = "PDF-Datei fuer Ausdruck kann nicht angelegt werden: ";

// The request's own block list, or null (logged, with its code) when there
// is none or it is foreign; with keineBloeckeErlaubt false also when it holds
// no block.
QVTNutzdatenListe* fetchBlocks(iface::IHostData* hostData, bool keineBloeckeErlaubt, int& code) {
    QVTNutzdatenListe* liste = getNutzdatenListe(hostData);
    if (liste == nullptr) {
        writeLog(4, LOG_NUTZDATEN_FORMAT);
        code = RESULT_INCONSISTENT_STATE;
        return nullptr;
    }
    // CheckPrintWriteAccess passes true and then has nothing to loop over when the list is empty;
    // the other two checks pass false.
    if (!keineBloeckeErlaubt && liste->size() == 0) {
        writeLog(4, KEINE_NUTZDATEN);
        code = RESULT_UNEXPECTED_ERROR;
        return nullptr;
    }
    return liste;
}

}  // namespace

bool openExclusively(const std::string& path) {
    // O_NOCTTY and O_NONBLOCK keep a device or FIFO at that path from taking
    // over the terminal or blocking the call.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // LOCK_NB makes flock fail at once when the lock is held elsewhere, instead of waiting for its
    // release.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // An explicit unlock frees the lock even if a forked child still has a copy of the descriptor.
    // No lock is kept, so the answer holds for the moment of the call only.
    if (locked) ::flock(fd, LOCK_UN);
    ::close(fd);
    return locked;
}

int NoSammeldatenAllowed::process(iface::IHostData* hostData, ProcessingEnvironment*, ProcessingResult*) {
    int code = RESULT_OK;
    QVTNutzdatenListe* liste = fetchBlocks(hostData, false, code);
    if (liste == nullptr) return code;
    // fetchBlocks has refused an empty list already, so passing this test means exactly one block.
    if (liste->size() > 1) {
        writeLog(4, "Mehr als ein Nutzdatenblock gefunden. Sammeldaten sind bei dieser Datenart nicht erlaubt.");
        return RESULT_TOO_MANY_BLOCKS;
    }
    return RESULT_OK;
}

int CheckNutzdatenTickets::process(iface::IHostData* hostData, ProcessingEnvironment*, ProcessingResult*) {
    int code = RESULT_OK;
    QVTNutzdatenListe* liste = fetchBlocks(hostData, false, code);
    if (liste == nullptr) return code;
    writeLog(1, "NutzdatenTickets-Checks");
    std::set<std::string> tickets;
    for (std::size_t i = 0; i < liste->size(); ++i) {
        const std::string& ticket = liste->at(i)->getTicket();
        // insert reports false when the text is in the set already: with tickets "1", "2", "1" the
        // loop ends at i = 2. Two empty tickets count as a repeat too.
        if (!tickets.insert(ticket).second) {
            writeLog(4, "Nutzdatenticket " + ticket + " kommt mehrfach vor");
            return RESULT_DUPLICATE_TICKET;
        }
    }
    return RESULT_OK;
}

int CheckPrintWriteAccess::process(iface::IHostData* hostData, ProcessingEnvironment* environment,
                                   ProcessingResult*) {
    iface::IControlData* controlData = hostData->getControlData();
    // Without a print the block list is not even fetched, so a missing list is no error here.
    if (!controlData->isDruckGewuenscht()) return RESULT_OK;

    int code = RESULT_OK;
    QVTNutzdatenListe* liste = fetchBlocks(hostData, true, code);
    if (liste == nullptr) return code;
    auto factory = iface::getFactory<iface::FileSystemFactory>(iface::FACTORY_FILE_SYSTEM);
    if (factory == nullptr) {
        writeLog(4, "Factory fuer Dateisystemobjekt kann nicht instanziiert werden");
        return RESULT_UNEXPECTED_ERROR;
    }
    // One file object serves all blocks; setPath points it at the next file in each round.
    std::unique_ptr<iface::IFileSystemObject> datei(factory(environment->getServiceContext()));
    if (!datei) {
        writeLog(4, "Dateisystemobjekt kann nicht instanziiert werden");
        return RESULT_UNEXPECTED_ERROR;
    }

    const std::size_t n = liste->size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string path = PrintUtils::getPdfFilePath(
            environment->getServiceContext(), controlData->getPdfDateiname(), liste->at(i)->getTicket(), n > 1);
        if (path.empty()) {
            writeLog(4, "Vollstaendiger PDF-Dateiname kann nicht bestimmt werden");
            return RESULT_UNEXPECTED_ERROR;
        }
        datei->setPath(path);
        if (datei->checkAccess(iface::IFileSystemObject::ACCESS_EXISTS)) {
            // The lock is tried only once write access is confirmed; either one failing refuses
            // the file.
            if (!datei->checkAccess(iface::IFileSystemObject::ACCESS_WRITE) || !openExclusively(path)) {
                writeLog(4, NICHT_BESCHREIBBAR + path);
                return RESULT_PDF_NOT_WRITABLE;
            }
        } else {
            if (!datei->create()) {
                writeLog(4, NICHT_ANLEGBAR + path);
                return RESULT_PDF_NOT_WRITABLE;
            }
            // The file was created only as a trial, so it is taken away before the next block's
            // turn.
            datei->remove(0);
        }
    }
    return RESULT_OK;
}

}  // namespace qvt2
}  // namespace kelo
