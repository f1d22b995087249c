/*
 * Implements reference counting for shared print objects, their creation by class name, the
 * framework's exception and a string splitter. A class name leads to an allocator, which makes the
 * object and then gets it back for initialisation. The new object has a count of 0 until an
 * intrusive pointer takes it, and the release that brings the count back to 0 deletes it.
 */
#include "host/printsdk/BaseObject.h"

#include <sstream>

namespace kelo {
namespace print2 {

BaseObject::BaseObject() : referenceCount_(0) {}
BaseObject::BaseObject(const BaseObject&) : referenceCount_(0) {}
BaseObject& BaseObject::operator=(const BaseObject&) { return *this; }
BaseObject::~BaseObject() = default;

void BaseObject::dump(std::ostream& out) const { out << "BaseObject"; }

void intrusive_ptr_add_ref(const BaseObject* object) { ++object->referenceCount_; }

void intrusive_ptr_release(const BaseObject* object) {
    // The value tested is the result of the atomic decrement itself. Of several threads letting go
    // at once only one sees 0, so the object is deleted once.
    if (--object->referenceCount_ == 0) {
        delete object;
    }
}

ObjectAllocatorBase::ObjectAllocatorBase() = default;
ObjectAllocatorBase::~ObjectAllocatorBase() = default;

void ObjectAllocatorBase::initInstance(BaseObject*) {}

ObjectFactory::ObjectFactory() = default;
ObjectFactory::~ObjectFactory() = default;

void ObjectFactory::registerAllocator(std::string className, ObjectAllocatorBase* allocator) {
    // A null allocator is stored too: hasAllocator then reports the name while createInstance
    // returns null for it.
    allocators_[std::move(className)].reset(allocator);
}

bool ObjectFactory::hasAllocator(const std::string& className) const {
    return allocators_.count(className) != 0;
}

BaseObject* ObjectFactory::createInstance(const std::string& className) const {
    const auto found = allocators_.find(className);
    if (found == allocators_.end() || !found->second) {
        return nullptr;
    }
    BaseObject* object = found->second->createInstance();
    if (object != nullptr) {
        found->second->initInstance(object);
    }
    return object;
}

BaseIntrusivePtr<BaseObject> ObjectFactory::create(const std::string& className) const {
    // For an unknown name the result is an empty pointer; otherwise the pointer raises the count
    // from 0 to 1.
    return BaseIntrusivePtr<BaseObject>(createInstance(className));
}

PrintException::PrintException(const std::string& message) : PrintException(message, "", 0) {}

// A null file becomes an empty string because constructing std::string from a null pointer is
// undefined.
PrintException::PrintException(const std::string& message, const char* file, int line)
    : message_(message), file_(file == nullptr ? "" : file), line_(line), what_(message) {}

PrintException::~PrintException() = default;

const char* PrintException::what() const noexcept { return what_.c_str(); }
const std::string& PrintException::getMessage() const { return message_; }
const std::string& PrintException::getFile() const { return file_; }
int PrintException::getLine() const { return line_; }

std::size_t PrintUtil_splitStringX(const std::string& text, const std::string& separator,
                                   std::vector<std::string>& items) {
    items.clear();
    static const char* const blanks = " \t\r\n";
    auto addTrimmed = [&items](const std::string& item) {
        const std::size_t first = item.find_first_not_of(blanks);
        if (first != std::string::npos) {
            // For " ab " first is 1 and the last non-blank is at 2, giving the length 2 - 1 + 1 =
            // 2.
            items.push_back(item.substr(first, item.find_last_not_of(blanks) - first + 1));
        }
    };
    // An empty separator would be found at start every time without moving it, and the loop below
    // would never end.
    if (separator.empty()) {
        addTrimmed(text);
        return items.size();
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t next = text.find(separator, start);
        // The piece is added before the test for the end, so text after the last separator counts
        // too: "a; ;b" split at ";" gives "a" and "b".
        addTrimmed(text.substr(start, next == std::string::npos ? std::string::npos : next - start));
        if (next == std::string::npos) {
            break;
        }
        start = next + separator.size();
    }
    return items.size();
}

}  // namespace print2
}  // namespace kelo
