// qor::UniformControl<T> and qor::AttributeControl<T>: one parameter of a material node, a static
// value together with the id that binds it to an input supplied at draw time instead (a uniform of
// the material's uniform data, or a slot of the painting element's material graphics attribute).
// The id VALUE_CONTROL_UNBOUND (0xFFFFFFFE) selects the static value; every other id binds.
//
// Both templates share one body and differ only in the id's name ("uniformID" / "attributeSlot"),
// which is also its key in the stored form and in reflection. Controls are plain value records:
// holders and devices read the two public fields directly. A control over qor::String* points at a
// text it does not own: nothing of the control frees the text it points at or one that a read
// allocates. The 130 instantiations (every value type of the master table that holds a value of its
// own) are compiled once, with the graphics part of the interface layer.
#ifndef QOR_API_VALUE_CONTROLS_H
#define QOR_API_VALUE_CONTROLS_H

#include "qor_api_graphics.h"
#include "qor_color.h"
#include "qor_geometry.h"
#include "qor_geometryAnchors.h"
#include "qor_math.h"
#include "qor_objectReference.h"
#include "qor_recordSerialization.h"
#include "qor_variableReference.h"

#include <cstdint>
#include <type_traits>

namespace qor {

constexpr uint32_t VALUE_CONTROL_UNBOUND = 0xFFFFFFFEu;

namespace value_control {

// How a static value is built, reset and stored.
enum class Kind { SCALAR, TEXT, STRING_REFERENCE, STRUCTURE };

template <typename T>
constexpr Kind kindOf()
{
    if constexpr (std::is_arithmetic<T>::value) return Kind::SCALAR;
    else if constexpr (std::is_same<T, String>::value) return Kind::TEXT;
    else if constexpr (std::is_same<T, String*>::value) return Kind::STRING_REFERENCE;
    else return Kind::STRUCTURE;
}

// A structure-kind static value as the member-record helpers take it: its registered name and its
// levels. The GUID reference's write level is not const; it changes nothing while writing.
template <typename T>
struct MemberRecord {
    static const T& of(const T& value) { return value; }
    static T& of(T& value) { return value; }
};
struct GUIDReferenceRecord {
    ObjectGUIDReference& m_reference;
    const String& getClassName() const { return qor_getNameAssociatedToType<ObjectGUIDReference>(nullptr); }
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) const
    {
        return m_reference.writeSerialized(serializer, headerPass, headerFlag);
    }
    bool_t readSerialized(IDeserializer* deserializer) { return m_reference.readSerialized(deserializer); }
};
template <>
struct MemberRecord<ObjectGUIDReference> {
    static GUIDReferenceRecord of(const ObjectGUIDReference& value)
    {
        return GUIDReferenceRecord{const_cast<ObjectGUIDReference&>(value)};
    }
};

QOR_SERIALIZED_KEY(staticValueKey, "staticValue")

// The static value's side of every member; the control adds its id.
template <typename T>
struct StaticValue {
    static void init(T& value)
    {
        if constexpr (kindOf<T>() == Kind::STRING_REFERENCE) value = nullptr;
        else if constexpr (kindOf<T>() != Kind::SCALAR) value = T();
        // a scalar keeps its value
    }
    static void release(T& value)
    {
        if constexpr (kindOf<T>() == Kind::TEXT || kindOf<T>() == Kind::STRUCTURE) value.clear();
    }
    static bool_t write(const T& value, ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                        bool_t& headerFlag)
    {
        const String& key = staticValueKey();
        if constexpr (kindOf<T>() == Kind::STRUCTURE) {
            return writeMemberField(serializer, key, MemberRecord<T>::of(value), propertyPass, headerPass, headerFlag);
        } else if constexpr (kindOf<T>() == Kind::STRING_REFERENCE) {
            if (headerPass) return serializer->writeHeaderOptionalSingleStringVariable(key, value, headerFlag);
            if (!isElementPass(propertyPass) && !serializer->isBinaryFormat()) return 1;
            return serializer->writeOptionalSingleStringVariable(key, value, 0, nullptr);
        } else {
            return RecordFieldKind<T>::writeContent(serializer, key, value, propertyPass, headerPass, headerFlag);
        }
    }
    static bool_t read(T& value, IDeserializer* deserializer)
    {
        const String& key = staticValueKey();
        bool_t found = 0;
        if constexpr (kindOf<T>() == Kind::STRUCTURE) {
            auto&& record = MemberRecord<T>::of(value);
            return readMemberField(deserializer, key, record);
        } else if constexpr (kindOf<T>() == Kind::STRING_REFERENCE) {
            return deserializer->readOptionalSingleStringVariable(key, found, &value, nullptr);
        } else {
            return RecordFieldKind<T>::readSingle(deserializer, key, found, value);
        }
    }
};

// The body shared by both templates. Control names its id field through ID (a pointer to member)
// and its key through idName().
template <typename Control, typename T>
struct Levels {
    static uint32_t& id(Control& control) { return control.*Control::ID; }
    static const uint32_t& id(const Control& control) { return control.*Control::ID; }
    static const String& idKey()
    {
        static const String key(Control::idName());
        return key;
    }

