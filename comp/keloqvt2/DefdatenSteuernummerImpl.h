#ifndef KELO_COMP_KELOQVT2_DEFDATENSTEUERNUMMERIMPL_H
#define KELO_COMP_KELOQVT2_DEFDATENSTEUERNUMMERIMPL_H

// The host's tax-office and Land data presented through the rules runtime's
// definitions interface, for the verifiers of tax numbers, tax-office
// numbers and country codes. One adapter lives on the stack of one rule run
// and borrows the host's lookup for that time. Each record it hands out is
// refilled by the next call of the same operation, so an adapter is not
// safe for use by two threads at once.

#include <cstdint>
#include <string>
#include <vector>

#include "host/iface/IHostLookup.h"
#include "rules/IDefdatenSteuernummer.h"

namespace kelo {
namespace qvt2 {

class FormatierungImpl : public tarvekrules_35_0::IFormatierung {
public:
    int getStellenGruppe2() const override { return stellenGruppe2_; }
    int getStellenFinanzamt() const override { return stellenFinanzamt_; }
    int getStellenZusatz() const override { return stellenZusatz_; }
    int getStellenGruppe3() const override { return stellenGruppe3_; }
    const std::string& getVorspann() const override { return vorspann_; }
    const std::string& getTrenner1() const override { return trenner1_; }
    const std::string& getTrenner2() const override { return trenner2_; }
    const std::string& getTrenner3() const override { return trenner3_; }
    // Copies the host's record.
    void assign(const kelo::plugin2::iface::IFormatierungDaten& daten);

private:
    std::int32_t stellenGruppe2_ = 0;
    std::int32_t stellenFinanzamt_ = 0;
    std::int32_t stellenZusatz_ = 0;
    std::int32_t stellenGruppe3_ = 0;
    std::string vorspann_;
    std::string trenner1_;
    std::string trenner2_;
    std::string trenner3_;
};

class FinanzamtAdresseImpl : public tarvekrules_35_0::IFinanzamtAdresse {
public:
    const std::string& getStrasse() const override { return strasse_; }
    const std::string& getPlz() const override { return plz_; }
    const std::string& getOrt() const override { return ort_; }
    const std::string& getName() const override { return name_; }
    // Fills the record from the host's answer for the tax office; an office
    // the host does not know leaves every text empty.
    void fill(kelo::plugin2::iface::IHostLookup& lookup, int finanzamtsnummer);

private:
    std::string strasse_;
    std::string plz_;
    std::string ort_;
    std::string name_;
};

class PruefziffernverfahrenDefinitionImpl : public tarvekrules_35_0::IPruefziffernverfahrenDefinition {
public:
    const std::string& getName() const override { return name_; }
    const std::vector<int>& getFaktoren() const override { return faktoren_; }
    const std::vector<int>& getSummanden() const override { return summanden_; }
    void assign(const kelo::plugin2::iface::IPruefziffernverfahrenDaten& daten);

private:
    std::string name_;
    std::vector<int> faktoren_;
    std::vector<int> summanden_;
};

class DefdatenSteuernummerImpl : public tarvekrules_35_0::IDefdatenSteuernummer {
public:
    explicit DefdatenSteuernummerImpl(kelo::plugin2::iface::IHostLookup* lookup);

    const tarvekrules_35_0::IFormatierung* getFormatierung(int bundeslandnummer) const override;
    bool istGueltigeBundesfinanzamtsnummer(int finanzamtsnummer) const override;
    const tarvekrules_35_0::IPruefziffernverfahrenDefinition* getPruefziffernverfahren(
        int bundeslandnummer, int finanzamtsnummer, int gruppe2) const override;
    const tarvekrules_35_0::IFinanzamtAdresse* getFinanzamtAdresse(int finanzamtsnummer) const override;
    std::string getLandZuFinanzamt(int finanzamtsnummer) const override;
    const Negativmuster& getNegativmuster(int bundeslandnummer) const override;
    bool istGueltigesLaenderkuerzel(const std::string& laenderkuerzel) const override;

private:
    kelo::plugin2::iface::IHostLookup* lookup_;
    // The last answers, refilled on every call (the interface is const for
    // its callers).
    mutable Negativmuster textpaare_;
    mutable FormatierungImpl formatierung_;
    mutable FinanzamtAdresseImpl adresse_;
    mutable PruefziffernverfahrenDefinitionImpl verfahren_;
};

// The bytes '0' to '9' of the text, in their order.
std::string digitsOnly(const std::string& text);

}  // namespace qvt2
}  // namespace kelo

#endif
