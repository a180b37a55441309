// An optional part owned by a graphics object (a material's stages, node map, vertex layout and
// uniform descriptor): read without a reference, made on first mutable use through the creator
// table of its interface, cleared by releasing it. The getMutable flag asks for one more reference,
// which the caller then owns.
#ifndef QOR_GRAPHICS_OWNED_PART_H
#define QOR_GRAPHICS_OWNED_PART_H

#include "qor_api_core.h"
#include "qor_countedReference.h"
#include "qor_serializerObjects.h"

namespace qor {

template <class I>
class OwnedPart {
public:
    OwnedPart() = default;
    OwnedPart(const OwnedPart&) = delete;
    OwnedPart& operator=(const OwnedPart&) = delete;

    I* get() const { return m_part.peek(); }
    // Null when the creator table has no class for I.
    I* getMutable(bool_t addRef)
    {
        if (m_part.peek() == nullptr) m_part.adopt(qor_createObject<I>());
        return m_part.get(addRef);
    }
    void clear() { m_part.clear(); }
    // A clone of source's part; none when source has none.
    void cloneFrom(const OwnedPart& source)
    {
        if (&source == this) return;
        I* cloned = source.get() != nullptr ? dynamic_cast<I*>(source.get()->clone()) : nullptr;
        m_part.adopt(cloned);
    }
    // Takes over the caller's reference on part.
    void adopt(I* part) { m_part.adopt(part); }

    // The part as the single object key; an absent key or an object of another class leaves none.
    bool_t read(IDeserializer* deserializer, const String& key, const String& forceType)
    {
        I* part = nullptr;
        bool_t found = 0;
        if (!readSingleObject(deserializer, key, found, &part, forceType)) return 0;
        m_part.adopt(found ? part : nullptr);
        return 1;
    }

private:
    CountedReference<I> m_part;
};

} // namespace qor

#endif
