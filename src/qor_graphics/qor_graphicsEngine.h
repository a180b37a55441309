// qor::GraphicsEngine, the base of the 2D and 3D graphics engines: it keeps the device side of the
// textures and materials that the drawn attributes name by GUID. Each frame beginIteration gathers
// the "Textures" and "Materials" categories of the resources packs; while a derived engine draws,
// updateMaterialAssociatedToAttribute brings an attribute's texture slots, material (with the
// material's textures) and uniforms to the device through the graphics context, creating device
// objects the first time and updating them by dirty flags; endIteration sweeps the categories.
// Device textures and device materials live in the resources handler's maps, keyed by the system
// object they were made from.
#ifndef QOR_GRAPHICS_GRAPHICS_ENGINE_H
#define QOR_GRAPHICS_GRAPHICS_ENGINE_H

#include "qor_api_engine.h"
#include "qor_api_graphics.h"
#include "qor_countedReference.h"
#include "qor_hashset.h"
#include "qor_wrapper.h"

namespace qor {

class GraphicsEngine;

// The companion of a graphics engine class: a back pointer, nothing else (the engines have no
// lifecycle levels of their own).
template <class Owner, class Abstract>
class GraphicsEngineCompanionOf : public Abstract {
public:
    explicit GraphicsEngineCompanionOf(Owner* owner) : m_object(owner) { QOR_ASSERT(m_object != NULL); }
    void release() override { delete this; }

    // The owner; not owned.
    Owner* m_object;

private:
    GraphicsEngineCompanionOf(const GraphicsEngineCompanionOf&) = delete;
    GraphicsEngineCompanionOf& operator=(const GraphicsEngineCompanionOf&) = delete;
};
typedef GraphicsEngineCompanionOf<GraphicsEngine, GraphicsEngineReserved> GraphicsEngineCompanion;

class GraphicsEngine : public WObject, public virtual IGraphicsEngine {
public:
    // The two kinds of system resources the engine brings to the device.
    enum class ResourceKind { TEXTURE, MATERIAL };
    // Who resolves a reference: the messages differ.
    enum class Resolver { MATERIAL_TEXTURE, TEXTURE_SLOT, ATTRIBUTE_MATERIAL };

    GraphicsEngine();
    ~GraphicsEngine() override;

    // The identity is this class's; every other object operation is the held object's.
    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

    QOR_IGRAPHICS_ENGINE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    CountedReference<IScene> m_currentScene;
    CountedReference<IResourcesHandler> m_resourcesHandler;
    // Owned; null outside beginIteration .. endIteration and when no pack has the category.
    IListOfObjects* m_textureCategories;
    IListOfObjects* m_materialCategories;
    CountedReference<IGraphicsContext> m_context;
    // Dynamic resources that a reference held directly during the frame: they keep their unpacked
    // content past endIteration.
    HashSet<guid_t> m_usedDynamicResources;
    GraphicsEngineCompanion* m_graphicsEngineReserved;

protected:
    // Whether a context and a handler are set, which every update and draw needs; a WARNING under
    // function when not.
    bool_t canReachDevice(const char* function) const;
    // The scene a drawScene records, or null after its WARNING under function: no handler, no
    // current scene, or no way to the device.
    IScene* sceneToDraw(const char* function) const;
    // The system resource of kind named by guid in the frame's categories (the unpacked content of a
    // dynamic resource), or null: silently for the all-zero GUID and a resource pending deletion
    // (whose device object leaves the handler's map), with the resolver's WARNING otherwise.
    // function and name are the caller's, for the messages.
    IResource* resolveByGUID(ResourceKind kind, Resolver resolver, const guid_t& guid, const char* name,
                             const char* function);
    // The device texture of texture, made and entered in the handler's map when missing; one found
    // there is updated when it is dirty, or when texture is and updateForDirtyTexture is set. One
    // reference for the caller, or null.
    IDeviceTexture* deviceTextureOf(ITexture* texture, bool_t updateForDirtyTexture, const char* function);
    // The end of every update path for the object a reference holds: a resource pending deletion
    // empties the reference and leaves the device map; a dynamic resource held directly is marked
    // used for the frame.
    void afterUpdate(ResourceKind kind, IObject* object, ObjectGUIDReference& reference, const char* function);
    // Removes the device object of system from the handler's map of kind, when the map exists.
    void removeDeviceObject(ResourceKind kind, IObject* system);
    // The handler's device map of kind, null when not made yet.
    IHashMapOfObjects<IObject*>* deviceMapOf(ResourceKind kind) const;

private:
    // The material phase of updateMaterialAssociatedToAttribute: false when the device material
    // could not be updated (the operation then ends).
    bool_t updateAttributeMaterial(IMaterialGraphicsAttribute* attribute, const char* name, const char* function);
    void updateAttributeTextureSlots(IMaterialGraphicsAttribute* attribute, const char* name, const char* function);
    void updateAttributeUniforms(IMaterialGraphicsAttribute* attribute);
    // Rebuilds device material from material; a failure is logged under function.
    bool_t updateDeviceMaterial(IDeviceMaterial* deviceMaterial, IMaterial* material, const char* function);
    // Sweeps one category list at the end of the frame and releases it.
    void sweepCategories(IListOfObjects*& categories);

    GraphicsEngine(const GraphicsEngine&) = delete;
    GraphicsEngine& operator=(const GraphicsEngine&) = delete;
};

} // namespace qor

#endif
