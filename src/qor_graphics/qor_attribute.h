// The graphics attributes of elements. qor::MaterialGraphicsAttribute binds an element to a material
// by GUID and adds what the element gives it: uniform values by uniform ID, and texture, sub-image ID
// and source-rect slots by the slot numbers that the material's nodes name; it also keeps the device
// objects built from them (never written, never copied). qor::DrawingAttribute is the paint of a 2D
// element ("fill", "stroke", ...), qor::MeshGraphicsAttribute the attribute of a 3D mesh.
#ifndef QOR_GRAPHICS_ATTRIBUTE_H
#define QOR_GRAPHICS_ATTRIBUTE_H

#include "qor_api_graphics.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_countedReference.h"
#include "qor_objectReference.h"
#include "qor_ownedPart.h"
#include "qor_projectWrappers.h"

#include <cstdint>

namespace qor {

// Slot indexes and uniform IDs come from pages and skins: anything above this cap is refused (every
// page the system builds uses a handful).
constexpr uint32_t MAX_ATTRIBUTE_SLOT = 1024;

// How a drawing attribute's paint is combined with what lies below: (name, value), 0 to 28.
#define QOR_COMPOSITING_OPERATORS(X) \
    X(OVER, 0) X(CLEAR, 1) X(SOURCE, 2) X(IN, 3) X(OUT, 4) X(ATOP, 5) X(DEST, 6) X(DEST_OVER, 7) X(DEST_IN, 8) \
    X(DEST_OUT, 9) X(DEST_ATOP, 10) X(XOR, 11) X(ADD, 12) X(SATURATE, 13) X(MULTIPLY, 14) X(SCREEN, 15) \
    X(OVERLAY, 16) X(DARKEN, 17) X(LIGHTEN, 18) X(COLOR_DODGE, 19) X(COLOR_BURN, 20) X(HARD_LIGHT, 21) \
    X(SOFT_LIGHT, 22) X(DIFFERENCE, 23) X(EXCLUSION, 24) X(HSL_HUE, 25) X(HSL_SATURATION, 26) X(HSL_COLOR, 27) \
    X(HSL_LUMINOSITY, 28)
#define QOR_COMPOSITING_OPERATOR_ENUMERATOR(name, value) COMPOSITING_OPERATOR_##name = value,
enum CompositingOperatorEnum : int { QOR_COMPOSITING_OPERATORS(QOR_COMPOSITING_OPERATOR_ENUMERATOR) };
#undef QOR_COMPOSITING_OPERATOR_ENUMERATOR

// The name callback of "compositingOperator" in the text formats: exact, case-sensitive names; false
// with the output untouched outside the table.
bool_t constantMapCallbackCompositingOperatorEnum(String& name, int& value, bool_t nameToValue);

// ---- qor::MaterialGraphicsAttribute

QOR_DECLARE_BACKWARDS_RESERVED_OF(MaterialGraphicsAttributeBackwardsReserved, MaterialGraphicsAttribute,
                                  IMaterialGraphicsAttribute, MaterialGraphicsAttributeReserved)

class MaterialGraphicsAttribute : public WGraphicsAttribute, public virtual IMaterialGraphicsAttribute {
public:
    MaterialGraphicsAttribute();
    ~MaterialGraphicsAttribute() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;
    bool_t setVariableValueByPath(const String& path, IVariableValueAbstract* value) override;
    QOR_IGRAPHICS_ATTRIBUTE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    QOR_IMATERIAL_GRAPHICS_ATTRIBUTE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const MaterialGraphicsAttribute* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    GUIDReference<IMaterial> m_material;
    OwnedPart<IUniformBuffer> m_materialUniforms;
    Array<ObjectGUIDReference> m_textureSlots;
    Array<unsigned int> m_subImageIDSlots;
    Array<Rect<float> > m_srcRectSlots;
    // Device caches: one reference each, one per non-null device texture slot.
    CountedReference<IDeviceMaterial> m_deviceMaterial;
    CountedReference<IDeviceUniformBuffer> m_deviceMaterialUniforms;
    Array<IDeviceTexture*> m_deviceTextureSlots;
    MaterialGraphicsAttributeBackwardsReserved* m_materialGraphicsAttributeReserved;

private:
    void releaseDeviceTextureSlots();

    MaterialGraphicsAttribute(const MaterialGraphicsAttribute&) = delete;
    MaterialGraphicsAttribute& operator=(const MaterialGraphicsAttribute&) = delete;
};

// ---- qor::DrawingAttribute

QOR_DECLARE_BACKWARDS_RESERVED_OF(DrawingAttributeBackwardsReserved, DrawingAttribute, IDrawingAttribute,
                                  DrawingAttributeReserved)

class DrawingAttribute : public MaterialGraphicsAttribute, public virtual IDrawingAttribute {
public:
    DrawingAttribute();
    ~DrawingAttribute() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IDRAWING_ATTRIBUTE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const DrawingAttribute* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    bool_t m_enabled;
    CompositingOperatorEnum m_compositingOperator;
    CountedReference<IDevicePathBuffer> m_devicePathBuffer;
    DrawingAttributeBackwardsReserved* m_drawingAttributeReserved;

private:
    DrawingAttribute(const DrawingAttribute&) = delete;
    DrawingAttribute& operator=(const DrawingAttribute&) = delete;
};

// ---- qor::MeshGraphicsAttribute

QOR_DECLARE_BACKWARDS_RESERVED_OF(MeshGraphicsAttributeBackwardsReserved, MeshGraphicsAttribute,
                                  IMeshGraphicsAttribute, MeshGraphicsAttributeReserved)

// Its class GUID has the text of the device drawable's: a class test for either matches both, so
// holders convert with dynamic_cast after any GUID test.
class MeshGraphicsAttribute : public MaterialGraphicsAttribute, public virtual IMeshGraphicsAttribute {
public:
    MeshGraphicsAttribute();
    ~MeshGraphicsAttribute() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IMESH_GRAPHICS_ATTRIBUTE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const MeshGraphicsAttribute* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    // Nothing in the system fills or reads the wraps: they are held, copied and stored only.
    OwnedPart<IListOfObjects> m_textureWraps;
    bool_t m_generateNormals;
    float m_normalsAngle;
    CountedReference<IDeviceVertexBuffer> m_deviceVertexBuffer;
    CountedReference<IDeviceIndexBuffer> m_deviceIndexBuffer;
    MeshGraphicsAttributeBackwardsReserved* m_meshGraphicsAttributeReserved;

private:
    MeshGraphicsAttribute(const MeshGraphicsAttribute&) = delete;
    MeshGraphicsAttribute& operator=(const MeshGraphicsAttribute&) = delete;
};

} // namespace qor

#endif
