// qor::ComboBoxWidget2D<T>: shows one selected item (a text with its font and colour and an icon
// painted from a colour, an image or both) over a background inside a border, and holds the list
// of items its drop-down offers. The GUI engine opens the drop-down and copies the chosen item into
// the combo box through its setters. Registered as "ComboBoxWidget2D{float}" and
// "ComboBoxWidget2D{double}".
#ifndef QOR_GUI_COMBO_BOX_H
#define QOR_GUI_COMBO_BOX_H

#include "qor_controlLooks.h"
#include "qor_controlWidget.h"

namespace qor {

template <typename T>
class ComboBoxWidget2D
    : public ControlWidget2D<ComboBoxWidget2D<T>, T, IComboBoxWidget2D<T>, ComboBoxWidget2DReserved<T> > {
public:
    typedef ControlWidget2D<ComboBoxWidget2D<T>, T, IComboBoxWidget2D<T>, ComboBoxWidget2DReserved<T> > Skeleton;

    ComboBoxWidget2D();
    ~ComboBoxWidget2D() override;

    QOR_ICOMBO_BOX_WIDGET2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;
    bool_t setVariableValueByPath(const String& path, IVariableValueAbstract* value) override;
    // The walks enter the items of a list the combo box owns (never one held by reference).
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override;
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override;
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override;

    // The combo box's level of the control skeleton.
    void init_This();
    void release_This();
    void copy_This(const ComboBoxWidget2D<T>& source);
    template <class Visit>
    bool_t visitKeys(Visit& visit);
    void updateControlAspect() { updateComboBoxAspect(); }
    static bool_t isControlAspectVariable(const String& name);
    void collectControlResourceGUIDs(HashMultiSet<String, guid_t>& references) const;
    void replaceControlResourceGUIDs(HashMap<guid_t, guid_t>& oldToNew);

    // The border feature (also while the variables are locked), then the whole look.
    void updateComboBoxAspect();

    ColorRGBA<float> m_selectedItemTextColor;
    FontDescription m_selectedItemTextFont;
    RectSize<T> m_selectedItemIconSize;
    PaintedLayer m_selectedItemIcon;
    PaintedLayer m_background;
    BorderTypeEnum m_border;
    String m_selectedItemName;
    uint32_t m_selectedItemIndex;
    String m_selectedItemText;
    // The drop-down items, one count held; the list belongs to its giver when m_byReference is set.
    IListOfObjects* m_dropDownMenuItems;
    bool_t m_byReference;

private:
    void writeIconSize(IComboBoxWidget2D<T>* me) const;
    // list held in place of the current one: the new count (or clone) is taken first.
    void holdList(IListOfObjects* list, bool_t byReference);
    template <class Walk>
    void walkOwnedItems(bool_t recursive, const char* function, Walk&& walk) const;
};

QOR_DEFINE_CONTROL_SIGNATURES(ComboBoxWidget2D)

extern template class ComboBoxWidget2D<float>;
extern template class ComboBoxWidget2D<double>;

} // namespace qor

#endif
