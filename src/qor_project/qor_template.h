// Templates: resources holding a prototype element tree (the content) that instance elements
// unfold. Dynamic templates add the variable descriptors an instance may set (the 2D form also a
// suggested item canvas), programmable templates a language text program. Each kind comes in a
// plain, a 2D and a 3D form over T; the 2D and 3D dynamic templates derive from the template of
// their dimension, not from qor::DynamicTemplate.
//
// Every level copies only from a source of its own class and scalar type (the one copy-source
// rule); the content, the descriptors and the program are deep-copied.
#ifndef QOR_PROJECT_TEMPLATE_H
#define QOR_PROJECT_TEMPLATE_H

#include "qor_api_project.h"
#include "qor_backwardsReserved.h"
#include "qor_itemCanvas2D.h"
#include "qor_projectMembers.h"
#include "qor_resourceWrappers.h"

namespace qor {

// ---- the parts that the levels of several dimensions share

// The variable descriptors of a dynamic template: a map from each descriptor's name (as it was
// when added) to the descriptor, in insertion order, made by the first push or remove or by a read.
class TemplateVariableDescriptors {
public:
    TemplateVariableDescriptors() : m_map(nullptr) {}
    ~TemplateVariableDescriptors() { clear(); }

    IHashMapOfObjects<String>* get() const { return m_map; }
    // False for a name already present: the descriptor then gains no owner.
    bool_t pushBack(IVariableDescriptorAbstract* descriptor);
    bool_t remove(const String& name);
    void clear() { clearMember(m_map); }
    // Every descriptor cloned, same names, same order; none when the source has no map.
    void copyFrom(const TemplateVariableDescriptors& source);
    // "variableDescriptors": a list whose items enter the map under their names, the first of a
    // name only; an item that is no descriptor is skipped with a WARNING under function.
    bool_t read(IDeserializer* deserializer, const char* function);
    // The map's descriptors as one list in map order, or a null reference without a map.
    bool_t write(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag) const;

    IHashMapOfObjects<String>* m_map;

private:
    TemplateVariableDescriptors(const TemplateVariableDescriptors&) = delete;
    TemplateVariableDescriptors& operator=(const TemplateVariableDescriptors&) = delete;
};

// The text program of a programmable template; one owner, the template's.
class TemplateProgram {
public:
    TemplateProgram() : m_program(nullptr) {}
    ~TemplateProgram() { clear(); }

    ILanguageTextProgram* get(bool_t addRef) const;
    void set(ILanguageTextProgram* program) { setMember(m_program, program); }
    void clear() { clearMember(m_program); }
    void copyFrom(const TemplateProgram& source) { setClone(cloneMember(source.m_program)); }
    // "program": kept only when the stored class implements the text-program interface.
    bool_t read(IDeserializer* deserializer);
    bool_t write(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag) const;

    ILanguageTextProgram* m_program;

private:
    void setClone(ILanguageTextProgram* clone);
    TemplateProgram(const TemplateProgram&) = delete;
    TemplateProgram& operator=(const TemplateProgram&) = delete;
};

// The suggested item canvas of a 2D dynamic template, as the nested structure
// "suggestedItemCanvas2D"; a missing one keeps the canvas as it is.
QOR_SERIALIZED_KEY(suggestedItemCanvas2DKey, "suggestedItemCanvas2D")

template <typename T>
bool_t readSuggestedItemCanvas(IDeserializer* deserializer, ItemCanvas2D<T>& canvas)
{
    return readMemberField(deserializer, suggestedItemCanvas2DKey(), canvas);
}

template <typename T>
bool_t writeSuggestedItemCanvas(ISerializer* serializer, const ItemCanvas2D<T>& canvas, bool_t propertyPass,
                                bool_t headerPass, bool_t& headerFlag)
{
    return writeMemberField(serializer, suggestedItemCanvas2DKey(), canvas, propertyPass, headerPass, headerFlag);
}

// ---- qor::Template

class Template : public WResource, public virtual ITemplate {
public:
    Template();
    ~Template() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    QOR_ITEMPLATE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    QOR_DECLARE_CLASS_LEVELS(Template)

