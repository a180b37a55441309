/*
 * Implements the rectangle element and the client area built on it: set-up, clearing, copying,
 * reading, writing and access by variable path. Each class handles its own fields in level
 * methods; copying, reading and writing run a base level first. The rectangle lists its stored
 * keys once, in a visitor function that a reader and a writer both go through, so the two
 * directions share keys and order. The client area stores just what the element base does, while
 * its offset and two sizes travel by copy. Both levels own a companion, made in the constructor
 * and released in the destructor.
 */
#include "qor_rectElement2D.h"

#include "qor_elementFields.h"
#include "qor_fieldLookup.h"

namespace qor {

namespace {

namespace keys {
QOR_SERIALIZED_KEY(rect, "rect")
QOR_SERIALIZED_KEY(fitRectToImageSize, "fitRectToImageSize")
QOR_SERIALIZED_KEY(fitRectToCanvasSize, "fitRectToCanvasSize")
} // namespace keys

// The rect level's keys in file order, after the 2D element's.
template <typename T, class Visit>
bool_t visitRectKeys(RectElement2D<T>& e, Visit& visit)
{
    using namespace element_fields;
    // The && chain fixes the order and stops at the first visit that fails: if the rect fails,
    // neither flag is visited and the result is false. A new stored field needs one more visit
    // here and is then both read and written.
    return visit(keys::rect(), structure(e.m_rect)) && visit(keys::fitRectToImageSize(), flag(e.m_fitRectToImageSize)) &&
           visit(keys::fitRectToCanvasSize(), flag(e.m_fitRectToCanvasSize));
}

} // namespace

// ---- qor::RectElement2D

template <typename T>
RectElement2D<T>::RectElement2D() : m_fitRectToImageSize(0), m_fitRectToCanvasSize(0), m_rectElement2DReserved(nullptr)
{
    // The companion is tied to this object by the pointer it gets here. It belongs to this element
    // alone, which is why copy_Backwards leaves the pointer out.
    m_rectElement2DReserved = new Companion(this);
    RectElement2D<T>::init_This();
}

template <typename T>
RectElement2D<T>::~RectElement2D()
{
    // The fields are reset while the companion still exists; after that the element gives up its
    // reference on it. The qualified call runs this level only, as the base destructors deal with
    // their own.
    RectElement2D<T>::release_This();
    m_rectElement2DReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY_IN(template <typename T>, RectElement2D<T>, Element2D<T>, IRectElement2D<T>,
                                    QOR_RECT_ELEMENT_2D_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, RectElement2D<T>)
QOR_DEFINE_ATTRIBUTE_SLOTS_IN(template <typename T>, RectElement2D<T>)
QOR_DEFINE_ATTRIBUTE_PATHS_IN(template <typename T>, RectElement2D<T>, Element2D<T>)

template <typename T>
unsigned int RectElement2D<T>::getClassVersion() const
{
    return 100;
}

// Sets the flags only. The rect gets its value from its default constructor and is reset by
// release_This, so a full reset of this level takes both methods.
template <typename T>
void RectElement2D<T>::init_This()
{
    m_fitRectToImageSize = m_fitRectToCanvasSize = 0;
}

template <typename T>
void RectElement2D<T>::release_This()
{
    m_rect = Rect<T>();
}

// Needs a non-null source, since the assertion is the only check. The base level is copied first,
// then the three values of this level.
template <typename T>
void RectElement2D<T>::copy_Backwards(const RectElement2D<T>* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Element2D<T>::copy_Backwards(p_src);
    m_rect = p_src->m_rect;
    m_fitRectToImageSize = p_src->m_fitRectToImageSize;
    m_fitRectToCanvasSize = p_src->m_fitRectToCanvasSize;
}

template <typename T>
bool_t RectElement2D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    // The base keys come first because writing puts them first. If the base fails, the rect and
    // its flags are not touched.
    if (!Element2D<T>::readSerialized_Backwards(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    return visitRectKeys(*this, reader);
}

template <typename T>
bool_t RectElement2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                   bool_t& headerFlag)
{
    if (!Element2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0)) return 0;
    // The writer carries both pass flags and the header flag by itself, so the same visitor serves
    // each pass without knowing which one is running.
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return visitRectKeys(*this, writer);
}

QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(RectElement2D, Rect<T>, Rect, m_rect)

#define QOR_RECT_ELEMENT2D_FLAG(test, Name, member) \
    template <typename T> \
    bool_t RectElement2D<T>::test() const \
    { \
        return member; \
    } \
    template <typename T> \
    void RectElement2D<T>::set##Name(bool_t value) \
    { \
        member = value; \
    }
QOR_RECT_ELEMENT2D_FLAG(hasFitRectToImageSize, FitRectToImageSize, m_fitRectToImageSize)
QOR_RECT_ELEMENT2D_FLAG(hasFitRectToCanvasSize, FitRectToCanvasSize, m_fitRectToCanvasSize)
#undef QOR_RECT_ELEMENT2D_FLAG

template <typename T>
RectElement2DReserved<T>* RectElement2D<T>::getRectElement2DReserved() const
{
    return m_rectElement2DReserved;
}

// ---- qor::ClientAreaElement2DCompanion

template <typename T>
ClientAreaElement2DCompanion<T>::ClientAreaElement2DCompanion(ClientAreaElement2D<T>* owner)
    : PaintingElementCompanion<ClientAreaElement2D<T>, IClientAreaElement2D<T>, ClientAreaElement2DReserved<T> >(owner)
{
}

// Both sizes are stored in the element, not in the companion, so a value set here is the one that
// the variable paths and copy_Backwards see. The this-> is required: m_object comes from a base
// class that depends on T, where a bare name would not be looked up.
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(ClientAreaElement2DCompanion, RectSize<T>, ContainerSizeOnScreen,
                                   this->m_object->m_containerSizeOnScreen)
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(ClientAreaElement2DCompanion, RectSize<T>, MaxContainerSize,
                                   this->m_object->m_maxContainerSize)

// ---- qor::ClientAreaElement2D

template <typename T>
ClientAreaElement2D<T>::ClientAreaElement2D() : m_clientAreaElement2DReserved(nullptr)
{
    // A second companion, next to the one the rect constructor has already made. Each is held in
    // its own member and released by the destructor of its own level.
    m_clientAreaElement2DReserved = new ClientAreaElement2DCompanion<T>(this);
    ClientAreaElement2D<T>::init_This();
}

template <typename T>
ClientAreaElement2D<T>::~ClientAreaElement2D()
{
    ClientAreaElement2D<T>::release_This();
    m_clientAreaElement2DReserved->release();
}

// Answers for the rect element's GUID too.
QOR_DEFINE_OBJECT_CLASS_IDENTITY_IN(template <typename T>, ClientAreaElement2D<T>, RectElement2D<T>,
                                    IClientAreaElement2D<T>, QOR_CLIENT_AREA_ELEMENT_2D_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, ClientAreaElement2D<T>)

template <typename T>
unsigned int ClientAreaElement2D<T>::getClassVersion() const
{
    return 100;
}

// Nothing to set here: the offset and the two sizes start from their default constructors, and
// release_This puts them back to those values.
template <typename T>
void ClientAreaElement2D<T>::init_This()
{
}

template <typename T>
void ClientAreaElement2D<T>::release_This()
{
    m_offsetPosition = Vector2<T>();
    m_containerSizeOnScreen = RectSize<T>();
    m_maxContainerSize = RectSize<T>();
}

// The last layout results travel with the copy.
template <typename T>
void ClientAreaElement2D<T>::copy_Backwards(const ClientAreaElement2D<T>* p_src)
{
    QOR_ASSERT(p_src != NULL);
    RectElement2D<T>::copy_Backwards(p_src);
    m_offsetPosition = p_src->m_offsetPosition;
    m_containerSizeOnScreen = p_src->m_containerSizeOnScreen;
    m_maxContainerSize = p_src->m_maxContainerSize;
}

// Calls the element base directly instead of RectElement2D. The rect, its two flags, the offset
// and the two sizes are therefore not read by this method. It has to match the write method below:
// a key added to one side only would be written and not read, or looked for and not written.
template <typename T>
bool_t ClientAreaElement2D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    return Element2D<T>::readSerialized_Backwards(deserializer);
}

