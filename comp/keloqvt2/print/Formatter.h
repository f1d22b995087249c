#ifndef KELO_COMP_KELOQVT2_PRINT_FORMATTER_H
#define KELO_COMP_KELOQVT2_PRINT_FORMATTER_H

// Field formatters: turn a field's stored value into the text printed on the form, by the
// field's format name, German conventions built in (decimal comma, "." between groups of
// three digits, dates as day.month.year). Text to text throughout; no number type is used.
// The registry is built once, thread-safely, and only read afterwards; the formatters hold
// no state, so concurrent calls do not interfere. A FieldContext belongs to the caller's
// stack and is only read during one format call.

#include <map>
#include <string>

#include "host/iface/IPrintDaten.h"
#include "host/printsdk/BaseObject.h"
#include "host/printsdk/DataSet.h"
#include "host/printsdk/FormatState.h"

namespace kelo {
namespace print2 {
namespace businesslogic {
namespace formatter {

// What a formatter reads: the field (not owned), the engine's state, the assessment period
// ("2018") and the print-data view (null when the attendant found no data-set service).
class FieldContext {
public:
    explicit FieldContext(DataField* field);
    virtual ~FieldContext();
    FieldContext(const FieldContext&) = delete;
    FieldContext& operator=(const FieldContext&) = delete;

    DataField* getField() const { return field_; }
    FormatState* getState() const { return state_; }
    void setState(FormatState* state) { state_ = state; }
    const std::string& getVeranlagungszeitraum() const { return veranlagungszeitraum_; }
    void setVeranlagungszeitraum(const std::string& vz) { veranlagungszeitraum_ = vz; }
    kelo::plugin2::iface::IPrintDaten* getPrintDaten() const { return printDaten_; }
    void setPrintDaten(kelo::plugin2::iface::IPrintDaten* printDaten) { printDaten_ = printDaten; }

private:
    DataField* field_;
    FormatState* state_ = nullptr;
    std::string veranlagungszeitraum_;
    kelo::plugin2::iface::IPrintDaten* printDaten_ = nullptr;
};

class Formatter : public BaseObject {
public:
    ~Formatter() override;
    // The printed text; when second is not null the formatter may write its second text there
    // (the Kennzahl value of a field with a Kennzahl). The caller passes an empty second text.
    virtual std::string format(const FieldContext& context, std::string* second) const = 0;
};

// The value unchanged.
class DefaultFormatter : public Formatter {
public:
    std::string format(const FieldContext& context, std::string* second) const override;
};

class StringFormatter : public DefaultFormatter {};

// Numbers: grouped with "." and a decimal comma; two decimal places read a value without a
// comma as cents; areas ("ha/a/m") and years ("JJJJ") have their own forms.
class ZahlFormatter : public Formatter {
public:
    std::string format(const FieldContext& context, std::string* second) const override;
};

class GeldMitCentFormatter : public ZahlFormatter {};
class GeldOhneCentFormatter : public ZahlFormatter {};

class JaFormatter : public DefaultFormatter {
public:
    std::string format(const FieldContext& context, std::string* second) const override;
};

class JaNeinFormatter : public JaFormatter {
public:
    std::string format(const FieldContext& context, std::string* second) const override;
};

class DatumFormatter : public DefaultFormatter {
public:
    std::string format(const FieldContext& context, std::string* second) const override;
};

class DatumBereichFormatter : public DatumFormatter {
public:
    std::string format(const FieldContext& context, std::string* second) const override;
};

class VordefiniertFormatter : public DefaultFormatter {
public:
    std::string format(const FieldContext& context, std::string* second) const override;
};

class EnumerationFormatter : public DefaultFormatter {
public:
    std::string format(const FieldContext& context, std::string* second) const override;
};

// Format name -> formatter; several names share one object. Owns its formatters.
class FormatterRegistry {
public:
    static FormatterRegistry& getInstance();

    // The formatter of the name; an unknown name is logged (level 4) and gives the default
    // formatter. The registry keeps the ownership.
    Formatter* getFormatter(const std::string& formatName) const;

    FormatterRegistry(const FormatterRegistry&) = delete;
    FormatterRegistry& operator=(const FormatterRegistry&) = delete;

private:
    FormatterRegistry();

    BaseIntrusivePtr<StringFormatter> default_;
    std::map<std::string, BaseIntrusivePtr<Formatter>> formatters_;
};

// The text forms the number formatter is built of, open for tests.
// "123456" -> "12/34/56", "7" -> "0/00/07".
std::string flaechenForm(const std::string& value);
// Two decimal places on a text with a decimal comma: "5" -> "0,05", "1234,5" -> "1.234,50"
// once grouped.
std::string centForm(const std::string& value);
// "1234567,89" -> "1.234.567,89"; only the part before the first comma is grouped.
std::string gruppiert(const std::string& value);

}  // namespace formatter
}  // namespace businesslogic
}  // namespace print2
}  // namespace kelo

#endif
