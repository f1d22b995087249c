/*
 * Turns a rule's generated record into metadata that is read by key. The constructor does the
 * work: it stores the texts, resolves each referenced field through the registry, builds an
 * internal identifier for it and looks up the error field. The getters then just read the key
 * store, so the registry must be able to find fields by number and by path before a rule is built.
 */
#include "rules/engine/MetaRegel.h"

#include "rules/engine/MetaDatenartVZApp.h"

#include "rules/IMetaFeld.h"
#include "rules/MetaSchluessel.h"
#include "rules/RtInternalIdentifier.h"
#include "rules/StringUtil.h"

#include <boost/lexical_cast.hpp>

namespace tarvekrules_35_0 {

namespace {

// Index text "1,2,3"; parts that are not whole numbers are left out.
std::vector<int> indices(const char* indexText) {
    // A null or empty text gives an empty list. A part that is left out moves the later ones
    // forward: "1,x,3" gives {1, 3}.
    std::vector<int> liste;
    if (indexText == nullptr || *indexText == '\0') {
        return liste;
    }
    for (const std::string& teil : StringUtil::split(indexText, ',')) {
        try {
            liste.push_back(boost::lexical_cast<int>(teil));
        } catch (const boost::bad_lexical_cast&) {
        }
    }
    return liste;
}

RtInternalIdentifier identifier(const MetaDatenartVZApp& datenart, const ReferenzFeldEintrag& eintrag,
                                const IMetaFeld& feld) {
    SemanticIndex index;
    // A text names the occurrence first; the nested entry counts only without one. The nested
    // entry may have its own nested entry, so the function calls itself until an entry has none.
    if (eintrag.wert != nullptr && *eintrag.wert != '\0') {
        index = SemanticIndex(std::string(eintrag.wert));
    } else if (eintrag.verschachtelt != nullptr) {
        // A nested entry whose field does not exist names no occurrence.
        if (const IMetaFeld* innen = datenart.getFeldNachInternerNummer(eintrag.verschachtelt->interneNummer)) {
            index = SemanticIndex(identifier(datenart, *eintrag.verschachtelt, *innen));
        }
    }
    return RtInternalIdentifier(boost::any_cast<const std::string&>(feld.getWert(IMetaFeld::KEY_UniqueName)),
                                indices(eintrag.indexText), eintrag.usb, std::string(), index);
}

}  // namespace

MetaRegel::MetaRegel(const MetaDatenartVZApp& datenart, const RegelSatz& satz) : werte_(MetaRegelSchluessel) {
    werte_.setWert(KEY_Name, tabellenText(satz.name));
    werte_.setWert(KEY_PfadName, tabellenText(satz.pfadName));
    werte_.setWert(KEY_Fehlercode, tabellenText(satz.fehlercode));
    werte_.setWert(KEY_Fehlertext, tabellenText(satz.fehlertext));
    werte_.setWert(KEY_Regelart, tabellenText(satz.regelart));
    std::vector<IMetaFeld*> felder;
    for (uint32_t i = 0; satz.referenzFelder != nullptr && i < satz.anzahlReferenzFelder; ++i) {
        const ReferenzFeldEintrag& eintrag = satz.referenzFelder[i];
        IMetaFeld* feld = datenart.getFeldNachInternerNummer(eintrag.interneNummer);
        if (feld == nullptr) {
            continue;
        }
        identifier_.insert(new RtInternalIdentifier(identifier(datenart, eintrag, *feld)));
        felder.push_back(feld);
    }
    werte_.setWert(KEY_RefFelder, RefFelderTabelle{{std::string(), felder}});
    // Stored after the loop so that the set is complete. It holds pointers, so the entry under
    // this key refers to the same objects that the destructor deletes.
    werte_.setWert(KEY_ReferenzierteFeldIdentifierIntern, identifier_);
    werte_.setWert(KEY_Fehlerfeld, boost::any_cast<const IMetaFeld*>(datenart.getWertParams(
                                       IMetaDatenartVZApp::KEY_MetaFeld, {tabellenText(satz.fehlerfeld)})));
}

MetaRegel::~MetaRegel() {
    for (RtInternalIdentifier* id : identifier_) {
        delete id;
    }
}

const std::set<std::string>& MetaRegel::getSchluessel() const {
    return werte_.getSchluessel();
}

const std::string& MetaRegel::getName() const {
    return boost::any_cast<const std::string&>(werte_.getWert(KEY_Name));
}

const boost::any& MetaRegel::getWert(const std::string& key) const {
    return werte_.getWert(key);
}

// The parameters are ignored; the answer is a copy of what getWert gives.
boost::any MetaRegel::getWertParams(const std::string& key, const std::vector<boost::any>&) const {
    return werte_.getWert(key);
}

}  // namespace tarvekrules_35_0
