/*
 * Checks the conversion of UTF-8 and of UTF-16 text into the target encoding, which the
 * constructor flag selects: true for UTF-8, false for ISO-8859-15. One greeting, held in all three
 * encodings, serves as input and as expected output. Text that cannot be converted must raise a
 * Xerces exception instead of coming back shortened.
 */
#include "rules/UniversalStringTranscoder.h"

#include <string>

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

namespace tarvekrules_35_0 {
namespace {

// Xerces has to be initialised before its transcoders are used, so this is done once ahead of the
// first test and undone after the last.
class UniversalStringTranscoderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { xercesc::XMLPlatformUtils::Initialize(); }
    static void TearDownTestSuite() { xercesc::XMLPlatformUtils::Terminate(); }
};

// The literal is split before the e because a hex escape takes in all hex digits that follow:
// "\x9Fe" would be read as one number.
const std::string GRUESSE_UTF8 = "Gr\xC3\xBC\xC3\x9F" "e";
const std::string GRUESSE_ISO = "Gr\xFC\xDF" "e";
// Xerces strings end at a zero unit, so the array carries its own.
const XMLCh GRUESSE_UTF16[] = {u'G', u'r', 0xFC, 0xDF, u'e', 0};

TEST_F(UniversalStringTranscoderTest, EncodingNames) {
    EXPECT_EQ(KODIERUNG_UTF8, "UTF-8");
    EXPECT_EQ(KODIERUNG_ISO_8859_15, "ISO-8859-15");
}

TEST_F(UniversalStringTranscoderTest, Utf8ToIso885915) {
    UniversalStringTranscoder transcoder(false);
    // The euro sign shrinks from three bytes to the single byte 0xA4, and U+0160 becomes 0xA6;
    // both places hold other characters in ISO-8859-1.
    const struct {
        std::string utf8;
        std::string iso;
    } faelle[] = {
        {GRUESSE_UTF8, GRUESSE_ISO},
        {"", ""},
        {"Euro \xE2\x82\xAC", "Euro \xA4"},
        {"\xC5\xA0" "a", "\xA6" "a"},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(transcoder.transcode(fall.utf8), fall.iso);
    }
    // Seven UTF-8 bytes become five, one for each character.
    EXPECT_EQ(transcoder.transcode(GRUESSE_UTF8).size(), 5u);
}

TEST_F(UniversalStringTranscoderTest, Utf16ToTheTargetEncoding) {
    EXPECT_EQ(UniversalStringTranscoder(false).toZielkodierung(GRUESSE_UTF16), GRUESSE_ISO);
    EXPECT_EQ(UniversalStringTranscoder(true).toZielkodierung(GRUESSE_UTF16), GRUESSE_UTF8);
    const XMLCh leer[] = {0};
    EXPECT_EQ(UniversalStringTranscoder(true).toZielkodierung(leer), "");
}

TEST_F(UniversalStringTranscoderTest, XercesErrorsPassToTheCaller) {
    UniversalStringTranscoder transcoder(false);
    // U+4E00 has no ISO-8859-15 byte.
    EXPECT_THROW(transcoder.transcode("a\xE4\xB8\x80"), xercesc::XMLException);
    // 0x80 is a continuation byte with no lead byte before it.
    EXPECT_THROW(transcoder.transcode("a\x80" "b"), xercesc::XMLException);
    // Xerces alone would drop these tails silently.
    EXPECT_THROW(transcoder.transcode("a\xFF" "b"), xercesc::XMLException);
    // 0xC3 announces two bytes and 0xE2 three, but the text ends before the last of them.
    EXPECT_THROW(transcoder.transcode("ab\xC3"), xercesc::XMLException);
    EXPECT_THROW(transcoder.transcode("ab\xE2\x82"), xercesc::XMLException);
}

}  // namespace
}  // namespace tarvekrules_35_0
