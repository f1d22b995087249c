#ifndef KELO_RULES_ENGINE_SORTIERUNG_H
#define KELO_RULES_ENGINE_SORTIERUNG_H

// Sorting of the repeated groups of a data set by the data kind's sort information: clean
// data is turned into a tree of group instances, the lists that have sort keys are sorted and
// renumbered, and the tree is written into a new data set. Every field value keeps its row
// index and sub-area number. A sorter, its tree and comparator live for one call on the
// caller's stack; the metadata is only read, so calls may run concurrently.

#include "rules/engine/IValidatorIntern.h"
#include "rules/engine/MetaDataValidierungIntern.h"

#include "rules/IMetaDataValidierung.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace tarvekrules_35_0 {

class DatenImpl;
class IDaten;
class IErgebnis;
class ILogger;

class DataFieldNode {
public:
    DataFieldNode(const std::string& name, const std::string& value, std::int32_t zeile, std::int32_t usb)
        : name(name), value(value), zeile(zeile), usb(usb) {}
    virtual ~DataFieldNode() {}

    std::string name;
    std::string value;
    // The last index and the sub-area number of the field's identifier.
    std::int32_t zeile;
    std::int32_t usb;
};

class DataGroupNode;
// Group path -> the instances of that group, in order.
typedef std::map<std::string, std::vector<DataGroupNode>> DataGroupTable;
// A group's fields by name, then row index, then sub-area number.
typedef std::map<std::tuple<std::string, std::int32_t, std::int32_t>, DataFieldNode> DataFieldTable;

class DataGroupNode {
public:
    DataGroupNode(const std::string& name, std::int32_t index) : name(name), index(index) {}
    virtual ~DataGroupNode() {}

    // The first value of the named field in this instance (lowest row), or null.
    const DataFieldNode* ersterWert(const std::string& feldName) const;

    std::string name;
    std::int32_t index;
    // The value stored for the group entity itself, and its sub-area number.
    std::string text;
    std::int32_t usb = -2;
    DataFieldTable fields;
    DataGroupTable subGroups;
};

// Orders the instances of one group by its sort keys; missing values last, then the old index.
class DataGroupNodeComparator {
public:
    DataGroupNodeComparator(const std::string& gruppe, const std::vector<SortSchluessel>* schluessel,
                            const IMetaDataValidierung* meta)
        : gruppe_(gruppe), schluessel_(schluessel), meta_(meta) {}
    virtual ~DataGroupNodeComparator() {}

    // Negative when a comes first.
    int vergleiche(const DataGroupNode& a, const DataGroupNode& b) const;
    bool operator()(const DataGroupNode& a, const DataGroupNode& b) const { return vergleiche(a, b) < 0; }

private:
    std::string gruppe_;
    const std::vector<SortSchluessel>* schluessel_;
    const IMetaDataValidierung* meta_;
};

class ISorter {
public:
    virtual ~ISorter() {}
    // The sorted data as a new data set that the caller owns, or null when the data is not
    // sorted (no sort information, or formal errors; then daten is the answer). daten stays
    // the caller's and is never changed. logger may be null.
    virtual std::unique_ptr<DatenImpl> sort(const IDaten* daten, IErgebnis* ergebnis, ILogger* logger) = 0;
};

// Over the registry's validation facade, whose formal check the precondition runs.
class AbstractSorter : public ISorter {
public:
    explicit AbstractSorter(const MetaDataValidierungIntern* meta) : meta_(meta) {}
    std::unique_ptr<DatenImpl> sort(const IDaten* daten, IErgebnis* ergebnis, ILogger* logger) override;
    virtual const SortInfo& getSortInfo() const = 0;
    virtual bool pruefeVorbedingung(const SortInfo& info, const IDaten* daten, IErgebnis* ergebnis,
                                    ILogger* logger) = 0;
    virtual void vorSortierung(DataGroupTable&) {}
    virtual void nachSortierung(std::vector<DataGroupNode>& instanzen) = 0;

protected:
    const MetaDataValidierungIntern* meta_;

private:
    DataGroupTable baueBaum(const IDaten& daten) const;
    void sortiere(DataGroupTable& tabelle, const SortInfo& info);
};

class StandardSorter : public AbstractSorter {
public:
    explicit StandardSorter(const MetaDataValidierungIntern* meta) : AbstractSorter(meta) {}
    const SortInfo& getSortInfo() const override;
    // Sorts only data without formal errors; findings already in the sink count too.
    bool pruefeVorbedingung(const SortInfo& info, const IDaten* daten, IErgebnis* ergebnis, ILogger* logger) override;
    // Numbers the instances 1, 2, 3 ... in their new order.
    void nachSortierung(std::vector<DataGroupNode>& instanzen) override;
};

// A rule object that runs nothing, where only the formal check is wanted.
class ValidatorInternDummy : public IValidatorIntern {
public:
    void vorbereiten(RuntimeController&) override {}
    void validiere(RuntimeController&, const ValidierungsModus&) override {}
    void validiereTeil(RuntimeController&, const ValidierungsModus&, const TeilpruefungsFelder&) override {}
};

}  // namespace tarvekrules_35_0

#endif
