#ifndef KELO_COMP_KELOQVT2_QVTERKLDATEN_H
#define KELO_COMP_KELOQVT2_QVTERKLDATEN_H

#include <map>
#include <stdexcept>
#include <string>

#include "comp/keloqvt2/QVTDaten.h"
#include "comp/keloqvt2/QVTIdentifier.h"

namespace kelo {
namespace qvt2 {

// A second private identification number for one field identifier.
class PrivateKennnummerFehler : public std::runtime_error {
public:
    explicit PrivateKennnummerFehler(const std::string& message);
};

// Prefix of the names under which the Vorsatz values are stored in the
// value map (indices [1, 1], no sub-area).
const std::string VORSATZ_PFAD = "/Vorsatzdat/Vorsatzdaten/";

// The data block of one declaration: a QVTDaten that also holds the texts of
// its Vorsatz and Rueckuebermittlung, the Telenummer, the private
// identification numbers of fields and the fields whose sub-area text was
// unusable. The thirteen Vorsatz values are ordinary entries of the value
// map, so that they show in getValue, iteration and dump like any field.
class QVTErklDaten : public QVTDaten {
public:
    typedef std::map<QVTIdentifier, std::string, QVTIdentifierOrder> FeldTexte;

    QVTErklDaten();
    ~QVTErklDaten() override;

    using QVTDaten::getPath;
    // Short name, "/", first index, ".", last index and, in a sub-area, "@"
    // and its number, e.g. Kz81/1.3@2; the path prefix is not used.
    std::string getPath(const tarvekrules_35_0::IIdentifier& id) const override;
    void dump() const override;

    // The Vorsatz values; the empty text when absent.
    virtual std::string getUnterfallart() const;
    virtual std::string getOrdNrArt() const;
    virtual std::string getVorgang() const;
    virtual std::string getStNr() const;
    virtual std::string getID() const;
    virtual std::string getIDEhefrau() const;
    virtual std::string getZeitraum() const;
    virtual std::string getErstelldatum() const;
    virtual std::string getErstellzeit() const;
    virtual std::string getAbsName() const;
    virtual std::string getAbsStr() const;
    virtual std::string getAbsPlz() const;
    virtual std::string getAbsOrt() const;

    // Each replaces an earlier value.
    virtual void setUnterfallart(const std::string& value);
    virtual void setOrdNrArt(const std::string& value);
    virtual void setVorgang(const std::string& value);
    virtual void setStNr(const std::string& value);
    virtual void setID(const std::string& value);
    virtual void setIDEhefrau(const std::string& value);
    virtual void setZeitraum(const std::string& value);
    virtual void setErstelldatum(const std::string& value);
    virtual void setErstellzeit(const std::string& value);
    virtual void setAbsName(const std::string& value);
    virtual void setAbsStr(const std::string& value);
    virtual void setAbsPlz(const std::string& value);
    virtual void setAbsOrt(const std::string& value);

    const std::string& getCopyright() const { return copyright_; }
    void setCopyright(const std::string& text) { copyright_ = text; }
    const std::string& getBescheid() const { return bescheid_; }
    void setBescheid(const std::string& text) { bescheid_ = text; }
    const std::string& getArtRueckuebermittlung() const { return artRueckuebermittlung_; }
    void setArtRueckuebermittlung(const std::string& text) { artRueckuebermittlung_ = text; }
    const std::string& getSchluesselRueckuebermittlung() const { return schluesselRueckuebermittlung_; }
    void setSchluesselRueckuebermittlung(const std::string& text) { schluesselRueckuebermittlung_ = text; }
    const std::string& getAdresseRueckuebermittlung() const { return adresseRueckuebermittlung_; }
    void setAdresseRueckuebermittlung(const std::string& text) { adresseRueckuebermittlung_ = text; }
    const std::string& getTeleNummer() const { return teleNummer_; }
    void setTeleNummer(const std::string& text) { teleNummer_ = text; }
    const std::string& getVersionsnummerDatensatz() const { return versionsnummerDatensatz_; }
    void setVersionsnummerDatensatz(const std::string& text) { versionsnummerDatensatz_ = text; }

    // PrivateKennnummerFehler when the field has one already; the first stays.
    void setPrivateKennnummer(const tarvekrules_35_0::IIdentifier& field, std::string kennnummer);
    // The empty text when the field has none.
    std::string getPrivateKennnummer(const tarvekrules_35_0::IIdentifier& field) const;

    // Keeps the first text for a field.
    void addUngueltigesUsbFeld(const tarvekrules_35_0::IIdentifier& field, std::string text);
    const FeldTexte& getUngueltigeUsbFelder() const { return ungueltigeUsbFelder_; }

private:
    // name: a full value-map name that outlives every block.
    std::string vorsatzWert(const std::string& name) const;
    void setVorsatzWert(const std::string& name, const std::string& value);

    std::string copyright_;
    std::string bescheid_;
    std::string artRueckuebermittlung_;
    std::string schluesselRueckuebermittlung_;
    std::string adresseRueckuebermittlung_;
    std::string teleNummer_;
    std::string versionsnummerDatensatz_;
    FeldTexte privateKennnummern_;
    FeldTexte ungueltigeUsbFelder_;
};

}  // namespace qvt2
}  // namespace kelo

#endif
