/*
 * Builds, from the print-data view, the field objects that hooks and formatters read, and holds
 * the names under which their properties are looked up. The factory copies one occurrence's value
 * and metadata twice: into the plain members of a field and into the named property list of the
 * data item that the field owns. Nothing links the two afterwards, so a later setter on the field
 * leaves its item unchanged. The service keeps a pointer to the view and the current field; for a
 * lookup by number or path it finds the occurrence through the view and has the factory build a
 * new field.
 */
#include "host/printsdk/DataSet.h"

#include "util/Utf8.h"

namespace kelo {
namespace print2 {

DataField::DataField() = default;
DataField::~DataField() = default;

const std::string& DataField::getKennung() const { return kennung_; }
const std::string& DataField::getWert() const { return wert_; }
const std::string& DataField::getFeldformat() const { return feldformat_; }
const std::string& DataField::getFormat() const { return format_; }
const std::string& DataField::getDatumsformat() const { return datumsformat_; }
const std::string& DataField::getFeldtyp() const { return feldtyp_; }
int DataField::getNachkommastellen() const { return nachkommastellen_; }
// Presence is read from the text itself: an empty string means there is none, so setting "" takes
// the value away again. hasSachbereich follows the same rule.
bool DataField::hasKennzahl() const { return !kennzahl_.empty(); }
const std::string& DataField::getKennzahl() const { return kennzahl_; }
bool DataField::hasSachbereich() const { return !sachbereich_.empty(); }
const std::string& DataField::getSachbereich() const { return sachbereich_; }
// Mzi has a flag of its own because the number cannot show absence: the factory stores 0 both
// outside a repeated group and for a row without indices.
bool DataField::hasMzi() const { return hasMzi_; }
int DataField::getMzi() const { return mzi_; }
const std::vector<int>& DataField::getIndizes() const { return indizes_; }
int DataField::getUsb() const { return usb_; }

void DataField::setKennung(const std::string& value) { kennung_ = value; }
void DataField::setWert(const std::string& value) { wert_ = value; }
void DataField::setFeldformat(const std::string& value) { feldformat_ = value; }
void DataField::setFormat(const std::string& value) { format_ = value; }
void DataField::setDatumsformat(const std::string& value) { datumsformat_ = value; }
void DataField::setFeldtyp(const std::string& value) { feldtyp_ = value; }
void DataField::setNachkommastellen(int value) { nachkommastellen_ = value; }
void DataField::setKennzahl(const std::string& value) { kennzahl_ = value; }
void DataField::setSachbereich(const std::string& value) { sachbereich_ = value; }
void DataField::setMzi(bool present, int value) {
    hasMzi_ = present;
    mzi_ = value;
}
void DataField::setIndizes(const std::vector<int>& value) { indizes_ = value; }
void DataField::setUsb(int value) { usb_ = value; }

PropertyInfo::PropertyInfo(const std::string& name, const boost::any& value) : name_(name), value_(value) {}
const std::string& PropertyInfo::getName() const { return name_; }
const boost::any& PropertyInfo::getValue() const { return value_; }

// The list is referenced, not copied, and the position is a plain index, so a property appended
// during the walk is still reached. A reference already taken from next() may dangle after such an
// append, because the vector can move its elements.
PropertyInfoIterator::PropertyInfoIterator(const std::vector<PropertyInfo>& properties)
    : properties_(properties) {}

bool PropertyInfoIterator::hasNext() const { return position_ < properties_.size(); }

// The checked at() throws std::out_of_range past the end, so ask hasNext() before each call.
const PropertyInfo& PropertyInfoIterator::next() { return properties_.at(position_++); }

AbstractDataItem::AbstractDataItem() = default;
AbstractDataItem::~AbstractDataItem() = default;

const std::string& AbstractDataItem::getItemKey() const { return itemKey_; }
void AbstractDataItem::setItemKey(const std::string& key) { itemKey_ = key; }

PropertyInfoIterator* AbstractDataItem::getPropertyInfoIterator() const {
    return new PropertyInfoIterator(properties_);
}

// Linear search in insertion order. setProperty keeps names unique, so the first match is the only
// one; on a miss value stays untouched.
bool AbstractDataItem::getProperty(const std::string& name, boost::any& value) const {
    for (const PropertyInfo& property : properties_) {
        if (property.getName() == name) {
            value = property.getValue();
            return true;
        }
    }
    return false;
}

// The stored type must be exactly std::string: an int property such as "mzi" gives false here, not
// a converted text. Testing the type first also keeps any_cast from throwing.
bool AbstractDataItem::getProperty(const std::string& name, std::string& value) const {
    boost::any any;
    if (!getProperty(name, any) || any.type() != typeid(std::string)) {
        return false;
    }
    value = boost::any_cast<std::string>(any);
    return true;
}

// A replaced property keeps its position: setting "a", "b" and then "a" again leaves the order a,
// b with the new value for a. The new value may have another type than the old one.
void AbstractDataItem::setProperty(const std::string& name, const boost::any& value) {
    for (PropertyInfo& property : properties_) {
        if (property.getName() == name) {
            property = PropertyInfo(name, value);
            return;
        }
    }
    properties_.emplace_back(name, value);
}

// The string is a function-local static made on the first call, so it is ready even when another
// file's static initialiser asks for it, and callers may keep the reference.
#define KELO_PRINT_NAME(function, text)          \
    const std::string& function() {            \
        static const std::string name(text);   \
        return name;                           \
    }

// create stores under these keys, so a reader that spells one out as a literal stops matching when
// the text changes here. "index." ends in a dot because create appends a number to it.
KELO_PRINT_NAME(DataItemSetKeLoData2::getPropertyFeldkennung, "feldkennung")
KELO_PRINT_NAME(DataItemSetKeLoData2::getPropertyKennzahl, "kennzahl")
KELO_PRINT_NAME(DataItemSetKeLoData2::getPropertyKennzahl_ignoriert, "kennzahl_ignoriert")
KELO_PRINT_NAME(DataItemSetKeLoData2::getPropertyLfdnr_vordruck, "lfdnr_vordruck")
KELO_PRINT_NAME(DataItemSetKeLoData2::getPropertyMzi, "mzi")
KELO_PRINT_NAME(DataItemSetKeLoData2::getPropertySachbereich, "sachbereich")
KELO_PRINT_NAME(DataItemSetKeLoData2::getPropertySonderdruck, "sonderdruck")
KELO_PRINT_NAME(DataItemSetKeLoData2::getPropertyUntersachbereich, "untersachbereich")
KELO_PRINT_NAME(DataItemSetKeLoData2::getPropertyWert, "wert")
KELO_PRINT_NAME(DataItemSetKeLoData2::getPropertyWertlaenge, "wertlaenge")
KELO_PRINT_NAME(DataItemSetKeLoData2::getPropertyFormat, "format")
KELO_PRINT_NAME(DataItemSetKeLoData2::getPropertyAnzahlnachkommastellen, "anzahlnachkommastellen")
KELO_PRINT_NAME(DataItemSetKeLoData2::getPropertyIndex, "index.")
KELO_PRINT_NAME(DataItemSetKeLoData2::getPropertyFeldformat, "feldformat")
KELO_PRINT_NAME(DataItemSetKeLoData2::getPropertyErste_seite_feld, "erste_seite_feld")

KELO_PRINT_NAME(getKELOPRINT2_CONTEXT_PRINT_MODE, "kelo.print.druckmodus")
KELO_PRINT_NAME(getContext_KEY_LETZTER_SB, "kelo.print.context.letzterSachbereich")
KELO_PRINT_NAME(getContext_KEY_FELDMITKZ_NUMMER, "kelo.print.context.feldMitKennzahlNummer")
KELO_PRINT_NAME(getPrintOutput_VAR_FIELD_SBKEY, "feld.sbkey")
KELO_PRINT_NAME(getPrintOutput_VAR_FIELD_SB, "feld.sb")
KELO_PRINT_NAME(getPrintOutput_VAR_FIELD_VALUE, "feld.wert")
KELO_PRINT_NAME(getPrintOutput_VAR_FIELD_KZ, "feld.kz")
KELO_PRINT_NAME(getPrintOutput_VAR_FIELD_KZVALUE, "feld.kzwert")
KELO_PRINT_NAME(DataSetServiceKeLoDataImpl::getDataSetServiceName, "DataSetServiceKeLoData")

#undef KELO_PRINT_NAME

DataItemDataField::DataItemDataField() : dataItem_(new AbstractDataItem()) {}
DataItemDataField::~DataItemDataField() = default;

// The test is on the sign: the default -2 and other negative values mean no sub-area, while 0
// already counts as one. create relies on this to leave the property out.
bool DataItemDataField::hasUntersachbereich() const { return getUsb() >= 0; }
int DataItemDataField::getUntersachbereich() const { return getUsb(); }
AbstractDataItem* DataItemDataField::getDataItem() const { return dataItem_.get(); }

// Fills the field first and the item second, since several properties are read back from the
// field. Texts and indices are copied, so the result does not depend on id after the return.
BaseIntrusivePtr<DataItemDataField> DataItemDataFieldFactory::create(
    kelo::plugin2::iface::IPrintDaten& printDaten, const kelo::plugin2::iface::IPrintIdentifier& id,
    const std::string& value, int lfdnrVordruck, bool inMziBereich) const {
    BaseIntrusivePtr<DataItemDataField> field(new DataItemDataField());
    const std::string feldtyp = printDaten.getFeldtyp(id);
    const std::string format = printDaten.getFormat(id);
    field->setKennung(id.getName());
    field->setWert(value);
    field->setFeldformat(feldtyp);
    field->setFeldtyp(feldtyp);
    field->setFormat(format);
    field->setDatumsformat(format);
    field->setNachkommastellen(printDaten.getNachkommastellen(id));
    field->setKennzahl(printDaten.getKennzahl(id));
    field->setSachbereich(printDaten.getSachbereich(id));
    field->setIndizes(id.getIndizes());
    field->setUsb(id.getUsb());
    // The row is the last index: {2, 3} inside a repeated group gives mzi 3, while outside one mzi
    // is 0 with its flag off. The empty check is needed because back() on an empty vector is
    // undefined.
    const int rowIndex = id.getIndizes().empty() ? 0 : id.getIndizes().back();
    field->setMzi(inMziBereich, inMziBereich ? rowIndex : 0);

    AbstractDataItem& item = *field->getDataItem();
    item.setItemKey(id.getName());
    item.setProperty(DataItemSetKeLoData2::getPropertyFeldkennung(), id.getName());
    item.setProperty(DataItemSetKeLoData2::getPropertyKennzahl(), field->getKennzahl());
    // Wrapped in std::string so that the property holds a text; a bare literal would be stored as
    // another type and the text getter would return false for it.
    item.setProperty(DataItemSetKeLoData2::getPropertyKennzahl_ignoriert(),
                     std::string(printDaten.constantFalse(id) ? "ja" : "nein"));
    item.setProperty(DataItemSetKeLoData2::getPropertyLfdnr_vordruck(), lfdnrVordruck);
    // Outside a repeated group the property is absent instead of holding 0, so a reader must check
    // the result of getProperty. The sub-area below is handled the same way.
    if (inMziBereich) {
        item.setProperty(DataItemSetKeLoData2::getPropertyMzi(), rowIndex);
    }
    item.setProperty(DataItemSetKeLoData2::getPropertySachbereich(), field->getSachbereich());
    item.setProperty(DataItemSetKeLoData2::getPropertySonderdruck(), printDaten.getSonderdruck(id));
    if (field->hasUntersachbereich()) {
        item.setProperty(DataItemSetKeLoData2::getPropertyUntersachbereich(), id.getUsb());
    }
    item.setProperty(DataItemSetKeLoData2::getPropertyWert(), value);
    // Stored as unsigned int, unlike the other numbers here, so a reader has to cast to exactly
    // that type; a cast to int fails.
    item.setProperty(DataItemSetKeLoData2::getPropertyWertlaenge(),
                     static_cast<unsigned int>(kelo::util::lengthUtf8(value)));
    item.setProperty(DataItemSetKeLoData2::getPropertyFormat(), format);
    item.setProperty(DataItemSetKeLoData2::getPropertyAnzahlnachkommastellen(), field->getNachkommastellen());
    // Names count from 1 and the vector from 0: indices {2, 3} become "index.1" = 2 and "index.2"
    // = 3. An empty list adds nothing.
    for (std::size_t i = 0; i < id.getIndizes().size(); ++i) {
        item.setProperty(DataItemSetKeLoData2::getPropertyIndex() + std::to_string(i + 1), id.getIndizes()[i]);
    }
    item.setProperty(DataItemSetKeLoData2::getPropertyFeldformat(), feldtyp);
    item.setProperty(DataItemSetKeLoData2::getPropertyErste_seite_feld(),
                     std::string(printDaten.isErsteSeiteFeld(id) ? "ja" : "nein"));
    return field;
}

DataSetServiceKeLoDataImpl::DataSetServiceKeLoDataImpl(kelo::plugin2::iface::IPrintDaten* printDaten)
    : printDaten_(printDaten) {}

DataSetServiceKeLoDataImpl::~DataSetServiceKeLoDataImpl() = default;

kelo::plugin2::iface::IPrintDaten* DataSetServiceKeLoDataImpl::getPrintDaten() const { return printDaten_; }

BaseIntrusivePtr<DataField> DataSetServiceKeLoDataImpl::getCurrentDataField() const { return currentDataField_; }

// A null pointer is accepted and clears the current field.
void DataSetServiceKeLoDataImpl::setCurrentDataField(const BaseIntrusivePtr<DataField>& field) {
    currentDataField_ = field;
}

// field is assigned only on success, so after a false return it still holds what the caller put
// there.
bool DataSetServiceKeLoDataImpl::getDataField(const std::string& name, BaseIntrusivePtr<DataField>& field) const {
    if (printDaten_ == nullptr || name.empty()) {
        return false;
    }
    // A name without a slash is translated to its path. If the view has no unique name for it, the
    // text goes on unchanged and is tried as it stands.
    std::string path = name;
    if (name.find('/') == std::string::npos) {
        std::string unique;
        if (printDaten_->getUniqueName(name, unique) && !unique.empty()) {
            path = unique;
        }
    }
    boost::shared_ptr<kelo::plugin2::iface::IPrintDatenIterator> iterator;
    if (!printDaten_->createIterator(path, iterator) || !iterator || !iterator->hasNext()) {
        return false;
    }
    // Only an exact name counts: if the first entry delivered belongs to another field, the lookup
    // fails instead of returning that one. id comes from the iterator, which stays alive until
    // create has copied from it.
    const kelo::plugin2::iface::IPrintIdentifier& id = iterator->getIdentifier();
    if (id.getName() != path) {
        return false;
    }
    // The lookup passes no form position and no repeated group, so the result has "lfdnr_vordruck"
    // 0, no "mzi" property and hasMzi() false.
    field = DataItemDataFieldFactory().create(*printDaten_, id, iterator->getValue(), 0, false);
    return true;
}

}  // namespace print2
}  // namespace kelo
