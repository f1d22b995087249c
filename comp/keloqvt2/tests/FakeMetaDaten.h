#ifndef KELO_COMP_KELOQVT2_TESTS_FAKEMETADATEN_H
#define KELO_COMP_KELOQVT2_TESTS_FAKEMETADATEN_H

// Small stand-ins for the data kind's metadata: field and container
// entities made of a value map, and a registry that knows a handful of field
// numbers and answers "MetaFeld" by number or by path.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <boost/any.hpp>

#include "rules/IMetaContainer.h"
#include "rules/IMetaDatenartVZApp.h"
#include "rules/IMetaFeld.h"

namespace kelo {
namespace qvt2 {
namespace test {

// Metadata entity values by key; a key not in the map holds nothing.
typedef std::map<std::string, boost::any> Werte;

inline const boost::any& lookUp(const Werte& werte, const std::string& key) {
    static const boost::any none;
    const Werte::const_iterator found = werte.find(key);
    return found == werte.end() ? none : found->second;
}

// A field entity that answers getWert from its values.
class WerteMetaFeld : public tarvekrules_35_0::IMetaFeld {
public:
    explicit WerteMetaFeld(Werte werte) : werte(std::move(werte)) {}

    // The values by key.
    Werte werte;

    const std::set<std::string>& getSchluessel() const override {
        static const std::set<std::string> keys;
        return keys;
    }
    const std::string& getName() const override {
        static const std::string name("WerteMetaFeld");
        return name;
    }
    const boost::any& getWert(const std::string& key) const override { return lookUp(werte, key); }
    const std::string& getSbKzWert(const IndexListe&, const std::string&) const override {
        static const std::string none;
        return none;
    }
    boost::any getWertParams(const std::string&, const std::vector<boost::any>&) const override {
        return boost::any();
    }
    const SbKzPaar& getSbKzEintrag(const IndexListe&, const std::string&) const override {
        static const SbKzPaar none;
        return none;
    }
    std::string convert(const std::string& wert, const tarvekrules_35_0::DarstellungsInformation&,
                        bool, const tarvekrules_35_0::IDefdatenSteuernummer*) const override {
        return wert;
    }
};

// A field entity with its path; further values go into werte.
class FakeMetaFeld : public WerteMetaFeld {
public:
    // pfadName: the value under "PfadName"; an empty any for none.
    explicit FakeMetaFeld(const boost::any& pfadName)
        : WerteMetaFeld(Werte{{tarvekrules_35_0::IMetaFeld::KEY_PfadName, pfadName}}) {}
};

// A container entity that answers getWert from its values.
class WerteMetaContainer : public tarvekrules_35_0::IMetaContainer {
public:
    explicit WerteMetaContainer(Werte werte) : werte_(std::move(werte)) {}

    const std::set<std::string>& getSchluessel() const override {
        static const std::set<std::string> keys;
        return keys;
    }
    const std::string& getName() const override {
        static const std::string name("WerteMetaContainer");
        return name;
    }
    const boost::any& getWert(const std::string& key) const override { return lookUp(werte_, key); }

private:
    Werte werte_;
};

class FakeMetaDaten : public tarvekrules_35_0::IMetaDatenartVZApp {
public:
    // Knows 3000901, 3000902, 3001401 (Usb form) and 3000903 whose path is
    // missing.
    FakeMetaDaten() {
        addFeld("3000901", std::string("/USt2A/Allgemeine_Angaben/3000901"));
        addFeld("3000902", std::string("/USt2A/Allgemeine_Angaben/3000902"));
        addFeld("3001401", std::string("/USt2A/Anlage_UR/3001401"));
        addFeld("3000903", boost::any());
    }

    void addFeld(const std::string& nr, const boost::any& pfadName) {
        felder_[nr] = std::make_shared<FakeMetaFeld>(pfadName);
        if (const std::string* pfad = boost::any_cast<std::string>(&pfadName)) {
            felder_[*pfad] = felder_[nr];
        }
    }

    const std::set<std::string>& getSchluessel() const override {
        static const std::set<std::string> keys{KEY_MetaFeld};
        return keys;
    }
    const std::string& getName() const override {
        static const std::string name("FakeMetaDaten");
        return name;
    }
    const boost::any& getWert(const std::string&) const override {
        static const boost::any none;
        return none;
    }
    boost::any getWertParams(const std::string& key,
                             const std::vector<boost::any>& parameter) const override {
        gefragt.push_back(key);
        const tarvekrules_35_0::IMetaFeld* feld = nullptr;
        if (key == KEY_MetaFeld && parameter.size() == 1) {
            const auto found = felder_.find(boost::any_cast<std::string>(parameter[0]));
            if (found != felder_.end()) {
                feld = found->second.get();
            }
        }
        return boost::any(feld);
    }

    // The keys asked for, in order.
    mutable std::vector<std::string> gefragt;

private:
    std::map<std::string, std::shared_ptr<FakeMetaFeld>> felder_;
};

}  // namespace test
}  // namespace qvt2
}  // namespace kelo

#endif
