/*
 * Holds a scroll bar's value, clamps it to the bounds, rounds it to the multiple and mirrors it in
 * the slide's position and size. The setters of bounds, steps and value pass through changeTo,
 * which stores the field and then has updateSlideButtonAspect write the two slide variables. A
 * drag is bracketed: startScroll records the value, scrollValueWithDelta works from that record,
 * and endScroll settles the final value through setValue, where the small and large steps end too.
 */
#include "qor_scrollBar.h"

#include "qor_constantNameMap.h"
#include "qor_fieldLookup.h"
#include "qor_guiEnumerationNames.h"
#include "qor_guiNumbers.h"

namespace qor {

namespace {

namespace keys {
// The first seven are stored with the widget by visitKeys; the two Slide names are aspect
// variables, written to the skin and not visited.
QOR_SERIALIZED_KEY(min, "min")
QOR_SERIALIZED_KEY(max, "max")
QOR_SERIALIZED_KEY(multiple, "multiple")
QOR_SERIALIZED_KEY(smallChange, "smallChange")
QOR_SERIALIZED_KEY(largeChange, "largeChange")
QOR_SERIALIZED_KEY(value, "value")
QOR_SERIALIZED_KEY(behavior, "behavior")
QOR_SERIALIZED_KEY(slidePosition, "Slide.Position")
QOR_SERIALIZED_KEY(slideSize, "Slide.Size")
} // namespace keys

} // namespace

template <typename T>
ScrollBarWidget2D<T>::ScrollBarWidget2D() : m_scrollStartValue(0.0)
{
    this->startControl();
}

template <typename T>
void ScrollBarWidget2D<T>::init_This()
{
    m_min = 0.0;
    m_max = 300.0;
    m_multiple = 1.0;
    m_smallChange = 1.0;
    m_largeChange = 50.0;
    m_value = 0.0;
    m_behavior = ScrollBarWidget2DBehaviorEnum::BEHAVIOR_H;
}

template <typename T>
void ScrollBarWidget2D<T>::copy_This(const ScrollBarWidget2D<T>& source)
{
    m_min = source.m_min;
    m_max = source.m_max;
    m_multiple = source.m_multiple;
    m_smallChange = source.m_smallChange;
    m_largeChange = source.m_largeChange;
    m_value = source.m_value;
    m_behavior = source.m_behavior;
}

template <typename T>
template <class Visit>
bool_t ScrollBarWidget2D<T>::visitKeys(Visit& visit)
{
    using namespace element_fields;
    return visit(keys::min(), scalar(m_min)) && visit(keys::max(), scalar(m_max)) &&
           visit(keys::multiple(), scalar(m_multiple)) && visit(keys::smallChange(), scalar(m_smallChange)) &&
           visit(keys::largeChange(), scalar(m_largeChange)) && visit(keys::value(), scalar(m_value)) &&
           visit(keys::behavior(), enumeration(m_behavior, &constantMapCallbackScrollBarWidget2DBehaviorEnum));
}

template <typename T>
bool_t ScrollBarWidget2D<T>::isControlAspectVariable(const String& name)
{
    // Only membership counts: both names map to 0 and the converted value is not used. The map is
    // allocated once and not deleted, so no destructor runs for it at exit.
    static const ConstantNameMap<unsigned char>::Entry entries[] = {{"Slide.Position", 0}, {"Slide.Size", 0}};
    static const ConstantNameMap<unsigned char>& names = *new ConstantNameMap<unsigned char>(entries);
    String key(name);
    unsigned char value = 0;
    return names.convert(key, value, 1);
}

// The position is the value over the range, not its distance from min.
template <typename T>
void ScrollBarWidget2D<T>::updateSlideButtonAspect()
{
    IScrollBarWidget2D<T>* me = this->self();
    if (me->areAspectVariablesLocked()) return;
    const double range = m_max - m_min;
    // With the starting bounds 0 to 300 a value of 75 puts the slide at 7500 / 300 = 25 percent.
    me->setAspectVariableValueFloat(keys::slidePosition(), static_cast<float>(percentOrZero(100.0 * m_value, range)));
    // The slide takes the large step's share of step plus range: with 50 and 300 that is 5000 /
    // 350, about 14.3 percent.
    me->setAspectVariableValueFloat(keys::slideSize(),
                                    static_cast<float>(percentOrZero(m_largeChange * 100.0, m_largeChange + range)));
}

// The upper bound first: with min above max a value above max becomes max.
template <typename T>
double ScrollBarWidget2D<T>::clamped(double value) const
{
    if (value > m_max) return m_max;
    if (m_min > value) return m_min;
    return value;
}

template <typename T>
void ScrollBarWidget2D<T>::changeTo(double& field, double value)
{
    // An equal value is skipped only while the aspect difference is locked; otherwise it is stored
    // again and the slide update runs again.
    if (this->self()->isAspectDifferenceLocked() && field == value) return;
    field = value;
    updateSlideButtonAspect();
}

#define QOR_DEFINE_SCROLL_BAR_GETTER(Name, member) \
    template <typename T> \
    double ScrollBarWidget2D<T>::get##Name() const \
    { \
        return member; \
    }
QOR_DEFINE_SCROLL_BAR_GETTER(Min, m_min)
QOR_DEFINE_SCROLL_BAR_GETTER(Max, m_max)
QOR_DEFINE_SCROLL_BAR_GETTER(SmallChange, m_smallChange)
QOR_DEFINE_SCROLL_BAR_GETTER(LargeChange, m_largeChange)
QOR_DEFINE_SCROLL_BAR_GETTER(Multiple, m_multiple)
QOR_DEFINE_SCROLL_BAR_GETTER(Value, m_value)
#undef QOR_DEFINE_SCROLL_BAR_GETTER

// The bounds and steps are rounded to the multiple; nothing keeps min below max or moves the value.
#define QOR_DEFINE_SCROLL_BAR_ROUNDED_SETTER(Name, member) \
    template <typename T> \
    void ScrollBarWidget2D<T>::set##Name(double value) \
    { \
        changeTo(member, roundToMultiple(value, m_multiple)); \
    }
QOR_DEFINE_SCROLL_BAR_ROUNDED_SETTER(Min, m_min)
QOR_DEFINE_SCROLL_BAR_ROUNDED_SETTER(Max, m_max)
QOR_DEFINE_SCROLL_BAR_ROUNDED_SETTER(SmallChange, m_smallChange)
QOR_DEFINE_SCROLL_BAR_ROUNDED_SETTER(LargeChange, m_largeChange)
#undef QOR_DEFINE_SCROLL_BAR_ROUNDED_SETTER

template <typename T>
void ScrollBarWidget2D<T>::setValue(double value)
{
    changeTo(m_value, roundToMultiple(clamped(value), m_multiple));
}

template <typename T>
void ScrollBarWidget2D<T>::setMultiple(double multiple)
{
    // Stored values are not rounded again; the new grid applies from the next setter or drag step.
    m_multiple = multiple;
}

template <typename T>
ScrollBarWidget2DBehaviorEnum ScrollBarWidget2D<T>::getBehavior() const
{
    return m_behavior;
}

template <typename T>
void ScrollBarWidget2D<T>::setBehavior(ScrollBarWidget2DBehaviorEnum behavior)
{
    m_behavior = behavior;
}

template <typename T>
ScrollBarWidget2DReserved<T>* ScrollBarWidget2D<T>::getScrollBarWidget2DReserved() const
{
    return this->getControlReserved();
}

// ---- the drag and the steps

template <typename T>
void ScrollBarWidget2D<T>::startScroll()
{
    // Has to run before the first drag step, since both scrollValueWithDelta and endScroll measure
    // from this record and not from the current value.
    m_scrollStartValue = m_value;
}

// The value snaps to the grid while the slide follows the pointer's unrounded target.
template <typename T>
void ScrollBarWidget2D<T>::scrollValueWithDelta(double delta)
{
    const double range = m_max - m_min;
    // The delta is a percentage of the range, counted from the start of the drag. From a start of
    // 60 over 0 to 300 a delta of 10 gives 60 + 3 * 10 = 90. Working from the record each time
    // keeps the rounding of earlier steps from adding up.
    const double target = clamped(m_scrollStartValue + range / 100.0 * delta);
    // Stored directly, since setValue would also write the slide from the rounded value and make
    // it jump along the grid.
    m_value = roundToMultiple(target, m_multiple);
    IScrollBarWidget2D<T>* me = this->self();
    if (!me->areAspectVariablesLocked())
        me->setAspectVariableValueFloat(keys::slidePosition(), static_cast<float>(percentOrZero(target * 100.0, range)));
}

template <typename T>
void ScrollBarWidget2D<T>::endScroll(double delta)
{
    // Unlike a drag step this goes through setValue, whose slide update works from the rounded
    // value instead of the raw target.
    this->self()->setValue(m_scrollStartValue + (m_max - m_min) / 100.0 * delta);
}

template <typename T>
void ScrollBarWidget2D<T>::addSmallChangeValue(bool_t subtract)
{
    IScrollBarWidget2D<T>* me = this->self();
    me->setValue(subtract ? me->getValue() - m_smallChange : me->getValue() + m_smallChange);
}

template <typename T>
void ScrollBarWidget2D<T>::addLargeChangeValue(bool_t subtract)
{
    IScrollBarWidget2D<T>* me = this->self();
    // A step past an end stops at it: 295 plus a large step of 50 is 345, which setValue clamps to
    // 300 under the starting bounds.
    me->setValue(subtract ? me->getValue() - m_largeChange : me->getValue() + m_largeChange);
}

// ---- reflection

template <typename T>
VariableReferenceAbstract* ScrollBarWidget2D<T>::getVariableReferenceByPath(const String& path)
{
    using field_lookup::exact;
    using field_lookup::FieldCase;
    typedef ScrollBarWidget2D<T> Bar;
    static constexpr FieldCase<Bar> cases[] = {
        exact<&Bar::m_min>("min"),           exact<&Bar::m_max>("max"),
        exact<&Bar::m_multiple>("multiple"), exact<&Bar::m_smallChange>("smallChange"),
        exact<&Bar::m_largeChange>("largeChange"), exact<&Bar::m_value>("value")};
    return field_lookup::lookup<Widget2D<T> >(*this, path, cases);
}

// A number set by path is stored as it is (neither clamped nor rounded); the slide follows.
template <typename T>
bool_t ScrollBarWidget2D<T>::setVariableValueByPath(const String& path, IVariableValueAbstract* value)
{
    static const char* names[] = {"min", "max", "multiple", "smallChange", "largeChange", "value"};
    static const HashMap<String, unsigned int>* const cases = String::createMapOfStringCases(6, names);
    String root, rest;
    String::getStringPathRoot(path, root, rest);
    unsigned int index = 0;
    // The index serves only to tell the six names from other roots. Null values and paths that
    // give no reference go on to the base class.
    if (String::getCaseFromString(root, index, *cases) < 6 && value != nullptr) {
        if (VariableReferenceAbstract* reference = getVariableReferenceByPath(path)) {
            const bool_t copied = value->copyValueToVariableReference(reference);
            // Released before the result is looked at, so a failed copy does not leak the
            // reference.
            reference->release();
            if (copied) this->self()->updateUnfoldedAspect();
            return copied;
        }
    }
    return Widget2D<T>::setVariableValueByPath(path, value);
}

// The member definitions are in this source file, so these two instantiations, promised by the
// header's extern templates, are what other units link against.
template class ScrollBarWidget2D<float>;
template class ScrollBarWidget2D<double>;

} // namespace qor
