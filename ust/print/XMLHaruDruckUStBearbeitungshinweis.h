#ifndef KELO_UST_PRINT_XMLHARUDRUCKUSTBEARBEITUNGSHINWEIS_H
#define KELO_UST_PRINT_XMLHARUDRUCKUSTBEARBEITUNGSHINWEIS_H

// The processing note of the printed return ("KE" documents): a framed box with a title, two
// numbered sentences for the tax office and, at its lower right, a smaller box for the control
// number. XMLHaruDruckUStBearbeitungshinweis is the template element
// "HaruDruckUStBearbeitungshinweis"; when rendered it adds one UStBearbeitungshinweis row,
// made of line and text atoms that the row owns, to the container it is given. Created and
// owned by the engine; host thread only.

#include <string>

#include "host/printsdk/Layout.h"

namespace kelo {
namespace ust {

class UStBearbeitungshinweis : public kelo::print2::DruckZeile {
public:
    UStBearbeitungshinweis(const kelo::print2::DruckPosInfo& posInfo, std::string titel, std::string textzeile1,
                           std::string textzeile2, std::string vermerk, int breiteVermerk, int boxBreite,
                           int offsetX, int offsetY, int textSchriftgroesse, int titelSchriftgroesse,
                           float linienbreite);
    ~UStBearbeitungshinweis() override;

private:
    void rahmen(double x, double y, double w, double h);
    void linie(double x, double y, double laenge, bool waagrecht);
    void text(double x, double y, double breite, const std::string& inhalt, int schriftgroesse);

    int boxBreite_;
    int offsetX_;
    int offsetY_;
    int textSchriftgroesse_;
    int titelSchriftgroesse_;
    float linienbreite_;
};

class XMLHaruDruckUStBearbeitungshinweis : public kelo::print2::output::pdf::XMLHaruBasePlaceable {
public:
    XMLHaruDruckUStBearbeitungshinweis();
    ~XMLHaruDruckUStBearbeitungshinweis() override;

    void render(kelo::print2::output::pdf::PdfOutputChannel* channel, kelo::print2::DruckContainer* container,
                kelo::print2::output::pdf::OutputNode* node) override;

private:
    std::string titel_;
    bool titelGiven_ = false;
    std::string textzeile1_;
    bool textzeile1Given_ = false;
    std::string textzeile2_;
    bool textzeile2Given_ = false;
    std::string vermerk_;
    bool vermerkGiven_ = false;
    int breitevermerk_ = 0;
    bool breitevermerkGiven_ = false;
};

}  // namespace ust
}  // namespace kelo

#endif
