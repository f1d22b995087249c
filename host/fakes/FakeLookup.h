#ifndef KELO_HOST_FAKES_FAKELOOKUP_H
#define KELO_HOST_FAKES_FAKELOOKUP_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/iface/IHostLookup.h"

namespace kelo {
namespace host {

namespace iface = kelo::plugin2::iface;

// Plain records behind the lookup's two record interfaces.
class FakeFormatierung : public iface::IFormatierungDaten {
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

class FakePruefziffernverfahren : public iface::IPruefziffernverfahrenDaten {
public:
    std::string name;
    std::vector<int> faktoren;
    std::vector<int> summanden;

    const std::string& getName() const override { return name; }
    const std::vector<int>& getFaktoren() const override { return faktoren; }
    const std::vector<int>& getSummanden() const override { return summanden; }
};

// Tax-office and Land data from small tables of made-up offices. The tables
// are public so that a test can change them; the constructor fills them with
// five Laender by their two-digit numbers:
//
//   11 "BE"  FF/BBB/BBBBP   modifiziertes 11er-Verfahren   office 1101
//   28 "BW"  FFBBBB/BBBP    2er-Verfahren                  offices 2801, 2802
//   51 "NW"  FFF/BBBB/BBBP  11er-Verfahren-NRW             office 5101
//   91 "BY"  FFF/BBB/BBBBP  11er-Verfahren                 office 9101
//   92 "BY"  FFF/BBB/BBBBP  11er-Verfahren                 office 9201
//
// Land 91 has the negative pattern "9199[0-9]{9}". An unknown Land gives
// records of zeros and empty texts.
class FakeHostLookup : public iface::IHostLookup {
public:
    struct Finanzamt {
        std::string name;
        std::string namensZusatz;
        std::string strasse;
        std::string plz;
        std::string ort;
    };

    FakeHostLookup();

    std::map<int, Finanzamt> finanzaemter;
    std::map<int, std::string> laender;
    std::map<int, FakeFormatierung> formatierungen;
    std::map<int, FakePruefziffernverfahren> verfahren;
    std::map<int, Textpaare> negativmuster;
    std::set<std::string> laenderkuerzel;
    std::set<std::string> telenummerSperrliste;

    // The number text must consist of digits only.
    int getFinanzamtDaten(const std::string& finanzamtsnummer, std::string& name,
                          std::string& namensZusatz, std::string& strasse, std::string& plz,
                          std::string& ort, int flags) override;
    bool istFinanzamtBekannt(int finanzamtsnummer) override;
    std::string getLandZuFinanzamt(int bundeslandnummer) override;
    iface::IFormatierungDaten* getFormatierung(int bundeslandnummer) override;
    // The procedure depends on the Land alone.
    iface::IPruefziffernverfahrenDaten* getPruefziffernverfahren(int bundeslandnummer,
                                                                 int finanzamtsnummer,
                                                                 int gruppe2) override;
    Textpaare getTextpaare(int bundeslandnummer) override;
    bool istLaenderkuerzelBekannt(const std::string& laenderkuerzel) override;
    std::set<std::string> getTelenummerSperrliste() override;
    // Thirteen digits with 0 at the fifth place, of a Land with a display
    // form: that form without the trailing "@" and Land number.
    int formatSteuernummer(const std::string& steuernummer, std::string& formatted) override;
};

}  // namespace host
}  // namespace kelo

#endif
