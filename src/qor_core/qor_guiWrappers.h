// Wrappers of the GUI module's interfaces, created by registered name ("GuiEngine2D",
// "ButtonWidget2D{float}", ...). Nothing in the system derives from them: the GUI classes derive
// from the project wrappers (the widgets from WInstanceElement2D<T>, the items from WViewItem2D<T>,
// the columns from WViewColumn2D<T>, the pages from WScene2D<T>) and the engines and skins from
// WObject. A class of a later module that extends a GUI class derives from its wrapper here and
// binds it in its own constructor.
//
// The template wrappers are compiled for float and double in qor_api_gui.cpp; their logged
// signatures read "... [with T = float]".
#ifndef QOR_CORE_GUI_WRAPPERS_H
#define QOR_CORE_GUI_WRAPPERS_H

#include "qor_api_gui.h"
#include "qor_engineWrappers.h"
#include "qor_projectWrappers.h"
#include "qor_wrapperLevels.h"

// (name without W/I, base wrapper, operation list of the level, lifecycle members). The engines
// have no lifecycle member; the skin has the serializable set.
#define QOR_GUI_WRAPPERS(X) \
    X(GuiEngine2D, WObject, QOR_IGUI_ENGINE2D_OPERATIONS, QOR_WRAPPER_NO_LEVELS) \
    X(ScreenGuiEngine, WGuiEngine2D, QOR_ISCREEN_GUI_ENGINE_OPERATIONS, QOR_WRAPPER_NO_LEVELS) \
    X(GuiSkin, WObject, QOR_IGUI_SKIN_OPERATIONS, QOR_WRAPPER_SERIALIZABLE)

