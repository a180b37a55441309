// The level shared by the shape elements whose geometry is one shape descriptor of the geometry
// module, in 2D and in 3D: qor::DescriptorElement<Base, Shape> over the element level below it and
// a shape, which names the descriptor type, its file key and the values kept beside it
// (subdivision counts, or the frame a path is solved against).
//
// The element holds one counted reference to its descriptor, made only when first needed
// (getMutable..., a copy or a read): elements never drawn and files without one carry none.
#ifndef QOR_PROJECT_DESCRIPTOR_ELEMENT_H
#define QOR_PROJECT_DESCRIPTOR_ELEMENT_H

#include "qor_elementFields.h"

#include <type_traits>

namespace qor {

// A shape's values: Type, count, names (file keys), initial (one value for all, or one per value)
// and whether the text formats write them as properties of the element.
template <class Values>
typename Values::Type initialValueOf(unsigned int index)
{
    if constexpr (std::is_array<decltype(Values::initial)>::value)
        return static_cast<typename Values::Type>(Values::initial[index]);
    else
        return static_cast<typename Values::Type>(Values::initial);
}

// In a shape over T: the signature the null-source refusal of Element's copy names.
#define QOR_DESCRIPTOR_COPY_SIGNATURE(Element) \
    static constexpr const char* copySignature = \
        std::is_same<T, float>::value \
            ? "void qor::" #Element "<T>::copy_Backwards(const qor::" #Element "<T>*) [with T = float]" \
            : "void qor::" #Element "<T>::copy_Backwards(const qor::" #Element "<T>*) [with T = double]";

// A shape: the element class (for its messages), the descriptor type, its file key and the values.
#define QOR_DEFINE_DESCRIPTOR_SHAPE(Shape, Element, DescriptorType, fileKey, ValuesType) \
    template <typename T> \
    struct Shape { \
        typedef DescriptorType Descriptor; \
        typedef ValuesType Values; \
        static constexpr const char* key = fileKey; \
        QOR_DESCRIPTOR_COPY_SIGNATURE(Element) \
    };

template <class Base, class Shape>
class DescriptorElement : public Base {
public:
    typedef typename Shape::Descriptor Descriptor;
    typedef typename Shape::Values Values;
    typedef typename Values::Type Value;

    DescriptorElement() : m_descriptor(nullptr) { DescriptorElement::init_This(); }
    ~DescriptorElement() override { DescriptorElement::release_This(); }

    // The held descriptor or null; the held one, made when missing, with a count for the caller
    // when addRef is set; dropping it.
    const Descriptor* getDescriptor() const { return m_descriptor; }
    Descriptor* getMutableDescriptor(bool_t addRef)
    {
        if (m_descriptor == nullptr) m_descriptor = new Descriptor();
        if (addRef) m_descriptor->addRef();
        return m_descriptor;
    }
    void clearDescriptor()
    {
        if (m_descriptor != nullptr) m_descriptor->release();
        m_descriptor = nullptr;
    }

    // This level of the object lifecycle: no descriptor and the initial values; the descriptor
    // dropped; a descriptor of its own equal to the source's (two elements never share one), and
    // the values; the descriptor (optional, "exist_" + key first in the binary formats) and the
    // values in file order.
    void init_This()
    {
        m_descriptor = nullptr;
        for (unsigned int index = 0; index < Values::count; ++index) m_values[index] = initialValueOf<Values>(index);
    }
    void release_This() { clearDescriptor(); }
    void copy_Backwards(const DescriptorElement* p_src)
    {
        if (p_src == NULL) qor_assertFailed(Shape::copySignature, "p_src != NULL");
        Base::copy_Backwards(p_src);
        if (p_src->m_descriptor != nullptr) {
            Descriptor* copied = new Descriptor();
            *copied = *p_src->m_descriptor;
            clearDescriptor();
            m_descriptor = copied;
        }
        for (unsigned int index = 0; index < Values::count; ++index) m_values[index] = p_src->m_values[index];
    }
    bool_t readSerialized_Backwards(IDeserializer* deserializer)
    {
        if (!Base::readSerialized_Backwards(deserializer)) return 0;
        element_fields::Reader reader(deserializer);
        return visitKeys(reader);
    }
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag)
    {
        if (!Base::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
        element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
        return visitKeys(writer);
    }

    Descriptor* m_descriptor;
    Value m_values[Values::count];

private:
    // The descriptor in the element pass, then the values: as properties (written in the property
    // pass of the text formats) or as child values.
    template <class Visit>
    bool_t visitKeys(Visit& visit)
    {
        static const String key(Shape::key);
        static const String* const valueKeys = [] {
            String* keys = new String[Values::count];
            for (unsigned int index = 0; index < Values::count; ++index) keys[index] = Values::names[index];
            return keys;
        }();
        if (!visit(key, element_fields::optionalRecord(m_descriptor))) return 0;
        for (unsigned int index = 0; index < Values::count; ++index) {
            bool_t visited = 0;
            if constexpr (Values::asProperties)
                visited = visit(valueKeys[index], element_fields::property(m_values[index]));
            else
                visited = visit(valueKeys[index], m_values[index]);
            if (!visited) return 0;
        }
        return 1;
    }
};

} // namespace qor

#endif