    // Descriptive only: no operation consults them.
    guid_t m_compatibleClassGUID;
    guid_t m_compatibleItemClassGUID;
    // One owner, the template's; null for an empty template.
    IElement* m_content;
    TemplateReserved* m_templateReserved;

private:
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;
};

// The identity of a template class over T after its base level: the object identity of the core
// classes (copy through the one copy-source rule, clone, clear, names, class GUIDs, the base's
// walks, the write passes), the clearing read and the scalar type.
#define QOR_DECLARE_TEMPLATE_IDENTITY_OVER_T() \
    QOR_DECLARE_OBJECT_CLASS_IDENTITY() \
    VariableTypeEnum getClassVariableTypeEnum() const override { return qor_getVariableTypeEnum<T>(nullptr); } \
    unsigned long getClassVariableTypeSize() const override { return sizeof(T); }

#define QOR_DEFINE_TEMPLATE_IDENTITY_OVER_T(Class, Base, Interface, classGUID) \
    QOR_DEFINE_OBJECT_CLASS_IDENTITY_IN(template <typename T>, Class<T>, Base, Interface<T>, classGUID) \
    QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, Class<T>)

// The companion of a template class over T, made by the constructor and released by the
// destructor after the class's own level.
#define QOR_TEMPLATE_COMPANION_OVER_T(Class, member) \
    Class() : m_##member##Reserved(nullptr) \
    { \
        m_##member##Reserved = new BackwardsReserved<Class<T>, I##Class<T>, Class##Reserved<T> >(this); \
        Class<T>::init_This(); \
    } \
    ~Class() override \
    { \
        Class<T>::release_This(); \
        m_##member##Reserved->release(); \
    } \
    Class##Reserved<T>* get##Class##Reserved() const override { return m_##member##Reserved; } \
    Class##Reserved<T>* m_##member##Reserved;

// ---- qor::Template2D<T> and qor::Template3D<T>: a dimension and no data of their own

#define QOR_DECLARE_DIMENSION_TEMPLATE(Class, member) \
    template <typename T> \
    class Class : public Template, public virtual I##Class<T> { \
    public: \
        QOR_TEMPLATE_COMPANION_OVER_T(Class, member) \
        QOR_DECLARE_TEMPLATE_IDENTITY_OVER_T() \
        void init_This() {} \
        void release_This() {} \
        void copy_Backwards(const Class<T>* p_src) \
        { \
            QOR_ASSERT(p_src != NULL); \
            Template::copy_Backwards(p_src); \
        } \
        bool_t readSerialized_Backwards(IDeserializer* deserializer) \
        { \
            return Template::readSerialized_Backwards(deserializer); \
        } \
        bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                         bool_t& headerFlag) \
        { \
            return Template::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag); \
        } \
    };
QOR_DECLARE_DIMENSION_TEMPLATE(Template2D, template2D)
QOR_DECLARE_DIMENSION_TEMPLATE(Template3D, template3D)
#undef QOR_DECLARE_DIMENSION_TEMPLATE
QOR_DEFINE_TEMPLATE_IDENTITY_OVER_T(Template2D, Template, ITemplate2D, QOR_TEMPLATE_2D_CLASS_GUID)
QOR_DEFINE_TEMPLATE_IDENTITY_OVER_T(Template3D, Template, ITemplate3D, QOR_TEMPLATE_3D_CLASS_GUID)

// ---- dynamic templates

// The descriptor operations of a dynamic template level, over its descriptors member.
#define QOR_DEFINE_VARIABLE_DESCRIPTOR_OPERATIONS(MapConst) \
    MapConst IHashMapOfObjects<String>* getVariableDescriptors() const override { return m_variableDescriptors.get(); } \
    bool_t pushBackVariableDescriptor(IVariableDescriptorAbstract* descriptor) override \
    { \
        return m_variableDescriptors.pushBack(descriptor); \
    } \
    bool_t removeVariableDescriptor(const String& name) override { return m_variableDescriptors.remove(name); } \
    void clearAllVariableDescriptors() override { m_variableDescriptors.clear(); }