template <typename T>
bool_t ClientAreaElement2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                         bool_t headerPass, bool_t& headerFlag)
{
    return Element2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0);
}

template <typename T>
VariableReferenceAbstract* ClientAreaElement2D<T>::getVariableReferenceByPath(const String& path)
{
    using namespace field_lookup;
    typedef ClientAreaElement2D<T> C;
    // The table is built once for each T, on the first call. It holds member pointers and names
    // but no object, so all elements of that type can share it; the element itself is passed to
    // the lookup on each call.
    static const FieldCase<C> cases[] = {
        nested<&C::m_offsetPosition>("offsetPosition"),
        nested<&C::m_containerSizeOnScreen>("containerSizeOnScreen"),
        nested<&C::m_maxContainerSize>("maxContainerSize"),
    };
    return lookup<RectElement2D<T> >(*this, path, cases);
}

QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(ClientAreaElement2D, Vector2<T>, OffsetPosition, m_offsetPosition)

template <typename T>
ClientAreaElement2DReserved<T>* ClientAreaElement2D<T>::getClientAreaElement2DReserved() const
{
    return m_clientAreaElement2DReserved;
}

// The method bodies are in this source file and the header declares these instances extern, so
// other sources link to the code made here. Using another scalar type means adding its instances
// both here and in the header.
template class RectElement2D<float>;
template class RectElement2D<double>;
template class ClientAreaElement2DCompanion<float>;
template class ClientAreaElement2DCompanion<double>;
template class ClientAreaElement2D<float>;
template class ClientAreaElement2D<double>;

} // namespace qor
