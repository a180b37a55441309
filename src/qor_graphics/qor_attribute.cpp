/*
 * Holds the data a graphics attribute adds to its wrapper base: a material reference, a uniform
 * buffer, three slot lists and cached device objects, with a drawing and a mesh variant on top.
 * Slots are written by index or through a text path such as "textureSlots[2]", and both ways end
 * in the same insertion helper. Each level calls the level below first when it copies, writes or
 * reads, then handles its own fields. Device objects are caches: they are held by reference count
 * and neither copied nor serialized.
 */
#include "qor_attribute.h"

#include "qor_constantNameMap.h"
#include "qor_graphicsFields.h"
#include "qor_recordSerialization.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace qor {

bool_t constantMapCallbackCompositingOperatorEnum(String& name, int& value, bool_t nameToValue)
{
// Each operator row becomes a pair of its spelled name and its value, so the table of operators is
// the one place where names and values are kept together.
#define QOR_COMPOSITING_OPERATOR_ENTRY(name, value) {#name, value},
    static const ConstantNameMap<int>::Entry entries[] = {QOR_COMPOSITING_OPERATORS(QOR_COMPOSITING_OPERATOR_ENTRY)};
#undef QOR_COMPOSITING_OPERATOR_ENTRY
    // Built on the first call and never deleted, so it can still be used while other static
    // objects are being destroyed.
    static const ConstantNameMap<int>& map = *new ConstantNameMap<int>(entries);
    return map.convert(name, value, nameToValue);
}

