// qor::ToolBarWidget2D<T>: a bar that paints a background (colour, image, both or none) and a
// border for the widgets placed on it. Registered as "ToolBarWidget2D{float}" and
// "ToolBarWidget2D{double}".
#ifndef QOR_GUI_TOOL_BAR_H
#define QOR_GUI_TOOL_BAR_H

#include "qor_controlLooks.h"
#include "qor_controlWidget.h"

namespace qor {

template <typename T>
class ToolBarWidget2D
    : public ControlWidget2D<ToolBarWidget2D<T>, T, IToolBarWidget2D<T>, ToolBarWidget2DReserved<T> > {
public:
    ToolBarWidget2D();
    ~ToolBarWidget2D() override;

    QOR_ITOOL_BAR_WIDGET2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // The tool bar's level of the control skeleton.
    void init_This();
    void release_This();
    void copy_This(const ToolBarWidget2D<T>& source);
    template <class Visit>
    bool_t visitKeys(Visit& visit);
    void updateControlAspect() { updateToolBarAspect(); }
    static bool_t isControlAspectVariable(const String& name);
    void collectControlResourceGUIDs(HashMultiSet<String, guid_t>& references) const;
    void replaceControlResourceGUIDs(HashMap<guid_t, guid_t>& oldToNew);

    // The border feature (also while the variables are locked), then the background variables.
    void updateToolBarAspect();

    ControlBackground m_background;
    BorderTypeEnum m_border;
};

QOR_DEFINE_CONTROL_SIGNATURES(ToolBarWidget2D)

extern template class ToolBarWidget2D<float>;
extern template class ToolBarWidget2D<double>;

} // namespace qor

#endif
