#ifndef KELO_COMP_KELOQVT2_RESULTCODE_H
#define KELO_COMP_KELOQVT2_RESULTCODE_H

namespace kelo {
namespace qvt2 {

// Result codes of the host's code space. 0, rule errors and hints let the
// processing go on; every other code is a hard error that ends it.
const int RESULT_OK = 0;
const int RESULT_RULE_ERRORS = 610001002;
const int RESULT_HINTS = 610001003;

// No data blocks, or a block list of the wrong type, when writing or printing.
const int RESULT_INTERNAL_ERROR = 610001001;
// No information about the field of a select list.
const int RESULT_NO_SELECT_LIST_INFO = 610001008;
// The data blocks are not in the expected form, or a block holds no declaration.
const int RESULT_INCONSISTENT_STATE = 610001017;
// A step or service failed unexpectedly (validator call, metadata access, a
// host object that is not offered, a field without identifier, ...).
const int RESULT_UNEXPECTED_ERROR = 610001032;
// Invalid recipient in the data header.
const int RESULT_INVALID_RECIPIENT = 610001038;
// No valid public key for the return transfer, or no manufacturer interface.
const int RESULT_NO_PUBLIC_KEY = 610001048;
// A data-block ticket occurs more than once.
const int RESULT_DUPLICATE_TICKET = 610001865;
// Writing the declaration XML failed.
const int RESULT_WRITE_XML_FAILED = 610301001;
// The declaration is unreadable (parse or structure error).
const int RESULT_UNREADABLE = 610301006;
// The declaration holds fields that the metadata mark as inserted.
const int RESULT_INSERTED_FIELDS = 610301106;
// Too many elements of one kind in the declaration.
const int RESULT_TOO_MANY_ELEMENTS = 610301109;
// More than one data block, which this data kind does not allow.
const int RESULT_TOO_MANY_BLOCKS = 610301110;
// The PDF file for printing cannot be created or written.
const int RESULT_PDF_NOT_WRITABLE = 610501004;

// The worse of the code accumulated so far and the new one: errors outrank
// hints, hints outrank success, a hard code outranks all, and of two hard
// codes the accumulated one stays.
int mergeResultCode(int accumulated, int code);

// 0, rule errors or hints.
bool isContinuable(int code);

}  // namespace qvt2
}  // namespace kelo

#endif