namespace {

// These texts stand for the function in the log. They are plain strings, so a changed parameter
// list has to be repeated here by hand.
const char* const GET_PATH_SIGNATURE =
    "virtual qor::VariableReferenceAbstract* qor::MaterialGraphicsAttribute::getVariableReferenceByPath(const "
    "qor::String&)";
const char* const SET_PATH_SIGNATURE =
    "virtual bool_t qor::MaterialGraphicsAttribute::setVariableValueByPath(const qor::String&, "
    "qor::IVariableValueAbstract*)";
const char* const INSERT_TEXTURE_SLOT_SIGNATURE =
    "virtual bool_t qor::MaterialGraphicsAttribute::insertTextureSlot(uint32_t, const qor::ObjectGUIDReference&)";
const char* const INSERT_SUB_IMAGE_ID_SLOT_SIGNATURE =
    "virtual bool_t qor::MaterialGraphicsAttribute::insertSubImageIDSlot(uint32_t, uint32_t)";
const char* const INSERT_SRC_RECT_SLOT_SIGNATURE =
    "virtual bool_t qor::MaterialGraphicsAttribute::insertSrcRectSlot(uint32_t, const qor::Rect<float>&)";

// Writing and reading share these keys, so changing a string means that files already stored no
// longer match the field. The last three are not field names: one is the type name given when
// texture wraps are read, two are the categories of collected resource GUIDs.
QOR_SERIALIZED_KEY(materialKey, "material")
QOR_SERIALIZED_KEY(materialUniformsKey, "materialUniforms")
QOR_SERIALIZED_KEY(textureSlotsKey, "textureSlots")
QOR_SERIALIZED_KEY(subImageIDSlotsKey, "subImageIDSlots")
QOR_SERIALIZED_KEY(srcRectSlotsKey, "srcRectSlots")
QOR_SERIALIZED_KEY(enabledKey, "enabled")
QOR_SERIALIZED_KEY(compositingOperatorKey, "compositingOperator")
QOR_SERIALIZED_KEY(textureWrapsKey, "textureWraps")
QOR_SERIALIZED_KEY(generateNormalsKey, "generateNormals")
QOR_SERIALIZED_KEY(normalsAngleKey, "normalsAngle")
QOR_SERIALIZED_KEY(listOfObjectsType, "ListOfObjects")
QOR_SERIALIZED_KEY(materialsCategory, "Materials")
QOR_SERIALIZED_KEY(texturesCategory, "Textures")

void logWarning(const char* signature, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats into a fixed buffer, so a message longer than 511 characters is cut. The result is
// logged through "%s", so a percent sign that came in with a path is not taken as a format again.
void logWarning(const char* signature, const char* format, ...)
{
    char message[512];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s", message);
}

// Sets one slot: an index below the count overwrites its entry; past the end the gap is filled with
// default entries. An index above the cap changes nothing.
template <class T>
bool_t insertSlot(Array<T>& slots, uint32_t index, const T& value, const char* signature, const char* listName)
{
    // Tested before anything is resized, which bounds the memory one call can ask for and keeps
    // index + 1 from overflowing. The cap itself is still a valid index.
    if (index > MAX_ATTRIBUTE_SLOT) {
        logWarning(signature, "Slot %u is above the limit of %u for %s slots, nothing is inserted", index,
                   MAX_ATTRIBUTE_SLOT, listName);
        return 0;
    }
    const unsigned long count = slots.getSize();
    if (index < count) {
        slots.getData()[index] = value;
        return 1;
    }
    // With 2 entries and index 5 the list grows to 6: entries 2, 3 and 4 become T() and entry 5
    // gets the value. If the list cannot grow, 0 is returned before any entry is written.
    if (!slots.resize(static_cast<unsigned long>(index) + 1, 0, 0)) return 0;
    for (unsigned long gap = count; gap < index; ++gap) slots.getData()[gap] = T();
    slots.getData()[index] = value;
    return 1;
}

// A reference on slot index of a list, or null with the WARNING of the list.
template <class Reference, class T, class Member>
VariableReferenceAbstract* slotReference(Array<T>& slots, uint32_t index, const char* listName, Member member)
{
    // A list without storage gets its own message, apart from an index past the end of a filled
    // list.
    if (slots.getData() == nullptr) {
        logWarning(GET_PATH_SIGNATURE, "This graphics attribute doesn't have %s slots to get", listName);
        return nullptr;
    }
    if (index >= slots.getSize()) {
        logWarning(GET_PATH_SIGNATURE, "Cannot access to slot:%d in %s slots with size:%d", static_cast<int>(index),
                   listName, static_cast<int>(slots.getSize()));
        return nullptr;
    }
    // The member function picks the address the reference is built on: the whole entry for sub
    // image IDs and rectangles, only the GUID inside the entry for textures. The caller owns the
    // new object.
    return new VariableReference<Reference>(member(slots.getData()[index]));
}

// The four path cases of the attribute's own data, by the first segment of a path.
enum AttributePathCase : unsigned int {
    // The order has to match the names in attributePathCases, because a name's position there is
    // used as its case in the switches.
    PATH_UNIFORMS,
    PATH_TEXTURE_SLOTS,
    PATH_SUB_IMAGE_ID_SLOTS,
    PATH_SRC_RECT_SLOTS,
    // Sizes the table of names and also serves as the answer for a path that is none of the four.
    PATH_CASE_COUNT,
};

const HashMap<String, unsigned int>& attributePathCases()
{
    static const char* names[PATH_CASE_COUNT] = {"uniforms[i]", "textureSlots[i]", "subImageIDSlots[i]",
                                                 "srcRectSlots[i]"};
    // Created once and kept for the life of the program; callers only get a const reference to it.
    static const HashMap<String, unsigned int>* const cases = String::createMapOfStringCases(PATH_CASE_COUNT, names);
    return *cases;
}

// The case of path's first segment (PATH_CASE_COUNT when it is none of them) and its index N. The
// index is parsed here in 64 bits: "[4294967296]" must not wrap to 0, and an index above the cap, a
// sign or an overflow makes the path invalid (false) with a WARNING under signature.
bool_t findAttributePathCase(const String& path, const char* signature, unsigned int& pathCase, uint32_t& index)
{
    String root;
    String rest;
    // For "srcRectSlots[3].x" only "srcRectSlots[3]" is examined; rest receives the remainder and
    // is not used.
    String::getStringPathRoot(path, root, rest);
    // Only the case is taken from the lookup. The index it delivers is dropped in favour of the
    // stricter parse below.
    unsigned int looseIndex = 0;
    pathCase = String::getCaseFromString(root, looseIndex, attributePathCases());
    // An unknown root is not an error here: the result is true and index stays untouched, so that
    // the callers can pass the whole path on to their base class.
    if (pathCase >= PATH_CASE_COUNT) {
        pathCase = PATH_CASE_COUNT;
        return 1;
    }
    // Relies on a matched root containing a bracket, as the four case names do. digits then points
    // at the character after it.
    const char* digits = static_cast<const char*>(memchr(root.m_data, '[', root.getLength())) + 1;
    uint64_t value = 0;
    bool_t valid = *digits != '-' && *digits != '+';
    // The cap is tested after each digit and the loop stops once it is passed, so value stays
    // below ten times the cap plus ten and cannot wrap in 64 bits however many digits follow.
    // "[12]" gives 1, then 12.
    for (const char* digit = digits; valid && *digit >= '0' && *digit <= '9'; ++digit) {
        value = value * 10 + static_cast<uint64_t>(*digit - '0');
        if (value > MAX_ATTRIBUTE_SLOT) valid = 0;
    }
    // The path is refused outright instead of being passed to the wrapper, since its root did name
    // one of this attribute's own lists.
    if (!valid) {
        logWarning(signature, "The index of \"%s\" is above the limit of %u", root.m_data, MAX_ATTRIBUTE_SLOT);
        return 0;
    }
    index = static_cast<uint32_t>(value);
    return 1;
}

// The value as the type T of its variable type, or null.
template <class T>
const T* valueOf(IVariableValueAbstract* value, VariableTypeEnum type)
{
    // The class GUID and the type enumeration are compared before the cast, so there is no
    // conversion between types: a value of another type gives null. The result points at what
    // getValue refers to, not at a copy, so it must be used while value is alive.
    if (value == nullptr || !value->findClassGUID(QOR_VARIABLE_VALUE_CLASS_GUID)) return nullptr;
    if (value->getClassVariableTypeEnum() != type) return nullptr;
    const IVariableValue<T>* typed = dynamic_cast<const IVariableValue<T>*>(value);
    return typed != nullptr ? &typed->getValue() : nullptr;
}

// A null GUID means that the reference is empty.
bool_t isSetGUID(const guid_t& guid) { return !isNullGUID(guid); }

// Empty references and GUIDs that are not in the map stay as they are. The lookup is made once and
// not followed further: with A to B and B to C in the map, a reference to A ends at B.
void retarget(ObjectGUIDReference& reference, HashMap<guid_t, guid_t>& oldToNew)
{
    if (!isSetGUID(reference.getGUID())) return;
    auto found = oldToNew.find(reference.getGUID());
    if (found != oldToNew.end()) reference.setGUID(found->m_second);
}

} // namespace

// ---- qor::MaterialGraphicsAttribute

MaterialGraphicsAttribute::MaterialGraphicsAttribute() : m_materialGraphicsAttributeReserved(nullptr)
{
    WGraphicsAttribute::initObjectInterface();
    m_materialGraphicsAttributeReserved = new MaterialGraphicsAttributeBackwardsReserved(this);
    // Qualified so that it runs this level alone. The drawing and mesh constructors run their own
    // init_This after this constructor has finished.
    MaterialGraphicsAttribute::init_This();
}

MaterialGraphicsAttribute::~MaterialGraphicsAttribute()
{
    // Derived destructors have already emptied their own levels by now. The companion is released
    // last, once this level's content is gone.
    MaterialGraphicsAttribute::release_This();
    m_materialGraphicsAttributeReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY(MaterialGraphicsAttribute, WGraphicsAttribute, IMaterialGraphicsAttribute,
                                QOR_MATERIAL_GRAPHICS_ATTRIBUTE_CLASS_GUID)
QOR_DEFINE_OBJECT_WRITE_FRAME(MaterialGraphicsAttribute)
QOR_DEFINE_OBJECT_CLEARING_READ(MaterialGraphicsAttribute)

void MaterialGraphicsAttribute::init_This() {}

// Gives up both the stored content and the device caches. The device texture list needs its own
// helper, because its entries are raw pointers that each carry a reference.
void MaterialGraphicsAttribute::release_This()
{
    m_material.clear();
    m_materialUniforms.clear();
    m_textureSlots.clear();
    m_subImageIDSlots.clear();
    m_srcRectSlots.clear();
    m_deviceMaterial.clear();
    m_deviceMaterialUniforms.clear();
    releaseDeviceTextureSlots();
}

// Every non-null entry stands for one reference held by this attribute. The entries must be
// released before the list is cleared, as clearing raw pointers would lose those references; null
// entries mark slots without a device texture.
void MaterialGraphicsAttribute::releaseDeviceTextureSlots()
{
    for (unsigned long index = 0; index < m_deviceTextureSlots.getSize(); ++index)
        if (m_deviceTextureSlots[index] != nullptr) m_deviceTextureSlots[index]->release();
    m_deviceTextureSlots.clear();
}

// The device caches are not copied; the copy owns a clone of the uniform buffer.
void MaterialGraphicsAttribute::copy_Backwards(const MaterialGraphicsAttribute* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WGraphicsAttribute::copy_Backwards(p_src);
    // The material and texture slots are references by GUID, so both attributes name the same
    // resources afterwards. Caches already held by the destination are left alone by this method.
    m_material = p_src->m_material;
    m_materialUniforms.cloneFrom(p_src->m_materialUniforms);
    m_textureSlots.copy(&p_src->m_textureSlots);
    m_subImageIDSlots.copy(&p_src->m_subImageIDSlots);
    m_srcRectSlots.copy(&p_src->m_srcRectSlots);
}

IVariableValueAbstract* MaterialGraphicsAttribute::getMaterialUniform(uint32_t uniformID) const
{
    // Asks for an existing buffer only, so an attribute without uniforms answers null, just as one
    // whose buffer has no such value does.
    IUniformBuffer* uniforms = m_materialUniforms.get();
    return uniforms != nullptr ? uniforms->getUniformValue(uniformID) : nullptr;
}

bool_t MaterialGraphicsAttribute::insertMaterialUniform(uint32_t uniformID, IVariableValueAbstract* value)
{
    // Goes through getMutable, unlike the read above, since the buffer is about to change. The 0
    // asks for no added reference, so there is nothing to release here.
    IUniformBuffer* uniforms = m_materialUniforms.getMutable(0);
    return uniforms != nullptr && uniforms->insertUniformValue(uniformID, value);
}

void MaterialGraphicsAttribute::clearMaterialUniforms() { m_materialUniforms.clear(); }

const Array<ObjectGUIDReference>& MaterialGraphicsAttribute::getTextureSlots() const { return m_textureSlots; }
bool_t MaterialGraphicsAttribute::insertTextureSlot(uint32_t slot, const ObjectGUIDReference& texture)
{
    return insertSlot(m_textureSlots, slot, texture, INSERT_TEXTURE_SLOT_SIGNATURE, "texture");
}
void MaterialGraphicsAttribute::clearTextureSlots() { m_textureSlots.clear(); }

const Array<unsigned int>& MaterialGraphicsAttribute::getSubImageIDSlots() const { return m_subImageIDSlots; }
bool_t MaterialGraphicsAttribute::insertSubImageIDSlot(uint32_t slot, uint32_t subImageID)
{
    // insertSlot deduces one type from both the list and the value, so the value is cast to the
    // list's exact element type.
    return insertSlot(m_subImageIDSlots, slot, static_cast<unsigned int>(subImageID),
                      INSERT_SUB_IMAGE_ID_SLOT_SIGNATURE, "subImageID");
}
void MaterialGraphicsAttribute::clearSubImageIDSlots() { m_subImageIDSlots.clear(); }

const Array<Rect<float> >& MaterialGraphicsAttribute::getSrcRectSlots() const { return m_srcRectSlots; }
bool_t MaterialGraphicsAttribute::insertSrcRectSlot(uint32_t slot, const Rect<float>& sourceRect)
{
    return insertSlot(m_srcRectSlots, slot, sourceRect, INSERT_SRC_RECT_SLOT_SIGNATURE, "srcRect");
}
void MaterialGraphicsAttribute::clearSrcRectSlots() { m_srcRectSlots.clear(); }

GraphicsAttributeReserved* MaterialGraphicsAttribute::getGraphicsAttributeReserved() const
{
    return WGraphicsAttribute::getGraphicsAttributeReserved();
}

const GUIDReference<IMaterial>& MaterialGraphicsAttribute::getMaterial() const { return m_material; }
// Hands out the member itself, so changes take effect at once and do not pass through setMaterial.
GUIDReference<IMaterial>& MaterialGraphicsAttribute::getMutableMaterial() { return m_material; }
void MaterialGraphicsAttribute::setMaterial(const GUIDReference<IMaterial>& material) { m_material = material; }

IUniformBuffer* MaterialGraphicsAttribute::getMaterialUniforms(bool_t addRef) const
{
    return countedGet(m_materialUniforms.get(), addRef);
}

IDeviceMaterial* MaterialGraphicsAttribute::getDeviceMaterial(bool_t addRef) const
{
    return m_deviceMaterial.get(addRef);
}
void MaterialGraphicsAttribute::setDeviceMaterial(IDeviceMaterial* material) { m_deviceMaterial.set(material); }
IDeviceUniformBuffer* MaterialGraphicsAttribute::getDeviceMaterialUniforms(bool_t addRef) const
{
    return m_deviceMaterialUniforms.get(addRef);
}
void MaterialGraphicsAttribute::setDeviceMaterialUniforms(IDeviceUniformBuffer* uniforms)
{
    m_deviceMaterialUniforms.set(uniforms);
}

const Array<IDeviceTexture*>& MaterialGraphicsAttribute::getDeviceTextureSlots() const { return m_deviceTextureSlots; }
// Whoever stores a pointer in this list hands over one reference with it, since the attribute
// later releases each non-null entry. A pointer that is overwritten must be released by the caller
// first.
Array<IDeviceTexture*>& MaterialGraphicsAttribute::getMutableDeviceTextureSlots() { return m_deviceTextureSlots; }

// The attribute takes over one reference per non-null entry and gives back those it held.
void MaterialGraphicsAttribute::setDeviceTextureSlots(const Array<IDeviceTexture*>& slots)
{
    // Without this test, passing the attribute its own list would release the textures and empty
    // the list before it is copied.
    if (&slots == &m_deviceTextureSlots) return;
    releaseDeviceTextureSlots();
    // Copies the pointers without adding references, so the caller must not release them
    // afterwards. A texture in both the old and the new list survives the release above through
    // the reference the caller brought along.
    m_deviceTextureSlots.copy(&slots);
}

MaterialGraphicsAttributeReserved* MaterialGraphicsAttribute::getMaterialGraphicsAttributeReserved() const
{
    return m_materialGraphicsAttributeReserved;
}

// ---- variable paths: "uniforms[N]", "textureSlots[N]", "subImageIDSlots[N]", "srcRectSlots[N]";
// what follows the first "." is ignored, other paths go to the wrapper.

VariableReferenceAbstract* MaterialGraphicsAttribute::getVariableReferenceByPath(const String& path)
{
    // Starts as no case and index 0. A malformed index ends with null at once, while an unknown
    // root reaches the default branch and the base class.
    unsigned int pathCase = PATH_CASE_COUNT;
    uint32_t index = 0;
    if (!findAttributePathCase(path, GET_PATH_SIGNATURE, pathCase, index)) return nullptr;
    switch (pathCase) {
    case PATH_UNIFORMS: {
        IUniformBuffer* uniforms = m_materialUniforms.get();
        if (uniforms == nullptr) {
            logWarning(GET_PATH_SIGNATURE, "This graphics attribute doesn't have uniform values to get");
            return nullptr;
        }
        // For uniforms the number in brackets is the uniform's ID, the same one getMaterialUniform
        // takes, and not checked against a list size here.
        IVariableValueAbstract* value = uniforms->getUniformValue(index);
        if (value == nullptr) {
            logWarning(GET_PATH_SIGNATURE, "Unable to get uniform value in position: %d", static_cast<int>(index));
            return nullptr;
        }
        return value->createVariableReference();
    }
    case PATH_TEXTURE_SLOTS:
        // The reference covers the GUID alone, so it has the type guid_t and not that of a whole
        // object reference. Setting the same path accepts both types.
        return slotReference<guid_t>(m_textureSlots, index, "texture",
                                     [](ObjectGUIDReference& slot) { return &slot.m_guid; });
    case PATH_SUB_IMAGE_ID_SLOTS:
        return slotReference<unsigned int>(m_subImageIDSlots, index, "subImageID",
                                           [](unsigned int& slot) { return &slot; });
    case PATH_SRC_RECT_SLOTS:
        return slotReference<Rect<float> >(m_srcRectSlots, index, "srcRect",
                                           [](Rect<float>& slot) { return &slot; });
    default:
        return WGraphicsAttribute::getVariableReferenceByPath(path);
    }
}

// Slots are set through the top-level object, so that a wrapper around this attribute sees them.
bool_t MaterialGraphicsAttribute::setVariableValueByPath(const String& path, IVariableValueAbstract* value)
{
    unsigned int pathCase = PATH_CASE_COUNT;
    uint32_t index = 0;
    if (!findAttributePathCase(path, SET_PATH_SIGNATURE, pathCase, index)) return 0;
    // The top-level object may be a wrapper with its own insert methods. When it does not
    // implement the attribute interface, the cast gives null and this object is used directly.
    IMaterialGraphicsAttribute* target = dynamic_cast<IMaterialGraphicsAttribute*>(getTLIObject());
    if (target == nullptr) target = this;
    switch (pathCase) {
    case PATH_UNIFORMS: {
        // Uniforms are changed in this attribute's own buffer and do not go through target, which
        // serves only the three slot lists. A uniform must already exist: this path changes values
        // but does not add them.
        IUniformBuffer* uniforms = m_materialUniforms.get();
        if (uniforms == nullptr) {
            logWarning(SET_PATH_SIGNATURE, "This graphics attribute doesn't have uniform values to set");
            return 0;
        }
        IVariableValueAbstract* uniform = uniforms->getUniformValue(index);
        if (uniform == nullptr) {
            logWarning(SET_PATH_SIGNATURE, "Unable to set uniform value in position: %d", static_cast<int>(index));
            return 0;
        }
        VariableReferenceAbstract* reference = uniform->createVariableReference();
        if (reference == nullptr) return 0;
        // The value is written into the uniform through a temporary reference. A null value or a
        // failed copy counts as not set, and only a successful copy marks the buffer dirty.
        const bool_t copied = value != nullptr && value->copyValueToVariableReference(reference);
        if (copied) uniforms->setDirty(1);
        // Reached after success and failure alike, so the temporary reference is given back in
        // both cases.
        reference->release();
        return copied;
    }
    case PATH_TEXTURE_SLOTS:
        if (const ObjectGUIDReference* reference =
                valueOf<ObjectGUIDReference>(value, VARIABLE_TYPE_OBJECT_GUID_REFERENCE))
            return target->insertTextureSlot(index, *reference);
        // A bare GUID is accepted too and wrapped into a reference without an object, which
        // matches the type that reading this path delivers.
        if (const guid_t* guid = valueOf<guid_t>(value, VARIABLE_TYPE_GUID))
            return target->insertTextureSlot(index, ObjectGUIDReference(nullptr, *guid));
        logWarning(SET_PATH_SIGNATURE, "Variable value is not an object guid reference or compatible");
        return 0;
    case PATH_SUB_IMAGE_ID_SLOTS:
        // Only the unsigned 32-bit type matches. A signed integer is refused with the warning even
        // when its number would fit.
        if (const unsigned int* subImageID = valueOf<unsigned int>(value, VARIABLE_TYPE_UINT32))
            return target->insertSubImageIDSlot(index, *subImageID);
        logWarning(SET_PATH_SIGNATURE, "Variable value is not an unsigned 32-bit integer");
        return 0;
    case PATH_SRC_RECT_SLOTS:
        if (const Rect<float>* rect = valueOf<Rect<float> >(value, VARIABLE_TYPE_RECT_FLOAT))
            return target->insertSrcRectSlot(index, *rect);
        logWarning(SET_PATH_SIGNATURE, "Variable value is not a float rect");
        return 0;
    default:
        return WGraphicsAttribute::setVariableValueByPath(path, value);
    }
}

// ---- GUID walks: the wrapper's first; the material and texture slots are resources.

void MaterialGraphicsAttribute::collectResourceGUIDReferences(bool_t recursive,
                                                              HashMultiSet<String, guid_t>& references) const
{
    // Each filled texture slot is reported separately, so a texture used in two slots is pushed
    // twice. The uniform buffer adds whatever references it holds itself.
    WGraphicsAttribute::collectResourceGUIDReferences(recursive, references);
    if (isSetGUID(m_material.getGUID())) references.pushBack(materialsCategory(), m_material.getGUID(), nullptr);
    if (m_materialUniforms.get() != nullptr) m_materialUniforms.get()->collectResourceGUIDReferences(recursive, references);
    for (unsigned long index = 0; index < m_textureSlots.getSize(); ++index) {
        const guid_t& guid = m_textureSlots[index].getGUID();
        if (isSetGUID(guid)) references.pushBack(texturesCategory(), guid, nullptr);
    }
}

void MaterialGraphicsAttribute::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    WGraphicsAttribute::collectGUIDsWhereAvailable(recursive, guids);
    // Adds only what the uniform buffer reports; the material and texture GUIDs are delivered by
    // collectResourceGUIDReferences.
    if (m_materialUniforms.get() != nullptr) m_materialUniforms.get()->collectGUIDsWhereAvailable(recursive, guids);
}

void MaterialGraphicsAttribute::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    WGraphicsAttribute::replaceGUIDsWhereAvailable(recursive, oldToNew);
    // Covers every GUID this level stores itself, the material and each texture slot, and lets the
    // uniform buffer replace its own in between.
    retarget(m_material, oldToNew);
    if (m_materialUniforms.get() != nullptr) m_materialUniforms.get()->replaceGUIDsWhereAvailable(recursive, oldToNew);
    for (unsigned long index = 0; index < m_textureSlots.getSize(); ++index) retarget(m_textureSlots[index], oldToNew);
}

