#include "host/print/HaruDocument.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include <hpdf.h>

#include "util/AtomicFile.h"
#include "util/CharTable.h"
#include "util/Utf8.h"

namespace kelo {
namespace print2 {

namespace {

const double pointsPerMillimetre = 72.0 / 25.4;
const double pageHeightMillimetres = 297.0;
// The smallest share of its size that a text is set at to fit its width.
const double minimumShrink = 0.7;
// Without fonts (libharu could not set up its document): about the width of an average character.
const double estimatedEmPerCharacter = 0.5;

double toPoints(double millimetres) { return millimetres * pointsPerMillimetre; }
double toPdfY(double millimetresFromTop) { return toPoints(pageHeightMillimetres - millimetresFromTop); }

// What libharu reported last; its callback must not throw.
struct ErrorRecord {
    HPDF_STATUS errorNumber = HPDF_OK;
    HPDF_STATUS detailNumber = 0;
};

void recordError(HPDF_STATUS errorNumber, HPDF_STATUS detailNumber, void* userData) {
    auto* record = static_cast<ErrorRecord*>(userData);
    if (record->errorNumber == HPDF_OK) {
        record->errorNumber = errorNumber;
        record->detailNumber = detailNumber;
    }
}

// libharu takes at most HPDF_LIMIT_MAX_STRING_LEN bytes of text in one call: the pieces of a
// longer text are measured and shown one after the other. Never empty.
std::vector<std::string> piecesOf(const std::string& iso) {
    if (iso.size() <= HPDF_LIMIT_MAX_STRING_LEN) return std::vector<std::string>(1, iso);
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < iso.size(); start += HPDF_LIMIT_MAX_STRING_LEN)
        pieces.push_back(iso.substr(start, HPDF_LIMIT_MAX_STRING_LEN));
    return pieces;
}

std::string describe(HPDF_STATUS errorNumber, HPDF_STATUS detailNumber) {
    std::ostringstream text;
    text << std::hex << "libharu 0x" << errorNumber << ", " << std::dec << detailNumber;
    return text.str();
}

class HaruCanvas : public PdfCanvas {
public:
    HaruCanvas(HPDF_Page page, HPDF_Font regular, HPDF_Font bold) : page_(page), regular_(regular), bold_(bold) {}

    void drawText(double x, double top, const std::string& text, double fontSize, bool bold, int alignment,
                  double width) override {
        const std::vector<std::string> pieces = piecesOf(toIso885915(text));
        HPDF_Font font = bold ? bold_ : regular_;
        HPDF_Page_SetFontAndSize(page_, font, static_cast<HPDF_REAL>(fontSize));
        double textWidth = piecesWidth(pieces);
        // The engine's texts wrap within their width; one that a plug-in builds with a width and
        // that is somewhat wider is set smaller so that it stays inside, one far too wide keeps
        // its size rather than becoming unreadable.
        if (width > 0.0 && textWidth > toPoints(width) && textWidth * minimumShrink <= toPoints(width)) {
            fontSize *= toPoints(width) / textWidth;
            HPDF_Page_SetFontAndSize(page_, font, static_cast<HPDF_REAL>(fontSize));
            textWidth = piecesWidth(pieces);
        }
        double left = toPoints(x);
        if (alignment == ALIGN_RIGHT) {
            left = toPoints(x + width) - textWidth;
        } else if (alignment == ALIGN_CENTER) {
            left = toPoints(x + width / 2.0) - textWidth / 2.0;
        }
        // The baseline lies about four fifths of the font size below the top.
        const double baseline = toPdfY(top) - fontSize * 0.8;
        HPDF_Page_BeginText(page_);
        HPDF_Page_TextOut(page_, static_cast<HPDF_REAL>(left), static_cast<HPDF_REAL>(baseline),
                          pieces.front().c_str());
        for (std::size_t i = 1; i < pieces.size(); ++i)
            HPDF_Page_ShowText(page_, pieces[i].c_str());
        HPDF_Page_EndText(page_);
    }

    void drawLine(double x1, double y1, double x2, double y2, double lineWidth) override {
        HPDF_Page_SetLineWidth(page_, static_cast<HPDF_REAL>(toPoints(lineWidth)));
        HPDF_Page_MoveTo(page_, static_cast<HPDF_REAL>(toPoints(x1)), static_cast<HPDF_REAL>(toPdfY(y1)));
        HPDF_Page_LineTo(page_, static_cast<HPDF_REAL>(toPoints(x2)), static_cast<HPDF_REAL>(toPdfY(y2)));
        HPDF_Page_Stroke(page_);
    }

    void drawRectangle(double x, double y, double width, double height, double lineWidth) override {
        HPDF_Page_SetLineWidth(page_, static_cast<HPDF_REAL>(toPoints(lineWidth)));
        HPDF_Page_Rectangle(page_, static_cast<HPDF_REAL>(toPoints(x)), static_cast<HPDF_REAL>(toPdfY(y + height)),
                            static_cast<HPDF_REAL>(toPoints(width)), static_cast<HPDF_REAL>(toPoints(height)));
        HPDF_Page_Stroke(page_);
    }

private:
    double piecesWidth(const std::vector<std::string>& pieces) const {
        double width = 0.0;
        for (const std::string& piece : pieces)
            width += HPDF_Page_TextWidth(page_, piece.c_str());
        return width;
    }

