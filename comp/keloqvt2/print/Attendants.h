#ifndef KELO_COMP_KELOQVT2_PRINT_ATTENDANTS_H
#define KELO_COMP_KELOQVT2_PRINT_ATTENDANTS_H

// The iterator attendants that the print template configures for the engine's renderer.
// PropertyPublisherAttendant publishes every property of the current data item as a local
// print variable; BasicIteratorAttendant and ErklIteratorAttendant put into the engine's
// variable stores what the field lines print (the formatted value, Kennzahl, Sachbereich,
// form, sub-area and multi-row numbers, the first field's spacing) and what the conditions
// compare across fields (the last printed Sachbereich). They keep no state of their own:
// everything lives in the engine's stores for the run. Created by the engine through the
// registered allocators and owned by it; host thread only.

#include <string>

#include "host/printsdk/Components.h"
#include "host/printsdk/DataSet.h"
#include "host/printsdk/FormatState.h"

namespace kelo {
namespace print2 {

class PropertyPublisherAttendant : public IteratorAttendant {
public:
    enum ExportModus { DURCHREICHEN = 1, MAPPING = 2 };

    PropertyPublisherAttendant();
    ~PropertyPublisherAttendant() override;

    // Reads the configuration variable "exportModus": "MAPPING" in any letter case gives 2,
    // anything else, and no value, 1.
    void beginIteration(FormatState* state, FormatTemplateInstanceAbstract* instance) override;
    void beginField(FormatState* state, FormatTemplateInstanceAbstract* instance, DataField* field) override;

    // The print variable name of a property; false when it has none.
    virtual bool mapPropertyName(const std::string& property, std::string& target);

    int getExportModus() const { return exportModus_; }

private:
    int exportModus_;
};

class BasicIteratorAttendant : public IteratorAttendant {
public:
    ~BasicIteratorAttendant() override;

    void beginBlock(FormatState* state, FormatTemplateInstanceAbstract* instance) override;
    void beginField(FormatState* state, FormatTemplateInstanceAbstract* instance, DataField* field) override;
    void beginVordruck(FormatState* state, FormatTemplateInstanceAbstract* instance, int number) override;
    void beginUntersachbereich(FormatState* state, FormatTemplateInstanceAbstract* instance, int number) override;
    void beginMziBereich(FormatState* state, FormatTemplateInstanceAbstract* instance, int mzi) override;

    // Formats the field's value into value by its field format; second gets the formatter's
    // second text.
    virtual void exportFieldValue(FormatState* state, const BaseIntrusivePtr<DataField>& field, std::string* value,
                                  std::string* second);
    // The text of the legal-form key in the field's value; "Schlüssel unbekannt" for a key
    // the table lacks.
    virtual std::string getRechtsformText(const BaseIntrusivePtr<DataField>& field);
    // The text of the religion key in the field's value for the assessment year; for key "10"
    // the companion free-text field's value. Empty without data-set service.
    virtual std::string getReligionText(FormatState* state, const BaseIntrusivePtr<DataField>& field, int year);

protected:
    bool findDataSetService(FormatState* state, BaseIntrusivePtr<DataSetServiceKeLoDataImpl>& service) const;
    bool getVariableStore(FormatState* state, int scope, BaseIntrusivePtr<FormatStateVariables>& store) const;
    // "export.meta.veranlagungszeitraum" as the local store reads it; empty when missing.
    std::string getVeranlagungszeitraum(FormatState* state) const;
    void setAbstandVorErstemFeld(FormatStateVariables& store) const;
};

class ErklIteratorAttendant : public BasicIteratorAttendant {
public:
    ~ErklIteratorAttendant() override;

    // Keeps the Sachbereich of the field just printed in the globals.
    void endField(FormatState* state, FormatTemplateInstanceAbstract* instance, DataField* field) override;
};

// Names of the local variables written for the template.
extern const char* const VAR_ABSTAND_VOR_ERSTEM_FELD;  // "setzeAbstandVorErstemFeld"
extern const char* const VAR_PLATZ_DAVOR;              // "haru.platzDavor"

}  // namespace print2
}  // namespace kelo

#endif
