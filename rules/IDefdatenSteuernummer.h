#ifndef KELO_RULES_IDEFDATENSTEUERNUMMER_H
#define KELO_RULES_IDEFDATENSTEUERNUMMER_H

#include <string>
#include <utility>
#include <vector>

namespace tarvekrules_35_0 {

// Display form of tax numbers in one Land. The four texts are fragments of a
// regular expression and are used exactly as they stand, so a separator that
// is special there must come escaped.
class IFormatierung {
public:
    virtual ~IFormatierung() {}
    // Digits of the second number group.
    virtual int getStellenGruppe2() const = 0;
    // Digits of the tax office number that the display form shows.
    virtual int getStellenFinanzamt() const = 0;
    // Carried along with the display form; no verifier reads it.
    virtual int getStellenZusatz() const = 0;
    // Digits of the third number group.
    virtual int getStellenGruppe3() const = 0;
    virtual const std::string& getVorspann() const = 0;
    // Between tax office part and second group.
    virtual const std::string& getTrenner1() const = 0;
    // Between second and third group.
    virtual const std::string& getTrenner2() const = 0;
    // Between third group and check digit.
    virtual const std::string& getTrenner3() const = 0;
};

// One check-digit procedure: its name, twelve factors and twelve summands.
class IPruefziffernverfahrenDefinition {
public:
    virtual ~IPruefziffernverfahrenDefinition() {}
    virtual const std::string& getName() const = 0;
    virtual const std::vector<int>& getFaktoren() const = 0;
    virtual const std::vector<int>& getSummanden() const = 0;
};

// Address of a tax office; the verifiers do not read it.
class IFinanzamtAdresse {
public:
    virtual ~IFinanzamtAdresse() {}
    virtual const std::string& getStrasse() const = 0;
    virtual const std::string& getPlz() const = 0;
    virtual const std::string& getOrt() const = 0;
    virtual const std::string& getName() const = 0;
};

// Tax-office definitions of the host, handed to the predefined-type verifiers
// through the format check context. Returned records and lists belong to the
// definitions object; a returned record may be refilled by the next call of
// the same operation.
class IDefdatenSteuernummer {
public:
    // Entries of the negative-pattern list: the first text is a regular
    // expression over the thirteen-digit internal tax number.
    typedef std::vector<std::pair<std::string, std::string> > Negativmuster;

    virtual ~IDefdatenSteuernummer() {}
    virtual const IFormatierung* getFormatierung(int bundeslandnummer) const = 0;
    virtual bool istGueltigeBundesfinanzamtsnummer(int finanzamtsnummer) const = 0;
    virtual const IPruefziffernverfahrenDefinition* getPruefziffernverfahren(
        int bundeslandnummer, int finanzamtsnummer, int gruppe2) const = 0;
    virtual const IFinanzamtAdresse* getFinanzamtAdresse(int finanzamtsnummer) const = 0;
    virtual std::string getLandZuFinanzamt(int finanzamtsnummer) const = 0;
    virtual const Negativmuster& getNegativmuster(int bundeslandnummer) const = 0;
    virtual bool istGueltigesLaenderkuerzel(const std::string& laenderkuerzel) const = 0;
};

}  // namespace tarvekrules_35_0

#endif
