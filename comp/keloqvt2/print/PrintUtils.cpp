/*
 * Obtains the text of a page description and drives the print engine over a request's data blocks.
 * getPageDescription asks configuredTemplate first and inflates the carried zlib stream only when
 * that returns an empty string. The resulting text is the kind of input createPdf needs: with an
 * empty one it gives up at the first block. createPdf then works through the list in order,
 * building a path and a view per block for one engine call. Failures are logged and handed back as
 * an empty string, false or a non-zero code, and nothing is kept between calls.
 */
#include "comp/keloqvt2/print/PrintUtils.h"

#include <zlib.h>

#include <memory>

#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/QVTNutzdatenListe.h"
#include "comp/keloqvt2/print/PrintDaten.h"
#include "host/iface/Factories.h"
#include "util/StringUtil.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;

namespace {

// Setting key of a configured print template, kept out of the library's plain text.
const std::string DRUCKVORLAGE_KEY_SCRAMBLED(
    "\x37\x2d\x0f\x34\x68\x2c\x31\x11\xb6\x2d\xa7\x58\xbd\x62\xc8\x45"
    "\xe5\x45\x17\x62\x2b\x58\x55\x2d\x76\x11\x9c\x2c\xb7\x34\xd6\x2d");

// Closes the log bracket opened by the "Beginne PDF-Erstellung" line, so each error exit inside
// the block loop writes it. The exit for missing data blocks comes before that line and leaves it
// out.
const char* const ENDE_MIT_FEHLERN = "Beende PDF-Erstellung: Fehler sind aufgetreten";

// The string is built on the first call, so it is ready even if that call comes while static
// objects of other source files are still being constructed.
const std::string& separator() {
    static const std::string stern("*");
    return stern;
}

// The configured template: the setting's text, or a file it names. Empty when nothing
// usable is configured.
std::string configuredTemplate(iface::IServiceContext* handle) {
    // Stays empty until the setting is read; an empty return tells getPageDescription to turn to
    // the carried template.
    std::string text;
    const auto settingsFactory = iface::getFactory<iface::SettingsFactory>(iface::FACTORY_SETTINGS);
    iface::IHostSettings* settings = nullptr;
    if (settingsFactory != nullptr) {
        settings = settingsFactory(handle);
    } else {
        // settings stays null here, so the next check logs a second message and ends the function.
        writeLog(4, "Factory fuer KeLo-Einstellungen koennen nicht instanziiert werden");
    }
    if (settings == nullptr) {
        writeLog(4, "Kann Objekt fuer KeLo-Einstellungen nicht instanziieren");
        return text;
    }
    // A non-zero result is logged but does not end the function: whatever text holds afterwards
    // goes through the same checks as a value read without error.
    if (settings->getString(kelo::util::unscrambleText(DRUCKVORLAGE_KEY_SCRAMBLED), text) != 0) {
        writeLog(4, "Die in den Einstellungen uebergebene Druckvorlage konnte nicht ausgelesen werden");
    }
    // The search covers the whole text, so a byte order mark or blank lines before the preamble do
    // no harm.
    if (text.find("<?xml") != std::string::npos) {
        return text;
    }
    const auto fileSystemFactory = iface::getFactory<iface::FileSystemFactory>(iface::FACTORY_FILE_SYSTEM);
    const std::unique_ptr<iface::IFileSystemObject> file(fileSystemFactory != nullptr ? fileSystemFactory(handle)
                                                                                      : nullptr);
    bool read = false;
    if (!file) {
        writeLog(4, "Interner Fehler: Die Klasse 'IFileSystemObject' konnte nicht instanziiert werden");
    } else {
        file->setPath(text);
        if (file->getStatus() == iface::IFileSystemObject::STATUS_FILE) {
            writeLog(2, "Die in den Einstellungen uebergebene Druckvorlage enthaelt keine XML-Praeambel. "
                        "Interpretiere sie als Dateipfad.");
            std::string content;
            // The content goes into a separate string, so that after a failed read text still
            // holds the path and the check below drops it. An empty file counts as read: text
            // becomes empty without the warning below, and the carried template is used.
            read = file->readContent(content);
            if (read) {
                text.swap(content);
            } else {
                writeLog(4, "Die Druckvorlage \"" + file->getPath() + "\" konnte nicht gelesen werden");
            }
        }
    }
    // Neither XML nor a file that could be read: the engine could do nothing with it.
    if (!read && !text.empty()) {
        writeLog(4, "Die in den Einstellungen uebergebene Druckvorlage ist weder XML noch eine lesbare Datei - "
                    "es wird die mitgelieferte Druckvorlage verwendet");
        text.clear();
    }
    return text;
}

}  // namespace

