#ifndef KELO_UTIL_XML_TRANSCODER_H
#define KELO_UTIL_XML_TRANSCODER_H

#include <cstdint>
#include <memory>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class XMLTranscoder;
XERCES_CPP_NAMESPACE_END

namespace kelo {
namespace util {
namespace xml {

// What xmlChToUtf8 does when the parser's transcoder reports an error.
enum class TranscodeErrorMode : int {
    Ascii = 0,  // ASCII rendition, every unit from 0x80 up as "?"
    Throw = 1,  // std::runtime_error
    Empty = 2,  // the empty text
};

// A transcoder of the parser's transcoding service; copies share it and the
// last copy releases it. Selector 0 (the only one) is UTF-8. Not safe for
// concurrent use: a transcoder and its copies serve one thread at a time.
class Transcoder {
public:
    static const int Utf8 = 0;

    explicit Transcoder(int selector = Utf8);

    // The parser's transcoder; throws std::runtime_error when none could be
    // made, so that a broken transcoder fails loudly on use.
    xercesc::XMLTranscoder& get() const;

private:
    std::shared_ptr<xercesc::XMLTranscoder> transcoder_;
};

// Converts length UTF-16 units (-1: up to the terminating zero) to UTF-8.
std::string xmlChToUtf8(const XMLCh* text, std::int64_t length, const Transcoder& transcoder,
                        TranscodeErrorMode mode);
// Appends what xmlChToUtf8 returns to out, in out's own buffer, so that a caller that keeps
// the string converts text after text without allocating. When the conversion fails in Throw
// mode, out is unchanged.
void appendUtf8(std::string& out, const XMLCh* text, std::int64_t length, const Transcoder& transcoder,
                TranscodeErrorMode mode);
// Converts a zero-terminated text (a null pointer gives the empty text).
std::string xmlChToUtf8(const XMLCh* text, const Transcoder& transcoder, TranscodeErrorMode mode);

// Converts length UTF-8 bytes to a new zero-terminated UTF-16 array.
std::shared_ptr<XMLCh[]> utf8ToXmlCh(const char* bytes, std::size_t length,
                                     const Transcoder& transcoder);
std::shared_ptr<XMLCh[]> utf8ToXmlCh(const std::string& text, const Transcoder& transcoder);
std::shared_ptr<XMLCh[]> utf8ToXmlCh(const char* text, const Transcoder& transcoder);

}  // namespace xml
}  // namespace util
}  // namespace kelo

#endif
