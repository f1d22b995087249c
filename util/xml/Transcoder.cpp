/*
 * Converts between the parser's UTF-16 units and UTF-8 with a transcoder from the Xerces
 * transcoding service. Construction does not report a failure: it leaves the pointer empty, and
 * get() throws once a conversion asks for the transcoder. The overloads to UTF-8 end in
 * appendUtf8, which copies plain ASCII itself and hands other text to the transcoder; those from
 * UTF-8 end in the pointer-and-length form, which returns a new zero-terminated array. The Xerces
 * platform has to be initialized before a Transcoder is constructed.
 */
#include "util/xml/Transcoder.h"

#include <stdexcept>
#include <vector>

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

namespace kelo {
namespace util {
namespace xml {

namespace {

const XMLSize_t kBlockSize = 4096;

// Fallback text for a failed conversion: one character per unit up to length or a NUL, so "aé"
// gives "a?" and a surrogate pair gives two question marks.
std::string asciiRendition(const XMLCh* text, XMLSize_t length) {
    std::string result;
    result.reserve(length);
    for (XMLSize_t i = 0; i < length && text[i] != 0; ++i) {
        result.push_back(text[i] < 0x80 ? static_cast<char>(text[i]) : '?');
    }
    return result;
}

}  // namespace

Transcoder::Transcoder(int selector) {
    // Without the parser platform there is no transcoding service to ask.
    if (selector != Utf8 || xercesc::XMLPlatformUtils::fgTransService == nullptr) return;
    try {
        xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
        xercesc::XMLTranscoder* made = xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
            "UTF-8", code, kBlockSize, xercesc::XMLPlatformUtils::fgMemoryManager);
        // Whatever came along with an error code is freed and the pointer stays empty; deleting
        // null is harmless.
        if (code != xercesc::XMLTransService::Ok) {
            delete made;
            return;
        }
        transcoder_.reset(made);
    } catch (const xercesc::OutOfMemoryException&) {
        transcoder_.reset();
    }
}

xercesc::XMLTranscoder& Transcoder::get() const {
    if (!transcoder_) {
        throw std::runtime_error("Kein Transkodierer fuer UTF-8 verfuegbar");
    }
    return *transcoder_;
}

void appendUtf8(std::string& out, const XMLCh* text, std::int64_t length, const Transcoder& transcoder,
                TranscodeErrorMode mode) {
    if (text == nullptr || length == 0 || (length < 0 && text[0] == 0)) return;
    xercesc::XMLTranscoder& trans = transcoder.get();
    // ASCII, nearly every text of a declaration, is its own UTF-8: copied unit by unit into
    // the string's own buffer, without the transcoder. Like the transcoded text, the result
    // ends at a NUL.
    const XMLSize_t limit = length < 0 ? ~XMLSize_t(0) : static_cast<XMLSize_t>(length);
    const std::size_t start = out.size();
    XMLSize_t i = 0;
    for (; i < limit; ++i) {
        const XMLCh unit = text[i];
        if (unit == 0) return;
        if (unit >= 0x80) break;
        out.push_back(static_cast<char>(unit));
    }
    if (i == limit) return;
    // The transcoder takes the text from its beginning, so the ASCII units copied so far are
    // removed first. With out "x" and text "aé" the loop adds "a" and stops at 0xE9; out goes back
    // to "x" and both units are converted. This also keeps out unchanged when Throw mode raises.
    out.resize(start);
    const XMLSize_t units = length < 0 ? xercesc::XMLString::stringLen(text) : limit;
    try {
        xercesc::TranscodeToStr converted(text, units, &trans);
        out.append(reinterpret_cast<const char*>(converted.str()));
    } catch (const xercesc::OutOfMemoryException&) {
        // Nothing appended: the empty text.
    } catch (const xercesc::XMLException& e) {
        switch (mode) {
            case TranscodeErrorMode::Ascii:
                out += asciiRendition(text, units);
                break;
            case TranscodeErrorMode::Throw:
                // The parser's message is converted in Empty mode, so a second failure yields an
                // empty message and does not enter this branch again.
                throw std::runtime_error(
                    "Fehler beim Transkodieren von Unicode: \"" +
                    xmlChToUtf8(e.getMessage(), -1, transcoder, TranscodeErrorMode::Empty) +
                    "\" Fehlercode: " + std::to_string(static_cast<int>(e.getCode())));
            case TranscodeErrorMode::Empty:
                break;
        }
    }
}

std::string xmlChToUtf8(const XMLCh* text, std::int64_t length, const Transcoder& transcoder,
                        TranscodeErrorMode mode) {
    std::string result;
    appendUtf8(result, text, length, transcoder, mode);
    return result;
}

std::string xmlChToUtf8(const XMLCh* text, const Transcoder& transcoder, TranscodeErrorMode mode) {
    return xmlChToUtf8(text, -1, transcoder, mode);
}

std::shared_ptr<XMLCh[]> utf8ToXmlCh(const char* bytes, std::size_t length,
                                     const Transcoder& transcoder) {
    xercesc::XMLTranscoder& trans = transcoder.get();
    // A UTF-8 sequence of n bytes gives at most n UTF-16 units (four bytes give two), so length
    // units plus the terminator fit and result[produced] stays inside the array.
    std::shared_ptr<XMLCh[]> result(new XMLCh[length + 1]);
    std::vector<unsigned char> charSizes(length + 1);
    XMLSize_t eaten = 0;
    XMLSize_t produced = 0;
    if (length > 0) {
        produced = trans.transcodeFrom(reinterpret_cast<const XMLByte*>(bytes), length,
                                       result.get(), length + 1, eaten, charSizes.data());
    }
    result[produced] = 0;
    return result;
}

std::shared_ptr<XMLCh[]> utf8ToXmlCh(const std::string& text, const Transcoder& transcoder) {
    return utf8ToXmlCh(text.data(), text.size(), transcoder);
}

std::shared_ptr<XMLCh[]> utf8ToXmlCh(const char* text, const Transcoder& transcoder) {
    // Null becomes length 0, for which the main form does not read the pointer.
    return utf8ToXmlCh(text, text == nullptr ? 0 : std::char_traits<char>::length(text), transcoder);
}

}  // namespace xml
}  // namespace util
}  // namespace kelo