// The same over T, bases first; every item level writes with the children flag.
#define QOR_GUI_TEMPLATE_WRAPPERS(X) \
    X(GuiPage2D, WScene2D<T>, QOR_IGUI_PAGE2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(Widget2D, WInstanceElement2D<T>, QOR_IWIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(WidgetItem2D, WViewItem2D<T>, QOR_IWIDGET_ITEM2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_ITEM_SERIALIZABLE) \
    X(WidgetColumn2D, WViewColumn2D<T>, QOR_IWIDGET_COLUMN2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ButtonWidget2D, WWidget2D<T>, QOR_IBUTTON_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ComboBoxWidget2D, WWidget2D<T>, QOR_ICOMBO_BOX_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ScrollBarWidget2D, WWidget2D<T>, QOR_ISCROLL_BAR_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ScrollClientAreaWidget2D, WWidget2D<T>, QOR_ISCROLL_CLIENT_AREA_WIDGET2D_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ToolBarWidget2D, WWidget2D<T>, QOR_ITOOL_BAR_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(PictureBoxWidget2D, WWidget2D<T>, QOR_IPICTURE_BOX_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(SeparatorWidget2D, WWidget2D<T>, QOR_ISEPARATOR_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ProgressBarWidget2D, WWidget2D<T>, QOR_IPROGRESS_BAR_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(TextBoxWidget2D, WWidget2D<T>, QOR_ITEXT_BOX_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(NumberBoxWidget2D, WTextBoxWidget2D<T>, QOR_INUMBER_BOX_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(TableWidget2D, WWidget2D<T>, QOR_ITABLE_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(FormWindowWidget2D, WWidget2D<T>, QOR_IFORM_WINDOW_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(FrameWindowWidget2D, WWidget2D<T>, QOR_IFRAME_WINDOW_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(FrameBoxWidget2D, WWidget2D<T>, QOR_IFRAME_BOX_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(DockingLayoutWidget2D, WWidget2D<T>, QOR_IDOCKING_LAYOUT_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(MdiClientWidget2D, WWidget2D<T>, QOR_IMDI_CLIENT_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ListItem2D, WWidgetItem2D<T>, QOR_ILIST_ITEM2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_ITEM_SERIALIZABLE) \
    X(TreeItem2D, WListItem2D<T>, QOR_ITREE_ITEM2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_ITEM_SERIALIZABLE) \
    X(MenuItem2D, WTreeItem2D<T>, QOR_IMENU_ITEM2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_ITEM_SERIALIZABLE) \
    X(ListColumn2D, WWidgetColumn2D<T>, QOR_ILIST_COLUMN2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ListViewWidget2D, WWidget2D<T>, QOR_ILIST_VIEW_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(TreeViewWidget2D, WListViewWidget2D<T>, QOR_ITREE_VIEW_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(MenuBoxWidget2D, WTreeViewWidget2D<T>, QOR_IMENU_BOX_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(PropertyItem2D, WTreeItem2D<T>, QOR_IPROPERTY_ITEM2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_ITEM_SERIALIZABLE) \
    X(BooleanPropertyItem2D, WPropertyItem2D<T>, QOR_IBOOLEAN_PROPERTY_ITEM2D_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_ITEM_SERIALIZABLE) \
    X(NumberPropertyItem2D, WPropertyItem2D<T>, QOR_INUMBER_PROPERTY_ITEM2D_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_ITEM_SERIALIZABLE) \
    X(TextPropertyItem2D, WPropertyItem2D<T>, QOR_ITEXT_PROPERTY_ITEM2D_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_ITEM_SERIALIZABLE) \
    X(ListPropertyItem2D, WPropertyItem2D<T>, QOR_ILIST_PROPERTY_ITEM2D_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_ITEM_SERIALIZABLE) \
    X(PropertyViewWidget2D, WTreeViewWidget2D<T>, QOR_IPROPERTY_VIEW_WIDGET2D_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(TabPageItem2D, WListItem2D<T>, QOR_ITAB_PAGE_ITEM2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_ITEM_SERIALIZABLE) \
    X(TabStripWidget2D, WListViewWidget2D<T>, QOR_ITAB_STRIP_WIDGET2D_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ExpressionNodeItem2D, WListItem2D<T>, QOR_IEXPRESSION_NODE_ITEM2D_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_ITEM_SERIALIZABLE) \
    X(ExpressionNodeViewWidget2D, WListViewWidget2D<T>, QOR_IEXPRESSION_NODE_VIEW_WIDGET2D_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_SERIALIZABLE)

namespace qor {

#define QOR_DECLARE_GUI_WRAPPER(Name, Base, OPERATIONS, LEVELS) \
    class W##Name : public Base, public virtual I##Name { \
    public: \
        QOR_WRAPPER_CLASS_BODY(W##Name, Base, Name, qor_createObjectFromAssociatedName<qor::I##Name>(), OPERATIONS) \
        LEVELS(W##Name, Name) \
    };
QOR_GUI_WRAPPERS(QOR_DECLARE_GUI_WRAPPER)
#undef QOR_DECLARE_GUI_WRAPPER

// A base that depends on T is not searched from the class body: the using-declaration brings in the
// m_interfaceObject that initObjectInterface tests.
#define QOR_DECLARE_GUI_TEMPLATE_WRAPPER(Name, Base, OPERATIONS, LEVELS) \
    template <typename T> \
    class W##Name : public Base, public virtual I##Name<T> { \
    public: \
        using Base::m_interfaceObject; \
        QOR_WRAPPER_CLASS_BODY_OF(W##Name, Base, Name, qor::I##Name<T>, \
                                  qor_createObjectFromAssociatedName<qor::I##Name<T> >(), OPERATIONS) \
        LEVELS(W##Name, Name) \
    }; \
    template <typename T> \
    W##Name<T>::~W##Name() \
    { \
    }
QOR_GUI_TEMPLATE_WRAPPERS(QOR_DECLARE_GUI_TEMPLATE_WRAPPER)
#undef QOR_DECLARE_GUI_TEMPLATE_WRAPPER

} // namespace qor

#endif
