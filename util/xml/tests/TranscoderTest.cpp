/*
 * Checks text conversion between the parser's UTF-16 units and UTF-8 in both directions, through a
 * Transcoder that holds the converter. A length of -1 means up to the terminating zero. The error
 * mode decides what a text that cannot be converted yields: an exception, an ASCII rendering or
 * nothing. A missing converter is a different failure and raises an exception even in the ASCII
 * mode.
 */
#include "util/xml/Transcoder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using kelo::util::xml::appendUtf8;
using kelo::util::xml::TranscodeErrorMode;
using kelo::util::xml::Transcoder;
using kelo::util::xml::utf8ToXmlCh;
using kelo::util::xml::xmlChToUtf8;

// "Grüße €" followed by U+1F600 as a surrogate pair.
const XMLCh kMixed[] = {'G', 'r', 0x00FC, 0x00DF, 'e', ' ', 0x20AC, 0xD83D, 0xDE00, 0};
// The literal is split after \x9f because a hex escape takes in every hex digit that follows, and
// the e would be read as part of it.
const char* const kMixedUtf8 = "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac\xf0\x9f\x98\x80";

TEST(Transcoder, XmlChToUtf8ConvertsByLength) {
    const Transcoder transcoder;
    const struct {
        const XMLCh* text;
        std::int64_t length;
        std::string expected;
    } cases[] = {
        {kMixed, -1, kMixedUtf8},
        {kMixed, 4, "Gr\xc3\xbc\xc3\x9f"},
        {kMixed, 0, ""},
        {nullptr, -1, ""},
        {nullptr, 0, ""},
        {kMixed + 9, -1, ""},
    };
    // Four units give six bytes, as ü and ß take two each. kMixed + 9 points at the terminating
    // zero and so stands for an empty text.
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, xmlChToUtf8(c.text, c.length, transcoder, TranscodeErrorMode::Throw))
            << "length " << c.length;
    }
    EXPECT_EQ(kMixedUtf8, xmlChToUtf8(kMixed, transcoder, TranscodeErrorMode::Throw));
    EXPECT_EQ("", xmlChToUtf8(nullptr, transcoder, TranscodeErrorMode::Throw));
}

TEST(Transcoder, XmlChToUtf8StopsAtZeroByte) {
    // The array has no terminating zero at its end, so the length must be passed. The conversion
    // still ends at the zero inside it and drops the b.
    const XMLCh withZero[] = {'a', 0, 'b'};
    EXPECT_EQ("a", xmlChToUtf8(withZero, 3, Transcoder(), TranscodeErrorMode::Throw));
}

TEST(Transcoder, XmlChToUtf8ErrorModes) {
    // A high surrogate at the end cannot be written as UTF-8.
    const XMLCh broken[] = {'a', 0x00E4, 'b', 0xD800, 0};
    const Transcoder transcoder;
    // One bad unit sends the whole text to ASCII: the ä becomes a question mark too, although it
    // has a UTF-8 form. The next check ends before the surrogate, so nothing fails and the ä is
    // kept.
    EXPECT_EQ("a?b?", xmlChToUtf8(broken, -1, transcoder, TranscodeErrorMode::Ascii));
    EXPECT_EQ("a\xc3\xa4", xmlChToUtf8(broken, 2, transcoder, TranscodeErrorMode::Ascii));
    EXPECT_EQ("", xmlChToUtf8(broken, -1, transcoder, TranscodeErrorMode::Empty));
    try {
        xmlChToUtf8(broken, -1, transcoder, TranscodeErrorMode::Throw);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_EQ(0u, what.find("Fehler beim Transkodieren von Unicode: \"")) << what;
        // The parser's message in quotes, then its decimal error code.
        const std::size_t code = what.rfind("\" Fehlercode: ");
        // Ends the test when the marker is absent, since npos + 14 would wrap round to 13 and the
        // checks below would look at the wrong text.
        ASSERT_NE(std::string::npos, code) << what;
        // Holds only if at least one character lies between the opening and the closing quote.
        EXPECT_GT(code, what.find('"') + 1) << what;
        const std::string digits = what.substr(code + 14);
        // Needed beside the next check, which an empty string would pass.
        EXPECT_FALSE(digits.empty());
        EXPECT_EQ(std::string::npos, digits.find_first_not_of("0123456789")) << what;
    }
}

