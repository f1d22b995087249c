/*
 * Converts text between encodings with two Xerces transcoders, which each object creates in its
 * constructor and owns until its destructor. UTF-8 input is first decoded to UTF-16 and then
 * encoded with the ISO transcoder, while UTF-16 input goes straight to the target chosen at
 * construction. Xerces must be initialised before an object is created, and malformed input raises
 * an exception.
 */
#include "rules/UniversalStringTranscoder.h"

#include <stdexcept>
#include <vector>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/UTFDataFormatException.hpp>
#include <xercesc/util/XMLString.hpp>

namespace tarvekrules_35_0 {

namespace xc = XERCES_CPP_NAMESPACE;

namespace {

xc::XMLTranscoder* erzeugeTranscoder(const std::string& kodierung) {
    // Widens byte by byte, which is right for encoding names in plain ASCII.
    const std::basic_string<XMLCh> name(kodierung.begin(), kodierung.end());
    // Starts as a failure, so that a missing service ends in the exception below.
    xc::XMLTransService::Codes code = xc::XMLTransService::InternalFailure;
    xc::XMLTranscoder* transcoder = nullptr;
    // Without an initialised Xerces there is no service to ask.
    if (xc::XMLPlatformUtils::fgTransService != nullptr) {
        transcoder = xc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
            name.c_str(), code, 4096, xc::XMLPlatformUtils::fgMemoryManager);
    }
    if (code != xc::XMLTransService::Ok || transcoder == nullptr) {
        delete transcoder;
        throw std::runtime_error("Could not create " + kodierung + "-std::string transcoder.");
    }
    return transcoder;
}

std::string ausUtf16(xc::XMLTranscoder& transcoder, const XMLCh* text, XMLSize_t laenge) {
    if (laenge == 0) {
        return std::string();
    }
    // Four bytes per UTF-16 unit are ample: UTF-8 needs at most three for a single unit and four
    // for a surrogate pair.
    std::vector<XMLByte> puffer(4 * laenge + 1);
    XMLSize_t gelesen = 0;
    // UnRep_Throw raises an exception for a character the target encoding lacks, instead of
    // writing a substitute.
    const XMLSize_t geschrieben = transcoder.transcodeTo(text, laenge, puffer.data(), 4 * laenge,
                                                         gelesen, xc::XMLTranscoder::UnRep_Throw);
    return std::string(reinterpret_cast<const char*>(puffer.data()), geschrieben);
}

}  // namespace

UniversalStringTranscoder::UniversalStringTranscoder(bool zielUtf8)
    : zielUtf8(zielUtf8), utf8Transcoder(nullptr), isoTranscoder(nullptr) {
    utf8Transcoder = erzeugeTranscoder(KODIERUNG_UTF8);
    try {
        isoTranscoder = erzeugeTranscoder(KODIERUNG_ISO_8859_15);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the first
        // transcoder must be freed here.
        delete utf8Transcoder;
        throw;
    }
}

UniversalStringTranscoder::~UniversalStringTranscoder() {
    delete isoTranscoder;
    delete utf8Transcoder;
}

std::string UniversalStringTranscoder::transcode(const std::string& utf8Text) {
    const XMLSize_t laenge = utf8Text.size();
    if (laenge == 0) {
        return std::string();
    }
    // UTF-8 never decodes to more UTF-16 units than it has bytes (four bytes give two units), so
    // laenge units suffice. The extra one holds the final zero.
    std::vector<XMLCh> utf16(laenge + 1);
    std::vector<unsigned char> zeichengroessen(laenge + 2);
    XMLSize_t gelesen = 0;
    const XMLSize_t zeichen = utf8Transcoder->transcodeFrom(
        reinterpret_cast<const XMLByte*>(utf8Text.data()), laenge, utf16.data(), laenge, gelesen,
        zeichengroessen.data());
    if (gelesen < laenge) {
        // Xerces stops silently before a sequence it takes as cut off (also
        // before a byte like 0xFF); in a whole text that is malformed input,
        // reported like the malformed sequences Xerces itself raises on.
        const std::string position = std::to_string(gelesen + 1);
        const std::string rest = std::to_string(laenge - gelesen);
        throw xc::UTFDataFormatException(__FILE__, __LINE__, xc::XMLExcepts::UTF8_FormatError,
                                         position.c_str(), rest.c_str());
    }
    utf16[zeichen] = 0;
    return ausUtf16(*isoTranscoder, utf16.data(), zeichen);
}

std::string UniversalStringTranscoder::toZielkodierung(const XMLCh* utf16Text) {
    if (utf16Text == nullptr) {
        return std::string();
    }
    // The text must end in a zero unit, as stringLen counts up to it.
    return ausUtf16(zielUtf8 ? *utf8Transcoder : *isoTranscoder, utf16Text,
                    xc::XMLString::stringLen(utf16Text));
}

}  // namespace tarvekrules_35_0