class DynamicTemplate : public Template, public virtual IDynamicTemplate {
public:
    DynamicTemplate();
    ~DynamicTemplate() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_DEFINE_VARIABLE_DESCRIPTOR_OPERATIONS()
    DynamicTemplateReserved* getDynamicTemplateReserved() const override;
    QOR_DECLARE_CLASS_LEVELS(DynamicTemplate)

    TemplateVariableDescriptors m_variableDescriptors;
    DynamicTemplateReserved* m_dynamicTemplateReserved;
};

template <typename T>
class DynamicTemplate2D : public Template2D<T>, public virtual IDynamicTemplate2D<T> {
public:
    QOR_TEMPLATE_COMPANION_OVER_T(DynamicTemplate2D, dynamicTemplate2D)
    QOR_DECLARE_TEMPLATE_IDENTITY_OVER_T()
    QOR_DEFINE_VARIABLE_DESCRIPTOR_OPERATIONS(const)
    const ItemCanvas2D<T>& getSuggestedItemCanvas2D() const override { return m_suggestedItemCanvas2D; }
    ItemCanvas2D<T>& getMutableSuggestedItemCanvas2D() override { return m_suggestedItemCanvas2D; }
    void setSuggestedItemCanvas2D(const ItemCanvas2D<T>& canvas) override { m_suggestedItemCanvas2D = canvas; }

    void init_This() {}
    void release_This()
    {
        m_variableDescriptors.clear();
        m_suggestedItemCanvas2D.clear();
    }
    void copy_Backwards(const DynamicTemplate2D<T>* p_src)
    {
        QOR_ASSERT(p_src != NULL);
        Template2D<T>::copy_Backwards(p_src);
        m_variableDescriptors.copyFrom(p_src->m_variableDescriptors);
        m_suggestedItemCanvas2D = p_src->m_suggestedItemCanvas2D;
    }
    bool_t readSerialized_Backwards(IDeserializer* deserializer)
    {
        return Template2D<T>::readSerialized_Backwards(deserializer) &&
               m_variableDescriptors.read(deserializer, __PRETTY_FUNCTION__) &&
               readSuggestedItemCanvas(deserializer, m_suggestedItemCanvas2D);
    }
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag)
    {
        return Template2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag) &&
               m_variableDescriptors.write(serializer, propertyPass, headerPass, headerFlag) &&
               writeSuggestedItemCanvas(serializer, m_suggestedItemCanvas2D, propertyPass, headerPass, headerFlag);
    }

    TemplateVariableDescriptors m_variableDescriptors;
    ItemCanvas2D<T> m_suggestedItemCanvas2D;
};

template <typename T>
class DynamicTemplate3D : public Template3D<T>, public virtual IDynamicTemplate3D<T> {
public:
    QOR_TEMPLATE_COMPANION_OVER_T(DynamicTemplate3D, dynamicTemplate3D)
    QOR_DECLARE_TEMPLATE_IDENTITY_OVER_T()
    QOR_DEFINE_VARIABLE_DESCRIPTOR_OPERATIONS(const)

    void init_This() {}
    void release_This() { m_variableDescriptors.clear(); }
    void copy_Backwards(const DynamicTemplate3D<T>* p_src)
    {
        QOR_ASSERT(p_src != NULL);
        Template3D<T>::copy_Backwards(p_src);
        m_variableDescriptors.copyFrom(p_src->m_variableDescriptors);
    }
    bool_t readSerialized_Backwards(IDeserializer* deserializer)
    {
        return Template3D<T>::readSerialized_Backwards(deserializer) &&
               m_variableDescriptors.read(deserializer, __PRETTY_FUNCTION__);
    }
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag)
    {
        return Template3D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag) &&
               m_variableDescriptors.write(serializer, propertyPass, headerPass, headerFlag);
    }

    TemplateVariableDescriptors m_variableDescriptors;
};

