// qor::Widget2D<T>: the base of every widget, an instance element of the page's tree (through the
// instance element wrapper) with focus, the functional looks "Normal", "OutOfFocus" and "Gray",
// client pages holding child widgets, and the popup menu boxes it opens. Registered as
// "Widget2D{float}" and "Widget2D{double}". Everything a widget does to itself goes through its
// top-level interface object, so the overrides of a derived widget are reached.
#ifndef QOR_GUI_WIDGET_H
#define QOR_GUI_WIDGET_H

#include "qor_api_gui.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_projectWrappers.h"

namespace qor {

template <typename T>
class Widget2D;

// The widget's companion: the scratch state of the widget that only the engines use.
template <typename T>
class Widget2DCompanion : public BackwardsReserved<Widget2D<T>, IWidget2D<T>, Widget2DReserved<T> > {
public:
    explicit Widget2DCompanion(Widget2D<T>* widget);
    QOR_WIDGET2D_RESERVED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    void copy_Backwards(const IWidget2D<T>* source) override;
};

template <typename T>
class Widget2D : public WInstanceElement2D<T>, public virtual IWidget2D<T> {
public:
    Widget2D();
    ~Widget2D() override;

    void copyUnsafe(const IObject* source) override;
    IObject* clone() const override;
    void clear() override;
    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    VariableTypeEnum getClassVariableTypeEnum() const override;
    unsigned long getClassVariableTypeSize() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override;
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override;
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override;
    bool_t readSerialized(IDeserializer* deserializer) override;
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override;

    void setEnabled(bool_t enabled) override;
    bool_t isAspectVariableAlreadyStored(const String& name) override;
    void updateUnfoldedAspect() override;

    QOR_IWIDGET2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const Widget2D<T>* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    // The widget level's keys in file order: visit(key, field) of the element key tables.
    template <class Visit>
    bool_t visitKeys(Visit& visit);

    // Focus and looks: the draw order of the focused widgets below, the look of this widget and of
    // everything below it, and the look carried through plain 2D elements down to their widgets.
    void propagateOutOfFocusDrawOrder(bool_t flag);
    void setFunctionalAspect(bool_t inheritedOutOfFocus, bool_t inheritedGray);
    static void setNestedFunctionalAspect(IElement2D<T>* element, bool_t inheritedOutOfFocus, bool_t inheritedGray);

    // Companion state.
    Transform2D<T> m_tempTransform;
    ExtRect<T> m_tempCanvasRect;

    float m_alphaValue;
    GUIDReference<ITemplate2D<T> > m_popupMenuBoxTemplateReference;
    uint32_t m_currentClientPage;
    uint32_t m_eventParentCount;
    bool_t m_outOfFocus;
    bool_t m_forcedFocus;
    bool_t m_changeDrawOrder;
    String m_toolTipText;
    String m_mouseOnText;
    bool_t m_lockedOnExternalEvents;

    // Companion state: the popup chain this widget opened (one reference each), the load event
    // raised, the client pages changed since the engine last looked.
    IMenuBoxWidget2D<T>* m_openedPopupMenuBox;
    IMenuItem2D<T>* m_openedPopupMenuItem;
    IWidget2D<T>* m_openedPopupMenuWidget;
    bool_t m_loaded;
    mutable bool_t m_clientPageDirty;

    Widget2DCompanion<T>* m_widget2DReserved;

private:
    Widget2D(const Widget2D&) = delete;
    Widget2D& operator=(const Widget2D&) = delete;

    IWidget2D<T>* self() const;
    IElement* currentClientPage() const;
};

extern template class Widget2DCompanion<float>;
extern template class Widget2DCompanion<double>;
extern template class Widget2D<float>;
extern template class Widget2D<double>;

} // namespace qor

#endif
