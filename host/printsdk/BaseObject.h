#ifndef KELO_HOST_PRINTSDK_BASEOBJECT_H
#define KELO_HOST_PRINTSDK_BASEOBJECT_H

#include <atomic>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/intrusive_ptr.hpp>

namespace kelo {
namespace print2 {

// Root of every object the print engine creates by name or shares between
// its parts. The object carries its own reference count for
// BaseIntrusivePtr; a new object starts at 0 and is deleted when the last
// pointer lets go. The count is atomic, the rest of the object is not safe
// for concurrent use.
class BaseObject {
public:
    BaseObject();
    // A copy is a new object: its count starts at 0 and assignment keeps the count.
    BaseObject(const BaseObject&);
    BaseObject& operator=(const BaseObject&);
    virtual ~BaseObject();
    // Writes a short description of the object for diagnostics.
    virtual void dump(std::ostream& out) const;

    friend void intrusive_ptr_add_ref(const BaseObject* object);
    friend void intrusive_ptr_release(const BaseObject* object);

private:
    mutable std::atomic<long> referenceCount_;
};

template <class T>
using BaseIntrusivePtr = boost::intrusive_ptr<T>;

// Makes new objects of one class for the factory.
class ObjectAllocatorBase {
public:
    ObjectAllocatorBase();
    virtual ~ObjectAllocatorBase();
    // A new object; the caller owns it.
    virtual BaseObject* createInstance() = 0;
    // Called by the factory on every object it creates; does nothing.
    virtual void initInstance(BaseObject* object);
};

// Classes by name. The factory owns its allocators. Not safe for concurrent
// use; the print operation fills it and the engine reads it on one thread.
class ObjectFactory {
public:
    ObjectFactory();
    ~ObjectFactory();
    ObjectFactory(const ObjectFactory&) = delete;
    ObjectFactory& operator=(const ObjectFactory&) = delete;

    // Takes ownership of the allocator; an earlier one of the name is deleted.
    void registerAllocator(std::string className, ObjectAllocatorBase* allocator);
    bool hasAllocator(const std::string& className) const;
    // A new object of the class, or null for an unknown name; the caller
    // owns it.
    BaseObject* createInstance(const std::string& className) const;
    BaseIntrusivePtr<BaseObject> create(const std::string& className) const;

private:
    std::map<std::string, std::unique_ptr<ObjectAllocatorBase>> allocators_;
};

// Fault of the print framework or of a class it runs.
class PrintException : public std::exception {
public:
    explicit PrintException(const std::string& message);
    PrintException(const std::string& message, const char* file, int line);
    ~PrintException() override;
    const char* what() const noexcept override;
    const std::string& getMessage() const;
    const std::string& getFile() const;
    int getLine() const;

private:
    std::string message_;
    std::string file_;
    int line_;
    std::string what_;
};

// Splits text at every occurrence of separator into items, each trimmed of
// blanks, tabs and line ends; empty items are dropped. items is cleared first.
// Returns the number of items.
std::size_t PrintUtil_splitStringX(const std::string& text, const std::string& separator,
                                   std::vector<std::string>& items);

}  // namespace print2
}  // namespace kelo

#endif
