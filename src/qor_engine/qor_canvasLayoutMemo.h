// qor::CanvasLayoutMemo<T>: what the 2D layout pass worked out for its canvas elements in its last
// run, one slot per canvas element in the order the pass reached them. The pass runs every frame
// over pages that mostly stand still, and an element's solved rect and element matrix are functions
// of a few dozen values alone; an element whose values are bit for bit those its slot was filled
// from takes the slot's results instead of working them out again. Equal inputs give equal results,
// so a slot that now belongs to another element (the tree changed) is as good as any: it only
// misses and is filled again.
#ifndef QOR_ENGINE_CANVAS_LAYOUT_MEMO_H
#define QOR_ENGINE_CANVAS_LAYOUT_MEMO_H

#include "qor_geometry.h"
#include "qor_math.h"

#include <cstring>
#include <vector>

namespace qor {

// The inputs of one result: Values numbers and up to Bytes small values (a multiple of the number's
// size, so that there is no padding), compared bit for bit. Equal keys are bit-identical inputs,
// NaNs and the signs of zeros included, which is what makes a stored result the one the inputs
// would give again.
template <typename T, unsigned Values, unsigned Bytes>
struct LayoutMemoKey {
    T m_values[Values];
    unsigned char m_bytes[Bytes];

    bool operator==(const LayoutMemoKey& other) const { return std::memcmp(this, &other, sizeof(*this)) == 0; }
};

// Fills a key in order. Every number is written each time; the small values that a key leaves
// unused start at zero, so that they always compare equal.
template <class Key>
class LayoutMemoKeyWriter {
public:
    explicit LayoutMemoKeyWriter(Key& key) : m_key(key) { std::memset(m_key.m_bytes, 0, sizeof(m_key.m_bytes)); }

    template <typename V>
    void put(V value)
    {
        m_key.m_values[m_values++] = value;
    }
    void putByte(unsigned char value) { m_key.m_bytes[m_bytes++] = value; }
    template <class R>
    void putRect(const R& rect)
    {
        put(rect.x);
        put(rect.y);
        put(rect.width);
        put(rect.height);
    }
    template <class V>
    void putVector(const V& vector)
    {
        put(vector.x);
        put(vector.y);
    }
    template <class M>
    void putMatrix(const M& matrix)
    {
        for (auto value : matrix.v) put(value);
    }
private:
    Key& m_key;
    unsigned m_values = 0;
    unsigned m_bytes = 0;
};

// How much of the element's drawing rect (its unfolded rect) an element matrix writes.
enum class UnfoldedRectWrite : unsigned char { NONE, SIZE, WHOLE };

// Everything building an element matrix leaves on the element and hands back to the pass.
template <typename T>
struct CanvasMatrixResult {
    Vector2<T> m_solvedOrigin;
    Matrix3x3<T> m_matrix;
    Rect<T> m_childRect;
    Rect<T> m_unfoldedRect;
    UnfoldedRectWrite m_unfoldedWrite = UnfoldedRectWrite::NONE;
};

template <typename T>
class CanvasLayoutMemo {
public:
    // A canvas rect solve: the rect, its limits, the parent, previous and next rects, the content
    // size and the margin, and the four anchors.
    typedef LayoutMemoKey<T, 23, 8> SolveKey;
    // An element matrix: the transform's base matrix, position, rotation and scale, the solved rect,
    // the origin, the parent's corner, the display scaling, the class's own and filled rects, and
    // six small values (the origin's anchors, the flags and the class step).
    typedef LayoutMemoKey<T, 31, 8> MatrixKey;

    struct Slot {
        SolveKey m_solveKey;
        MatrixKey m_matrixKey;
        Rect<T> m_solvedRect;
        CanvasMatrixResult<T> m_matrix;
        // Failed solves are not kept (they warn each time); a matrix is kept once built.
        bool m_solveKept = false;
        bool m_matrixKept = false;
    };

    // A new pass starts again at the first slot.
    void restart() { m_next = 0; }
    // The next slot of the pass; it stays valid until the next call (the slots may move).
    Slot& take()
    {
        if (m_next == m_slots.size()) m_slots.emplace_back();
        return m_slots[m_next++];
    }

private:
    std::vector<Slot> m_slots;
    unsigned long m_next = 0;
};

// The memos of the float and the double pass.
class CanvasLayoutMemos {
public:
    template <typename T>
    CanvasLayoutMemo<T>& of();

private:
    CanvasLayoutMemo<float> m_float;
    CanvasLayoutMemo<double> m_double;
};

template <>
inline CanvasLayoutMemo<float>& CanvasLayoutMemos::of<float>()
{
    return m_float;
}
template <>
inline CanvasLayoutMemo<double>& CanvasLayoutMemos::of<double>()
{
    return m_double;
}

static_assert(sizeof(CanvasLayoutMemo<float>::SolveKey) == 23 * sizeof(float) + 8 &&
                  sizeof(CanvasLayoutMemo<float>::MatrixKey) == 31 * sizeof(float) + 8 &&
                  sizeof(CanvasLayoutMemo<double>::SolveKey) == 23 * sizeof(double) + 8 &&
                  sizeof(CanvasLayoutMemo<double>::MatrixKey) == 31 * sizeof(double) + 8,
              "memo keys have no padding");

} // namespace qor

#endif
