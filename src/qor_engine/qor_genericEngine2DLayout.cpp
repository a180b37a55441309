// The layout pass of the generic 2D engine: effective flags, flattened list entries, the solved
// rect of every element from its anchors, neighbours, separators and content, its element and
// absolute matrices and drawing rect, and the descent into aspects, layers, items, shortcut
// targets and children.
#include "qor_genericEngine2D.h"

#include "qor_api_graphics.h"
#include "qor_genericEngine2DTexts.h"
#include "qor_guid.h"

#include <algorithm>
#include <cmath>

namespace qor {

namespace {

// Must match the name of the container element below a view; when no element of that name is
// found, the pass unfolds no items for the view.
const char* const ITEMS_CONTAINER_NAME = "ContainerViewElement2DItemsContainer";

// Compares the element's own class GUID, so an element of a derived class does not match. Null
// gives false, which lets solveCanvasRect pass a parent that may be missing.
template <typename T>
bool_t isExactly(const IElement2D<T>* element, const guid_t& classGUID)
{
    return element != nullptr && element->getClassGUID() == classGUID;
}

template <class I, typename T>
I* asExactly(IElement2D<T>* element, const guid_t& classGUID)
{
    return isExactly(element, classGUID) ? interfaceCast<I*>(element) : nullptr;
}

// One entry after the last of the flattened list, holding a reference on the element and its parent.
void appendEntry(UnfoldedSceneRefill& refill, ISceneReserved* sceneReserved, UnfoldedSceneElementTypeEnum type,
                 IElement* element, IElement* parent)
{
    // Tested before the references are taken: without a list no entry would ever give them back.
    if (sceneReserved == nullptr) return;
    // These references pass to the list entry and are released when UnfoldedSceneRefill::begin
    // empties the node for the next pass.
    element->addRef();
    if (parent != nullptr) parent->addRef();
    UnfoldedSceneElement entry;
    entry.m_type = type;
    entry.m_element = element;
    entry.m_parent = parent;
    refill.append(sceneReserved, entry);
}

// Both ends belong to the range: inRange(8, 5, 8) holds, inRange(9, 5, 8) does not.
bool_t inRange(unsigned char value, unsigned char first, unsigned char last) { return value >= first && value <= last; }

// ---- neighbours

// One neighbour of a canvas element: its reference, whether it precedes the element, its axis,
// and the WARNING of a GUID that names no sibling.
template <typename T>
struct NeighbourRow {
    // The getter hands out a mutable reference, since solveCanvasRect binds the neighbour and
    // clears the dirty flag through it.
    GUIDReference<IElement2D<T> >& (IElement2D<T>::*m_reference)();
    bool_t m_previous;
    bool_t m_horizontal;
    const char* m_notFound;

