// The anchored layout solvers: anchored positions and vectors against a parent rect or box, the
// anchored rect against its parent, neighbours, content and separators, and the anchored box.
//
// Every formula is evaluated in the order it is written (sums from left to right, products before
// quotients) so that the floating-point results are reproducible to the last bit.
#include "qor_geometry.h"

#include "qor_array.h"
#include "qor_geometryArithmetic.h"
#include "qor_log.h"

namespace qor {

namespace {

// The anchors that need nothing but the parent (0 to 4) and, for vectors, the previous point (5),
// on one axis: v the value, extent and position the parent's on that axis.
template <typename T> bool solveParentAnchor(unsigned char anchor, T v, T extent, T position, T previous, bool allowPrevious, T& out) {
    typedef geometry_detail::Arithmetic<T> A;
    switch (anchor) {
    case anchorValue(PositionXAnchorEnum::LEFT): out = v; return true;
    case anchorValue(PositionXAnchorEnum::RIGHT): out = A::add(extent, v); return true;
    case anchorValue(PositionXAnchorEnum::CENTER): out = A::add(A::half(extent), v); return true;
    case anchorValue(PositionXAnchorEnum::PARENT_WIDTH_PERCENT): out = A::percent(extent, v); return true;
    case anchorValue(PositionXAnchorEnum::ABSOLUTE): out = A::add(position, v); return true;
    case anchorValue(PositionXAnchorEnum::PREV_LEFT):
        if (!allowPrevious) return false;
        out = A::add(previous, v);
        return true;
    default: return false;
    }
}

// One axis of the anchored rect as the solver sees it; the y axis reads the height namesakes.
template <typename T> struct RectAxis {
    T ownPosition;
    T ownSize;
    T parentPosition;
    T parentExtent;
    T prevPosition;
    T prevExtent;
    T nextPosition;
    T nextExtent;
    T contentExtent;
    const Array<T>* separators;
};

// Separator n (1 to 16) of a solved list; a missing or short list gives 0.
template <typename T> T separatorPosition(const Array<T>* separators, unsigned int n) {
    if (separators == nullptr || separators->getSize() <= n - 1)
        return T(0);
    return separators->getData()[n - 1];
}

// The proportional fit of size anchors 3 to 6: (width value, height value).
template <typename T> void fitProportions(unsigned char anchor, const ExtRect<T>& rect, const Rect<T>& parent,
                                          const RectSize<T>& contentSize, T& widthValue, T& heightValue) {
    typedef geometry_detail::Arithmetic<T> A;
    const bool ownProportions = anchor == anchorValue(SizeWidthAnchorEnum::RATIO);
    const T a = ownProportions ? rect.width : contentSize.width;
    const T b = ownProportions ? rect.height : contentSize.height;
    bool applies = true;
    if (anchor == anchorValue(SizeWidthAnchorEnum::RATIO_ASPECT_UPPER_LIMIT))
        applies = contentSize.width > parent.width || contentSize.height > parent.height;
    else if (anchor == anchorValue(SizeWidthAnchorEnum::RATIO_ASPECT_LOWER_LIMIT))
        applies = parent.width > contentSize.width && parent.height > contentSize.height;
    if (!applies) {
        widthValue = contentSize.width;
        heightValue = contentSize.height;
    } else if (A::productGreater(parent.width, b, a, parent.height)) {
        // The parent is relatively wider: its height limits.
        widthValue = A::multiplyDivide(a, parent.height, b);
        heightValue = parent.height;
    } else {
        widthValue = parent.width;
        heightValue = A::multiplyDivide(b, parent.width, a);
    }
}

// Steps 1 and 2: the size value of one axis by its anchor (0 to 37), and whether it is an edge.
template <typename T> T solveSize(unsigned char anchor, const RectAxis<T>& axis, T fittedValue, bool& isEdge) {
    typedef geometry_detail::Arithmetic<T> A;
    typedef SizeWidthAnchorEnum S;
    const T v = axis.ownSize;
    isEdge = false;
    switch (anchor) {
    case anchorValue(S::WIDTH): return v;
    case anchorValue(S::PARENT_WIDTH): return A::add(axis.parentExtent, v);
    case anchorValue(S::PARENT_WIDTH_PERCENT): return A::percent(axis.parentExtent, v);
    case anchorValue(S::RATIO):
    case anchorValue(S::RATIO_ASPECT):
    case anchorValue(S::RATIO_ASPECT_UPPER_LIMIT):
    case anchorValue(S::RATIO_ASPECT_LOWER_LIMIT): return fittedValue;
    case anchorValue(S::PREV_WIDTH): return A::add(axis.prevExtent, v);
    case anchorValue(S::PREV_WIDTH_PERCENT): return A::percent(axis.prevExtent, v);
    case anchorValue(S::NEXT_WIDTH): return A::add(axis.nextExtent, v);
    case anchorValue(S::NEXT_WIDTH_PERCENT): return A::percent(axis.nextExtent, v);
    case anchorValue(S::WIDTH_NEWLINE): return v;
    case anchorValue(S::CONTENT_WIDTH): return A::add(axis.contentExtent, v);
    default: break;
    }
    isEdge = true;
    switch (anchor) {
    case anchorValue(S::LEFT): return v;
    case anchorValue(S::RIGHT): return A::add(axis.parentExtent, v);
    case anchorValue(S::CENTER): return A::add(A::half(axis.parentExtent), v);
    case anchorValue(S::PREV_LEFT): return A::add(axis.prevPosition, v);
    case anchorValue(S::PREV_RIGHT): return A::add(A::add(axis.prevPosition, axis.prevExtent), v);
    case anchorValue(S::PREV_CENTER): return A::add(A::add(A::half(axis.prevExtent), axis.prevPosition), v);
    case anchorValue(S::NEXT_LEFT): return A::add(axis.nextPosition, v);
    case anchorValue(S::NEXT_RIGHT): return A::add(A::add(axis.nextPosition, axis.nextExtent), v);
    case anchorValue(S::NEXT_CENTER): return A::add(A::add(A::half(axis.nextExtent), axis.nextPosition), v);
    default:
        // V_SEPARATOR_1 (22) to V_SEPARATOR_16 (37).
        return A::add(separatorPosition(axis.separators, anchor - anchorValue(S::CONTENT_WIDTH)), v);
    }
}

// Steps 3 and 4: the position of one axis by its anchor (0 to 31). `solvedSize` is the size as
// steps 1 and 2 left it (an unconverted edge for the edge kinds). Anchors 14 and 15 give 0 here.
template <typename T> T solvePositionOnAxis(unsigned char anchor, const RectAxis<T>& axis, T solvedSize) {
    typedef geometry_detail::Arithmetic<T> A;
    typedef PositionXAnchorEnum P;
    const T v = axis.ownPosition;
    switch (anchor) {
    case anchorValue(P::LEFT): return v;
    case anchorValue(P::RIGHT): return A::add(axis.parentExtent, v);
    case anchorValue(P::CENTER): return A::add(A::half(axis.parentExtent), v);
    case anchorValue(P::PARENT_WIDTH_PERCENT): return A::percent(axis.parentExtent, v);
    case anchorValue(P::ABSOLUTE): return A::add(axis.parentPosition, v);
    case anchorValue(P::PREV_LEFT): return A::add(axis.prevPosition, v);
    case anchorValue(P::PREV_RIGHT): return A::add(A::add(axis.prevPosition, axis.prevExtent), v);
    case anchorValue(P::PREV_CENTER): return A::add(A::add(A::half(axis.prevExtent), axis.prevPosition), v);
    case anchorValue(P::PREV_LEFT_PLUS_WIDTH_PERCENT): return A::add(A::percent(axis.prevExtent, v), axis.prevPosition);
    case anchorValue(P::NEXT_LEFT): return A::add(axis.nextPosition, v);
    case anchorValue(P::NEXT_RIGHT): return A::add(A::add(axis.nextPosition, axis.nextExtent), v);
    case anchorValue(P::NEXT_CENTER): return A::add(A::add(A::half(axis.nextExtent), axis.nextPosition), v);
    case anchorValue(P::NEXT_LEFT_PLUS_WIDTH_PERCENT): return A::add(A::percent(axis.nextExtent, v), axis.nextPosition);
    case anchorValue(P::RIGHT_MINUS_WIDTH): return A::add(A::sub(axis.parentExtent, solvedSize), v);
    case anchorValue(P::PARENT_WIDTH_PERCENT_MINUS_WIDTH):
    case anchorValue(P::PARENT_WIDTH_PERCENT_WITHOUT_WIDTH): return T(0);
    default:
        // V_SEPARATOR_1 (16) to V_SEPARATOR_16 (31).
        return A::add(separatorPosition(axis.separators, anchor - anchorValue(P::PARENT_WIDTH_PERCENT_WITHOUT_WIDTH)), v);
    }
}

// Steps 8 and 9: the late position anchors 14 and 15, on the final size.
template <typename T> void solveLatePosition(unsigned char anchor, T ownPosition, T parentExtent, T size, T& position) {
    typedef geometry_detail::Arithmetic<T> A;
    if (anchor == anchorValue(PositionXAnchorEnum::PARENT_WIDTH_PERCENT_MINUS_WIDTH))
        position = A::sub(A::percent(parentExtent, ownPosition), size);
    else if (anchor == anchorValue(PositionXAnchorEnum::PARENT_WIDTH_PERCENT_WITHOUT_WIDTH))
        position = A::percent(A::add(A::sub(parentExtent, size), T(1)), ownPosition);
}

// Step 7: the minimum is tested first, so with minimum > maximum a size below the minimum takes
// the minimum and every other size the maximum.
template <typename T> void applyLimits(T& size, T minimum, T maximum) {
    if (minimum > size)
        size = minimum;
    else if (size > maximum)
        size = maximum;
}

// Step 6, for one axis: new near edge, new far edge.
template <typename T> void applyMargin(T margin, T halfMargin, T parentExtent, T& position, T& size) {
    typedef geometry_detail::Arithmetic<T> A;
    const T farEdge = A::add(position, size);
    bool nearParentStart;
    if constexpr (std::is_integral<T>::value) nearParentStart = position < halfMargin;
    else nearParentStart = position - halfMargin < 0;
    const T newPosition = nearParentStart ? margin : A::add(position, halfMargin);
    const T newFarEdge = A::add(farEdge, halfMargin) > parentExtent ? A::sub(parentExtent, margin) : A::sub(farEdge, halfMargin);
    position = newPosition;
    size = A::sub(newFarEdge, newPosition);
}

} // namespace

// ==== Anchored positions and vectors

#define QOR_GEOMETRY_DEFINE_SOLVE_POSITION(Class, value, anchor, extentField, positionField)                             \
    template <typename T> bool_t Class<T>::solvePosition(T& out, const Rect<T>& parent) const {                         \
        return solveParentAnchor(anchor, value, parent.extentField, parent.positionField, T(0), false, out) ? 1 : 0;     \
    }
QOR_GEOMETRY_DEFINE_SOLVE_POSITION(ExtPositionX, x, xAnchor, width, x)
QOR_GEOMETRY_DEFINE_SOLVE_POSITION(ExtPositionY, y, yAnchor, height, y)
#undef QOR_GEOMETRY_DEFINE_SOLVE_POSITION

template <typename T> bool_t ExtVector2<T>::solveVector(Vector2<T>& out, const Vector2<T>& previous, const Rect<T>& rect) const {
    if (!solveParentAnchor(xAnchor, this->x, rect.width, rect.x, previous.x, true, out.x)) return 0;
    if (!solveParentAnchor(yAnchor, this->y, rect.height, rect.y, previous.y, true, out.y)) return 0;
    return 1;
}

template <typename T> bool_t ExtVector3<T>::solveVector(Vector3<T>& out, const Vector3<T>& previous, const Box<T>& box) const {
    if (!solveParentAnchor(xAnchor, this->x, box.width, box.x, previous.x, true, out.x)) return 0;
    if (!solveParentAnchor(yAnchor, this->y, box.height, box.y, previous.y, true, out.y)) return 0;
    if (!solveParentAnchor(zAnchor, this->z, box.depth, box.z, previous.z, true, out.z)) return 0;
    return 1;
}

// ==== Anchored rect

template <typename T>
bool_t ExtRect<T>::solveRect(Rect<T>& result, const Rect<T>& parent, const Rect<T>& prev, const Rect<T>& next,
                             const RectSize<T>& contentSize, const Array<T>* hSeparators, const Array<T>* vSeparators,
                             T margin) const {
    typedef geometry_detail::Arithmetic<T> A;
    const RectAxis<T> horizontal = {this->x, this->width, parent.x, parent.width, prev.x, prev.width,
                                    next.x, next.width, contentSize.width, vSeparators};
    const RectAxis<T> vertical = {this->y, this->height, parent.y, parent.height, prev.y, prev.height,
                                  next.y, next.height, contentSize.height, hSeparators};
    const unsigned char lastSizeAnchor = anchorValue(SizeWidthAnchorEnum::V_SEPARATOR_16);
    const unsigned char lastPositionAnchor = anchorValue(PositionXAnchorEnum::V_SEPARATOR_16);
    const bool widthIsFitted = widthAnchor >= anchorValue(SizeWidthAnchorEnum::RATIO) &&
                               widthAnchor <= anchorValue(SizeWidthAnchorEnum::RATIO_ASPECT_LOWER_LIMIT);
    const bool heightIsFitted = heightAnchor >= anchorValue(SizeHeightAnchorEnum::RATIO) &&
                                heightAnchor <= anchorValue(SizeHeightAnchorEnum::RATIO_ASPECT_LOWER_LIMIT);

    // 1. Width.
    if (widthAnchor > lastSizeAnchor) {
        QOR_LOG_WARNING("Unknown width anchor type:%d", widthAnchor);
        return 0;
    }
    T fittedWidth = 0, fittedHeight = 0;
    if (widthIsFitted)
        fitProportions(widthAnchor, *this, parent, contentSize, fittedWidth, fittedHeight);
    bool widthIsEdge;
    result.width = solveSize(widthAnchor, horizontal, fittedWidth, widthIsEdge);

    // 2. Height.
    if (heightAnchor > lastSizeAnchor) {
        QOR_LOG_WARNING("Unknown height anchor type:%d", heightAnchor);
        return 0;
    }
    if (heightIsFitted)
        fitProportions(heightAnchor, *this, parent, contentSize, fittedWidth, fittedHeight);
    bool heightIsEdge;
    result.height = solveSize(heightAnchor, vertical, fittedHeight, heightIsEdge);

    // 3. X, reading the width as step 1 left it.
    if (xAnchor > lastPositionAnchor) {
        QOR_LOG_WARNING("Unknown x anchor type:%d", xAnchor);
        return 0;
    }
    result.x = solvePositionOnAxis(xAnchor, horizontal, result.width);

    // 4. Y.
    if (yAnchor > lastPositionAnchor) {
        QOR_LOG_WARNING("Unknown y anchor type:%d", yAnchor);
        return 0;
    }
    result.y = solvePositionOnAxis(yAnchor, vertical, result.height);

    // 5. Edges to lengths.
    if (widthIsEdge) result.width = A::sub(result.width, result.x);
    if (heightIsEdge) result.height = A::sub(result.height, result.y);

    // 6. Margin: touching neighbours keep a whole margin between them (half from each), and an
    // element within half a margin of a parent edge keeps a whole margin to it.
    if (margin > 0) {
        const T halfMargin = A::half(margin);
        applyMargin(margin, halfMargin, parent.width, result.x, result.width);
        applyMargin(margin, halfMargin, parent.height, result.y, result.height);
    }

    // 7. Limits.
    applyLimits(result.width, minWidth, maxWidth);
    applyLimits(result.height, minHeight, maxHeight);

    // 8 and 9. Late anchors on the final sizes.
    solveLatePosition(xAnchor, this->x, parent.width, result.width, result.x);
    solveLatePosition(yAnchor, this->y, parent.height, result.height, result.y);

    // 10. Wrap to a new line, by the rect's own stored y and height.
    if (A::add(result.x, result.width) > parent.width && widthAnchor == anchorValue(SizeWidthAnchorEnum::WIDTH_NEWLINE)) {
        result.x = 0;
        result.y = this->y > 0 ? A::add(result.y, this->height) : A::sub(result.y, this->height);
    }
    return 1;
}

// ==== Anchored box

namespace {

// The proportional fit of box size anchors 3 and 4: the largest box with the proportions
// (w, h, d) that the parent extent (pw, ph, pd) holds. When the height and depth tests tie while
// both limit more than the width, the height branch is taken, so the box never exceeds the parent.
template <typename T> void fitBoxProportions(T w, T h, T d, T pw, T ph, T pd, T& width, T& height, T& depth) {
    typedef geometry_detail::Arithmetic<T> A;
    const bool heightLimits = pw * h > w * ph && h * pd >= ph * d;
    const bool depthLimits = pw * d > w * pd && ph * d > h * pd;
    if (heightLimits) {
        width = A::multiplyDivide(w, ph, h);
        height = ph;
        depth = A::multiplyDivide(ph, d, h);
    } else if (depthLimits) {
        width = A::multiplyDivide(w, pd, d);
        height = A::multiplyDivide(h, pd, d);
        depth = pd;
    } else {
        width = pw;
        height = A::multiplyDivide(pw, h, w);
        depth = A::multiplyDivide(pw, d, w);
    }
}

// One box size by its anchor: 0, 1, 2 and 8 (an edge, made a length later); 3 and 4 take the fit.
template <typename T> bool solveBoxSize(unsigned char anchor, T v, T parentExtent, T fitted, T& out) {
    typedef geometry_detail::Arithmetic<T> A;
    typedef SizeWidthAnchorEnum S;
    switch (anchor) {
    case anchorValue(S::WIDTH): out = v; return true;
    case anchorValue(S::PARENT_WIDTH): out = parentExtent + v; return true;
    case anchorValue(S::PARENT_WIDTH_PERCENT): out = A::percent(parentExtent, v); return true;
    case anchorValue(S::RATIO):
    case anchorValue(S::RATIO_ASPECT): out = fitted; return true;
    case anchorValue(S::RIGHT): out = parentExtent + v; return true;
    default: return false;
    }
}

} // namespace

template <typename T> bool_t ExtBox<T>::solveBox(Box<T>& result, const Box<T>& parent) const {
    T fittedWidth = 0, fittedHeight = 0, fittedDepth = 0;
    fitBoxProportions(this->width, this->height, this->depth, parent.width, parent.height, parent.depth, fittedWidth,
                      fittedHeight, fittedDepth);
    if (!solveBoxSize(widthAnchor, this->width, parent.width, fittedWidth, result.width)) return 0;
    if (!solveBoxSize(heightAnchor, this->height, parent.height, fittedHeight, result.height)) return 0;
    if (!solveBoxSize(depthAnchor, this->depth, parent.depth, fittedDepth, result.depth)) return 0;
    if (!solveParentAnchor(xAnchor, this->x, parent.width, parent.x, T(0), false, result.x)) return 0;
    if (!solveParentAnchor(yAnchor, this->y, parent.height, parent.y, T(0), false, result.y)) return 0;
    if (!solveParentAnchor(zAnchor, this->z, parent.depth, parent.z, T(0), false, result.z)) return 0;

    const unsigned char farEdge = anchorValue(SizeWidthAnchorEnum::RIGHT);
    if (widthAnchor == farEdge) result.width = result.width - result.x;
    if (heightAnchor == farEdge) result.height = result.height - result.y;
    if (depthAnchor == farEdge) result.depth = result.depth - result.z;

    applyLimits(result.width, minWidth, maxWidth);
    applyLimits(result.height, minHeight, maxHeight);
    applyLimits(result.depth, minDepth, maxDepth);
    return 1;
}

} // namespace qor

