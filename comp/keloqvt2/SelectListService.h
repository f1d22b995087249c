#ifndef KELO_COMP_KELOQVT2_SELECTLISTSERVICE_H
#define KELO_COMP_KELOQVT2_SELECTLISTSERVICE_H

#include <map>
#include <string>
#include <vector>

#include "comp/keloqvt2/BasePluginService.h"
#include "rules/engine/ITRValidator.h"
#include "host/iface/ISelectListService.h"
#include "rules/IMetaContainer.h"
#include "rules/IMetaDatenartVZApp.h"
#include "rules/IMetaFeld.h"
#include "util/xml/XmlStreamWriter.h"

namespace kelo {
namespace qvt2 {

// The default namespace of the select-list document.
extern const char* const SELECT_LIST_NAMESPACE;

// Collects the lists of one call, ordered by Feldkennung, and writes the
// select-list document into the caller's text when finished (also when it is
// destroyed without finish). Lives on the stack of one call.
class SelectListXmlWriter {
public:
    explicit SelectListXmlWriter(std::string& output);
    ~SelectListXmlWriter();
    SelectListXmlWriter(const SelectListXmlWriter&) = delete;
    SelectListXmlWriter& operator=(const SelectListXmlWriter&) = delete;

    // A key already present keeps its first list.
    void add(const std::string& feldkennung, const std::vector<std::string>& values);
    // Writes the document when at least one list was added; once.
    void finish();

private:
    std::string& output_;
    std::map<std::string, std::vector<std::string>> lists_;
    bool finished_ = false;
};

// Appends the container's fields, then those of its sub-containers, depth first.
void collectFelder(const tarvekrules_35_0::IMetaContainer& container,
                   std::vector<const tarvekrules_35_0::IMetaFeld*>& felder);

// The field's "Feldtyp", empty when it has none.
std::string getFeldtyp(const tarvekrules_35_0::IMetaFeld& feld);

// The proposed values of the data kind's open enumerations. The metadata
// belongs to the validator and is only read; one call per thread at a time.
class SelectListService : public BasePluginService<kelo::plugin2::iface::ISelectListService> {
public:
    SelectListService(tarvekrules_35_0::ITRValidator* validator,
                      kelo::plugin2::iface::IServiceContext* hostHandle);

    // 0 with the document appended to out; 610001008 when no list was
    // written; 610001032 when a field of the metadata has no identifier or
    // the metadata fails (logged at level 4).
    int getSelectList(const std::string& fieldId, std::string& out) override;

private:
    int collect(const std::string& fieldId, std::string& out);
    int collectAll(SelectListXmlWriter& writer);

    const tarvekrules_35_0::IMetaDatenartVZApp* meta_;
};

}  // namespace qvt2
}  // namespace kelo

#endif
