// A registered holder object of one shape, stored as the structure-typed variable "shape" as the
// shape elements store theirs, so that a shape travels through every file format.
#ifndef QOR_TEST_SHAPE_TEST_SUPPORT_H
#define QOR_TEST_SHAPE_TEST_SUPPORT_H

#include "qor_fileContainer.h"
#include "qor_object.h"
#include "qor_serializedField.h"
#include "qor_serializerObjects.h"
#include "qor_variableReference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

namespace geometryTest {

// Carries one shape through saving and loading and checks what comes back. The holder serializes
// its shape as a named structure variable; saveShape and loadShape register the holder's class and
// convert between shape and document, and expectRoundTrip chains the two for four formats.
// expectReflection is separate: it resolves variable paths on a shape and compares the kind and
// address reached.
template <class Shape>
class ShapeHolder : public qor::Object {
public:
    const qor::String& getClassName() const override
    {
        static const qor::String name(std::string("Holder") + qor_getNameAssociatedToType<Shape>(nullptr).m_data);
        return name;
    }
    bool_t readSerialized(qor::IDeserializer* deserializer) override
    {
        if (!qor::Object::readSerialized(deserializer)) return 0;
        // The reader needs somewhere to report whether the variable was present; the result passed
        // on is the return value of the read alone.
        bool_t found = 0;
        return qor::readSingleStructureTypeVariable(deserializer, key(), found, m_shape);
    }
    bool_t writeSerialized(qor::ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override
    {
        // The lambda's branch order matters. A header pass declares the variable and returns
        // before propertyPass is looked at; in a property pass the shape adds nothing, because it
        // is written as a structure in the remaining pass.
        return qor::runWritePasses(serializer, [&](bool_t propertyPass) -> bool_t {
            if (!qor::Object::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
            if (headerPass) return qor::writeHeaderSingleStructureTypeVariable(serializer, key(), m_shape, headerFlag);
            if (propertyPass) return 1;
            return qor::writeSingleStructureTypeVariable(serializer, key(), m_shape, 0);
        });
    }
    static const qor::String& key()
    {
        static const qor::String name("shape");
        return name;
    }

    Shape m_shape;
};

// The shape's document in the format.
template <class Shape>
qor::Array<unsigned char> saveShape(const Shape& shape, const char* format)
{
    // Loading creates the holder from its registered class, so both helpers register it and
    // neither depends on the other having run.
    qor_addObjectAllocator<ShapeHolder<Shape>>();
    ShapeHolder<Shape>* holder = new ShapeHolder<Shape>();
    holder->m_shape = shape;
    qor::Array<unsigned char> data;
    // EXPECT is used because gtest's ASSERT macros need a function returning void. After a failure
    // the data is still returned.
    EXPECT_TRUE(qor_saveToData(holder, data, format, 0, ""));
    holder->release();
    return data;
}

// The size is passed explicitly, so zero bytes inside a binary document do not end the string
// early.
inline std::string textOf(const qor::Array<unsigned char>& data)
{
    return std::string(reinterpret_cast<const char*>(data.m_data), data.getSize());
}

// The holder read back from the document, or null.
template <class Shape>
ShapeHolder<Shape>* loadShape(const qor::Array<unsigned char>& data, const char* format)
{
    qor_addObjectAllocator<ShapeHolder<Shape>>();
    qor::IObject* read = qor_loadFromData(data, format, "");
    ShapeHolder<Shape>* holder = dynamic_cast<ShapeHolder<Shape>*>(read);
    // An object of another class is released here, since the caller sees just null and could not
    // free it.
    if (holder == nullptr && read != nullptr) read->release();
    return holder;
}

// The shape written and read back in every format: equal, with an equal origin.
template <class Shape>
void expectRoundTrip(const Shape& shape)
{
    for (const char* format : {"raw", "qbf", "xml", "json"}) {
        SCOPED_TRACE(std::string(format) + " " + shape.getClassName().m_data);
        qor::Array<unsigned char> data = saveShape(shape, format);
        ShapeHolder<Shape>* read = loadShape<Shape>(data, format);
        // A null holder ends the function, so the formats after the failing one are not tried.
        ASSERT_NE(nullptr, read);
        EXPECT_TRUE(read->m_shape == shape);
        // Compared on its own, so the check of the origin does not depend on what the shape's
        // operator== covers.
        EXPECT_EQ(shape.m_origin, read->m_shape.m_origin);
        read->release();
    }
}

struct ReflectionCase {
    const char* path;
    qor::VariableTypeEnum type;  // VARIABLE_TYPE_NONE: null
    // Null skips the address check and leaves the type check in place.
    const void* target;           // the variable reached, when known
};

template <class Shape>
void expectReflection(Shape& shape, std::initializer_list<ReflectionCase> cases)
{
    for (const ReflectionCase& c : cases) {
        SCOPED_TRACE(std::string(shape.getClassName().m_data) + " " + c.path);
        qor::VariableReferenceAbstract* reference = shape.getVariableReferenceByPath(c.path);
        if (c.type == qor::VARIABLE_TYPE_NONE) {
            EXPECT_EQ(nullptr, reference);
            // An unexpected reference is still released, so a failing case does not leak it.
            if (reference != nullptr) reference->release();
            continue;
        }
        ASSERT_NE(nullptr, reference);
        EXPECT_EQ(c.type, reference->getClassVariableTypeEnum());
        if (c.target != nullptr) {
            // Every VariableReference<T> holds its field's address right after the abstract part.
            const void* variable = nullptr;
            // The pointer is read by its position behind the abstract base, which spares casting
            // to a VariableReference of the right T. It relies on that layout: a field added
            // before the pointer in the derived class would break the check.
            std::memcpy(&variable, reinterpret_cast<const char*>(reference) + sizeof(qor::VariableReferenceAbstract),
                        sizeof(variable));
            EXPECT_EQ(c.target, variable);
        }
        reference->release();
    }
}

} // namespace geometryTest

#endif
