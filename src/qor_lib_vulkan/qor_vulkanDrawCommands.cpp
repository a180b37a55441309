/*
 * Implements the 2D draw records and computes the geometry they are drawn with. The records hold
 * counted references to paints and path buffers and give them back in their destructors. The
 * geometry functions keep no state: one appends a rect as two indexed triangles, one splits an
 * outline into four edges, and one cuts a framed rectangle into pieces, each with a matrix that
 * carries its design coordinates to the target.
 */
#include "qor_vulkanDrawCommands.h"

#include "qor_countedReference.h"

#include <initializer_list>
#include <utility>

namespace qor {

const String& VulkanDraw2DCommand::getClassName() const
{
    return qor_getNameAssociatedToType<VulkanDraw2DCommand>(nullptr);
}

void VulkanDraw2DCommand::setTransformMatrix(const Matrix3x3<float>& transform)
{
    // None of the methods here lowers the flag again, so a record keeps its transform once it has
    // one.
    m_hasTransformMatrix = 1;
    m_transformMatrix = transform;
}

// Storing null releases each paint. Inside a destructor the virtual setters resolve to this
// class's own versions.
VulkanDrawingAttributes::~VulkanDrawingAttributes()
{
    setFillDrawingAttribute(nullptr);
    setStrokeDrawingAttribute(nullptr);
}

IDrawingAttribute* VulkanDrawingAttributes::getFillDrawingAttribute(bool_t addRef) const
{
    return countedGet(m_fillDrawingAttribute, addRef);
}

void VulkanDrawingAttributes::setFillDrawingAttribute(IDrawingAttribute* attribute)
{
    countedSet(m_fillDrawingAttribute, attribute);
}

IDrawingAttribute* VulkanDrawingAttributes::getStrokeDrawingAttribute(bool_t addRef) const
{
    return countedGet(m_strokeDrawingAttribute, addRef);
}

void VulkanDrawingAttributes::setStrokeDrawingAttribute(IDrawingAttribute* attribute)
{
    countedSet(m_strokeDrawingAttribute, attribute);
}

// The VulkanDrawingAttributes destructor clears the paints once more afterwards; they are null by
// then, so no reference is dropped twice.
VulkanDraw2DPathBufferCommand::~VulkanDraw2DPathBufferCommand()
{
    // The paints first, then the path buffer.
    setFillDrawingAttribute(nullptr);
    setStrokeDrawingAttribute(nullptr);
    setPathBuffer(nullptr);
}

void VulkanDraw2DPathBufferCommand::setPathBuffer(IDevicePathBuffer* pathBuffer) { countedSet(m_pathBuffer, pathBuffer); }

// ---- geometry

void appendVulkanQuad(std::vector<float>& vertices, std::vector<uint32_t>& indices, const Rect<float>& rect)
{
    // The index base comes from the vertices already present, so both vectors must be filled
    // together. With one quad stored, 28 / 7 = 4 and the new indices are 4, 5, 6, 7, 6, 5.
    const uint32_t first = static_cast<uint32_t>(vertices.size() / VULKAN_QUAD_VERTEX_FLOATS);
    const float x2 = rect.x + rect.width;
    const float y2 = rect.y + rect.height;
    const float corners[4][4] = {{rect.x, rect.y, 0, 0}, {x2, rect.y, 1, 0}, {rect.x, y2, 0, 1}, {x2, y2, 1, 1}};
    for (const auto& corner : corners)
        vertices.insert(vertices.end(), {corner[0], corner[1], 0.0f, corner[0], corner[1], corner[2], corner[3]});
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 3, first + 2, first + 1});
}

void getVulkanStrokeEdges(const Rect<float>& R, Rect<float> edges[4])
{
    // The side edges stop one unit short at both ends because the top and bottom edges own the
    // corners, so no corner is painted twice. A 10 by 6 rect at the origin gives sides of height 4
    // at x = 0 and x = 9, and rows of width 10 at y = 0 and y = 5.
    edges[0] = Rect<float>(R.x, R.y + 1, 1, R.height - 2);
    edges[1] = Rect<float>(R.x + R.width - 1, R.y + 1, 1, R.height - 2);
    edges[2] = Rect<float>(R.x, R.y, R.width, 1);
    edges[3] = Rect<float>(R.x, R.y + R.height - 1, R.width, 1);
}