    // Whether the anchors of the canvas rect read this neighbour.
    bool_t isNeeded(const ExtRect<T>& canvas) const
    {
        const unsigned char position = m_horizontal ? canvas.xAnchor : canvas.yAnchor;
        const unsigned char size = m_horizontal ? canvas.widthAnchor : canvas.heightAnchor;
        // For a horizontal row, xAnchor 6 needs the previous neighbour and xAnchor 10 the next
        // one. A width anchor of 12 or 17 does the same through the size, whatever the position
        // anchor is.
        return m_previous ? inRange(position, 5, 8) || inRange(size, 10, 14)
                          : inRange(position, 9, 12) || inRange(size, 15, 19);
    }
};

template <typename T>
const NeighbourRow<T> (&neighbourRows())[4]
{
    // Each scalar type has its own table. Returning a reference to the array keeps its length, so
    // callers can use a range-based for.
    static const NeighbourRow<T> rows[4] = {
        {&IElement2D<T>::getMutableHConstraintPrev, 1, 1,
         "Unable to find hConstraintPrev element 2D with guid:%s. Remove link"},
        {&IElement2D<T>::getMutableVConstraintPrev, 1, 0,
         "Unable to find vConstraintPrev element 2D with guid:%s. Remove link"},
        {&IElement2D<T>::getMutableHConstraintNext, 0, 1,
         "Unable to find hConstraintNext element 2D with guid:%s. Remove link"},
        {&IElement2D<T>::getMutableVConstraintNext, 0, 0,
         "Unable to find vConstraintNext element 2D with guid:%s. Remove link"},
    };
    return rows;
}

// The content size is read by the aspect-ratio anchors and the content anchors.
template <typename T>
bool_t needsContentSize(const ExtRect<T>& canvas)
{
    // Either axis is enough: a widthAnchor of 21 alone has both width and height measured. When
    // this is false, the text measurement is spared.
    return inRange(canvas.widthAnchor, 4, 6) || canvas.widthAnchor == 21 || inRange(canvas.heightAnchor, 4, 6) ||
           canvas.heightAnchor == 21;
}

// ---- docking separators

// A separator anchor of a child's canvas rect: the anchor, the value of its first separator, the
// separator direction (vertical separators hold x positions), and whether the edge it places
// starts the child (left or top) or ends it (right or bottom).
template <typename T>
struct SeparatorAnchorRow {
    // A pointer to member, so that one loop can read four different anchors of the same canvas
    // rect.
    unsigned char ExtRect<T>::*m_anchor;
    unsigned char m_first;
    bool_t m_vertical;
    bool_t m_starts;
};

template <typename T>
const SeparatorAnchorRow<T> (&separatorAnchorRows())[4]
{
    // Each row covers sixteen separators: xAnchor 16 to 31 names vertical separators 0 to 15, and
    // widthAnchor 22 to 37 names the same ones for the far edge. The first value is subtracted to
    // get the index.
    static const SeparatorAnchorRow<T> rows[4] = {
        {&ExtRect<T>::xAnchor, 16, 1, 1},
        {&ExtRect<T>::yAnchor, 16, 0, 1},
        {&ExtRect<T>::widthAnchor, 22, 1, 0},
        {&ExtRect<T>::heightAnchor, 22, 0, 0},
    };
    return rows;
}

template <typename Position, typename T>
void solveSeparators(const Array<Position>& separators, Array<T>& solved, const Rect<T>& rect)
{
    // Emptied first so that solved position i belongs to separator i; appending to the old values
    // would shift every index.
    solved.clear();
    for (unsigned long i = 0; i < separators.getSize(); ++i) {
        // Starts at 0, so the pushed value is defined before solvePosition writes to it.
        T value = 0;
        separators.getData()[i].solvePosition(value, rect);
        solved.pushBack(value);
    }
}

// The separator positions of a docking layout, solved against the rect it is laid out in; its
// segments start empty again.
template <typename T>
void solveDockingLayout(IDockingLayoutElement2D<T>* docking, const Rect<T>& rect)
{
    // Runs while the layout element itself is solved and so ahead of its children, which read the
    // solved positions in solveCanvasRect and add their segments afterwards.
    DockingLayoutElement2DReserved<T>* reserved = docking->getDockingLayoutElement2DReserved();
    solveSeparators(docking->getHSeparators(), reserved->getMutableSolvedHSeparators(), rect);
    solveSeparators(docking->getVSeparators(), reserved->getMutableSolvedVSeparators(), rect);
    // The children add their segments again in each pass; without the clearing, the lists would
    // grow from frame to frame.
    reserved->getMutableHSeparatorSegments().clear();
    reserved->getMutableVSeparatorSegments().clear();
}

// One segment per separator anchor of the child's canvas rect, marking the stretches of the
// separator that have children on both sides.
template <typename T>
void recordSeparatorSegments(IDockingLayoutElement2D<T>* docking, const ExtRect<T>& canvas, const Rect<T>& solved)
{
    DockingLayoutElement2DReserved<T>* reserved = docking->getDockingLayoutElement2DReserved();
    // Example: child A with widthAnchor 22 ends at vertical separator 0 and adds a segment marked
    // BEFORE. Child B with xAnchor 16 starts at that separator, finds A's segment, adds AFTER to
    // it, and then adds a segment of its own with both marks. The result does not depend on which
    // of the two is laid out first.
    for (const SeparatorAnchorRow<T>& row : separatorAnchorRows<T>()) {
        const unsigned char anchor = canvas.*row.m_anchor;
        if (!inRange(anchor, row.m_first, row.m_first + 15)) continue;
        const uint32_t index = anchor - row.m_first;
        DockingSeparatorSegments<T>& segments =
            row.m_vertical ? reserved->getMutableVSeparatorSegments() : reserved->getMutableHSeparatorSegments();
        const uint32_t own = row.m_starts ? DOCKING_SEGMENT_CHILD_AFTER : DOCKING_SEGMENT_CHILD_BEFORE;
        const uint32_t opposite = row.m_starts ? DOCKING_SEGMENT_CHILD_BEFORE : DOCKING_SEGMENT_CHILD_AFTER;
        bool_t matched = 0;
        for (unsigned long i = 0; i < segments.getSize(); ++i) {
            uint32_t& flags = segments.getData()[i].m_second;
            // A segment counts as a partner when it has the same separator index and already
            // carries the opposite side's mark.
            if ((flags & DOCKING_SEGMENT_INDEX_MASK) != index || (flags & opposite) == 0) continue;
            flags |= own;
            matched = 1;
        }
        // A start and a length, not a start and an end: a child at y 20 with height 50 gives (20,
        // 50).
        const Vector2<T> span = row.m_vertical ? Vector2<T>(solved.y, solved.height) : Vector2<T>(solved.x, solved.width);
        // The index and the side marks share one integer, which is why the index is masked out in
        // the comparison above.
        segments.pushBack(Pair<Vector2<T>, uint32_t>(span, index | own | (matched ? opposite : 0)));
    }
}

// ---- element matrix and drawing rect

// A scaled coordinate, truncated toward zero with integer pixels; NaN and huge values stay as they
// are instead of going through an integer.
template <typename T>
T pixelValue(T value, bool_t integerPixels)
{
    // With integer pixels 2.7 becomes 2 and -2.7 becomes -2.
    return integerPixels ? std::trunc(value) : value;
}

template <typename T>
Matrix3x3<T> transformMatrix(const Transform2D<T>& transform)
{
    // Works on a copy, so the element's base matrix stays unchanged. Position, rotation and scale
    // follow in the order buildCanvasMatrix also uses; matrix products do not commute, so the two
    // have to agree.
    Matrix3x3<T> matrix = transform.baseMatrix;
    matrix.translate(transform.position);
    matrix.rotate(transform.rotation);
    matrix.scale(transform.scale);
    return matrix;
}

// The class steps of the element matrix, by exact class.
enum CanvasClassStep : unsigned char { RECT_STEP, FRAMED_RECT_STEP, TEXT_STEP, SHAPE_STEP, NO_CLASS_STEP };

template <typename T>
CanvasClassStep canvasClassStep(const IElement2D<T>* element)
{
    // Exact classes again: an element of a class derived from one of these gets NO_CLASS_STEP and
    // is treated by its canvas size alone.
    static const struct {
        const guid_t& m_classGUID;
        CanvasClassStep m_step;
    } rows[] = {
        {QOR_RECT_ELEMENT_2D_CLASS_GUID, RECT_STEP},
        {QOR_FRAMED_RECT_ELEMENT_2D_CLASS_GUID, FRAMED_RECT_STEP},
        {QOR_TEXT_ELEMENT_2D_CLASS_GUID, TEXT_STEP},
        {QOR_SHAPE_ELEMENT_2D_CLASS_GUID, SHAPE_STEP},
    };
    const guid_t& classGUID = element->getClassGUID();
    for (const auto& row : rows)
        if (classGUID == row.m_classGUID) return row.m_step;
    return NO_CLASS_STEP;
}

// Everything the element matrix of a solved canvas element is built from (d the display scaling,
// R the parent rect), read from the element once: the memo's key and the build's inputs.
template <typename T>
struct CanvasMatrixInputs {
    // A reference into the element, unlike the copies below: the inputs must not outlive the
    // element or a change of its transform. solveCanvasRect uses them up at once.
    const Transform2D<T>& m_transform;
    Rect<T> m_solved;
    ExtVector2<T> m_origin;
    Vector2<T> m_parentCorner;
    T m_displayScaling;
    bool_t m_integerPixels;
    bool_t m_stretched;
    CanvasClassStep m_step;
    // The class's own rect: a rect's or text's rect, a shape's crop rect, a framed rect's outer rect.
    Rect<T> m_own;
    // A framed rect's filled rect.
    Rect<T> m_filled;
    // Set for rect elements only; the other classes keep 0, so the key holds a defined value for
    // them too.
    bool_t m_fitRectToCanvasSize = 0;

    CanvasMatrixInputs(IElement2D<T>* element, const Rect<T>& solved, const Rect<T>& parentRect, T d)
        : m_transform(element->getTransform()), m_solved(solved), m_origin(element->getCanvasRect().origin),
          m_parentCorner(parentRect.x, parentRect.y), m_displayScaling(d),
          m_integerPixels(element->hasIntegerPixels()), m_stretched(element->isStretchedToCanvas()),
          m_step(canvasClassStep(element))
    {
        // Each cast result is used without a null test because m_step was chosen from the
        // element's exact class.
        switch (m_step) {
        case RECT_STEP: {
            IRectElement2D<T>* rect = interfaceCast<IRectElement2D<T>*>(element);
            m_own = rect->getRect();
            m_fitRectToCanvasSize = rect->hasFitRectToCanvasSize();
            break;
        }
        case FRAMED_RECT_STEP:
            // The build reads these two rects only when the element is not stretched. Left out
            // otherwise, they cannot make the key differ for nothing.
            if (!m_stretched) {
                IFramedRectElement2D<T>* framed = interfaceCast<IFramedRectElement2D<T>*>(element);
                m_own = framed->getOuterRect();
                m_filled = framed->getFilledRect();
            }
            break;
        case TEXT_STEP:
            m_own = interfaceCast<ITextElement2D<T>*>(element)->getRect();
            break;
        case SHAPE_STEP:
            m_own = element->getCropRect();
            break;
        case NO_CLASS_STEP:
            break;
        }
    }

