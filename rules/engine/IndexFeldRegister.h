#ifndef KELO_RULES_ENGINE_INDEXFELDREGISTER_H
#define KELO_RULES_ENGINE_INDEXFELDREGISTER_H

// Two indexes over the stored values of one validation run, members of its run state:
// IndexFeldRegister knows the key values of index fields (the row of a repeated group that a
// key names), which occurrences exist and which index fields were formally wrong;
// VorkommenTabelle knows which index tuples occur, also with one position left open.
// Filled while the formal check hands its values over, then read. Not safe for concurrent use.

#include "rules/IndexListe.h"
#include "rules/RtInternalIdentifier.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarvekrules_35_0 {

class IMetaDataValidierung;

class IndexFeldRegister {
public:
    typedef std::map<std::string, int> SchluesselZeilen;

    explicit IndexFeldRegister(const IMetaDataValidierung* metaData);

    void registriereWert(const RtInternalIdentifier& id, const std::string& konvertierterWert);
    void registriereFehlerhaft(const RtInternalIdentifier& id);
    bool istFehlerhaft(const RtInternalIdentifier& id) const;
    // The row whose index field holds the key, -5 when there is none.
    int zeileZuSchluessel(const std::string& containerPfad, const std::vector<int>& vorkommen,
                          const std::string& schluessel) const;
    // Null when the register holds no key values there.
    const SchluesselZeilen* schluesselwerte(const std::string& containerPfad,
                                            const std::vector<int>& vorkommen) const;
    // Index fields of single-row occurrences that the data give no key; call once, after all
    // values are stored (clears the row bookkeeping).
    std::set<RtInternalIdentifier> fehlendeIndexfelder();

private:
    const std::set<std::string>& indexfeldPfade(const std::string& containerPfad);

    const IMetaDataValidierung* metaData_;
    // Asked once: without index fields in the data kind no field is one, and values need no
    // bookkeeping here.
    bool mitIndexFeldern_;
    std::map<std::string, std::map<IndexListe, SchluesselZeilen>> schluessel_;
    std::map<std::string, std::map<IndexListe, std::set<int>>> zeilen_;
    std::map<std::string, std::set<std::string>> indexfeldPfade_;
    std::map<std::string, std::map<IndexListe, RtInternalIdentifier>> fehlerhaft_;
};

class VorkommenTabelle {
public:
    // Records every prefix (usb, i0, ..., i(k-1)) of the identifier.
    void registriere(const RtInternalIdentifier& id);
    bool enthaelt(const std::vector<int>& tupel) const;
    // As enthaelt, with the index at position (0 = first index) matching any value; adds the
    // open-position tuples on first use of a position.
    bool enthaeltMitOffenerPosition(std::vector<int> tupel, int position);

private:
    std::vector<std::set<IndexListe>> stufen_;
    std::set<int> offenePositionen_;
    // The tuple registered last: values arrive in order, so most share its prefixes, which
    // are in the table already.
    std::vector<int> letztes_;
};

}  // namespace tarvekrules_35_0

#endif
