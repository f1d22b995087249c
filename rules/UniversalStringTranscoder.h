#ifndef KELO_RULES_UNIVERSALSTRINGTRANSCODER_H
#define KELO_RULES_UNIVERSALSTRINGTRANSCODER_H

#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class XMLTranscoder;
XERCES_CPP_NAMESPACE_END

namespace tarvekrules_35_0 {

const std::string KODIERUNG_UTF8("UTF-8");
const std::string KODIERUNG_ISO_8859_15("ISO-8859-15");

// UTF-8 to ISO-8859-15 (and UTF-16 to either) through Xerces-C++, which
// must be initialised. Built on the stack for one conversion.
class UniversalStringTranscoder {
public:
    // Throws std::runtime_error when a transcoder cannot be made.
    explicit UniversalStringTranscoder(bool zielUtf8);
    UniversalStringTranscoder(const UniversalStringTranscoder&) = delete;
    UniversalStringTranscoder& operator=(const UniversalStringTranscoder&) = delete;
    virtual ~UniversalStringTranscoder();

    // UTF-8 to ISO-8859-15. Xerces' transcoding errors (malformed input, a
    // character ISO-8859-15 lacks) pass to the caller.
    std::string transcode(const std::string& utf8Text);
    // Zero-terminated UTF-16 to UTF-8 or ISO-8859-15, as zielUtf8 says.
    std::string toZielkodierung(const XMLCh* utf16Text);

private:
    bool zielUtf8;
    XERCES_CPP_NAMESPACE::XMLTranscoder* utf8Transcoder;
    XERCES_CPP_NAMESPACE::XMLTranscoder* isoTranscoder;
};

}  // namespace tarvekrules_35_0

#endif