// ---- serialization: every key in the element pass of a text format; the structure depends on the
// content, so the header pass always sets the caller's flag. Empty slot lists declare no record.

bool_t MaterialGraphicsAttribute::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                            bool_t headerPass, bool_t& headerFlag)
{
    // The wrapper's fields come first, and reading follows the same order. A new field needs the
    // same place in both methods, and any failed step ends the write with 0.
    if (!WGraphicsAttribute::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
    if (headerPass) headerFlag = 1;
    // Bound as the plain reference type, so the field is written as an ObjectGUIDReference record
    // without regard to the material interface. Reading does the same.
    const ObjectGUIDReference& material = m_material;
    if (!writeRecordField(serializer, materialKey(), material, propertyPass, headerPass, headerFlag) ||
        !writeObjectField(serializer, materialUniformsKey(), m_materialUniforms.get(), propertyPass, headerPass,
                          headerFlag) ||
        !writeRecordListField(serializer, textureSlotsKey(), static_cast<uint32_t>(m_textureSlots.getSize()),
                              m_textureSlots.getData(), propertyPass, headerPass, headerFlag))
        return 0;
    const uint32_t subImageIDs = static_cast<uint32_t>(m_subImageIDSlots.getSize());
    // These are plain integers and not records, so the passes are told apart here by hand: the
    // header pass declares the list, the element pass of a text format or a binary write stores
    // it, and the property pass of a text format writes nothing.
    if (headerPass) {
        if (!serializer->writeHeaderMultipleUInt32Variables(subImageIDSlotsKey(), subImageIDs,
                                                            m_subImageIDSlots.getData(), headerFlag))
            return 0;
    } else if (isElementPass(propertyPass) || serializer->isBinaryFormat()) {
        // One value per line, in decimal.
        if (!serializer->writeMultipleUInt32Variables(subImageIDSlotsKey(), subImageIDs, m_subImageIDSlots.getData(),
                                                      1, 0, nullptr))
            return 0;
    }
    return writeRecordListField(serializer, srcRectSlotsKey(), static_cast<uint32_t>(m_srcRectSlots.getSize()),
                                m_srcRectSlots.getData(), propertyPass, headerPass, headerFlag);
}

bool_t MaterialGraphicsAttribute::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WGraphicsAttribute::readSerialized_Backwards(deserializer)) return 0;
    // Receives whether a key was present but is not looked at afterwards, so a missing key is not
    // a failure by itself here. Only the results of the calls decide.
    bool_t found = 0;
    ObjectGUIDReference& material = m_material;
    // The chain stops at the first failure, and fields read before it keep their new values.
    return readRecordField(deserializer, materialKey(), material) &&
           m_materialUniforms.read(deserializer, materialUniformsKey(), String::getConstEmpty()) &&
           readMultipleStructureTypeVariables(deserializer, textureSlotsKey(), found, m_textureSlots) &&
           deserializer->readMultipleUInt32Variables(subImageIDSlotsKey(), found, m_subImageIDSlots, nullptr) &&
           readMultipleStructureTypeVariables(deserializer, srcRectSlotsKey(), found, m_srcRectSlots);
}

