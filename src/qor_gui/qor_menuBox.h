// qor::MenuBoxWidget2D<T> and qor::MenuItem2D<T>: a tree view used as a menu, placed on a page as a
// menu bar or cloned from a template as the popups that widgets open; its items are tree items with
// a shortcut text, commands when they have no children. The menu box keeps whether its popups drop
// down below an item, and a popup's run-time state (owner, placement, measured size), which copies
// and files leave out. Opening, placing and closing popups are the base widget's and the engine's.
// Registered as "MenuBoxWidget2D{float}", "MenuItem2D{double}", ...
#ifndef QOR_GUI_MENU_BOX_H
#define QOR_GUI_MENU_BOX_H

#include "qor_countedReference.h"
#include "qor_treeView.h"

namespace qor {

template <typename T>
class MenuItem2D;
template <typename T>
class MenuBoxWidget2D;

template <typename T>
class MenuItem2DCompanion : public TreeNodeBackwardsReserved<MenuItem2D<T>, IMenuItem2D<T>, MenuItem2DReserved<T> > {
public:
    typedef TreeNodeBackwardsReserved<MenuItem2D<T>, IMenuItem2D<T>, MenuItem2DReserved<T> > Frame;
    explicit MenuItem2DCompanion(MenuItem2D<T>* item);
    QOR_MENU_ITEM2D_RESERVED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    void copy_Backwards(const IMenuItem2D<T>* source) override;
};

template <typename T>
class MenuBoxWidget2DCompanion
    : public BackwardsReserved<MenuBoxWidget2D<T>, IMenuBoxWidget2D<T>, MenuBoxWidget2DReserved<T> > {
public:
    typedef BackwardsReserved<MenuBoxWidget2D<T>, IMenuBoxWidget2D<T>, MenuBoxWidget2DReserved<T> > Frame;
    explicit MenuBoxWidget2DCompanion(MenuBoxWidget2D<T>* box);
    QOR_MENU_BOX_WIDGET2D_RESERVED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    void copy_Backwards(const IMenuBoxWidget2D<T>* source) override;
};

template <typename T>
class MenuItem2D : public TreeItem2D<T>, public virtual IMenuItem2D<T> {
public:
    MenuItem2D();
    ~MenuItem2D() override;

    QOR_DECLARE_GUI_LEVEL_IDENTITY()
    // A separator's row is a separator widget, every other a button.
    IInstanceElement2D<T>* createInstanceElementToMatchItem() override;
    // The shortcut text and, for a parent, the "Parent" look; then the tree item's pass.
    bool_t copyVariablesToInstanceElement(IElement* element) const override;
    QOR_IMENU_ITEM2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void copy_Backwards(const MenuItem2D<T>* p_src);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag, bool_t withoutNodes);

    String m_shortcutText;
    bool_t m_openedPopupMenuBox;
    MenuItem2DCompanion<T>* m_menuItem2DReserved;
};

template <typename T>
class MenuBoxWidget2D : public TreeViewWidget2D<T>, public virtual IMenuBoxWidget2D<T> {
public:
    MenuBoxWidget2D();
    ~MenuBoxWidget2D() override;

    QOR_DECLARE_GUI_LEVEL_IDENTITY()
    QOR_IMENU_BOX_WIDGET2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    // A popup taken out of the tree belongs to no chain any more: it drops its owner, which holds
    // the popup in turn (else a page released with an open menu would keep both alive).
    void setParent(ITreeNodeListOfObjects* parent) override;

    void copy_Backwards(const MenuBoxWidget2D<T>* p_src);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    bool_t m_openDropDown;
    // A popup's run-time state.
    bool_t m_popup;
    CountedReference<IWidget2D<T> > m_menuBoxOwner;
    bool_t m_dropDown;
    RectSize<T> m_menuSize;
    MenuBoxWidget2DCompanion<T>* m_menuBoxWidget2DReserved;
};

extern template class MenuItem2DCompanion<float>;
extern template class MenuItem2DCompanion<double>;
extern template class MenuItem2D<float>;
extern template class MenuItem2D<double>;
extern template class MenuBoxWidget2DCompanion<float>;
extern template class MenuBoxWidget2DCompanion<double>;
extern template class MenuBoxWidget2D<float>;
extern template class MenuBoxWidget2D<double>;

} // namespace qor

#endif
