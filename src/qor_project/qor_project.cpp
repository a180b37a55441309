/*
 * Keeps a project's name, its three object lists and its resources pack, and carries them through
 * construction, copying, reading, writing and release. One table of the three lists is expanded
 * inside these steps, so the lists are handled in the same order each time, with the resources
 * pack handled separately after them. Copying, reading and writing run the WObject level before
 * this class's own members. The lists and the pack are held by reference and may be null.
 */
#include "qor_project.h"

#include "qor_projectMembers.h"
#include "qor_serializedField.h"
#include "qor_serializerObjects.h"

namespace qor {

namespace {

QOR_SERIALIZED_KEY(nameKey, "name")
QOR_SERIALIZED_KEY(sceneLevelsKey, "sceneLevels")
QOR_SERIALIZED_KEY(guiSkinsKey, "guiSkins")
QOR_SERIALIZED_KEY(languageTextProgramsKey, "languageTextPrograms")
QOR_SERIALIZED_KEY(resourcesKey, "resources")
QOR_SERIALIZED_KEY(listOfObjectsType, "ListOfObjects")

// The project's lists in key order: (operation word, member, key).
#define QOR_PROJECT_LISTS(X) \
    X(SceneLevels, m_sceneLevels, sceneLevelsKey) \
    X(GuiSkins, m_guiSkins, guiSkinsKey) \
    X(LanguageTextPrograms, m_languageTextPrograms, languageTextProgramsKey)

} // namespace

Project::Project()
    : m_sceneLevels(nullptr), m_guiSkins(nullptr), m_languageTextPrograms(nullptr), m_resources(nullptr),
      m_projectReserved(nullptr)
{
    WObject::initObjectInterface();
    m_projectReserved = new BackwardsReserved<Project, IProject, ProjectReserved>(this);
    init_This();
}

Project::~Project()
{
    // The members go while the reserved object still exists; that object is then given up through
    // release(), not delete.
    Project::release_This();
    m_projectReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY(Project, WObject, IProject, QOR_PROJECT_CLASS_GUID)
QOR_DEFINE_OBJECT_WALKS(Project, WObject)
QOR_DEFINE_OBJECT_CLEARING_READ(Project)
QOR_DEFINE_OBJECT_WRITE_FRAME(Project)

unsigned int Project::getClassVersion() const { return 100; }

void Project::init_This()
{
    // The pointers are overwritten without a release, so this suits only a level that holds
    // nothing yet.
    m_sceneLevels = nullptr;
    m_guiSkins = nullptr;
    m_languageTextPrograms = nullptr;
    m_resources = nullptr;
}

void Project::release_This()
{
#define QOR_RELEASE_PROJECT_LIST(Name, member, key) releaseMember(member);
    QOR_PROJECT_LISTS(QOR_RELEASE_PROJECT_LIST)
#undef QOR_RELEASE_PROJECT_LIST
    releaseMember(m_resources);
    m_name.clear();
}

void Project::copy_Backwards(const Project* p_src)
{
    // The clones replace the member pointers without releasing them, so this level must be empty
    // before the copy. Source and copy then hold separate lists and packs.
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_name = p_src->m_name;
#define QOR_CLONE_PROJECT_LIST(Name, member, key) member = cloneMember(p_src->member);
    QOR_PROJECT_LISTS(QOR_CLONE_PROJECT_LIST)
#undef QOR_CLONE_PROJECT_LIST
    m_resources = cloneMember(p_src->m_resources);
}

bool_t Project::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WObject::readSerialized_This(deserializer)) return 0;
    // Shared by all the reads below and not tested here: only a read that returns 0 fails the
    // project, and members read before it stay set.
    bool_t found = 0;
    if (!deserializer->readSingleStringVariable(nameKey(), found, m_name, nullptr)) return 0;
#define QOR_READ_PROJECT_LIST(Name, member, key) \
    if (!readSingleObject(deserializer, key(), found, &member, listOfObjectsType())) return 0;
    QOR_PROJECT_LISTS(QOR_READ_PROJECT_LIST)
#undef QOR_READ_PROJECT_LIST
    return readSingleObject(deserializer, resourcesKey(), found, &m_resources, String::getConstEmpty());
}

bool_t Project::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                          bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    if (!writeSingleStringField(serializer, nameKey(), m_name, propertyPass, headerPass, headerFlag)) return 0;
    // The header pass announces the three lists and the pack, then returns, so their contents are
    // not written in it.
    if (headerPass) {
#define QOR_DECLARE_PROJECT_LIST(Name, member, key) \
    headerFlag = 1; \
    if (!writeHeaderSingleObject(serializer, key(), member, headerFlag)) return 0;
        QOR_PROJECT_LISTS(QOR_DECLARE_PROJECT_LIST)
#undef QOR_DECLARE_PROJECT_LIST
        headerFlag = 1;
        return writeHeaderSingleObject(serializer, resourcesKey(), m_resources, headerFlag);
    }
    // Outside the element pass there is nothing more to write at this level, which counts as
    // success.
    if (!isElementPass(propertyPass)) return 1;
#define QOR_WRITE_PROJECT_LIST(Name, member, key) \
    if (!writeSingleObject(serializer, key(), member)) return 0;
    QOR_PROJECT_LISTS(QOR_WRITE_PROJECT_LIST)
#undef QOR_WRITE_PROJECT_LIST
    return writeSingleObject(serializer, resourcesKey(), m_resources);
}

const String& Project::getName() const { return m_name; }
void Project::setName(const String& name) { m_name = name; }

#define QOR_DEFINE_PROJECT_LIST_OPERATIONS(Name, member, key) \
    IListOfObjects* Project::get##Name() const { return member; } \
    IListOfObjects* Project::getMutable##Name(bool_t addRef) { return getMutableMember(member, addRef); } \
    void Project::clear##Name() { clearMember(member); }
// Gives each list three methods; the first row makes getSceneLevels, getMutableSceneLevels and
// clearSceneLevels.
QOR_PROJECT_LISTS(QOR_DEFINE_PROJECT_LIST_OPERATIONS)
#undef QOR_DEFINE_PROJECT_LIST_OPERATIONS

IResourcesPack* Project::getResources(bool_t addRef) const
{
    // With addRef the caller receives a reference of its own to release; without it the pointer is
    // only borrowed from the project.
    if (m_resources != nullptr && addRef) m_resources->addRef();
    return m_resources;
}

// Null drops the held pack and leaves none. The project takes its own reference, so the caller
// still owns the one it came with.
void Project::setResources(IResourcesPack* resources)
{
    // The new reference first: setting the held pack again must not free it.
    if (resources != nullptr) resources->addRef();
    releaseMember(m_resources);
    m_resources = resources;
}

ProjectReserved* Project::getProjectReserved() const { return m_projectReserved; }

} // namespace qor
