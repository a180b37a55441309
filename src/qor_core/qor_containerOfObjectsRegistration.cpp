// Registration of the object containers: allocators by class name and core table creators 8 to 103.
#include "qor_containerOfObjects.h"

#include "qor_stream.h"

namespace qor {

// The unkeyed container classes, (class, interface whose position creates it), in core table order.
#define QOR_UNKEYED_CONTAINER_CLASSES(X) \
    X(ArrayOfObjects, IArrayOfObjects) \
    X(TreeNodeArrayOfObjects, ITreeNodeArrayOfObjects) \
    X(ListOfObjects, IListOfObjects) \
    X(TreeNodeListOfObjects, ITreeNodeListOfObjects) \
    X(TreeNodeGUIDArrayOfObjects, ITreeNodeGUIDArrayOfObjects) \
    X(TreeNodeGUIDListOfObjects, ITreeNodeGUIDListOfObjects)

// The keyed families add their KeyedContainerKind here as they land, in core table order.
void coreRegisterContainerClasses()
{
#define QOR_REGISTER_CONTAINER_CLASS(Class, Interface) qor_addObjectAllocator<Class>();
    QOR_UNKEYED_CONTAINER_CLASSES(QOR_REGISTER_CONTAINER_CLASS)
#undef QOR_REGISTER_CONTAINER_CLASS
}

void coreSetContainerCreators(ModuleFunctionTable* table)
{
#define QOR_SET_CONTAINER_CREATOR(Class, Interface) setCoreCreator<Interface, Class>(table);
    QOR_UNKEYED_CONTAINER_CLASSES(QOR_SET_CONTAINER_CREATOR)
#undef QOR_SET_CONTAINER_CREATOR
}

} // namespace qor
