#ifndef KELO_RULES_ENGINE_METADATENARTVZAPP_H
#define KELO_RULES_ENGINE_METADATENARTVZAPP_H

#include "rules/IMetaContainer.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/IMetaDatenartVZApp.h"
#include "rules/IndexRange.h"
#include "rules/MetaEntity.h"
#include "rules/MetaTabellen.h"
#include "rules/RtExternalIdentifier.h"
#include "rules/engine/MetaDataValidierungIntern.h"
#include "rules/mapping/ZuordnungExecutor.h"

#include <boost/any.hpp>
#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarvekrules_35_0 {

class IFormatDefinition;
class IMetaFeld;
class MetaContainer;
class MetaFeld;
class MetaRegel;
class RtInternalIdentifier;

// Reader and writer of a data kind's XML; the registry owns what it is given.
class IXMLReader {
public:
    virtual ~IXMLReader() {}
};
class IXMLWriter {
public:
    virtual ~IXMLWriter() {}
};

// The metadata registry of one data kind and tax year, built from the generated tables.
// It owns every field, container and rule object and the validation facade, and is
// read-only after construction and the three setters; from then on it is safe for
// concurrent use.
//
// Value types of the properties: "Datenart", "LangName", "VZ", "AppVersion", "Anwendung",
// "Version", "BranchUrsprung", "TRVersion", "TRServletname", "TRHostname" std::string;
// "Dezimaltrenner" char; "VZbasiert", "Feldnamen_Eindeutig", "MitOberflaeche",
// "Teilgenerierung", "Jahressteuer", "IndexFields", "EncodingUTF8" bool;
// "VZFuerDatumsErgaenzung" boost::gregorian::date; "MaxAnzahlUSB" long;
// "ContainerListe" IMetaContainer::ContainerListe; "ApplikationsBedingungen"
// std::set<std::string>; "SortInfo" SortInfo (rules/IMetaDataValidierung.h);
// "AdditivPflichtfeld" AdditivPflichtfeldListe; "XMLReader" IXMLReader*; "XMLWriter"
// IXMLWriter*; "ZielDatenart" const IMetaDatenartVZApp*. The mapping keys are queries.
class MetaDatenartVZApp : public IMetaDatenartVZApp {
public:
    typedef std::vector<IndexRange> AdditivPflichtfeldListe;
    // Argument and answer of "PflichtFelder".
    typedef std::set<RtExternalIdentifier> PflichtFeldMenge;
    typedef std::map<std::string, std::string> WertZuordnungTabelle;

    // felder and regeln: lists of tables ended by a null table; each table ends with a
    // record whose path is null. Faulty tables raise std::runtime_error. erlaubteZeichen are
    // the characters field values may contain, answered by the validation facade.
    MetaDatenartVZApp(const DatenartDeskriptor* deskriptor, const FeldSatz* const* felder,
                      const RegelSatz* const* regeln, const ContainerSatz* container,
                      LegalCharSet erlaubteZeichen = LegalCharSet());
    MetaDatenartVZApp(const MetaDatenartVZApp&) = delete;
    MetaDatenartVZApp& operator=(const MetaDatenartVZApp&) = delete;
    ~MetaDatenartVZApp() override;

    const std::set<std::string>& getSchluessel() const override;
    const std::string& getName() const override;
    const boost::any& getWert(const std::string& key) const override;
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const override;
    const IMetaFeld* getMetaFeld(const std::string& name) const override;
    const IMetaFeld* getMetaFeldZuPfadText(const std::string& name) const override;

    // The value-mapping table registered under feldPfad + ";" + wert (an empty map here).
    boost::any getWertZuordnung(const std::string& feldPfad, const std::string& wert) const;

    void setXMLWriter(IXMLWriter* writer);
    void setXMLReader(IXMLReader* reader);
    void setAdditivPflichtfeld(const AdditivPflichtfeldListe& liste);
    // The mapping rule set of a source data kind and its target data kind (neither owned);
    // set by the data kind's generated code before the registry is shared. Source data are
    // validated fully by the rule set's validator, or by pruefung when one is given.
    void setZuordnung(const IZuordnungsRegelwerk* regelwerk, const IMetaDatenartVZApp* zielDatenart,
                      Quelldatenpruefung pruefung = Quelldatenpruefung());
    // Registers the value-mapping table of a field path and value.
    void setWertZuordnung(const std::string& feldPfad, const std::string& wert, const WertZuordnungTabelle& tabelle);

