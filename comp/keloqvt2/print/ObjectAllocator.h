#ifndef KELO_COMP_KELOQVT2_PRINT_OBJECTALLOCATOR_H
#define KELO_COMP_KELOQVT2_PRINT_OBJECTALLOCATOR_H

// Makes default-constructed objects of one print class for the engine's object factory, which
// owns the allocator; the caller of createInstance owns the object. No state.

#include "host/printsdk/BaseObject.h"

namespace kelo {
namespace print2 {

template <class T>
class ObjectAllocator : public ObjectAllocatorBase {
public:
    ~ObjectAllocator() override {}
    BaseObject* createInstance() override { return new T(); }
};

}  // namespace print2
}  // namespace kelo

#endif
