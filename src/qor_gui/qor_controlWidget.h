// qor::ControlWidget2D: the skeleton every control class follows over its base widget (qor::Widget2D
// or another control): the class identity (the registered name of its interface, version 100, the
// scalar type, one class GUID for the float and the double instance), the companion, the order of
// the levels in clear, copyUnsafe, clone, readSerialized and writeSerialized, the class-GUID
// lookups, the GUID walks and the control's aspect hook after its base's aspect update.
//
// A control derives from ControlWidget2D<itself, T, its interface, its companion interface, base>
// and supplies its levels (init_This, release_This, copy_This), its key table
// (visitKeys(visit), the same shape as the widget's) and, where it has them, its aspect hook
// (updateControlAspect), the aspect variables it stores itself (isControlAspectVariable) and its
// resource GUIDs (collectControlResourceGUIDs, replaceControlResourceGUIDs). Defaults here stand for
// "nothing at this level". The control's constructor calls startControl (its companion, then its
// init_This), its destructor its release_This: a base cannot reach a derived level while it is
// constructed or destroyed.
//
// The texts of a control's broken invariants name the real class: QOR_DEFINE_CONTROL_SIGNATURES
// gives them for the float and the double instance.
#ifndef QOR_GUI_CONTROL_WIDGET_H
#define QOR_GUI_CONTROL_WIDGET_H

#include "qor_constantNameMap.h"
#include "qor_copySource.h"
#include "qor_elementFields.h"
#include "qor_interfaceCast.h"
#include "qor_log.h"
#include "qor_serializedField.h"
#include "qor_widget.h"

namespace qor {

// The signatures a control's messages and fatal checks name, per class and scalar type.
template <class Control>
struct ControlSignatures;

#define QOR_DEFINE_CONTROL_SIGNATURES_OF(Name, Scalar) \
    template <> \
    struct ControlSignatures<Name<Scalar> > { \
        static constexpr const char* copy = \
            "void qor::" #Name "<T>::copy_Backwards(const qor::" #Name "<T>*) [with T = " #Scalar "]"; \
        static constexpr const char* copyUnsafe = \
            "void qor::" #Name "<T>::copyUnsafe(const qor::IObject*) [with T = " #Scalar "]"; \
    };
#define QOR_DEFINE_CONTROL_SIGNATURES(Name) \
    QOR_DEFINE_CONTROL_SIGNATURES_OF(Name, float) \
    QOR_DEFINE_CONTROL_SIGNATURES_OF(Name, double)

// The companion of a control: each lifecycle level runs exactly the control's level of the same
// name; a null source of copy_Backwards is fatal under the control's signature.
template <class Control, class Interface, class Reserved>
class ControlCompanion : public BackwardsReserved<Control, Interface, Reserved> {
public:
    explicit ControlCompanion(Control* control) : BackwardsReserved<Control, Interface, Reserved>(control) {}
    void copy_Backwards(const Interface* source) override
    {
        if (source == nullptr) qor_assertFailed(ControlSignatures<Control>::copy, "p_src != NULL");
        this->copyLevel_Backwards(source, ControlSignatures<Control>::copy);
    }
};

// Whether name is one of the aspect variables of a control's name map (exact, case-sensitive).
inline bool_t isListedAspectVariable(const ConstantNameMap<unsigned char>& names, const String& name)
{
    String key(name);
    unsigned char value = 0;
    return names.convert(key, value, 1);
}

template <class Control, typename T, class Interface, class Reserved, class Base = Widget2D<T>,
          class Companion = ControlCompanion<Control, Interface, Reserved> >
class ControlWidget2D : public Base, public virtual Interface {
public:
    typedef ControlWidget2D ControlLevel;
    typedef Base BaseLevel;

    ControlWidget2D() : m_controlReserved(nullptr) {}
    ~ControlWidget2D() override
    {
        if (m_controlReserved != nullptr) m_controlReserved->release();
    }

    // ---- the object level

    void clear() override
    {
        control()->Control::release_This();
        Base::clear();
        control()->Control::init_This();
    }

    // The source resolved to this class by the framework's one copy rule: a source of another class
    // (also of a base class, or of the other scalar instance) is refused with a WARNING and changes
    // nothing, as does a copy from itself.
    void copyUnsafe(const IObject* source) override
    {
        Control* me = control();
        copyFromResolvedSource(me, source, ControlSignatures<Control>::copyUnsafe, [me](const Control* resolved) {
            me->clear();
            me->Control::copy_Backwards(resolved);
        });
    }

    IObject* clone() const override
    {
        Control* copied = new Control();
        copied->Control::clear();
        copied->Control::copy_Backwards(control());
        return copied;
    }

    const String& getClassName() const override { return qor_getNameAssociatedToType<Interface>(nullptr); }
    unsigned int getClassVersion() const override { return 100; }
    VariableTypeEnum getClassVariableTypeEnum() const override { return qor_getVariableTypeEnum<T>(nullptr); }
    unsigned long getClassVariableTypeSize() const override { return sizeof(T); }
    const guid_t& getClassGUID() const override { return Interface::getClassGUIDStatic(); }

