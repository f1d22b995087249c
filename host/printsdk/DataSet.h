#ifndef KELO_HOST_PRINTSDK_DATASET_H
#define KELO_HOST_PRINTSDK_DATASET_H

#include <memory>
#include <string>
#include <vector>

#include <boost/any.hpp>

#include "host/iface/IPrintDaten.h"
#include "host/printsdk/BaseObject.h"

namespace kelo {
namespace print2 {

// One field occurrence as the engine hands it to attendants, conditions and
// formatters: its identifier and value and the metadata the print-data view
// gave for it. A value object filled once by the engine (or a test); not safe
// for concurrent use.
class DataField : public BaseObject {
public:
    DataField();
    ~DataField() override;

    // The field's path name, e.g. "/USt2A/Allgemeine_Angaben/3000901".
    const std::string& getKennung() const;
    const std::string& getWert() const;
    // Name of the field format that picks the formatter: the metadata
    // "Feldtyp" (e.g. "Zahl", "GeldBetragMitCent", "Datum").
    const std::string& getFeldformat() const;
    // The metadata "Format" (e.g. "ha/a/m", "JJJJ").
    const std::string& getFormat() const;
    // The date format text; the metadata "Format" as well.
    const std::string& getDatumsformat() const;
    // The predefined type name; the metadata "Feldtyp".
    const std::string& getFeldtyp() const;
    int getNachkommastellen() const;
    bool hasKennzahl() const;
    const std::string& getKennzahl() const;
    bool hasSachbereich() const;
    const std::string& getSachbereich() const;
    // The multi-row index: the row index of an occurrence inside a
    // repeated group.
    bool hasMzi() const;
    int getMzi() const;
    // Form copy first, row index last.
    const std::vector<int>& getIndizes() const;
    // -2 when the occurrence lies in no sub-area.
    int getUsb() const;

    void setKennung(const std::string& value);
    void setWert(const std::string& value);
    void setFeldformat(const std::string& value);
    void setFormat(const std::string& value);
    void setDatumsformat(const std::string& value);
    void setFeldtyp(const std::string& value);
    void setNachkommastellen(int value);
    void setKennzahl(const std::string& value);
    void setSachbereich(const std::string& value);
    void setMzi(bool present, int value);
    void setIndizes(const std::vector<int>& value);
    void setUsb(int value);

private:
    std::string kennung_;
    std::string wert_;
    std::string feldformat_;
    std::string format_;
    std::string datumsformat_;
    std::string feldtyp_;
    int nachkommastellen_ = -1;
    std::string kennzahl_;
    std::string sachbereich_;
    bool hasMzi_ = false;
    int mzi_ = 0;
    std::vector<int> indizes_;
    int usb_ = -2;
};

// One property of a data item: a name and a value holding a std::string, an
// int or an unsigned int.
class PropertyInfo {
public:
    PropertyInfo(const std::string& name, const boost::any& value);
    const std::string& getName() const;
    const boost::any& getValue() const;

private:
    std::string name_;
    boost::any value_;
};

// Walk over a data item's properties: while (it->hasNext()) { it->next(); }.
// Made by the item, deleted by the caller; the item must outlive it.
class PropertyInfoIterator {
public:
    explicit PropertyInfoIterator(const std::vector<PropertyInfo>& properties);
    bool hasNext() const;
    // The next property; owned by the item.
    const PropertyInfo& next();

private:
    const std::vector<PropertyInfo>& properties_;
    std::size_t position_ = 0;
};

// The properties of one field occurrence in the newer data interface, under
// the names of DataItemSetKeLoData2. Owned by its DataItemDataField.
class AbstractDataItem {
public:
    AbstractDataItem();
    virtual ~AbstractDataItem();

