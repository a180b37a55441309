// The project module's public layer: every project interface (the families below), the companions
// as other modules see them, the 99 creation slots of the project module function table with the
// names the interfaces register under, the names of the project records, and the name functions
// and file-name maps of the project enumerations.
#ifndef QOR_API_PROJECT_H
#define QOR_API_PROJECT_H

#include "qor_api_project3D.h"
#include "qor_api_projectCompanions.h"
#include "qor_api_projectElements.h"
#include "qor_api_projectInstances.h"
#include "qor_api_projectScenes.h"
#include "qor_api_projectTemplates.h"
#include "qor_api_projectTypes.h"
#include "qor_api_projectViews.h"

// The project module function table m_project: (entry, interface, registered name). Entry k creates
// the implementation class registered under the row's name; a float instance comes right before its
// double instance.
#define QOR_PROJECT_CREATABLE_INTERFACES(X) \
    X(0, qor::IAnimationNode<float>, "AnimationNode{float}") \
    X(1, qor::IAnimationNode<double>, "AnimationNode{double}") \
    X(2, qor::IAnimationAction<float>, "AnimationAction{float}") \
    X(3, qor::IAnimationAction<double>, "AnimationAction{double}") \
    X(4, qor::IAnimation<float>, "Animation{float}") \
    X(5, qor::IAnimation<double>, "Animation{double}") \
    X(6, qor::ITemplate, "Template") \
    X(7, qor::IDynamicTemplate, "DynamicTemplate") \
    X(8, qor::IProgrammableTemplate, "ProgrammableTemplate") \
    X(9, qor::ITemplate2D<float>, "Template2D{float}") \
    X(10, qor::ITemplate2D<double>, "Template2D{double}") \
    X(11, qor::IDynamicTemplate2D<float>, "DynamicTemplate2D{float}") \
    X(12, qor::IDynamicTemplate2D<double>, "DynamicTemplate2D{double}") \
    X(13, qor::IProgrammableTemplate2D<float>, "ProgrammableTemplate2D{float}") \
    X(14, qor::IProgrammableTemplate2D<double>, "ProgrammableTemplate2D{double}") \
    X(15, qor::ITemplate3D<float>, "Template3D{float}") \
    X(16, qor::ITemplate3D<double>, "Template3D{double}") \
    X(17, qor::IDynamicTemplate3D<float>, "DynamicTemplate3D{float}") \
    X(18, qor::IDynamicTemplate3D<double>, "DynamicTemplate3D{double}") \
    X(19, qor::IProgrammableTemplate3D<float>, "ProgrammableTemplate3D{float}") \
    X(20, qor::IProgrammableTemplate3D<double>, "ProgrammableTemplate3D{double}") \
    X(21, qor::IGraphicsAttribute, "GraphicsAttribute") \
    X(22, qor::IAudioAttribute, "AudioAttribute") \
    X(23, qor::IPhysicsAttribute, "PhysicsAttribute") \
    X(24, qor::IViewItem, "ViewItem") \
    X(25, qor::IViewItem2D<float>, "ViewItem2D{float}") \
    X(26, qor::IViewItem2D<double>, "ViewItem2D{double}") \
    X(27, qor::IViewItem3D<float>, "ViewItem3D{float}") \
    X(28, qor::IViewItem3D<double>, "ViewItem3D{double}") \
    X(29, qor::IViewColumn, "ViewColumn") \
    X(30, qor::IViewColumn2D<float>, "ViewColumn2D{float}") \
    X(31, qor::IViewColumn2D<double>, "ViewColumn2D{double}") \
    X(32, qor::IViewColumn3D<float>, "ViewColumn3D{float}") \
    X(33, qor::IViewColumn3D<double>, "ViewColumn3D{double}") \
    X(34, qor::IContainerViewElement2D<float>, "ContainerViewElement2D{float}") \
    X(35, qor::IContainerViewElement2D<double>, "ContainerViewElement2D{double}") \
    X(36, qor::IDockingLayoutElement2D<float>, "DockingLayoutElement2D{float}") \
    X(37, qor::IDockingLayoutElement2D<double>, "DockingLayoutElement2D{double}") \
    X(38, qor::IElement, "Element") \
    X(39, qor::IElement2D<float>, "Element2D{float}") \
    X(40, qor::IElement2D<double>, "Element2D{double}") \
    X(41, qor::IElement3D<float>, "Element3D{float}") \
    X(42, qor::IElement3D<double>, "Element3D{double}") \
    X(43, qor::IAspectVariable, "AspectVariable") \
    X(44, qor::IInstanceElement, "InstanceElement") \
    X(45, qor::IInstanceElement2D<float>, "InstanceElement2D{float}") \
    X(46, qor::IInstanceElement2D<double>, "InstanceElement2D{double}") \
    X(47, qor::IInstanceElement3D<float>, "InstanceElement3D{float}") \
    X(48, qor::IInstanceElement3D<double>, "InstanceElement3D{double}") \
    X(49, qor::IElementAspect, "ElementAspect") \
    X(50, qor::IMultiAspectElement, "MultiAspectElement") \
    X(51, qor::IMultiAspectElement2D<float>, "MultiAspectElement2D{float}") \
    X(52, qor::IMultiAspectElement2D<double>, "MultiAspectElement2D{double}") \
    X(53, qor::IMultiAspectElement3D<float>, "MultiAspectElement3D{float}") \
    X(54, qor::IMultiAspectElement3D<double>, "MultiAspectElement3D{double}") \
    X(55, qor::IProject, "Project") \
    X(56, qor::ISceneLevel, "SceneLevel") \
    X(57, qor::IScene, "Scene") \
    X(58, qor::IScene2D<float>, "Scene2D{float}") \
    X(59, qor::IScene2D<double>, "Scene2D{double}") \
    X(60, qor::IScene3D<float>, "Scene3D{float}") \
    X(61, qor::IScene3D<double>, "Scene3D{double}") \
    X(62, qor::IShapeElement2D<float>, "ShapeElement2D{float}") \
    X(63, qor::IShapeElement2D<double>, "ShapeElement2D{double}") \
    X(64, qor::IRoundedRectElement2D<float>, "RoundedRectElement2D{float}") \
    X(65, qor::IRoundedRectElement2D<double>, "RoundedRectElement2D{double}") \
    X(66, qor::ICircleElement2D<float>, "CircleElement2D{float}") \
    X(67, qor::ICircleElement2D<double>, "CircleElement2D{double}") \
    X(68, qor::IEllipseElement2D<float>, "EllipseElement2D{float}") \
    X(69, qor::IEllipseElement2D<double>, "EllipseElement2D{double}") \
    X(70, qor::IArcElement2D<float>, "ArcElement2D{float}") \
    X(71, qor::IArcElement2D<double>, "ArcElement2D{double}") \
    X(72, qor::ISplineElement2D<float>, "SplineElement2D{float}") \
    X(73, qor::ISplineElement2D<double>, "SplineElement2D{double}") \
    X(74, qor::IPathElement2D<float>, "PathElement2D{float}") \
    X(75, qor::IPathElement2D<double>, "PathElement2D{double}") \
    X(76, qor::IRectElement2D<float>, "RectElement2D{float}") \
    X(77, qor::IRectElement2D<double>, "RectElement2D{double}") \
    X(78, qor::IClientAreaElement2D<float>, "ClientAreaElement2D{float}") \
    X(79, qor::IClientAreaElement2D<double>, "ClientAreaElement2D{double}") \
    X(80, qor::IFramedRectElement2D<float>, "FramedRectElement2D{float}") \
    X(81, qor::IFramedRectElement2D<double>, "FramedRectElement2D{double}") \
    X(82, qor::ITextElement2D<float>, "TextElement2D{float}") \
    X(83, qor::ITextElement2D<double>, "TextElement2D{double}") \
    X(84, qor::IShapeElement3D<float>, "ShapeElement3D{float}") \
    X(85, qor::IShapeElement3D<double>, "ShapeElement3D{double}") \
    X(86, qor::IRoundedBoxElement3D<float>, "RoundedBoxElement3D{float}") \
    X(87, qor::IRoundedBoxElement3D<double>, "RoundedBoxElement3D{double}") \
    X(88, qor::ISphereElement3D<float>, "SphereElement3D{float}") \
    X(89, qor::ISphereElement3D<double>, "SphereElement3D{double}") \
    X(90, qor::IBoneBinding3D<float>, "BoneBinding3D{float}") \
    X(91, qor::IBoneBinding3D<double>, "BoneBinding3D{double}") \
    X(92, qor::IPolygonHullElement3D<float>, "PolygonHullElement3D{float}") \
    X(93, qor::IPolygonHullElement3D<double>, "PolygonHullElement3D{double}") \
    X(94, qor::IMeshVertexAttributes, "MeshVertexAttributes") \
    X(95, qor::IMeshSlice3D<float>, "MeshSlice3D{float}") \
    X(96, qor::IMeshSlice3D<double>, "MeshSlice3D{double}") \
    X(97, qor::IMeshElement3D<float>, "MeshElement3D{float}") \
    X(98, qor::IMeshElement3D<double>, "MeshElement3D{double}")