QOR_DEFINE_TEMPLATE_IDENTITY_OVER_T(DynamicTemplate2D, Template2D<T>, IDynamicTemplate2D,
                                    QOR_DYNAMIC_TEMPLATE_2D_CLASS_GUID)
QOR_DEFINE_TEMPLATE_IDENTITY_OVER_T(DynamicTemplate3D, Template3D<T>, IDynamicTemplate3D,
                                    QOR_DYNAMIC_TEMPLATE_3D_CLASS_GUID)

// ---- programmable templates: a dynamic template with a text program after all its keys

#define QOR_DEFINE_PROGRAM_OPERATIONS() \
    ILanguageTextProgram* getProgram(bool_t addRef) const override { return m_program.get(addRef); } \
    void setProgram(ILanguageTextProgram* program) override { m_program.set(program); }

class ProgrammableTemplate : public DynamicTemplate, public virtual IProgrammableTemplate {
public:
    ProgrammableTemplate();
    ~ProgrammableTemplate() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_DEFINE_PROGRAM_OPERATIONS()
    ProgrammableTemplateReserved* getProgrammableTemplateReserved() const override;
    QOR_DECLARE_CLASS_LEVELS(ProgrammableTemplate)

    TemplateProgram m_program;
    ProgrammableTemplateReserved* m_programmableTemplateReserved;
};

#define QOR_DECLARE_PROGRAMMABLE_DIMENSION_TEMPLATE(Class, Base, member) \
    template <typename T> \
    class Class : public Base<T>, public virtual I##Class<T> { \
    public: \
        QOR_TEMPLATE_COMPANION_OVER_T(Class, member) \
        QOR_DECLARE_TEMPLATE_IDENTITY_OVER_T() \
        QOR_DEFINE_PROGRAM_OPERATIONS() \
        void init_This() {} \
        void release_This() { m_program.clear(); } \
        void copy_Backwards(const Class<T>* p_src) \
        { \
            QOR_ASSERT(p_src != NULL); \
            Base<T>::copy_Backwards(p_src); \
            m_program.copyFrom(p_src->m_program); \
        } \
        bool_t readSerialized_Backwards(IDeserializer* deserializer) \
        { \
            return Base<T>::readSerialized_Backwards(deserializer) && m_program.read(deserializer); \
        } \
        bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                         bool_t& headerFlag) \
        { \
            return Base<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag) && \
                   m_program.write(serializer, propertyPass, headerPass, headerFlag); \
        } \
        TemplateProgram m_program; \
    };
QOR_DECLARE_PROGRAMMABLE_DIMENSION_TEMPLATE(ProgrammableTemplate2D, DynamicTemplate2D, programmableTemplate2D)
QOR_DECLARE_PROGRAMMABLE_DIMENSION_TEMPLATE(ProgrammableTemplate3D, DynamicTemplate3D, programmableTemplate3D)
#undef QOR_DECLARE_PROGRAMMABLE_DIMENSION_TEMPLATE
QOR_DEFINE_TEMPLATE_IDENTITY_OVER_T(ProgrammableTemplate2D, DynamicTemplate2D<T>, IProgrammableTemplate2D,
                                    QOR_PROGRAMMABLE_TEMPLATE_2D_CLASS_GUID)
QOR_DEFINE_TEMPLATE_IDENTITY_OVER_T(ProgrammableTemplate3D, DynamicTemplate3D<T>, IProgrammableTemplate3D,
                                    QOR_PROGRAMMABLE_TEMPLATE_3D_CLASS_GUID)

// Compiled once each in qor_template.cpp.
#define QOR_TEMPLATE_CLASSES_OVER_T(X) \
    X(Template2D) X(Template3D) X(DynamicTemplate2D) X(DynamicTemplate3D) X(ProgrammableTemplate2D) \
    X(ProgrammableTemplate3D)
#define QOR_EXTERN_TEMPLATE_CLASS(Class) \
    extern template class Class<float>; \
    extern template class Class<double>;
QOR_TEMPLATE_CLASSES_OVER_T(QOR_EXTERN_TEMPLATE_CLASS)
#undef QOR_EXTERN_TEMPLATE_CLASS

} // namespace qor

#endif