    bool_t findClassGUID(const guid_t& classGUID) const override
    {
        return classGUID == Interface::getClassGUIDStatic() ? 1 : Base::findClassGUID(classGUID);
    }
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override
    {
        if (classGUID == Interface::getClassGUIDStatic()) return control();
        return Base::findInterfaceObjectByClassGUID(classGUID);
    }

    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override
    {
        Base::collectResourceGUIDReferences(recursive, references);
        control()->Control::collectControlResourceGUIDs(references);
    }
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override
    {
        Base::collectGUIDsWhereAvailable(recursive, guids);
    }
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override
    {
        Base::replaceGUIDsWhereAvailable(recursive, oldToNew);
        control()->Control::replaceControlResourceGUIDs(oldToNew);
    }

    bool_t readSerialized(IDeserializer* deserializer) override
    {
        control()->Control::clear();
        return control()->Control::readSerialized_Backwards(deserializer);
    }
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override
    {
        return runWritePasses(serializer, [&](bool_t propertyPass) {
            return control()->Control::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag);
        });
    }

    bool_t isAspectVariableAlreadyStored(const String& name) override
    {
        if (Base::isAspectVariableAlreadyStored(name)) return 1;
        return Control::isControlAspectVariable(name) ? 1 : 0;
    }

    void updateUnfoldedAspect() override
    {
        Base::updateUnfoldedAspect();
        control()->Control::updateControlAspect();
    }

    // ---- the levels

    void copy_Backwards(const Control* p_src)
    {
        if (p_src == nullptr) qor_assertFailed(ControlSignatures<Control>::copy, "p_src != NULL");
        Base::copy_Backwards(p_src);
        control()->Control::copy_This(*p_src);
    }
    bool_t readSerialized_Backwards(IDeserializer* deserializer)
    {
        if (!Base::readSerialized_Backwards(deserializer)) return 0;
        element_fields::Reader reader(deserializer);
        return control()->Control::visitKeys(reader);
    }
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag)
    {
        if (!Base::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
        element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
        return control()->Control::visitKeys(writer);
    }

    // ---- what a control without fields of its own has: nothing at its level

    void init_This() {}
    void release_This() {}
    void copy_This(const Control&) {}
    template <class Visit>
    bool_t visitKeys(Visit&)
    {
        return 1;
    }
    void updateControlAspect() {}
    static bool_t isControlAspectVariable(const String&) { return 0; }
    void collectControlResourceGUIDs(HashMultiSet<String, guid_t>&) const {}
    void replaceControlResourceGUIDs(HashMap<guid_t, guid_t>&) {}

    // ---- what the controls share

    // The control as its top-level object sees it: a wrapper or derived class gets every call.
    Interface* self() const
    {
        Interface* top = interfaceCast<Interface*>(this->getTLIObject());
        return top != nullptr ? top : control();
    }

    // The setter protocol of the look properties: with the aspect-difference lock held an equal
    // value changes nothing; otherwise the value is stored (an equal one too) and, unless the
    // aspect variables are locked, write(self) publishes the property's aspect variables.
    template <class Value, class Write>
    void setLookProperty(Value& field, const Value& value, Write&& write)
    {
        Interface* me = self();
        if (me->isAspectDifferenceLocked() && field == value) return;
        field = value;
        if (!me->areAspectVariablesLocked()) write(me);
    }

    Reserved* getControlReserved() const { return m_controlReserved; }

    // The layout's feedback value of that name when it holds a Value; any other type counts as
    // missing (feedback comes from templates that files carry). With reset, the layout's answer is
    // taken: the instance sets it back to zero after the read.
    template <class Value>
    bool_t readFeedback(const String& name, Value& out, bool_t reset = 0) const
    {
        IVariableValueAbstract* value = self()->getFeedbackValue(name, reset);
        if (value == nullptr) return 0;
        IVariableValue<Value>* typed = interfaceCast<IVariableValue<Value>*>(value);
        if (typed != nullptr) out = typed->getValue();
        value->release();
        return typed != nullptr;
    }

protected:
    // Run by the control's constructor once its members stand: the companion, then the defaults.
    void startControl()
    {
        m_controlReserved = new Companion(control());
        control()->Control::init_This();
    }

    Control* control() const { return static_cast<Control*>(const_cast<ControlWidget2D*>(this)); }

private:
    ControlWidget2D(const ControlWidget2D&) = delete;
    ControlWidget2D& operator=(const ControlWidget2D&) = delete;

    Companion* m_controlReserved;
};

// A control without fields of its own (everything it shows comes from its skin): declared in its
// header and defined in its source file with the same name.
#define QOR_DECLARE_PLAIN_CONTROL_WIDGET(Name, OPERATIONS) \
    template <typename T> \
    class Name : public ControlWidget2D<Name<T>, T, I##Name<T>, Name##Reserved<T> > { \
    public: \
        Name() { this->startControl(); } \
        OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION) \
    }; \
    QOR_DEFINE_CONTROL_SIGNATURES(Name) \
    extern template class Name<float>; \
    extern template class Name<double>;

#define QOR_DEFINE_PLAIN_CONTROL_WIDGET(Name) \
    template <typename T> \
    Name##Reserved<T>* Name<T>::get##Name##Reserved() const \
    { \
        return this->getControlReserved(); \
    } \
    template class Name<float>; \
    template class Name<double>;

} // namespace qor

#endif