bool PrintUtils::getPageDescription(iface::IServiceContext* handle, const unsigned char* stream,
                                    std::uint32_t streamSize, const DruckvorlageInfo& info,
                                    std::string& pageDescription) {
    // Overwrites whatever the caller passed in, so every return of false leaves pageDescription
    // empty.
    pageDescription = configuredTemplate(handle);
    if (!pageDescription.empty()) {
        writeLog(2, "kelo::qvt2::PrintUtils::getPageDescription  Externe Druckvorlage verwendet");
        return true;
    }
    // A size of 0 marks a data kind without a template, so there is nothing to inflate.
    if (stream == nullptr || info.groesse == 0) {
        return false;
    }
    pageDescription.assign(info.groesse, '\0');
    // uncompress reads length as the room available and overwrites it with the bytes produced.
    // With groesse 5000 and 4800 bytes produced, the resize below cuts the text to 4800, otherwise
    // 200 zero bytes would trail it. A template of 5001 bytes would not fit, and the call would
    // fail.
    uLongf length = info.groesse;
    if (uncompress(reinterpret_cast<Bytef*>(&pageDescription[0]), &length, stream, streamSize) != Z_OK) {
        pageDescription.clear();
        return false;
    }
    pageDescription.resize(length);
    return true;
}

// A file name "a.xml" and a label "B" give "a.xml*B"; a record with empty texts gives just "*".
std::string PrintUtils::getDruckvorlageInformation(const DruckvorlageInfo& info) {
    return info.dateiname + separator() + info.label;
}

std::int32_t PrintUtils::createPdf(iface::IServiceContext* handle, iface::IHostData* request,
                                   iface::IPrintEngine* engine, kelo::print2::ObjectFactory* factory,
                                   iface::IHostLookup* printArgument, const std::string& pageDescription,
                                   tarvekrules_35_0::ITRValidator* validator) {
    // The cast gives null both for a request without data and for a list of another type, so the
    // two cases share one error.
    QVTNutzdatenListe* liste = dynamic_cast<QVTNutzdatenListe*>(request->getNutzdaten());
    if (liste == nullptr) {
        writeLog(4, "Keine Nutzdaten vorhanden");
        return DRUCK_FEHLER;
    }
    const std::size_t n = liste->size();
    {
        std::ostringstream line = newLogStream();
        line << "Beginne PDF-Erstellung von " << n << " Nutzdatenbloecken";
        writeLog(2, line.str());
    }
    // The index in the log lines counts from 0, so the first block appears as "0-ten". An empty
    // list skips the loop and returns 0 without calling the engine.
    for (std::size_t i = 0; i < n; ++i) {
        std::int32_t code = 0;
        // The try block covers one block's path, view and engine call, so an exception there
        // becomes DRUCK_FEHLER and ends the run. Blocks before it have already been through the
        // engine, and nothing here undoes their output.
        try {
            if (pageDescription.empty()) {
                writeLog(4, "Es liegt keine Druckvorlage vor");
                writeLog(2, ENDE_MIT_FEHLERN);
                return DRUCK_FEHLER;
            }
            QVTDaten* block = liste->at(i);
            // The same flag goes to the path builder and to the engine, so both agree on whether
            // the run has more than one block.
            const bool several = n > 1;
            const std::string path = PrintUtils::getPdfFilePath(
                handle, request->getControlData()->getPdfDateiname(), block->getTicket(), several);
            if (path.empty()) {
                std::ostringstream line = newLogStream();
                line << "Fuer den " << i << "-ten Nutzdatenblock kann kein Pfad der PDF-Datei gebildet werden";
                writeLog(4, line.str());
                writeLog(2, ENDE_MIT_FEHLERN);
                return DRUCK_FEHLER;
            }
            // The view lives until the end of this try block; the engine gets its address for the
            // one call and must not keep it.
            PrintDaten view(block, static_cast<int>(i), static_cast<int>(n), validator, request->getControlData(), path,
                            printArgument);
            {
                std::ostringstream line = newLogStream();
                line << "Beginn PDF-Erstellung des " << i << "-ten Nutzdatenblocks";
                writeLog(1, line.str());
            }
            code = engine->run(request, &view, factory, pageDescription, several, 0);
        } catch (const std::exception& e) {
            writeLog(4, std::string("Es wurde eine Ausnahme beim Druck erzeugt und gefangen: ") + e.what());
            writeLog(2, ENDE_MIT_FEHLERN);
            return DRUCK_FEHLER;
        } catch (...) {
            writeLog(4, "Es wurde eine Ausnahme beim Druck erzeugt und gefangen: unbekannte Ausnahme");
            writeLog(2, ENDE_MIT_FEHLERN);
            return DRUCK_FEHLER;
        }
        if (code != 0) {
            std::ostringstream line = newLogStream();
            line << "Aufruf der PDF-Erstellung ist gescheitert, Fehlercode = " << code;
            writeLog(4, line.str());
            writeLog(2, ENDE_MIT_FEHLERN);
            return code;
        }
        std::ostringstream line = newLogStream();
        line << "Beende PDF-Erstellung des " << i << "-ten Nutzdatenblocks: Keine Fehler";
        writeLog(1, line.str());
    }
    writeLog(2, "Beende PDF-Erstellung: Keine Fehler");
    return 0;
}

}  // namespace qvt2
}  // namespace kelo
