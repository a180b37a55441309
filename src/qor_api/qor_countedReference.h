// One counted reference on an object held by another: the device, system resource and device-cache
// slots of the graphics objects and their getters. The setter takes the new reference before it
// releases the old one, so that setting the object already held keeps it held (and alive); a getter
// adds a reference for its caller only when asked with its addRef flag.
#ifndef QOR_API_COUNTED_REFERENCE_H
#define QOR_API_COUNTED_REFERENCE_H

#include "qor_types.h"

namespace qor {

// The held object for a getter: one more reference for the caller when addRef is set.
template <typename T>
T* countedGet(T* held, bool_t addRef)
{
    if (addRef && held != nullptr) held->addRef();
    return held;
}

// slot holds object (one reference added; null allowed) in place of what it held.
template <typename T>
void countedSet(T*& slot, T* object)
{
    if (object != nullptr) object->addRef();
    T* previous = slot;
    slot = object;
    if (previous != nullptr) previous->release();
}

// A member holding one counted reference, null by default; released when cleared or destroyed.
// Never copied: the holders' copy rules decide what a copy holds.
template <typename T>
class CountedReference {
public:
    CountedReference() : m_object(nullptr) {}
    ~CountedReference() { clear(); }
    CountedReference(const CountedReference&) = delete;
    CountedReference& operator=(const CountedReference&) = delete;

    T* get(bool_t addRef) const { return countedGet(m_object, addRef); }
    // The held object without a reference for the caller.
    T* peek() const { return m_object; }
    void set(T* object) { countedSet(m_object, object); }
    // Holds object with the caller's reference, taken over; the reference held before is released
    // even when it is on the same object (the caller's keeps it alive).
    void adopt(T* object)
    {
        T* previous = m_object;
        m_object = object;
        if (previous != nullptr) previous->release();
    }
    void clear() { set(nullptr); }

private:
    T* m_object;
};

} // namespace qor

#endif
