/*
 * Answers the validation's questions about fields, containers, rules and the data kind from the
 * registry, whose entities keep their properties as boost::any values. Fields are looked up either
 * by name or path or by unique name only, containers by path. Some queries throw
 * std::invalid_argument for a missing entity, others answer with false, an empty set or a default,
 * so callers must know which kind they use. indexiereFelder prepares one record per field key for
 * the formal check and needs a filled registry.
 */
#include "rules/engine/MetaDataValidierungIntern.h"

#include "rules/engine/MetaDatenartVZApp.h"
#include "rules/engine/MetaFeld.h"
#include "rules/engine/MetaRegel.h"
#include "rules/MetaContainer.h"

#include "rules/DarstellungsInformation.h"
#include "rules/IMetaContainer.h"
#include "rules/IFormatDefinition.h"
#include "rules/IMetaFeld.h"
#include "rules/IMetaRegel.h"
#include "rules/formats/KonvertierungsInformation.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tarvekrules_35_0 {

namespace {

// Gives textWert something that outlives the call, as it returns a reference.
const std::string& leererText() {
    static const std::string leer;
    return leer;
}

// Returns a reference into the entity, without a copy. A property that is absent or not a string
// raises boost::bad_any_cast.
const std::string& textVon(const IMetaEntity& entity, const char* key) {
    return boost::any_cast<const std::string&>(entity.getWert(key));
}

// The texts under namenKey of the entities in the container's list under listenKey; none for
// a missing container or list.
template <typename Liste>
std::set<std::string> namenDerListe(const IMetaContainer* container, const char* listenKey, const char* namenKey) {
    std::set<std::string> namen;
    if (container == nullptr) {
        return namen;
    }
    // The pointer form of any_cast gives null instead of throwing, so a container without this
    // list yields an empty set.
    if (const Liste* liste = boost::any_cast<Liste>(&container->getWert(listenKey))) {
        for (const IMetaEntity* element : *liste) {
            if (element != nullptr) {
                namen.insert(textVon(*element, namenKey));
            }
        }
    }
    return namen;
}

// Marked noreturn so that callers may dereference after their null test, and getUniqueName may end
// with this call.
[[noreturn]] void feldFehlt(const std::string& name) {
    throw std::invalid_argument("Feld <" + name + "> in Regelmenge nicht definiert");
}

[[noreturn]] void containerFehlt(const std::string& name) {
    throw std::invalid_argument("Container <" + name + "> in Regelmenge nicht definiert");
}

}  // namespace

// The pointer arguments are stored as they come, without copying what they point to, so the names,
// the date and both bound maps must outlive this object. The legal characters are moved in. maxUsb
// may be null, which counts as a data kind without sub-areas, just like a map whose entries are
// all -2.
MetaDataValidierungIntern::MetaDataValidierungIntern(const MetaDatenartVZApp* registry, char dezimaltrenner,
                                                     const std::vector<std::string>* usbIndexFeldNamen,
                                                     std::int32_t vzJahr, const boost::gregorian::date* datumErgaenzung,
                                                     bool quelldatenart,
                                                     const std::map<std::string, std::int32_t>* maxUsb,
                                                     const std::map<std::string, std::int32_t>* maxZeile,
                                                     LegalCharSet legalChars)
    : registry_(registry),
      dezimaltrenner_(dezimaltrenner),
      legalChars_(std::move(legalChars)),
      usbIndexFeldNamen_(usbIndexFeldNamen),
      vzJahr_(vzJahr),
      datumErgaenzung_(datumErgaenzung),
      quelldatenart_(quelldatenart),
      maxUsb_(maxUsb),
      felderMitUsb_(maxUsb != nullptr && std::any_of(maxUsb->begin(), maxUsb->end(),
                                                     [](const auto& eintrag) { return eintrag.second != -2; })),
      maxZeile_(maxZeile),
      // The registry stores its properties before it builds the facade.
      datumEinstellungen_(new KonvertierungsInformation(dezimaltrenner, DarstellungsInformation(), getVZJahr())) {}

MetaDataValidierungIntern::~MetaDataValidierungIntern() = default;

const LegalCharSet& MetaDataValidierungIntern::getLegalChars() const {
    return legalChars_;
}

// The pointer given to the constructor is dereferenced without a test, so it must not be null.
const std::vector<std::string>& MetaDataValidierungIntern::getUsbIndexFeldNamen() const {
    return *usbIndexFeldNamen_;
}

boost::gregorian::date MetaDataValidierungIntern::getDatumErgaenzung() const {
    // Needs the date given to the constructor to be set; the result is a copy.
    return *datumErgaenzung_;
}

