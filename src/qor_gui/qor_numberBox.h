// qor::NumberBoxWidget2D<T>: a text box whose text holds a number, with a step bar beside it. The
// value is the text read as a number ("NONE" and "MAX" stand for 2^32 - 2 and 2^32 - 1); the text box's
// NUMERIC formatting rounds and limits it. The step bar is a scroll bar named "NumberVStepBar" in
// the skin, fed through the six "StepBar." aspect variables; the engine writes its value back with
// setValue. Registered as "NumberBoxWidget2D{float}" and "NumberBoxWidget2D{double}".
#ifndef QOR_GUI_NUMBER_BOX_H
#define QOR_GUI_NUMBER_BOX_H

#include "qor_textBox.h"

namespace qor {

template <typename T>
class NumberBoxWidget2D : public ControlWidget2D<NumberBoxWidget2D<T>, T, INumberBoxWidget2D<T>,
                                                 NumberBoxWidget2DReserved<T>, TextBoxWidget2D<T> > {
public:
    NumberBoxWidget2D();
    ~NumberBoxWidget2D() override {}

    QOR_INUMBER_BOX_WIDGET2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // The range and the multiple also go to the step bar.
    void setMinRange(double value) override;
    void setMaxRange(double value) override;
    void setMultiple(double value) override;
    bool_t setVariableValueByPath(const String& path, IVariableValueAbstract* value) override;

    // ---- the levels of the control skeleton

    void init_This();
    void release_This() {}
    void copy_This(const NumberBoxWidget2D<T>& source);
    template <class Visit>
    bool_t visitKeys(Visit& visit);
    void updateControlAspect() { updateNumberBoxAspect(); }
    static bool_t isControlAspectVariable(const String& name);

    void updateNumberBoxAspect();

    double m_stepValue;
    bool_t m_stepBar;
};

QOR_DEFINE_CONTROL_SIGNATURES(NumberBoxWidget2D)

extern template class NumberBoxWidget2D<float>;
extern template class NumberBoxWidget2D<double>;

} // namespace qor

#endif
