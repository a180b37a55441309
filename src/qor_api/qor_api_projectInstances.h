// Instance elements (a template unfolded into a private copy, configured by named aspect
// variables), multi-aspect elements (several element aspects, one shown by feature, state and
// action), element aspects and aspect variables; with the 2D and 3D instance and multi-aspect
// elements, which repeat those operations after the 2D or 3D element's without deriving from the
// non-template interfaces. Operation lists follow qor_api_object.h.
#ifndef QOR_API_PROJECT_INSTANCES_H
#define QOR_API_PROJECT_INSTANCES_H

#include "qor_api_projectElements.h"
#include "qor_valueTypes.h"

// The kinds of the typed aspect-variable setters, in their order: K(X, kind, value type code, value
// parameter type), X passed through to the row macro K. The rows down to GUID follow
// QOR_VARIABLE_CHANGE_OPERATIONS without its RectSize and BoxSize rows (a static_assert below keeps
// them in step); the last four rows, the referenced string and the object forms, replace the master
// table's two reference rows (their code is not compared).
#define QOR_ASPECT_VARIABLE_SETTER_KINDS(K, X) \
    K(X, Bool, 0, bool_t) \
    K(X, UInt8, 2, bool_t) \
    K(X, Int8, 1, int8_t) \
    K(X, UInt16, 4, uint16_t) \
    K(X, Int16, 3, int16_t) \
    K(X, UInt32, 6, uint32_t) \
    K(X, Int32, 5, int32_t) \
    K(X, UInt64, 8, uint64_t) \
    K(X, Int64, 7, int64_t) \
    K(X, Float, 9, float) \
    K(X, Double, 10, double) \
    K(X, String, 11, const qor::String&) \
    K(X, Vector2Int32, 13, const qor::Vector2<int>&) \
    K(X, Vector2Int64, 15, const qor::Vector2<long>&) \
    K(X, Vector2Float, 16, const qor::Vector2<float>&) \
    K(X, Vector3Float, 22, const qor::Vector3<float>&) \
    K(X, Vector4Float, 28, const qor::Vector4<float>&) \
    K(X, Vector2Double, 17, const qor::Vector2<double>&) \
    K(X, Vector3Double, 23, const qor::Vector3<double>&) \
    K(X, Vector4Double, 29, const qor::Vector4<double>&) \
    K(X, Matrix3x3Float, 30, const qor::Matrix3x3<float>&) \
    K(X, Matrix4x4Float, 32, const qor::Matrix4x4<float>&) \
    K(X, Matrix3x3Double, 31, const qor::Matrix3x3<double>&) \
    K(X, Matrix4x4Double, 33, const qor::Matrix4x4<double>&) \
    K(X, ExtPositionXFloat, 34, const qor::ExtPositionX<float>&) \
    K(X, ExtPositionXDouble, 35, const qor::ExtPositionX<double>&) \
    K(X, ExtPositionYFloat, 36, const qor::ExtPositionY<float>&) \
    K(X, ExtPositionYDouble, 37, const qor::ExtPositionY<double>&) \
    K(X, ExtPositionZFloat, 38, const qor::ExtPositionZ<float>&) \
    K(X, ExtPositionZDouble, 39, const qor::ExtPositionZ<double>&) \
    K(X, ExtDimensionWidthFloat, 40, const qor::ExtDimensionWidth<float>&) \
    K(X, ExtDimensionWidthDouble, 41, const qor::ExtDimensionWidth<double>&) \
    K(X, ExtDimensionHeightFloat, 42, const qor::ExtDimensionHeight<float>&) \
    K(X, ExtDimensionHeightDouble, 43, const qor::ExtDimensionHeight<double>&) \
    K(X, ExtDimensionDepthFloat, 44, const qor::ExtDimensionDepth<float>&) \
    K(X, ExtDimensionDepthDouble, 45, const qor::ExtDimensionDepth<double>&) \
    K(X, ExtVector2Int32, 46, const qor::ExtVector2<int>&) \
    K(X, ExtVector2Int64, 47, const qor::ExtVector2<long>&) \
    K(X, ExtVector2Float, 48, const qor::ExtVector2<float>&) \
    K(X, ExtVector3Float, 50, const qor::ExtVector3<float>&) \
    K(X, ExtVector2Double, 49, const qor::ExtVector2<double>&) \
    K(X, ExtVector3Double, 51, const qor::ExtVector3<double>&) \
    K(X, RectInt32, 56, const qor::Rect<int>&) \
    K(X, RectInt64, 57, const qor::Rect<long>&) \
    K(X, RectFloat, 58, const qor::Rect<float>&) \
    K(X, RectDouble, 59, const qor::Rect<double>&) \
    K(X, BoxFloat, 62, const qor::Box<float>&) \
    K(X, BoxDouble, 63, const qor::Box<double>&) \
    K(X, ExtRectInt32, 64, const qor::ExtRect<int>&) \
    K(X, ExtRectInt64, 65, const qor::ExtRect<long>&) \
    K(X, ExtRectFloat, 66, const qor::ExtRect<float>&) \
    K(X, ExtRectDouble, 67, const qor::ExtRect<double>&) \
    K(X, ExtBoxFloat, 68, const qor::ExtBox<float>&) \
    K(X, ExtBoxDouble, 69, const qor::ExtBox<double>&) \
    K(X, ColorRGBFloat, 70, const qor::ColorRGB<float>&) \
    K(X, ColorRGBDouble, 71, const qor::ColorRGB<double>&) \
    K(X, ColorRGBAFloat, 72, const qor::ColorRGBA<float>&) \
    K(X, ColorRGBADouble, 73, const qor::ColorRGBA<double>&) \
    K(X, GUID, 74, const guid_t&) \
    K(X, StringByRef, 0, qor::String*) \
    K(X, Object, 0, qor::IObject*) \
    K(X, ObjectByRef, 0, qor::IObject*) \
    K(X, ObjectGUIDReference, 0, const qor::ObjectGUIDReference&)