    HPDF_Page page_;
    HPDF_Font regular_;
    HPDF_Font bold_;
};

}  // namespace

std::string toIso885915(const std::string& utf8) {
    std::string iso;
    iso.reserve(utf8.size());
    std::size_t index = 0;
    while (index != std::string::npos && index < utf8.size()) {
        const std::uint16_t codePoint = kelo::util::nextUtf8CodePoint(index, utf8);
        if (codePoint == static_cast<std::uint8_t>(dataReferenceMark)) continue;
        if (codePoint >= 0x20 && codePoint < 0x7F) {
            iso += static_cast<char>(codePoint);
            continue;
        }
        const std::uint8_t byte =
            codePoint == kelo::util::invalidCodePoint ? 0 : kelo::util::getCharInfo(codePoint).isoByte;
        iso += byte >= 0x20 ? static_cast<char>(byte) : '?';
    }
    return iso;
}

struct HaruDocument::Impl {
    ErrorRecord errors;
    HPDF_Doc pdf = nullptr;
    HPDF_Font regular = nullptr;
    HPDF_Font bold = nullptr;
    std::unique_ptr<HaruCanvas> canvas;
};

HaruDocument::HaruDocument() : impl_(new Impl()) {
    impl_->pdf = HPDF_New(recordError, &impl_->errors);
    if (impl_->pdf == nullptr) return;
    HPDF_SetCompressionMode(impl_->pdf, HPDF_COMP_ALL);
    impl_->regular = HPDF_GetFont(impl_->pdf, "Helvetica", "ISO8859-15");
    impl_->bold = HPDF_GetFont(impl_->pdf, "Helvetica-Bold", "ISO8859-15");
}

HaruDocument::~HaruDocument() {
    if (impl_->pdf != nullptr) HPDF_Free(impl_->pdf);
}

PdfCanvas& HaruDocument::addPage() {
    HPDF_Page page = impl_->pdf == nullptr ? nullptr : HPDF_AddPage(impl_->pdf);
    if (page != nullptr) {
        HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
    }
    impl_->canvas.reset(new HaruCanvas(page, impl_->regular, impl_->bold));
    return *impl_->canvas;
}

double HaruDocument::textWidth(const std::string& text, double fontSize, bool bold) const {
    const std::string iso = toIso885915(text);
    HPDF_Font font = bold ? impl_->bold : impl_->regular;
    if (font == nullptr) {
        return static_cast<double>(iso.size()) * estimatedEmPerCharacter * fontSize / pointsPerMillimetre;
    }
    // A font's width of a text is the sum of its characters' widths in whole units: the pieces
    // that libharu can take at once add up to the whole.
    double units = 0.0;
    for (std::size_t start = 0; start < iso.size(); start += HPDF_LIMIT_MAX_STRING_LEN) {
        const std::size_t length = std::min<std::size_t>(iso.size() - start, HPDF_LIMIT_MAX_STRING_LEN);
        units += HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(iso.data() + start),
                                     static_cast<HPDF_UINT>(length))
                     .width;
    }
    return units * fontSize / 1000.0 / pointsPerMillimetre;
}

void HaruDocument::setInfo(const std::string& titel, const std::string& autor, const std::string& thema) {
    if (impl_->pdf == nullptr) return;
    if (!titel.empty()) HPDF_SetInfoAttr(impl_->pdf, HPDF_INFO_TITLE, toIso885915(titel).c_str());
    if (!autor.empty()) HPDF_SetInfoAttr(impl_->pdf, HPDF_INFO_AUTHOR, toIso885915(autor).c_str());
    if (!thema.empty()) HPDF_SetInfoAttr(impl_->pdf, HPDF_INFO_SUBJECT, toIso885915(thema).c_str());
}

std::string HaruDocument::fault() const {
    if (impl_->pdf == nullptr) return "libharu hat kein Dokument angelegt";
    if (impl_->errors.errorNumber == HPDF_OK) return std::string();
    return describe(impl_->errors.errorNumber, impl_->errors.detailNumber);
}

bool HaruDocument::save(const std::string& path, std::string& error) {
    // The document is made in memory and then replaces the file in one step, so that a
    // failure on the way leaves whatever stood at the path as it was.
    std::string bytes;
    std::string failure = fault();
    if (failure.empty()) {
        HPDF_STATUS status = HPDF_SaveToStream(impl_->pdf);
        if (status == HPDF_OK) {
            HPDF_UINT32 size = HPDF_GetStreamSize(impl_->pdf);
            bytes.resize(size);
            status = HPDF_ReadFromStream(impl_->pdf, reinterpret_cast<HPDF_BYTE*>(&bytes[0]), &size);
            bytes.resize(size);
        }
        // A short read answers HPDF_STREAM_EOF without calling the error handler.
        failure = fault();
        if (failure.empty() && status != HPDF_OK) failure = describe(status, 0);
    }
    if (!failure.empty()) {
        error = "PDF-Datei " + path + " konnte nicht geschrieben werden (" + failure + ")";
        return false;
    }
    std::string reason;
    if (!kelo::util::writeFileAtomically(path, bytes, reason)) {
        error = "PDF-Datei " + path + " konnte nicht geschrieben werden: " + reason;
        return false;
    }
    return true;
}

}  // namespace print2
}  // namespace kelo
