// The container view element's level in files: its 44 keys after the 2D element's, in the order of
// the property table, every one in the element pass of the text formats.
#include "qor_containerViewElement2D.h"

#include "qor_containerOfObjects.h"
#include "qor_elementFields.h"

namespace qor {

namespace {

// The field forms of this level besides the shared ones of element_fields.
template <typename T>
struct Scalar {
    T& m_value;
};

// An image GUID, as its text ("" for the zero GUID).
struct GUIDText {
    guid_t& m_value;
};

// A 32-bit enumeration stored as its low byte, named through its map in the text formats; a missing
// key reads as 0.
struct Enumeration {
    int32_t& m_value;
    NameMappingCallback<unsigned char> m_names;
};

// An object list with its by-reference flag: a shared list is written as a null reference; a list
// read is the element's own, without the entries that are null or not of m_itemClassGUID.
struct OwnedList {
    IListOfObjects*& m_list;
    bool_t& m_byRef;
    const guid_t& m_itemClassGUID;
};

class Writer : public element_fields::Writer {
public:
    Writer(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag)
        : element_fields::Writer(serializer, propertyPass, headerPass, headerFlag), m_serializer(serializer),
          m_propertyPass(propertyPass), m_headerPass(headerPass), m_headerFlag(headerFlag)
    {
    }

    using element_fields::Writer::operator();

    template <typename T>
    bool_t operator()(const String& key, Scalar<T> field)
    {
        return RecordFieldKind<T>::writeContent(m_serializer, key, field.m_value, m_propertyPass, m_headerPass,
                                                m_headerFlag);
    }
    bool_t operator()(const String& key, GUIDText field)
    {
        return writeContentStringField(m_serializer, key, guidToSerializedText(field.m_value), m_propertyPass,
                                       m_headerPass, m_headerFlag);
    }
    bool_t operator()(const String& key, Enumeration field)
    {
        const unsigned char byte = static_cast<unsigned char>(field.m_value & 0xFF);
        return writeContentUInt8Field(m_serializer, key, byte, m_propertyPass, m_headerPass, m_headerFlag,
                                      field.m_names);
    }
    bool_t operator()(const String& key, OwnedList field)
    {
        return writeMemberObject(m_serializer, key, field.m_byRef ? nullptr : field.m_list, m_propertyPass,
                                 m_headerPass, m_headerFlag);
    }

private:
    ISerializer* m_serializer;
    bool_t m_propertyPass;
    bool_t m_headerPass;
    bool_t& m_headerFlag;
};

QOR_SERIALIZED_KEY(listOfObjectsType, "ListOfObjects")

class Reader : public element_fields::Reader {
public:
    Reader(IDeserializer* deserializer, const char* function)
        : element_fields::Reader(deserializer), m_deserializer(deserializer), m_function(function)
    {
    }

    using element_fields::Reader::operator();

    template <typename T>
    bool_t operator()(const String& key, Scalar<T> field)
    {
        bool_t found = 0;
        return RecordFieldKind<T>::readSingle(m_deserializer, key, found, field.m_value);
    }
    bool_t operator()(const String& key, GUIDText field) { return readGUIDField(m_deserializer, key, field.m_value); }
    bool_t operator()(const String& key, Enumeration field)
    {
        bool_t found = 0;
        unsigned char byte = 0;
        if (!m_deserializer->readSingleUInt8Variable(key, found, byte, field.m_names)) return 0;
        field.m_value = byte;
        return 1;
    }
    bool_t operator()(const String& key, OwnedList field)
    {
        if (!readMemberObject(m_deserializer, key, field.m_list, listOfObjectsType())) return 0;
        field.m_byRef = 0;
        dropForeignEntries(key, field);
        return 1;
    }

private:
    // The layout and the GUID walks take every entry as an item of the list's class.
    void dropForeignEntries(const String& key, OwnedList field)
    {
        unsigned int foreign = 0;
        forEachItemOf(field.m_list, [&](IObject* item) {
            if (item == nullptr || !item->findClassGUID(field.m_itemClassGUID)) ++foreign;
        });
        if (foreign == 0) return;
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", m_function,
                     "Dropped %u entries of \"%s\" that are null or of another class", foreign, key.m_data);
        IListOfObjects* kept = qor_createObject<IListOfObjects>();
        forEachItemOf(field.m_list, [&](IObject* item) {
            if (kept != nullptr && item != nullptr && item->findClassGUID(field.m_itemClassGUID)) kept->pushBack(item);
        });
        releaseMember(field.m_list);
        field.m_list = kept;
    }

