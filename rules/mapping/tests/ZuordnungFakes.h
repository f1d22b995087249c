#ifndef KELO_RULES_MAPPING_TESTS_ZUORDNUNGFAKES_H
#define KELO_RULES_MAPPING_TESTS_ZUORDNUNGFAKES_H

// A small source and target data kind for the mapping tests: fields answer their keys from
// a map, transform values with the real value transformation and accept every value except
// those listed as rejected; a rule set hands out its rules and fixed alternatives.

#include "rules/IMetaDatenartVZApp.h"
#include "rules/IMetaFeld.h"
#include "rules/MetaEntity.h"
#include "rules/RtExternalIdentifier.h"
#include "rules/mapping/WertTransformation.h"
#include "rules/mapping/Zuordnungsmodell.h"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace zuordnung_test {

using namespace tarvekrules_35_0;

class FakeFeld : public IMetaFeld {
public:
    std::map<std::string, boost::any> werte;
    std::set<std::string> abgelehnt;
    WertZuordnungTabelle wertZuordnung;
    // Mutable because validation arrives through the const method getWertParams. Rejected values
    // are recorded too, as the entry is added before the check that throws.
    mutable std::vector<std::string> validiert;

    // The value must be stored with exactly the type that is read later, because boost::any_cast
    // converts nothing. A name given as a string literal instead of a std::string would make
    // getName throw.
    FakeFeld& setze(const std::string& key, const boost::any& wert) {
        werte[key] = wert;
        return *this;
    }

    const std::set<std::string>& getSchluessel() const override {
        static const std::set<std::string> keine;
        return keine;
    }
    const std::string& getName() const override { return boost::any_cast<const std::string&>(getWert(KEY_Name)); }
    const boost::any& getWert(const std::string& key) const override {
        const auto it = werte.find(key);
        return it == werte.end() ? MetaEntity::leererWert() : it->second;
    }
    const std::string& getSbKzWert(const IndexListe&, const std::string&) const override { return leer_; }
    const SbKzPaar& getSbKzEintrag(const IndexListe&, const std::string&) const override { return paar_; }
    std::string convert(const std::string& wert, const DarstellungsInformation&, bool,
                        const IDefdatenSteuernummer*) const override {
        return wert;
    }
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& p) const override {
        if (key == KEY_Validierung) {
            const std::string& wert = boost::any_cast<const std::string&>(p.at(0));
            validiert.push_back(wert);
            if (abgelehnt.count(wert) != 0) {
                throw std::runtime_error("abgelehnt: " + wert);
            }
            return true;
        }
        if (key == KEY_WertTransformation) {
            // The parameter has to hold exactly a const IMetaFeld*; a pointer to FakeFeld inside
            // the boost::any would fail the cast.
            const IMetaFeld* ziel = boost::any_cast<const IMetaFeld*>(p.at(1));
            const Konvertierung k(parseKonvertierungsart(boost::any_cast<std::string>(p.at(2))),
                                  boost::any_cast<std::string>(p.at(3)), boost::any_cast<bool>(p.at(4)));
            // The type of this field, the source, selects the transformation; the target field is
            // only passed along. Both need KEY_Feldtyp and the number settings that feld fills in.
            return getWertTransformation(boost::any_cast<const std::string&>(getWert(KEY_Feldtyp)))
                .transformiereMitKonvertierung(boost::any_cast<std::string>(p.at(0)), k, this, ziel);
        }
        if (key == KEY_WertZuordnung) {
            return wertZuordnung;
        }
        // Other keys ignore the parameters and give the plain value.
        return getWert(key);
    }

private:
    std::string leer_;
    SbKzPaar paar_;
};

// A field of the given type; numbers with decimals n and maximum nMax.
inline FakeFeld feld(const std::string& name, const std::string& typ, char trenner = ',', int n = 0, int nMax = 0,
                     int maxLaenge = 20, bool utf8 = true) {
    FakeFeld f;
    f.setze(IMetaFeld::KEY_Name, name)
        .setze(IMetaFeld::KEY_Feldtyp, typ)
        .setze(IMetaFeld::KEY_DezimalTrenner, trenner)
        .setze(IMetaFeld::KEY_Nachkommastellen, n)
        .setze(IMetaFeld::KEY_MaxNachkommastellen, nMax)
        .setze(IMetaFeld::KEY_MaxLaenge, maxLaenge)
        .setze(IMetaFeld::KEY_EncodingUTF8, utf8)
        .setze(IMetaFeld::KEY_MaxIndices, std::vector<int>{3, 5});
    return f;
}

