#include "comp/keloqvt2/ResultCode.h"

namespace kelo {
namespace qvt2 {

namespace {

// Rank of a code in the merge: the higher one wins.
int rank(int code) {
    switch (code) {
        case RESULT_OK: return 0;
        case RESULT_HINTS: return 1;
        case RESULT_RULE_ERRORS: return 2;
        default: return 3;
    }
}

}  // namespace

int mergeResultCode(int accumulated, int code) {
    // Between two hard codes the first one stays.
    return rank(code) > rank(accumulated) ? code : accumulated;
}

bool isContinuable(int code) {
    return rank(code) < 3;
}

}  // namespace qvt2
}  // namespace kelo
