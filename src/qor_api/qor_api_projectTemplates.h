// Templates (resources whose content is an element tree that instance elements show unfolded), the
// dynamic templates with their variable descriptors, the programmable templates with a language
// text program, in their plain, 2D and 3D forms; and the graphics, physics and audio attributes of
// an element and the mesh vertex attributes. Operation lists follow qor_api_object.h.
//
// The 2D and 3D dynamic templates derive from the template of their own dimension, not from
// qor::IDynamicTemplate: they repeat its descriptor operations after their own companion accessor.
#ifndef QOR_API_PROJECT_TEMPLATES_H
#define QOR_API_PROJECT_TEMPLATES_H

#include "qor_api_projectElements.h"

#define QOR_ITEMPLATE_OPERATIONS(X) \
    X(const guid_t&, getCompatibleClassGUID, (), (), const) \
    X(void, setCompatibleClassGUID, (const guid_t& classGUID), (classGUID), ) \
    X(const guid_t&, getCompatibleItemClassGUID, (), (), const) \
    X(void, setCompatibleItemClassGUID, (const guid_t& classGUID), (classGUID), ) \
    X(qor::IElement*, getContent, (bool_t addRef), (addRef), const) \
    X(void, setContent, (qor::IElement* content), (content), ) \
    X(qor::TemplateReserved*, getTemplateReserved, (), (), const)

// The variable descriptors by name, without the getter (whose constness differs per dimension).
#define QOR_VARIABLE_DESCRIPTOR_SET_OPERATIONS(X) \
    X(bool_t, pushBackVariableDescriptor, (qor::IVariableDescriptorAbstract* descriptor), (descriptor), ) \
    X(bool_t, removeVariableDescriptor, (const qor::String& name), (name), ) \
    X(void, clearAllVariableDescriptors, (), (), )

#define QOR_IDYNAMIC_TEMPLATE_OPERATIONS(X) \
    X(qor::IHashMapOfObjects<qor::String>*, getVariableDescriptors, (), (), const) \
    QOR_VARIABLE_DESCRIPTOR_SET_OPERATIONS(X) \
    X(qor::DynamicTemplateReserved*, getDynamicTemplateReserved, (), (), const)

#define QOR_LANGUAGE_PROGRAM_OPERATIONS(X) \
    X(qor::ILanguageTextProgram*, getProgram, (bool_t addRef), (addRef), const) \
    X(void, setProgram, (qor::ILanguageTextProgram* program), (program), )

#define QOR_IPROGRAMMABLE_TEMPLATE_OPERATIONS(X) \
    QOR_LANGUAGE_PROGRAM_OPERATIONS(X) \
    X(qor::ProgrammableTemplateReserved*, getProgrammableTemplateReserved, (), (), const)

#define QOR_ITEMPLATE2D_OPERATIONS(X) X(qor::Template2DReserved<T>*, getTemplate2DReserved, (), (), const)
#define QOR_ITEMPLATE3D_OPERATIONS(X) X(qor::Template3DReserved<T>*, getTemplate3DReserved, (), (), const)

#define QOR_DIMENSION_VARIABLE_DESCRIPTOR_OPERATIONS(X) \
    X(const qor::IHashMapOfObjects<qor::String>*, getVariableDescriptors, (), (), const) \
    QOR_VARIABLE_DESCRIPTOR_SET_OPERATIONS(X)

#define QOR_IDYNAMIC_TEMPLATE2D_OPERATIONS(X) \
    QOR_DIMENSION_VARIABLE_DESCRIPTOR_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::ItemCanvas2D<T>, SuggestedItemCanvas2D) \
    X(qor::DynamicTemplate2DReserved<T>*, getDynamicTemplate2DReserved, (), (), const)

#define QOR_IDYNAMIC_TEMPLATE3D_OPERATIONS(X) \
    QOR_DIMENSION_VARIABLE_DESCRIPTOR_OPERATIONS(X) \
    X(qor::DynamicTemplate3DReserved<T>*, getDynamicTemplate3DReserved, (), (), const)

#define QOR_IPROGRAMMABLE_TEMPLATE2D_OPERATIONS(X) \
    QOR_LANGUAGE_PROGRAM_OPERATIONS(X) \
    X(qor::ProgrammableTemplate2DReserved<T>*, getProgrammableTemplate2DReserved, (), (), const)

#define QOR_IPROGRAMMABLE_TEMPLATE3D_OPERATIONS(X) \
    QOR_LANGUAGE_PROGRAM_OPERATIONS(X) \
    X(qor::ProgrammableTemplate3DReserved<T>*, getProgrammableTemplate3DReserved, (), (), const)

// ---- attributes