const std::string& MetaDataValidierungIntern::textWert(const char* key) const {
    // A missing text property is not an error: it reads as empty text. The reference points into
    // the registry's property.
    const std::string* text = boost::any_cast<std::string>(&registry_->getWert(key));
    return text != nullptr ? *text : leererText();
}

bool MetaDataValidierungIntern::boolWert(const char* key) const {
    // Unlike textWert this has no default: a property that is absent or not a bool raises
    // boost::bad_any_cast.
    return boost::any_cast<bool>(registry_->getWert(key));
}

const std::string& MetaDataValidierungIntern::getAnwendung() const {
    return textWert(IMetaDatenartVZApp::KEY_Anwendung);
}

const std::string& MetaDataValidierungIntern::getDatenart() const {
    return textWert(IMetaDatenartVZApp::KEY_Datenart);
}

bool MetaDataValidierungIntern::istVZbasiert() const {
    return boolWert(IMetaDatenartVZApp::KEY_VZbasiert);
}

bool MetaDataValidierungIntern::istEncodingUTF8() const {
    return boolWert(IMetaDatenartVZApp::KEY_EncodingUTF8);
}

const std::string& MetaDataValidierungIntern::getVZ() const {
    return textWert(IMetaDatenartVZApp::KEY_VZ);
}

const std::string& MetaDataValidierungIntern::getAppVersion() const {
    return textWert(IMetaDatenartVZApp::KEY_AppVersion);
}

const std::string& MetaDataValidierungIntern::getVersion() const {
    return textWert(IMetaDatenartVZApp::KEY_Version);
}

char MetaDataValidierungIntern::getDezimaltrenner() const {
    return dezimaltrenner_;
}

std::int32_t MetaDataValidierungIntern::getVZJahr() const {
    // Data kinds not based on a tax year work with the fixed year 2000, whatever year the
    // constructor was given. The constructor also passes this result to the date settings.
    return istVZbasiert() ? vzJahr_ : 2000;
}

// Accepts a name or a path, whereas feldNachUniqueName takes the unique name only. Both return
// null for an unknown field; vorhandenesFeld and vorhandenerContainer are the throwing
// counterparts.
const IMetaFeld* MetaDataValidierungIntern::feldNachName(const std::string& name) const {
    return registry_->feldNachNameOderPfad(name);
}

const IMetaFeld* MetaDataValidierungIntern::feldNachUniqueName(const std::string& name) const {
    return registry_->feldNachUniqueName(name);
}

const IMetaContainer* MetaDataValidierungIntern::containerNachName(const std::string& name) const {
    return registry_->containerNachPfad(name);
}

const IMetaFeld& MetaDataValidierungIntern::vorhandenesFeld(const std::string& uniqueName) const {
    const IMetaFeld* feld = feldNachUniqueName(uniqueName);
    if (feld == nullptr) {
        feldFehlt(uniqueName);
    }
    return *feld;
}

const IMetaContainer& MetaDataValidierungIntern::vorhandenerContainer(const std::string& name) const {
    const IMetaContainer* container = containerNachName(name);
    if (container == nullptr) {
        containerFehlt(name);
    }
    return *container;
}

// Takes a field's unique name or a container's path, with the field tried first. A field's other
// names are not accepted here and end in the container error.
std::string MetaDataValidierungIntern::getPfadName(const std::string& name) const {
    if (const MetaFeld* feld = registry_->feldNachUniqueName(name)) return feld->getPfadName();
    return textVon(vorhandenerContainer(name), IMetaContainer::KEY_PfadName);
}

// Translates a field's name or path into its unique name. A container has no separate one, so its
// own path comes back unchanged; anything else throws.
std::string MetaDataValidierungIntern::getUniqueName(const std::string& name) const {
    if (const MetaFeld* feld = registry_->feldNachNameOderPfad(name)) return feld->getUniqueName();
    if (containerNachName(name) != nullptr) {
        return name;
    }
    feldFehlt(name);
}

bool MetaDataValidierungIntern::istFeldDefiniert(const std::string& name) const {
    return feldNachName(name) != nullptr;
}

bool MetaDataValidierungIntern::istContainerDefiniert(const std::string& name) const {
    return containerNachName(name) != nullptr;
}

// Looks the field up by name or path and reads the bounds from its property, while
// getMaxIndicesFeld expects the unique name and asks the field object directly. Both throw for an
// unknown field.
const std::vector<std::int32_t>& MetaDataValidierungIntern::getMaxIndices(const std::string& feldName) const {
    const IMetaFeld* feld = feldNachName(feldName);
    if (feld == nullptr) {
        feldFehlt(feldName);
    }
    return boost::any_cast<const std::vector<std::int32_t>&>(feld->getWert(IMetaFeld::KEY_MaxIndices));
}

