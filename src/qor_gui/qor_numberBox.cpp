#include "qor_numberBox.h"

#include "qor_constantNameMap.h"
#include "qor_controlLooks.h"
#include "qor_guiClock.h"
#include "qor_textConversion.h"

namespace qor {

namespace {

namespace keys {
QOR_SERIALIZED_KEY(stepValue, "stepValue")
QOR_SERIALIZED_KEY(stepBar, "stepBar")
QOR_SERIALIZED_KEY(none, "NONE")
QOR_SERIALIZED_KEY(max, "MAX")
} // namespace keys

// The step bar's aspect variables, in the order of the full update.
#define QOR_NUMBER_BOX_ASPECT_VARIABLES(X) \
    X(hidden, "StepBar.Hidden") \
    X(min, "StepBar.Min") \
    X(max, "StepBar.Max") \
    X(multiple, "StepBar.Multiple") \
    X(smallChange, "StepBar.SmallChange") \
    X(value, "StepBar.Value")

namespace names {
#define QOR_NUMBER_BOX_VARIABLE_NAME(id, text) QOR_SERIALIZED_KEY(id, text)
QOR_NUMBER_BOX_ASPECT_VARIABLES(QOR_NUMBER_BOX_VARIABLE_NAME)
#undef QOR_NUMBER_BOX_VARIABLE_NAME
} // namespace names

// The two texts that stand for values beyond the ordinary numbers.
const double VALUE_NONE = 4294967294.0;
const double VALUE_MAX = 4294967295.0;

enum class NumberBoxPath : unsigned char { VALUE, STEP_VALUE, STEP_BAR, COUNT };

} // namespace

template <typename T>
NumberBoxWidget2D<T>::NumberBoxWidget2D() : m_stepValue(1.0), m_stepBar(1)
{
    this->startControl();
}

template <typename T>
void NumberBoxWidget2D<T>::init_This()
{
    this->m_behavior = TextBoxWidget2DBehaviorEnum::NUMERIC;
    this->m_hScroll = 0;
    this->m_vScroll = 0;
    m_stepValue = 1.0;
    m_stepBar = 1;
}

template <typename T>
void NumberBoxWidget2D<T>::copy_This(const NumberBoxWidget2D<T>& source)
{
    m_stepValue = source.m_stepValue;
    m_stepBar = source.m_stepBar;
}

template <typename T>
template <class Visit>
bool_t NumberBoxWidget2D<T>::visitKeys(Visit& visit)
{
    using namespace element_fields;
    return visit(keys::stepValue(), scalar(m_stepValue)) && visit(keys::stepBar(), flag(m_stepBar));
}

template <typename T>
bool_t NumberBoxWidget2D<T>::isControlAspectVariable(const String& name)
{
#define QOR_NUMBER_BOX_VARIABLE_ENTRY(id, text) {text, 0},
    static const ConstantNameMap<unsigned char>::Entry entries[] = {
        QOR_NUMBER_BOX_ASPECT_VARIABLES(QOR_NUMBER_BOX_VARIABLE_ENTRY)};
#undef QOR_NUMBER_BOX_VARIABLE_ENTRY
    static const ConstantNameMap<unsigned char>& stored = *new ConstantNameMap<unsigned char>(entries);
    String key(name);
    unsigned char found = 0;
    return stored.convert(key, found, 1);
}

template <typename T>
void NumberBoxWidget2D<T>::updateNumberBoxAspect()
{
    INumberBoxWidget2D<T>* me = this->self();
    if (me->areAspectVariablesLocked()) return;
    me->setAspectVariableValueBool(names::hidden(), !m_stepBar);
    me->setAspectVariableValueDouble(names::min(), me->getMinRange());
    me->setAspectVariableValueDouble(names::max(), me->getMaxRange());
    me->setAspectVariableValueDouble(names::multiple(), me->getMultiple());
    me->setAspectVariableValueDouble(names::smallChange(), m_stepValue);
    me->setAspectVariableValueDouble(names::value(), me->getValue());
}

// ---- the value

template <typename T>
double NumberBoxWidget2D<T>::getValue() const
{
    const String* text = this->getTextByRef();
    if (text == nullptr || text->getLength() == 0) return 0;
    if (*text == keys::none()) return VALUE_NONE;
    if (*text == keys::max()) return VALUE_MAX;
    return qor_convertStringToDouble(text->m_data);
}

// No range test and no rounding here: a NUMERIC box formats the text as it takes it. The step bar
// shows the value passed until the next full update.
template <typename T>
void NumberBoxWidget2D<T>::setValue(double value)
{
    String text;
    if (value == VALUE_NONE)
        text = keys::none();
    else if (value == VALUE_MAX)
        text = keys::max();
    else
        qor_convertDoubleToString(value, text);
    INumberBoxWidget2D<T>* me = this->self();
    me->setText(text);
    TextBoxWidget2DReserved<T>* blink = me->getTextBoxWidget2DReserved();
    blink->setCursorTime(qor_gui_getCurrentTime());
    blink->setDrawCursor(1);
    if (!me->areAspectVariablesLocked()) me->setAspectVariableValueDouble(names::value(), value);
}

template <typename T>
double NumberBoxWidget2D<T>::getStepValue() const
{
    return m_stepValue;
}

template <typename T>
void NumberBoxWidget2D<T>::setStepValue(double value)
{
    this->setLookProperty(m_stepValue, value, [this](INumberBoxWidget2D<T>* me) {
        me->setAspectVariableValueDouble(names::smallChange(), m_stepValue);
    });
}

template <typename T>
bool_t NumberBoxWidget2D<T>::hasStepBar() const
{
    return m_stepBar;
}

template <typename T>
void NumberBoxWidget2D<T>::setStepBar(bool_t value)
{
    this->setLookProperty(m_stepBar, value, [this](INumberBoxWidget2D<T>* me) {
        me->setAspectVariableValueBool(names::hidden(), !m_stepBar);
    });
}

template <typename T>
NumberBoxWidget2DReserved<T>* NumberBoxWidget2D<T>::getNumberBoxWidget2DReserved() const
{
    return this->getControlReserved();
}

#define QOR_NUMBER_BOX_RANGE_SETTERS(X) \
    X(MinRange, min) \
    X(MaxRange, max) \
    X(Multiple, multiple)
#define QOR_DEFINE_NUMBER_BOX_RANGE_SETTER(Name, variable) \
    template <typename T> \
    void NumberBoxWidget2D<T>::set##Name(double value) \
    { \
        TextBoxWidget2D<T>::set##Name(value); \
        INumberBoxWidget2D<T>* me = this->self(); \
        if (!me->areAspectVariablesLocked()) me->setAspectVariableValueDouble(names::variable(), value); \
    }
QOR_NUMBER_BOX_RANGE_SETTERS(QOR_DEFINE_NUMBER_BOX_RANGE_SETTER)
#undef QOR_DEFINE_NUMBER_BOX_RANGE_SETTER
#undef QOR_NUMBER_BOX_RANGE_SETTERS

// "value", "stepValue" (doubles) and "stepBar" (an 8-bit value); the rest, and these names with a
// value of another type, go to the text box.
template <typename T>
bool_t NumberBoxWidget2D<T>::setVariableValueByPath(const String& path, IVariableValueAbstract* value)
{
    static const ConstantNameMap<unsigned char>::Entry entries[] = {
        {"value", static_cast<unsigned char>(NumberBoxPath::VALUE)},
        {"stepValue", static_cast<unsigned char>(NumberBoxPath::STEP_VALUE)},
        {"stepBar", static_cast<unsigned char>(NumberBoxPath::STEP_BAR)},
    };
    static const ConstantNameMap<unsigned char>& paths = *new ConstantNameMap<unsigned char>(entries);
    const unsigned char which = pathRootCase(path, paths, static_cast<unsigned char>(NumberBoxPath::COUNT));
    if (which != static_cast<unsigned char>(NumberBoxPath::COUNT)) {
        INumberBoxWidget2D<T>* me = this->self();
        const NumberBoxPath named = static_cast<NumberBoxPath>(which);
        if (named == NumberBoxPath::STEP_BAR) {
            if (auto* typed = typedVariableValue<uint8_t>(value, VARIABLE_TYPE_UINT8)) {
                me->setStepBar(typed->getValue() != 0 ? 1 : 0);
                return 1;
            }
        } else if (auto* typed = typedVariableValue<double>(value, VARIABLE_TYPE_DOUBLE)) {
            if (named == NumberBoxPath::VALUE)
                me->setValue(typed->getValue());
            else
                me->setStepValue(typed->getValue());
            return 1;
        }
    }
    return TextBoxWidget2D<T>::setVariableValueByPath(path, value);
}

template class NumberBoxWidget2D<float>;
template class NumberBoxWidget2D<double>;
// The key table is visited from other translation units too (the widget's tests read it).
template bool_t NumberBoxWidget2D<float>::visitKeys(element_fields::Reader&);
template bool_t NumberBoxWidget2D<float>::visitKeys(element_fields::Writer&);
template bool_t NumberBoxWidget2D<double>::visitKeys(element_fields::Reader&);
template bool_t NumberBoxWidget2D<double>::visitKeys(element_fields::Writer&);

} // namespace qor
