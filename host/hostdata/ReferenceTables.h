#ifndef KELO_HOST_HOSTDATA_REFERENCETABLES_H
#define KELO_HOST_HOSTDATA_REFERENCETABLES_H

// The stand-in host's reference data as plain tables: tax offices, the Land
// of each office prefix, the tax-number display form and check-digit
// procedure of each Land, negative patterns, known country codes, the
// Telenummer block list and the message catalogue. It answers the host
// lookups the plug-in makes from those tables. The tables are public so that
// a loader or a test can fill them; the object owns them. Not safe for
// concurrent use while the tables change; concurrent lookups on unchanged
// tables are safe.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/iface/IHostLookup.h"
#include "host/iface/IMessageCatalogue.h"

namespace kelo {
namespace host {

namespace iface = kelo::plugin2::iface;

// Display form of tax numbers in one Land.
class FormatierungRecord : public iface::IFormatierungDaten {
public:
    int stellenGruppe2 = 0;
    int stellenFinanzamt = 0;
    int stellenZusatz = 0;
    int stellenGruppe3 = 0;
    std::string vorspann;
    std::string trenner1;
    std::string trenner2;
    std::string trenner3;

    int getStellenGruppe2() const override { return stellenGruppe2; }
    int getStellenFinanzamt() const override { return stellenFinanzamt; }
    int getStellenZusatz() const override { return stellenZusatz; }
    int getStellenGruppe3() const override { return stellenGruppe3; }
    const std::string& getVorspann() const override { return vorspann; }
    const std::string& getTrenner1() const override { return trenner1; }
    const std::string& getTrenner2() const override { return trenner2; }
    const std::string& getTrenner3() const override { return trenner3; }
};

// A check-digit procedure: its name, twelve factors and twelve summands.
class VerfahrenRecord : public iface::IPruefziffernverfahrenDaten {
public:
    std::string name;
    std::vector<int> faktoren;
    std::vector<int> summanden;

    const std::string& getName() const override { return name; }
    const std::vector<int>& getFaktoren() const override { return faktoren; }
    const std::vector<int>& getSummanden() const override { return summanden; }
};

class ReferenceTables : public iface::IHostLookup, public iface::IMessageCatalogue {
public:
    struct Finanzamt {
        std::string name;
        std::string namensZusatz;
        std::string strasse;
        std::string plz;
        std::string ort;
    };

    // Keyed by the four-digit tax office number.
    std::map<int, Finanzamt> finanzaemter;
    // Keyed by the two-digit Bundeslandnummer (the office number's prefix).
    std::map<int, std::string> laender;
    std::map<int, FormatierungRecord> formatierungen;
    std::map<int, VerfahrenRecord> verfahren;
    std::map<int, Textpaare> negativmuster;
    std::set<std::string> laenderkuerzel;
    std::set<std::string> telenummerSperrliste;
    std::map<int, std::string> meldungen;

    // The number text must consist of digits only.
    int getFinanzamtDaten(const std::string& finanzamtsnummer, std::string& name,
                          std::string& namensZusatz, std::string& strasse, std::string& plz,
                          std::string& ort, int flags) override;
    bool istFinanzamtBekannt(int finanzamtsnummer) override;
    std::string getLandZuFinanzamt(int bundeslandnummer) override;
    // An unknown Land gives a record of zeros and empty texts.
    iface::IFormatierungDaten* getFormatierung(int bundeslandnummer) override;
    // The procedure depends on the Land alone.
    iface::IPruefziffernverfahrenDaten* getPruefziffernverfahren(int bundeslandnummer,
                                                                 int finanzamtsnummer,
                                                                 int gruppe2) override;
    Textpaare getTextpaare(int bundeslandnummer) override;
    bool istLaenderkuerzelBekannt(const std::string& laenderkuerzel) override;
    std::set<std::string> getTelenummerSperrliste() override;
    // Thirteen digits with 0 at the fifth place, of a Land with a display
    // form: that form without the trailing "@" and Land number. The
    // separators are regular-expression fragments; their escapes are dropped.
    int formatSteuernummer(const std::string& steuernummer, std::string& formatted) override;
    // An id without text answers "Meldung " followed by the id.
    std::string getText(int id) override;
};

}  // namespace host
}  // namespace kelo

#endif
