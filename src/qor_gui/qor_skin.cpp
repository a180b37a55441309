/*
 * Keeps a skin's pages in a map from page GUID to page, beside a second map from page name to
 * GUID, so a lookup by name goes on through the GUID. Adding, copying and reading pages end in
 * enterGuiPage, which fills both maps; removing and clearing pages work on both as well. The page
 * map is made on demand and dropped with its last page, so callers must expect null. Files hold
 * the pages as a plain list, from which reading rebuilds both maps.
 */
#include "qor_skin.h"

#include "qor_projectMembers.h"
#include "qor_serializedField.h"
#include "qor_serializerObjects.h"

namespace qor {

namespace {

QOR_SERIALIZED_KEY(nameKey, "name")
QOR_SERIALIZED_KEY(guiPagesKey, "guiPages")
QOR_SERIALIZED_KEY(embeddedResourcesPackKey, "embeddedResourcesPack")
QOR_SERIALIZED_KEY(listOfObjectsType, "ListOfObjects")

const char* const PUSH_BACK_GUI_PAGE_SIGNATURE = "virtual bool_t qor::GuiSkin::pushBackGuiPage(qor::IScene*)";
const char* const REMOVE_GUI_PAGE_SIGNATURE = "virtual bool_t qor::GuiSkin::removeGuiPage(const guid_t&)";
const char* const READ_SIGNATURE = "bool_t qor::GuiSkin::readSerialized_Backwards(qor::IDeserializer*)";
const char* const COPY_SIGNATURE = "void qor::GuiSkin::copy_Backwards(const qor::GuiSkin*)";

} // namespace

GuiSkin::GuiSkin() : m_guiPages(nullptr), m_embeddedResourcesPack(nullptr), m_guiSkinReserved(nullptr)
{
    WObject::initObjectInterface();
    m_guiSkinReserved = new GuiSkinCompanion(this);
    GuiSkin::init_This();
}

GuiSkin::~GuiSkin()
{
    // Pages and pack go while the companion still exists; its reference is given up last.
    GuiSkin::release_This();
    m_guiSkinReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY(GuiSkin, WObject, IGuiSkin, QOR_GUI_SKIN_CLASS_GUID)
QOR_DEFINE_OBJECT_WALKS(GuiSkin, WObject)
QOR_DEFINE_OBJECT_CLEARING_READ(GuiSkin)
QOR_DEFINE_OBJECT_WRITE_FRAME(GuiSkin)

unsigned int GuiSkin::getClassVersion() const { return 100; }

void GuiSkin::init_This()
{
    // Only nulls the pointers and releases nothing, so objects already held must go through
    // release_This first or their references leak.
    m_guiPages = nullptr;
    m_embeddedResourcesPack = nullptr;
}

void GuiSkin::release_This()
{
    releaseMember(m_guiPages);
    m_guiPageGUIDsByName.clear();
    releaseMember(m_embeddedResourcesPack);
    m_name.clear();
}

// The map takes its own reference to the page; the caller keeps the one it has and still has to
// release it.
bool_t GuiSkin::enterGuiPage(IScene* page)
{
    if (m_guiPages == nullptr) m_guiPages = qor_createObject<IHashMapOfObjects<guid_t> >();
    if (m_guiPages == nullptr) return 0;
    const guid_t guid = page->getGUID();
    // A GUID met before ends the call here, ahead of the name index, so a refused page cannot
    // redirect a name.
    if (!m_guiPages->pushBack(guid, page, nullptr)) return 0;
    // The result is ignored on purpose of the name rule: with two pages named "Main" both are in
    // the map, while the name leads to the first one's GUID.
    m_guiPageGUIDsByName.pushBack(page->getName(), guid, nullptr);
    return 1;
}

void GuiSkin::copy_Backwards(const GuiSkin* p_src)
{
    if (p_src == nullptr) qor_assertFailed(COPY_SIGNATURE, "p_src != NULL");
    WObject::copy_This(p_src);
    m_name = p_src->m_name;
    if (p_src->m_guiPages != nullptr) {
        m_guiPages = qor_createObject<IHashMapOfObjects<guid_t> >();
        for (auto it = p_src->m_guiPages->beginConst(); it != p_src->m_guiPages->endConst(); ++it) {
            // Pages are cloned, so the two skins do not share them. An entry that gives no clone
            // is left out, and the key is taken from the clone's own GUID.
            IScene* copy = cloneMember(dynamic_cast<const IScene*>(it->m_second));
            if (copy == nullptr) continue;
            enterGuiPage(copy);
            // Gives up the clone's first reference: the map's own keeps an entered page alive, and
            // a refused one goes away here.
            copy->release();
        }
    }
    m_embeddedResourcesPack = cloneMember(p_src->m_embeddedResourcesPack);
}

bool_t GuiSkin::readSerialized_Backwards(IDeserializer* deserializer)
{
    // A field that fails ends the read with 0, and nothing read before it is undone here.
    if (!WObject::readSerialized_This(deserializer)) return 0;
    bool_t found = 0;
    if (!deserializer->readSingleStringVariable(nameKey(), found, m_name, nullptr)) return 0;
    IListOfObjects* pages = nullptr;
    if (!readSingleObject(deserializer, guiPagesKey(), found, &pages, listOfObjectsType())) return 0;
    if (pages != nullptr) {
        if (m_guiPages == nullptr) m_guiPages = qor_createObject<IHashMapOfObjects<guid_t> >();
        // Entering the pages in list order restores the map order they were written in.
        for (ListOfObjectsIterator item = pages->beginConst(); item != pages->endConst(); ++item) {
            IScene* page = dynamic_cast<IScene*>(*item);
            if (page == nullptr)
                qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", READ_SIGNATURE,
                             "A \"guiPages\" item is not a scene, it is skipped");
            else
                enterGuiPage(page);
        }
        // Pages the map refused (a GUID met before) go with the list.
        pages->release();
    }
    return readSingleObject(deserializer, embeddedResourcesPackKey(), found, &m_embeddedResourcesPack,
                            String::getConstEmpty());
}

bool_t GuiSkin::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                          bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    if (!writeSingleStringField(serializer, nameKey(), m_name, propertyPass, headerPass, headerFlag)) return 0;
    // The pages go to file as a list, in map order.
    IListOfObjects* pages = nullptr;
    // The list lives for this call only. Without a page map it stays null, and null is what the
    // writers get.
    if (m_guiPages != nullptr) {
        pages = qor_createObject<IListOfObjects>();
        if (pages == nullptr) return 0;
        for (auto it = m_guiPages->beginConst(); it != m_guiPages->endConst(); ++it) pages->pushBack(it->m_second);
    }
    // The result is kept rather than returned at once, so the list is released after a failure
    // too. A pass that is neither header nor element writes no pages or pack and leaves it at 1.
    bool_t written = 1;
    if (headerPass) {
        headerFlag = 1;
        written = writeHeaderSingleObject(serializer, guiPagesKey(), pages, headerFlag);
        // Set again because the call before took the flag by reference and may have changed it.
        headerFlag = 1;
        written = written && writeHeaderSingleObject(serializer, embeddedResourcesPackKey(), m_embeddedResourcesPack,
                                                     headerFlag);
    } else if (isElementPass(propertyPass)) {
        written = writeSingleObject(serializer, guiPagesKey(), pages) &&
                  writeSingleObject(serializer, embeddedResourcesPackKey(), m_embeddedResourcesPack);
    }
    if (pages != nullptr) pages->release();
    return written;
}