    static void init_This(Control& control)
    {
        StaticValue<T>::init(control.staticValue);
        id(control) = VALUE_CONTROL_UNBOUND;
    }
    static void release_This(Control& control) { StaticValue<T>::release(control.staticValue); }
    static void copy_This(Control& control, const Control& source)
    {
        control.staticValue = source.staticValue;
        id(control) = id(source);
    }

    // Only the id is reachable, under its own name; nothing lies below it.
    static VariableReferenceAbstract* getVariableReferenceByPath(Control& control, const String& path)
    {
        static const HashMap<String, unsigned int>* const cases = [] {
            const char* names[] = {Control::idName()};
            return String::createMapOfStringCases(1, names);
        }();
        String root;
        String rest;
        String::getStringPathRoot(path, root, rest);
        unsigned int index = 0;
        if (String::getCaseFromString(root, index, *cases) != 0) return nullptr;
        if (rest.getLength() != 0) return nullptr;
        return new VariableReference<uint32_t>(&id(control));
    }

    // Both variables always, the static value first; a text format writes both in its second pass,
    // as elements.
    static bool_t writeSerialized_This(const Control& control, ISerializer* serializer, bool_t propertyPass,
                                       bool_t headerPass, bool_t& headerFlag)
    {
        if (!StaticValue<T>::write(control.staticValue, serializer, propertyPass, headerPass, headerFlag)) return 0;
        return writeContentUInt32Field(serializer, idKey(), id(control), propertyPass, headerPass, headerFlag);
    }
    static bool_t writeSerialized(const Control& control, ISerializer* serializer, bool_t headerPass,
                                  bool_t& headerFlag)
    {
        return runWritePasses(serializer, [&](bool_t propertyPass) {
            return writeSerialized_This(control, serializer, propertyPass, headerPass, headerFlag);
        });
    }
    // An absent variable keeps its field; nothing is reset first.
    static bool_t readSerialized_This(Control& control, IDeserializer* deserializer)
    {
        if (!StaticValue<T>::read(control.staticValue, deserializer)) return 0;
        bool_t found = 0;
        return deserializer->readSingleUInt32Variable(idKey(), found, id(control), nullptr);
    }
};

} // namespace value_control

// The two templates: the same members over the same body, each with its own id field.
#define QOR_DEFINE_VALUE_CONTROL(Control, idField) \
    template <typename T> \
    class Control { \
        using Body = value_control::Levels<Control<T>, T>; \
        friend Body; \
\
    public: \
        /* Declared first: the id's member pointer below needs the field (some compilers). */ \
        T staticValue; \
        uint32_t idField; \
\
        static constexpr uint32_t Control::*ID = &Control::idField; \
        static const char* idName() { return #idField; } \
\
        /* A scalar static value starts at 0: copies read it. */ \
        Control() : staticValue(), idField(VALUE_CONTROL_UNBOUND) { init_This(); } \
        Control(T value, uint32_t id) : staticValue(value), idField(id) {} \
        Control(const Control& source) : staticValue(), idField(VALUE_CONTROL_UNBOUND) { copy_This(source); } \
        Control& operator=(const Control& source) \
        { \
            copy_This(source); \
            return *this; \
        } \
\
        void clear() \
        { \
            release_This(); \
            init_This(); \
        } \
        VariableReferenceAbstract* getVariableReferenceByPath(const String& path) \
        { \
            return Body::getVariableReferenceByPath(*this, path); \
        } \
        bool_t readSerialized(IDeserializer* deserializer) { return readSerialized_This(deserializer); } \
        bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) const \
        { \
            return Body::writeSerialized(*this, serializer, headerPass, headerFlag); \
        } \
        const String& getClassName() const { return qor_getNameAssociatedToType<Control<T> >(nullptr); } \
\
        void init_This() { Body::init_This(*this); } \
        void release_This() { Body::release_This(*this); } \
        void copy_This(const Control& source) { Body::copy_This(*this, source); } \
        bool_t readSerialized_This(IDeserializer* deserializer) { return Body::readSerialized_This(*this, deserializer); } \
        bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                    bool_t& headerFlag) const \
        { \
            return Body::writeSerialized_This(*this, serializer, propertyPass, headerPass, headerFlag); \
        } \
    };

QOR_DEFINE_VALUE_CONTROL(UniformControl, uniformID)
QOR_DEFINE_VALUE_CONTROL(AttributeControl, attributeSlot)
#undef QOR_DEFINE_VALUE_CONTROL

// Compiled once, in the interface layer's graphics file.
#define QOR_VALUE_CONTROL_ROW(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_VALUE_CONTROL_KIND(kind, QOR_VALUE_CONTROL_INSTANCES(Type))
#define QOR_VALUE_CONTROL_INSTANCES(Type) \
    extern template class UniformControl<Type>; \
    extern template class AttributeControl<Type>;
QOR_VALUE_TYPES(QOR_VALUE_CONTROL_ROW)
#undef QOR_VALUE_CONTROL_INSTANCES

} // namespace qor

#endif