// ---- qor::DrawingAttribute

DrawingAttribute::DrawingAttribute()
    : m_enabled(0), m_compositingOperator(COMPOSITING_OPERATOR_OVER), m_drawingAttributeReserved(nullptr)
{
    // The base constructor has already set up the object interface, so this level adds only its
    // companion and its own defaults.
    m_drawingAttributeReserved = new DrawingAttributeBackwardsReserved(this);
    DrawingAttribute::init_This();
}

DrawingAttribute::~DrawingAttribute()
{
    DrawingAttribute::release_This();
    m_drawingAttributeReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(DrawingAttribute, MaterialGraphicsAttribute, IDrawingAttribute,
                                 QOR_DRAWING_ATTRIBUTE_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(DrawingAttribute)

void DrawingAttribute::init_This()
{
    // Repeats the values of the constructor's initializer list, so a changed default has to be
    // changed in both places.
    m_enabled = 0;
    m_compositingOperator = COMPOSITING_OPERATOR_OVER;
}

// Drops only the device cache. The enabled flag and the operator keep their values until init_This
// resets them.
void DrawingAttribute::release_This() { m_devicePathBuffer.clear(); }

void DrawingAttribute::copy_Backwards(const DrawingAttribute* p_src)
{
    QOR_ASSERT(p_src != NULL);
    // Copies the material level first, then the two values of this level. The device path buffer
    // is not taken over from the source.
    MaterialGraphicsAttribute::copy_Backwards(p_src);
    m_enabled = p_src->m_enabled;
    m_compositingOperator = p_src->m_compositingOperator;
}

bool_t DrawingAttribute::isEnabled() const { return m_enabled; }
void DrawingAttribute::setEnabled(bool_t value) { m_enabled = value; }
CompositingOperatorEnum DrawingAttribute::getCompositingOperator() const { return m_compositingOperator; }
void DrawingAttribute::setCompositingOperator(CompositingOperatorEnum value) { m_compositingOperator = value; }
IDevicePathBuffer* DrawingAttribute::getDevicePathBuffer(bool_t addRef) const { return m_devicePathBuffer.get(addRef); }
void DrawingAttribute::setDevicePathBuffer(IDevicePathBuffer* pathBuffer) { m_devicePathBuffer.set(pathBuffer); }
DrawingAttributeReserved* DrawingAttribute::getDrawingAttributeReserved() const { return m_drawingAttributeReserved; }

// Both values are elements of the second text pass; the operator by name.
bool_t DrawingAttribute::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                   bool_t& headerFlag)
{
    // The base call has already raised headerFlag in the header pass, so it is not set again here.
    if (!MaterialGraphicsAttribute::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag))
        return 0;
    // The field writer works on an int, with the callback supplying the operator's name.
    const int compositingOperator = m_compositingOperator;
    return writeContentBooleanField(serializer, enabledKey(), m_enabled, propertyPass, headerPass, headerFlag) &&
           writeContentInt32Field(serializer, compositingOperatorKey(), compositingOperator, propertyPass, headerPass,
                                  headerFlag, &constantMapCallbackCompositingOperatorEnum);
}