const std::vector<std::int32_t>& MetaDataValidierungIntern::getMaxIndicesFeld(const std::string& uniqueName) const {
    const MetaFeld* feld = registry_->feldNachUniqueName(uniqueName);
    if (feld == nullptr) {
        feldFehlt(uniqueName);
    }
    return feld->getMaxIndices();
}

// The reference points into the container's property; an unknown container throws.
const std::vector<std::int32_t>& MetaDataValidierungIntern::getMaxIndicesContainer(const std::string& name) const {
    return boost::any_cast<const std::vector<std::int32_t>&>(
        vorhandenerContainer(name).getWert(IMetaContainer::KEY_MaxIndices));
}

std::int32_t MetaDataValidierungIntern::getInterneFeldnummer(const std::string& uniqueName) const {
    // any_cast by value needs the stored type to be exactly int; another integer type would raise
    // boost::bad_any_cast.
    return boost::any_cast<int>(vorhandenesFeld(uniqueName).getWert(IMetaFeld::KEY_Validierung));
}

bool MetaDataValidierungIntern::istQuelldatenart() const {
    return quelldatenart_;
}

// Stricter than istFeldDefiniert: a field known by its path or another name does not count unless
// the text is a unique name.
bool MetaDataValidierungIntern::istFeldEindeutigDefiniert(const std::string& uniqueName) const {
    return feldNachUniqueName(uniqueName) != nullptr;
}

bool MetaDataValidierungIntern::istFeldnamenEindeutig() const {
    return boolWert(IMetaDatenartVZApp::KEY_Feldnamen_Eindeutig);
}

// The property holds a pointer to the list, unlike the field and container lists, which are stored
// by value. It must not be null, and the returned reference refers to the container's own list.
const std::vector<IMetaFeld*>& MetaDataValidierungIntern::getIndexFields(const std::string& containerName) const {
    return *boost::any_cast<const IMetaContainer::FeldListe*>(
        vorhandenerContainer(containerName).getWert(IMetaContainer::KEY_IndexFields));
}

// An unknown name throws in getPfadName, so false means either a container or a field that is not
// among the index fields of its container.
bool MetaDataValidierungIntern::istIndexFeld(const std::string& name) const {
    const std::string pfad = getPfadName(name);
    const IMetaFeld* feld = feldNachUniqueName(name);
    if (feld == nullptr) {
        return false;
    }
    // The parent is the path up to the last slash: for "/A/B/F" the index fields of "/A/B" are
    // searched.
    const std::vector<IMetaFeld*>& indexFelder = getIndexFields(pfad.substr(0, pfad.rfind('/')));
    for (const IMetaFeld* indexFeld : indexFelder) {
        // Compares addresses, which works because the list and the registry refer to the same
        // field objects.
        if (indexFeld == feld) {
            return true;
        }
    }
    return false;
}

namespace {

// The formal check's record of one field, with its format's attributes read once.
MetaDataValidierungIntern::FeldPruefDaten baueFeldPruefDaten(const std::string* uniqueName,
                                                             const std::vector<std::int32_t>* maxIndices,
                                                             std::int32_t maxUsb, const IFormatDefinition* format,
                                                             const MetaFeld* feld) {
    // The two flags start as false and stay so for a field without a format.
    MetaDataValidierungIntern::FeldPruefDaten daten{uniqueName, maxIndices, maxUsb, format, false, false, feld};
    if (format != nullptr) {
        // An attribute that is missing or of another type gives null here and counts as not set,
        // so the field keeps its value check.
        const bool* ohnePruefung = boost::any_cast<bool>(&format->getAttribut(IMetaFeld::KEY_NoValueValidation));
        daten.ohneWertpruefung = ohnePruefung != nullptr && *ohnePruefung;
        const std::string* feldtyp = boost::any_cast<std::string>(&format->getAttribut("Feldtyp"));
        daten.enumeration = feldtyp != nullptr && *feldtyp == "Enumeration";
    }
    return daten;
}

}  // namespace

// The records are keyed like the registry's map by name or path, so one field can have several.
// They keep pointers rather than copies: the fields and formats must outlive them, and a change to
// the registry's fields calls for a new run.
void MetaDataValidierungIntern::indexiereFelder() {
    // emplace does not replace an existing entry, so without clearing, a repeated call would keep
    // the old records.
    feldPruefDaten_.clear();
    for (const auto& eintrag : registry_->felderNachNameOderPfad_) {
        const std::string& uniqueName = eintrag.second->getUniqueName();
        const MetaFeld* feld = registry_->feldNachUniqueName(uniqueName);
        feldPruefDaten_.emplace(
            eintrag.first, baueFeldPruefDaten(&uniqueName, feld != nullptr ? &feld->getMaxIndices() : nullptr,
                                              getMaxUsb(uniqueName), registry_->getFormatDefinition(uniqueName), feld));
    }
}

