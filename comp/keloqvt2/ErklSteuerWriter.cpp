/*
 * Turns the single declaration in a request's Nutzdaten list into NDS XML and stores the text back
 * in the request. The envelope and header are written first, then the Vorsatz, then the fields,
 * which are first grouped by form copy and then put out one Vordruck at a time. The metadata
 * decide which container a field belongs to, its format letter and whether it is written at all. A
 * std::runtime_error raised while the declaration part is written is logged and becomes a result
 * code, and the request receives its text only after everything has succeeded.
 */
#include "comp/keloqvt2/ErklSteuerWriter.h"

#include <cstdint>
#include <iomanip>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <boost/any.hpp>

#include "comp/keloqvt2/ErklNamen.h"
#include "comp/keloqvt2/FunctionTrace.h"
#include "comp/keloqvt2/QVTErklDaten.h"
#include "comp/keloqvt2/QVTIdentifier.h"
#include "comp/keloqvt2/QVTNutzdatenListe.h"
#include "comp/keloqvt2/ResultCode.h"
#include "comp/keloqvt2/SchemaVersion.h"
#include "host/iface/Factories.h"
#include "rules/IMetaContainer.h"
#include "rules/IMetaFeld.h"
#include "rules/StringUtil.h"
#include "util/KeloDate.h"
#include "util/StringUtil.h"
#include "util/xml/XmlStreamWriter.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;
using kelo::util::xml::XmlStreamWriter;
using tarvekrules_35_0::IMetaContainer;
using tarvekrules_35_0::IMetaDatenartVZApp;
using tarvekrules_35_0::IMetaFeld;
using namespace kelo::qvt2::erkl;

