/*
 * Answers which values a form field offers, as an XML document of select lists for one field or
 * for the whole data kind. getSelectList guards collect against exceptions; collect looks up one
 * field or lets collectAll walk the containers of the metadata. Both hand their lists to
 * SelectListXmlWriter, which stores them and writes a single document in finish. Whether anything
 * was found is judged by the growth of the output string, so finish has to run before that test.
 */
#include "comp/keloqvt2/SelectListService.h"

#include <boost/any.hpp>

#include "comp/keloqvt2/AusnahmeSchutz.h"
#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/ResultCode.h"

namespace kelo {
namespace qvt2 {

const char* const SELECT_LIST_NAMESPACE = "http://www.kelo.example/KeloXML/1.0/KeloGetAuswahlListen";

namespace {

using tarvekrules_35_0::IMetaContainer;
using tarvekrules_35_0::IMetaDatenartVZApp;
using tarvekrules_35_0::IMetaFeld;

// Only fields of this type yield a list. Asking for a known field of another type therefore ends
// in RESULT_NO_SELECT_LIST_INFO, just like asking for an unknown one.
const char* const OFFENE_ENUMERATION = "NichtAbgeschlosseneEnumeration";
const char* const KeloGetAuswahlListen = "KeloGetAuswahlListen";
const char* const AuswahlListe = "AuswahlListe";
const char* const Feldkennung = "Feldkennung";
const char* const ListenElement = "ListenElement";

std::vector<std::string> enumerationWerte(const IMetaFeld& feld) {
    const boost::any& werte = feld.getWert(IMetaFeld::KEY_EnumerationWerte);
    // The reference cast below would throw on an empty any. A field without values gets an empty
    // list instead, which is still written as an AuswahlListe with its Feldkennung and no
    // ListenElement.
    if (werte.empty()) {
        return std::vector<std::string>();
    }
    return boost::any_cast<const std::vector<std::string>&>(werte);
}

// An absent value or an empty text counts as no identifier.
const std::string* textWert(const IMetaFeld& feld, const char* key) {
    // The pointer form of any_cast gives null for an absent value or another type instead of
    // throwing. The result points into the metadata's own value and is no copy.
    const std::string* text = boost::any_cast<std::string>(&feld.getWert(key));
    return text != nullptr && !text->empty() ? text : nullptr;
}

}  // namespace

SelectListXmlWriter::SelectListXmlWriter(std::string& output) : output_(output) {}

// Covers the ways out that skip finish: if collectAll throws, the lists gathered up to then are
// still written to the output.
SelectListXmlWriter::~SelectListXmlWriter() {
    try {
        finish();
    } catch (...) {
        // A destructor must not throw; finish is called explicitly on the normal way out.
    }
}

void SelectListXmlWriter::add(const std::string& feldkennung, const std::vector<std::string>& values) {
    lists_.emplace(feldkennung, values);
}

void SelectListXmlWriter::finish() {
    if (finished_) {
        return;
    }
    // Set before writing, so that after an exception halfway through, the destructor does not
    // append a second document to the broken one.
    finished_ = true;
    // Without lists not even the root element is written; collect recognises this by the unchanged
    // length.
    if (lists_.empty()) {
        return;
    }
    kelo::util::xml::XmlStreamWriter writer(output_, "UTF-8", true);
    writer.setDefaultNamespace(SELECT_LIST_NAMESPACE);
    writer.writeStartDocument("1.0");
    writer.writeStartElementNS(SELECT_LIST_NAMESPACE, KeloGetAuswahlListen);
    for (const auto& liste : lists_) {
        writer.writeStartElementNS(SELECT_LIST_NAMESPACE, AuswahlListe);
        writer.writeTextElementNS(SELECT_LIST_NAMESPACE, Feldkennung, liste.first);
        for (const std::string& wert : liste.second) {
            writer.writeTextElementNS(SELECT_LIST_NAMESPACE, ListenElement, wert);
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
}

// Appends the container's own fields first, then those of its children, depth first. An absent
// list counts as empty.
void collectFelder(const IMetaContainer& container, std::vector<const IMetaFeld*>& felder) {
    const boost::any& eigene = container.getWert(IMetaContainer::KEY_FelderListe);
    if (!eigene.empty()) {
        for (const IMetaFeld* feld : boost::any_cast<const IMetaContainer::FeldListe&>(eigene)) {
            felder.push_back(feld);
        }
    }
    const boost::any& kinder = container.getWert(IMetaContainer::KEY_ContainerListe);
    if (!kinder.empty()) {
        for (const IMetaContainer* kind : boost::any_cast<const IMetaContainer::ContainerListe&>(kinder)) {
            collectFelder(*kind, felder);
        }
    }
}

// An absent type becomes an empty text, which matches no type name, so callers pass over such a
// field without a special case.
std::string getFeldtyp(const IMetaFeld& feld) {
    const boost::any& typ = feld.getWert(IMetaFeld::KEY_Feldtyp);
    return typ.empty() ? std::string() : boost::any_cast<const std::string&>(typ);
}

// The metadata pointer is fetched once here, so validator must not be null.
SelectListService::SelectListService(tarvekrules_35_0::ITRValidator* validator,
                                     kelo::plugin2::iface::IServiceContext* hostHandle)
    : BasePluginService(hostHandle), meta_(validator->getMeta()) {}

int SelectListService::getSelectList(const std::string& fieldId, std::string& out) {
    return mitAusnahmeSchutz("SelectListService::getSelectList", [&] { return collect(fieldId, out); });
}

int SelectListService::collect(const std::string& fieldId, std::string& out) {
    FunctionTrace trace(2, "kelo::qvt2::SelectListService::getSelectList");
    SelectListXmlWriter writer(out);
    // Whether this call wrote a document, not whether out held text on entry.
    const std::size_t laengeVorher = out.size();

    if (!fieldId.empty()) {
        const boost::any antwort =
            meta_->getWertParams(IMetaDatenartVZApp::KEY_MetaFeld, std::vector<boost::any>{fieldId});
        const IMetaFeld* feld = antwort.empty() ? nullptr : boost::any_cast<const IMetaFeld*>(antwort);
        if (feld == nullptr) {
            writeLog(1, "Keine Informationen zu Feld " + fieldId + " gefunden.");
            return RESULT_NO_SELECT_LIST_INFO;
        }
        // The list is filed under the id the caller asked with, not under a name from the
        // metadata.
        if (getFeldtyp(*feld) == OFFENE_ENUMERATION) {
            writer.add(fieldId, enumerationWerte(*feld));
        }
    } else {
        const int code = collectAll(writer);
        if (code != RESULT_OK) {
            // Lists found before the failing field are still written, so out can hold a document
            // although the code is an error.
            writer.finish();
            return code;
        }
    }

    writer.finish();
    // Compares lengths because out may arrive filled: 100 characters before and after mean that
    // nothing was found.
    if (out.size() == laengeVorher) {
        writeLog(2, "Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden.");
        return RESULT_NO_SELECT_LIST_INFO;
    }
    return RESULT_OK;
}

int SelectListService::collectAll(SelectListXmlWriter& writer) {
    const boost::any& eindeutigWert = meta_->getWert(IMetaDatenartVZApp::KEY_Feldnamen_Eindeutig);
    // A missing flag counts as unique. Otherwise the full path serves as identifier, since the
    // same short name could occur in several containers.
    const bool eindeutig = eindeutigWert.empty() ? true : boost::any_cast<bool>(eindeutigWert);
    const char* const kennungSchluessel = eindeutig ? IMetaFeld::KEY_Name : IMetaFeld::KEY_PfadName;

    const boost::any& containerWert = meta_->getWert(IMetaDatenartVZApp::KEY_ContainerListe);
    if (containerWert.empty()) {
        // RESULT_OK here means just that nothing failed; collect sees the unchanged output and
        // answers RESULT_NO_SELECT_LIST_INFO.
        return RESULT_OK;
    }
    std::vector<const IMetaFeld*> felder;
    for (const IMetaContainer* container : boost::any_cast<const IMetaContainer::ContainerListe&>(containerWert)) {
        // The vector is reused for all containers; without clear the fields of earlier ones would
        // be handled again.
        felder.clear();
        collectFelder(*container, felder);
        for (const IMetaFeld* feld : felder) {
            // The identifier is checked before the type, so a single field without one ends the
            // walk even if it has no select list.
            const std::string* kennung = textWert(*feld, kennungSchluessel);
            if (kennung == nullptr) {
                writeLog(4, std::string("Keine Informationen zu Feld ") + "Feldkennung" + " gefunden.");
                return RESULT_UNEXPECTED_ERROR;
            }
            if (getFeldtyp(*feld) == OFFENE_ENUMERATION) {
                writer.add(*kennung, enumerationWerte(*feld));
            }
        }
    }
    return RESULT_OK;
}

}  // namespace qvt2
}  // namespace kelo
