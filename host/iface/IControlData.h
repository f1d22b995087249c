#ifndef KELO_HOST_IFACE_ICONTROLDATA_H
#define KELO_HOST_IFACE_ICONTROLDATA_H

#include <string>

namespace kelo {
namespace plugin2 {
namespace iface {

// What the caller asked for with one request, and where the plug-in leaves
// the request's transfer recipient. Owned by the request object.
class IControlData {
public:
    virtual ~IControlData() {}

    virtual const std::string& getDatenart() const = 0;
    virtual const std::string& getHerstellerId() const = 0;
    // The operation, e.g. "send-NoSig".
    virtual const std::string& getVorgang() const = 0;
    // Requested name of the PDF output file; may hold "%t" for the ticket.
    virtual const std::string& getPdfDateiname() const = 0;
    // Sending mode; the print preparation only logs it.
    virtual const std::string& getVersandart() const = 0;
    virtual const std::string& getTestmerker() const = 0;
    // Footer text of a printout.
    virtual const std::string& getFusstext() const = 0;
    // Hash code printed on a printout.
    virtual const std::string& getHashcode() const = 0;
    // Transmission time as fourteen digits: yyyyMMddhhmmss; may be empty.
    virtual const std::string& getUebermittlungszeitpunkt() const = 0;

    virtual bool isAuthentifiziert() const = 0;
    virtual bool isFehlerGewuenscht() const = 0;
    virtual bool isDruckGewuenscht() const = 0;
    virtual bool isErfolgsdatenGewuenscht() const = 0;
    virtual bool isErfolgsdatenAngefordert() const = 0;
    virtual bool isHinweisGewuenscht() const = 0;
    // Only the first form section is to be checked.
    virtual bool isTeilpruefung() const = 0;
    virtual bool isTestIDNummerIgnoriert() const = 0;
    // A printout without document type.
    virtual bool isOhneDokumenttyp() const = 0;
    // Only the first page is printed.
    virtual bool isErsteSeiteDruck() const = 0;
    // A preview printout.
    virtual bool isVorschau() const = 0;

    // The request's transfer recipient, set by the plug-in.
    virtual void setEmpfaengerTyp(const std::string& typ) = 0;
    virtual void setEmpfaengerId(const std::string& id) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