TEST(Transcoder, AppendUtf8AddsToWhatTheStringHolds) {
    const Transcoder transcoder;
    const XMLCh ascii[] = {'a', 'b', 'c', 0};
    const XMLCh broken[] = {'x', 0xD800, 0};
    const XMLCh withZero[] = {'d', 0, 'e'};
    const struct {
        const XMLCh* text;
        std::int64_t length;
        TranscodeErrorMode mode;
        std::string expected;
    } cases[] = {
        {ascii, -1, TranscodeErrorMode::Throw, "<>abc"},
        {ascii, 2, TranscodeErrorMode::Throw, "<>ab"},
        {kMixed, -1, TranscodeErrorMode::Throw, std::string("<>") + kMixedUtf8},
        {kMixed, 3, TranscodeErrorMode::Throw, "<>Gr\xc3\xbc"},
        {withZero, 3, TranscodeErrorMode::Throw, "<>d"},
        {nullptr, -1, TranscodeErrorMode::Throw, "<>"},
        {ascii, 0, TranscodeErrorMode::Throw, "<>"},
        {broken, -1, TranscodeErrorMode::Ascii, "<>x?"},
        {broken, -1, TranscodeErrorMode::Empty, "<>"},
    };
    // The text already in the string must survive in every case, including the one where the mode
    // yields nothing for the broken input.
    for (const auto& c : cases) {
        std::string out = "<>";
        appendUtf8(out, c.text, c.length, transcoder, c.mode);
        EXPECT_EQ(c.expected, out) << "length " << c.length;
    }
    // Converted into one string text after text, the pieces join.
    std::string joined;
    // The cut after four units lies ahead of the surrogate pair at indexes 7 and 8, so each piece
    // is valid by itself.
    appendUtf8(joined, kMixed, 4, transcoder, TranscodeErrorMode::Throw);
    appendUtf8(joined, kMixed + 4, -1, transcoder, TranscodeErrorMode::Throw);
    EXPECT_EQ(kMixedUtf8, joined);
    // A failed conversion leaves the string as it was.
    std::string kept = "kept";
    EXPECT_THROW(appendUtf8(kept, broken, -1, transcoder, TranscodeErrorMode::Throw), std::runtime_error);
    EXPECT_EQ("kept", kept);
}

TEST(Transcoder, Utf8ToXmlChRoundTrips) {
    const Transcoder transcoder;
    const std::string text = kMixedUtf8;
    const auto units = utf8ToXmlCh(text, transcoder);
    // Ten units are the nine of the text and the terminating zero, so the end of the buffer is
    // checked as well.
    EXPECT_EQ(0, std::char_traits<XMLCh>::compare(kMixed, units.get(), 10));
    EXPECT_EQ(text, xmlChToUtf8(units.get(), -1, transcoder, TranscodeErrorMode::Throw));
    EXPECT_EQ(text, xmlChToUtf8(utf8ToXmlCh(kMixedUtf8, transcoder).get(), -1, transcoder,
                                TranscodeErrorMode::Throw));
    // A length of 2 ends before the two-byte ü, so no sequence is cut.
    const auto prefix = utf8ToXmlCh(kMixedUtf8, 2, transcoder);
    EXPECT_EQ("Gr", xmlChToUtf8(prefix.get(), -1, transcoder, TranscodeErrorMode::Throw));
    // An empty text still gives a buffer, which starts with the terminating zero.
    EXPECT_EQ(0, utf8ToXmlCh("", transcoder)[0]);
}

TEST(Transcoder, CopiesShareOneConverter) {
    const Transcoder original;
    const Transcoder copy = original;
    EXPECT_EQ(&original.get(), &copy.get());
}

TEST(Transcoder, WithoutConverterUseThrows) {
    // Construction does not throw; the failure shows on use. The text is plain ASCII, so the
    // exceptions below come from the absent converter and not from the characters.
    const Transcoder none(99);
    const XMLCh text[] = {'a', 0};
    EXPECT_THROW(none.get(), std::runtime_error);
    EXPECT_THROW(xmlChToUtf8(text, -1, none, TranscodeErrorMode::Ascii), std::runtime_error);
    EXPECT_THROW(utf8ToXmlCh("a", none), std::runtime_error);
}

}  // namespace