// ==== Instances of the solvers

#define QOR_GEOMETRY_INSTANTIATE_POSITION_SOLVERS(T)                                       \
    template bool_t qor::ExtPositionX<T>::solvePosition(T&, const qor::Rect<T>&) const;  \
    template bool_t qor::ExtPositionY<T>::solvePosition(T&, const qor::Rect<T>&) const;  \
    template bool_t qor::ExtVector3<T>::solveVector(qor::Vector3<T>&, const qor::Vector3<T>&, const qor::Box<T>&) const; \
    template bool_t qor::ExtBox<T>::solveBox(qor::Box<T>&, const qor::Box<T>&) const;
#define QOR_GEOMETRY_INSTANTIATE_RECT_SOLVERS(T)                                                                      \
    template bool_t qor::ExtVector2<T>::solveVector(qor::Vector2<T>&, const qor::Vector2<T>&, const qor::Rect<T>&) const; \
    template bool_t qor::ExtRect<T>::solveRect(qor::Rect<T>&, const qor::Rect<T>&, const qor::Rect<T>&,               \
                                               const qor::Rect<T>&, const qor::RectSize<T>&, const qor::Array<T>*,   \
                                               const qor::Array<T>*, T) const;

QOR_GEOMETRY_INSTANTIATE_POSITION_SOLVERS(float)
QOR_GEOMETRY_INSTANTIATE_POSITION_SOLVERS(double)
QOR_GEOMETRY_INSTANTIATE_RECT_SOLVERS(int)
QOR_GEOMETRY_INSTANTIATE_RECT_SOLVERS(long)
QOR_GEOMETRY_INSTANTIATE_RECT_SOLVERS(float)
QOR_GEOMETRY_INSTANTIATE_RECT_SOLVERS(double)
