#ifndef KELO_HOST_FAKES_XERCESSESSION_H
#define KELO_HOST_FAKES_XERCESSESSION_H

namespace kelo {
namespace host {

// Initialises the XML parser library for as long as it lives. The host makes
// one before its first plug-in call and ends it after its last; a test
// program that parses XML makes one for its whole run.
class XercesSession {
public:
    XercesSession();
    ~XercesSession();
    XercesSession(const XercesSession&) = delete;
    XercesSession& operator=(const XercesSession&) = delete;
};

}  // namespace host
}  // namespace kelo

#endif