// A missing operator reads as 0, "OVER".
bool_t DrawingAttribute::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!MaterialGraphicsAttribute::readSerialized_Backwards(deserializer)) return 0;
    bool_t found = 0;
    // Read into a local int, because the reader cannot fill the enumeration directly. The member
    // is assigned only after both reads succeeded, so a failure leaves the old operator in place;
    // the enabled flag may have changed by then.
    int compositingOperator = 0;
    if (!deserializer->readSingleBooleanVariable(enabledKey(), found, m_enabled, nullptr) ||
        !deserializer->readSingleInt32Variable(compositingOperatorKey(), found, compositingOperator,
                                               &constantMapCallbackCompositingOperatorEnum))
        return 0;
    m_compositingOperator = static_cast<CompositingOperatorEnum>(compositingOperator);
    return 1;
}

// ---- qor::MeshGraphicsAttribute

MeshGraphicsAttribute::MeshGraphicsAttribute()
    : m_generateNormals(0), m_normalsAngle(90.0f), m_meshGraphicsAttributeReserved(nullptr)
{
    m_meshGraphicsAttributeReserved = new MeshGraphicsAttributeBackwardsReserved(this);
    MeshGraphicsAttribute::init_This();
}

MeshGraphicsAttribute::~MeshGraphicsAttribute()
{
    MeshGraphicsAttribute::release_This();
    m_meshGraphicsAttributeReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(MeshGraphicsAttribute, MaterialGraphicsAttribute, IMeshGraphicsAttribute,
                                 QOR_MESH_GRAPHICS_ATTRIBUTE_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(MeshGraphicsAttribute)

void MeshGraphicsAttribute::init_This()
{
    // Must agree with the constructor's initializer list, which sets the same two defaults.
    m_generateNormals = 0;
    m_normalsAngle = 90.0f;
}

// The wraps are content and the two buffers are device caches; all three are dropped. The normals
// settings are plain values and stay as they are.
void MeshGraphicsAttribute::release_This()
{
    m_textureWraps.clear();
    m_deviceVertexBuffer.clear();
    m_deviceIndexBuffer.clear();
}

void MeshGraphicsAttribute::copy_Backwards(const MeshGraphicsAttribute* p_src)
{
    QOR_ASSERT(p_src != NULL);
    MaterialGraphicsAttribute::copy_Backwards(p_src);
    // The wraps are cloned, so changing the list of one attribute does not affect the other. The
    // vertex and index buffers of the source are not copied.
    m_textureWraps.cloneFrom(p_src->m_textureWraps);
    m_generateNormals = p_src->m_generateNormals;
    m_normalsAngle = p_src->m_normalsAngle;
}

const IListOfObjects* MeshGraphicsAttribute::getTextureWraps() const { return m_textureWraps.get(); }
// The way to change the wraps: it asks the holder for a mutable list, while the const getter above
// only returns what is there.
IListOfObjects* MeshGraphicsAttribute::getMutableTextureWraps(bool_t addRef) { return m_textureWraps.getMutable(addRef); }
void MeshGraphicsAttribute::clearTextureWraps() { m_textureWraps.clear(); }
bool_t MeshGraphicsAttribute::hasGenerateNormals() const { return m_generateNormals; }
void MeshGraphicsAttribute::setGenerateNormals(bool_t value) { m_generateNormals = value; }
float MeshGraphicsAttribute::getNormalsAngle() const { return m_normalsAngle; }
void MeshGraphicsAttribute::setNormalsAngle(float value) { m_normalsAngle = value; }
IDeviceVertexBuffer* MeshGraphicsAttribute::getDeviceVertexBuffer(bool_t addRef) const
{
    return m_deviceVertexBuffer.get(addRef);
}
void MeshGraphicsAttribute::setDeviceVertexBuffer(IDeviceVertexBuffer* buffer) { m_deviceVertexBuffer.set(buffer); }
IDeviceIndexBuffer* MeshGraphicsAttribute::getDeviceIndexBuffer(bool_t addRef) const
{
    return m_deviceIndexBuffer.get(addRef);
}
void MeshGraphicsAttribute::setDeviceIndexBuffer(IDeviceIndexBuffer* buffer) { m_deviceIndexBuffer.set(buffer); }
MeshGraphicsAttributeReserved* MeshGraphicsAttribute::getMeshGraphicsAttributeReserved() const
{
    return m_meshGraphicsAttributeReserved;
}

// The wraps are an element of the second text pass; the two normals values are attributes of the
// first.
bool_t MeshGraphicsAttribute::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                        bool_t headerPass, bool_t& headerFlag)
{
    if (!MaterialGraphicsAttribute::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag))
        return 0;
    // Already raised by the base call in this pass; set again because the wraps written below also
    // make the structure depend on the content.
    if (headerPass) headerFlag = 1;
    return writeObjectField(serializer, textureWrapsKey(), m_textureWraps.get(), propertyPass, headerPass,
                            headerFlag) &&
           writeSingleBooleanField(serializer, generateNormalsKey(), m_generateNormals, propertyPass, headerPass,
                                   headerFlag) &&
           writeSingleFloatField(serializer, normalsAngleKey(), m_normalsAngle, propertyPass, headerPass, headerFlag);
}

bool_t MeshGraphicsAttribute::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!MaterialGraphicsAttribute::readSerialized_Backwards(deserializer)) return 0;
    bool_t found = 0;
    // Follows the order of the write method. The wraps are read with their list type name, and the
    // two normals values go straight into the members.
    return m_textureWraps.read(deserializer, textureWrapsKey(), listOfObjectsType()) &&
           deserializer->readSingleBooleanVariable(generateNormalsKey(), found, m_generateNormals, nullptr) &&
           deserializer->readSingleFloatVariable(normalsAngleKey(), found, m_normalsAngle, nullptr);
}

} // namespace qor
