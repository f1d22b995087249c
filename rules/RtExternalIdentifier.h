#ifndef KELO_RULES_RTEXTERNALIDENTIFIER_H
#define KELO_RULES_RTEXTERNALIDENTIFIER_H

#include "rules/IIdentifier.h"

#include <string>
#include <vector>

namespace tarvekrules_35_0 {

// The runtime's plain identifier, handed out in findings and to other components.
class RtExternalIdentifier : public IIdentifier {
public:
    RtExternalIdentifier(const std::string& name, const std::vector<int>& indices, int usb);
    explicit RtExternalIdentifier(const IIdentifier& other);
    RtExternalIdentifier(const RtExternalIdentifier& other);
    RtExternalIdentifier& operator=(const RtExternalIdentifier& other);
    ~RtExternalIdentifier() override;

    const std::string& getName() const override;
    const std::vector<int>& getIndices() const override;
    int getUsb() const override;
    RtExternalIdentifier* clone() const override;
    virtual void setUsb(int usb);

    void setIndices(const std::vector<int>& indices);

    bool operator==(const RtExternalIdentifier& other) const;
    bool operator!=(const RtExternalIdentifier& other) const { return !(*this == other); }
    // Name (plain string order), then usb, then indices with a prefix first.
    bool operator<(const RtExternalIdentifier& other) const;

private:
    int usb_;
    std::vector<int> indices_;
    std::string name_;
};

} // namespace tarvekrules_35_0

#endif