// Hands out the concrete field type, or null for an unknown unique name, without the property
// access of the interface.
const MetaFeld* MetaDataValidierungIntern::registryFeld(const std::string& uniqueName) const {
    return registry_->feldNachUniqueName(uniqueName);
}

bool MetaDataValidierungIntern::hatIndexFields() const {
    return boolWert(IMetaDatenartVZApp::KEY_IndexFields);
}

// An unknown rule gives the empty member set rather than an error, so that reporting a finding can
// simply loop over the result. Being a member, the set outlives the call and can be returned by
// reference.
const RtInternalIdentifierPtrSet& MetaDataValidierungIntern::getReferenzierteFeldIdentifier(
    const std::string& regelName) const {
    const MetaRegel* regel = registry_->regelNachPfadOderName(regelName);
    return regel == nullptr ? leereIdentifier_ : regel->getReferenzierteIdentifier();
}

// Accepts a name or path and throws for an unknown field instead of answering false.
bool MetaDataValidierungIntern::istExplicitlyMandatory(const std::string& name) const {
    const IMetaFeld* feld = feldNachName(name);
    if (feld == nullptr) {
        feldFehlt(name);
    }
    return boost::any_cast<bool>(feld->getWert(IMetaFeld::KEY_ExplicitlyMandatory));
}

// Mixes two kinds of names: fields appear by unique name, sub-containers by path. For an unknown
// container both parts are empty, and so is the result. Direct children only, as nothing here
// descends further.
std::set<std::string> MetaDataValidierungIntern::getElemente(const std::string& containerName) const {
    std::set<std::string> elemente = getFelder(containerName);
    const std::set<std::string> unterContainer = getUnterContainer(containerName);
    elemente.insert(unterContainer.begin(), unterContainer.end());
    return elemente;
}

std::set<std::string> MetaDataValidierungIntern::getUnterContainer(const std::string& containerName) const {
    return namenDerListe<IMetaContainer::ContainerListe>(
        containerNachName(containerName), IMetaContainer::KEY_ContainerListe, IMetaContainer::KEY_PfadName);
}

std::set<std::string> MetaDataValidierungIntern::getFelder(const std::string& containerName) const {
    return namenDerListe<IMetaContainer::FeldListe>(containerNachName(containerName), IMetaContainer::KEY_FelderListe,
                                                    IMetaFeld::KEY_UniqueName);
}

std::int32_t MetaDataValidierungIntern::getMaxUsb(const std::string& uniqueName) const {
    // Without sub-areas every answer is -2; the formal check asks for every value.
    if (!felderMitUsb_) {
        // This return also covers a null map, so the lookup below must stay behind it.
        return -2;
    }
    const auto it = maxUsb_->find(uniqueName);
    // A field without an entry gets the same -2 as one without a sub-area.
    return it == maxUsb_->end() ? -2 : it->second;
}

const IFormatDefinition* MetaDataValidierungIntern::getFormatDefinition(const std::string& uniqueName) const {
    return registry_->getFormatDefinition(uniqueName);
}

// A field without an entry gets 0, so tests for more than one row fail for it. Unlike the sub-area
// map, this one must not be null.
std::int32_t MetaDataValidierungIntern::getMaxZeile(const std::string& uniqueName) const {
    const auto it = maxZeile_->find(uniqueName);
    return it == maxZeile_->end() ? 0 : it->second;
}

// The property must hold a SortInfo, otherwise boost::bad_any_cast is thrown; the reference points
// into the registry.
const SortInfo& MetaDataValidierungIntern::getSortInfo() const {
    return boost::any_cast<const SortInfo&>(registry_->getWert(IMetaDatenartVZApp::KEY_SortInfo));
}

bool MetaDataValidierungIntern::istLetzterIndexZeile(const std::string& name) const {
    return feldNachName(name) != nullptr;
}

// Built once in the constructor from the decimal separator, default display settings and
// getVZJahr; the reference is valid as long as this object.
const KonvertierungsInformation& MetaDataValidierungIntern::getDatumEinstellungen() const {
    return *datumEinstellungen_;
}

std::int32_t MetaDataValidierungIntern::getTagesnummer() const {
    // 1 January 1970 is day 719163 when 1 January of year 1 is day 1.
    static const boost::gregorian::date bezug(1970, 1, 1);
    // 2 January 1970 lies one day after the reference date and gives 719164; earlier dates give a
    // negative difference and so a smaller number.
    return static_cast<std::int32_t>((*datumErgaenzung_ - bezug).days()) + 719163;
}

}  // namespace tarvekrules_35_0
