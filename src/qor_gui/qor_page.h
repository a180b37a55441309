// qor::GuiPage2D<T>: the 2D scene that a GUI engine shows and routes input over. It holds a 2D scene
// of the project module through the scene wrapper and forwards every scene operation to it; what it
// adds is its own class identity, so that a scene is created, saved and loaded as a GUI page.
// Registered as "GuiPage2D{float}" and "GuiPage2D{double}".
#ifndef QOR_GUI_PAGE_H
#define QOR_GUI_PAGE_H

#include "qor_api_gui.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_projectWrappers.h"

namespace qor {

template <typename T>
class GuiPage2D;

// The page's companion: each level runs the page's own.
template <typename T>
class GuiPage2DCompanion : public BackwardsReserved<GuiPage2D<T>, IGuiPage2D<T>, GuiPage2DReserved<T> > {
public:
    explicit GuiPage2DCompanion(GuiPage2D<T>* page);
    void copy_Backwards(const IGuiPage2D<T>* source) override;
};

template <typename T>
class GuiPage2D : public WScene2D<T>, public virtual IGuiPage2D<T> {
public:
    GuiPage2D();
    ~GuiPage2D() override;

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
    bool_t readSerialized(IDeserializer* deserializer) override;
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override;
    GuiPage2DReserved<T>* getGuiPage2DReserved() const override;

    // The page has no state of its own: its levels are the held scene's.
    void init_This() {}
    void release_This() {}
    void copy_Backwards(const GuiPage2D<T>* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    GuiPage2DCompanion<T>* m_guiPage2DReserved;

private:
    GuiPage2D(const GuiPage2D&) = delete;
    GuiPage2D& operator=(const GuiPage2D&) = delete;
};

extern template class GuiPage2DCompanion<float>;
extern template class GuiPage2DCompanion<double>;
extern template class GuiPage2D<float>;
extern template class GuiPage2D<double>;

} // namespace qor

#endif
