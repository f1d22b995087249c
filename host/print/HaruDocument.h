#ifndef KELO_HOST_PRINT_HARUDOCUMENT_H
#define KELO_HOST_PRINT_HARUDOCUMENT_H

#include <memory>
#include <string>

#include "host/print/TextSetting.h"
#include "host/printsdk/Layout.h"

namespace kelo {
namespace print2 {

// A PDF document being written with libharu: A4 pages, Helvetica in
// ISO-8859-15 (UTF-8 input converted; characters outside it become "?").
// libharu's errors are recorded by its error callback; nothing is thrown
// through the library. One object per document; not safe for concurrent use.
class HaruDocument : public TextMeasure {
public:
    HaruDocument();
    ~HaruDocument() override;
    HaruDocument(const HaruDocument&) = delete;
    HaruDocument& operator=(const HaruDocument&) = delete;

    // A new page to draw on; valid until the next call or the end of the
    // document.
    PdfCanvas& addPage();
    // The width of text in millimetres as the document sets it in Helvetica (bold:
    // Helvetica-Bold) at fontSize points; an estimate when libharu could not set up its fonts.
    double textWidth(const std::string& text, double fontSize, bool bold) const override;
    void setInfo(const std::string& titel, const std::string& autor, const std::string& thema);
    // Why the document cannot be completed: libharu could not create it, or reported an
    // error while it was made (drawing included); empty while all is well.
    std::string fault() const;
    // Writes the file, replacing what stood at the path only with the complete
    // document (util/AtomicFile.h); on failure sets error, leaves the path as it
    // was and answers false. Also false when fault() is not empty.
    bool save(const std::string& path, std::string& error);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// UTF-8 text in ISO-8859-15; "?" for characters it lacks, nothing for the
// engine's dataReferenceMark (TextSetting.h).
std::string toIso885915(const std::string& utf8);

}  // namespace print2
}  // namespace kelo

#endif
