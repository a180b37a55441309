// qor::FormWindowWidget2D<T>: the skinned top-level window of a GUI page. A title bar with up to
// three buttons (minimise, maximise, exit) over a background, around the client page that holds
// the window's children. The window keeps its properties and writes them into its aspect; moving,
// resizing, the window states and page blocking are the GUI engine's, which reads the flags here.
// Registered as "FormWindowWidget2D{float}" and "FormWindowWidget2D{double}".
#ifndef QOR_GUI_FORM_WINDOW_H
#define QOR_GUI_FORM_WINDOW_H

#include "qor_titledWidget.h"

namespace qor {

template <typename T>
class FormWindowWidget2D;

template <typename T>
using FormWindowWidget2DCompanion =
    WidgetLevelCompanion<FormWindowWidget2D<T>, IFormWindowWidget2D<T>, FormWindowWidget2DReserved<T> >;

template <typename T>
class FormWindowWidget2D : public TitledWidget2D<T, IFormWindowWidget2D<T>, DerivedTitleSize::HEIGHT> {
    typedef TitledWidget2D<T, IFormWindowWidget2D<T>, DerivedTitleSize::HEIGHT> Titled;

public:
    FormWindowWidget2D();
    ~FormWindowWidget2D() override;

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

    bool_t isAspectVariableAlreadyStored(const String& name) override;
    void updateUnfoldedAspect() override;

    QOR_ELEMENT_FLAG_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION, isMoveable, Moveable)
    QOR_ELEMENT_FLAG_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION, isSizeable, Sizeable)
    QOR_ELEMENT_FLAG_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION, isBlockingGuiPage, BlockGuiPage)
    QOR_ELEMENT_FLAG_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION, hasMinimizeButton, MinimizeButton)
    QOR_ELEMENT_FLAG_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION, hasMaximizeButton, MaximizeButton)
    QOR_ELEMENT_FLAG_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION, hasExitButton, ExitButton)
    QOR_GUI_VALUE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION, FormWindowWidget2DStatusEnum, Status)
    FormWindowWidget2DReserved<T>* getFormWindowWidget2DReserved() const override;

    // All 21 aspect variables, whatever the difference lock says; nothing while the variables are
    // locked.
    void updateFormWindowAspect();

    void init_This();
    void release_This();
    void copy_Backwards(const FormWindowWidget2D<T>* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);
    static const char* copySignature();

    bool_t m_moveable;
    bool_t m_sizeable;
    bool_t m_blockGuiPage;
    bool_t m_minimizeButton;
    bool_t m_maximizeButton;
    bool_t m_exitButton;
    FormWindowWidget2DStatusEnum m_status;
    FormWindowWidget2DCompanion<T>* m_formWindowWidget2DReserved;

private:
    FormWindowWidget2D(const FormWindowWidget2D&) = delete;
    FormWindowWidget2D& operator=(const FormWindowWidget2D&) = delete;

    template <class Visit>
    bool_t visitKeys(Visit& visit);
    void writeMinimizeButton();
    void writeMaximizeButton();
    void writeExitButton();
};

extern template class FormWindowWidget2D<float>;
extern template class FormWindowWidget2D<double>;

} // namespace qor

#endif
