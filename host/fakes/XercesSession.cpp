/*
 * Ties starting and ending the Xerces platform to the lifetime of one object.
 */
#include "host/fakes/XercesSession.h"

#include <xercesc/util/PlatformUtils.hpp>

namespace kelo {
namespace host {

XercesSession::XercesSession() {
    xercesc::XMLPlatformUtils::Initialize();
}

XercesSession::~XercesSession() {
    xercesc::XMLPlatformUtils::Terminate();
}

}  // namespace host
}  // namespace kelo
