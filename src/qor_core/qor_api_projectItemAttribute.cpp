/*
 * Holds the look of an item: its text colour and font, and a colour, image and pattern type for
 * both background and icon. A single table of rows drives copying, lookup by path, reading and
 * writing, so these cannot disagree about the fields. Resetting and the handling of image GUIDs
 * name the members directly, so a new field needs a row and may need a change there too.
 */
#include "qor_api_projectItemAttribute.h"

#include "qor_serializedField.h"

namespace qor {

namespace {

// Texture GUIDs are reported under the category that holds textures.
QOR_SERIALIZED_KEY(texturesCategoryName, "Textures")

// A GUID of an image: re-targeted when it is set and the map holds it.
void replaceImageGUID(guid_t& guid, HashMap<guid_t, guid_t>& oldToNew)
{
    if (isNullGUID(guid)) return;
    auto found = oldToNew.find(guid);
    // The map is applied once, not followed: with A to B and B to C in it, A becomes B.
    if (found != oldToNew.end()) guid = found->m_second;
}

} // namespace

// The array size is part of the return type, so a ninth row does not compile until the 8 is
// changed here and in the declaration.
const ItemAttribute::Row (&ItemAttribute::fieldRows())[8]
{
    using namespace record_fields;
    static const Row rows[] = {
        structure<&ItemAttribute::m_textColor>("textColor"),
        structureContents<&ItemAttribute::m_textFont>("textFont"),
        structure<&ItemAttribute::m_backgroundColor>("backgroundColor"),
        structureContents<&ItemAttribute::m_backgroundImageID>("backgroundImageID"),
        contentEnumeration<&ItemAttribute::m_backgroundType, &constantMapCallbackDrawingPatternTypeEnum>(
            "backgroundType", 0),
        structure<&ItemAttribute::m_iconColor>("iconColor"),
        structureContents<&ItemAttribute::m_iconImageID>("iconImageID"),
        contentEnumeration<&ItemAttribute::m_iconType, &constantMapCallbackDrawingPatternTypeEnum>("iconType", 0),
    };
    return rows;
}

ItemAttribute::ItemAttribute() { ItemAttribute::init_This(); }

// The base is default-constructed, not copied: the new object takes only the fields listed in the
// rows from the other one.
ItemAttribute::ItemAttribute(const ItemAttribute& other) : RefCountedData()
{
    ItemAttribute::init_This();
    ItemAttribute::copy_This(other);
}

ItemAttribute& ItemAttribute::operator=(const ItemAttribute& other)
{
    ItemAttribute::copy_This(other);
    return *this;
}

ItemAttribute::~ItemAttribute() {}

void ItemAttribute::init_This()
{
    m_backgroundType = static_cast<int32_t>(DrawingPatternTypeEnum::NONE);
    m_iconType = static_cast<int32_t>(DrawingPatternTypeEnum::NONE);
}

// Resets the six colour, font and image members but not the two pattern types, which init_This
// sets; clear therefore needs both calls.
void ItemAttribute::release_This()
{
    m_textColor = ColorRGBA<float>();
    m_textFont = FontDescription();
    m_backgroundColor = ColorRGBA<float>();
    m_backgroundImageID = ResourceID();
    m_iconColor = ColorRGBA<float>();
    m_iconImageID = ResourceID();
}

void ItemAttribute::clear()
{
    ItemAttribute::release_This();
    ItemAttribute::init_This();
}

void ItemAttribute::copy_This(const ItemAttribute& other) { record_fields::copyFields(*this, other, fieldRows()); }

const String& ItemAttribute::getClassName() const { return qor_getNameAssociatedToType<ItemAttribute>(nullptr); }

unsigned int ItemAttribute::getClassVersion() const { return 100; }

VariableReferenceAbstract* ItemAttribute::getVariableReferenceByPath(const String& path)
{
    return field_lookup::lookup(*this, path, fieldRows());
}

void ItemAttribute::collectResourceGUIDReferences(bool_t, HashMultiSet<String, guid_t>& references) const
{
    // Each image is reported on its own, so a GUID used for both background and icon is pushed
    // twice.
    for (const ResourceID* image : {&m_backgroundImageID, &m_iconImageID})
        if (!isNullGUID(image->m_guid)) references.pushBack(texturesCategoryName(), image->m_guid, nullptr);
}

// Adds nothing to the list: the image GUIDs are reported through collectResourceGUIDReferences,
// although replaceGUIDsWhereAvailable does rewrite them.
void ItemAttribute::collectGUIDsWhereAvailable(bool_t, List<guid_t>&) const {}

void ItemAttribute::replaceGUIDsWhereAvailable(bool_t, HashMap<guid_t, guid_t>& oldToNew)
{
    replaceImageGUID(m_backgroundImageID.m_guid, oldToNew);
    replaceImageGUID(m_iconImageID.m_guid, oldToNew);
}

bool_t ItemAttribute::readSerialized(IDeserializer* deserializer) { return ItemAttribute::readSerialized_This(deserializer); }

bool_t ItemAttribute::readSerialized_This(IDeserializer* deserializer)
{
    return record_fields::readFields(*this, deserializer, fieldRows());
}

bool_t ItemAttribute::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    // The lambda is called for each pass with its own propertyPass. The header flag is captured by
    // reference, so a change made in one pass reaches the next and the caller.
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return ItemAttribute::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag);
    });
}

bool_t ItemAttribute::writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                           bool_t& headerFlag)
{
    return record_fields::writeFields(*this, serializer, propertyPass, headerPass, headerFlag, fieldRows());
}

} // namespace qor