// The records of the project layer and the names their schemas carry: (record, registered name).
#define QOR_PROJECT_PLAIN_RECORDS(X) X(ItemAttribute, "ItemAttribute")
// The seven class templates among the records. The first column is the bare template name and the
// second a name without its type, because the expansion below adds both: qor::Record<float> is
// registered under name "{float}", two string literals that the compiler joins. BoneWeight so
// yields "BoneWeight{float}" and "BoneWeight{double}". The second column must therefore stay a
// literal, and a class that is not a template belongs in the plain list above, since Record<float>
// would not compile for it. The animation keys return the registered name from getClassName, so
// their rows must match their class names.
#define QOR_PROJECT_TEMPLATE_RECORDS(X) \
    X(ItemCanvas2D, "ItemCanvas2D") \
    X(AnimationPositionKey, "AnimationPositionKey") \
    X(AnimationRotationKey, "AnimationRotationKey") \
    X(AnimationScaleKey, "AnimationScaleKey") \
    X(BoneWeight, "BoneWeight") \
    X(MeshTriangle3D, "MeshTriangle3D") \
    X(MeshQuad3D, "MeshQuad3D")

// One row becomes two independent declarations: the name goes to the interface type, and the entry
// number goes to the creation slot in m_project. Row 57, for example, ties qor::IScene to the name
// "Scene" and to slot 57. The number and the name go to different macros, so nothing here compares
// them, and a number that disagrees with the function table would select the slot of another class
// while the name still looked right. An Interface argument must hold no comma outside parentheses,
// or the preprocessor would split it; the rows keep to one template argument.
#define QOR_PROJECT_CREATABLE_INTERFACE_NAME(entry, Interface, name) \
    QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(Interface, name) \
    QOR_DECLARE_OBJECT_CREATION_SLOT(Interface, m_project, entry)