namespace qor {
namespace aspectSetterKinds {

// The value type codes of the rows shared with the master table, in order, from either list.
constexpr bool isDroppedMasterCode(int code) { return (code >= 52 && code <= 55) || code == 60 || code == 61 || code >= 75; }
#define QOR_MASTER_CHANGE_CODE(op, code, parameters, arguments, text, note) code,
constexpr int g_masterCodes[] = {QOR_VARIABLE_CHANGE_OPERATIONS(QOR_MASTER_CHANGE_CODE)};
#undef QOR_MASTER_CHANGE_CODE
#define QOR_SETTER_KIND_CODE(X, Kind, code, Value) code,
constexpr int g_setterCodes[] = {QOR_ASPECT_VARIABLE_SETTER_KINDS(QOR_SETTER_KIND_CODE, )};
#undef QOR_SETTER_KIND_CODE
constexpr unsigned int SHARED_ROWS = 59;

constexpr bool sharedRowsInStep()
{
    unsigned int next = 0;
    for (int code : g_masterCodes) {
        if (isDroppedMasterCode(code)) continue;
        if (next >= SHARED_ROWS || g_setterCodes[next] != code) return false;
        ++next;
    }
    return next == SHARED_ROWS;
}
static_assert(sharedRowsInStep(), "the aspect-variable setter kinds left the master value-type table");
static_assert(sizeof(g_setterCodes) / sizeof(g_setterCodes[0]) == 63, "63 typed aspect-variable setters");

} // namespace aspectSetterKinds
} // namespace qor