    IMetaFeld* getFeldNachInternerNummer(int nummer) const;
    // "Name" of the top-level container of the identifier's field; empty when there is none.
    std::string getTopContainerName(const RtInternalIdentifier& identifier) const;
    // The field's format by unique name, or null.
    const IFormatDefinition* getFormatDefinition(const std::string& uniqueName) const;
    const MetaDataValidierungIntern* getMetaDataValidierung() const;
    bool istQuelldatenart() const { return quelldatenart_; }

private:
    // Its per-field lookups go straight to the indexes below, without a parameter list.
    friend class MetaDataValidierungIntern;
    // A field looks up its containers the same way.
    friend class MetaFeld;

    const MetaFeld* feldNachNameOderPfad(const std::string& name) const;
    const MetaFeld* feldNachUniqueName(const std::string& name) const;
    // The rule by path, else by name (as "KEY_MetaRegel" finds it), or null.
    const MetaRegel* regelNachPfadOderName(const std::string& name) const;
    MetaContainer* containerNachPfad(const std::string& pfad) const;
    void pruefeQuelldatenart(const std::string& key) const;
    boost::any ermittlePflichtFelder(const std::vector<boost::any>& parameter) const;
    boost::any sortiereDaten(const std::vector<boost::any>& parameter) const;
    template <typename T>
    void ersetzeBesitz(const char* key, T* neu);

    std::string name_;
    MetaEntity werte_;
    std::set<std::string> schluessel_;
    bool zuordnungsziel_;
    bool quelldatenart_;
    const IZuordnungsRegelwerk* zuordnungsRegelwerk_ = nullptr;
    Quelldatenpruefung quelldatenpruefung_;

    std::vector<std::unique_ptr<MetaContainer>> container_;
    std::vector<std::unique_ptr<MetaFeld>> felder_;
    std::vector<std::unique_ptr<MetaRegel>> regeln_;

    std::map<int, MetaFeld*> felderNachNummer_;
    std::map<std::string, MetaFeld*> felderNachName_;
    std::map<std::string, MetaFeld*> felderNachPfad_;
    std::map<std::string, std::string> pfadNachUniqueName_;
    // The two lookups of every field check, hashed once the tables are read: a name or
    // path to its field, and a unique name to its field (null where the path is unknown).
    // Names and paths are hashed a word at a time: the library's byte-wise hash took half of
    // a lookup, and the reader and the frame look up every value of a declaration. (Not
    // noexcept, so that the table keeps each key's hash and compares those first, as with
    // the library's hash.)
    struct NameHash {
        std::size_t operator()(const std::string& name) const {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(name.data());
            std::size_t n = name.size();
            std::uint64_t h = static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ull;
            for (; n >= 8; p += 8, n -= 8) {
                std::uint64_t word;
                std::memcpy(&word, p, 8);
                h = (h ^ word) * 0xFF51AFD7ED558CCDull;
                h ^= h >> 32;
            }
            std::uint64_t rest = 0;
            for (std::size_t k = 0; k < n; ++k) rest |= static_cast<std::uint64_t>(p[k]) << (8 * k);
            h = (h ^ rest) * 0xC4CEB9FE1A85EC53ull;
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };
    std::unordered_map<std::string, MetaFeld*, NameHash> felderNachNameOderPfad_;
    std::unordered_map<std::string, MetaFeld*, NameHash> felderNachUniqueName_;
    // A field by the address of its path text, for the fields that getMetaFeld finds by that
    // path (so that both lookups answer alike).
    std::unordered_map<const std::string*, MetaFeld*> felderNachPfadText_;
    bool indexiert_ = false;
    std::map<std::string, const IFormatDefinition*> formate_;
    std::map<std::string, MetaContainer*> containerNachPfad_;
    std::map<std::string, MetaContainer*> topContainerNachName_;
    std::map<std::string, std::vector<MetaFeld*>> felderNachFormular_;
    std::map<std::string, std::vector<MetaFeld*>> vordruckPflichtFelder_;
    std::vector<MetaFeld*> pflichtFelder_;
    std::map<std::string, MetaRegel*> regelnNachPfad_;
    std::map<std::string, MetaRegel*> regelnNachName_;
    std::map<std::string, std::int32_t> maxUsb_;
    std::map<std::string, std::int32_t> maxZeile_;
    std::vector<std::string> usbIndexFeldNamen_;
    std::map<std::string, WertZuordnungTabelle> wertZuordnungen_;
    boost::gregorian::date datumErgaenzung_;
    std::unique_ptr<MetaDataValidierungIntern> validierung_;
};

}  // namespace tarvekrules_35_0

#endif
