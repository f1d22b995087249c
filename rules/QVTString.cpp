/*
 * Holds a text together with the two flags its creator passed in and hands them out unchanged;
 * nothing here derives a flag from the text or checks that at most one is set.
 */
#include "rules/QVTString.h"

namespace tarvekrules_35_0 {

QVTString::QVTString(const std::string& text, bool noValue, bool notResolvable)
    : text(text), noValue(noValue), notResolvable(notResolvable) {}

QVTString::~QVTString() = default;

const std::string& QVTString::getText() const { return text; }

bool QVTString::isNoValue() const { return noValue; }

bool QVTString::isNotResolvable() const { return notResolvable; }

bool QVTString::operator==(const QVTString& other) const { return text == other.text; }

bool QVTString::operator<(const QVTString& other) const { return text < other.text; }

}  // namespace tarvekrules_35_0
