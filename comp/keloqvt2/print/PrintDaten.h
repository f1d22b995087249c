#ifndef KELO_COMP_KELOQVT2_PRINT_PRINTDATEN_H
#define KELO_COMP_KELOQVT2_PRINT_PRINTDATEN_H

// The print engine's window on one data block: values and paths of its field occurrences,
// the field metadata printing needs, iterators and facts about the run. It keeps no cache:
// every call reads the block or the metadata anew. The block, the validator, the control data
// and the host lookup are not owned and must outlive the view; the print run builds one view
// per block on its stack. Host thread only.

#include <string>

#include "comp/keloqvt2/QVTDaten.h"
#include "host/iface/IPrintDaten.h"
#include "rules/IMetaDatenartVZApp.h"
#include "rules/engine/ITRValidator.h"
#include "rules/IMetaFeld.h"

namespace kelo {
namespace qvt2 {

class PrintDaten : public kelo::plugin2::iface::IPrintDaten {
public:
    // validator: the rule set's validator, the way to the data kind's metadata.
    PrintDaten(QVTDaten* block, int blockIndex, int blockCount, tarvekrules_35_0::ITRValidator* validator,
               kelo::plugin2::iface::IControlData* controlData, const std::string& pdfFilePath,
               kelo::plugin2::iface::IHostLookup* printArgument);
    ~PrintDaten() override;

    std::string getValue(const kelo::plugin2::iface::IPrintIdentifier& field) override;
    kelo::plugin2::iface::IPrintDatenIterator* createIterator() override;
    std::string getPath(const kelo::plugin2::iface::IPrintIdentifier& field) override;
    std::string getKennzahl(const kelo::plugin2::iface::IPrintIdentifier& field) override;
    std::string getFeldtyp(const kelo::plugin2::iface::IPrintIdentifier& field) override;
    std::string getSachbereich(const kelo::plugin2::iface::IPrintIdentifier& field) override;
    std::string getOberflaechenwert(const std::string& fieldName, const std::string& value) override;
    std::string getSonderdruck(const kelo::plugin2::iface::IPrintIdentifier& field) override;
    std::string getFormat(const kelo::plugin2::iface::IPrintIdentifier& field) override;
    int getNachkommastellen(const kelo::plugin2::iface::IPrintIdentifier& field) override;
    bool isErsteSeiteFeld(const kelo::plugin2::iface::IPrintIdentifier& field) override;
    bool constantFalse(const kelo::plugin2::iface::IPrintIdentifier& field) override;
    bool hasUniqueFieldNames() override;
    kelo::plugin2::iface::IControlData* getControlData() override;
    kelo::plugin2::iface::IHostLookup* getPrintArgument() override;
    kelo::plugin2::iface::INutzdatenblock* getNutzdatenblock() override;
    bool createIterator(const std::string& name,
                        boost::shared_ptr<kelo::plugin2::iface::IPrintDatenIterator>& iterator) override;
    bool hasData(const std::string& name) override;
    bool getUniqueName(const std::string& fieldName, std::string& uniqueName) override;
    int getBlockIndex() override;
    int getBlockCount() override;
    std::string getPdfFilePath() override;
    bool setSbKzSuppressed(bool suppressed) override;

    virtual std::string getFieldName(const kelo::plugin2::iface::IPrintIdentifier& field);

private:
    // The field's metadata, or null after the warning "Meta-Informationen zum Feld ...".
    const tarvekrules_35_0::IMetaFeld* metaFeld(const std::string& name);
    const tarvekrules_35_0::IMetaFeld* metaFeld(const kelo::plugin2::iface::IPrintIdentifier& field);
    // The first occurrence of a name or path: indices all 1, no sub-area.
    QVTIdentifier firstOccurrence(const std::string& name);

    QVTDaten* block_;
    int blockIndex_;
    int blockCount_;
    tarvekrules_35_0::ITRValidator* validator_;
    kelo::plugin2::iface::IControlData* controlData_;
    kelo::plugin2::iface::IHostLookup* printArgument_;
    std::string pdfFilePath_;
    bool sbKzSuppressed_ = false;
};

}  // namespace qvt2
}  // namespace kelo

#endif