namespace {

// The progress phase of writing, next to PHASE_LESEN for reading.
const int PHASE_SCHREIBEN = 20;
const std::string Info = "Info";
const std::string ENCODING = "UTF-8";
const std::string JAHRESSTEUERERKLAERUNG_VERSION = "1";
// Stands in when the metadata of a field hold no format mark.
const std::string FORMAT_OHNE_KENNZEICHEN = "C";
const std::string ERSTELLZEIT_FALSCH =
    "Erstellzeit ist falsch und kann im ErklSteuerWriter nicht geparst werden";

// Which form copy a field belongs to. The container name travels along but
// takes no part in the order.
struct VordruckSchluessel {
    std::int32_t usb;
    std::string containerName;
    unsigned position;
    std::int32_t lfdNr;
};

// Sorts by sub-area first, then container position, then form-copy number: (usb 1, position 3,
// lfdNr 1) comes before (usb 2, position 0, lfdNr 1). Keys that compare equal share one Vordruck
// element, so a new part of the key must be added here too if it is to separate copies.
struct VordruckOrdnung {
    bool operator()(const VordruckSchluessel& a, const VordruckSchluessel& b) const {
        return std::tie(a.usb, a.position, a.lfdNr) < std::tie(b.usb, b.position, b.lfdNr);
    }
};

// The identifiers of each form copy, in the block's key order.
typedef std::map<VordruckSchluessel, std::vector<const QVTIdentifier*>, VordruckOrdnung> Vordrucke;

// Looks the field up by its short name. An empty answer and a null pointer both end in a
// std::runtime_error, the type that writeErklaerung turns into a result code. The answer holds a
// pointer, so the returned reference is to the metadata's object and not to the local answer.
const IMetaFeld& findMetaFeld(const IMetaDatenartVZApp* meta, const QVTIdentifier& id) {
    const std::vector<boost::any> parameter{boost::any(getKurzName(id))};
    const boost::any antwort = meta->getWertParams(IMetaDatenartVZApp::KEY_MetaFeld, parameter);
    const IMetaFeld* feld = antwort.empty() ? nullptr : boost::any_cast<const IMetaFeld*>(antwort);
    if (feld == nullptr) {
        throw std::runtime_error("Metainformationen für Feld \"" + id.getName() + "\" nicht gefunden");
    }
    return *feld;
}

// Only the first character of the mark is used: "XY" gives "X". An empty string stays empty, while
// a missing value gives "C".
std::string getFormatKennzeichen(const IMetaFeld& feld) {
    const boost::any& wert = feld.getWert(IMetaFeld::KEY_FormatKennzeichen);
    if (wert.empty()) {
        return FORMAT_OHNE_KENNZEICHEN;
    }
    const std::string kennzeichen = boost::any_cast<std::string>(wert);
    return kennzeichen.size() > 1 ? kennzeichen.substr(0, 1) : kennzeichen;
}

bool nurZiffern(const std::string& text, std::size_t laenge) {
    return text.size() == laenge && kelo::util::isAllDigits(text);
}

// Expects text already checked by nurZiffern; the fixed length guarantees that the positions
// exist, as substr throws when pos lies beyond the end.
int zahl(const std::string& text, std::size_t pos, std::size_t n) {
    return kelo::util::toInt(text.substr(pos, n));
}

// A creation date is eight digits of a calendar day; a creation time, when
// given, six digits of a time of day. Anything else would be read as zeros.
bool istErstellzeitpunkt(const std::string& datum, const std::string& zeit) {
    if (!nurZiffern(datum, 8)) {
        return false;
    }
    const int jahr = zahl(datum, 0, 4);
    const int monat = zahl(datum, 4, 2);
    const int tag = zahl(datum, 6, 2);
    // The month is tested before the day, so monthLength sees only 1 to 12. For "20240230" the
    // parts are 2024, 2 and 30; February 2024 has 29 days, so the date is refused.
    if (monat < 1 || monat > 12 || tag < 1 || tag > kelo::util::monthLength(monat, jahr)) {
        return false;
    }
    if (zeit.empty()) {
        return true;
    }
    // The length check comes first and protects the substrings. "235959" passes, "240000" fails on
    // the hour and "235960" on the seconds, so a leap second is not accepted.
    return nurZiffern(zeit, 6) && zahl(zeit, 0, 2) <= 23 && zahl(zeit, 2, 2) <= 59 &&
           zahl(zeit, 4, 2) <= 59;
}

// Pads with zeros on the left: 7 at width 2 gives "07". The width is a minimum, so a longer number
// is not cut.
std::string ziffern(std::int32_t wert, int breite) {
    std::ostringstream text = newLogStream();
    text << std::setw(breite) << std::setfill('0') << wert;
    return text.str();
}

// An empty Erstelldatum skips check and parsing: both elements then come from the
// default-constructed KeloDate, and a stored Erstellzeit is not looked at. A given date is checked
// and parsed: "20240305" without a time gives only the Erstelldatum, with "081500" also the
// Erstellzeit.
void writeErstellzeitpunkt(const QVTErklDaten& block, XmlStreamWriter& xml, const char* ns) {
    kelo::util::KeloDate zeitpunkt;
    const std::string datum = block.getErstelldatum();
    const std::string zeit = block.getErstellzeit();
    bool mitZeit = true;
    if (!datum.empty()) {
        if (!istErstellzeitpunkt(datum, zeit) ||
            !kelo::util::parseCompactDateTime(datum + zeit, zeitpunkt)) {
            throw std::runtime_error(ERSTELLZEIT_FALSCH);
        }
        // The schema lets a date stand without a time; none is made up.
        mitZeit = !zeit.empty();
    }
    xml.writeTextElementNS(ns, Erstelldatum,
                           ziffern(zeitpunkt.getYear(), 4) + ziffern(zeitpunkt.getMonth(), 2) +
                               ziffern(zeitpunkt.getDay(), 2));
    if (mitZeit) {
        xml.writeTextElementNS(ns, Erstellzeit,
                               ziffern(zeitpunkt.getHour(), 2) + ziffern(zeitpunkt.getMinute(), 2) +
                                   ziffern(zeitpunkt.getSecond(), 2));
    }
}

// The attributes have to follow the start tag directly, before the first child, because they are
// part of that tag. The order of the calls is the order of the elements in the document.
void writeVorsatz(const QVTErklDaten& block, XmlStreamWriter& xml, const char* ns) {
    xml.writeStartElementNS(ns, Vorsatz);
    xml.writeAttribute(attr_ordNrArt, block.getOrdNrArt());
    xml.writeAttribute(attr_unterfallart, block.getUnterfallart());
    xml.writeAttribute(attr_vorgang, block.getVorgang());
    xml.writeOptionalTextElementNS(ns, StNr, block.getStNr());
    xml.writeOptionalTextElementNS(ns, ID, block.getID());
    xml.writeOptionalTextElementNS(ns, IDEhefrau, block.getIDEhefrau());
    xml.writeTextElementNS(ns, Zeitraum, block.getZeitraum());
    writeErstellzeitpunkt(block, xml, ns);
    xml.writeTextElementNS(ns, AbsName, block.getAbsName());
    xml.writeTextElementNS(ns, AbsStr, block.getAbsStr());
    xml.writeTextElementNS(ns, AbsPlz, block.getAbsPlz());
    xml.writeTextElementNS(ns, AbsOrt, block.getAbsOrt());
    xml.writeTextElementNS(ns, Copyright, block.getCopyright());
    xml.writeTextElementNS(ns, TeleNummer, block.getTeleNummer());
    xml.writeEndElement();
}

// Brings a one-digit index to two digits: 7 becomes "07", while 12 and 123 stay as they are.
std::string indexText(std::int32_t index) {
    const std::string text = kelo::util::toString(index);
    return text.size() == 1 ? "0" + text : text;
}

// Relies on writeVordrucke having checked that every identifier has exactly two indices; the
// second is the index of the Feld, the first has already gone into the key as lfdNr.
void writeFelder(const QVTErklDaten& block, const IMetaDatenartVZApp* meta,
                 const VordruckSchluessel& vordruck, const std::vector<const QVTIdentifier*>& felder,
                 XmlStreamWriter& xml, const char* ns) {
    for (const QVTIdentifier* id : felder) {
        const IMetaFeld& feld = findMetaFeld(meta, *id);
        const boost::any& transient = feld.getWert(IMetaFeld::KEY_TransientField);
        // Tested before the cast, because any_cast on an empty value would throw an exception that
        // does not name the field.
        if (transient.empty()) {
            throw std::runtime_error("Nutzdatenfeld-Kennzeichen für Feld \"" + id->getName() +
                                     "\" nicht gefunden");
        }
        // Transient fields are left out here, after the grouping, so a form copy that holds
        // nothing else still gets its Vordruck tag.
        if (boost::any_cast<bool>(transient)) {
            continue;
        }
        const bool ohneUsb = vordruck.usb == KEIN_USB;
        // Without a sub-area the Feld has no child and is written as an empty element, which needs
        // no end call. Otherwise it stays open to take the Kz.
        if (ohneUsb) {
            xml.writeEmptyElementNS(ns, Feld);
        } else {
            xml.writeStartElementNS(ns, Feld);
        }
        xml.writeAttribute(attr_format, getFormatKennzeichen(feld));
        xml.writeAttribute(attr_index, indexText(id->getIndices()[1]));
        xml.writeAttribute(attr_nr, getKurzName(*id));
        xml.writeAttribute(attr_wert, block.getValue(*id));
        if (!ohneUsb) {
            xml.writeEmptyElementNS(ns, Kz);
            // The stand-in for an explicit "-2" goes out as "-2", so that it
            // reads back as the same sub-area.
            xml.writeAttribute(attr_usb, getUsbText(vordruck.usb));
            // Closes the Feld; the Kz was written as an empty element and needs no end of its own.
            xml.writeEndElement();
        }
    }
}

// Works in two passes: the first sorts the block's identifiers into form copies, the second writes
// them. The grouping holds pointers to the keys of the block, so the block must not change until
// the writing is done.
void writeVordrucke(iface::IServiceContext* handle, const QVTErklDaten& block,
                    const IMetaDatenartVZApp* meta, const ErklSteuerWriter::Options& options,
                    XmlStreamWriter& xml, const char* ns) {
    std::map<std::string, unsigned> containerPosition;
    const IMetaContainer::ContainerListe& container =
        boost::any_cast<const IMetaContainer::ContainerListe&>(
            meta->getWert(IMetaDatenartVZApp::KEY_ContainerListe));
    for (std::size_t i = 0; i < container.size(); ++i) {
        // Null entries are skipped but still use up a position, so the numbers match the places in
        // the list. If a name occurs twice, emplace keeps the first position.
        if (container[i] != nullptr) {
            containerPosition.emplace(
                boost::any_cast<std::string>(container[i]->getWert(IMetaContainer::KEY_Name)),
                static_cast<unsigned>(i));
        }
    }

    Vordrucke vordrucke;
    for (QVTWerte::const_iterator it = block.begin(); it != block.end(); ++it) {
        const QVTIdentifier& id = it->first;
        // The two indices are the form-copy number and the index within the form; both are
        // accessed by position later on.
        if (id.getIndices().size() != 2) {
            throw std::runtime_error("IIdentifier indices Größe != 2!");
        }
        const IMetaFeld& feld = findMetaFeld(meta, id);
        // The first component of the path name is the container the field belongs to. If the list
        // does not know it, the name is emptied, and the options are then searched with the empty
        // name.
        std::string name = tarvekrules_35_0::ersteKomponente(
            boost::any_cast<std::string>(feld.getWert(IMetaFeld::KEY_PfadName)));
        unsigned position = 0;
        const std::map<std::string, unsigned>::const_iterator bekannt = containerPosition.find(name);
        if (bekannt == containerPosition.end()) {
            name.clear();
        } else {
            position = bekannt->second;
        }
        // An option maps a container name to the text for the name attribute. An empty text drops
        // the container's fields, another text replaces the name, and with no option the container
        // name itself is used.
        const ErklSteuerWriter::Options::const_iterator option = options.find(name);
        if (option != options.end() && option->second.empty()) {
            continue;
        }
        const VordruckSchluessel schluessel{id.getUsb(), name, position, id.getIndices()[0]};
        vordrucke[schluessel].push_back(&id);
    }

    // Progress is optional: with no factory the pointer stays null and the reports are skipped.
    // The object is owned here and released on leaving the function, also when an exception is
    // thrown.
    std::unique_ptr<iface::IProgress> progress;
    if (const iface::ProgressFactory factory =
            iface::getFactory<iface::ProgressFactory>(iface::FACTORY_PROGRESS)) {
        progress.reset(factory(handle));
    }
    const std::uint32_t n = static_cast<std::uint32_t>(vordrucke.size());
    std::uint32_t i = 0;
    for (const Vordrucke::value_type& vordruck : vordrucke) {
        if (progress) {
            // Reports the copies finished so far. With three copies the calls give 0, 1 and 2 of
            // 3, and the one after the loop gives 3 of 3.
            progress->report(PHASE_SCHREIBEN, i, n);
        }
        const VordruckSchluessel& schluessel = vordruck.first;
        xml.writeStartElementNS(ns, Vordruck);
        xml.writeAttribute(attr_lfdNr, kelo::util::toString(schluessel.lfdNr));
        // An option found here has a text, since fields with an empty one were left out during the
        // grouping.
        const ErklSteuerWriter::Options::const_iterator option = options.find(schluessel.containerName);
        xml.writeAttribute(attr_name, option != options.end() ? option->second : schluessel.containerName);
        writeFelder(block, meta, schluessel, vordruck.second, xml, ns);
        xml.writeEndElement();
        ++i;
    }
    if (progress) {
        progress->report(PHASE_SCHREIBEN, n, n);
    }
}

// Hersteller is written as soon as either the product name or the version is given, and Zusatz
// only when there is at least one info, so neither appears as an empty shell.
void writeNutzdatenHeader(iface::IServiceContext* handle, QVTErklDaten& block, XmlStreamWriter& xml) {
    const char* ns = getTdsNamespace(handle);
    xml.writeStartElementNS(ns, NutzdatenHeader);
    xml.writeAttribute(attr_version, block.getHeaderVersion());
    xml.writeTextElementNS(ns, NutzdatenTicket, block.getTicket());
    xml.writeStartElementNS(ns, Empfaenger);
    xml.writeAttribute(attr_id, block.getEmpfaengerId());
    xml.writeCharacters(block.getEmpfaenger());
    xml.writeEndElement();
    if (!block.getProduktName().empty() || !block.getProduktVersion().empty()) {
        xml.writeStartElementNS(ns, Hersteller);
        xml.writeOptionalTextElementNS(ns, ProduktName, block.getProduktName());
        xml.writeOptionalTextElementNS(ns, ProduktVersion, block.getProduktVersion());
        xml.writeEndElement();
    }
    xml.writeOptionalTextElementNS(ns, DatenLieferant, block.getDatenLieferant());
    const std::vector<std::string>& infos = block.getZusatzInfos();
    if (!infos.empty()) {
        xml.writeStartElementNS(ns, Zusatz);
        for (const std::string& info : infos) {
            xml.writeTextElementNS(ns, Info, info);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Checks added to the functions called here should throw std::runtime_error or a type derived from
// it, as nothing else is caught. After a failure the elements begun so far stay open, so the
// caller must not use the text.
int writeErklaerung(iface::IServiceContext* handle, const char* ns, const QVTErklDaten& block,
                    const IMetaDatenartVZApp* meta, const ErklSteuerWriter::Options& options,
                    XmlStreamWriter& xml) {
    try {
        xml.writeStartElementNS(ns, Jahressteuererklaerung);
        xml.writeAttribute(attr_version, JAHRESSTEUERERKLAERUNG_VERSION);
        writeVorsatz(block, xml, ns);
        writeVordrucke(handle, block, meta, options, xml, ns);
        xml.writeEndElement();
    } catch (const std::runtime_error& e) {
        writeLog(4, std::string("Fehler beim Schreiben der NDS-XML: ") + e.what());
        return RESULT_WRITE_XML_FAILED;
    }
    return RESULT_OK;
}

}  // namespace

int ErklSteuerWriter::write(iface::IServiceContext* handle, iface::IHostData* request,
                            const IMetaDatenartVZApp* meta, const Options& options) {
    // dynamic_cast gives null for a null pointer as well as for another type, so a request without
    // a list ends in the same error.
    QVTNutzdatenListe* liste = dynamic_cast<QVTNutzdatenListe*>(request->getNutzdaten());
    if (liste == nullptr) {
        writeLog(4, "Nutzdatenliste entspricht nicht dem richtigen Typ");
        return RESULT_INTERNAL_ERROR;
    }
    if (liste->size() != 1) {
        writeLog(4, "Falsche Anzahl an Nutzdaten Elementen in der Nutzdatenliste");
        return RESULT_INTERNAL_ERROR;
    }
    // Only declarations can be written; another kind of block would have no
    // Vorsatz to read.
    QVTErklDaten* block = dynamic_cast<QVTErklDaten*>(liste->at(0));
    if (block == nullptr) {
        writeLog(4, "Nutzdatenliste entspricht nicht dem richtigen Typ");
        return RESULT_INTERNAL_ERROR;
    }

    // Must outlive the writer that fills it, hence declared before it.
    std::string output;
    XmlStreamWriter xml(output, ENCODING, true);
    const char* ns = getTdsNamespace(handle);
    xml.setDefaultNamespace(ns);
    xml.setDefaultNamespaceDeclared(true);
    xml.writeStartElementNS(ns, Nutzdatenblock);
    writeNutzdatenHeader(handle, *block, xml);
    xml.writeStartElement(Nutzdaten);
    const int code = writeErklaerung(handle, ns, *block, meta, options, xml);
    // Leaves before setNdsXml, so a half-written document does not reach the request.
    if (code != RESULT_OK) {
        return code;
    }
    // Nutzdaten and Nutzdatenblock are still open at this point and get no end call of their own;
    // ending the document closes them. The text is complete only afterwards, so it is handed over
    // last.
    xml.writeEndDocument();
    request->setNdsXml(output);
    return RESULT_OK;
}

}  // namespace qvt2
}  // namespace kelo
