// qor::ItemCanvas2D<T>: how one item of a container view is sized and placed in its cell: a fixed
// size, four sizing flags, a horizontal and a vertical placement, four margins and four size
// limits. A plain value record (no reference count, no companion): owners embed it by value, copy
// it with operator= and compare it with operator==.
//
// Everything the record does with its fields runs over its one field table, in declaration order.
// Files carry "fixedSize" as a nested structure and the fourteen other fields as single values (in
// a text format: attributes in the first pass, "fixedSize" as an element in the second).
#ifndef QOR_API_ITEM_CANVAS_2D_H
#define QOR_API_ITEM_CANVAS_2D_H

#include "qor_api_project.h"
#include "qor_recordFields.h"

namespace qor {

template <typename T>
class ItemCanvas2D {
public:
    RectSize<T> m_fixedSize;
    bool_t m_fitColumnWidth;
    bool_t m_fitRowHeight;
    bool_t m_addContentWidth;
    bool_t m_addContentHeight;
    uint8_t m_hPlacement; // a HorizontalPlacementEnum value, kept unchecked
    uint8_t m_vPlacement; // a VerticalPlacementEnum value, kept unchecked
    T m_marginLeft;
    T m_marginRight;
    T m_marginTop;
    T m_marginBottom;
    T m_minWidth;
    T m_maxWidth;
    T m_minHeight;
    T m_maxHeight;

    ItemCanvas2D() { init_This(); }
    // Every argument stored unchanged, with no check.
    ItemCanvas2D(const RectSize<T>& fixedSize, uint8_t fitColumnWidth, uint8_t fitRowHeight, uint8_t addContentWidth,
                 uint8_t addContentHeight, uint8_t hPlacement, uint8_t vPlacement, T marginLeft, T marginRight,
                 T marginTop, T marginBottom, T minWidth, T maxWidth, T minHeight, T maxHeight)
        : m_fixedSize(fixedSize),
          m_fitColumnWidth(fitColumnWidth),
          m_fitRowHeight(fitRowHeight),
          m_addContentWidth(addContentWidth),
          m_addContentHeight(addContentHeight),
          m_hPlacement(hPlacement),
          m_vPlacement(vPlacement),
          m_marginLeft(marginLeft),
          m_marginRight(marginRight),
          m_marginTop(marginTop),
          m_marginBottom(marginBottom),
          m_minWidth(minWidth),
          m_maxWidth(maxWidth),
          m_minHeight(minHeight),
          m_maxHeight(maxHeight)
    {
    }
    ItemCanvas2D(const ItemCanvas2D& other) { copy_This(other); }
    ItemCanvas2D& operator=(const ItemCanvas2D& other)
    {
        copy_This(other);
        return *this;
    }

    // The bytes to 0 and the numbers to their defaults; the fixed size is release_This's.
    void init_This() { record_fields::resetFields(*this, fieldRows()); }
    void release_This() { m_fixedSize.clear(); }
    void clear()
    {
        release_This();
        init_This();
    }

    // Field by field in table order: comparison (numbers by IEEE equality, so a NaN margin never
    // matches), reflection ("fixedSize" alone or one of its fields; every other field only when
    // nothing follows its name), reading into the fields as they are (a missing key keeps its
    // field, except the placements, which a missing key sets to 0, "LEFT" and "TOP") and writing.
    QOR_RECORD_FIELD_TABLE_OPERATIONS(ItemCanvas2D)

    const String& getClassName() const { return qor_getNameAssociatedToType<ItemCanvas2D<T> >(nullptr); }
    unsigned int getClassVersion() const { return 100; }

private:
    static const auto& fieldRows()
    {
        using namespace record_fields;
        static const FieldRow<ItemCanvas2D> rows[] = {
            member<&ItemCanvas2D::m_fixedSize>("fixedSize"),
            flag<&ItemCanvas2D::m_fitColumnWidth>("fitColumnWidth"),
            flag<&ItemCanvas2D::m_fitRowHeight>("fitRowHeight"),
            flag<&ItemCanvas2D::m_addContentWidth>("addContentWidth"),
            flag<&ItemCanvas2D::m_addContentHeight>("addContentHeight"),
            exactEnumeration<&ItemCanvas2D::m_hPlacement, &constantMapCallbackHorizontalPlacementEnum>("hPlacement"),
            exactEnumeration<&ItemCanvas2D::m_vPlacement, &constantMapCallbackVerticalPlacementEnum>("vPlacement"),
            number<&ItemCanvas2D::m_marginLeft>("marginLeft"),
            number<&ItemCanvas2D::m_marginRight>("marginRight"),
            number<&ItemCanvas2D::m_marginTop>("marginTop"),
            number<&ItemCanvas2D::m_marginBottom>("marginBottom"),
            number<&ItemCanvas2D::m_minWidth>("minWidth"),
            number<&ItemCanvas2D::m_maxWidth>("maxWidth", 65536),
            number<&ItemCanvas2D::m_minHeight>("minHeight"),
            number<&ItemCanvas2D::m_maxHeight>("maxHeight", 65536)};
        return rows;
    }
};

} // namespace qor

#endif
