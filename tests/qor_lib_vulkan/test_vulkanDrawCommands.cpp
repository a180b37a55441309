// The 2D draw-command records and the pure geometry of 2D drawing, without a driver: the quad
// builder, the stroke edges and the nine pieces of a framed rectangle.
#include "qor_vulkanDrawCommands.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::string text(const qor::Rect<float>& rect)
{
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), "(%g, %g, %g, %g)", rect.x, rect.y, rect.width, rect.height);
    return buffer;
}

// Where a piece's matrix takes a point.
qor::Vector2<float> apply(const qor::Matrix3x3<float>& matrix, float x, float y)
{
    const qor::Vector3<float> point = matrix * qor::Vector3<float>(x, y, 1);
    return qor::Vector2<float>(point.x, point.y);
}

} // namespace

TEST(VulkanQuads, FourCornersAndTwoTrianglesPerRect)
{
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    qor::appendVulkanQuad(vertices, indices, qor::Rect<float>(10, 20, 30, 40));
    qor::appendVulkanQuad(vertices, indices, qor::Rect<float>(1, 2, 3, 4));
    ASSERT_EQ(56u, vertices.size());
    EXPECT_EQ(std::vector<float>({10, 20, 0, 10, 20, 0, 0, 40, 20, 0, 40, 20, 1, 0, 10, 60, 0, 10, 60, 0, 1, 40, 60, 0,
                                  40, 60, 1, 1}),
              std::vector<float>(vertices.begin(), vertices.begin() + 28));
    EXPECT_EQ(std::vector<uint32_t>({0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}), indices);
    EXPECT_EQ(4.0f, vertices[28 + 21]);
    EXPECT_EQ(6.0f, vertices[28 + 22]);
}

TEST(VulkanQuads, StrokeEdgesLieInsideTheRect)
{
    qor::Rect<float> edges[4];
    qor::getVulkanStrokeEdges(qor::Rect<float>(10, 20, 100, 50), edges);
    EXPECT_EQ("(10, 21, 1, 48) (109, 21, 1, 48) (10, 20, 100, 1) (10, 69, 100, 1)",
              text(edges[0]) + " " + text(edges[1]) + " " + text(edges[2]) + " " + text(edges[3]));
    // Unclamped below two units.
    qor::getVulkanStrokeEdges(qor::Rect<float>(0, 0, 1, 1), edges);
    EXPECT_EQ("(0, 1, 1, -1)", text(edges[0]));
}

