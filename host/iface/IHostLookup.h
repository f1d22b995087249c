#ifndef KELO_HOST_IFACE_IHOSTLOOKUP_H
#define KELO_HOST_IFACE_IHOSTLOOKUP_H

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kelo {
namespace plugin2 {
namespace iface {

// Display form of tax numbers in one Land. The texts are fragments of a
// regular expression (special characters come escaped).
class IFormatierungDaten {
public:
    virtual ~IFormatierungDaten() {}
    virtual int getStellenGruppe2() const = 0;
    virtual int getStellenFinanzamt() const = 0;
    virtual int getStellenZusatz() const = 0;
    virtual int getStellenGruppe3() const = 0;
    virtual const std::string& getVorspann() const = 0;
    virtual const std::string& getTrenner1() const = 0;
    virtual const std::string& getTrenner2() const = 0;
    virtual const std::string& getTrenner3() const = 0;
};

// A check-digit procedure of tax numbers: its name, factors and summands.
class IPruefziffernverfahrenDaten {
public:
    virtual ~IPruefziffernverfahrenDaten() {}
    virtual const std::string& getName() const = 0;
    virtual const std::vector<int>& getFaktoren() const = 0;
    virtual const std::vector<int>& getSummanden() const = 0;
};

// The host's tax-office and Land data, handed to the processing and print
// operations.
class IHostLookup {
public:
    typedef std::vector<std::pair<std::string, std::string> > Textpaare;

    virtual ~IHostLookup() {}
    // The tax office of the number text: its name, the name's continuation and
    // three address texts (street, postcode, town). 0 when found; otherwise
    // the outputs are left as they were. flags are the host's, 0 for none.
    virtual int getFinanzamtDaten(const std::string& finanzamtsnummer, std::string& name,
                                  std::string& namensZusatz, std::string& strasse,
                                  std::string& plz, std::string& ort, int flags) = 0;
    virtual bool istFinanzamtBekannt(int finanzamtsnummer) = 0;
    // The Land of a tax office's leading two digits, empty when unknown.
    virtual std::string getLandZuFinanzamt(int bundeslandnummer) = 0;
    // A new record, never null; the caller deletes it.
    virtual IFormatierungDaten* getFormatierung(int bundeslandnummer) = 0;
    // The procedure that applies; a new record, never null; the caller
    // deletes it.
    virtual IPruefziffernverfahrenDaten* getPruefziffernverfahren(int bundeslandnummer,
                                                                  int finanzamtsnummer,
                                                                  int gruppe2) = 0;
    // Negative patterns of the Land: the first text of each pair is a regular
    // expression over the thirteen-digit internal tax number.
    virtual Textpaare getTextpaare(int bundeslandnummer) = 0;
    virtual bool istLaenderkuerzelBekannt(const std::string& laenderkuerzel) = 0;
    // Texts that a generated Telenummer must not contain.
    virtual std::set<std::string> getTelenummerSperrliste() = 0;
    // The thirteen-digit internal tax number in the print form of its Land.
    // 0 on success; otherwise formatted is left as it was.
    virtual int formatSteuernummer(const std::string& steuernummer, std::string& formatted) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
