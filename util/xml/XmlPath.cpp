/*
 * Turns path texts into lists of steps, matches one list as a pattern against another, and writes
 * a list back as text. parseXmlPath cuts the text at each '/' with nextXmlPathSegment and has
 * parseXmlPathStep classify each piece. matchXmlPath compares step by step when the pattern has no
 * any-depth step and fills a table of partial results otherwise. The functions keep no state; the
 * only cursor is the position the caller passes to nextXmlPathSegment.
 */
#include "util/xml/XmlPath.h"

#include <algorithm>

#include "util/StringUtil.h"

namespace kelo {
namespace util {
namespace xml {

bool nextXmlPathSegment(const std::string& path, std::size_t& position, std::string& segment) {
    // Covers both ways to end: npos after a last segment such as "b", and position == size after a
    // trailing '/', so "a/" gives just "a" and no empty segment.
    if (position == std::string::npos || position >= path.size()) return false;
    const std::size_t slash = path.find('/', position);
    if (slash == std::string::npos) {
        segment = path.substr(position);
        position = std::string::npos;
    } else {
        segment = path.substr(position, slash - position);
        position = slash + 1;
    }
    return true;
}

XmlPathStep parseXmlPathStep(const std::string& segment) {
    XmlPathStep step;
    if (segment.empty()) {
        step.kind = XmlPathStepKind::AnyDepth;
        return step;
    }
    if (segment[0] == '@') {
        step.kind = XmlPathStepKind::Attribute;
        step.name = segment.substr(1);
        return step;
    }
    const std::size_t open = segment.find('[');
    // In "item[3]" open is 4 and close is 6, which gives the name "item" and the number "3".
    // Without a closing bracket the whole segment is the name.
    const std::size_t close = open == std::string::npos ? open : segment.find(']', open + 1);
    if (close != std::string::npos) {
        step.name = segment.substr(0, open);
        step.position = kelo::util::toInt(segment.substr(open + 1, close - open - 1));
        return step;
    }
    step.name = segment;
    return step;
}

std::vector<XmlPathStep> parseXmlPath(const std::string& path) {
    std::vector<XmlPathStep> steps;
    if (path == "/") return steps;
    std::size_t position = 0;
    std::string segment;
    bool first = true;
    while (nextXmlPathSegment(path, position, segment)) {
        // A leading '/' makes the first segment empty; it is dropped, or it would be read as any
        // depth. "//c" starts with two empty segments, so one any-depth step remains before c.
        if (first && !path.empty() && path[0] == '/') {
            first = false;
            continue;
        }
        first = false;
        steps.push_back(parseXmlPathStep(segment));
    }
    return steps;
}

namespace {

bool stepsAgree(const XmlPathStep& pattern, const XmlPathStep& actual) {
    // -1 on either side leaves the position open: "b" agrees with b[2], "b[1]" does not.
    if (pattern.position != -1 && actual.position != -1 && pattern.position != actual.position) {
        return false;
    }
    return pattern.name == actual.name && pattern.kind == actual.kind;
}

}  // namespace

XmlPathMatch matchXmlPath(const std::vector<XmlPathStep>& pattern,
                          const std::vector<XmlPathStep>& path) {
    const bool anyDepth = std::any_of(pattern.begin(), pattern.end(), [](const XmlPathStep& s) {
        return s.kind == XmlPathStepKind::AnyDepth;
    });
    if (!anyDepth) {
        if (pattern.size() > path.size()) return XmlPathMatch::None;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (!stepsAgree(pattern[i], path[i])) return XmlPathMatch::None;
        }
        return pattern.size() == path.size() ? XmlPathMatch::Full : XmlPathMatch::Below;
    }
    // best[i][j]: the match of pattern from i against path from j, filled
    // from the ends so that "any depth" steps cost no backtracking.
    const std::size_t p = pattern.size();
    const std::size_t a = path.size();
    std::vector<XmlPathMatch> best((p + 1) * (a + 1), XmlPathMatch::None);
    const auto at = [&](std::size_t i, std::size_t j) -> XmlPathMatch& { return best[i * (a + 1) + j]; };
    for (std::size_t i = p + 1; i-- > 0;) {
        for (std::size_t j = a + 1; j-- > 0;) {
            XmlPathMatch& result = at(i, j);
            if (i == p) {
                result = j == a ? XmlPathMatch::Full : XmlPathMatch::Below;
            } else if (j == a) {
                // The path has run out with a step left, which fails even for any depth: "a//"
                // matches a/b but not a.
                result = XmlPathMatch::None;
            } else if (pattern[i].kind == XmlPathStepKind::AnyDepth) {
                // The step takes this level and stays, takes it and ends, or takes none; max works
                // because the enum grows with quality. For a//c against a/b/c, at(1, 1) gets Full
                // from at(2, 2), where c meets c.
                result = std::max({at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)});
            } else {
                result = stepsAgree(pattern[i], path[j]) ? at(i + 1, j + 1) : XmlPathMatch::None;
            }
        }
    }
    return at(0, 0);
}

std::string xmlPathToString(const std::vector<XmlPathStep>& steps) {
    std::string text;
    for (const XmlPathStep& step : steps) {
        switch (step.kind) {
            case XmlPathStepKind::Element:
                text += "/" + step.name;
                if (step.position != -1) {
                    // Printed unsigned because the reader's sibling counter is an unsigned 32-bit
                    // number stored in this signed field.
                    text += "[" + std::to_string(static_cast<std::uint32_t>(step.position)) + "]";
                }
                break;
            case XmlPathStepKind::Attribute:
                text += "/@" + step.name;
                break;
            case XmlPathStepKind::AnyDepth:
                text += "//";
                break;
        }
    }
    return text;
}

}  // namespace xml
}  // namespace util
}  // namespace kelo