// The 63 typed setters, then the generic one, in every interface that carries aspect variables.
#define QOR_ASPECT_VARIABLE_SETTER(X, Kind, code, Value) \
    X(bool_t, setAspectVariableValue##Kind, (const qor::String& name, Value value), (name, value), )
#define QOR_ASPECT_VARIABLE_SETTERS(X) \
    QOR_ASPECT_VARIABLE_SETTER_KINDS(QOR_ASPECT_VARIABLE_SETTER, X) \
    X(bool_t, setAspectVariableValue, (const qor::String& name, qor::IVariableValueAbstract* value), (name, value), )

// The instance operations, shared by the plain, 2D and 3D instance elements: Template is the
// interface of the template shown, Element that of the unfolded aspect; EXCLUSIVE adds the 2D
// selection of an action for this element and another for its siblings.
#define QOR_INSTANCE_ELEMENT_OPERATIONS(X, Template, Element, EXCLUSIVE) \
    X(const qor::GUIDReference<Template>&, getReference, (), (), const) \
    X(qor::GUIDReference<Template>&, getMutableReference, (), (), ) \
    X(void, setReference, (const qor::GUIDReference<Template>& reference), (reference), ) \
    X(qor::IHashMapOfObjects<qor::String>*, getAspectVariables, (bool_t addRef), (addRef), const) \
    QOR_ASPECT_VARIABLE_SETTERS(X) \
    X(bool_t, isAspectVariableAlreadyStored, (const qor::String& name), (name), ) \
    X(bool_t, areAspectVariablesLocked, (), (), const) \
    X(void, lockAspectVariables, (), (), ) \
    X(void, unlockAspectVariables, (), (), ) \
    X(bool_t, isAspectDifferenceLocked, (), (), const) \
    X(void, lockAspectDifference, (), (), ) \
    X(void, unlockAspectDifference, (), (), ) \
    QOR_ASPECT_SELECTION_OPERATIONS(X) \
    EXCLUSIVE(X) \
    X(Element*, getUnfoldedAspect, (), (), const) \
    X(void, setUnfoldedAspect, (Element* aspect), (aspect), ) \
    X(void, updateUnfoldedAspect, (), (), ) \
    X(qor::IVariableValueAbstract*, getFeedbackValue, (const qor::String& name, bool_t addRef), (name, addRef), )

// Selection of the aspect shown by feature, state and action.
#define QOR_ASPECT_SELECTION_OPERATIONS(X) \
    X(const qor::String&, getSelectedAspectFeature, (), (), const) \
    X(bool_t, selectAspectFeature, (const qor::String& feature), (feature), ) \
    X(const qor::String&, getSelectedAspectState, (), (), const) \
    X(bool_t, selectAspectState, (const qor::String& state), (state), ) \
    X(const qor::String&, getSelectedAspectAction, (), (), const) \
    X(bool_t, selectAspectAction, (const qor::String& action), (action), )

#define QOR_SELECT_ASPECT_ACTION_EXCLUSIVE(X) \
    X(bool_t, selectAspectActionExclusive, (const qor::String& action, const qor::String& siblingsAction), \
      (action, siblingsAction), )

// The multi-aspect operations, shared by the plain, 2D and 3D multi-aspect elements.
#define QOR_MULTI_ASPECT_ELEMENT_OPERATIONS(X, EXCLUSIVE) \
    X(qor::Array<qor::ObjectGUIDReference>*, getRunningAspectLayers, (), (), const) \
    X(bool_t, pushBackAspect, (qor::IElementAspect* aspect), (aspect), ) \
    X(bool_t, removeAspect, (const qor::String& key), (key), ) \
    X(void, clearAllAspects, (), (), ) \
    QOR_ASPECT_SELECTION_OPERATIONS(X) \
    EXCLUSIVE(X) \
    X(qor::IElementAspect*, getCurrentAspect, (), (), const)

#define QOR_IINSTANCE_ELEMENT_OPERATIONS(X) \
    QOR_INSTANCE_ELEMENT_OPERATIONS(X, qor::ITemplate, qor::IElement, QOR_NO_OPERATION) \
    X(qor::InstanceElementReserved*, getInstanceElementReserved, (), (), const)

#define QOR_IMULTI_ASPECT_ELEMENT_OPERATIONS(X) \
    QOR_MULTI_ASPECT_ELEMENT_OPERATIONS(X, QOR_NO_OPERATION) \
    X(qor::MultiAspectElementReserved*, getMultiAspectElementReserved, (), (), const)

#define QOR_IELEMENT_ASPECT_OPERATIONS(X) \
    X(const qor::String&, getFeature, (), (), const) \
    X(void, setFeature, (const qor::String& feature), (feature), ) \
    X(const qor::String&, getState, (), (), const) \
    X(void, setState, (const qor::String& state), (state), ) \
    X(const qor::String&, getAction, (), (), const) \
    X(void, setAction, (const qor::String& action), (action), ) \
    X(void, pushBackElementLayer, (const guid_t& layerGUID), (layerGUID), ) \
    X(bool_t, removeElementLayer, (uint32_t index), (index), ) \
    X(void, clearAllElementLayers, (), (), ) \
    X(const qor::Array<qor::ObjectGUIDReference>&, getElementLayers, (), (), const) \
    X(qor::Array<qor::ObjectGUIDReference>&, getMutableElementLayers, (), (), ) \
    X(qor::ElementAspectReserved*, getElementAspectReserved, (), (), const)

#define QOR_IASPECT_VARIABLE_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::NameReference<qor::IVariableDescriptorAbstract>, Descriptor) \
    X(qor::IVariableValueAbstract*, getValue, (), (), const) \
    X(bool_t, setValue, (qor::IVariableValueAbstract* value), (value), ) \
    X(qor::AspectVariableReserved*, getAspectVariableReserved, (), (), const)

#define QOR_IINSTANCE_ELEMENT2D_OPERATIONS(X) \
    QOR_INSTANCE_ELEMENT_OPERATIONS(X, qor::ITemplate2D<T>, qor::IElement2D<T>, QOR_SELECT_ASPECT_ACTION_EXCLUSIVE) \
    X(qor::InstanceElement2DReserved<T>*, getInstanceElement2DReserved, (), (), const)

#define QOR_IINSTANCE_ELEMENT3D_OPERATIONS(X) \
    QOR_INSTANCE_ELEMENT_OPERATIONS(X, qor::ITemplate3D<T>, qor::IElement3D<T>, QOR_NO_OPERATION) \
    X(qor::InstanceElement3DReserved<T>*, getInstanceElement3DReserved, (), (), const)

#define QOR_IMULTI_ASPECT_ELEMENT2D_OPERATIONS(X) \
    QOR_MULTI_ASPECT_ELEMENT_OPERATIONS(X, QOR_SELECT_ASPECT_ACTION_EXCLUSIVE) \
    X(qor::MultiAspectElement2DReserved<T>*, getMultiAspectElement2DReserved, (), (), const)

#define QOR_IMULTI_ASPECT_ELEMENT3D_OPERATIONS(X) \
    QOR_MULTI_ASPECT_ELEMENT_OPERATIONS(X, QOR_NO_OPERATION) \
    X(qor::MultiAspectElement3DReserved<T>*, getMultiAspectElement3DReserved, (), (), const)

#define QOR_INSTANCE_INTERFACES(X) \
    X(InstanceElement, IElement, QOR_IINSTANCE_ELEMENT_OPERATIONS, QOR_INSTANCE_ELEMENT_CLASS_GUID) \
    X(MultiAspectElement, IElement, QOR_IMULTI_ASPECT_ELEMENT_OPERATIONS, QOR_MULTI_ASPECT_ELEMENT_CLASS_GUID) \
    X(ElementAspect, IObject, QOR_IELEMENT_ASPECT_OPERATIONS, QOR_ELEMENT_ASPECT_CLASS_GUID) \
    X(AspectVariable, IObject, QOR_IASPECT_VARIABLE_OPERATIONS, QOR_ASPECT_VARIABLE_CLASS_GUID)

#define QOR_INSTANCE_TEMPLATE_INTERFACES(X) \
    X(InstanceElement2D, IElement2D<T>, QOR_IINSTANCE_ELEMENT2D_OPERATIONS, QOR_INSTANCE_ELEMENT_2D_CLASS_GUID) \
    X(InstanceElement3D, IElement3D<T>, QOR_IINSTANCE_ELEMENT3D_OPERATIONS, QOR_INSTANCE_ELEMENT_3D_CLASS_GUID) \
    X(MultiAspectElement2D, IElement2D<T>, QOR_IMULTI_ASPECT_ELEMENT2D_OPERATIONS, \
      QOR_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID) \
    X(MultiAspectElement3D, IElement3D<T>, QOR_IMULTI_ASPECT_ELEMENT3D_OPERATIONS, \
      QOR_MULTI_ASPECT_ELEMENT_3D_CLASS_GUID)

namespace qor {

QOR_INSTANCE_INTERFACES(QOR_DECLARE_PROJECT_INTERFACE)
QOR_INSTANCE_TEMPLATE_INTERFACES(QOR_DECLARE_PROJECT_TEMPLATE_INTERFACE)

} // namespace qor

#endif
