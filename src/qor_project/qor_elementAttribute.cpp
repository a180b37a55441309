/*
 * Generates the three attribute classes from one macro, then writes out the slot operations of the
 * graphics kind by hand. Copying, reading and writing pass straight to the WObject level, since
 * these classes add no data. The graphics getters answer with null or a shared empty array, and
 * the inserts refuse by returning 0.
 */
#include "qor_elementAttribute.h"

namespace qor {

// The object interface is set up before the companion is made, and the destructor releases the
// companion after release_This. Version 100 is common to the whole list, so changing it here
// changes it for each class.
#define QOR_DEFINE_ELEMENT_ATTRIBUTE(Name, OPERATIONS, classGUID) \
    Name::Name() : m_reserved(nullptr) \
    { \
        WObject::initObjectInterface(); \
        m_reserved = new BackwardsReserved<Name, I##Name, Name##Reserved>(this); \
        Name::init_This(); \
    } \
    Name::~Name() \
    { \
        Name::release_This(); \
        m_reserved->release(); \
    } \
    QOR_DEFINE_OBJECT_COPY_IDENTITY(Name, WObject, I##Name, classGUID) \
    QOR_DEFINE_OBJECT_WALKS(Name, WObject) \
    QOR_DEFINE_OBJECT_CLEARING_READ(Name) \
    QOR_DEFINE_OBJECT_WRITE_FRAME(Name) \
    unsigned int Name::getClassVersion() const { return 100; } \
    void Name::init_This() {} \
    void Name::release_This() {} \
    void Name::copy_Backwards(const Name* p_src) \
    { \
        QOR_ASSERT(p_src != NULL); \
        WObject::copy_This(p_src); \
    } \
    bool_t Name::readSerialized_Backwards(IDeserializer* deserializer) \
    { \
        return WObject::readSerialized_This(deserializer); \
    } \
    bool_t Name::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                           bool_t& headerFlag) \
    { \
        return WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag); \
    } \
    Name##Reserved* Name::get##Name##Reserved() const { return m_reserved; }
QOR_ELEMENT_ATTRIBUTE_CLASSES(QOR_DEFINE_ELEMENT_ATTRIBUTE)
#undef QOR_DEFINE_ELEMENT_ATTRIBUTE

// ---- the slots of a plain graphics attribute: nothing stored, empty answers

namespace {

// The empty slot arrays that every plain graphics attribute hands out: one per kind for the
// process, made on first use; callers must not change them.
template <class Item>
const Array<Item>& sharedEmptySlots()
{
    // Built once per Item type, so the returned reference stays valid after the call and is the
    // same for each attribute that asks.
    static const Array<Item> empty;
    return empty;
}

} // namespace

IVariableValueAbstract* GraphicsAttribute::getMaterialUniform(uint32_t) const { return nullptr; }
// The value is not stored and no reference to it is taken, so it stays wholly the caller's.
bool_t GraphicsAttribute::insertMaterialUniform(uint32_t, IVariableValueAbstract*) { return 0; }
void GraphicsAttribute::clearMaterialUniforms() {}

const Array<ObjectGUIDReference>& GraphicsAttribute::getTextureSlots() const
{
    return sharedEmptySlots<ObjectGUIDReference>();
}
// The index is not examined: any insert is refused, and getTextureSlots stays empty afterwards.
bool_t GraphicsAttribute::insertTextureSlot(uint32_t, const ObjectGUIDReference&) { return 0; }
void GraphicsAttribute::clearTextureSlots() {}

const Array<unsigned int>& GraphicsAttribute::getSubImageIDSlots() const { return sharedEmptySlots<unsigned int>(); }
bool_t GraphicsAttribute::insertSubImageIDSlot(uint32_t, uint32_t) { return 0; }
void GraphicsAttribute::clearSubImageIDSlots() {}

const Array<Rect<float> >& GraphicsAttribute::getSrcRectSlots() const { return sharedEmptySlots<Rect<float> >(); }
bool_t GraphicsAttribute::insertSrcRectSlot(uint32_t, const Rect<float>&) { return 0; }
// Nothing to clear, and the shared array must stay untouched because other attributes hand it out
// too.
void GraphicsAttribute::clearSrcRectSlots() {}

} // namespace qor