const String& GuiSkin::getName() const { return m_name; }
void GuiSkin::setName(const String& name) { m_name = name; }

// With addRef set the caller gets a reference to release; otherwise the pointer is borrowed. Null
// stands for no map, an unknown GUID or an entry that is no scene.
IScene* GuiSkin::getGuiPage(bool_t addRef, const guid_t& guid) const
{
    if (m_guiPages == nullptr) return nullptr;
    auto found = m_guiPages->findConst(guid);
    if (found == m_guiPages->endConst()) return nullptr;
    IScene* page = dynamic_cast<IScene*>(found->m_second);
    if (page != nullptr && addRef) page->addRef();
    return page;
}

IScene* GuiSkin::getGuiPageByName(bool_t addRef, const String& name) const
{
    if (m_guiPages == nullptr || m_guiPageGUIDsByName.isEmpty()) return nullptr;
    auto found = m_guiPageGUIDsByName.findConst(name);
    if (found == m_guiPageGUIDsByName.endConst()) return nullptr;
    // Looks in the page map again, so a GUID no longer held there gives null.
    return getGuiPage(addRef, found->m_second);
}

// Borrowed, without a new reference: do not keep it across clearGuiPages or the removal of the
// last page.
IHashMapOfObjects<guid_t>* GuiSkin::getGuiPages() const { return m_guiPages; }

bool_t GuiSkin::pushBackGuiPage(IScene* page)
{
    // Null breaks the precondition, as enterGuiPage asks the page for its GUID without a check.
    if (page == nullptr) qor_assertFailed(PUSH_BACK_GUI_PAGE_SIGNATURE, "p_guiPage != NULL");
    return enterGuiPage(page);
}

bool_t GuiSkin::removeGuiPage(const guid_t& guid)
{
    if (m_guiPages == nullptr) return 0;
    auto found = m_guiPages->find(guid);
    if (found == m_guiPages->end()) return 0;
    if (found->m_second == nullptr) qor_assertFailed(REMOVE_GUI_PAGE_SIGNATURE, "it->m_second != NULL");
    // Copied before the removal, since the map may hold the last reference and the page could not
    // be asked afterwards.
    const String name = dynamic_cast<IScene*>(found->m_second) != nullptr
                            ? dynamic_cast<IScene*>(found->m_second)->getName()
                            : String();
    if (!m_guiPages->remove(guid)) return 0;
    m_guiPageGUIDsByName.remove(name);
    // Of two pages, removing the first keeps the map and removing the second drops it, so an
    // emptied skin is back to null.
    if (m_guiPages->isEmpty()) clearMember(m_guiPages);
    return 1;
}

void GuiSkin::clearGuiPages()
{
    // Map and index go together, or names would lead to GUIDs without a page.
    clearMember(m_guiPages);
    m_guiPageGUIDsByName.clear();
}

IResourcesPack* GuiSkin::getEmbeddedResourcesPack() const { return m_embeddedResourcesPack; }

// Unlike getEmbeddedResourcesPack, this makes a missing pack, so merely asking changes the skin.
IResourcesPack* GuiSkin::getMutableEmbeddedResourcesPack(bool_t addRef)
{
    return getMutableMember(m_embeddedResourcesPack, addRef);
}

void GuiSkin::clearEmbeddedResourcesPack() { clearMember(m_embeddedResourcesPack); }

GuiSkinReserved* GuiSkin::getGuiSkinReserved() const { return m_guiSkinReserved; }

} // namespace qor
