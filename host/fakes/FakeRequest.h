#ifndef KELO_HOST_FAKES_FAKEREQUEST_H
#define KELO_HOST_FAKES_FAKEREQUEST_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/iface/IControlData.h"
#include "host/iface/IHostData.h"
#include "host/iface/IServiceContext.h"

namespace kelo {
namespace host {

namespace iface = kelo::plugin2::iface;

// A service context that counts its destruction into the given counter.
class FakeServiceContext : public iface::IServiceContext {
public:
    explicit FakeServiceContext(int* destroyed = nullptr) : destroyed_(destroyed) {}
    ~FakeServiceContext() override;

private:
    int* destroyed_;
};

// Control data whose texts and flags are plain members; the setters are
// recorded in call order.
class FakeControlData : public iface::IControlData {
public:
    std::string datenart;
    std::string herstellerId;
    std::string vorgang;
    std::string pdfDateiname;
    std::string versandart;
    std::string testmerker;
    std::string fusstext;
    std::string hashcode;
    std::string uebermittlungszeitpunkt;

    bool authentifiziert = false;
    bool fehlerGewuenscht = false;
    bool druckGewuenscht = false;
    bool erfolgsdatenGewuenscht = false;
    bool erfolgsdatenAngefordert = false;
    bool hinweisGewuenscht = false;
    bool teilpruefung = false;
    bool testIDNummerIgnoriert = false;
    bool ohneDokumenttyp = false;
    bool ersteSeiteDruck = false;
    bool vorschau = false;

    // What the setters left, and every setter call as (name, value).
    std::string empfaengerTyp;
    std::string empfaengerId;
    std::vector<std::pair<std::string, std::string>> setterCalls;

    const std::string& getDatenart() const override { return datenart; }
    const std::string& getHerstellerId() const override { return herstellerId; }
    const std::string& getVorgang() const override { return vorgang; }
    const std::string& getPdfDateiname() const override { return pdfDateiname; }
    const std::string& getVersandart() const override { return versandart; }
    const std::string& getTestmerker() const override { return testmerker; }
    const std::string& getFusstext() const override { return fusstext; }
    const std::string& getHashcode() const override { return hashcode; }
    const std::string& getUebermittlungszeitpunkt() const override { return uebermittlungszeitpunkt; }

    bool isAuthentifiziert() const override { return authentifiziert; }
    bool isFehlerGewuenscht() const override { return fehlerGewuenscht; }
    bool isDruckGewuenscht() const override { return druckGewuenscht; }
    bool isErfolgsdatenGewuenscht() const override { return erfolgsdatenGewuenscht; }
    bool isErfolgsdatenAngefordert() const override { return erfolgsdatenAngefordert; }
    bool isHinweisGewuenscht() const override { return hinweisGewuenscht; }
    bool isTeilpruefung() const override { return teilpruefung; }
    bool isTestIDNummerIgnoriert() const override { return testIDNummerIgnoriert; }
    bool isOhneDokumenttyp() const override { return ohneDokumenttyp; }
    bool isErsteSeiteDruck() const override { return ersteSeiteDruck; }
    bool isVorschau() const override { return vorschau; }

    void setEmpfaengerTyp(const std::string& typ) override;
    void setEmpfaengerId(const std::string& id) override;
};

// The request object. It owns its control data and the data-block list it
// receives, and records what the plug-in hands back.
class FakeHostData : public iface::IHostData {
public:
    FakeHostData() = default;
    explicit FakeHostData(std::string declaration) : xml(std::move(declaration)) {}
    FakeHostData(const FakeHostData&) = delete;
    FakeHostData& operator=(const FakeHostData&) = delete;

    // The declaration text; keep it unchanged once a range points into it.
    std::string xml;
    FakeControlData control;

    // Every call of setNutzdatenBereich, and of setNdsXml with the last text.
    std::vector<iface::NutzdatenBereich> bereiche;
    int setNutzdatenCalls = 0;
    int setNdsXmlCalls = 0;
    std::string ndsXml;

    const std::string& getXml() const override { return xml; }
    iface::IControlData* getControlData() override { return &control; }
    iface::INutzdaten* getNutzdaten() override { return nutzdaten_.get(); }
    // Deletes a list held before, unless it is the same one.
    void setNutzdaten(iface::INutzdaten* nutzdaten) override;
    void setNutzdatenBereich(const iface::NutzdatenBereich& bereich) override;
    void setNdsXml(const std::string& text) override;

    // Whether the last range lies inside xml; false when none was set.
    bool lastBereichInsideXml() const;
    // The text of the last range; empty unless it lies inside xml.
    std::string lastBereichText() const;

private:
    std::unique_ptr<iface::INutzdaten> nutzdaten_;
};

}  // namespace host
}  // namespace kelo

#endif
