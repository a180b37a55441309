// Wrappers of the project interfaces. Each creates its implementation through the project module
// function table (qor_createObject of its interface), makes itself the implementation's top-level
// object and forwards every operation. Classes of other modules extend project classes by deriving
// from these wrappers (the GUI page from WScene2D<float>, the widgets from WInstanceElement2D<float>)
// and chain their levels onto the wrapper's lifecycle members, which run the companion of the
// wrapper's own level.
//
// The template wrappers are compiled for float and double in qor_api_project*.cpp. Every wrapper is
// a template over T alone, so that the logged signatures read "... [with T = float]".
#ifndef QOR_CORE_PROJECT_WRAPPERS_H
#define QOR_CORE_PROJECT_WRAPPERS_H

#include "qor_api_project.h"
#include "qor_containerWrappers.h"
#include "qor_resourceWrappers.h"
#include "qor_wrapperLevels.h"

// (name without W/I, base wrapper, operation list of the level, lifecycle members), bases first.
#define QOR_PROJECT_WRAPPERS(X) \
    X(Element, WTreeNodeGUIDListOfObjects, QOR_IELEMENT_OPERATIONS, QOR_WRAPPER_TREE_NODE_SERIALIZABLE) \
    X(InstanceElement, WElement, QOR_IINSTANCE_ELEMENT_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(MultiAspectElement, WElement, QOR_IMULTI_ASPECT_ELEMENT_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(ElementAspect, WObject, QOR_IELEMENT_ASPECT_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(AspectVariable, WObject, QOR_IASPECT_VARIABLE_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(ViewItem, WTreeNodeListOfObjects, QOR_IVIEW_ITEM_OPERATIONS, QOR_WRAPPER_TREE_NODE_SERIALIZABLE) \
    X(ViewColumn, WObject, QOR_IVIEW_COLUMN_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(Project, WObject, QOR_IPROJECT_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(SceneLevel, WObject, QOR_ISCENE_LEVEL_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(Scene, WObject, QOR_ISCENE_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(Template, WResource, QOR_ITEMPLATE_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(DynamicTemplate, WTemplate, QOR_IDYNAMIC_TEMPLATE_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(ProgrammableTemplate, WDynamicTemplate, QOR_IPROGRAMMABLE_TEMPLATE_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(GraphicsAttribute, WObject, QOR_IGRAPHICS_ATTRIBUTE_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(PhysicsAttribute, WObject, QOR_IPHYSICS_ATTRIBUTE_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(AudioAttribute, WObject, QOR_IAUDIO_ATTRIBUTE_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(MeshVertexAttributes, WObject, QOR_IMESH_VERTEX_ATTRIBUTES_OPERATIONS, QOR_WRAPPER_SERIALIZABLE)

// The same over T: (name without W/I, base wrapper, operation list, lifecycle members), bases first,
// in four groups that are compiled apart.
#define QOR_PROJECT_TEMPLATE_WRAPPERS(X) \
    QOR_PROJECT_ELEMENT_TEMPLATE_WRAPPERS(X) \
    QOR_PROJECT_SHAPE2D_TEMPLATE_WRAPPERS(X) \
    QOR_PROJECT_VIEW_SCENE_TEMPLATE_WRAPPERS(X) \
    QOR_PROJECT_3D_TEMPLATE_WRAPPERS(X)

#define QOR_PROJECT_ELEMENT_TEMPLATE_WRAPPERS(X) \
    X(Element2D, WElement, QOR_IELEMENT2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_TREE_NODE_SERIALIZABLE) \
    X(Element3D, WElement, QOR_IELEMENT3D_OPERATIONS, QOR_TEMPLATE_WRAPPER_TREE_NODE_SERIALIZABLE) \
    X(InstanceElement2D, WElement2D<T>, QOR_IINSTANCE_ELEMENT2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(InstanceElement3D, WElement3D<T>, QOR_IINSTANCE_ELEMENT3D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(MultiAspectElement2D, WElement2D<T>, QOR_IMULTI_ASPECT_ELEMENT2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(MultiAspectElement3D, WElement3D<T>, QOR_IMULTI_ASPECT_ELEMENT3D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE)

#define QOR_PROJECT_SHAPE2D_TEMPLATE_WRAPPERS(X) \
    X(ShapeElement2D, WElement2D<T>, QOR_ISHAPE_ELEMENT2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(RoundedRectElement2D, WShapeElement2D<T>, QOR_IROUNDED_RECT_ELEMENT2D_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(CircleElement2D, WShapeElement2D<T>, QOR_ICIRCLE_ELEMENT2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(EllipseElement2D, WShapeElement2D<T>, QOR_IELLIPSE_ELEMENT2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ArcElement2D, WShapeElement2D<T>, QOR_IARC_ELEMENT2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(SplineElement2D, WShapeElement2D<T>, QOR_ISPLINE_ELEMENT2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(PathElement2D, WShapeElement2D<T>, QOR_IPATH_ELEMENT2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(RectElement2D, WElement2D<T>, QOR_IRECT_ELEMENT2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ClientAreaElement2D, WRectElement2D<T>, QOR_ICLIENT_AREA_ELEMENT2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(FramedRectElement2D, WElement2D<T>, QOR_IFRAMED_RECT_ELEMENT2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(TextElement2D, WElement2D<T>, QOR_ITEXT_ELEMENT2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE)

#define QOR_PROJECT_VIEW_SCENE_TEMPLATE_WRAPPERS(X) \
    X(ViewItem2D, WViewItem, QOR_IVIEW_ITEM2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_TREE_NODE_SERIALIZABLE) \
    X(ViewItem3D, WViewItem, QOR_IVIEW_ITEM3D_OPERATIONS, QOR_TEMPLATE_WRAPPER_TREE_NODE_SERIALIZABLE) \
    X(ViewColumn2D, WViewColumn, QOR_IVIEW_COLUMN2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ViewColumn3D, WViewColumn, QOR_IVIEW_COLUMN3D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ContainerViewElement2D, WElement2D<T>, QOR_ICONTAINER_VIEW_ELEMENT2D_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(DockingLayoutElement2D, WElement2D<T>, QOR_IDOCKING_LAYOUT_ELEMENT2D_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(Scene2D, WScene, QOR_ISCENE2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(Scene3D, WScene, QOR_ISCENE3D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(Template2D, WTemplate, QOR_ITEMPLATE2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(DynamicTemplate2D, WTemplate2D<T>, QOR_IDYNAMIC_TEMPLATE2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ProgrammableTemplate2D, WDynamicTemplate2D<T>, QOR_IPROGRAMMABLE_TEMPLATE2D_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(Template3D, WTemplate, QOR_ITEMPLATE3D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(DynamicTemplate3D, WTemplate3D<T>, QOR_IDYNAMIC_TEMPLATE3D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ProgrammableTemplate3D, WDynamicTemplate3D<T>, QOR_IPROGRAMMABLE_TEMPLATE3D_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_SERIALIZABLE)

#define QOR_PROJECT_3D_TEMPLATE_WRAPPERS(X) \
    X(ShapeElement3D, WElement3D<T>, QOR_ISHAPE_ELEMENT3D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(RoundedBoxElement3D, WShapeElement3D<T>, QOR_IROUNDED_BOX_ELEMENT3D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(SphereElement3D, WShapeElement3D<T>, QOR_ISPHERE_ELEMENT3D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(PolygonHullElement3D, WElement3D<T>, QOR_IPOLYGON_HULL_ELEMENT3D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(MeshElement3D, WPolygonHullElement3D<T>, QOR_IMESH_ELEMENT3D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(MeshSlice3D, WObject, QOR_IMESH_SLICE3D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(BoneBinding3D, WObject, QOR_IBONE_BINDING3D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(AnimationNode, WObject, QOR_IANIMATION_NODE_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(AnimationAction, WObject, QOR_IANIMATION_ACTION_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(Animation, WObject, QOR_IANIMATION_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE)

namespace qor {

#define QOR_DECLARE_PROJECT_WRAPPER(Name, Base, OPERATIONS, LEVELS) \
    class W##Name : public Base, public virtual I##Name { \
    public: \
        QOR_WRAPPER_CLASS_BODY(W##Name, Base, Name, qor_createObject<qor::I##Name>(), OPERATIONS) \
        LEVELS(W##Name, Name) \
    };
QOR_PROJECT_WRAPPERS(QOR_DECLARE_PROJECT_WRAPPER)
#undef QOR_DECLARE_PROJECT_WRAPPER

// A base that depends on T is not searched from the class body: the using-declaration brings in the
// m_interfaceObject that initObjectInterface tests.
#define QOR_DECLARE_PROJECT_TEMPLATE_WRAPPER(Name, Base, OPERATIONS, LEVELS) \
    template <typename T> \
    class W##Name : public Base, public virtual I##Name<T> { \
    public: \
        using Base::m_interfaceObject; \
        QOR_WRAPPER_CLASS_BODY_OF(W##Name, Base, Name, qor::I##Name<T>, qor_createObject<qor::I##Name<T> >(), \
                                  OPERATIONS) \
        LEVELS(W##Name, Name) \
    }; \
    template <typename T> \
    W##Name<T>::~W##Name() \
    { \
    }
QOR_PROJECT_TEMPLATE_WRAPPERS(QOR_DECLARE_PROJECT_TEMPLATE_WRAPPER)
#undef QOR_DECLARE_PROJECT_TEMPLATE_WRAPPER

} // namespace qor

// Compiles a template wrapper for both scalar types (each group in a unit of its own).
#define QOR_INSTANTIATE_PROJECT_TEMPLATE_WRAPPER(Name, Base, OPERATIONS, LEVELS) \
    template class qor::W##Name<float>; \
    template class qor::W##Name<double>;

#endif
