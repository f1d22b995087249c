/*
 * Parses a declaration held in memory with a SAX handler chosen by form and passes the result to
 * the host. Both public entry points lead to read, which creates the block, lets readErklXmlDaten
 * fill it and, only on result 0, gives the host the list and the range of the data part. The range
 * travels through the two datenBereich members, which are set after a complete parse. Reading
 * errors come back as codes with their text in fehlerText_, while lack of memory and unknown
 * exceptions leave as exceptions.
 */
#include "comp/keloqvt2/ErklaerungssteuerReader.h"

#include <memory>
#include <new>

#include <boost/shared_ptr.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>

#include "comp/keloqvt2/ErklHandler.h"
#include "comp/keloqvt2/ErklNdsHandler.h"
#include "comp/keloqvt2/ErklTdsHandler.h"
#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/QVTNutzdatenListe.h"
#include "host/iface/Factories.h"
#include "util/xml/SecureSaxReader.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;

namespace {

const char* const READ_ERKL_XML_DATEN = "kelo::qvt2::ErklaerungssteuerReader::readErklXmlDaten";

}  // namespace

ErklaerungssteuerReader::ErklaerungssteuerReader(iface::IServiceContext* handle)
    : handle_(handle) {}

int ErklaerungssteuerReader::readTds(iface::IHostData* request,
                                     const tarvekrules_35_0::IMetaDatenartVZApp* meta) {
    FunctionTrace trace(2, "kelo::qvt2::ErklaerungssteuerReader::readTds");
    return read(request, 0, meta);
}

int ErklaerungssteuerReader::readNds(iface::IHostData* request,
                                     const tarvekrules_35_0::IMetaDatenartVZApp* meta) {
    FunctionTrace trace(2, "kelo::qvt2::ErklaerungssteuerReader::readNds");
    return read(request, 1, meta);
}

int ErklaerungssteuerReader::read(iface::IHostData* request, int form,
                                  const tarvekrules_35_0::IMetaDatenartVZApp* meta) {
    boost::shared_ptr<QVTErklDaten> block(new QVTErklDaten());
    const std::string& xml = request->getXml();
    // On a failure the block may be partly filled; it is dropped with the shared pointer when this
    // function returns.
    const int result = readErklXmlDaten(block.get(), form, xml, meta);
    if (result == 0) {
        std::unique_ptr<QVTNutzdatenListe> liste(new QVTNutzdatenListe());
        liste->add(block);
        // release() ends the ownership held here; until then the unique_ptr frees the list if add
        // throws.
        request->setNutzdaten(liste.release());

        // Only the low 32 bits count. A recorded end before the begin (no
        // DatenTeil end tag behind the data part) gives an empty range, and
        // the range never leaves the text.
        const std::uint64_t laenge = xml.size();
        std::uint64_t begin = static_cast<std::uint32_t>(datenBereichBegin_);
        std::uint64_t ende = static_cast<std::uint32_t>(datenBereichEnde_);
        // Begin is limited first, so that raising the end to it below stays within the text. With
        // 100 bytes, 40 to 250 becomes 40 to 100, length 60; 40 to 0 becomes 40 to 40, length 0.
        if (begin > laenge) {
            begin = laenge;
        }
        if (ende > laenge) {
            ende = laenge;
        }
        if (ende < begin) {
            ende = begin;
        }
        iface::NutzdatenBereich bereich;
        // Points into the characters of xml without a copy, so the range is valid only while that
        // text lives unchanged.
        bereich.begin = xml.data() + begin;
        bereich.length = static_cast<std::uint32_t>(ende - begin);
        request->setNutzdatenBereich(bereich);
    }
    return result;
}

int ErklaerungssteuerReader::readErklXmlDaten(QVTErklDaten* block, int form,
                                              const std::string& xml,
                                              const tarvekrules_35_0::IMetaDatenartVZApp* meta) {
    FunctionTrace trace(2, READ_ERKL_XML_DATEN);
    int result = 0;
    const std::uint32_t laenge = static_cast<std::uint32_t>(xml.size());

    // Declared in the reverse order of their destruction: handler, parser,
    // progress reporter.
    std::unique_ptr<iface::IProgress> progress;
    const iface::ProgressFactory progressFactory =
        iface::getFactory<iface::ProgressFactory>(iface::FACTORY_PROGRESS);
    if (progressFactory != nullptr) {
        progress.reset(progressFactory(handle_));
    }
    if (progress) {
        progress->report(PHASE_LESEN, 0, laenge);
    }

    // Declarations come from outside: the hardened set-up, lent rather than built per read.
    const kelo::util::xml::SecureSaxReaderLease parser;
    std::unique_ptr<ErklHandler> handler;
    if (form == 0) {
        // The handler gets a plain pointer to the progress reporter, null when the host offers
        // none, and refers to the leased parser's reader. Both must therefore outlive it.
        handler.reset(new ErklTdsHandler(block, laenge, progress.get(), &parser.reader()));
    } else {
        handler.reset(new ErklNdsHandler(block, laenge, progress.get(), &parser.reader()));
    }
    handler->setMeta(meta);

    // One object serves as content and error handler, so parse errors reach the same state as the
    // elements.
    parser.setContentHandler(handler.get());
    parser.setErrorHandler(handler.get());

    try {
        parser.parse(xml.data(), xml.size(), "TDS (in memory)");
        datenBereichBegin_ = handler->getDatenBereichBegin();
        datenBereichEnde_ = handler->getDatenBereichEnde();
        if (progress) {
            progress->report(PHASE_LESEN, laenge, laenge);
        }
    } catch (const ReaderException& e) {
        // This exception brings its own result code, so it is caught ahead of the general handler,
        // which knows only RESULT_UNREADABLE.
        fehlerText_ = "XML Reader: " + e.getMessage();
        writeLog(4, fehlerText_);
        result = e.getCode();
    } catch (const xercesc::OutOfMemoryException&) {
        writeLog(4, std::string(READ_ERKL_XML_DATEN) + ": Nicht genuegend Arbeitsspeicher ");
        // Xerces reports lack of memory with a type of its own, outside std::exception. It is
        // translated so that callers need to know only the standard one; fehlerText_ is not set
        // here.
        throw std::bad_alloc();
    } catch (const std::exception& e) {
        fehlerText_ = std::string("XML Reader: ") + e.what();
        writeLog(4, fehlerText_);
        result = RESULT_UNREADABLE;
    } catch (...) {
        fehlerText_ = std::string("Exception in ") + READ_ERKL_XML_DATEN;
        writeLog(4, fehlerText_);
        throw;
    }
    return result;
}

}  // namespace qvt2
}  // namespace kelo
