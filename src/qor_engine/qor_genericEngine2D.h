// qor::GenericEngine2D: the layout stage of every frame of a 2D scene. beginIteration unfolds the
// templates of the scene's instance elements, lets container views unfold their items, and lays out
// every visible element (rect, matrix, drawing rect), refilling the scene's flattened element list
// in drawing order; endIteration resets the per-frame element state and reclaims template
// resources. Registered under "GenericEngine2D".
#ifndef QOR_ENGINE_GENERIC_ENGINE_2D_H
#define QOR_ENGINE_GENERIC_ENGINE_2D_H

#include "qor_api_project.h"
#include "qor_canvasLayoutMemo.h"
#include "qor_engineShared.h"

namespace qor {

class GenericEngine2D;
typedef EngineReserved<GenericEngine2D, GenericEngine2DReserved> GenericEngine2DCompanion;

// A scene's flattened list refilled in place by a layout pass: the pass's entries overwrite the
// nodes the last pass left, so a page of steady size takes no list node from the allocator per
// frame. begin releases every entry's references where the list used to be cleared (the same
// releases, in the same order) and leaves the nodes empty; finish drops the nodes the pass did not
// reach, so the list ends with exactly the pass's entries.
class UnfoldedSceneRefill {
public:
    void begin(ISceneReserved* scene);
    // One entry after the last one appended; a scene other than the refilled one gets it at the
    // back of its list.
    void append(ISceneReserved* scene, const UnfoldedSceneElement& entry);
    void finish();

private:
    ISceneReserved* m_scene = nullptr;
    List<UnfoldedSceneElement>::iterator m_next;
    // Emptied nodes from m_next to the end.
    unsigned long m_spare = 0;
};

class GenericEngine2D : public GenericEngineBase<IGenericEngine2D> {
public:
    GenericEngine2D();
    ~GenericEngine2D() override;

    QOR_DECLARE_ENGINE_CLASS_IDENTITY()
    bool_t beginIteration() override;
    void endIteration() override;
    IResource* relocateTemplateReference(ObjectGUIDReference* reference) override;
    double getDisplayScaling() const override;
    void setDisplayScaling(double scaling) override;
    GenericEngine2DReserved* getGenericEngine2DReserved() const override;

    void init_This();
    void release_This();

    // The template walk: resolves and unfolds the templates of the element's instances, lets
    // container views unfold their items. The parent is passed along, not consulted.
    template <typename T>
    void updateInstanceElementReference(IElement2D<T>* p_sceneElement, IElement2D<T>* p_parentElement);
    // The template walk of the engine object on the element: the callback container views get.
    template <typename T>
    static void updateReferenceFunction(IObject* p_engine, IElement2D<T>* p_sceneElement,
                                        IElement2D<T>* p_parentElement);

    // The layout pass of one element and everything below it, laid out in p_parentRect (the layout
    // parent's frame). p_skipUnfoldedScene adds no entries to the flattened list,
    // p_skipTransformUpdated leaves the element's transform-updated flag as it is.
    template <typename T>
    void updateElementTransform(ISceneReserved* p_sceneReserved, IElement2D<T>* p_sceneElement,
                                IElement2D<T>* p_parentElement, const Rect<T>& p_parentRect,
                                bool_t p_skipUnfoldedScene, bool_t p_skipTransformUpdated);
    // Clears the transform-updated flag of the element and of everything below it (tree order).
    template <typename T>
    static void resetTransformUpdated(IElement2D<T>* p_sceneElement);
    // updateElementTransform of the engine object: the callback container views get.
    template <typename T>
    static void updateTransformFunction(IObject* p_engine, ISceneReserved* p_sceneReserved,
                                        IElement2D<T>* p_sceneElement, IElement2D<T>* p_parentElement,
                                        const Rect<T>& p_parentRect, bool_t p_skipUnfoldedScene,
                                        bool_t p_skipTransformUpdated);

    // Divides the viewport of a float scene; the layout turns layout units into pixels with it.
    double m_displayScaling;
    GenericEngine2DCompanion* m_genericEngine2DReserved;

private:
    // The engine whose operations the engine's own calls reach: the top-level interface object
    // (a wrapper or derived object) when there is one, else the engine itself.
    IGenericEngine2D* self() const;

    template <typename T>
    bool_t layOutScene(IScene* scene);
    template <typename T>
    void resetDrawnElements(IScene* scene);
    template <typename T>
    void layOutChildren(ISceneReserved* sceneReserved, IElement2D<T>* owner, IElement2D<T>* layoutParent,
                        const Rect<T>& rect, bool_t skipUnfoldedScene, bool_t skipTransformUpdated,
                        bool_t asClientArea);
    template <typename T>
    void solveCanvasRect(ISceneReserved* sceneReserved, IElement2D<T>* element, IElement2D<T>* parent,
                         const Rect<T>& parentRect, T displayScaling, Matrix3x3<T>& matrix, Rect<T>& childRect);
    template <typename T>
    void fitRectToImage(IRectElement2D<T>* rect);

    // The elements on the current template walk and layout walk.
    WalkPath m_templateWalk;
    WalkPath m_layoutWalk;
    // The flattened list of the scene being laid out.
    UnfoldedSceneRefill m_unfoldedScene;
    // The canvas rects and element matrices of the last pass.
    CanvasLayoutMemos m_canvasLayoutMemos;

    GenericEngine2D(const GenericEngine2D&) = delete;
    GenericEngine2D& operator=(const GenericEngine2D&) = delete;
};

// The last visible 2D element before each one becomes its implicit previous element, in the order
// of the list; ERROR with signature for a null entry.
template <typename T>
void linkImplicitPreviousElements(const IListOfObjects* nodes, const char* signature);

} // namespace qor

#endif
