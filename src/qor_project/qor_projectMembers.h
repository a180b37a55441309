// The members that the project classes hold by one counted reference: made on demand, cleared,
// cloned for a deep copy.
#ifndef QOR_PROJECT_PROJECT_MEMBERS_H
#define QOR_PROJECT_PROJECT_MEMBERS_H

#include "qor_api_core.h"

namespace qor {

// The member, made with create() when missing (create may give null: the creators' own messages
// say why); with a reference added for the caller when addRef is set. The flag never prevents the
// creation.
template <class I, class Create>
I* getMutableMember(I*& member, bool_t addRef, Create&& create)
{
    if (member == nullptr) member = create();
    if (member != nullptr && addRef) member->addRef();
    return member;
}

// The member made through the creator of its interface.
template <class I>
I* getMutableMember(I*& member, bool_t addRef)
{
    return getMutableMember(member, addRef, [] { return qor_createObject<I>(); });
}

// Drops the holder's reference and leaves null.
template <class I>
void clearMember(I*& member)
{
    if (member == nullptr) return;
    member->release();
    member = nullptr;
}

// Drops the holder's reference, leaving the pointer to the caller (who resets or overwrites it).
template <class I>
void releaseMember(I* member)
{
    if (member != nullptr) member->release();
}

// A clone of the source's member for the holder, or null.
template <class I>
I* cloneMember(const I* source)
{
    if (source == nullptr) return nullptr;
    IObject* copy = source->clone();
    I* result = dynamic_cast<I*>(copy);
    if (result == nullptr && copy != nullptr) copy->release();
    return result;
}

} // namespace qor

#endif
