#ifndef KELO_HOST_IFACE_IKEYCHECKER_H
#define KELO_HOST_IFACE_IKEYCHECKER_H

#include <string>

namespace kelo {
namespace plugin2 {
namespace iface {

// Checks a public key for the return transfer; the plug-in deletes it.
class IKeyChecker {
public:
    virtual ~IKeyChecker() {}
    // key: the decoded key bytes. 0 means acceptable, anything else is the
    // host's result code of the refusal.
    virtual int check(const std::string& key) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
