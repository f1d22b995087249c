#ifndef KELO_COMP_KELOQVT2_PRINT_FIXATIONS_BASEFIXATION2_H
#define KELO_COMP_KELOQVT2_PRINT_FIXATIONS_BASEFIXATION2_H

// The form-independent part of every declaration print: evaluate fills the case state
// (signed, test case, operating and print mode, debug variables), the document meta data
// (program version, footer, hash code, transmission time, first-page flag) and the field
// variables the template lists; further operations, called one by one by the declaration
// preparation, set the taxpayer names, tax-office name, sub-case kind, the texts of the
// signature block 1030/1031, the sender blocks and the PDF output file name.
//
// Not registered with the engine: a preparation makes one on its stack for one run and
// destroys it afterwards. Keeps nothing but its month table; every value goes straight into
// the stores it is handed. Host thread only.

#include <list>
#include <map>
#include <string>

#include "host/iface/IControlData.h"
#include "host/iface/IHostLookup.h"
#include "host/iface/IPrintDaten.h"
#include "host/printsdk/Components.h"

namespace kelo {
namespace print2 {
namespace businesslogic {

// Field ids of a sender's person, by position (see exportAbsender).
struct AbsenderPersonIds {
    std::string feld1;
    std::string feld2;
    std::string feld3;
    std::string feld4;
    std::string feld5;
    std::string feld6;
    std::string feld7;
    std::string feld8;
    std::string feld9;
};

// Field ids of one address record of a sender, by position (see exportAbsender).
struct AbsenderAdresseIds {
    std::string feld1;
    std::string feld2;
    std::string feld3;
    std::string feld4;
    std::string feld5;
    std::string feld6;
    std::string feld7;
    std::string feld8;
};

class BaseFixation2 : public FormatFixationExternalClass {
public:
    BaseFixation2();
    ~BaseFixation2() override;

    // Raises PrintException when the engine has no data-set service, no print data or no
    // global variables; every other problem is logged and the later steps still run.
    void evaluate(FormatState* state, std::list<std::string> arguments, SimplyTypedMap* parameters,
                  SimplyTypedMap* exports) override;
    void finalize(FormatState* state) override;

    // Sets name to the "prefix.steuernummer" parameter + the tax number in its state's print
    // form; false, nothing written, when the converter cannot convert it.
    virtual bool exportSteuernummer(kelo::plugin2::iface::IHostLookup* converter, const std::string& steuernummer,
                                    SimplyTypedMap* parameters, SimplyTypedMap* exports, const std::string& name);
    // Sender block number: heading, name line by kind (0 to 3), the address of the first
    // record with data, telephone and e-mail. false without data-set service, for another kind
    // or an empty name line.
    virtual bool exportAbsender(FormatState* state, SimplyTypedMap* parameters, SimplyTypedMap* exports, int number,
                                std::string heading, int kind, std::string idPrefix, AbsenderPersonIds person,
                                AbsenderAdresseIds address1, AbsenderAdresseIds address2,
                                AbsenderAdresseIds address3);
    // Sender block number from sixteen field ids; false without data-set service or when
    // neither id2 nor id3 has data.
    virtual bool exportAbsender2(FormatState* state, SimplyTypedMap* parameters, SimplyTypedMap* exports,
                                 int number, const std::string& heading, const std::string& id1,
                                 const std::string& id2, const std::string& id3, const std::string& id4,
                                 const std::string& id5, const std::string& id6, const std::string& id7,
                                 const std::string& id8, const std::string& id9, const std::string& id10,
                                 const std::string& id11, const std::string& id12, const std::string& id13,
                                 const std::string& id14, const std::string& id15, const std::string& id16);
    // The period in words and the year ("März 2018"); a period that is no whole number raises
    // the conversion error.
    virtual bool exportZeitraum(SimplyTypedMap* exports, const std::string& name, const std::string& jahr,
                                const std::string& zeitraum);
    // The signed state of the case; raises PrintException without print data.
    virtual bool checkSteuerfall(kelo::plugin2::iface::IPrintDaten* printDaten);
    virtual void exportBlock103031(bool signiert, bool lang, const std::string& name1031lang,
                                   const std::string& name1031kurz, const std::string& name1030lang,
                                   const std::string& name1030kurz, const std::string& name1030unterschrift,
                                   SimplyTypedMap* parameters, SimplyTypedMap* exports);
    virtual void exportSteuernamen(BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service,
                                   SimplyTypedMap* parameters, SimplyTypedMap* exports);
    // Raises PrintException without data-set service.
    virtual void exportOperatingMode(FormatState* state, BaseIntrusivePtr<FormatStateVariables>& variables);
    virtual void exportVersion(kelo::plugin2::iface::IPrintDaten* printDaten,
                               BaseIntrusivePtr<FormatStateVariables>& variables, SimplyTypedMap* parameters,
                               SimplyTypedMap* exports);
    // Hooks for derived fixations, run right after the operating mode was written.
    virtual void exportClientMode(BaseIntrusivePtr<FormatStateVariables>& variables);
    virtual void exportServerMode(BaseIntrusivePtr<FormatStateVariables>& variables);
    // "30, 2, 6, 0" -> "30.2.6": the last part dropped, commas to dots, blanks removed.
    virtual std::string formatNumber(const std::string& text);
    // A leading "check" removed.
    virtual std::string formatPluginName(const std::string& text);
    virtual void exportHashcode(const std::string& hash, SimplyTypedMap* exports);
    virtual void exportUebermittlungszeitpunkt(kelo::plugin2::iface::IPrintDaten* printDaten,
                                               SimplyTypedMap* exports);
    virtual void exportDebugVariables(FormatState* state, SimplyTypedMap* exports, const std::string& name);
    virtual void exportSignatur(BaseIntrusivePtr<FormatStateVariables>& variables,
                                kelo::plugin2::iface::IPrintDaten* printDaten);
    virtual void exportTestmerker(BaseIntrusivePtr<DataSetServiceKeLoDataImpl> service, SimplyTypedMap* exports);
    virtual void exportDruckmodus(int mode, SimplyTypedMap* exports);
    virtual void getFeldvariablenPrefixe(FormatState* state, SimplyTypedMap* parameters, SimplyTypedMap* exports,
                                         const std::string& listName, bool optional);

    void exportFinanzamtname(kelo::plugin2::iface::IPrintDaten* printDaten, SimplyTypedMap* exports);
    void exportUnterfallart(const std::string& value, SimplyTypedMap* exports);
    // "keloprint.output.filename" = prefix + data kind + nameParts, reduced to safe file-name
    // characters, then "_Preview" for a preview, then ".pdf".
    void setOutputFilename(kelo::plugin2::iface::IControlData* controlData, const std::string& prefix,
                           const std::string& nameParts, SimplyTypedMap* exports);

    const std::map<int, std::string>& getMonatsnamen() const { return monatsnamen_; }

private:
    // The data-set service of a sender block; false, logged, without one.
    bool absenderService(FormatState* state, BaseIntrusivePtr<DataSetServiceKeLoDataImpl>& service) const;
    // Telephone and, unless mailId is empty, e-mail of sender block number, with their prefixes.
    void exportAbsenderKontakt(FormatState* state, SimplyTypedMap* parameters, SimplyTypedMap* exports, int number,
                               const std::string& telefonId, const std::string& mailId);

    std::map<int, std::string> monatsnamen_;
};

// Whether text is a complete transmission time: fourteen digits yyyyMMddhhmmss naming a real
// date and time of day.
bool isUebermittlungszeitpunkt(const std::string& text);

}  // namespace businesslogic
}  // namespace print2
}  // namespace kelo

#endif
