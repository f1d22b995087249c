#ifndef KELO_UST_PRINT_USTVORBEREITUNG_H
#define KELO_UST_PRINT_USTVORBEREITUNG_H

// The fixation class of the VAT return's template: announces the plug-in, decides the
// document type ("FZD", "KE", "KEeU" or none) and exports it, hides Kennzahl and Sachbereich
// for "FZD" and "KEeU", exports the adviser block, runs the declaration preparation
// (ErklVorbereitung) and, without authentication, the signature date. Keeps nothing between
// calls; created and owned by the engine; host thread only.

#include <list>
#include <string>

#include "host/printsdk/Components.h"

namespace kelo {
namespace ust {

class UStVorbereitung : public kelo::print2::FormatFixationExternalClass {
public:
    ~UStVorbereitung() override;

    void evaluate(kelo::print2::FormatState* state, std::list<std::string> arguments,
                  kelo::print2::SimplyTypedMap* parameters, kelo::print2::SimplyTypedMap* exports) override;
    void finalize(kelo::print2::FormatState* state) override;
};

}  // namespace ust
}  // namespace kelo

#endif
