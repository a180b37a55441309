// The four value kinds of property item: qor::BooleanPropertyItem2D<T> (yes or no),
// qor::NumberPropertyItem2D<T> (a number with its range), qor::TextPropertyItem2D<T> (a text) and
// qor::ListPropertyItem2D<T> (a choice among a list). Each keeps its value and the settings of the
// control its row embeds, publishes them into the row's aspect variables after "Name.Text", and
// persists them after the tree item's keys. Their rows are plain widgets. Registered as
// "BooleanPropertyItem2D{float}", ..., "ListPropertyItem2D{double}".
#ifndef QOR_GUI_PROPERTY_ITEM_H
#define QOR_GUI_PROPERTY_ITEM_H

#include "qor_propertyView.h"

namespace qor {

// The companion and the operations every value kind has besides its own.
#define QOR_DECLARE_PROPERTY_VALUE_COMPANION(Name) \
    template <typename T> \
    class Name; \
    template <typename T> \
    class Name##Companion : public TreeNodeBackwardsReserved<Name<T>, I##Name<T>, Name##Reserved<T> > { \
    public: \
        typedef TreeNodeBackwardsReserved<Name<T>, I##Name<T>, Name##Reserved<T> > Frame; \
        explicit Name##Companion(Name<T>* item); \
        void copy_Backwards(const I##Name<T>* source) override; \
    };
#define QOR_DECLARE_PROPERTY_VALUE_LEVEL(Name) \
    Name(); \
    ~Name() override; \
    QOR_DECLARE_GUI_LEVEL_IDENTITY() \
    IInstanceElement2D<T>* createInstanceElementToMatchItem() override; \
    bool_t copyVariablesToInstanceElement(IElement* element) const override; \
    void copy_Backwards(const Name<T>* p_src); \
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                     bool_t& headerFlag, bool_t withoutNodes); \
    /* The kind's keys in file order, and its aspect variables after "Name.Text". */ \
    template <class Visit> \
    bool_t visitKeys(Visit& visit); \
    void publish(IWidget2D<T>* row) const; \
    Name##Companion<T>* m_reserved;

QOR_DECLARE_PROPERTY_VALUE_COMPANION(BooleanPropertyItem2D)
QOR_DECLARE_PROPERTY_VALUE_COMPANION(NumberPropertyItem2D)
QOR_DECLARE_PROPERTY_VALUE_COMPANION(TextPropertyItem2D)
QOR_DECLARE_PROPERTY_VALUE_COMPANION(ListPropertyItem2D)

template <typename T>
class BooleanPropertyItem2D : public PropertyItem2D<T>, public virtual IBooleanPropertyItem2D<T> {
public:
    QOR_DECLARE_PROPERTY_VALUE_LEVEL(BooleanPropertyItem2D)
    QOR_IBOOLEAN_PROPERTY_ITEM2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    bool_t m_booleanValue;
};

template <typename T>
class NumberPropertyItem2D : public PropertyItem2D<T>, public virtual INumberPropertyItem2D<T> {
public:
    QOR_DECLARE_PROPERTY_VALUE_LEVEL(NumberPropertyItem2D)
    QOR_INUMBER_PROPERTY_ITEM2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    double m_minRange;
    double m_maxRange;
    double m_multiple;
    String m_metricText;
    double m_value;
    double m_stepValue;
    bool_t m_stepBar;
    bool_t m_editable;
};

template <typename T>
class TextPropertyItem2D : public PropertyItem2D<T>, public virtual ITextPropertyItem2D<T> {
public:
    QOR_DECLARE_PROPERTY_VALUE_LEVEL(TextPropertyItem2D)
    QOR_ITEXT_PROPERTY_ITEM2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    String m_textValue;
    bool_t m_editable;
};

template <typename T>
class ListPropertyItem2D : public PropertyItem2D<T>, public virtual IListPropertyItem2D<T> {
public:
    QOR_DECLARE_PROPERTY_VALUE_LEVEL(ListPropertyItem2D)
    QOR_ILIST_PROPERTY_ITEM2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    String m_selectedName;
    uint32_t m_selectedIndex;
    ColorRGBA<float> m_selectedColor;
    String m_selectedText;
    IListOfObjects* m_listItems;
};

#define QOR_PROPERTY_VALUE_KINDS(X) \
    X(BooleanPropertyItem2D) X(NumberPropertyItem2D) X(TextPropertyItem2D) X(ListPropertyItem2D)
#define QOR_EXTERN_PROPERTY_VALUE_KIND(Name) \
    extern template class Name##Companion<float>; \
    extern template class Name##Companion<double>; \
    extern template class Name<float>; \
    extern template class Name<double>;
QOR_PROPERTY_VALUE_KINDS(QOR_EXTERN_PROPERTY_VALUE_KIND)
#undef QOR_EXTERN_PROPERTY_VALUE_KIND

} // namespace qor

#endif
