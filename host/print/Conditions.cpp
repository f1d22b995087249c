/*
 * Evaluates the conditions that pick an alternative in a print template and replaces ${name}
 * references in texts by variable values. Both rest on readText, which looks a name up through the
 * local store of the state, so conditions and texts see the same variables. Substitution recurses
 * into values that count as template text; the output string and the reference counter are shared
 * by the whole recursion, while the depth belongs to one level.
 */
#include "host/print/Conditions.h"

#include <cstdlib>

#include "host/print/TextSetting.h"
#include "util/Utf8.h"

namespace kelo {
namespace print2 {

namespace {

// Bounds self-reference: with x = "a${x}", the text "${x}" yields eight a's, because the value is
// scanned at depths 1 to 8 and the reference met at depth 8 reads as empty.
const int maxSubstitutionDepth = 8;
// Values come from the declaration as well: without a bound, a few variables that refer to
// each other many times over would expand exponentially (up to the depth limit) and hang the
// run. Past either bound a reference reads as empty.
const int maxReferencesPerText = 4096;
// Tested before a value goes in, so the output can end above this size by the last value and by
// the literal text around it.
const std::size_t maxSubstitutedSize = 64 * 1024;

bool readText(FormatState* state, const std::string& name, std::string& value) {
    BaseIntrusivePtr<FormatStateVariables> local;
    BaseIntrusivePtr<Entry> entry;
    if (state == nullptr || !state->getVariables(FormatState::VARIABLE_SCOPE_LOCAL, local) ||
        !local->findVariable(name, entry)) {
        return false;
    }
    value = entry->toText();
    return true;
}

// A value that is no template text goes in as it stands; markData puts the mark into every "${".
void appendData(const std::string& value, std::string& out, bool markData) {
    if (!markData) {
        out += value;
        return;
    }
    std::size_t start = 0;
    for (std::size_t reference = value.find("${"); reference != std::string::npos;
         reference = value.find("${", start)) {
        // The copy stops after the "$" and resumes at the "{": "a${b}" becomes "a$", the mark,
        // then "{b}", so a later search for "${" does not match.
        out.append(value, start, reference + 1 - start);
        out += dataReferenceMark;
        start = reference + 1;
    }
    out.append(value, start, std::string::npos);
}

void substituteInto(FormatState* state, const std::string& text, std::string& out, int depth, int& references,
                    const TemplateTextTest& isTemplateText, bool markData) {
    std::size_t position = 0;
    while (position < text.size()) {
        if (text.compare(position, 3, "\\${") == 0) {
            // An escaped reference is kept as a plain "${...}" for the page pass.
            const std::size_t close = text.find('}', position + 3);
            const std::size_t end = close == std::string::npos ? text.size() : close + 1;
            out += text.substr(position + 1, end - position - 1);
            position = end;
        } else if (text.compare(position, 2, "${") == 0) {
            // The first "}" ends the name, so references do not nest inside a name: "${a${b}}"
            // looks up "a${b" and leaves a "}" in the text.
            const std::size_t close = text.find('}', position + 2);
            if (close == std::string::npos) {
                out += text.substr(position);
                return;
            }
            // Past the depth limit a reference reads as empty, so a variable
            // that refers to itself cannot loop.
            const std::string name = text.substr(position + 2, close - position - 2);
            std::string value;
            if (depth < maxSubstitutionDepth && references < maxReferencesPerText && out.size() < maxSubstitutedSize &&
                readText(state, name, value)) {
                // Counts only references that were found, over all levels of one text.
                ++references;
                if (!isTemplateText || isTemplateText(name, value)) {
                    substituteInto(state, value, out, depth + 1, references, isTemplateText, markData);
                } else {
                    appendData(value, out, markData);
                }
            }
            position = close + 1;
        } else {
            out += text[position++];
        }
    }
}

bool isNegated(const formatting::finder::FormatConditionalAssignmentPredicate& condition) {
    std::string negiert;
    return condition.getParameter("negiert", negiert) && kelo::util::toUpperUtf8(negiert) == "JA";
}

// Blanks and tabs around the number are allowed, nothing else after it: " 12 " gives 12 and "010"
// gives 10, while "1,5", "12a" and an empty text are refused.
bool toWholeNumber(const std::string& text, long long& value) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const std::string trimmed = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    char* end = nullptr;
    value = std::strtoll(trimmed.c_str(), &end, 10);
    return end != trimmed.c_str() && *end == '\0';
}

}  // namespace

std::string PrintUtil_substitute(FormatState* state, const std::string& text) {
    return substituteVariables(state, text, TemplateTextTest(), false);
}

std::string substituteVariables(FormatState* state, const std::string& text, const TemplateTextTest& isTemplateText,
                                bool markData) {
    std::string out;
    out.reserve(text.size());
    int references = 0;
    substituteInto(state, text, out, 0, references, isTemplateText, markData);
    return out;
}

bool Bedingung_istWahr::evaluate(FormatState*, FormatTemplateInstanceAbstract*) { return true; }

bool Bedingung_istGesetzt::evaluate(FormatState* state, FormatTemplateInstanceAbstract*) {
    std::string name;
    std::string value;
    const bool set = getParameter("varname", name) && readText(state, name, value);
    // Comparing the two bools does the inversion: a set variable with negiert "ja" gives true !=
    // true, thus false. A missing varname counts as not set, so the negated condition holds.
    return set != isNegated(*this);
}

bool Bedingung_variablenWert::evaluate(FormatState* state, FormatTemplateInstanceAbstract*) {
    std::string name;
    std::string expected;
    std::string value;
    getParameter("varstringwert", expected);
    const bool equal = getParameter("varname", name) && readText(state, name, value) && value == expected;
    return equal != isNegated(*this);
}

bool Bedingung_arithmetisch::evaluate(FormatState* state, FormatTemplateInstanceAbstract*) {
    std::string wert1;
    std::string wert2;
    std::string operation;
    if (!getParameter("wert1", wert1) || !getParameter("wert2", wert2) || !getParameter("operation", operation)) {
        return false;
    }
    long long a = 0;
    long long b = 0;
    // Operands compare as numbers, so 9 is less than 10, which a text comparison would reverse. An
    // absent variable becomes an empty text, fails the parse and makes the condition false for
    // every operation, "ungleich" included.
    if (!toWholeNumber(PrintUtil_substitute(state, wert1), a) ||
        !toWholeNumber(PrintUtil_substitute(state, wert2), b)) {
        return false;
    }
    if (operation == "gleich" || operation == "==") return a == b;
    if (operation == "ungleich" || operation == "!=") return a != b;
    if (operation == "kleiner" || operation == "<") return a < b;
    if (operation == "kleinergleich" || operation == "<=") return a <= b;
    if (operation == "groesser" || operation == ">") return a > b;
    if (operation == "groessergleich" || operation == ">=") return a >= b;
    return false;
}

}  // namespace print2
}  // namespace kelo
