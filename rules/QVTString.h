#ifndef KELO_RULES_QVTSTRING_H
#define KELO_RULES_QVTSTRING_H

#include <string>

namespace tarvekrules_35_0 {

// Text operand of the rules: the value text and whether the field had no
// value or cannot be resolved. Comparisons look at the texts only.
class QVTString {
public:
    QVTString(const std::string& text, bool noValue, bool notResolvable);
    QVTString(const QVTString& other) = default;
    QVTString& operator=(const QVTString& other) = default;
    virtual ~QVTString();

    const std::string& getText() const;
    bool isNoValue() const;
    bool isNotResolvable() const;

    bool operator==(const QVTString& other) const;
    bool operator<(const QVTString& other) const;

    // Empty text flagged no-value, and empty text flagged not-resolvable.
    static const QVTString NO_VALUE;
    static const QVTString NOT_RESOLVABLE;

private:
    std::string text;
    bool noValue;
    bool notResolvable;
};

// Inline so that every unit that sees the class also sees them initialised
// before its own statics.
inline const QVTString QVTString::NO_VALUE(std::string(), true, false);
inline const QVTString QVTString::NOT_RESOLVABLE(std::string(), false, true);

}  // namespace tarvekrules_35_0

#endif
