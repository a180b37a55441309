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
#include "qor_recordFieldTable.h"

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

    // Field by field in table order; numbers by IEEE equality, so a NaN margin never matches.
    bool_t operator==(const ItemCanvas2D& other) const { return fields().equal(*this, other); }
    bool_t operator!=(const ItemCanvas2D& other) const { return !(*this == other); }

    // The bytes to 0 and the numbers to their defaults; the fixed size is release_This's.
    void init_This()
    {
        m_fitColumnWidth = 0;
        m_fitRowHeight = 0;
        m_addContentWidth = 0;
        m_addContentHeight = 0;
        m_hPlacement = 0;
        m_vPlacement = 0;
        m_marginLeft = 0;
        m_marginRight = 0;
        m_marginTop = 0;
        m_marginBottom = 0;
        m_minWidth = 0;
        m_maxWidth = 65536;
        m_minHeight = 0;
        m_maxHeight = 65536;
    }
    void release_This() { m_fixedSize.clear(); }
    void clear()
    {
        release_This();
        init_This();
    }
    void copy_This(const ItemCanvas2D& other) { fields().copy(*this, other); }

    const String& getClassName() const { return qor_getNameAssociatedToType<ItemCanvas2D<T> >(nullptr); }
    unsigned int getClassVersion() const { return 100; }

    // A new reference on the field the path names (the caller releases it), or null: "fixedSize"
    // alone or one of its fields; every other field only when nothing follows its name.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) { return fields().lookup(*this, path); }

    // Reads into the fields as they are (no clearing); a missing key keeps its field, except the
    // placements, which a missing key sets to 0 ("LEFT", "TOP").
    bool_t readSerialized(IDeserializer* deserializer) { return readSerialized_This(deserializer); }
    bool_t readSerialized_This(IDeserializer* deserializer) { return fields().read(*this, deserializer); }
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) const
    {
        return runWritePasses(serializer, [&](bool_t propertyPass) {
            return writeSerialized_This(serializer, propertyPass, headerPass, headerFlag);
        });
    }
    bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                bool_t& headerFlag) const
    {
        return fields().write(*this, serializer, propertyPass, headerPass, headerFlag);
    }

private:
    static const auto& fields()
    {
        using namespace record_fields;
        static const auto table = makeFieldTable<ItemCanvas2D>(
            member<&ItemCanvas2D::m_fixedSize>("fixedSize"),
            flag<&ItemCanvas2D::m_fitColumnWidth>("fitColumnWidth"),
            flag<&ItemCanvas2D::m_fitRowHeight>("fitRowHeight"),
            flag<&ItemCanvas2D::m_addContentWidth>("addContentWidth"),
            flag<&ItemCanvas2D::m_addContentHeight>("addContentHeight"),
            enumByte<&ItemCanvas2D::m_hPlacement>("hPlacement", &constantMapCallbackHorizontalPlacementEnum),
            enumByte<&ItemCanvas2D::m_vPlacement>("vPlacement", &constantMapCallbackVerticalPlacementEnum),
            scalar<&ItemCanvas2D::m_marginLeft>("marginLeft"), scalar<&ItemCanvas2D::m_marginRight>("marginRight"),
            scalar<&ItemCanvas2D::m_marginTop>("marginTop"), scalar<&ItemCanvas2D::m_marginBottom>("marginBottom"),
            scalar<&ItemCanvas2D::m_minWidth>("minWidth"), scalar<&ItemCanvas2D::m_maxWidth>("maxWidth"),
            scalar<&ItemCanvas2D::m_minHeight>("minHeight"), scalar<&ItemCanvas2D::m_maxHeight>("maxHeight"));
        return table;
    }
};

} // namespace qor

#endif