    void writeKey(typename CanvasLayoutMemo<T>::MatrixKey& key) const
    {
        // Whatever buildCanvasMatrix reads must be written here; an input left out would let an
        // outdated matrix be reused after that input changed. The child rect passed to the build
        // needs no place of its own, as it is made from the solved size. A new field in the build
        // therefore means a new line here.
        LayoutMemoKeyWriter<typename CanvasLayoutMemo<T>::MatrixKey> writer(key);
        writer.putMatrix(m_transform.baseMatrix);
        writer.putVector(m_transform.position);
        writer.put(m_transform.rotation);
        writer.putVector(m_transform.scale);
        writer.putRect(m_solved);
        writer.putVector(m_origin);
        writer.putVector(m_parentCorner);
        writer.put(m_displayScaling);
        writer.putRect(m_own);
        writer.putRect(m_filled);
        writer.putByte(m_origin.xAnchor);
        writer.putByte(m_origin.yAnchor);
        writer.putByte(m_integerPixels);
        writer.putByte(m_stretched);
        writer.putByte(m_step);
        writer.putByte(m_fitRectToCanvasSize);
    }
};

// The scaled stretch onto the class's own rect, then its corner to the origin.
template <typename T>
void stretchTo(const CanvasMatrixInputs<T>& in, const Rect<T>& scaled, const Rect<T>& own, Matrix3x3<T>& matrix)
{
    // The zero test guards the division. With own (10, 5, 50, 20) and a scaled size of 200 x 40,
    // the matrix is scaled by (4, 2) and then moved by (-10, -5). An unstretched element gets only
    // the move.
    if (own.width != 0 && own.height != 0 && in.m_stretched)
        matrix.scale(Vector2<T>(scaled.width / own.width, scaled.height / own.height));
    matrix.translate(Vector2<T>(-own.x, -own.y));
}

// The element matrix, the solved origin, the drawing rect and (for a framed rect) the child rect of
// a solved canvas element; childRect comes in as (0, 0, solved size).
template <typename T>
CanvasMatrixResult<T> buildCanvasMatrix(const CanvasMatrixInputs<T>& in, const Rect<T>& childRect)
{
    const Transform2D<T>& transform = in.m_transform;
    const Rect<T>& solved = in.m_solved;
    const T d = in.m_displayScaling;
    const bool_t integerPixels = in.m_integerPixels;
    CanvasMatrixResult<T> result;
    result.m_childRect = childRect;
    // Scaled first, truncated after: with d 1.5 and integer pixels, x 7 gives 10.5 and then 10.
    // The result's fields are in pixels, apart from the child rect, which stays in layout units.
    const Rect<T> scaled(pixelValue(d * solved.x, integerPixels), pixelValue(d * solved.y, integerPixels),
                         pixelValue(d * solved.width, integerPixels), pixelValue(d * solved.height, integerPixels));
    Vector2<T> origin;
    // Solved in layout units against the solved rect and only then turned into pixels, the same
    // order as for the rect above.
    in.m_origin.solveVector(origin, Vector2<T>(0, 0), solved);
    origin = Vector2<T>(pixelValue(d * origin.x, integerPixels), pixelValue(d * origin.y, integerPixels));
    result.m_solvedOrigin = origin;

    Matrix3x3<T>& matrix = result.m_matrix;
    matrix = transform.baseMatrix;
    matrix.translate(transform.position);
    matrix.translate(Vector2<T>(scaled.x, scaled.y));
    // The parent's corner is scaled but not truncated, unlike the element's own position.
    matrix.translate(Vector2<T>(d * in.m_parentCorner.x, d * in.m_parentCorner.y));
    matrix.rotate(transform.rotation);
    matrix.scale(transform.scale);
    // Comes last, so that rotation and scale turn about the solved origin and not about the rect's
    // corner.
    matrix.translate(Vector2<T>(pixelValue(-origin.x, integerPixels), pixelValue(-origin.y, integerPixels)));

    // The class steps; a rect, a text and an element of none of the classes take the scaled size
    // as their drawing rect's size (unless stretched).
    bool_t sizeDrawingRect = 1;
    switch (in.m_step) {
    case RECT_STEP: {
        // A copy, because the fit below replaces its size while the inputs stay as the key
        // recorded them.
        Rect<T> own = in.m_own;
        if (in.m_fitRectToCanvasSize) {
            // The size in layout units, not in pixels. A stretched rect solved to 100 with d 2
            // then has own width 100 and scaled width 200, so stretchTo applies exactly the
            // display scaling.
            own.width = solved.width;
            own.height = solved.height;
        }
        result.m_unfoldedRect = own;
        result.m_unfoldedWrite = UnfoldedRectWrite::WHOLE;
        stretchTo(in, scaled, own, matrix);
        break;
    }
    case FRAMED_RECT_STEP:
        result.m_unfoldedRect = scaled;
        result.m_unfoldedWrite = UnfoldedRectWrite::WHOLE;
        if (!in.m_stretched) {
            // The children are laid out inside the filled area.
            const Rect<T>& outer = in.m_own;
            const Rect<T>& filled = in.m_filled;
            // The distances between matching edges, negative at the far sides for a smaller filled
            // rect. Outer (0, 0, 100, 50) and filled (10, 5, 80, 40) give (10, 5, -10, -5).
            const Rect<T> inset(filled.x - outer.x, filled.y - outer.y,
                                (filled.x + filled.width) - (outer.x + outer.width),
                                (filled.y + filled.height) - (outer.y + outer.height));
            const ExtRect<T> area(inset, 0, 0, 8, 8, 0, 65536, 0, 65536, ExtVector2<T>());
            Rect<T>& child = result.m_childRect;
            area.solveRect(child, scaled, Rect<T>(), Rect<T>(), RectSize<T>(), nullptr, nullptr, 0);
            // The area was solved in pixels, but children are laid out in layout units, so d is
            // divided out again. With d 2, a child area 180 pixels wide is handed on as 90.
            child = Rect<T>(child.x / d, child.y / d, child.width / d, child.height / d);
        }
        // The drawing rect already is the scaled rect as a whole, so the common step below has
        // nothing to add.
        sizeDrawingRect = 0;
        break;
    case TEXT_STEP:
        result.m_unfoldedRect = in.m_own;
        result.m_unfoldedWrite = UnfoldedRectWrite::WHOLE;
        stretchTo(in, scaled, in.m_own, matrix);
        break;
    case SHAPE_STEP:
        // A shape uses its crop rect for the matrix only and leaves the element's drawing rect
        // unwritten.
        stretchTo(in, scaled, in.m_own, matrix);
        sizeDrawingRect = 0;
        break;
    case NO_CLASS_STEP:
        break;
    }
    // Position and size come from different sources: a rect with own (10, 5, 50, 20) and a scaled
    // size of 200 x 40 draws (10, 5, 200, 40). A stretched element keeps its own size here,
    // because its matrix already carries the stretch.
    if (sizeDrawingRect && !in.m_stretched) {
        result.m_unfoldedRect.width = scaled.width;
        result.m_unfoldedRect.height = scaled.height;
        // No class step gave a position, so only the size is marked for writing and the element
        // keeps the x and y it has.
        if (result.m_unfoldedWrite == UnfoldedRectWrite::NONE) result.m_unfoldedWrite = UnfoldedRectWrite::SIZE;
    }
    return result;
}

// Leaves a built (or remembered) element matrix on the element and hands the matrix and the child
// rect to the pass.
template <typename T>
void applyCanvasMatrix(const CanvasMatrixResult<T>& result, IElement2D<T>* element, Element2DReserved<T>* reserved,
                       Matrix3x3<T>& matrix, Rect<T>& childRect)
{
    // Runs for a remembered result just as for a new one, so the element ends in the same state
    // whether or not the memo matched.
    reserved->getMutableSolvedOrigin() = result.m_solvedOrigin;
    matrix = result.m_matrix;
    childRect = result.m_childRect;
    if (result.m_unfoldedWrite == UnfoldedRectWrite::WHOLE) {
        reserved->setUnfoldedRect(result.m_unfoldedRect);
    } else if (result.m_unfoldedWrite == UnfoldedRectWrite::SIZE) {
        Rect<T>& unfolded = reserved->getMutableUnfoldedRect();
        unfolded.width = result.m_unfoldedRect.width;
        unfolded.height = result.m_unfoldedRect.height;
    }
    // Tells updateElementTransform that the matrix was set in this pass; without the flag it would
    // leave the absolute matrix as it was.
    element->setCanvasRectDirty(1);
}

// The solve's inputs besides the separators (a memo is kept only without them).
template <typename T>
void writeSolveKey(typename CanvasLayoutMemo<T>::SolveKey& key, const ExtRect<T>& canvas, const Rect<T>& parentRect,
                   const Rect<T>& previousRect, const Rect<T>& nextRect, const RectSize<T>& contentSize, T margin)
{
    // Holds what solveRect is given apart from the separator arrays. An input missing here would
    // let a rect solved for other values be taken from the memo. The margin is written although it
    // is 0 without a docking parent.
    LayoutMemoKeyWriter<typename CanvasLayoutMemo<T>::SolveKey> writer(key);
    writer.putRect(canvas);
    writer.put(canvas.minWidth);
    writer.put(canvas.maxWidth);
    writer.put(canvas.minHeight);
    writer.put(canvas.maxHeight);
    writer.putRect(parentRect);
    writer.putRect(previousRect);
    writer.putRect(nextRect);
    writer.put(contentSize.width);
    writer.put(contentSize.height);
    writer.put(margin);
    writer.putByte(canvas.xAnchor);
    writer.putByte(canvas.yAnchor);
    writer.putByte(canvas.widthAnchor);
    writer.putByte(canvas.heightAnchor);
}

} // namespace

// ---- the pass

template <typename T>
void GenericEngine2D::updateElementTransform(ISceneReserved* p_sceneReserved, IElement2D<T>* p_sceneElement,
                                             IElement2D<T>* p_parentElement, const Rect<T>& p_parentRect,
                                             bool_t p_skipUnfoldedScene, bool_t p_skipTransformUpdated)
{
    // The order of the steps carries the pass: flags and list entries first, then the element's
    // own rect and matrix, then its share in the parent's bounds, and only then the descent.
    // Children read the effective flags, display scaling and absolute matrix left here, so a
    // parent has to be laid out before them.
    const char* signature = GenericEngine2DTexts<T>::updateElementTransform;
    if (p_sceneElement == NULL) qor_assertFailed(signature, "p_sceneElement != NULL");
    IElement2D<T>* element = p_sceneElement;
    IElement2D<T>* parent = p_parentElement;
    // Held until the return, so the element stays on the layout path while everything below it is
    // laid out and enterShortcut can judge targets against it.
    const WalkStep step(m_layoutWalk, element);

    // Effective flags: what the parent has off, the child has off too.
    ElementReserved* flags = element->getElementReserved();
    if (parent != nullptr) {
        const ElementReserved* parentFlags = parent->getElementReserved();
        // Editor mode spreads the other way from the flags below: once it is on in the parent, it
        // is on in the child, whatever the child's own setting.
        flags->setTempEditorMode(parentFlags->hasTempEditorMode() ? 1 : flags->hasEditorMode());
        // Uses the parent's effective flag, not its own setting, so a hidden grandparent reaches
        // down through any number of levels.
        flags->setTempVisible(parentFlags->isTempVisible() ? element->isVisible(0) : 0);
        flags->setTempDynamic(parentFlags->isTempDynamic() ? element->isDynamic() : 0);
        flags->setTempCollision(parentFlags->hasTempCollision() ? element->hasCollision() : 0);
        flags->setTempEnabled(parentFlags->isTempEnabled() ? element->isEnabled() : 0);
    } else {
        flags->setTempEditorMode(flags->hasEditorMode());
        flags->setTempVisible(element->isVisible(0));
        flags->setTempDynamic(element->isDynamic());
        flags->setTempCollision(element->hasCollision());
        flags->setTempEnabled(element->isEnabled());
    }
    Element2DReserved<T>* reserved = element->getElement2DReserved();
    // Elements in editor mode are laid out at scale 1, independent of the display scaling.
    const T d = flags->hasTempEditorMode() ? T(1) : static_cast<T>(self()->getDisplayScaling());
    // Kept on the element because layOutChildren reads it back to give a client area's size on
    // screen.
    reserved->setDisplayScaling(d);

    if (!p_skipUnfoldedScene) {
        // COLOR goes in before the element and RESTORE after its content, as a pair around it.
        // Each way out of this method below must therefore add the RESTORE when clips is set.
        if (element->hasClipContent())
            appendEntry(m_unfoldedScene, p_sceneReserved, UnfoldedSceneElementTypeEnum::COLOR, element, nullptr);
        appendEntry(m_unfoldedScene, p_sceneReserved, UnfoldedSceneElementTypeEnum::ITERATE, element, parent);
    }

    Rect<T> childRect;
    if (!element->isTransformUpdated()) {
        Matrix3x3<T> matrix;
        // Set before the solve, not after it: solving may lay out a neighbour that in turn names
        // this element. That neighbour then finds the flag set and reads the present solved rect,
        // where otherwise the two would call each other without end.
        if (!p_skipTransformUpdated) element->setTransformUpdated(1);
        if (!element->hasUseCanvasRect()) {
            // The element simply fills its parent.
            matrix = transformMatrix(element->getTransform());
            // An element of exactly these classes draws its own rect here; others keep the drawing
            // rect they have.
            if (IRectElement2D<T>* rect = asExactly<IRectElement2D<T> >(element, QOR_RECT_ELEMENT_2D_CLASS_GUID))
                reserved->setUnfoldedRect(rect->getRect());
            else if (ITextElement2D<T>* text = asExactly<ITextElement2D<T> >(element, QOR_TEXT_ELEMENT_2D_CLASS_GUID))
                reserved->setUnfoldedRect(text->getRect());
            reserved->setSolvedRect(p_parentRect);
            // The corner is dropped: children are placed relative to this element, whose position
            // is already in its matrix or solved rect.
            childRect = Rect<T>(0, 0, p_parentRect.width, p_parentRect.height);
        } else {
            solveCanvasRect(p_sceneReserved, element, parent, p_parentRect, d, matrix, childRect);
        }
        // The absolute matrix; a canvas element whose matrix was not rebuilt keeps its own.
        if (!element->hasUseCanvasRect() || element->isCanvasRectDirty()) {
            // Without a parent, or with the parent's transform switched off, the element's own
            // matrix already is the absolute one.
            if (parent == nullptr || !element->hasParentTransform()) {
                reserved->setTempMatrix(matrix);
            } else {
                Element2DReserved<T>* parentElement2DReserved = parent->getElement2DReserved();
                if (parentElement2DReserved == NULL) qor_assertFailed(signature, "parentElement2DReserved != NULL");
                // Parent first, then own. The parent's absolute matrix must be that of this pass,
                // which the parent-before-child order provides.
                reserved->setTempMatrix(parentElement2DReserved->getTempMatrix() * matrix);
            }
        }
    }

    // The parent's content: the union of its relevant children's solved rects.
    if (parent != nullptr && element->isRelevantForContentRect()) {
        Element2DReserved<T>* parentElement2DReserved = parent->getElement2DReserved();
        if (parentElement2DReserved == NULL) qor_assertFailed(signature, "parentElement2DReserved != NULL");
        Rect<T>& bounds = parentElement2DReserved->getMutableBoundingRect();
        const Rect<T>& solved = reserved->getSolvedRect();
        // A width of -1 means that no child has been counted yet, so the first rect is taken as it
        // is and not united with a rect at (0, 0).
        if (bounds.width == -1) {
            bounds = solved;
        } else {
            // Example: bounds (0, 0, 50, 20) and a child at (40, 10, 30, 30) give (0, 0, 70, 40).
            // As this is a union, a neighbour laid out twice with the same rect changes nothing
            // the second time.
            const T x = std::min(bounds.x, solved.x);
            const T y = std::min(bounds.y, solved.y);
            bounds = Rect<T>(x, y, std::max(bounds.x + bounds.width, solved.x + solved.width) - x,
                             std::max(bounds.y + bounds.height, solved.y + solved.height) - y);
        }
    }
    // Back to the "no child yet" mark before the descent, in which the children fill it.
    reserved->setBoundingRect(Rect<T>(0, 0, -1, 0));

    // The same two conditions as for the COLOR entry, so the pair is complete or absent.
    const bool_t clips = element->hasClipContent() && !p_skipUnfoldedScene;
    // A plain rect, framed rect or text is none of the kinds below.
    const bool_t plain = isPlainDrawnClass(element);
    if (IInstanceElement2D<T>* instance =
            asCompositeClass<IInstanceElement2D<T> >(element, plain, QOR_INSTANCE_ELEMENT_2D_CLASS_GUID)) {
        IElement2D<T>* aspect = instance->getUnfoldedAspect();
        // The aspect is laid out in the instance's child rect, as a child would be. The instance
        // then goes on to its shortcut target and its own children.
        if (aspect != nullptr && !aspect->isHidden(0))
            updateElementTransform<T>(p_sceneReserved, aspect, element, childRect, p_skipUnfoldedScene,
                                      p_skipTransformUpdated);
    } else if (IMultiAspectElement2D<T>* multiAspect =
                   asCompositeClass<IMultiAspectElement2D<T> >(element, plain,
                                                               QOR_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID)) {
        const Array<ObjectGUIDReference>* layers = multiAspect->getRunningAspectLayers();
        if (layers == nullptr) {
            // No layers: the content rect stays as the last pass left it.
            if (clips)
                appendEntry(m_unfoldedScene, p_sceneReserved, UnfoldedSceneElementTypeEnum::RESTORE, element, nullptr);
            return;
        }
        IElement2D<T>* previous = nullptr;
        // Links all layers in a loop of their own before the first is laid out, because a layer's
        // solve may read its link.
        forEachShownLayer<IElement2D<T> >(layers, QOR_ELEMENT_2D_CLASS_GUID, [&](IElement2D<T>* layer) {
            layer->getElement2DReserved()->setTempPrevElement2D(previous);
            previous = layer;
        });
        forEachShownLayer<IElement2D<T> >(layers, QOR_ELEMENT_2D_CLASS_GUID, [&](IElement2D<T>* layer) {
            updateElementTransform<T>(p_sceneReserved, layer, element, childRect, p_skipUnfoldedScene,
                                      p_skipTransformUpdated);
        });
        if (clips)
            appendEntry(m_unfoldedScene, p_sceneReserved, UnfoldedSceneElementTypeEnum::RESTORE, element, nullptr);
        if (reserved->getBoundingRect().width != -1) reserved->setContentRect(reserved->getBoundingRect());
        // Leaves before the shortcut and the children, which take no part here, just as in the
        // template walk.
        return;
    } else if (IContainerViewElement2D<T>* view =
                   asCompositeClass<IContainerViewElement2D<T> >(element, plain,
                                                                 QOR_CONTAINER_VIEW_ELEMENT_2D_CLASS_GUID)) {
        IElement2D<T>* itemsContainer = asElement2D<T>(element->findByNameAndIndex(String(ITEMS_CONTAINER_NAME), 0, 0));
        if (itemsContainer != nullptr) {
            // The items hung here by the last pass are dropped before the view works out the ones
            // for this pass.
            itemsContainer->clearNodes();
            // Laid out ahead of its turn, so that its rect is set when the view unfolds. The two
            // ones suppress list entries and leave its flag unset, so its regular turn can still
            // solve and list it.
            if (!itemsContainer->isTransformUpdated())
                updateElementTransform<T>(p_sceneReserved, itemsContainer, element, childRect, 1, 1);
            // The view gets this engine as an object together with two callbacks, through which it
            // can run the template walk and the layout on elements it creates during the call.
            view->unfoldElementsOnScreen(p_sceneReserved, reserved->getMutableSolvedRect(), itemsContainer, this,
                                         &GenericEngine2D::updateReferenceFunction<T>,
                                         &GenericEngine2D::updateTransformFunction<T>);
            IHashMapOfObjects<guid_t>* unfolded = view->getUnfoldedElements(0);
            if (unfolded != nullptr) {
                for (HashMapOfObjectsIterator<guid_t> it = unfolded->beginConst(); it != unfolded->endConst(); ++it) {
                    IObject* elementObject = it->m_second;
                    if (elementObject == NULL) qor_assertFailed(signature, "elementObject != NULL");
                    IElement2D<T>* item = asElement2D<T>(elementObject);
                    // Hung into the container as ordinary nodes, the items are reached by the
                    // normal descent when the container's turn comes.
                    if (item != nullptr) itemsContainer->pushBack(item);
                }
            }
        }
    }

    IElement2D<T>* target = asElement2D<T>(element->findByShortcut());
    if (target != nullptr && m_layoutWalk.enterShortcut(element, target, signature)) {
        // The target joins the path as well while its children are laid out, since it never gets
        // an updateElementTransform call of its own here.
        const WalkStep targetStep(m_layoutWalk, target);
        Element2DReserved<T>* targetReserved = target->getElement2DReserved();
        // The target takes over the rects and matrix of the element that points to it, so its
        // children see it in that place.
        targetReserved->setUnfoldedRect(reserved->getUnfoldedRect());
        targetReserved->setSolvedRect(reserved->getSolvedRect());
        targetReserved->setTempMatrix(reserved->getTempMatrix());
        // The children come from the target, but their layout parent is the element. Only this
        // call can treat the element as a client area; its own children below are never shifted.
        layOutChildren<T>(p_sceneReserved, target, element, childRect, p_skipUnfoldedScene, p_skipTransformUpdated,
                          element->findClassGUID(QOR_CLIENT_AREA_ELEMENT_2D_CLASS_GUID));
    }
    layOutChildren<T>(p_sceneReserved, element, element, childRect, p_skipUnfoldedScene, p_skipTransformUpdated, 0);
    if (clips) appendEntry(m_unfoldedScene, p_sceneReserved, UnfoldedSceneElementTypeEnum::RESTORE, element, nullptr);
    // A width still at -1 means no relevant child was laid out; the content rect then keeps its
    // earlier value.
    if (reserved->getBoundingRect().width != -1) reserved->setContentRect(reserved->getBoundingRect());
}

// Step 8 of the pass: the rect of an element with a canvas rect, and its matrix when the rect
// changed or the element is dynamic.
template <typename T>
void GenericEngine2D::solveCanvasRect(ISceneReserved* sceneReserved, IElement2D<T>* element, IElement2D<T>* parent,
                                      const Rect<T>& parentRect, T d, Matrix3x3<T>& matrix, Rect<T>& childRect)
{
    const char* signature = GenericEngine2DTexts<T>::updateElementTransform;
    Element2DReserved<T>* reserved = element->getElement2DReserved();
    const ExtRect<T> canvas = element->getCanvasRect();
    // Copied before the solve, which writes into the same storage; with a reference, the
    // comparison below would never see a change.
    const Rect<T> oldRect = reserved->getSolvedRect();
    // Without neighbours: the parent's near corner, and a point at its far corner.
    Rect<T> previousRect;
    Rect<T> nextRect(parentRect.width, parentRect.height, 0, 0);

    // Most canvases read no neighbour: the parent is then not needed at all.
    bool_t readsNeighbours = 0;
    for (const NeighbourRow<T>& row : neighbourRows<T>()) readsNeighbours = readsNeighbours || row.isNeeded(canvas);
    // Comes with a reference that is released after the loop, so no return may be added in
    // between.
    ITreeNodeListOfObjects* treeParent = readsNeighbours ? element->getParent(1) : nullptr;
    if (treeParent != nullptr) {
        const ITreeNodeGUIDListOfObjects* siblings = interfaceCast<ITreeNodeGUIDListOfObjects*>(treeParent);
        for (const NeighbourRow<T>& row : neighbourRows<T>()) {
            if (!row.isNeeded(canvas)) continue;
            GUIDReference<IElement2D<T> >& reference = (element->*row.m_reference)();
            IElement2D<T>* neighbour = nullptr;
            if (reference.isDirty()) {
                // Bound now, used from the next pass on.
                const guid_t guid = reference.getGUID();
                // A null GUID means there is no neighbour: nothing is searched or logged, and only
                // the dirty flag is cleared.
                if (!isNullGUID(guid)) {
                    IElement2D<T>* found =
                        siblings != nullptr ? asElement2D<T>(siblings->findNodeByGUID(guid, 0)) : nullptr;
                    if (found != nullptr)
                        reference.refObject(found, guid_t());
                    else
                        logEngineWarning(signature, row.m_notFound, qor_getGUIDString(guid).m_data);
                }
                // Cleared even when nothing was found, so the warning comes once and not in every
                // frame until the reference is marked dirty again.
                reference.setDirty(0);
            } else {
                neighbour = asElement2D<T>(reference.getObject());
            }
            if (neighbour == nullptr && row.m_previous) neighbour = reserved->getTempPrevElement2D();
            // A hidden neighbour counts as missing, so the default rects above stay in force for
            // its axis.
            if (neighbour == nullptr || neighbour->isHidden(0)) continue;
            if (!neighbour->isTransformUpdated()) {
                // Solved out of turn, without list entries, and again in its own turn.
                updateElementTransform<T>(sceneReserved, neighbour, parent, parentRect, 1, 0);
                // Needed so that the neighbour is solved again in its own turn: an element whose
                // flag is set skips the step that fills the rect handed to its children.
                resetTransformUpdated<T>(neighbour);
            }
            const Rect<T>& solved = neighbour->getElement2DReserved()->getSolvedRect();
            Rect<T>& target = row.m_previous ? previousRect : nextRect;
            // Each row writes one axis only, so previousRect can hold the x and width of one
            // sibling and the y and height of another.
            if (row.m_horizontal) {
                target.x = solved.x;
                target.width = solved.width;
            } else {
                target.y = solved.y;
                target.height = solved.height;
            }
        }
        treeParent->release();
    }

    IDockingLayoutElement2D<T>* docking =
        asExactly<IDockingLayoutElement2D<T> >(element, QOR_DOCKING_LAYOUT_ELEMENT_2D_CLASS_GUID);
    if (docking != nullptr) solveDockingLayout(docking, parentRect);
    IDockingLayoutElement2D<T>* dockingParent =
        asExactly<IDockingLayoutElement2D<T> >(parent, QOR_DOCKING_LAYOUT_ELEMENT_2D_CLASS_GUID);
    // Stay null unless the parent is a docking layout, which also decides below whether the memo
    // may be used.
    const Array<T>* hSeparators = nullptr;
    const Array<T>* vSeparators = nullptr;
    T margin = 0;
    if (dockingParent != nullptr) {
        const DockingLayoutElement2DReserved<T>* parentReserved = dockingParent->getDockingLayoutElement2DReserved();
        hSeparators = &parentReserved->getSolvedHSeparators();
        vSeparators = &parentReserved->getSolvedVSeparators();
        margin = dockingParent->getThickness();
    }

    // Before the content size and the matrix inputs are read, as both take the rect's size, which
    // this call may change.
    if (IRectElement2D<T>* rect = asExactly<IRectElement2D<T> >(element, QOR_RECT_ELEMENT_2D_CLASS_GUID))
        fitRectToImage(rect);

    RectSize<T> contentSize;
    if (needsContentSize(canvas) && m_graphicsContext != nullptr) {
        if (ITextElement2D<T>* text = asExactly<ITextElement2D<T> >(element, QOR_TEXT_ELEMENT_2D_CLASS_GUID)) {
            // Text is measured in float for both scene types and converted afterwards.
            Rect<float> extents;
            Vector2<float> advance;
            m_graphicsContext->calculateTextExtents(text->getText(), text->getFont(), extents, advance);
            contentSize = RectSize<T>(static_cast<T>(extents.width), static_cast<T>(extents.height));
        } else if (IRectElement2D<T>* rect = asExactly<IRectElement2D<T> >(element, QOR_RECT_ELEMENT_2D_CLASS_GUID)) {
            contentSize = RectSize<T>(rect->getRect().width, rect->getRect().height);
        }
        // Read before the children of this pass are laid out, so it holds the content of an
        // earlier layout: growing content affects this element's size one layout later.
        const Rect<T>& content = reserved->getContentRect();
        // The larger value counts on each axis separately: a text of 80 x 20 with content of 60 x
        // 50 gives 80 x 50.
        if (content.width > contentSize.width) contentSize.width = content.width;
        if (content.height > contentSize.height) contentSize.height = content.height;
    }

    // The neighbours are solved: nothing below lays out another element while the slot is held.
    typename CanvasLayoutMemo<T>::Slot& memo = m_canvasLayoutMemos.of<T>().take();
    Rect<T>& solved = reserved->getMutableSolvedRect();
    if (hSeparators == nullptr && vSeparators == nullptr) {
        typename CanvasLayoutMemo<T>::SolveKey key;
        writeSolveKey<T>(key, canvas, parentRect, previousRect, nextRect, contentSize, margin);
        // Both parts are needed: the key must match, and solveRect must have returned true when
        // the rect was stored, as its return value decides whether the result may be used again.
        if (memo.m_solveKept && key == memo.m_solveKey) {
            solved = memo.m_solvedRect;
        } else {
            memo.m_solveKept =
                canvas.solveRect(solved, parentRect, previousRect, nextRect, contentSize, nullptr, nullptr, margin);
            memo.m_solveKey = key;
            memo.m_solvedRect = solved;
        }
    } else {
        canvas.solveRect(solved, parentRect, previousRect, nextRect, contentSize, hSeparators, vSeparators, margin);
        // Separator positions are not in the key, so the slot must not offer a rect to the next
        // pass.
        memo.m_solveKept = false;
    }
    // After the solve, because the segment's span is taken from the solved rect.
    if (dockingParent != nullptr) recordSeparatorSegments(dockingParent, canvas, solved);
    reserved->setParentSolvedRect(parentRect);

    // NaN compares unequal: a NaN rect counts as a change.
    const bool_t changed = !(solved.x == oldRect.x && solved.y == oldRect.y && solved.width == oldRect.width &&
                             solved.height == oldRect.height);
    bool_t buildMatrix = changed;
    if (changed) {
        element->setPendingResizeSignal(1);
    } else {
        element->setPendingResizeSignal(element->hasPendingResizeSignal());
        // With an unchanged rect only an effectively dynamic element gets a new matrix. Since the
        // effective flag is tested, a static parent also spares its dynamic children the rebuild.
        buildMatrix = element->getElementReserved()->isTempDynamic();
    }
    // Set ahead of the return below, as the children need a frame even when the matrix is left
    // alone.
    childRect = Rect<T>(0, 0, solved.width, solved.height);
    if (!buildMatrix) return;
    const CanvasMatrixInputs<T> inputs(element, solved, parentRect, d);
    typename CanvasLayoutMemo<T>::MatrixKey key;
    inputs.writeKey(key);
    // A changed rect or a dynamic element does not always mean new work: when all inputs equal
    // those of the slot, the kept result is applied again.
    if (!memo.m_matrixKept || !(key == memo.m_matrixKey)) {
        memo.m_matrix = buildCanvasMatrix(inputs, childRect);
        memo.m_matrixKey = key;
        memo.m_matrixKept = true;
    }
    applyCanvasMatrix(memo.m_matrix, element, reserved, matrix, childRect);
}

// A rect element sized to its image: measured through the graphics context, with the material of
// its "fill" attribute refreshed by the graphics engine when the context asks for it.
template <typename T>
void GenericEngine2D::fitRectToImage(IRectElement2D<T>* rect)
{
    if (!rect->hasFitRectToImageSize() || m_graphicsContext == nullptr) return;
    IGraphicsAttribute* attribute = rect->getGraphicsAttribute(0);
    if (attribute == nullptr) return;
    Rect<T>& own = rect->getMutableRect();
    // Starts from the present size, so the rect keeps it if the measurement leaves the value
    // alone.
    RectSize<float> size(static_cast<float>(own.width), static_cast<float>(own.height));
    bool_t needsUpdate = 0;
    IDrawingAttribute* drawing = interfaceCast<IDrawingAttribute*>(attribute);
    if (m_graphicsContext->calculateImageExtents(drawing, size, &needsUpdate)) {
        // The material update runs only inside a begun iteration of the graphics engine, and
        // endIteration closes it; when beginIteration returns 0, neither of the two is called.
        if (needsUpdate && m_graphicsEngine != nullptr && m_graphicsEngine->beginIteration()) {
            m_graphicsEngine->updateMaterialAssociatedToAttribute(interfaceCast<IMaterialGraphicsAttribute*>(attribute),
                                                                  "fill");
            m_graphicsEngine->endIteration();
        }
        // The first size was taken before the material was refreshed, so the image is measured
        // again before the size is stored.
        m_graphicsContext->calculateImageExtents(drawing, size, &needsUpdate);
    }
    own.width = static_cast<T>(size.width);
    own.height = static_cast<T>(size.height);
}

// Lays out the shown entries of owner's draw order with layoutParent as their layout parent, after
// linking owner's children to their implicit previous elements; a client area shifts them by its
// offset and records the sizes involved.
template <typename T>
void GenericEngine2D::layOutChildren(ISceneReserved* sceneReserved, IElement2D<T>* owner, IElement2D<T>* layoutParent,
                                     const Rect<T>& rect, bool_t skipUnfoldedScene, bool_t skipTransformUpdated,
                                     bool_t asClientArea)
{
    const char* signature = GenericEngine2DTexts<T>::updateElementTransform;
    // Owner supplies the children, layoutParent the frame, flags and matrix they are laid out in.
    // The two differ only for a shortcut target, whose children are placed in the element pointing
    // to it.
    const IArrayOfObjects* drawOrder = owner->getUnfoldedDrawOrder();
    if (drawOrder == nullptr) return;
    const IListOfObjects* nodes = owner->getNodes();
    if (nodes == NULL) qor_assertFailed(signature, "nodes != NULL");
    // Linked in the order of the node list, while the loop below follows the draw order; an
    // element's previous one therefore does not depend on what is drawn first.
    linkImplicitPreviousElements<T>(nodes, signature);

    IClientAreaElement2D<T>* clientArea = asClientArea ? interfaceCast<IClientAreaElement2D<T>*>(layoutParent) : nullptr;
    RectSize<T>* maxSize = nullptr;
    Vector2<T> offset;
    if (clientArea != nullptr) {
        ClientAreaElement2DReserved<T>* areaReserved = clientArea->getClientAreaElement2DReserved();
        const Element2DReserved<T>* reserved = layoutParent->getElement2DReserved();
        const T d = reserved->getDisplayScaling();
        // In pixels: a solved size of 300 x 200 at display scaling 2 is recorded as 600 x 400.
        areaReserved->setContainerSizeOnScreen(
            RectSize<T>(reserved->getSolvedRect().width * d, reserved->getSolvedRect().height * d));
        // Reset before the loop, which can only enlarge it; otherwise the area could never shrink
        // after children were removed.
        areaReserved->setMaxContainerSize(RectSize<T>());
        maxSize = &areaReserved->getMutableMaxContainerSize();
        offset = clientArea->getOffsetPosition();
    }
    for (unsigned long i = 0; i < drawOrder->getSize(); ++i) {
        IObject* elementObject = drawOrder->getData()[i];
        if (elementObject == NULL) qor_assertFailed(signature, "elementObject != NULL");
        IElement2D<T>* child = asShownElement2D<T>(elementObject);
        if (child == nullptr) continue;
        // A null maxSize means no client area. Overlayed children stay in place when the area
        // scrolls and do not count towards its largest size.
        if (maxSize == nullptr || child->isOverlayed()) {
            updateElementTransform<T>(sceneReserved, child, layoutParent, rect, skipUnfoldedScene, skipTransformUpdated);
            continue;
        }
        // Laid out in the scrolled position; the canvas rect keeps its own.
        ExtRect<T>& canvas = child->getMutableCanvasRect();
        // Example: offset y 30 and a child at y 100, placed by that value alone, are solved at 70.
        canvas.x -= offset.x;
        canvas.y -= offset.y;
        updateElementTransform<T>(sceneReserved, child, layoutParent, rect, skipUnfoldedScene, skipTransformUpdated);
        // Undone right after the call, so the shift does not add up over the frames.
        canvas.x += offset.x;
        canvas.y += offset.y;
        const Rect<T>& solved = child->getElement2DReserved()->getSolvedRect();
        // The offset is added back, so the size does not depend on the scroll position: solved y
        // 70, offset 30 and height 40 give 140.
        maxSize->width = std::max(maxSize->width, solved.x + offset.x + solved.width);
        maxSize->height = std::max(maxSize->height, solved.y + offset.y + solved.height);
    }
}

template <typename T>
void GenericEngine2D::resetTransformUpdated(IElement2D<T>* p_sceneElement)
{
    const char* signature = GenericEngine2DTexts<T>::resetTransformUpdated;
    if (p_sceneElement == NULL) qor_assertFailed(signature, "p_sceneElement != NULL");
    // Follows the same aspects, layers and children as the layout, so that a neighbour solved out
    // of turn is ready, with what lies below it, to be solved again.
    p_sceneElement->setTransformUpdated(0);
    // A plain rect, framed rect or text is none of the kinds below.
    const bool_t plain = isPlainDrawnClass(p_sceneElement);
    if (IInstanceElement2D<T>* instance =
            asCompositeClass<IInstanceElement2D<T> >(p_sceneElement, plain, QOR_INSTANCE_ELEMENT_2D_CLASS_GUID)) {
        IElement2D<T>* aspect = instance->getUnfoldedAspect();
        // A hidden aspect is not laid out through its instance, so it has no flag to clear here.
        if (aspect != nullptr && !aspect->isHidden(0)) resetTransformUpdated<T>(aspect);
    } else if (IMultiAspectElement2D<T>* multiAspect =
                   asCompositeClass<IMultiAspectElement2D<T> >(p_sceneElement, plain,
                                                               QOR_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID)) {
        forEachShownLayer<IElement2D<T> >(multiAspect->getRunningAspectLayers(), QOR_ELEMENT_2D_CLASS_GUID,
                                         &resetTransformUpdated<T>);
        // As in the layout, the children of a multi-aspect element take no part.
        return;
    }
    forEachShownChild<IElement2D<T> >(p_sceneElement, QOR_ELEMENT_2D_CLASS_GUID, signature, &resetTransformUpdated<T>);
}

template <typename T>
void GenericEngine2D::updateTransformFunction(IObject* p_engine, ISceneReserved* p_sceneReserved,
                                              IElement2D<T>* p_sceneElement, IElement2D<T>* p_parentElement,
                                              const Rect<T>& p_parentRect, bool_t p_skipUnfoldedScene,
                                              bool_t p_skipTransformUpdated)
{
    // The counterpart of updateReferenceFunction for the layout: the view passes back the engine
    // it was given, and an object that is not this engine class is ignored.
    GenericEngine2D* engine = interfaceCast<GenericEngine2D*>(p_engine);
    if (engine != nullptr)
        engine->updateElementTransform<T>(p_sceneReserved, p_sceneElement, p_parentElement, p_parentRect,
                                          p_skipUnfoldedScene, p_skipTransformUpdated);
}

// qor_genericEngine2D.cpp calls updateElementTransform without seeing its body, so both scalar
// types are instantiated here. The private helpers are called only in this source and need no line
// of their own.
#define QOR_INSTANTIATE_GENERIC_ENGINE_2D_LAYOUT(T) \
    template void GenericEngine2D::updateElementTransform<T>(ISceneReserved*, IElement2D<T>*, IElement2D<T>*, \
                                                             const Rect<T>&, bool_t, bool_t); \
    template void GenericEngine2D::resetTransformUpdated<T>(IElement2D<T>*); \
    template void GenericEngine2D::updateTransformFunction<T>(IObject*, ISceneReserved*, IElement2D<T>*, \
                                                              IElement2D<T>*, const Rect<T>&, bool_t, bool_t);
QOR_INSTANTIATE_GENERIC_ENGINE_2D_LAYOUT(float)
QOR_INSTANTIATE_GENERIC_ENGINE_2D_LAYOUT(double)
#undef QOR_INSTANTIATE_GENERIC_ENGINE_2D_LAYOUT

} // namespace qor