    // The occurrence's key: its path name.
    const std::string& getItemKey() const;
    void setItemKey(const std::string& key);
    // A new iterator over the properties in their order; the caller deletes it.
    PropertyInfoIterator* getPropertyInfoIterator() const;
    bool getProperty(const std::string& name, boost::any& value) const;
    // true when the property exists and holds a text.
    bool getProperty(const std::string& name, std::string& value) const;
    // Appends, or replaces a property of the same name in place.
    void setProperty(const std::string& name, const boost::any& value);

private:
    std::string itemKey_;
    std::vector<PropertyInfo> properties_;
};

// The property names of the newer data interface.
class DataItemSetKeLoData2 {
public:
    static const std::string& getPropertyFeldkennung();
    static const std::string& getPropertyKennzahl();
    static const std::string& getPropertyKennzahl_ignoriert();
    static const std::string& getPropertyLfdnr_vordruck();
    static const std::string& getPropertyMzi();
    static const std::string& getPropertySachbereich();
    static const std::string& getPropertySonderdruck();
    static const std::string& getPropertyUntersachbereich();
    static const std::string& getPropertyWert();
    static const std::string& getPropertyWertlaenge();
    static const std::string& getPropertyFormat();
    static const std::string& getPropertyAnzahlnachkommastellen();
    // Prefix of the index properties "index.1", "index.2", ... (one per
    // index of the occurrence, form copy first).
    static const std::string& getPropertyIndex();
    static const std::string& getPropertyFeldformat();
    static const std::string& getPropertyErste_seite_feld();
};

// A data field of the newer data interface: it carries a data item with the
// occurrence's properties and knows its sub-area.
class DataItemDataField : public DataField {
public:
    DataItemDataField();
    ~DataItemDataField() override;

    bool hasUntersachbereich() const;
    int getUntersachbereich() const;
    // Owned by the field; never null.
    AbstractDataItem* getDataItem() const;

private:
    std::unique_ptr<AbstractDataItem> dataItem_;
};

// Builds data fields from the print-data view. No state.
class DataItemDataFieldFactory {
public:
    // The field of one occurrence with its value, the view's metadata and the
    // data item's properties; lfdnrVordruck: the form's position in the run
    // data from 1; inMziBereich: the occurrence is a row of a repeated group
    // (its MZI is then the row index).
    BaseIntrusivePtr<DataItemDataField> create(kelo::plugin2::iface::IPrintDaten& printDaten,
                                               const kelo::plugin2::iface::IPrintIdentifier& id,
                                               const std::string& value, int lfdnrVordruck,
                                               bool inMziBereich) const;
};

// The engine's data-set service: the print-data view of the block being
// printed and the field being laid out. Registered in the FormatState under
// getDataSetServiceName(). Not safe for concurrent use.
class DataSetServiceKeLoDataImpl : public BaseObject {
public:
    // printDaten is not owned and must outlive the service.
    explicit DataSetServiceKeLoDataImpl(kelo::plugin2::iface::IPrintDaten* printDaten);
    ~DataSetServiceKeLoDataImpl() override;

    static const std::string& getDataSetServiceName();

    kelo::plugin2::iface::IPrintDaten* getPrintDaten() const;
    // The field being laid out; null outside a field.
    BaseIntrusivePtr<DataField> getCurrentDataField() const;
    void setCurrentDataField(const BaseIntrusivePtr<DataField>& field);
    // The first occurrence (indices 1, 1, no sub-area) of the field named by
    // its number (e.g. "3002505", resolved through the view's unique name) or
    // by its path; false when the block holds none.
    bool getDataField(const std::string& name, BaseIntrusivePtr<DataField>& field) const;

private:
    kelo::plugin2::iface::IPrintDaten* printDaten_;
    BaseIntrusivePtr<DataField> currentDataField_;
};

// Names of the engine's variables and context keys.
const std::string& getKELOPRINT2_CONTEXT_PRINT_MODE();
const std::string& getContext_KEY_LETZTER_SB();
const std::string& getContext_KEY_FELDMITKZ_NUMMER();
const std::string& getPrintOutput_VAR_FIELD_SBKEY();
const std::string& getPrintOutput_VAR_FIELD_SB();
const std::string& getPrintOutput_VAR_FIELD_VALUE();
const std::string& getPrintOutput_VAR_FIELD_KZ();
const std::string& getPrintOutput_VAR_FIELD_KZVALUE();

}  // namespace print2
}  // namespace kelo

#endif