    IDeserializer* m_deserializer;
    const char* m_function;
};

namespace keys {
#define QOR_CONTAINER_VIEW_KEY(KIND, Name, name, GROUP, INITIAL) QOR_SERIALIZED_KEY(name, #name)
QOR_CONTAINER_VIEW_PROPERTIES(QOR_CONTAINER_VIEW_KEY)
#undef QOR_CONTAINER_VIEW_KEY
} // namespace keys

// The field form of each kind.
#define QOR_CONTAINER_VIEW_FIELD(KIND, Name, name, GROUP, INITIAL) \
    &&visit(keys::name(), QOR_CONTAINER_VIEW_FIELD_##KIND(e, name))
#define QOR_CONTAINER_VIEW_FIELD_SCALAR(e, name) Scalar<T>{e.m_##name}
#define QOR_CONTAINER_VIEW_FIELD_VECTOR(e, name) element_fields::structure(e.m_##name)
#define QOR_CONTAINER_VIEW_FIELD_COLOR(e, name) element_fields::structure(e.m_##name)
#define QOR_CONTAINER_VIEW_FIELD_FONT(e, name) element_fields::structure(e.m_##name)
#define QOR_CONTAINER_VIEW_FIELD_FLAG(e, name) element_fields::flag(e.m_##name)
#define QOR_CONTAINER_VIEW_FIELD_COUNT(e, name) e.m_##name
#define QOR_CONTAINER_VIEW_FIELD_GUID(e, name) GUIDText{e.m_##name}
#define QOR_CONTAINER_VIEW_FIELD_PATTERN(e, name) Enumeration{e.m_##name, &constantMapCallbackDrawingPatternTypeEnum}
#define QOR_CONTAINER_VIEW_FIELD_VIEW_MODE(e, name) Enumeration{e.m_##name, &constantMapCallbackContainerViewModeEnum}
#define QOR_CONTAINER_VIEW_FIELD_TREE_VIEW_MODE(e, name) \
    Enumeration{e.m_##name, &constantMapCallbackContainerTreeViewModeEnum}
#define QOR_CONTAINER_VIEW_FIELD_LIST(e, name) OwnedList{e.m_##name, e.m_##name##ByRef, listItemClassGUID(keys::name())}

// The class of the entries of each list.
inline const guid_t& listItemClassGUID(const String& key)
{
    return key == keys::columns() ? QOR_VIEW_COLUMN_2D_CLASS_GUID : QOR_VIEW_ITEM_2D_CLASS_GUID;
}

template <typename T, class Visit>
bool_t visitContainerViewKeys(ContainerViewElement2D<T>& e, Visit& visit)
{
    return true QOR_CONTAINER_VIEW_PROPERTIES(QOR_CONTAINER_VIEW_FIELD);
}

} // namespace

template <typename T>
bool_t ContainerViewElement2D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Element2D<T>::readSerialized_Backwards(deserializer)) return 0;
    Reader reader(deserializer, __PRETTY_FUNCTION__);
    return visitContainerViewKeys(*this, reader);
}

template <typename T>
bool_t ContainerViewElement2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                            bool_t headerPass, bool_t& headerFlag)
{
    if (!Element2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0)) return 0;
    Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return visitContainerViewKeys(*this, writer);
}

template bool_t ContainerViewElement2D<float>::readSerialized_Backwards(IDeserializer*);
template bool_t ContainerViewElement2D<double>::readSerialized_Backwards(IDeserializer*);
template bool_t ContainerViewElement2D<float>::writeSerialized_Backwards(ISerializer*, bool_t, bool_t, bool_t&);
template bool_t ContainerViewElement2D<double>::writeSerialized_Backwards(ISerializer*, bool_t, bool_t, bool_t&);

} // namespace qor
