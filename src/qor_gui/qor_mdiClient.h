// qor::MdiClientWidget2D<T>: a widget with nothing of its own but its class identity: its own class
// name, class GUID, interface and companion over the base widget. Registered as
// "MdiClientWidget2D{float}" and "MdiClientWidget2D{double}".
#ifndef QOR_GUI_MDI_CLIENT_H
#define QOR_GUI_MDI_CLIENT_H

#include "qor_widgetLevel.h"

namespace qor {

template <typename T>
class MdiClientWidget2D;

template <typename T>
using MdiClientWidget2DCompanion =
    WidgetLevelCompanion<MdiClientWidget2D<T>, IMdiClientWidget2D<T>, MdiClientWidget2DReserved<T> >;

template <typename T>
class MdiClientWidget2D : public Widget2D<T>, public virtual IMdiClientWidget2D<T> {
public:
    MdiClientWidget2D();
    ~MdiClientWidget2D() override;
    QOR_DECLARE_WIDGET_LEVEL(MdiClientWidget2D)

    MdiClientWidget2DReserved<T>* getMdiClientWidget2DReserved() const override;

    // Writes nothing: the class has no aspect variables of its own.
    void updateMdiClientAspect() {}

    MdiClientWidget2DCompanion<T>* m_mdiClientWidget2DReserved;
};

extern template class MdiClientWidget2D<float>;
extern template class MdiClientWidget2D<double>;

} // namespace qor

#endif
