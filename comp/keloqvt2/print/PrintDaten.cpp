/*
 * Answers the printing side's questions about one data block: values, paths and iterators come
 * from the block, field properties from the validator's meta data. Property getters go through
 * metaFeld, which logs an unknown field and returns null, and each getter then supplies its own
 * neutral result. A switch shared by getKennzahl and getSachbereich blanks both. Lookups by bare
 * name first build the identifier of the field's first occurrence.
 */
#include "comp/keloqvt2/print/PrintDaten.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "comp/keloqvt2/FunctionTrace.h"

namespace kelo {
namespace qvt2 {

namespace iface = kelo::plugin2::iface;
using tarvekrules_35_0::IMetaDatenartVZApp;
using tarvekrules_35_0::IMetaFeld;

namespace {

typedef std::vector<std::string> TextListe;

void logFieldMessage(int level, const char* text, const std::string& name, const char* end = "") {
    std::ostringstream line = newLogStream();
    line << text << name << end;
    writeLog(level, line.str());
}

// The value of a text key; an empty value gives the empty text.
std::string optionalText(const IMetaFeld& feld, const char* key) {
    const boost::any& wert = feld.getWert(key);
    // A value that is present but not a std::string makes any_cast throw bad_any_cast.
    return wert.empty() ? std::string() : boost::any_cast<std::string>(wert);
}

}  // namespace

// block and validator are dereferenced later without a check, so both must be non-null and outlive
// this object.
PrintDaten::PrintDaten(QVTDaten* block, int blockIndex, int blockCount, tarvekrules_35_0::ITRValidator* validator,
                       iface::IControlData* controlData, const std::string& pdfFilePath,
                       iface::IHostLookup* printArgument)
    : block_(block),
      blockIndex_(blockIndex),
      blockCount_(blockCount),
      validator_(validator),
      controlData_(controlData),
      printArgument_(printArgument),
      pdfFilePath_(pdfFilePath) {}

PrintDaten::~PrintDaten() {}

std::string PrintDaten::getValue(const iface::IPrintIdentifier& field) {
    // The block addresses fields by IIdentifier, so the identifier must implement that interface
    // as well; the cast gives null otherwise.
    return block_->getValue(dynamic_cast<const tarvekrules_35_0::IIdentifier*>(&field));
}

iface::IPrintDatenIterator* PrintDaten::createIterator() { return block_->createIterator(); }

std::string PrintDaten::getPath(const iface::IPrintIdentifier& field) {
    return block_->getPath(dynamic_cast<const tarvekrules_35_0::IIdentifier*>(&field));
}

std::string PrintDaten::getFieldName(const iface::IPrintIdentifier& field) { return field.getName(); }

const IMetaFeld* PrintDaten::metaFeld(const std::string& name) {
    const boost::any antwort = validator_->getMeta()->getWertParams(IMetaDatenartVZApp::KEY_MetaFeld, {boost::any(name)});
    // The pointer form of any_cast returns null on a type mismatch instead of throwing, and the
    // second test catches a stored null pointer. The any holds just a pointer, so the field object
    // is not destroyed with antwort.
    const IMetaFeld* const* feld = boost::any_cast<const IMetaFeld*>(&antwort);
    if (feld == nullptr || *feld == nullptr) {
        logFieldMessage(3, "Meta-Informationen zum Feld ", name, " nicht gefunden");
        return nullptr;
    }
    return *feld;
}

const IMetaFeld* PrintDaten::metaFeld(const iface::IPrintIdentifier& field) {
    return metaFeld(getFieldName(field));
}

std::string PrintDaten::getKennzahl(const iface::IPrintIdentifier& field) {
    // Tested before the lookup, so a suppressed call logs nothing even for an unknown field.
    if (sbKzSuppressed_) {
        return std::string();
    }
    const IMetaFeld* feld = metaFeld(field);
    // metaFeld searches by name alone; the indices are passed here so that the answer can depend
    // on the occurrence.
    return feld == nullptr ? std::string() : feld->getSbKzWert(field.getIndizes(), std::string());
}

std::string PrintDaten::getSachbereich(const iface::IPrintIdentifier& field) {
    if (sbKzSuppressed_) {
        return std::string();
    }
    const IMetaFeld* feld = metaFeld(field);
    return feld == nullptr ? std::string() : feld->getSbKzEintrag(field.getIndizes(), std::string()).first;
}

std::string PrintDaten::getFeldtyp(const iface::IPrintIdentifier& field) {
    const IMetaFeld* feld = metaFeld(field);
    // Unlike getFormat, this expects the entry to be present: any_cast throws on an empty value.
    return feld == nullptr ? std::string() : boost::any_cast<std::string>(feld->getWert(IMetaFeld::KEY_Feldtyp));
}

std::string PrintDaten::getSonderdruck(const iface::IPrintIdentifier& field) {
    const IMetaFeld* feld = metaFeld(field);
    return feld == nullptr ? std::string()
                           : boost::any_cast<std::string>(feld->getWert(IMetaFeld::KEY_Sonderdruck));
}

std::string PrintDaten::getFormat(const iface::IPrintIdentifier& field) {
    const IMetaFeld* feld = metaFeld(field);
    return feld == nullptr ? std::string() : optionalText(*feld, IMetaFeld::KEY_Format);
}

int PrintDaten::getNachkommastellen(const iface::IPrintIdentifier& field) {
    const IMetaFeld* feld = metaFeld(field);
    if (feld == nullptr) {
        return 0;
    }
    const boost::any& wert = feld->getWert(IMetaFeld::KEY_Nachkommastellen);
    // Callers can tell the cases apart: 0 for an unknown field, -1 for a known field without the
    // entry.
    return wert.empty() ? -1 : boost::any_cast<int>(wert);
}

bool PrintDaten::isErsteSeiteFeld(const iface::IPrintIdentifier& field) {
    const IMetaFeld* feld = metaFeld(field);
    return feld != nullptr && boost::any_cast<bool>(feld->getWert(IMetaFeld::KEY_ErsteSeiteFeld));
}

// Translates through two parallel lists: with values "1", "2" and texts "A", "B", the value "2" is
// found at index 1 and gives "B". A value not listed comes back unchanged, and for duplicates the
// first match counts.
std::string PrintDaten::getOberflaechenwert(const std::string& fieldName, const std::string& value) {
    const IMetaFeld* feld = metaFeld(fieldName);
    if (feld == nullptr) {
        return value;
    }
    const boost::any& werteAny = feld->getWert(IMetaFeld::KEY_EnumerationWerte);
    const boost::any& texteAny = feld->getWert(IMetaFeld::KEY_EnumerationOberflaechenwerte);
    // A missing list gives an empty text, not the stored value as in the other fallbacks.
    if (werteAny.empty() || texteAny.empty()) {
        logFieldMessage(4, "Oberflaechenwerte konnte nicht bestimmt werden, Feldname: ", fieldName);
        return std::string();
    }
    const TextListe& werte = boost::any_cast<const TextListe&>(werteAny);
    const TextListe& texte = boost::any_cast<const TextListe&>(texteAny);
    // Equal sizes guarantee that an index found in werte is valid in texte.
    if (werte.size() != texte.size()) {
        logFieldMessage(3, "Oberflaechenwerte sind inkonsistent für Feld ", fieldName);
        return value;
    }
    const auto it = std::find(werte.begin(), werte.end(), value);
    return it == werte.end() ? value : texte[it - werte.begin()];
}

bool PrintDaten::constantFalse(const iface::IPrintIdentifier&) { return false; }

bool PrintDaten::hasUniqueFieldNames() {
    return boost::any_cast<bool>(validator_->getMeta()->getWert(IMetaDatenartVZApp::KEY_Feldnamen_Eindeutig));
}

iface::IControlData* PrintDaten::getControlData() { return controlData_; }

// May be null, since the constructor stores it unchecked; VordefiniertFormatter tests it before
// use.
iface::IHostLookup* PrintDaten::getPrintArgument() { return printArgument_; }

iface::INutzdatenblock* PrintDaten::getNutzdatenblock() { return block_; }

// Builds the key with every index set to 1. Unique field names take two indices; otherwise there
// is one for each "/" in the name, so "/A/B/C" gets three.
QVTIdentifier PrintDaten::firstOccurrence(const std::string& name) {
    const std::size_t anzahl =
        hasUniqueFieldNames() ? 2 : static_cast<std::size_t>(std::count(name.begin(), name.end(), '/'));
    return QVTIdentifier(name, std::vector<std::int32_t>(anzahl, 1));
}

bool PrintDaten::createIterator(const std::string& name, boost::shared_ptr<iface::IPrintDatenIterator>& iterator) {
    const QVTIdentifier id = firstOccurrence(name);
    const QVTWerte::const_iterator it = block_->find(id);
    if (it == block_->end()) {
        // The caller's iterator is left untouched when nothing is found.
        return false;
    }
    // The limit is the end of the whole block, not of this field's entries. Both positions point
    // into the block, which must outlive the iterator.
    iterator.reset(new QVTDatenIterator(it, block_->end()));
    return true;
}

bool PrintDaten::hasData(const std::string& name) { return block_->count(firstOccurrence(name)) != 0; }

bool PrintDaten::getUniqueName(const std::string& fieldName, std::string& uniqueName) {
    if (!hasUniqueFieldNames()) {
        return false;
    }
    try {
        // getPfadName signals failure by throwing, so uniqueName is assigned only on success.
        // Exceptions other than runtime_error pass through to the caller.
        uniqueName = qvt2::getPfadName(fieldName, *validator_->getMeta());
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

int PrintDaten::getBlockIndex() { return blockIndex_; }

int PrintDaten::getBlockCount() { return blockCount_; }

std::string PrintDaten::getPdfFilePath() { return pdfFilePath_; }

// Returns the new setting, not the previous one. It stays in force for all later calls until set
// again.
bool PrintDaten::setSbKzSuppressed(bool suppressed) {
    sbKzSuppressed_ = suppressed;
    return sbKzSuppressed_;
}

}  // namespace qvt2
}  // namespace kelo