// This expansion stands at global scope, before namespace qor is opened, which is why the rows
// spell out qor:: in front of each interface. The float and double instances are distinct types,
// so each needs its own row: IMeshSlice3D<float> takes slot 95 and IMeshSlice3D<double> slot 96.
// No other instance gets a name or a slot from this table. A new template interface in
// qor_api_project3D.h therefore also needs a pair of rows here, with numbers that agree with the
// module's function table.
QOR_PROJECT_CREATABLE_INTERFACES(QOR_PROJECT_CREATABLE_INTERFACE_NAME)
#undef QOR_PROJECT_CREATABLE_INTERFACE_NAME

#define QOR_PROJECT_PLAIN_RECORD_NAME(Record, name) QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::Record, name)
QOR_PROJECT_PLAIN_RECORDS(QOR_PROJECT_PLAIN_RECORD_NAME)
#undef QOR_PROJECT_PLAIN_RECORD_NAME
#define QOR_PROJECT_TEMPLATE_RECORD_NAME(Record, name) \
    QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::Record<float>, name "{float}") \
    QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::Record<double>, name "{double}")
QOR_PROJECT_TEMPLATE_RECORDS(QOR_PROJECT_TEMPLATE_RECORD_NAME)
#undef QOR_PROJECT_TEMPLATE_RECORD_NAME

namespace qor {

// The file-name maps of the enumerations that records store in uint8 fields: with nameToValue set
// the value of the name (exact text) into value, else the name of the value into name; false, with
// the output unchanged, when there is none. The placement maps are in qor_word.h.
bool_t constantMapCallbackDrawingPatternTypeEnum(String& name, unsigned char& value, unsigned char nameToValue);
// Both name and value are references because either can be the input or the output, depending on
// nameToValue. With 1 the function reads name and writes value; with 0 it reads value and writes
// name. The caller has to test the result, because after false the output still holds whatever it
// held before the call and looks like a normal answer. The value travels as one unsigned char, the
// width of the record fields it serves, so an enumeration mapped this way must keep its values
// within 0 to 255.
bool_t constantMapCallbackContainerViewModeEnum(String& name, unsigned char& value, unsigned char nameToValue);
// The tree view mode has a map of its own because it is a separate enumeration from the container
// view mode above. All three maps have the same signature, so one function pointer type fits them
// all, but the compiler can't notice when one is passed in place of another. Pairing a field with
// the wrong map would translate its byte through the names of a different enumeration, so check
// the pairing by hand when adding or moving a field.
bool_t constantMapCallbackContainerTreeViewModeEnum(String& name, unsigned char& value, unsigned char nameToValue);

} // namespace qor

// The name of a value, or "Unknown"; and every name appended to a list, in value order.
#define QOR_DECLARE_PROJECT_ENUM_NAME_FUNCTIONS(Name, Underlying, VALUES) \
    const char* qor_get##Name##String(qor::Name##Enum value); \
    void qor_get##Name##Strings(qor::List<qor::String>& names);
// Every row of the table gives two global functions whose names are built by token pasting: a row
// called Foo would declare qor_getFooString and qor_getFooStrings and needs a type qor::FooEnum.
// The underlying type and the value list are not used by these declarations, but the macro has to
// accept them because each row passes three arguments. The Strings form appends and does not
// clear, so a second call on the same list adds the names again. A name's position in the list
// equals its value only when the values start at 0 without gaps and the list was empty.
QOR_PROJECT_ENUMS(QOR_DECLARE_PROJECT_ENUM_NAME_FUNCTIONS)
#undef QOR_DECLARE_PROJECT_ENUM_NAME_FUNCTIONS

#endif