std::vector<VulkanFramedRectPiece> computeVulkanFramedRect(const Rect<float>& R, bool stretched, const Rect<float>& C,
                                                           const Rect<float>& O, const Rect<float>& U,
                                                           const Rect<float>& I, const Rect<float>& F,
                                                           const Matrix3x3<float>& T, bool fill, bool stroke)
{
    typedef Vector2<float> V;
    // A step: translate (true) or scale (false); each multiplies the matrix on the right.
    typedef std::pair<bool, V> Step;
    const auto translate = [](float x, float y) { return Step(true, V(x, y)); };
    const auto scale = [](float x, float y) { return Step(false, V(x, y)); };
    std::vector<VulkanFramedRectPiece> pieces;
    // Since every step multiplies on the right, the last step listed acts on a point first: read
    // each list below from its end.
    const auto piece = [&](const Rect<float>& rect, const Matrix3x3<float>& start, std::initializer_list<Step> steps,
                           bool byStroke) {
        Matrix3x3<float> matrix = start;
        for (const Step& step : steps) {
            if (step.first)
                matrix.translate(step.second);
            else
                matrix.scale(step.second);
        }
        pieces.push_back({rect, matrix, byStroke});
    };
    if (stretched) {
        // C, not O, is fitted to R: C's corner lands on the origin of T and its size on R's size,
        // so parts of O outside C extend past R.
        if (fill) piece(O, T, {scale(R.width / C.width, R.height / C.height), translate(-C.x, -C.y)}, false);
        return pieces;
    }
    // L is where C has to land so that U covers R exactly. With C = (0, 0, 100, 100), U = (10, 10,
    // 80, 80) and R = (0, 0, 200, 200), L is (-10, -10, 220, 220).
    const Rect<float> L(R.x - (U.x - C.x), R.y - (U.y - C.y), R.width + (C.width - U.width),
                        R.height + (C.height - U.height));
    Matrix3x3<float> M = T;
    // T already places the origin at R's corner, so just the offset from R to L is added.
    M.translate(V(L.x - R.x, L.y - R.y));
    const float sx = (L.width - (C.width - I.width)) / I.width;
    const float sy = (L.height - (C.height - I.height)) / I.height;
    const float XR = I.x + I.width, WR = (O.x + O.width) - XR;
    const float YB = I.y + I.height, HB = (O.y + O.height) - YB;
    const float WL = I.x - O.x, HT = I.y - O.y;
    // Shift for the pieces beyond I's far edges. In the example right = 220 - 100 - 0 = 120, which
    // moves I's right edge from 70 to 190, just where the stretched middle ends (30 + 160).
    const float right = L.width - C.width - C.x, bottom = L.height - C.height - C.y;
    if (fill)
        piece(F, M,
              {translate(F.x - C.x, F.y - C.y),
               scale((L.width - (C.width - F.width)) / F.width, (L.height - (C.height - F.height)) / F.height),
               translate(-F.x, -F.y)},
              false);
    if (!stroke) return pieces;
    // The top row is left out when O does not reach above I; the bottom row is treated alike.
    // Corners are only moved, while the middle piece is also scaled along x.
    if (HT > 0) {
        piece(Rect<float>(O.x, O.y, WL, HT), M, {translate(-C.x, -C.y)}, true);
        piece(Rect<float>(I.x, O.y, I.width, HT), M, {translate(I.x - C.x, 0), scale(sx, 1), translate(-I.x, -C.y)}, true);
        piece(Rect<float>(XR, O.y, WR, HT), M, {translate(right, -C.y)}, true);
    }
    piece(Rect<float>(O.x, I.y, WL, I.height), M, {translate(0, I.y - C.y), scale(1, sy), translate(-C.x, -I.y)}, true);
    piece(Rect<float>(XR, I.y, WR, I.height), M, {translate(0, I.y - C.y), scale(1, sy), translate(right, -I.y)}, true);
    if (HB > 0) {
        piece(Rect<float>(O.x, YB, WL, HB), M, {translate(-C.x, bottom)}, true);
        piece(Rect<float>(I.x, YB, I.width, HB), M, {translate(I.x - C.x, 0), scale(sx, 1), translate(-I.x, bottom)}, true);
        piece(Rect<float>(XR, YB, WR, HB), M, {translate(right, bottom)}, true);
    }
    return pieces;
}

} // namespace qor
