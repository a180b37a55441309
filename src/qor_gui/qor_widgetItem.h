// qor::WidgetItem2D<T> and qor::WidgetColumn2D<T>: the bases of the items and columns of the GUI
// views. Over the view item and view column (through their wrappers) they keep the widget state
// their instance widget receives (alpha, event parent count, focus flags) and two hint texts, and
// create that instance widget. Registered as "WidgetItem2D{float}", "WidgetColumn2D{double}", ...
#ifndef QOR_GUI_WIDGET_ITEM_H
#define QOR_GUI_WIDGET_ITEM_H

#include "qor_api_gui.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_projectWrappers.h"

namespace qor {

// The state an item or column hands to its instance widget, with its defaults, copy and keys.
struct WidgetEntryState {
    float m_alphaValue = 1.0f;
    uint32_t m_eventParentCount = 0;
    bool_t m_outOfFocus = 0;
    bool_t m_forcedFocus = 0;
    String m_toolTipText;
    String m_mouseOnText;

    void init_This();
    void release_This();
    void copy_This(const WidgetEntryState& source);
    // The keys in file order: visit(key, field) of the element key tables.
    template <class Visit>
    bool_t visitKeys(Visit& visit);
};

// The level that items and columns share over their view wrapper: the state's operations, the
// instance widget, the copy of the state into it (propagating the focus for columns only).
template <typename T, class Wrapper, class Interface, bool propagateFocus>
class WidgetEntry2D : public Wrapper, public virtual Interface {
public:
    using Wrapper::m_interfaceObject;

    QOR_GUI_ITEM_STATE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    IInstanceElement2D<T>* createInstanceElementToMatchItem() override;
    bool_t copyVariablesToInstanceElement(IElement* element) const override;

    WidgetEntryState m_state;
};

template <typename T>
class WidgetItem2D;
template <typename T>
class WidgetColumn2D;

template <typename T>
using WidgetItem2DCompanion =
    TreeNodeBackwardsReserved<WidgetItem2D<T>, IWidgetItem2D<T>, WidgetItem2DReserved<T> >;
template <typename T>
using WidgetColumn2DCompanion = BackwardsReserved<WidgetColumn2D<T>, IWidgetColumn2D<T>, WidgetColumn2DReserved<T> >;

// The object operations both classes override; the columns answer an empty path themselves.
#define QOR_DECLARE_WIDGET_ENTRY_IDENTITY() \
    void copyUnsafe(const IObject* source) override; \
    IObject* clone() const override; \
    void clear() override; \
    const String& getClassName() const override; \
    unsigned int getClassVersion() const override; \
    VariableTypeEnum getClassVariableTypeEnum() const override; \
    unsigned long getClassVariableTypeSize() const override; \
    const guid_t& getClassGUID() const override; \
    bool_t findClassGUID(const guid_t& classGUID) const override; \
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override; \
    bool_t readSerialized(IDeserializer* deserializer) override; \
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override; \
    void init_This(); \
    void release_This(); \
    bool_t readSerialized_Backwards(IDeserializer* deserializer);

template <typename T>
class WidgetItem2D : public WidgetEntry2D<T, WViewItem2D<T>, IWidgetItem2D<T>, 0> {
public:
    WidgetItem2D();
    ~WidgetItem2D() override;

    QOR_DECLARE_WIDGET_ENTRY_IDENTITY()
    WidgetItem2DReserved<T>* getWidgetItem2DReserved() const override;

    void copy_Backwards(const WidgetItem2D<T>* p_src);
    // skipNodes writes a null object in place of the child items.
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag, bool_t skipNodes);

    WidgetItem2DCompanion<T>* m_widgetItem2DReserved;
};

template <typename T>
class WidgetColumn2D : public WidgetEntry2D<T, WViewColumn2D<T>, IWidgetColumn2D<T>, 1> {
public:
    WidgetColumn2D();
    ~WidgetColumn2D() override;

    QOR_DECLARE_WIDGET_ENTRY_IDENTITY()
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;
    WidgetColumn2DReserved<T>* getWidgetColumn2DReserved() const override;

    void copy_Backwards(const WidgetColumn2D<T>* p_src);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    WidgetColumn2DCompanion<T>* m_widgetColumn2DReserved;
};

extern template class WidgetItem2D<float>;
extern template class WidgetItem2D<double>;
extern template class WidgetColumn2D<float>;
extern template class WidgetColumn2D<double>;

} // namespace qor

#endif