#define QOR_IGRAPHICS_ATTRIBUTE_OPERATIONS(X) \
    X(qor::IVariableValueAbstract*, getMaterialUniform, (uint32_t uniformID), (uniformID), const) \
    X(bool_t, insertMaterialUniform, (uint32_t uniformID, qor::IVariableValueAbstract* value), (uniformID, value), ) \
    X(void, clearMaterialUniforms, (), (), ) \
    X(const qor::Array<qor::ObjectGUIDReference>&, getTextureSlots, (), (), const) \
    X(bool_t, insertTextureSlot, (uint32_t slot, const qor::ObjectGUIDReference& texture), (slot, texture), ) \
    X(void, clearTextureSlots, (), (), ) \
    X(const qor::Array<unsigned int>&, getSubImageIDSlots, (), (), const) \
    X(bool_t, insertSubImageIDSlot, (uint32_t slot, uint32_t subImageID), (slot, subImageID), ) \
    X(void, clearSubImageIDSlots, (), (), ) \
    X(const qor::Array<qor::Rect<float> >&, getSrcRectSlots, (), (), const) \
    X(bool_t, insertSrcRectSlot, (uint32_t slot, const qor::Rect<float>& sourceRect), (slot, sourceRect), ) \
    X(void, clearSrcRectSlots, (), (), ) \
    X(qor::GraphicsAttributeReserved*, getGraphicsAttributeReserved, (), (), const)

#define QOR_IPHYSICS_ATTRIBUTE_OPERATIONS(X) \
    X(qor::PhysicsAttributeReserved*, getPhysicsAttributeReserved, (), (), const)

#define QOR_IAUDIO_ATTRIBUTE_OPERATIONS(X) X(qor::AudioAttributeReserved*, getAudioAttributeReserved, (), (), const)

#define QOR_IMESH_VERTEX_ATTRIBUTES_OPERATIONS(X) \
    X(qor::VariableTypeEnum, getType, (), (), const) \
    X(void, setType, (qor::VariableTypeEnum type), (type), ) \
    X(uint32_t, getSize, (), (), const) \
    X(void, setSize, (uint32_t size), (size), ) \
    X(uint32_t, getItems, (), (), const) \
    X(void, setItems, (uint32_t items), (items), ) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<unsigned char>, Data) \
    X(qor::MeshVertexAttributesReserved*, getMeshVertexAttributesReserved, (), (), const)

#define QOR_TEMPLATE_INTERFACES(X) \
    X(Template, IResource, QOR_ITEMPLATE_OPERATIONS, QOR_TEMPLATE_CLASS_GUID) \
    X(DynamicTemplate, ITemplate, QOR_IDYNAMIC_TEMPLATE_OPERATIONS, QOR_DYNAMIC_TEMPLATE_CLASS_GUID) \
    X(ProgrammableTemplate, IDynamicTemplate, QOR_IPROGRAMMABLE_TEMPLATE_OPERATIONS, \
      QOR_PROGRAMMABLE_TEMPLATE_CLASS_GUID) \
    X(GraphicsAttribute, IObject, QOR_IGRAPHICS_ATTRIBUTE_OPERATIONS, QOR_GRAPHICS_ATTRIBUTE_CLASS_GUID) \
    X(PhysicsAttribute, IObject, QOR_IPHYSICS_ATTRIBUTE_OPERATIONS, QOR_PHYSICS_ATTRIBUTE_CLASS_GUID) \
    X(AudioAttribute, IObject, QOR_IAUDIO_ATTRIBUTE_OPERATIONS, QOR_AUDIO_ATTRIBUTE_CLASS_GUID) \
    X(MeshVertexAttributes, IObject, QOR_IMESH_VERTEX_ATTRIBUTES_OPERATIONS, QOR_MESH_VERTEX_ATTRIBUTES_CLASS_GUID)

#define QOR_TEMPLATE_TEMPLATE_INTERFACES(X) \
    X(Template2D, ITemplate, QOR_ITEMPLATE2D_OPERATIONS, QOR_TEMPLATE_2D_CLASS_GUID) \
    X(DynamicTemplate2D, ITemplate2D<T>, QOR_IDYNAMIC_TEMPLATE2D_OPERATIONS, QOR_DYNAMIC_TEMPLATE_2D_CLASS_GUID) \
    X(ProgrammableTemplate2D, IDynamicTemplate2D<T>, QOR_IPROGRAMMABLE_TEMPLATE2D_OPERATIONS, \
      QOR_PROGRAMMABLE_TEMPLATE_2D_CLASS_GUID) \
    X(Template3D, ITemplate, QOR_ITEMPLATE3D_OPERATIONS, QOR_TEMPLATE_3D_CLASS_GUID) \
    X(DynamicTemplate3D, ITemplate3D<T>, QOR_IDYNAMIC_TEMPLATE3D_OPERATIONS, QOR_DYNAMIC_TEMPLATE_3D_CLASS_GUID) \
    X(ProgrammableTemplate3D, IDynamicTemplate3D<T>, QOR_IPROGRAMMABLE_TEMPLATE3D_OPERATIONS, \
      QOR_PROGRAMMABLE_TEMPLATE_3D_CLASS_GUID)

namespace qor {

QOR_TEMPLATE_INTERFACES(QOR_DECLARE_PROJECT_INTERFACE)
QOR_TEMPLATE_TEMPLATE_INTERFACES(QOR_DECLARE_PROJECT_TEMPLATE_INTERFACE)

} // namespace qor

#endif
