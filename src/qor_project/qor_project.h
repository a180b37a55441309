// qor::Project: a named document holding its scene levels, GUI skins and language text programs
// (lists of objects it does not inspect) and a resources pack. It extends the core object through
// qor::WObject: the held qor::Object keeps the object's base level.
#ifndef QOR_PROJECT_PROJECT_H
#define QOR_PROJECT_PROJECT_H

#include "qor_api_project.h"
#include "qor_backwardsReserved.h"
#include "qor_wrapper.h"

namespace qor {

class Project : public WObject, public virtual IProject {
public:
    Project();
    ~Project() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    QOR_IPROJECT_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // This class's own levels (the WObject level first where they chain).
    void init_This();
    void release_This();
    void copy_Backwards(const Project* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    String m_name;
    // One reference each, null until made, read or set.
    IListOfObjects* m_sceneLevels;
    IListOfObjects* m_guiSkins;
    IListOfObjects* m_languageTextPrograms;
    IResourcesPack* m_resources;
    ProjectReserved* m_projectReserved;

private:
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;
};

} // namespace qor

#endif