class FakeDatenart : public IMetaDatenartVZApp {
public:
    std::map<std::string, FakeFeld> felder;
    std::map<std::string, boost::any> werte;

    FakeDatenart() {
        werte[KEY_Feldnamen_Eindeutig] = true;
        werte[KEY_EncodingUTF8] = true;
        // The cast gives the null pointer its type. A bare nullptr would be stored as
        // std::nullptr_t and could not be read back as a pointer to a data kind.
        werte[KEY_ZielDatenart] = static_cast<const IMetaDatenartVZApp*>(nullptr);
    }
    // Stores a copy under the field's own name and replaces an earlier field of that name. The
    // returned reference is the stored copy, so later changes must go through it or through
    // felder, not through the argument.
    FakeFeld& neu(const FakeFeld& f) { return felder[f.getName()] = f; }

    const std::set<std::string>& getSchluessel() const override {
        static const std::set<std::string> keine;
        return keine;
    }
    const std::string& getName() const override {
        static const std::string name = "Testdatenart";
        return name;
    }
    const boost::any& getWert(const std::string& key) const override {
        const auto it = werte.find(key);
        return it == werte.end() ? MetaEntity::leererWert() : it->second;
    }
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& p) const override {
        if (key == KEY_MetaFeld) {
            const auto it = felder.find(boost::any_cast<const std::string&>(p.at(0)));
            // Casting the whole conditional makes the boost::any hold a const IMetaFeld* in both
            // cases, null for an unknown name. The pointer stays valid when more fields are added,
            // since std::map does not move its elements.
            return static_cast<const IMetaFeld*>(it == felder.end() ? nullptr : &it->second);
        }
        return getWert(key);
    }
};

class FakeRegelwerk : public IZuordnungsRegelwerk {
public:
    const IMetaDatenartVZApp* meta = nullptr;
    std::vector<std::unique_ptr<ZuordnungsRegel>> regeln;
    std::map<std::int32_t, AnwendbareAlternativen> alternativen;

    void ermittleAnwendbareAlternativen(AnwendbareAlternativen& ergebnis, std::int32_t regelId, const QuellWerte&,
                                        const ZielWerte&) const override {
        const auto it = alternativen.find(regelId);
        if (it != alternativen.end()) {
            // A rule id without an entry leaves the caller's object untouched, which is how a test
            // expresses that no alternative applies.
            ergebnis = it->second;
        }
    }
    void getZuordnungsRegeln(std::vector<ZuordnungsRegel*>& out) const override {
        for (const auto& r : regeln) {
            // Ownership stays in regeln; clearing that vector leaves these pointers dangling.
            out.push_back(r.get());
        }
    }
    const IMetaDatenartVZApp* getMeta() const override { return meta; }
    ITRValidator* getValidator() const override { return nullptr; }
};

inline const IIdentifier* id(const std::string& name, std::vector<int> indices, int usb = -2) {
    // Allocated with new on each call and not kept here, so the receiver of the pointer is
    // responsible for it.
    return new RtExternalIdentifier(name, indices, usb);
}

inline ZielEintrag ziel(const std::string& name, std::vector<int> indices,
                        Konvertierungsart art = Konvertierungsarten::KEINE_KONVERTIERUNG) {
    ZielEintrag e;
    e.zielFelder.push_back(RtInternalIdentifier(name, indices, -2));
    e.konvertierung = Konvertierung(art, "", false);
    return e;
}

inline ZielDefinition definition(std::vector<ZielEintrag> eintraege, bool benutzer = false) {
    ZielDefinition d;
    d.zielEintraege = std::move(eintraege);
    d.benutzerEntscheidet = benutzer;
    return d;
}

}  // namespace zuordnung_test

#endif