TEST(VulkanFramedRect, NinePiecesStretchEdgesAndCentreButKeepCorners)
{
    // Design: a 30 x 30 frame with a 10-unit border, placed as 70 x 40 (the transform positions it).
    const qor::Rect<float> crop(0, 0, 30, 30), over(0, 0, 30, 30), outer(0, 0, 30, 30), inner(10, 10, 10, 10),
        filled(5, 5, 20, 20);
    const qor::Matrix3x3<float> identity;
    const auto pieces = qor::computeVulkanFramedRect(qor::Rect<float>(0, 0, 70, 40), false, crop, over, outer, inner,
                                                     filled, identity, true, true);
    ASSERT_EQ(9u, pieces.size());
    const char* const rects[9] = {"(5, 5, 20, 20)",   "(0, 0, 10, 10)",  "(10, 0, 10, 10)",
                                  "(20, 0, 10, 10)",  "(0, 10, 10, 10)", "(20, 10, 10, 10)",
                                  "(0, 20, 10, 10)",  "(10, 20, 10, 10)", "(20, 20, 10, 10)"};
    for (size_t index = 0; index < 9; ++index) {
        EXPECT_EQ(rects[index], text(pieces[index].m_rect)) << index;
        EXPECT_EQ(index != 0, pieces[index].m_stroke) << index;
    }
    // Where each piece's design rect lands: corners keep 10 x 10, edges and centre stretch.
    const struct {
        size_t m_piece;
        float m_x, m_y, m_expectedX, m_expectedY;
    } placed[] = {
        {1, 0, 0, 0, 0},     {1, 10, 10, 10, 10},  // top-left corner
        {2, 10, 0, 10, 0},   {2, 20, 10, 60, 10},  // top edge: 10 wide becomes 50
        {3, 20, 0, 60, 0},   {3, 30, 10, 70, 10},  // top-right corner
        {5, 20, 10, 60, 10}, {5, 30, 20, 70, 30},  // right edge: 10 high becomes 20
        {8, 20, 20, 60, 30}, {8, 30, 30, 70, 40},  // bottom-right corner
        {0, 5, 5, 5, 5},     {0, 25, 25, 65, 35},  // centre: 20 x 20 becomes 60 x 30
    };
    for (const auto& point : placed) {
        const qor::Vector2<float> at = apply(pieces[point.m_piece].m_matrix, point.m_x, point.m_y);
        EXPECT_FLOAT_EQ(point.m_expectedX, at.x) << point.m_piece << " " << point.m_x << "," << point.m_y;
        EXPECT_FLOAT_EQ(point.m_expectedY, at.y) << point.m_piece << " " << point.m_x << "," << point.m_y;
    }

    // At the design size every piece keeps its size; an inner rect touching the over rect's top
    // and bottom leaves out both rows; without paints nothing is made.
    const auto same = qor::computeVulkanFramedRect(qor::Rect<float>(0, 0, 30, 30), false, crop, over, outer, inner,
                                                   filled, identity, false, true);
    ASSERT_EQ(8u, same.size());
    EXPECT_FLOAT_EQ(20.0f, apply(same[1].m_matrix, 20, 0).x);
    const auto tall = qor::computeVulkanFramedRect(qor::Rect<float>(0, 0, 30, 30), false, crop, over, outer,
                                                   qor::Rect<float>(10, 0, 10, 30), filled, identity, true, true);
    ASSERT_EQ(3u, tall.size());
    EXPECT_EQ("(0, 0, 10, 30)", text(tall[1].m_rect));
    EXPECT_TRUE(qor::computeVulkanFramedRect(qor::Rect<float>(0, 0, 30, 30), false, crop, over, outer, inner, filled,
                                             identity, false, false)
                    .empty());

    // Stretched: the over rect alone, scaled from the crop to the placed rect, and only with a fill.
    const auto stretched = qor::computeVulkanFramedRect(qor::Rect<float>(0, 0, 60, 15), true, crop, over, outer, inner,
                                                        filled, identity, true, true);
    ASSERT_EQ(1u, stretched.size());
    EXPECT_FALSE(stretched[0].m_stroke);
    EXPECT_FLOAT_EQ(60.0f, apply(stretched[0].m_matrix, 30, 30).x);
    EXPECT_FLOAT_EQ(15.0f, apply(stretched[0].m_matrix, 30, 30).y);
    EXPECT_TRUE(qor::computeVulkanFramedRect(qor::Rect<float>(0, 0, 60, 15), true, crop, over, outer, inner, filled,
                                             identity, false, true)
                    .empty());

    // An empty inner rect is not guarded: the edges' matrices hold inf or NaN and draw nothing.
    const auto empty = qor::computeVulkanFramedRect(qor::Rect<float>(0, 0, 60, 60), false, crop, over, outer,
                                                    qor::Rect<float>(10, 10, 0, 10), filled, identity, false, true);
    ASSERT_FALSE(empty.empty());
    EXPECT_FALSE(std::isfinite(apply(empty[1].m_matrix, 10, 0).x));
}

TEST(VulkanDrawCommandRecords, KindsAnswerTheirIDsAndOneClassGUID)
{
    qor::VulkanDraw2DCommand base;
    qor::VulkanDraw2DSetClipRectCommand clip;
    qor::VulkanDraw2DRestoreClipRectCommand restore;
    qor::VulkanDraw2DRectCommand rect;
    qor::VulkanDraw2DPathBufferCommand path;
    const qor::DeviceDraw2DCommand* records[] = {&base, &clip, &restore, &rect, &path};
    const char* const names[] = {"VulkanDraw2DCommand", "VulkanDraw2DSetClipRectCommand",
                                 "VulkanDraw2DRestoreClipRectCommand", "VulkanDraw2DRectCommand",
                                 "VulkanDraw2DPathBufferCommand"};
    for (uint32_t id = 0; id < 5; ++id) {
        EXPECT_EQ(id, records[id]->getID());
        EXPECT_STREQ(names[id], records[id]->getClassName().m_data);
        EXPECT_EQ(QOR_VULKAN_DRAW_2D_COMMAND_CLASS_GUID, records[id]->getClassGUID());
        EXPECT_TRUE(records[id]->findClassGUID(QOR_DEVICE_DRAW_2D_COMMAND_CLASS_GUID));
        EXPECT_FALSE(records[id]->findClassGUID(QOR_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID));
    }
    EXPECT_FALSE(clip.m_hasTransformMatrix);
    qor::Matrix3x3<float> moved;
    moved.translate(qor::Vector2<float>(3, 4));
    rect.setTransformMatrix(moved);
    EXPECT_TRUE(rect.m_hasTransformMatrix);
    EXPECT_EQ(3.0f, rect.m_transformMatrix.v[12]);
    EXPECT_EQ(4.0f, rect.m_transformMatrix.v[13]);
    EXPECT_EQ(nullptr, rect.getFillDrawingAttribute(1));
}
