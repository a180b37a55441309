// qor::ItemAttribute: the paint of one view item in a small reference-counted record: the colour and
// font of its text, and for its background and its icon a colour, an image (a texture resource GUID
// with a sub-image index) and a pattern kind. Its fields form one row table (qor_recordFields.h)
// from which copying, reflection paths, reading and writing follow; it reports the texture GUIDs it
// names to the GUID walks and lets a GUID map re-target them. Defined in the core module.
#ifndef QOR_API_PROJECT_ITEM_ATTRIBUTE_H
#define QOR_API_PROJECT_ITEM_ATTRIBUTE_H

#include "qor_api_project.h"
#include "qor_color.h"
#include "qor_recordFields.h"
#include "qor_threading.h"
#include "qor_word.h"

#include <cstdint>

// The accessors in field order: VALUE(type, name, member) a value read constant or mutable and
// assigned; IMAGE(name, member) the GUID and sub-image index of a resource ID; KIND(name, member) a
// pattern kind.
#define QOR_ITEM_ATTRIBUTE_ACCESSORS(VALUE, IMAGE, KIND) \
    VALUE(ColorRGBA<float>, TextColor, m_textColor) \
    VALUE(FontDescription, TextFont, m_textFont) \
    VALUE(ColorRGBA<float>, BackgroundColor, m_backgroundColor) \
    IMAGE(Background, m_backgroundImageID) \
    KIND(Background, m_backgroundType) \
    VALUE(ColorRGBA<float>, IconColor, m_iconColor) \
    IMAGE(Icon, m_iconImageID) \
    KIND(Icon, m_iconType)

namespace qor {

class ItemAttribute : public RefCountedData {
public:
    ItemAttribute();
    // The fields of the source; the new record has no further owner (unlike a copy of the count).
    ItemAttribute(const ItemAttribute& other);
    // The fields only: the owners stay those of this record.
    ItemAttribute& operator=(const ItemAttribute& other);
    ~ItemAttribute() override;

    virtual void clear();
    virtual const String& getClassName() const;
    virtual unsigned int getClassVersion() const;
    // A new reference on the field that the path names, owned by the caller, or null.
    virtual VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    // The texture GUIDs that the two images name, under "Textures"; the flag is ignored.
    virtual void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const;
    // The record owns no GUID of its own.
    virtual void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const;
    // Re-targets the two image GUIDs that the map holds; the sub-image indices stay.
    virtual void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew);
    // Reads over the fields held, without clearing first.
    virtual bool_t readSerialized(IDeserializer* deserializer);
    virtual bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag);

#define QOR_ITEM_ATTRIBUTE_VALUE_ACCESSORS(Type, Name, member) \
    virtual const Type& get##Name() const { return member; } \
    virtual Type& getMutable##Name() { return member; } \
    virtual void set##Name(const Type& value) { member = value; }
#define QOR_ITEM_ATTRIBUTE_IMAGE_ACCESSORS(Name, member) \
    virtual const guid_t& get##Name##ImageGUID() const { return member.m_guid; } \
    virtual void set##Name##ImageGUID(const guid_t& guid) { member.m_guid = guid; } \
    virtual uint32_t get##Name##SubImageID() const { return member.m_subDataID; } \
    virtual void set##Name##SubImageID(uint32_t subImageID) { member.m_subDataID = subImageID; }
#define QOR_ITEM_ATTRIBUTE_KIND_ACCESSORS(Name, member) \
    virtual DrawingPatternTypeEnum get##Name##Type() const { return static_cast<DrawingPatternTypeEnum>(member); } \
    virtual void set##Name##Type(DrawingPatternTypeEnum type) { member = static_cast<int32_t>(type); }
    QOR_ITEM_ATTRIBUTE_ACCESSORS(QOR_ITEM_ATTRIBUTE_VALUE_ACCESSORS, QOR_ITEM_ATTRIBUTE_IMAGE_ACCESSORS,
                                 QOR_ITEM_ATTRIBUTE_KIND_ACCESSORS)
#undef QOR_ITEM_ATTRIBUTE_VALUE_ACCESSORS
#undef QOR_ITEM_ATTRIBUTE_IMAGE_ACCESSORS
#undef QOR_ITEM_ATTRIBUTE_KIND_ACCESSORS

    // Both pattern kinds to "NONE", nothing else.
    void init_This();
    // The six value fields to their defaults; the kinds stay.
    void release_This();
    void copy_This(const ItemAttribute& other);
    bool_t readSerialized_This(IDeserializer* deserializer);
    bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag);

    ColorRGBA<float> m_textColor;
    FontDescription m_textFont;
    ColorRGBA<float> m_backgroundColor;
    ResourceID m_backgroundImageID;
    // A DrawingPatternTypeEnum held in 32 bits; files carry its low byte.
    int32_t m_backgroundType;
    ColorRGBA<float> m_iconColor;
    ResourceID m_iconImageID;
    int32_t m_iconType;

    typedef record_fields::FieldRow<ItemAttribute> Row;
    static const Row (&fieldRows())[8];
};

} // namespace qor

#endif
