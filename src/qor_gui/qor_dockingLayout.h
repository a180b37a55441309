// qor::DockingLayoutWidget2D<T>: divides its area with separator lines, horizontal ones (anchored y
// positions) and vertical ones (anchored x positions), all of one thickness. It keeps them, hands
// the first 16 of each direction and the thickness to the docking layout element of its skin and
// persists them all; the GUI engine drags a separator by writing into the arrays here and asking
// for a full update. Registered as "DockingLayoutWidget2D{float}" and "DockingLayoutWidget2D{double}".
#ifndef QOR_GUI_DOCKING_LAYOUT_H
#define QOR_GUI_DOCKING_LAYOUT_H

#include "qor_widgetLevel.h"

namespace qor {

template <typename T>
class DockingLayoutWidget2D;

template <typename T>
using DockingLayoutWidget2DCompanion =
    WidgetLevelCompanion<DockingLayoutWidget2D<T>, IDockingLayoutWidget2D<T>, DockingLayoutWidget2DReserved<T> >;

template <typename T>
class DockingLayoutWidget2D : public Widget2D<T>, public virtual IDockingLayoutWidget2D<T> {
public:
    // The separators of each direction that reach the aspect.
    static const unsigned int SHOWN_SEPARATORS = 16;

    DockingLayoutWidget2D();
    ~DockingLayoutWidget2D() override;
    QOR_DECLARE_WIDGET_LEVEL(DockingLayoutWidget2D)

    QOR_IDOCKING_LAYOUT_WIDGET2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // The shown separators of both directions and the thickness; nothing while the aspect variables
    // are locked.
    void updateDockingLayoutAspect();

    Array<ExtPositionY<T> > m_hSeparators;
    Array<ExtPositionX<T> > m_vSeparators;
    T m_thickness;
    DockingLayoutWidget2DCompanion<T>* m_dockingLayoutWidget2DReserved;

private:
    void writeHSeparators();
    void writeVSeparators();
    void writeThickness();
};

extern template class DockingLayoutWidget2D<float>;
extern template class DockingLayoutWidget2D<double>;

} // namespace qor

#endif
