// qor::GuiSkin: a named set of GUI pages with the resources they share. The pages are held by page
// GUID in insertion order, with an index from page name to GUID (the first page of a name wins).
// Registered as "GuiSkin"; the object level lives in the held core object (qor::WObject).
#ifndef QOR_GUI_SKIN_H
#define QOR_GUI_SKIN_H

#include "qor_api_gui.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_wrapper.h"

namespace qor {

QOR_DECLARE_BACKWARDS_RESERVED_OF(GuiSkinCompanion, GuiSkin, IGuiSkin, GuiSkinReserved)

class GuiSkin : public WObject, public virtual IGuiSkin {
public:
    GuiSkin();
    ~GuiSkin() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    QOR_IGUI_SKIN_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const GuiSkin* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    String m_name;
    // One reference; null while the skin holds no page (an empty map after reading an empty list).
    IHashMapOfObjects<guid_t>* m_guiPages;
    HashMap<String, guid_t> m_guiPageGUIDsByName;
    // One reference; null until asked for or read.
    IResourcesPack* m_embeddedResourcesPack;
    GuiSkinCompanion* m_guiSkinReserved;

private:
    GuiSkin(const GuiSkin&) = delete;
    GuiSkin& operator=(const GuiSkin&) = delete;

    // Puts page under its GUID at the end of the map (made when missing) and indexes its name; false
    // when the map holds that GUID already.
    bool_t enterGuiPage(IScene* page);
};

} // namespace qor

#endif
